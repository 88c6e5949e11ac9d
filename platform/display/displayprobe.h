#pragma once
// What an X display offers, read before the application object exists:
// whether it can be opened at all, the monitor the program fills, and
// whether that monitor can really change to 800 x 600 (XWayland accepts the
// change but does nothing).
#include <QByteArray>
#include <QRect>

struct DisplayProbe
{
    bool connected = false;
    bool xwayland = false;
    // The primary output and every output that mirrors it offer 800 x 600.
    bool has800x600 = false;
    // The primary monitor's rectangle on the X screen, in device pixels; the
    // whole screen where XRandR 1.2 names no active output.
    QRect monitor;

    bool canSwitchTo800x600() const { return connected && !xwayland && has800x600; }
};

// name: an X display name, or empty for $DISPLAY.
DisplayProbe probeDisplay(const QByteArray &name = {});
