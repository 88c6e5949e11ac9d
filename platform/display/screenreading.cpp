/*
 * Reads an X screen into a ScreenLayout: its size, millimetres and whether it is XWayland. With
 * XRandR 1.2 or later, it also reads the modes, the outputs and the CRTCs those outputs name, and
 * frees every X structure it fetches. Without the extension, or below 1.2, the layout holds only
 * size, millimetres and the XWayland flag.
 */
#include "screenreading.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cmath>
#include <cstring>

ScreenLayout readScreenLayout(Display *display)
{
    ScreenLayout layout;
    // Syncing, then passing each pending event to XRRUpdateConfiguration, brings Xlib's own record
    // of the screen size up to date before DisplayWidth reads it.
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        XRRUpdateConfiguration(&event);
    }
    const int screen = DefaultScreen(display);
    layout.size = QSize(DisplayWidth(display, screen), DisplayHeight(display, screen));
    layout.mm = QSize(DisplayWidthMM(display, screen), DisplayHeightMM(display, screen));
    // XWayland before 23.1 has no extension of its own, but it names its
    // outputs XWAYLAND0, XWAYLAND1 and so on.
    int opcode = 0, event = 0, error = 0;
    layout.xwayland = XQueryExtension(display, "XWAYLAND", &opcode, &event, &error);

    int major = 0, minor = 0;
    if (!XRRQueryExtension(display, &event, &error) || !XRRQueryVersion(display, &major, &minor)
        || (major == 1 && minor < 2))
        return layout;
    const Window root = RootWindow(display, screen);
    // These are the current resources: the configuration as it stands, without the server probing
    // its outputs again.
    XRRScreenResources *resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return layout;
    layout.configTimestamp = resources->configTimestamp;
    layout.primary = XRRGetOutputPrimary(display, root);
    for (int i = 0; i < resources->nmode; ++i) {
        const XRRModeInfo &info = resources->modes[i];
        const double frame = double(info.hTotal) * info.vTotal;
        // The rate is the dot clock divided by the frame's total pixels and rounded, or 60 where
        // the totals are 0.
        const int rate = frame > 0 ? int(std::lround(double(info.dotClock) / frame)) : 60;
        layout.modes.push_back({info.id, int(info.width), int(info.height), rate});
    }
    for (int i = 0; i < resources->noutput; ++i) {
        // An output whose info cannot be read is left out of the layout.
        if (XRROutputInfo *info = XRRGetOutputInfo(display, resources, resources->outputs[i])) {
            layout.outputs.push_back(
                {resources->outputs[i], info->crtc, std::vector<unsigned long>(info->modes, info->modes + info->nmode)});
            // Any single output with such a name marks the whole layout as XWayland.
            layout.xwayland = layout.xwayland || std::strncmp(info->name, "XWAYLAND", 8) == 0;
            XRRFreeOutputInfo(info);
        }
    }
    // A CRTC that is on drives an output.
    for (const ScreenLayout::Output &output : layout.outputs) {
        // Each CRTC is read once even when several outputs share it, and only CRTCs that some
        // output names are read. A CRTC that is off is still stored, with mode 0.
        if (!output.crtc || layout.crtc(output.crtc))
            continue;
        if (XRRCrtcInfo *info = XRRGetCrtcInfo(display, resources, output.crtc)) {
            layout.crtcs.push_back({output.crtc, info->mode,
                                    QRect(info->x, info->y, int(info->width), int(info->height)), info->rotation,
                                    std::vector<unsigned long>(info->outputs, info->outputs + info->noutput)});
            XRRFreeCrtcInfo(info);
        }
    }
    XRRFreeScreenResources(resources);
    return layout;
}
