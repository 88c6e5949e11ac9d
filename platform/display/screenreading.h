#pragma once
// One reading of an X screen's outputs, CRTCs and modes through XRandR 1.2
// and later, for the probe and for each switch.
#include "screenlayout.h"

struct _XDisplay;

// The screen's size is the connection's: its notes of screen changes that
// are pending are taken in first. Without XRandR 1.2 only the size is
// known, and no output is on.
ScreenLayout readScreenLayout(_XDisplay *display);
