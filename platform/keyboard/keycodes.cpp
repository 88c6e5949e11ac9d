#include "keycodes.h"

#include <QKeyEvent>

namespace {

// X11/Wayland key codes (evdev numbering + 8) of the typing block, as the
// keys of a US keyboard are coded.
int16_t fromScanCode(quint32 scanCode)
{
    static constexpr int16_t typingBlock[] = {
        // 10..21: 1 2 3 4 5 6 7 8 9 0 - =
        '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 189, 187,
        // 22, 23: Backspace, Tab
        8, 9,
        // 24..35: Q W E R T Y U I O P [ ]
        'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 219, 221,
        // 36, 37: Return, left Ctrl
        13, 17,
        // 38..49: A S D F G H J K L ; ' `
        'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 186, 222, 192,
        // 50, 51: left Shift, backslash
        16, 220,
        // 52..61: Z X C V B N M , . /
        'Z', 'X', 'C', 'V', 'B', 'N', 'M', 188, 190, 191};
    constexpr quint32 first = 10;
    if (scanCode >= first && scanCode < first + std::size(typingBlock))
        return typingBlock[scanCode - first];
    if (scanCode == 65)
        return ' ';
    return 0;
}

// Only for events without a scan code (synthesised ones): the key's
// symbol; a shifted
// punctuation key gives the symbol it carries on a US keyboard.
int16_t fromKey(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return int16_t('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return int16_t('0' + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Space:
        return ' ';
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    default:
        return 0;
    }
}

} // namespace

int16_t virtualKeyCode(const QKeyEvent *event)
{
    // A real key outside the table has no code: its symbol may well be one
    // the table gives to another key (the keypad's "/", the ISO "<" key).
    if (event->nativeScanCode() != 0)
        return fromScanCode(event->nativeScanCode());
    return fromKey(event->key());
}
