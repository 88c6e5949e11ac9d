#pragma once
// How the program's 800 x 600 layout meets the screen. Where the display
// can really switch to 800 x 600, the layout keeps its own pixels and the
// switch makes it fill the screen. Where it cannot (XWayland, an X server
// without that mode), every window is scaled by one factor so that the
// layout fills the screen as the switch would, and the main window's layout
// is centred between plain bands.
#include <QPoint>
#include <QSize>

// The screen the program's layouts are made for.
inline constexpr QSize LayoutScreenSize(800, 600);

struct ScreenFit
{
    // Device pixels per layout pixel, for every window of the program.
    double scale = 1.0;
    // The main window's layout is centred on the screen.
    bool centred = false;
    // Where the layout's top-left corner lies on the screen, in layout
    // pixels (the screen's size divided by scale, as the toolkit rounds it).
    QPoint origin;
};

// screen: the display's size in device pixels; canSwitch: whether it can
// really change to 800 x 600. The layout fills the screen's height, or its
// width where the screen is narrower than 4:3.
ScreenFit chooseScreenFit(QSize screen, bool canSwitch);

// The top-left corner of the layout centred in an area of that size.
QPoint centredLayoutOrigin(QSize area);

// The fit of this run, chosen once before the first window is made.
void setActiveScreenFit(const ScreenFit &fit);
const ScreenFit &activeScreenFit();
