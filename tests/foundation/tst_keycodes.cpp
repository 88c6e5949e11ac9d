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
    void symbolsGiveTheirKeyCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        // Whose code this is: the panel's KeyDown/KeyUp, and the window
        // handlers' code of an event without a scan code. Neither ever gave
        // a different code for the same key, and a key without a code gives
        // 0 to both.
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("window");
        struct Row { const char *name; int key; int code; bool panel; bool window; };
        const Row rows[] = {
            {"A", Qt::Key_A, 'A', true, true},
            {"Z", Qt::Key_Z, 'Z', true, true},
            {"0", Qt::Key_0, '0', true, true},
            {"9", Qt::Key_9, '9', true, true},
            {"space", Qt::Key_Space, 32, true, true},
            {"minus", Qt::Key_Minus, 0, true, true},
            {"backslash", Qt::Key_Backslash, 0, true, true},
            {"F25", Qt::Key_F25, 0, true, true},
            {"F1", Qt::Key_F1, 112, true, false},
            {"F12", Qt::Key_F12, 123, true, false},
            {"F24", Qt::Key_F24, 135, true, false},
            {"backspace", Qt::Key_Backspace, 8, true, false},
            {"tab", Qt::Key_Tab, 9, true, false},
            {"return", Qt::Key_Return, 13, true, false},
            {"enter", Qt::Key_Enter, 13, true, false},
            {"shift", Qt::Key_Shift, 16, true, false},
            {"control", Qt::Key_Control, 17, true, false},
            {"alt", Qt::Key_Alt, 18, true, false},
            {"pause", Qt::Key_Pause, 19, true, false},
            {"caps lock", Qt::Key_CapsLock, 20, true, false},
            {"escape", Qt::Key_Escape, 27, true, false},
            {"page up", Qt::Key_PageUp, 33, true, false},
            {"page down", Qt::Key_PageDown, 34, true, false},
            {"end", Qt::Key_End, 35, true, false},
            {"home", Qt::Key_Home, 36, true, false},
            {"left", Qt::Key_Left, 37, true, false},
            {"up", Qt::Key_Up, 38, true, false},
            {"right", Qt::Key_Right, 39, true, false},
            {"down", Qt::Key_Down, 40, true, false},
            {"insert", Qt::Key_Insert, 45, true, false},
            {"delete", Qt::Key_Delete, 46, true, false},
            {"comma", Qt::Key_Comma, 188, false, true},
            {"less", Qt::Key_Less, 188, false, true},
            {"period", Qt::Key_Period, 190, false, true},
            {"greater", Qt::Key_Greater, 190, false, true},
            {"slash", Qt::Key_Slash, 191, false, true},
            {"question", Qt::Key_Question, 191, false, true},
            {"semicolon", Qt::Key_Semicolon, 186, false, true},
            {"colon", Qt::Key_Colon, 186, false, true},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.key << r.code << r.panel << r.window;
    }
    void symbolsGiveTheirKeyCodes()
    {
        QFETCH(int, key);
        QFETCH(int, code);
        QFETCH(bool, panel);
        QFETCH(bool, window);

        if (window) {
            const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, 0);
            QCOMPARE(int(virtualKeyCode(&event)), code);
        }
        if (panel) {
            MyNiceFrame frame;
            int down = -1, up = -1;
            connect(&frame, &MyNiceFrame::KeyDown, this, [&](int16_t &k, int16_t &) { down = k; });
            connect(&frame, &MyNiceFrame::KeyUp, this, [&](int16_t &k, int16_t &) { up = k; });
            frame.show();
            QTest::keyClick(&frame, Qt::Key(key));
            QCOMPARE(down, code);
            QCOMPARE(up, code);
        }
    }
};

QTEST_MAIN(TestKeyCodes)
#include "tst_keycodes.moc"
