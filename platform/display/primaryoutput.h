#pragma once
// The primary monitor of an X screen, as XRandR 1.2 and later describe it:
// the output marked primary, or, where none is, the output whose CRTC lies at
// the screen's 0,0 (else the first one that is on). The program switches and
// fills this monitor only; the others stay as they are.
#include <QRect>
#include <vector>

struct _XDisplay;

struct PrimaryOutput
{
    unsigned long output = 0; // RROutput; 0 where XRandR 1.2 is not there
    unsigned long crtc = 0;   // RRCrtc driving it
    QRect geometry;           // the CRTC's rectangle on the screen, in pixels
    int activeOutputs = 0;    // outputs that are on, this one included
    bool xwayland = false;    // an output of XWayland, which only pretends to switch

    bool found() const { return crtc != 0; }
};

// Without XRandR 1.2 or any active output, nothing is found.
PrimaryOutput findPrimaryOutput(_XDisplay *display);

struct OutputMode
{
    unsigned long id; // RRMode
    int width;
    int height;
    int rate; // Hz, rounded
};

// The modes an output offers, in its own order (the preferred first); none
// where it cannot be read.
std::vector<OutputMode> outputModes(_XDisplay *display, unsigned long output);
