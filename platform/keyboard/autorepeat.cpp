/*
 * Turns on Xkb detectable auto-repeat on the X11 display, and returns quietly without a Qt
 * application or X11 connection.
 */
#include "autorepeat.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace keyboard {

void useDetectableAutoRepeat()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return;
    Bool supported = False;
    XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
    XFlush(x11->display());
}

} // namespace keyboard
