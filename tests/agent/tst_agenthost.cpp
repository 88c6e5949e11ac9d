// The main window as host of the character: greeting at the first tick,
// Exit, the Hide event and the stored position.
#include "agent/characteragent.h"
#include "agent/characterfile.h"
#include "anyshape.h"
#include "app/mainform.h"
#include "app/modmain.h"
#include "fakeagent.h"
#include "fakedialogs.h"
#include "fakedisplay.h"
#include "fakesettings.h"
#include "fakesound.h"
#include "forms/runtimeerror.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// Runs a step of the test once, right after a character is loaded.
class HookedAgent : public FakeAgentControl
{
public:
    // The step to run after the next Load. std::exchange empties it before the call, so a Load
    // made by the step itself does not run the step again.
    std::function<void()> afterLoad;

    // Loads through the fake first, so the step already finds the character in loaded.
    void Load(const QString &id, const QString &key) override
    {
        FakeAgentControl::Load(id, key);
        if (auto step = std::exchange(afterLoad, {}))
            step();
    }
};

// When someone first opens the named pipe for reading, writes a whole
// character file into it: a load that waits on the pipe then succeeds
// instead of hanging the test.
class PipeFeeder
{
public:
    // Starts the thread at once. The path is encoded for the file system, and both path and
    // content are captured by value, so the thread does not depend on the caller's strings.
    PipeFeeder(const QString &pipe, const QByteArray &content)
        : m_thread([this, path = QFile::encodeName(pipe), content] { run(path, content); })
    {
    }
    // Setting m_stop makes a thread that never saw a reader leave its loop within about 20 ms.
    // Destruction waits for the thread to finish.
    ~PipeFeeder()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    // Opening a FIFO for writing with O_NONBLOCK fails while no reader has it open, so the loop
    // polls every 20 ms without blocking. Once a reader appears, fcntl clears O_NONBLOCK so the
    // writes block until the reader takes the data. It feeds at most one reader, then returns.
    void run(const QByteArray &path, const QByteArray &content)
    {
        while (!m_stop) {
            // Opening without blocking succeeds only while a reader waits.
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            ::fcntl(fd, F_SETFL, 0);
            // write may take fewer bytes than asked, so the loop continues from where it stopped.
            // It gives up on an error such as a reader that closed early, which is why SIGPIPE is
            // ignored in initTestCase.
            for (qsizetype done = 0; done < content.size();) {
                const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
                if (n <= 0)
                    break;
                done += n;
            }
            ::close(fd);
            return;
        }
    }

    // Set by the destructor and read by the thread. It is atomic because those run on different
    // threads.
    std::atomic<bool> m_stop{false};
    // Declared after m_stop, so m_stop is built before the thread starts, since members are built
    // in declaration order.
    std::thread m_thread;
};
} // namespace

class TestAgentHost : public QObject
{
    Q_OBJECT
private:
    // Builds the main form over fake services. The fakes are declared before form, so they are
    // built before it and destroyed after it, and the pointers in services stay valid for the
    // form's whole life.
    struct Host
    {
        FakeSettings settings;
        FakeDisplay display;
        FakeDialogs dialogs;
        HookedAgent agent;
        FakeSound sound;
        Services services;
        ModMain modMain;
        std::unique_ptr<MainForm> form;

        // With the fake agent control, or with the one given.
        explicit Host(AgentControl *agentControl = nullptr)
        {
            services.settings = &settings;
            services.display = &display;
            services.dialogs = &dialogs;
            // When a real control is given, the HookedAgent stays unused. character() and ticked()
            // then see nothing, so those tests check modMain instead.
            services.agent = agentControl ? agentControl : &agent;
            services.sound = &sound;
            modMain.ProgramFolder = QStringLiteral(BRAINLARK_RUNTIME_DIR);
            form = std::make_unique<MainForm>(modMain, services);
            // The greeting timer as Form_Load starts it, only faster.
            form->Timer2->setInterval(20);
            form->Timer2->setEnabled(true);
        }
        // The fake character loaded under the file name modMain holds, or null when there is none.
        FakeCharacter *character() const { return agent.loaded.value(modMain.AgentFile).get(); }
        // True once the fake control has logged any call, that is, once the first tick has tried a
        // Load.
        bool ticked() const { return !agent.log.isEmpty(); }
        // Reads a value saved under the prefix the form uses; stored("Top") reads the key ending
        // in "/Top".
        QString stored(const char *key) const
        {
            return settings.values.value(QStringLiteral("Quenby/Merlin/") + QLatin1String(key));
        }
    };

