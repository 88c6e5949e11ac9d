#include "displayprobe.h"

#include "primaryoutput.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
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
    probe.monitor = QRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
    int opcode = 0, event = 0, error = 0;
    probe.xwayland = XQueryExtension(display, "XWAYLAND", &opcode, &event, &error);
    if (XRRQueryExtension(display, &event, &error)) {
        const Window root = RootWindow(display, screen);
        const PrimaryOutput primary = findPrimaryOutput(display);
        if (primary.found()) {
            probe.monitor = primary.geometry;
            // The 1.1 size list holds only the first output's modes, so with
            // several outputs the primary's own list is the one that counts.
            const std::vector<OutputMode> modes = outputModes(display, primary.output);
            probe.has800x600 = std::any_of(modes.begin(), modes.end(),
                                           [](const OutputMode &m) { return m.width == 800 && m.height == 600; });
        } else {
            int count = 0;
            const XRRScreenSize *sizes = XRRSizes(display, screen, &count);
            for (int i = 0; i < count; ++i)
                probe.has800x600 = probe.has800x600 || (sizes[i].width == 800 && sizes[i].height == 600);
        }
        probe.xwayland = probe.xwayland || hasXWaylandOutput(display, root);
    }
    XCloseDisplay(display);
    return probe;
}
