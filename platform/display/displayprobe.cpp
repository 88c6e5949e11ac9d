#include "displayprobe.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

DisplayProbe probeDisplay(const QByteArray &name)
{
    DisplayProbe probe;
    Display *display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display)
        return probe;
    probe.connected = true;
    const int screen = DefaultScreen(display);
    probe.screen = QSize(DisplayWidth(display, screen), DisplayHeight(display, screen));
    int opcode = 0, event = 0, error = 0;
    probe.xwayland = XQueryExtension(display, "XWAYLAND", &opcode, &event, &error);
    if (XRRQueryExtension(display, &event, &error)) {
        int count = 0;
        const XRRScreenSize *sizes = XRRSizes(display, screen, &count);
        for (int i = 0; i < count; ++i)
            probe.has800x600 = probe.has800x600 || (sizes[i].width == 800 && sizes[i].height == 600);
    }
    XCloseDisplay(display);
    return probe;
}