    // Errors caught by the handler that init installs. Recording one also marks the program as
    // ending.
    QList<forms::RuntimeError> m_errors;

    // A program folder whose Characters folder holds Merlin and names that
    // lead elsewhere: up and out of it, into a subfolder, to a named pipe,
    // to an endless device, and a file just over the size cap.
    QTemporaryDir m_root;
    // The Characters folder that a real CharacterAgent reads from.
    QString m_characters;
    // The FIFO, made at the root, outside the Characters folder.
    QString m_pipe;
    // The bytes of the shipped Merlin.acs, used for every copy and for what the feeder writes.
    QByteArray m_merlin;

private slots:
    // Builds the folders once for all tests. Valid copies go to Characters, Characters/sub and the
    // root as x.acs, which is ../../x.acs seen from root/program/Characters. big.acs is Merlin
    // followed by FileCap + 1 - n spaces, where n is Merlin's size in bytes. pipe.acs and zero.acs
    // are links inside Characters to the FIFO and to /dev/zero.
    void initTestCase()
    {
        // The feeder writes into pipes whose reader may be gone.
        std::signal(SIGPIPE, SIG_IGN);
        QFile source(QStringLiteral(BRAINLARK_SOURCE_DIR "/resources/characters/Merlin.acs"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        m_merlin = source.readAll();
        const QByteArray &merlin = m_merlin;
        const QDir root(m_root.path());
        m_characters = root.filePath(QStringLiteral("program/Characters"));
        QVERIFY(QDir().mkpath(m_characters + QStringLiteral("/sub")));
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QVERIFY(write(m_characters + QStringLiteral("/Merlin.acs"), merlin));
        QVERIFY(write(m_characters + QStringLiteral("/sub/Merlin.acs"), merlin));
        QVERIFY(write(root.filePath(QStringLiteral("x.acs")), merlin));
        // A whole character, padded with blanks to one byte over the cap.
        QVERIFY(write(m_characters + QStringLiteral("/big.acs"),
                      merlin + QByteArray(agent::CharacterFile::FileCap + 1 - merlin.size(), ' ')));
        m_pipe = root.filePath(QStringLiteral("pipe.acs"));
        // mkfifo returns 0 on success; mode 0600 lets only the owner read and write.
        QCOMPARE(::mkfifo(QFile::encodeName(m_pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(m_pipe, m_characters + QStringLiteral("/pipe.acs")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_characters + QStringLiteral("/zero.acs")));
    }

    // Before each test: resets the ending state, empties the error list and sends every runtime
    // error to that list.
    void init()
    {
        forms::resetProgramEnding();
        m_errors.clear();
        forms::setRuntimeErrorHandler([this](const forms::RuntimeError &e) {
            m_errors.append(e);
            forms::markProgramEnding();
        });
    }

    // The first tick loads the default Merlin.acs with the same string as id and key. It sets the
    // module's file and character, queues the five-request greeting, and places the character at
    // 0,0 because no position is stored.
    void firstTickLoadsAndGreets()
    {
        Host h;
        QTRY_VERIFY(h.ticked());
        QCOMPARE(h.agent.log, QStringList{QStringLiteral("Load:Merlin.acs:Merlin.acs")});
        QCOMPARE(h.modMain.AgentFile, QStringLiteral("Merlin.acs"));
        FakeCharacter *c = h.character();
        QVERIFY(c);
        QCOMPARE(h.modMain.AgentCharacter.get(), static_cast<IAgentCtlCharacter *>(c));
        QCOMPARE(c->requests, (QStringList{QStringLiteral("Show"), QStringLiteral("Play:surprised"),
                                           QStringLiteral("Speak:Welcome to Brainlark !"), QStringLiteral("Play:announce"),
                                           QStringLiteral("Play:greet")}));
        QCOMPARE(c->top, int16_t(0));
        QCOMPARE(c->left, int16_t(0));
        QCOMPARE(c->balloonStyle, 0x00200006); // balloon off, other flags kept
        // The timer fires once only.
        QTest::qWait(150);
        QCOMPARE(h.agent.log.size(), 1);
        QVERIFY(!h.form->Timer2->Enabled());
        QVERIFY(m_errors.isEmpty());
    }

    // The greeting lets events run after Show; a character chosen then
    // replaces the one being greeted, and the rest of the greeting goes to
    // the new one.
    void characterChosenDuringTheGreetingIsTheOneLeft()
    {
        Host h;
        h.form->show();
        std::weak_ptr<FakeCharacter> first;
        h.agent.afterLoad = [&] {
            first = h.agent.loaded.value(QStringLiteral("Merlin.acs"));
            QMetaObject::invokeMethod(
                h.form.get(), [&] { QTest::mouseClick(h.form->AnyShape3, Qt::LeftButton); }, Qt::QueuedConnection);
        };
        QTRY_VERIFY(!h.form->Timer2->Enabled());
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(h.agent.log, (QStringList{QStringLiteral("Load:Merlin.acs:Merlin.acs"), QStringLiteral("Unload:Merlin.acs"),
                                           QStringLiteral("Load:Santa.acs:Santa.acs")}));
        QCOMPARE(h.agent.loaded.keys(), QStringList{QStringLiteral("Santa.acs")});
        QVERIFY(first.expired());
        QCOMPARE(h.modMain.AgentFile, QStringLiteral("Santa.acs"));
        FakeCharacter *santa = h.character();
        QVERIFY(santa);
        QCOMPARE(h.modMain.AgentCharacter.get(), static_cast<IAgentCtlCharacter *>(santa));
        const QStringList greeting{QStringLiteral("Play:surprised"), QStringLiteral("Speak:Welcome to Brainlark !"),
                                   QStringLiteral("Play:announce"), QStringLiteral("Play:greet")};
        QCOMPARE(santa->requests, QStringList{QStringLiteral("Show")} + greeting + greeting);
        QCOMPARE(santa->balloonStyle & 1, 0);
    }

    // A name stored in settings is loaded instead of the default, with that name as both id and
    // key.
    void chosenCharacterIsLoaded()
    {
        Host h;
        h.settings.values.insert(QStringLiteral("Quenby/Merlin/Name"), QStringLiteral("peedy.acs"));
        QTRY_VERIFY(h.ticked());
        QCOMPARE(h.agent.log, QStringList{QStringLiteral("Load:peedy.acs:peedy.acs")});
    }

    // Stored strings are read as numbers and rounded half to even: 12.5 gives 12, 13.5 gives 14
    // and -2.5 gives -2. Spaces around a value are allowed. Text, an empty string or a value
    // outside -32768 to 32767 gives 0.
    void storedPosition_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("expectedTop");
        QTest::addColumn<int>("expectedLeft");
        QTest::newRow("whole numbers") << QStringLiteral("300") << QStringLiteral("-20") << 300 << -20;
        QTest::newRow("halves to even") << QStringLiteral("12.5") << QStringLiteral("13.5") << 12 << 14;
        QTest::newRow("spaces") << QStringLiteral(" 7 ") << QStringLiteral("-2.5") << 7 << -2;
        // Mended: a stored value that is no 16-bit number gives 0.
        QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("") << 0 << 0;
        QTest::newRow("out of range") << QStringLiteral("40000") << QStringLiteral("-32769") << 0 << 0;
        QTest::newRow("range limits") << QStringLiteral("32767") << QStringLiteral("-32768") << 32767 << -32768;
    }
    void storedPosition()
    {
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(int, expectedTop);
        QFETCH(int, expectedLeft);
        Host h;
        h.settings.values.insert(QStringLiteral("Quenby/Merlin/Top"), top);
        h.settings.values.insert(QStringLiteral("Quenby/Merlin/Left"), left);
        QTRY_VERIFY(h.ticked());
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(int(h.character()->top), expectedTop);
        QCOMPARE(int(h.character()->left), expectedLeft);
    }

    // The fake refuses the Load. Exactly one error with the code shown is reported, and no
    // character is kept.
    void characterThatCannotLoadEndsProgram()
    {
        Host h;
        h.agent.unloadable << QStringLiteral("Merlin.acs");
        QTRY_COMPARE(m_errors.size(), 1);
        QCOMPARE(m_errors.first().code(), -2147213310);
        QVERIFY(!h.modMain.AgentCharacter);
    }

    // A stored character that cannot be loaded still ends the run, but the
    // next start loads the default; a default that cannot be loaded ends
    // every start.
    void storedCharacterThatCannotLoadIsForgotten_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("unloadable");
        QTest::addColumn<bool>("secondStartGreets");
        QTest::newRow("removed character") << QStringLiteral("gone.acs") << QStringLiteral("gone.acs") << true;
        QTest::newRow("chosen character broken") << QStringLiteral("peedy.acs") << QStringLiteral("peedy.acs") << true;
        QTest::newRow("default broken") << QString() << QStringLiteral("Merlin.acs") << false;
    }
    // Runs two hosts in turn, copying the settings left by the first into the second. The first
    // run must report one error and store Merlin.acs as the name. The second run greets Merlin
    // when the broken name was another one, and fails again when Merlin itself cannot load.
    void storedCharacterThatCannotLoadIsForgotten()
    {
        QFETCH(QString, stored);
        QFETCH(QString, unloadable);
        QFETCH(bool, secondStartGreets);
        QMap<QString, QString> settings;
        if (!stored.isEmpty())
            settings.insert(QStringLiteral("Quenby/Merlin/Name"), stored);
        {
            Host first;
            first.settings.values = settings;
            first.agent.unloadable << unloadable;
            QTRY_COMPARE(m_errors.size(), 1);
            QCOMPARE(m_errors.first().code(), -2147213310);
            QCOMPARE(first.stored("Name"), QStringLiteral("Merlin.acs"));
            settings = first.settings.values;
        }

        // The first run's error marked the program as ending, so the state and the error list are
        // reset before the second start.
        forms::resetProgramEnding();
        m_errors.clear();
        Host second;
        second.settings.values = settings;
        second.agent.unloadable << unloadable;
        if (secondStartGreets) {
            QTRY_VERIFY(second.character());
            QCOMPARE(second.agent.log, QStringList{QStringLiteral("Load:Merlin.acs:Merlin.acs")});
            // Index 2 is the third request, after Show and Play:surprised.
            QCOMPARE(second.character()->requests.value(2), QStringLiteral("Speak:Welcome to Brainlark !"));
            QVERIFY(m_errors.isEmpty());
        } else {
            QTRY_COMPARE(m_errors.size(), 1);
            QVERIFY(!second.modMain.AgentCharacter);
        }
    }

    // A stored name is a file name in the character folder: one that leads
    // out of it or to anything but a character file of sensible size fails
    // to load, without waiting or reading without end, and is forgotten.
    void storedNameOfNoCharacterFileIsForgotten_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("outside the folder") << QStringLiteral("../../x.acs");
        QTest::newRow("in a subfolder") << QStringLiteral("sub/Merlin.acs");
        QTest::newRow("in a subfolder, backslash") << QStringLiteral("sub\\Merlin.acs");
        QTest::newRow("named pipe outside the folder") << QStringLiteral("../../pipe.acs");
        QTest::newRow("link to a named pipe") << QStringLiteral("pipe.acs");
        QTest::newRow("link to an endless device") << QStringLiteral("zero.acs");
        QTest::newRow("just over the cap") << QStringLiteral("big.acs");
    }
    // Each stored name must fail in a real CharacterAgent with LoadFailed and not hang. The feeder
    // answers any open of the pipe for reading, so a load that opened it could not wait forever.
    // The feeder lives only in the first block, and its destructor stops the thread.
    void storedNameOfNoCharacterFileIsForgotten()
    {
        QFETCH(QString, stored);
        QMap<QString, QString> settings{{QStringLiteral("Quenby/Merlin/Name"), stored}};
        {
            PipeFeeder feeder(m_pipe, m_merlin);
            CharacterAgent agent(m_characters, nullptr, nullptr);
            Host first(&agent);
            first.settings.values = settings;
            QTRY_COMPARE(m_errors.size(), 1);
            QCOMPARE(m_errors.first().code(), AgentError::LoadFailed);
            QVERIFY(!first.modMain.AgentCharacter);
            QCOMPARE(first.stored("Name"), QStringLiteral("Merlin.acs"));
            settings = first.settings.values;
        }

        forms::resetProgramEnding();
        m_errors.clear();
        // A fresh control over the same folder must load Merlin.acs, the name the first run left
        // stored, with no error.
        CharacterAgent agent(m_characters, nullptr, nullptr);
        Host second(&agent);
        second.settings.values = settings;
        QTRY_VERIFY(second.modMain.AgentCharacter);
        QCOMPARE(second.modMain.AgentFile, QStringLiteral("Merlin.acs"));
        QVERIFY(m_errors.isEmpty());
    }

    // activate switches the fake display to 800 wide. Clicking Command1 queues StopAll, Speak Good
    // Bye and Hide, and sets ExitRequested, but the program keeps running. Only the Hide event
    // from the control ends it and restores 1024 by 768. Top was changed to 77, yet nothing is
    // saved.
    void exitSaysGoodbyeAndHideEndsProgram()
    {
        Host h;
        h.form->activate();
        QTRY_VERIFY(h.ticked());
        QCOMPARE(h.display.current.width, 800u);
        FakeCharacter *c = h.character();
        c->requests.clear();
        c->top = 77;
        QTest::mouseClick(h.form->Command1, Qt::LeftButton);
        QCOMPARE(c->requests,
                 (QStringList{QStringLiteral("StopAll"), QStringLiteral("Speak:Good Bye"), QStringLiteral("Hide")}));
        QVERIFY(h.modMain.ExitRequested);
        QVERIFY(!forms::programEnding());
        h.agent.raiseHide(QStringLiteral("Merlin.acs"));
        QVERIFY(forms::programEnding());
        QCOMPARE(h.display.current.width, 1024u);
        QCOMPARE(h.display.current.height, 768u);
        QCOMPARE(h.settings.saves, 0); // the exit does not save the position
        QVERIFY(m_errors.isEmpty());
    }

    // A Hide event without an Exit request leaves the program running and the character loaded.
    void hideWithoutExitDoesNothing()
    {
        Host h;
        QTRY_VERIFY(h.ticked());
        h.agent.raiseHide(QStringLiteral("Merlin.acs"));
        QVERIFY(!forms::programEnding());
        QVERIFY(h.character());
    }

    // With a 300 ms interval the click lands before the first tick. The greeting still comes with
    // all five requests, and only the Hide event after it ends the program.
    void exitBeforeFirstTick()
    {
        Host h;
        h.form->Timer2->setInterval(300);
        QTest::mouseClick(h.form->Command1, Qt::LeftButton);
        QVERIFY(h.modMain.ExitRequested);
        QVERIFY(!h.ticked());
        QVERIFY(m_errors.isEmpty());
        // The character still comes and greets; its next hide ends the run.
        QTRY_VERIFY(h.ticked());
        QCOMPARE(h.character()->requests.size(), 5);
        QVERIFY(!forms::programEnding());
        h.agent.raiseHide(QStringLiteral("Merlin.acs"));
        QVERIFY(forms::programEnding());
    }

    // Closing the form from outside stores the character's Top and Left as text. It then hides the
    // form, ends the program and restores the display.
    void closeFromOutsideSavesPositionAndEndsProgram()
    {
        Host h;
        h.form->activate();
        QTRY_VERIFY(h.ticked());
        QCOMPARE(h.display.current.width, 800u);
        h.character()->top = 123;
        h.character()->left = -45;
        h.form->close();
        QVERIFY(!h.form->isVisible());
        QCOMPARE(h.stored("Top"), QStringLiteral("123"));
        QCOMPARE(h.stored("Left"), QStringLiteral("-45"));
        QVERIFY(forms::programEnding());
        QCOMPARE(h.display.current.width, 1024u);
        QCOMPARE(h.display.current.height, 768u);
        QVERIFY(m_errors.isEmpty());
    }

    // With the timer off no character is ever loaded, so closing saves nothing. It still ends the
    // program and restores the display width.
    void closeFromOutsideBeforeFirstTickSavesNothingAndEndsProgram()
    {
        Host h;
        h.form->Timer2->setEnabled(false);
        h.form->activate();
        h.form->close();
        QVERIFY(!h.form->isVisible());
        QCOMPARE(h.settings.saves, 0);
        QVERIFY(forms::programEnding());
        QCOMPARE(h.display.current.width, 1024u);
        QVERIFY(m_errors.isEmpty());
    }
};

QTEST_MAIN(TestAgentHost)
#include "tst_agenthost.moc"
