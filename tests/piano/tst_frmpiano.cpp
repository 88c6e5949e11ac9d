// The piano window with a recording MIDI output: what reaches the output for
// keys, mouse and loudness, and the open failure.
#include "activities.h"
#include "app/modmain.h"
#include "forms/dialogs.h"
#include "piano/frmpiano.h"
#include "piano/graphicalcheckbox.h"
#include "piano/vscrollbar.h"
#include "platform/services.h"

#include "fakedialogs.h"
#include "fakemidi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

uint32_t noteOn(int note, int velocity = 127)
{
    // Status in the low byte, note in the second and velocity in the third: noteOn(60) = 0x90 +
    // 0x3C00 + 0x7F0000 = 0x7F3C90.
    return 0x90u + uint32_t(note) * 0x100u + uint32_t(velocity) * 0x10000u;
}

uint32_t noteOff(int note)
{
    // Same layout with status 0x80 and velocity 0: noteOff(60) = 0x3C80.
    return 0x80u + uint32_t(note) * 0x100u;
}

} // namespace

class TestFrmPiano : public QObject
{
    Q_OBJECT

private:
    // The fakes record opens, messages, closes and dialog calls; services is pointed at them in
    // open().
    FakeMidi midi;
    FakeDialogs dialogs;
    Services services;
    ModMain modMain;
    // Recreated by each test through open() and destroyed in cleanup(), so no window outlives its
    // test.
    std::unique_ptr<frmPiano> piano;

    // Construction and Show open the output, so any midi.openResult set by a test must come before
    // this call.
    void open()
    {
        services.midi = &midi;
        services.dialogs = &dialogs;
        piano = std::make_unique<frmPiano>(modMain, services);
        piano->Show();
        QVERIFY(QTest::qWaitForWindowExposed(piano.get()));
    }

    // Keys go where the window system sends them: to the focused control.
    QWidget *focused() const { return piano->focusWidget() ? piano->focusWidget() : piano.get(); }

