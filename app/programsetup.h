#pragma once
// The process-wide set-up every run of the program shares: the X11
// platform, the scale that makes the 800 x 600 layouts fill the screen where
// the display cannot switch to that size, fonts at 96 DPI, the widget style
// and the layouts' fonts.

// Before the application object exists. Without an X display (and with no
// platform chosen by the user) it says so and ends the process with code 1.
void prepareEnvironment();
// Right after it exists.
void setUpApplication();
