#pragma once
// What an X display offers, read before the application object exists:
// whether it can be opened at all, its size, and whether it can really
// change to 800 x 600 (XWayland accepts the change but does nothing).
#include <QByteArray>
#include <QSize>

struct DisplayProbe
{
    bool connected = false;
    bool xwayland = false;
    bool has800x600 = false; // among the screen's XRandR sizes
    QSize screen;            // in device pixels

    bool canSwitchTo800x600() const { return connected && !xwayland && has800x600; }
};

// name: an X display name, or empty for $DISPLAY.
DisplayProbe probeDisplay(const QByteArray &name = {});
