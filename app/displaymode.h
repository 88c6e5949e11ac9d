#pragma once
// Switching the display to 800 x 600 at 32 bits per pixel while the program
// runs, and back to the remembered size at exit.
#include "display/displaysettings.h"

struct ModMain;

// On activation: unless the screen is exactly 12000 twips wide, remember its
// size, change to 800 x 600 x 32 and mark the display as changed (whether or
// not the change worked).
void switchDisplayMode(DisplaySettings &display, ModMain &modMain, DEVMODE &screenMode);

// At exit: set the remembered width and height again (the depth stays).
void restoreDisplayMode(DisplaySettings &display, const ModMain &modMain, DEVMODE &screenMode);
