// The key codes a key's symbol gives: the panel's key events take them, and
// so do the window key handlers for events without a scan code.
#include "keyboard/keycodes.h"
#include "mynicframe.h"

#include <QKeyEvent>
#include <QTest>

class TestKeyCodes : public QObject
{
    Q_OBJECT

private slots:
    // Letters and digits give their own character, F1 to F24 run one by one from 112 to 135, and
    // F25, minus and backslash give 0.
    void symbolsGiveTheirKeyCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        struct Row { const char *name; int key; int code; };
        // A shifted symbol gives the same code as the key it shares, as comma and less both give
        // 188, and Return and Enter both give 13.
        const Row rows[] = {
            {"A", Qt::Key_A, 'A'},
            {"Z", Qt::Key_Z, 'Z'},
            {"0", Qt::Key_0, '0'},
            {"9", Qt::Key_9, '9'},
            {"space", Qt::Key_Space, 32},
            {"minus", Qt::Key_Minus, 0},
            {"backslash", Qt::Key_Backslash, 0},
            {"F25", Qt::Key_F25, 0},
            {"F1", Qt::Key_F1, 112},
            {"F12", Qt::Key_F12, 123},
            {"F24", Qt::Key_F24, 135},
            {"backspace", Qt::Key_Backspace, 8},
            {"tab", Qt::Key_Tab, 9},
            {"return", Qt::Key_Return, 13},
            {"enter", Qt::Key_Enter, 13},
            {"shift", Qt::Key_Shift, 16},
            {"control", Qt::Key_Control, 17},
            {"alt", Qt::Key_Alt, 18},
            {"pause", Qt::Key_Pause, 19},
            {"caps lock", Qt::Key_CapsLock, 20},
            {"escape", Qt::Key_Escape, 27},
            {"page up", Qt::Key_PageUp, 33},
            {"page down", Qt::Key_PageDown, 34},
            {"end", Qt::Key_End, 35},
            {"home", Qt::Key_Home, 36},
            {"left", Qt::Key_Left, 37},
            {"up", Qt::Key_Up, 38},
            {"right", Qt::Key_Right, 39},
            {"down", Qt::Key_Down, 40},
            {"insert", Qt::Key_Insert, 45},
            {"delete", Qt::Key_Delete, 46},
            {"comma", Qt::Key_Comma, 188},
            {"less", Qt::Key_Less, 188},
            {"period", Qt::Key_Period, 190},
            {"greater", Qt::Key_Greater, 190},
            {"slash", Qt::Key_Slash, 191},
            {"question", Qt::Key_Question, 191},
            {"semicolon", Qt::Key_Semicolon, 186},
            {"colon", Qt::Key_Colon, 186},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.key << r.code;
    }
    void symbolsGiveTheirKeyCodes()
    {
        QFETCH(int, key);
        QFETCH(int, code);

        QCOMPARE(int(keyCodeOfKey(key)), code);
        // An event without a scan code is coded by its symbol.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, 0);
        QCOMPARE(int(virtualKeyCode(&event)), code);
        // The panel codes every key event by its symbol.
        MyNiceFrame frame;
        int down = -1, up = -1;
        // KeyDown and KeyUp hand the code over by reference; the lambdas copy it out, and -1
        // remains if a signal never comes.
        connect(&frame, &MyNiceFrame::KeyDown, this, [&](int16_t &k, int16_t &) { down = k; });
        connect(&frame, &MyNiceFrame::KeyUp, this, [&](int16_t &k, int16_t &) { up = k; });
        frame.show();
        // One click sends both a press and a release, so down and up must each carry the same
        // code.
        QTest::keyClick(&frame, Qt::Key(key));
        QCOMPARE(down, code);
        QCOMPARE(up, code);
    }
};

QTEST_MAIN(TestKeyCodes)
#include "tst_keycodes.moc"
