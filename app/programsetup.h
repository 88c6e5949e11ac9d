#pragma once
// The process-wide set-up every run of the program shares: pixel-exact
// geometry on the X11 platform, the widget style and the layouts' fonts.

// Before the application object exists.
void prepareEnvironment();
// Right after it exists.
void setUpApplication();
