#include "layoutplace.h"

#include "display/screenfit.h"

#include <QWidget>

namespace forms {

QRect layoutArea(const QWidget *window)
{
    if (!activeScreenFit().centred || !window->isWindow() || !(window->windowState() & Qt::WindowFullScreen))
        return window->rect();
    const QPoint origin = centredLayoutOrigin(window->size());
    return QRect(origin, LayoutScreenSize).intersected(window->rect());
}

void moveControls(QWidget *window, QPoint delta)
{
    if (delta.isNull())
        return;
    for (QObject *child : window->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            widget->move(widget->pos() + delta);
    }
}

} // namespace forms
