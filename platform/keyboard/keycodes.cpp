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

} // namespace

int16_t virtualKeyCode(const QKeyEvent *event)
{
    // A real key outside the table has no code: its symbol may well be one
    // the table gives to another key (the keypad's "/", the ISO "<" key).
    if (event->nativeScanCode() != 0)
        return fromScanCode(event->nativeScanCode());
    return keyCodeOfKey(event->key());
}

namespace {
struct KeySymbolCode
{
    int key;
    int16_t code;
};

// Symbols outside the letter, digit and function-key ranges. A shifted
// punctuation key's symbol gives the code of the key that carries it on a
// US keyboard.
constexpr KeySymbolCode symbolCodes[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16}, {Qt::Key_Control, 17}, {Qt::Key_Alt, 18}, {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27}, {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35}, {Qt::Key_Home, 36},
    {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39}, {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186}, {Qt::Key_Comma, 188}, {Qt::Key_Less, 188},
    {Qt::Key_Period, 190}, {Qt::Key_Greater, 190}, {Qt::Key_Slash, 191}, {Qt::Key_Question, 191},
};
} // namespace

int16_t keyCodeOfKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return int16_t(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return int16_t(112 + (key - Qt::Key_F1));
    for (const KeySymbolCode &entry : symbolCodes) {
        if (entry.key == key)
            return entry.code;
    }
    return 0;
}
