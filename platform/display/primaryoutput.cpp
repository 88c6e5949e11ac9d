#include "primaryoutput.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <vector>

PrimaryOutput findPrimaryOutput(Display *display)
{
    PrimaryOutput result;
    int major = 0, minor = 0;
    if (!display || !XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 2))
        return result;
    const Window root = RootWindow(display, DefaultScreen(display));
    XRRScreenResources *resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return result;

    struct Active
    {
        RROutput output;
        RRCrtc crtc;
        QRect geometry;
    };
    std::vector<Active> active;
    for (int i = 0; i < resources->noutput; ++i) {
        XRROutputInfo *output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        if (!output)
            continue;
        if (output->connection != RR_Disconnected && output->crtc) {
            if (XRRCrtcInfo *crtc = XRRGetCrtcInfo(display, resources, output->crtc)) {
                if (crtc->mode)
                    active.push_back({resources->outputs[i], output->crtc,
                                      QRect(crtc->x, crtc->y, int(crtc->width), int(crtc->height))});
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    if (active.empty())
        return result;

    const RROutput primary = XRRGetOutputPrimary(display, root);
    const Active *chosen = nullptr;
    for (const Active &a : active)
        if (a.output == primary)
            chosen = &a;
    for (const Active &a : active)
        if (!chosen && a.geometry.topLeft() == QPoint(0, 0))
            chosen = &a;
    if (!chosen)
        chosen = &active.front();
    result.output = chosen->output;
    result.crtc = chosen->crtc;
    result.geometry = chosen->geometry;
    result.activeOutputs = int(active.size());
    return result;
}