    // The event carries the native scan code but no text, nativeVirtualKey or nativeModifiers, so
    // the piano can only use the key code and the scan code. It is sent synchronously to whatever
    // has focus.
    void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {}, quint32 scanCode = 0,
                 bool autoRepeat = false)
    {
        // autoRepeat marks the repeats a held key produces.
        QKeyEvent event(type, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
        QApplication::sendEvent(focused(), &event);
    }

private slots:
    // Reassigning the members before each test clears the recordings and settings of the previous
    // one.
    void init()
    {
        midi = FakeMidi();
        dialogs = FakeDialogs();
        services = Services();
    }

    void cleanup() { piano.reset(); }

    void loadOpensTheMapperAndSetsTheDefaults()
    {
        open();
        QCOMPARE(piano->windowTitle(), QStringLiteral("Musical Piano"));
        QCOMPARE(midi.opens.size(), 1);
        // Device -1, a zero callback and zero flags are what the piano passes when it opens its
        // output.
        QCOMPARE(midi.opens[0].deviceId, -1);
        QCOMPARE(midi.opens[0].callback, uintptr_t(0));
        QCOMPARE(midi.opens[0].flags, 0u);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(piano->vol()->Value(), int16_t(127));
        // Value 127 sits at the scroll bar's minimum position: the top end is the loudest.
        QCOMPARE(piano->vol()->sliderPosition(), piano->vol()->minimum()); // thumb at the top
        QCOMPARE(QApplication::focusWidget(), piano->vol());
    }

    // The launcher's Piano activity must produce a frmPiano window.
    void theLauncherInstanceIsThePiano()
    {
        ModMain modMain;
        services.midi = &midi;
        services.dialogs = &dialogs;
        ActivityWindows windows(modMain, services);
        QVERIFY(qobject_cast<frmPiano *>(windows.instance(Activity::Piano)));
    }

    // index is the position in key(); the note played is 60 + index.
    void computerKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<int>("index"); // -1: no piano key

        const Qt::KeyboardModifiers none;
        // Shift does not change the key: Shift+Z is still index 0, and shifted symbols map to
        // their unshifted keys, so < is index 12 (",") and : is index 15 (";").
        QTest::newRow("Z") << int(Qt::Key_Z) << none << 0u << 0;
        QTest::newRow("Shift+Z") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << 0;
        QTest::newRow("S") << int(Qt::Key_S) << none << 0u << 1;
        QTest::newRow("/") << int(Qt::Key_Slash) << none << 0u << 16;
        QTest::newRow("Shift+, gives <") << int(Qt::Key_Less) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u
                                         << 12;
        QTest::newRow("Shift+; gives :") << int(Qt::Key_Colon) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                         << 0u << 15;
        QTest::newRow("A") << int(Qt::Key_A) << none << 0u << -1;
        QTest::newRow("Q") << int(Qt::Key_Q) << none << 0u << -1;
        QTest::newRow("space") << int(Qt::Key_Space) << none << 0u << -1;
        // A nonzero scan code outweighs the symbol: Y with code 52 plays index 0, while Z with
        // code 29 plays nothing.
        QTest::newRow("German Y on the Z key") << int(Qt::Key_Y) << none << 52u << 0;
        QTest::newRow("German Z on the Y key") << int(Qt::Key_Z) << none << 29u << -1;
        QTest::newRow("AZERTY , on the M key") << int(Qt::Key_Comma) << none << 58u << 11;
        QTest::newRow("AZERTY M on the ; key") << int(Qt::Key_M) << none << 47u << 15;
        QTest::newRow("Shift+. on the . key") << int(Qt::Key_Greater) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                              << 60u << 14;

        // Real keys on X11 (US symbols): the key code alone decides.
        const struct
        {
            quint32 scanCode;
            int key;
        } pianoKeys[] = {{52, Qt::Key_Z}, {39, Qt::Key_S}, {53, Qt::Key_X},     {40, Qt::Key_D},
                         {54, Qt::Key_C}, {55, Qt::Key_V}, {42, Qt::Key_G},     {56, Qt::Key_B},
                         {43, Qt::Key_H}, {57, Qt::Key_N}, {44, Qt::Key_J},     {58, Qt::Key_M},
                         {59, Qt::Key_Comma}, {46, Qt::Key_L}, {60, Qt::Key_Period}, {47, Qt::Key_Semicolon},
                         {61, Qt::Key_Slash}};
        // The 17 codes, in order, give indexes 0 to 16.
        for (int i = 0; i < 17; ++i)
            QTest::addRow("X11 %u", pianoKeys[i].scanCode) << pianoKeys[i].key << none << pianoKeys[i].scanCode << i;
        // Neighbouring keys, keypad keys sharing a piano symbol, and the ISO key, which gives <
        // and >, must all play nothing even where the same symbol plays when it arrives without a
        // code.
        const Qt::KeyboardModifiers keypad(Qt::KeypadModifier);
        const struct
        {
            const char *name;
            quint32 scanCode;
            int key;
            Qt::KeyboardModifiers modifiers;
        } otherKeys[] = {
            {"1", 10, Qt::Key_1, none},
            {"-", 20, Qt::Key_Minus, none},
            {"Tab", 23, Qt::Key_Tab, none},
            {"Q", 24, Qt::Key_Q, none},
            {"Return", 36, Qt::Key_Return, none},
            {"A", 38, Qt::Key_A, none},
            {"'", 48, Qt::Key_Apostrophe, none},
            {"backslash", 51, Qt::Key_Backslash, none},
            {"space", 65, Qt::Key_Space, none},
            {"keypad /", 106, Qt::Key_Slash, keypad},
            {"keypad *", 63, Qt::Key_Asterisk, keypad},
            {"keypad -", 82, Qt::Key_Minus, keypad},
            {"keypad +", 86, Qt::Key_Plus, keypad},
            {"keypad Enter", 104, Qt::Key_Enter, keypad},
            {"keypad . with Num Lock", 91, Qt::Key_Period, keypad},
            {"keypad . without Num Lock", 91, Qt::Key_Delete, keypad},
            {"keypad 0", 90, Qt::Key_0, keypad},
            {"keypad 1", 87, Qt::Key_1, keypad},
            {"ISO <", 94, Qt::Key_Less, none},
            {"ISO > (shifted)", 94, Qt::Key_Greater, Qt::ShiftModifier},
            {"F1", 67, Qt::Key_F1, none},
            {"F10", 76, Qt::Key_F10, none},
            {"F11", 95, Qt::Key_F11, none},
            {"F12", 96, Qt::Key_F12, none},
        };
        for (const auto &k : otherKeys)
            QTest::addRow("X11 %u, %s", k.scanCode, k.name) << k.key << k.modifiers << k.scanCode << -1;
    }

    // A press must light exactly the expected key, or none, and the release must leave exactly one
    // note-on and one note-off.
    void computerKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(quint32, scanCode);
        QFETCH(int, index);
        open();

        sendKey(QEvent::KeyPress, key, modifiers, scanCode);
        if (index < 0) {
            for (GraphicalCheckBox *k : piano->key())
                QCOMPARE(k->Value(), int16_t(0));
        } else {
            QCOMPARE(piano->key()[index]->Value(), int16_t(1));
        }
        sendKey(QEvent::KeyRelease, key, modifiers, scanCode);

        const QList<uint32_t> expected =
            index < 0 ? QList<uint32_t>{} : QList<uint32_t>{noteOn(60 + index), noteOff(60 + index)};
        QCOMPARE(midi.sent(), expected);
        // Every message must go out on the handle the fake returned from the open.
        for (const FakeMidi::Message &m : midi.messages)
            QCOMPARE(m.handle, midi.handle);
        if (index >= 0)
            QCOMPARE(piano->key()[index]->Value(), int16_t(0));
    }

    // A piano key has no double click: the second quick press plays again.
    void twoQuickPressesPlayTwice()
    {
        // Key 4 plays note 64.
        open();
        GraphicalCheckBox *k = piano->key()[4];
        // The double click goes to the window five pixels above the key's bottom, so it reaches
        // the key as a real press would.
        QTest::mouseDClick(piano->windowHandle(), Qt::LeftButton, {}, k->mapTo(piano.get(), QPoint(k->width() / 2, k->height() - 5)));
        QCOMPARE(midi.sent(), (QList<uint32_t>{noteOn(64), noteOff(64), noteOn(64), noteOff(64)}));
    }

    void theFirstKeyIsMiddleC()
    {
        open();
        sendKey(QEvent::KeyPress, Qt::Key_Z);
        sendKey(QEvent::KeyRelease, Qt::Key_Z);
        // The literals follow noteOn and noteOff: 0x7F3C90 is velocity 127 and note 60 (0x3C), and
        // 0x3C80 is its note-off.
        QCOMPARE(midi.sent(), (QList<uint32_t>{0x7F3C90u, 0x3C80u}));
    }

    void aHeldKeyPlaysOnceHoweverLongItRepeats()
    {
        open();
        sendKey(QEvent::KeyPress, Qt::Key_M, {}, 58);
        for (int i = 0; i < 10; ++i) {
            // Each repeat sends a release and a press; between them the key must stay lit and no
            // note may be sent.
            sendKey(QEvent::KeyRelease, Qt::Key_M, {}, 58, true);
            QCOMPARE(piano->key()[11]->Value(), int16_t(1));
            sendKey(QEvent::KeyPress, Qt::Key_M, {}, 58, true);
        }
        sendKey(QEvent::KeyRelease, Qt::Key_M, {}, 58);
        QCOMPARE(midi.sent(), (QList<uint32_t>{noteOn(71), noteOff(71)}));
        QCOMPARE(piano->key()[11]->Value(), int16_t(0));
    }

    // Key M with code 58 was index 11, note 71, in the previous test; here Z is held from the
    // keyboard first.
    void mouseOnAKeyHeldByTheKeyboard()
    {
        open();
        sendKey(QEvent::KeyPress, Qt::Key_Z);
        // A press on a key the keyboard already holds sends no second note-on.
        QTest::mousePress(piano->key()[0], Qt::LeftButton, {}, QPoint(10, 100));
        QCOMPARE(midi.sent(), QList<uint32_t>{noteOn(60)});

        // The mouse release clears the key and sends a note-off even though Z is still held.
        QTest::mouseRelease(piano->key()[0], Qt::LeftButton, {}, QPoint(10, 100));
        QCOMPARE(piano->key()[0]->Value(), int16_t(0));
        sendKey(QEvent::KeyRelease, Qt::Key_Z);
        // The later keyboard release sends a second note-off for the same note.
        QCOMPARE(midi.sent(), (QList<uint32_t>{noteOn(60), noteOff(60), noteOff(60)}));
    }

    // where is in window coordinates; childAt must land on the listed key, and every mouse button
    // plays.
    void mouseButtons_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("where"); // in the window
        QTest::addColumn<int>("index");

        // At (50, 40) the black key lies over the white ones, while lower down at (50, 120) the
        // white key 0 is hit.
        QTest::newRow("left on a black key over two white ones") << Qt::LeftButton << QPoint(50, 40) << 1;
        QTest::newRow("right below the black key") << Qt::RightButton << QPoint(50, 120) << 0;
        QTest::newRow("middle on the last black key") << Qt::MiddleButton << QPoint(310, 10) << 15;
        QTest::newRow("left on the last white key") << Qt::LeftButton << QPoint(330, 140) << 16;
    }

    void mouseButtons()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, where);
        QFETCH(int, index);
        open();

        auto *target = qobject_cast<GraphicalCheckBox *>(piano->childAt(where));
        QCOMPARE(target, piano->key()[index]);
        const QPoint local = target->mapFrom(piano.get(), where);
        QTest::mousePress(target, button, {}, local);
        QCOMPARE(target->Value(), int16_t(1));
        QTest::mouseRelease(target, button, {}, local);
        QCOMPARE(target->Value(), int16_t(0));
        QCOMPARE(midi.sent(), (QList<uint32_t>{noteOn(60 + index), noteOff(60 + index)}));
    }

    void loudness_data()
    {
        QTest::addColumn<int>("arrowDowns"); // Down presses on the focused scroll bar
        QTest::addColumn<int>("setTo");      // then this value, unless -1
        QTest::addColumn<int>("velocity");

        // The velocity equals the volume value: one Down from 127 gives 126, and setting 0 gives
        // 0.
        QTest::newRow("one step down from the top") << 1 << -1 << 126;
        QTest::newRow("bottom end") << 0 << 0 << 0;
        QTest::newRow("back to the top") << 3 << 127 << 127;
    }

    void loudness()
    {
        QFETCH(int, arrowDowns);
        QFETCH(int, setTo);
        QFETCH(int, velocity);
        open();

        for (int i = 0; i < arrowDowns; ++i)
            QTest::keyClick(piano->vol(), Qt::Key_Down);
        if (setTo >= 0)
            piano->vol()->setValue(int16_t(setTo));
        sendKey(QEvent::KeyPress, Qt::Key_Z);
        sendKey(QEvent::KeyRelease, Qt::Key_Z);
        QCOMPARE(midi.sent(), (QList<uint32_t>{noteOn(60, velocity), noteOff(60)}));
    }

    // A key still held at close time leaves only its note-on, and the output is closed once with
    // its handle.
    void closingWithAKeyHeldSendsNoNoteOff()
    {
        open();
        sendKey(QEvent::KeyPress, Qt::Key_Z);
        piano->close();
        QCOMPARE(midi.sent(), QList<uint32_t>{noteOn(60)});
        QCOMPARE(midi.closes, QList<HMIDIOUT>{midi.handle});
    }

    void aFailedOpenIsReportedAndTheKeysStillMove()
    {
        // A nonzero open result makes the piano report the code in a message box.
        midi.openResult = 6;
        open();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].prompt, QStringLiteral("Couldn't open midi out, rc = 6"));
        QCOMPARE(dialogs.messages[0].buttons, int(forms::vbOKOnly));

        sendKey(QEvent::KeyPress, Qt::Key_X);
        QCOMPARE(piano->key()[2]->Value(), int16_t(1));
        sendKey(QEvent::KeyRelease, Qt::Key_X);
        QCOMPARE(piano->key()[2]->Value(), int16_t(0));
        piano->close();
        // After the failed open, close is called with a handle of 0.
        QCOMPARE(midi.closes, QList<HMIDIOUT>{0});
    }

    // The real message box names the program when the piano gives no title.
    void aFailedOpenShowsTheProgramsTitle()
    {
        // The real message box is used here, so nothing records the call.
        forms::QtDialogs realDialogs;
        midi.openResult = 6;
        services.midi = &midi;
        services.dialogs = &realDialogs;
        QString title;
        QString prompt;
        // The box appears while Show has not returned, so a 20 ms timer finds the visible box,
        // records its title and text, and dismisses it with OK so that Show can finish.
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (box && box->isVisible()) {
                    title = box->windowTitle();
                    prompt = box->text();
                    box->done(QMessageBox::Ok);
                }
            }
        });
        poll.start(20);
        piano = std::make_unique<frmPiano>(modMain, services);
        piano->Show();
        poll.stop();
        QCOMPARE(prompt, QStringLiteral("Couldn't open midi out, rc = 6"));
        QCOMPARE(title, QStringLiteral("Brainlark"));
    }

    // Every key of the piano from the computer keyboard, by its key code on
    // an X11 keyboard and by its symbol alone: the key it lights (by its
    // caption) and the note it plays.
    void allSeventeenKeys_data()
    {
        // Each caption gets two rows: one by code with Key_unknown, so only the scan code can
        // match, and one by symbol with code 0.
        QTest::addColumn<quint32>("scanCode"); // 0: a synthetic event
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("note");

        const struct
        {
            const char *caption;
            quint32 scanCode;
            int key;
        } keys[] = {
            {"Z", 52, Qt::Key_Z},     {"S", 39, Qt::Key_S},      {"X", 53, Qt::Key_X},     {"D", 40, Qt::Key_D},
            {"C", 54, Qt::Key_C},     {"V", 55, Qt::Key_V},      {"G", 42, Qt::Key_G},     {"B", 56, Qt::Key_B},
            {"H", 43, Qt::Key_H},     {"N", 57, Qt::Key_N},      {"J", 44, Qt::Key_J},     {"M", 58, Qt::Key_M},
            {",", 59, Qt::Key_Comma}, {"L", 46, Qt::Key_L},      {".", 60, Qt::Key_Period}, {";", 47, Qt::Key_Semicolon},
            {"/", 61, Qt::Key_Slash},
        };
        // Notes climb from 60 for Z to 76 for /.
        int note = 60;
        for (const auto &k : keys) {
            QTest::addRow("%s by code", k.caption) << k.scanCode << int(Qt::Key_unknown) << QString::fromLatin1(k.caption)
                                                   << note;
            QTest::addRow("%s by symbol", k.caption) << 0u << k.key << QString::fromLatin1(k.caption) << note;
            ++note;
        }
    }

    void allSeventeenKeys()
    {
        QFETCH(quint32, scanCode);
        QFETCH(int, key);
        QFETCH(QString, caption);
        QFETCH(int, note);
        open();

        sendKey(QEvent::KeyPress, key, {}, scanCode);
        QStringList lit;
        for (GraphicalCheckBox *k : piano->key())
            if (k->Value() == 1)
                lit << k->Caption();
        // Exactly one key, the one with the expected caption, may be lit while the key is held.
        QCOMPARE(lit, QStringList{caption});
        sendKey(QEvent::KeyRelease, key, {}, scanCode);
        QCOMPARE(midi.sent(), (QList<uint32_t>{noteOn(note), noteOff(note)}));
    }
};

QTEST_MAIN(TestFrmPiano)
#include "tst_frmpiano.moc"
