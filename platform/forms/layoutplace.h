#pragma once
// Where a window's layout sits in it. Normally at the window's top-left
// corner. On a screen that the program scales in place of switching it to
// 800 x 600, a full-screen window shows its 800 x 600 layout centred, with
// plain dark bands around it, as a 4:3 picture on a wide monitor.
#include <QColor>
#include <QPoint>
#include <QRect>

class QWidget;

namespace forms {

inline constexpr QColor LayoutBandColor(0, 0, 0);

// The area of window that its layout covers (the whole window unless the
// layout is centred).
QRect layoutArea(const QWidget *window);

// The monitor the program fills, in layout pixels: the screen the toolkit
// shows there, else the fit's own idea of it, else the primary screen.
// Windows are centred on it and kept on it.
QRect layoutMonitorArea();

// Puts a window that is to be full-screen on the monitor the program fills,
// so that the window manager fills that one (left alone, a window goes to
// the screen's 0,0, whichever monitor that is).
void placeOnLayoutMonitor(QWidget *window);

// Moves the window's controls (the children that are not windows of their
// own) by delta.
void moveControls(QWidget *window, QPoint delta);

} // namespace forms
