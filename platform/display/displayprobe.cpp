#include "displayprobe.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstring>

namespace {
// XWayland before 23.1 has no extension of its own, but it names its
// outputs XWAYLAND0, XWAYLAND1 and so on.
bool hasXWaylandOutput(Display *display, Window root)
{
    int major = 0, minor = 0;
    if (!XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 3))
        return false;
    XRRScreenResources *resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return false;
    bool found = false;
    for (int i = 0; i < resources->noutput && !found; ++i) {
        if (XRROutputInfo *output = XRRGetOutputInfo(display, resources, resources->outputs[i])) {
            found = std::strncmp(output->name, "XWAYLAND", 8) == 0;
            XRRFreeOutputInfo(output);
        }
    }
    XRRFreeScreenResources(resources);
    return found;
}
} // namespace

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
        probe.xwayland = probe.xwayland || hasXWaylandOutput(display, RootWindow(display, screen));
    }
    XCloseDisplay(display);
    return probe;
}
