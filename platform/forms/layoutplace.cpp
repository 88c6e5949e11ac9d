/*
 * Computes where a window's layout sits and which monitor the program fills, from the active
 * screen fit, and shifts controls when the layout's origin changes.
 */
#include "layoutplace.h"

#include "display/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace forms {

QRect layoutArea(const QWidget *window)
{
    // A window that is not a full-screen top-level window, or a screen fit that is not centred,
    // uses the whole window.
    if (!activeScreenFit().centred || !window->isWindow() || !(window->windowState() & Qt::WindowFullScreen))
        return window->rect();
    const QPoint origin = centredLayoutOrigin(window->size());
    // Clipping keeps the area inside a window smaller than the layout size.
    return QRect(origin, LayoutScreenSize).intersected(window->rect());
}

QRect layoutMonitorArea()
{
    const QRect monitor = activeScreenFit().monitor;
    if (monitor.isEmpty()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return screen->geometry();
        // With no primary screen, a layout-sized rectangle at 0,0 is returned.
        return QRect(QPoint(), LayoutScreenSize);
    }
    // The toolkit's screen there shows the monitor as it is (its real size,
    // should the switch have failed); the fit's stands in where it has none.
    if (const QScreen *screen = QGuiApplication::screenAt(monitor.topLeft());
        screen && screen->geometry().topLeft() == monitor.topLeft())
        return screen->geometry();
    return monitor;
}

void placeOnLayoutMonitor(QWidget *window)
{
    const QRect monitor = activeScreenFit().monitor;
    if (monitor.isEmpty())
        return;
    if (QScreen *screen = QGuiApplication::screenAt(monitor.topLeft()))
        window->setScreen(screen);
    window->move(monitor.topLeft());
}

void moveControls(QWidget *window, QPoint delta)
{
    if (delta.isNull())
        return;
    for (QObject *child : window->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Windows among the children keep their own screen positions.
        if (widget && !widget->isWindow())
            widget->move(widget->pos() + delta);
    }
}

} // namespace forms
