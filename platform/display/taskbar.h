#pragma once
#include <QtGui/qwindowdefs.h>

// Asks the X11 window manager to leave a shown top-level window out of the
// task bar. Without an X display nothing happens.
void skipTaskbar(WId window);
