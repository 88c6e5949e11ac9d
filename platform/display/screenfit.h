#pragma once
// How the program's 800 x 600 layout meets the screen. Where the display
// can really switch to 800 x 600, the layout keeps its own pixels and the
// switch makes it fill the primary monitor. Where it cannot (XWayland, an X
// server without that mode), every window is scaled by one factor so that
// the layout fills that monitor as the switch would, and the main window's
// layout is centred between plain bands. Other monitors are left alone.
#include <QPoint>
#include <QRect>
#include <QSize>

// The screen the program's layouts are made for.
inline constexpr QSize LayoutScreenSize(800, 600);

struct ScreenFit
{
    // Device pixels per layout pixel, for every window of the program.
    double scale = 1.0;
    // The main window's layout is centred on the monitor.
    bool centred = false;
    // Where the layout's top-left corner lies on the screen, in layout
    // pixels.
    QPoint origin;
    // The monitor the program fills, in layout pixels, as the toolkit sees
    // it under the scale: a monitor keeps its top-left corner on the screen
    // and its size is divided by scale (and rounded); with the switch, the
    // 800 x 600 mode at that corner. Empty where nothing is known.
    QRect monitor;
};

// monitor: the primary monitor's rectangle on the X screen in device
// pixels; canSwitch: whether it can really change to 800 x 600. The layout
// fills the monitor's height, or its width where the monitor is narrower
// than 4:3.
ScreenFit chooseScreenFit(QRect monitor, bool canSwitch);

// The top-left corner of the layout centred in an area of that size.
QPoint centredLayoutOrigin(QSize area);

// The fit of this run, chosen once before the first window is made.
void setActiveScreenFit(const ScreenFit &fit);
const ScreenFit &activeScreenFit();
