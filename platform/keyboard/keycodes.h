#pragma once
// Key codes as the window's key handlers take them: the virtual-key codes of
// a US keyboard ('A'..'Z' 65..90, '0'..'9' 48..57, comma 188, full stop 190,
// "/" 191, ";" 186, ...). The code names the physical key, so the shift
// state and the keyboard layout in use do not change it: the key beside
// "X" is "Z" (90) on a German keyboard too.
#include <cstdint>

class QKeyEvent;

// The key code of a key event; 0 for a key without one. An event without a
// scan code (a synthesised one) is coded by its key symbol.
int16_t virtualKeyCode(const QKeyEvent *event);

// The key code of a Qt key symbol (Qt::Key_A, Qt::Key_F1, Qt::Key_Comma, ...);
// 0 for a symbol without one.
int16_t keyCodeOfKey(int key);
