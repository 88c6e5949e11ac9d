/*
 * Tests the main form's six character buttons. Each Fixture wires fake settings, display, dialogs,
 * agent, sound and shell into MainForm through Services, and collects run-time error codes through
 * the handler instead of letting them escape. WatchingAgent records the stored character name at
 * each Load and Unload, so a test can check whether the new name was stored before or after each
 * agent call. The cases cover the stored button layout, the unload, store, load and balloon steps
 * of a click, a double click, a click before any character is loaded, a failed load, and clicks
 * after Exit.
 */
#include "anyshape.h"
#include "fakeagent.h"
#include "fakedialogs.h"
#include "fakedisplay.h"
#include "fakeshell.h"
#include "fakesound.h"
#include "fakesettings.h"
#include "forms/runtimeerror.h"
#include "mainform.h"
#include "modmain.h"
#include "platform/services.h"

#include <QTest>

namespace {
// The settings key read both by the form's steps and by WatchingAgent.
const QString NameKey = QStringLiteral("Quenby/Merlin/Name");

// Notes the stored character name whenever the agent is asked for
// something, so the order of the steps shows.
class WatchingAgent : public FakeAgentControl
{
public:
    // Must point at the fixture's settings before any Load or Unload, since both dereference it
    // unchecked.
    FakeSettings *settings = nullptr;
    QStringList nameAtCall;

    void Load(const QString &id, const QString &key) override
    {
        nameAtCall << QStringLiteral("Load:") + settings->values.value(NameKey);
        FakeAgentControl::Load(id, key);
    }
    void Unload(const QString &id) override
    {
        nameAtCall << QStringLiteral("Unload:") + settings->values.value(NameKey);
        FakeAgentControl::Unload(id);
    }
};

struct Fixture
{
    FakeSettings settings;
    FakeDisplay display;
    FakeDialogs dialogs;
    WatchingAgent agent;
    FakeSound sound;
    FakeShell shell;
    Services services;
    ModMain modMain;
    std::unique_ptr<MainForm> form;
    QList<int> errors;

    // The program-ending state is reset and the error handler installed before the form is built,
    // so errors raised during construction are collected too.
    Fixture()
    {
        agent.settings = &settings;
        services.settings = &settings;
        services.display = &display;
        services.dialogs = &dialogs;
        services.agent = &agent;
        services.sound = &sound;
        services.shell = &shell;
        forms::resetProgramEnding();
        forms::setRuntimeErrorHandler([this](const forms::RuntimeError &e) { errors << e.code(); });
        form = std::make_unique<MainForm>(modMain, services);
    }

    // The character shown since the first tick.
    void showCharacter(const QString &file)
    {
        settings.values.insert(NameKey, file);
        agent.FakeAgentControl::Load(file, file);
        modMain.AgentFile = file;
        modMain.AgentCharacter = agent.Character(file);
        agent.log.clear();
    }

    // place runs 0..5 in the same order as the data rows below. Other values are not checked.
    AnyShape *button(int place) const
    {
        const AnyShape *buttons[] = {form->AnySHGenie, form->AnySHEMan, form->AnyShape2,
                                     form->AnyShape3, form->AnyShape4, form->AnyShape5};
        return const_cast<AnyShape *>(buttons[place]);
    }
};
} // namespace

class TestChooser : public QObject
{
    Q_OBJECT
private slots:
    // Each button takes its geometry and picture from stored settings. The widths are 73 or 81,
    // and every picture size differs.
    void theSixButtonsAreReadFromTheStoredSettings()
    {
        Fixture f;
        const QRect places[] = {{16, 64, 73, 57}, {88, 64, 81, 57}, {176, 64, 73, 57},
                                {248, 64, 73, 57}, {328, 64, 81, 57}, {416, 64, 73, 57}};
        const QSize pictures[] = {{73, 127}, {84, 134}, {80, 122}, {105, 148}, {86, 132}, {72, 103}};
        for (int i = 0; i < 6; ++i) {
            AnyShape *b = f.button(i);
            QCOMPARE(b->geometry(), places[i]);
            QVERIFY(forms::hasImage(b->Picture()));
            QCOMPARE(b->Picture()->image.size(), pictures[i]);
            QCOMPARE(b->Caption(), QString());
            QCOMPARE(b->CaptionFont()->pixelSize(), 11);
            QCOMPARE(b->MaskColor(), forms::OleColor(0xFF00FF));
            QVERIFY(!b->DisplayFrame());
            QCOMPARE(b->MouseEnterSound(), QString());
        }
    }

