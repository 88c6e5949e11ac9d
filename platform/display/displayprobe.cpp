/*
 * Opens the named display, reads its layout and closes it. Fills the probe with the connection,
 * XWayland, the primary monitor or the whole screen, and whether an 800 x 600 switch can be
 * planned.
 */
#include "displayprobe.h"

#include "screenfit.h"
#include "screenreading.h"

#include <X11/Xlib.h>

DisplayProbe probeDisplay(const QByteArray &name)
{
    DisplayProbe probe;
    Display *display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display)
        return probe;
    probe.connected = true;
    const ScreenLayout layout = readScreenLayout(display);
    XCloseDisplay(display);
    probe.xwayland = layout.xwayland;
    probe.monitor = layout.primaryOutput() ? layout.primaryMonitor() : QRect(QPoint(0, 0), layout.size);
    probe.has800x600 = planSwitch(layout, LayoutScreenSize).has_value();
    return probe;
}
