/*
 * Finds the monitor the program fills and lists an output's modes, both through XRandR 1.2.
 * findPrimaryOutput collects each output that is not disconnected and whose CRTC has a mode. It
 * picks the one marked primary, else the first at 0,0, else the first collected. outputModes joins
 * an output's mode ids with the resources' mode table to get sizes and rounded rates. Both read
 * the resources as they are now, without asking the server to probe again, and free every X
 * structure they fetch.
 */
#include "primaryoutput.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cmath>
#include <cstring>
#include <vector>

PrimaryOutput findPrimaryOutput(Display *display)
{
    PrimaryOutput result;
    int major = 0, minor = 0;
    // A server without the extension, or one older than 1.2, gets the empty result, whose found()
    // is false.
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
        bool xwayland;
    };
    std::vector<Active> active;
    for (int i = 0; i < resources->noutput; ++i) {
        XRROutputInfo *output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        if (!output)
            continue;
        // A CRTC that exists but has no mode is off and is skipped as well.
        if (output->connection != RR_Disconnected && output->crtc) {
            if (XRRCrtcInfo *crtc = XRRGetCrtcInfo(display, resources, output->crtc)) {
                // Only eight characters are compared, so XWAYLAND0, XWAYLAND1 and so on all count
                // as XWayland's outputs.
                if (crtc->mode)
                    active.push_back({resources->outputs[i], output->crtc,
                                      QRect(crtc->x, crtc->y, int(crtc->width), int(crtc->height)),
                                      std::strncmp(output->name, "XWAYLAND", 8) == 0});
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    if (active.empty())
        return result;

    // The marked primary is matched only among outputs that are on; a primary that is off is
    // passed over.
    const RROutput primary = XRRGetOutputPrimary(display, root);
    const Active *chosen = nullptr;
    for (const Active &a : active)
        if (a.output == primary)
            chosen = &a;
    // This pass takes effect only when no primary matched, and it keeps the first output at 0,0.
    for (const Active &a : active)
        if (!chosen && a.geometry.topLeft() == QPoint(0, 0))
            chosen = &a;
    if (!chosen)
        chosen = &active.front();
    result.output = chosen->output;
    result.crtc = chosen->crtc;
    result.geometry = chosen->geometry;
    result.xwayland = chosen->xwayland;
    // The count includes the chosen output.
    result.activeOutputs = int(active.size());
    return result;
}

std::vector<OutputMode> outputModes(Display *display, unsigned long outputId)
{
    std::vector<OutputMode> result;
    XRRScreenResources *resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (!resources)
        return result;
    if (XRROutputInfo *output = XRRGetOutputInfo(display, resources, outputId)) {
        for (int i = 0; i < output->nmode; ++i) {
            // Each mode id is looked up in the resources' table; an id not found there is skipped,
            // so the result can be shorter than nmode.
            for (int m = 0; m < resources->nmode; ++m) {
                const XRRModeInfo &info = resources->modes[m];
                if (info.id != output->modes[i])
                    continue;
                // The rate is the dot clock over the pixels of a whole frame. For example,
                // 40,000,000 over 1056 x 628 = 663,168 gives 60.3, rounded to 60; a zero total
                // gives 60.
                const double frame = double(info.hTotal) * info.vTotal;
                const int rate = frame > 0 ? int(std::lround(double(info.dotClock) / frame)) : 60;
                result.push_back({info.id, int(info.width), int(info.height), rate});
                break;
            }
        }
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    return result;
}