    void aClickUnloadsStoresTheNameLoadsAndSwitchesTheBalloonOff_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("file");
        QTest::newRow("AnySHGenie") << 0 << "Genie.acs";
        QTest::newRow("AnySHEMan") << 1 << "E-Man.acs";
        QTest::newRow("AnyShape2") << 2 << "merlin.acs";
        QTest::newRow("AnyShape3") << 3 << "Santa.acs";
        QTest::newRow("AnyShape4") << 4 << "ozzar.acs";
        QTest::newRow("AnyShape5") << 5 << "peedy.acs";
    }
    // Clicking unloads the current character under its old name and stores the new name before
    // loading it. Afterwards the balloon style's lowest bit is clear.
    void aClickUnloadsStoresTheNameLoadsAndSwitchesTheBalloonOff()
    {
        QFETCH(int, place);
        QFETCH(QString, file);
        Fixture f;
        f.showCharacter(QStringLiteral("Merlin.acs"));
        emit f.button(place)->Click();

        QVERIFY(f.errors.isEmpty());
        QCOMPARE(f.settings.values.value(NameKey), file);
        QCOMPARE(f.agent.log.value(0), QStringLiteral("Unload:Merlin.acs"));
        // Unloaded under the old name; loaded after the new one is stored.
        QCOMPARE(f.agent.nameAtCall, (QStringList{QStringLiteral("Unload:Merlin.acs"), QStringLiteral("Load:") + file}));
        QCOMPARE(f.modMain.AgentCharacter->BalloonStyle() & 1, 0);
    }

    // The second press of a double click is no click: one choice, one
    // greeting.
    void aDoubleClickChoosesOnce()
    {
        // The form is shown and exposed so that simulated mouse events reach the button. Santa
        // must be unloaded and loaded once, with a single greeting sequence.
        Fixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f.showCharacter(QStringLiteral("Merlin.acs"));
        AnyShape *santa = f.form->AnyShape3;
        const QPoint centre = santa->rect().center();
        QTest::mouseClick(santa, Qt::LeftButton, {}, centre);
        QTest::mouseDClick(santa, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(santa, Qt::LeftButton, {}, centre);

        QVERIFY(f.errors.isEmpty());
        QCOMPARE(f.agent.log, (QStringList{QStringLiteral("Unload:Merlin.acs"), QStringLiteral("Load:Santa.acs:Santa.acs")}));
        QCOMPARE(f.agent.loaded.value(QStringLiteral("Santa.acs"))->requests,
                 (QStringList{QStringLiteral("Show"), QStringLiteral("Play:surprised"),
                              QStringLiteral("Speak:Welcome to Brainlark !"), QStringLiteral("Play:announce"),
                              QStringLiteral("Play:greet")}));
        QVERIFY(QWidget::mouseGrabber() != santa);
    }

    // With no character loaded, the click stores the name and makes no agent call.
    void aClickBeforeTheFirstLoadOnlyStoresTheName()
    {
        Fixture f;
        emit f.form->AnyShape3->Click();
        QVERIFY(f.errors.isEmpty());
        QVERIFY(f.agent.log.isEmpty());
        QCOMPARE(f.settings.values.value(NameKey), QStringLiteral("Santa.acs"));
    }

    // Genie is marked as unloadable, so the load is attempted, raises one collected error, and the
    // stored name goes back to peedy.acs.
    void aCharacterThatCannotBeLoadedLeavesThePreviousName()
    {
        Fixture f;
        f.showCharacter(QStringLiteral("peedy.acs"));
        f.agent.unloadable << QStringLiteral("Genie.acs");
        emit f.form->AnySHGenie->Click();
        QVERIFY(f.agent.log.contains(QStringLiteral("Load:Genie.acs:Genie.acs")));
        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(f.settings.values.value(NameKey), QStringLiteral("peedy.acs"));
    }

    // Exit, then a character button while the character says goodbye (or,
    // before the first load, while none is there yet): the click is ignored,
    // so the goodbye's Hide still ends the program, and no other character
    // is left waiting with Exit armed.
    void aClickAfterExitIsIgnored_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::newRow("saying goodbye") << true;
        QTest::newRow("before the first load") << false;
    }
    // Command1 sets ExitRequested. The genie click that follows must change nothing. The program
    // ends only when the loaded character's final Hide completes, here triggered by raiseHide.
    void aClickAfterExitIsIgnored()
    {
        QFETCH(bool, loaded);
        Fixture f;
        if (loaded)
            f.showCharacter(QStringLiteral("peedy.acs"));
        const QString name = f.settings.values.value(NameKey);
        emit f.form->Command1->Click();
        QVERIFY(f.modMain.ExitRequested);

        emit f.form->AnySHGenie->Click();
        QVERIFY(f.errors.isEmpty());
        QVERIFY(f.agent.log.isEmpty());
        QCOMPARE(f.settings.values.value(NameKey), name);
        QVERIFY(!forms::programEnding());
        if (loaded) {
            QCOMPARE(f.agent.loaded.value(QStringLiteral("peedy.acs"))->requests.last(), QStringLiteral("Hide"));
            f.agent.raiseHide(QStringLiteral("peedy.acs"));
            QVERIFY(forms::programEnding());
        }
    }
};

QTEST_MAIN(TestChooser)
#include "tst_chooser.moc"
