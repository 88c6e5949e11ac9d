// The agent control with real character files: loading, errors, and the
// request queue of a character.
#include "errorof.h"
#include "agent/character.h"
#include "agent/characteragent.h"
#include "agent/characterfile.h"
#include "agent/characterwindow.h"
#include "fakespeech.h"
#include "forms/runtimeerror.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString sourceCharacters = QStringLiteral(BRAINLARK_SOURCE_DIR "/resources/characters");

// Builds the smallest character file the tests treat as valid: a 40 by 40 SVG whose metadata
// describes one layer "body", drawn as a red circle. extraMeta goes into the character description
// after the body layer and extraBody goes after the drawing. Each bad-file row therefore changes
// one thing in an otherwise loadable file.
QString minimalCharacter(const QString &extraMeta = {}, const QString &extraBody = {})
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\" viewBox=\"0 0 40 40\">"
                          "<metadata><character xmlns=\"urn:brainlark:character\" name=\"Dot\">"
                          "<layer id=\"body\"/>%1</character></metadata>"
                          "<g id=\"body\"><circle cx=\"20\" cy=\"20\" r=\"15\" fill=\"red\"/></g>%2</svg>")
        .arg(extraMeta, extraBody);
}

} // namespace

class TestAgent : public QObject
{
    Q_OBJECT
private slots:
    // Clears the program-ending state before each test, so a test that marked the program as
    // ending cannot change the outcome of the next one.
    void init() { forms::resetProgramEnding(); }

    // One row per shipped character file, named after the file.
    void sixCharactersAreComplete_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *f : {"Merlin.acs", "Genie.acs", "E-Man.acs", "Santa.acs", "ozzar.acs", "peedy.acs"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    // Checks one shipped character as a whole. Its rest pose must fill enough of the frame, each
    // mouth shape and each listed animation must differ from the rest pose, and its voice must be
    // an English one.
    void sixCharactersAreComplete()
    {
        QFETCH(QString, file);
        const auto c = agent::CharacterFile::load(sourceCharacters + u'/' + file);
        const QImage rest = c->render({});
        QCOMPARE(rest.size(), c->frameSize());
        // Enough of the window is drawn to be a figure, not a speck.
        int opaque = 0;
        for (int y = 0; y < rest.height(); ++y)
            for (int x = 0; x < rest.width(); ++x)
                opaque += qAlpha(rest.pixel(x, y)) > 128;
        QVERIFY2(opaque > rest.width() * rest.height() / 5, qPrintable(QString::number(opaque)));

        // Every mouth shape and every animation the program plays looks
        // different from the rest pose, and names match without case.
        for (const char *m : {"narrow", "open", "round"}) {
            agent::Look look;
            look.mouth = QString::fromLatin1(m);
            QVERIFY2(c->render(look) != rest, m);
        }
        // Some names are written with capitals ("Congratulate", "RestPose") and the rest without,
        // so a lookup that cares about case fails here.
        for (const char *name : {"surprised", "announce", "greet", "Congratulate", "RestPose", "decline", "read",
                                 "readreturn", "showing", "hiding", "idle"}) {
            const agent::Animation *a = c->animation(QString::fromLatin1(name));
            QVERIFY2(a, name);
            QVERIFY2(a->durationMs() >= 250, name);
            // RestPose only has to last at least 250 ms. Every other animation needs at least two
            // poses and at least one frame that differs from the rest pose.
            if (QByteArray(name) != "RestPose") {
                QVERIFY2(a->poses.size() >= 2, name);
                bool moves = false;
                // Samples the animation every 50 ms and stops at the first frame that differs from
                // rest. A 250 ms animation is looked at t = 0, 50, 100, 150 and 200.
                for (int t = 0; t < a->durationMs() && !moves; t += 50)
                    moves = c->render(a->lookAt({}, t)) != rest;
                QVERIFY2(moves, name);
            }
        }
        QVERIFY(c->voice().name.startsWith(QStringLiteral("en")));
    }

    // The six characters must give six different keys of name, rate and pitch. The range is not
    // part of the key, so two voices that differ only in range would count as one.
    void voicesAreDistinct()
    {
        QSet<QString> voices;
        for (const char *f : {"Merlin.acs", "Genie.acs", "E-Man.acs", "Santa.acs", "ozzar.acs", "peedy.acs"}) {
            const SpeechVoice v = agent::CharacterFile::load(sourceCharacters + u'/' + QString::fromLatin1(f))->voice();
            voices.insert(QStringLiteral("%1/%2/%3").arg(v.name).arg(v.rate).arg(v.pitch));
        }
        QCOMPARE(voices.size(), 6);
    }

    void loadFindsFileWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("as stored") << QStringLiteral("Merlin.acs");
        QTest::newRow("chooser's spelling") << QStringLiteral("merlin.acs");
        QTest::newRow("upper case") << QStringLiteral("MERLIN.ACS");
    }
    // Loads, reads, unloads and checks with the row's own spelling. The file on disk is spelled
    // "Merlin.acs", so the two other rows pass only if the file is found without regard to case.
    void loadFindsFileWithoutRegardToCase()
    {
        QFETCH(QString, id);
        CharacterAgent control(sourceCharacters, nullptr, nullptr);
        control.Load(id, id);
        QVERIFY(control.Character(id));
        control.Unload(id);
        // After Unload the same id must give NotLoaded, which is the code errorOf reports for the
        // call.
        QCOMPARE(errorOf([&] { control.Character(id); }), AgentError::NotLoaded);
    }

    void badFilesRaiseLoadError_data()
    {
        // Each row gives the file content and a word the error description must contain. An empty
        // content means no file is written, so the "missing" row loads a file that does not exist.
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("not found");
        QTest::newRow("not xml") << QByteArray("MZ\x90\x00binary") << QStringLiteral("not a valid");
        // Keeps only the first 120 characters of a valid file, so the markup stops before its
        // elements are closed.
        QTest::newRow("truncated") << minimalCharacter().left(120).toUtf8() << QStringLiteral("not a valid");
        QTest::newRow("plain svg") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>")
                                   << QStringLiteral("no character description");
        // The description names a layer "arm" that has no drawing of that id, and the error must
        // name the layer.
        QTest::newRow("layer without drawing")
            << minimalCharacter(QStringLiteral("<layer id=\"arm\"/>")).toUtf8() << QStringLiteral("arm");
        QTest::newRow("time not a number")
            << minimalCharacter(QStringLiteral("<animation name=\"Greet\"><pose ms=\"soon\"/></animation>")).toUtf8()
            << QStringLiteral("ms");
        // A value that reads as a number but lies outside the range allowed for times must still
        // be refused.
        QTest::newRow("time beyond range")
            << minimalCharacter(QStringLiteral("<animation name=\"Greet\"><pose ms=\"1e12\"/></animation>")).toUtf8()
            << QStringLiteral("ms");
        // "inf" reads as a number but is not finite.
        QTest::newRow("move not finite")
            << minimalCharacter(QStringLiteral("<animation name=\"Greet\"><pose><move layer=\"body\" dx=\"inf\"/>"
                                               "</pose></animation>")).toUtf8()
            << QStringLiteral("dx");
        // A pivot needs two numbers. "left 3" holds a word, and the next row holds only one
        // number.
        QTest::newRow("pivot not a number")
            << minimalCharacter().replace(QStringLiteral("<layer id=\"body\"/>"),
                                          QStringLiteral("<layer id=\"body\" pivot=\"left 3\"/>")).toUtf8()
            << QStringLiteral("pivot");
        QTest::newRow("pivot of one number")
            << minimalCharacter().replace(QStringLiteral("<layer id=\"body\"/>"),
                                          QStringLiteral("<layer id=\"body\" pivot=\"5\"/>")).toUtf8()
            << QStringLiteral("pivot");
        QTest::newRow("size beyond range")
            << minimalCharacter().replace(QStringLiteral("width=\"40\""), QStringLiteral("width=\"1e12\"")).toUtf8()
            << QStringLiteral("width");
        // The header gives pitch a range of 0 to 100, so 400 lies outside it.
        QTest::newRow("voice pitch beyond range")
            << minimalCharacter(QStringLiteral("<voice name=\"en\" pitch=\"400\"/>")).toUtf8()
            << QStringLiteral("pitch");
    }
    // The folder is temporary and stays empty unless the row writes Bad.acs into it. Load must
    // throw a RuntimeError with LoadFailed, and its description must name both the file and the
    // reason. If the load succeeds, the test fails.
    void badFilesRaiseLoadError()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        if (!content.isEmpty()) {
            QFile f(dir.filePath(QStringLiteral("Bad.acs")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        CharacterAgent control(dir.path(), nullptr, nullptr);
        try {
            control.Load(QStringLiteral("Bad.acs"), QStringLiteral("Bad.acs"));
            QFAIL("loaded");
        } catch (const forms::RuntimeError &e) {
            QCOMPARE(e.code(), AgentError::LoadFailed);
            QVERIFY2(e.description().contains(QStringLiteral("Bad.acs")), qPrintable(e.description()));
            QVERIFY2(e.description().contains(reason), qPrintable(e.description()));
        }
        // A failed load must leave nothing behind: the id still counts as not loaded.
        QCOMPARE(errorOf([&] { control.Character(QStringLiteral("Bad.acs")); }), AgentError::NotLoaded);
    }

    // Covers the identifier errors: a character never loaded, an empty id, loading the same id
    // twice, an unknown animation, and a character object used after its Unload.
    void identifierErrors()
    {
        CharacterAgent control(sourceCharacters, nullptr, nullptr);
        QCOMPARE(errorOf([&] { control.Character(QStringLiteral("Genie.acs")); }), AgentError::NotLoaded);
        QCOMPARE(errorOf([&] { control.Unload(QString()); }), AgentError::NotLoaded);
        control.Load(QStringLiteral("Genie.acs"), QStringLiteral("Genie.acs"));
        QCOMPARE(errorOf([&] { control.Load(QStringLiteral("Genie.acs"), QStringLiteral("Genie.acs")); }),
                 AgentError::AlreadyLoaded);
        auto c = control.Character(QStringLiteral("Genie.acs"));
        QCOMPARE(errorOf([&] { c->Play(QStringLiteral("juggle")); }), AgentError::AnimationNotFound);
        control.Unload(QStringLiteral("Genie.acs"));
        // A character object kept after its unload refuses requests.
        QCOMPARE(errorOf([&] { c->Speak(QStringLiteral("hello")); }), AgentError::NotLoaded);
    }

    // Uses the fake speech engine. Four requests are queued, and the test records each change of
    // the running request, polling every 5 ms for up to 15 s. The recorded order must match the
    // call order exactly, and "GREET" keeps the caller's spelling.
    void requestsRunInCallOrder()
    {
        FakeSpeech speech;
        CharacterAgent control(sourceCharacters, &speech, nullptr);
        control.Load(QStringLiteral("Merlin.acs"), QStringLiteral("Merlin.acs"));
        auto c = control.character(QStringLiteral("Merlin.acs"));
        QElapsedTimer t;
        t.start();
        c->Show();
        c->Play(QStringLiteral("surprised"));
        c->Speak(QStringLiteral("Welcome to Brainlark !"));
        c->Play(QStringLiteral("GREET"));
        // The four calls only queue their requests, so together they must take well under 200 ms.
        QVERIFY(t.elapsed() < 200); // the calls return at once
        QStringList seen;
        QElapsedTimer deadline;
        deadline.start();
        while (deadline.elapsed() < 15000) {
            const QString r = c->running();
            if (!r.isEmpty() && (seen.isEmpty() || seen.last() != r))
                seen << r;
            // Ends only once nothing runs or waits and at least two requests were seen, so the
            // loop cannot stop before the queue has started.
            if (r.isEmpty() && c->queued() == 0 && seen.size() > 1)
                break;
            QTest::qWait(5);
        }
        QCOMPARE(seen, (QStringList{QStringLiteral("Show"), QStringLiteral("Play:surprised"),
                                    QStringLiteral("Speak:Welcome to Brainlark !"), QStringLiteral("Play:GREET")}));
        QVERIFY(c->isVisible());
    }

    // StopAll arrives while greet plays. It must drop the queued Speak and Hide, so nothing runs
    // even 1.5 s later, no Hide event is raised and the character stays visible.
    void stopAllDropsQueue()
    {
        FakeSpeech speech;
        CharacterAgent control(sourceCharacters, &speech, nullptr);
        control.Load(QStringLiteral("peedy.acs"), QStringLiteral("peedy.acs"));
        auto c = control.character(QStringLiteral("peedy.acs"));
        QSignalSpy hides(&control, &AgentControl::Hide);
        c->Show();
        c->Play(QStringLiteral("greet"));
        c->Speak(QStringLiteral("one two three four"));
        c->Hide();
        // Waiting until greet runs means Show has finished and the Speak and Hide are still queued
        // when StopAll arrives.
        QTRY_COMPARE(c->running(), QStringLiteral("Play:greet"));
        c->StopAll();
        QCOMPARE(c->running(), QString());
        QCOMPARE(c->queued(), 0);
        QTest::qWait(1500);
        QCOMPARE(c->running(), QString());
        QCOMPARE(hides.count(), 0); // the dropped Hide never ran
        QVERIFY(c->isVisible());
        // The character takes new requests afterwards.
        c->Speak(QStringLiteral("Good Bye"));
        QTRY_COMPARE(c->running(), QStringLiteral("Speak:Good Bye"));
    }

    // The fake engine takes 400 ms per word, so "Good Bye" needs at least 800 ms. A Hide event
    // that arrived sooner would mean Hide ran before the speech ended. The event must carry the
    // character id and HideCause::Program, and both the character and its window must end up
    // hidden.
    void hideEventComesAfterGoodbye()
    {
        FakeSpeech speech;
        speech.wordMs = 400;
        CharacterAgent control(sourceCharacters, &speech, nullptr);
        control.Load(QStringLiteral("Santa.acs"), QStringLiteral("Santa.acs"));
        auto c = control.character(QStringLiteral("Santa.acs"));
        c->Show();
        // Waits for Show to finish, so the timing below measures only the goodbye.
        QTRY_COMPARE(c->running(), QString());
        QSignalSpy hides(&control, &AgentControl::Hide);
        QElapsedTimer t;
        t.start();
        c->StopAll();
        c->Speak(QStringLiteral("Good Bye"));
        c->Hide();
        QTRY_VERIFY_WITH_TIMEOUT(hides.count() == 1, 10000);
        QVERIFY2(t.elapsed() >= 800, qPrintable(QString::number(t.elapsed()))); // two words of 400 ms
        QCOMPARE(hides.first().at(0).toString(), QStringLiteral("Santa.acs"));
        QCOMPARE(hides.first().at(1).value<int16_t>(), HideCause::Program);
        QVERIFY(!c->isVisible());
        QVERIFY(!c->window()->isVisible());
    }

    // Samples the mouth every 20 ms while the Speak runs. At 300 ms per word, the four words leave
    // time to see both open and closed. Once the speech ends, the mouth must be left closed.
    void mouthMovesWhileSpeaking()
    {
        FakeSpeech speech;
        speech.wordMs = 300;
        CharacterAgent control(sourceCharacters, &speech, nullptr);
        control.Load(QStringLiteral("Genie.acs"), QStringLiteral("Genie.acs"));
        auto c = control.character(QStringLiteral("Genie.acs"));
        c->Show();
        c->Speak(QStringLiteral("a b c d"));
        QTRY_COMPARE(c->running(), QStringLiteral("Speak:a b c d"));
        QSet<QString> mouths;
        while (c->running().startsWith(QStringLiteral("Speak"))) {
            mouths.insert(c->look().mouth);
            QTest::qWait(20);
        }
        QVERIFY(mouths.contains(QStringLiteral("open")));
        QVERIFY(mouths.contains(QStringLiteral("closed")));
        QCOMPARE(c->look().mouth, QStringLiteral("closed"));
    }

    // With bit 0 of BalloonStyle set, the balloon shows the spoken text while Speak runs and hides
    // when it ends. Clearing that bit alone keeps the balloon hidden during the next Speak.
    void balloonShowsWordsWhileBitZeroIsSet()
    {
        FakeSpeech speech;
        CharacterAgent control(sourceCharacters, &speech, nullptr);
        control.Load(QStringLiteral("ozzar.acs"), QStringLiteral("ozzar.acs"));
        auto c = control.character(QStringLiteral("ozzar.acs"));
        c->Show();
        c->Speak(QStringLiteral("Hello there"));
        QTRY_COMPARE(c->running(), QStringLiteral("Speak:Hello there"));
        QVERIFY(c->balloon()->isVisible());
        QCOMPARE(c->balloon()->text(), QStringLiteral("Hello there"));
        QTRY_COMPARE(c->running(), QString());
        QVERIFY(!c->balloon()->isVisible());

        c->setBalloonStyle(c->BalloonStyle() & ~1);
        c->Speak(QStringLiteral("Good Bye"));
        QTRY_COMPARE(c->running(), QStringLiteral("Speak:Good Bye"));
        QVERIFY(!c->balloon()->isVisible());
    }

    // hideByUser stops the running greet and drops the queued Speak. It then raises one Hide event
    // with HideCause::User and leaves the queue empty.
    void menuHideStopsAndHidesWithUserCause()
    {
        FakeSpeech speech;
        CharacterAgent control(sourceCharacters, &speech, nullptr);
        control.Load(QStringLiteral("Merlin.acs"), QStringLiteral("Merlin.acs"));
        auto c = control.character(QStringLiteral("Merlin.acs"));
        QSignalSpy hides(&control, &AgentControl::Hide);
        c->Show();
        c->Play(QStringLiteral("greet"));
        c->Speak(QStringLiteral("never said"));
        QTRY_COMPARE(c->running(), QStringLiteral("Play:greet"));
        c->hideByUser();
        QTRY_COMPARE(hides.count(), 1);
        QCOMPARE(hides.first().at(1).value<int16_t>(), HideCause::User);
        QVERIFY(!c->isVisible());
        QCOMPARE(c->queued(), 0);
    }

    void stoppingCancelsTheSpeech_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("StopAll") << QStringLiteral("StopAll");
        QTest::newRow("menu Hide") << QStringLiteral("menu");
        QTest::newRow("Unload") << QStringLiteral("Unload");
        QTest::newRow("control ends") << QStringLiteral("end");
    }
    // The control is held in a unique_ptr so the "control ends" row can destroy it with reset()
    // while the test still holds the stream. Each way of stopping must cancel the running speech
    // at once, with no wait.
    void stoppingCancelsTheSpeech()
    {
        QFETCH(QString, how);
        FakeSpeech speech;
        auto control = std::make_unique<CharacterAgent>(sourceCharacters, &speech, nullptr);
        control->Load(QStringLiteral("Genie.acs"), QStringLiteral("Genie.acs"));
        auto c = control->character(QStringLiteral("Genie.acs"));
        c->Show();
        c->Speak(QStringLiteral("a long story is read"));
        c->Speak(QStringLiteral("never started"));
        QTRY_COMPARE(c->running(), QStringLiteral("Speak:a long story is read"));
        // The first Speak must have started exactly one stream in the fake engine by the time it
        // runs; the second Speak is still queued.
        QCOMPARE(speech.streams.size(), size_t(1)); // synthesis starts with its request
        // The engine holds weak pointers, so the stream is locked here to keep it alive even after
        // the control is destroyed.
        const auto stream = speech.streams.front().lock();
        QVERIFY(stream && !stream->isCancelled());
        if (how == QLatin1String("StopAll"))
            c->StopAll();
        else if (how == QLatin1String("menu"))
            c->hideByUser();
        else if (how == QLatin1String("Unload"))
            control->Unload(QStringLiteral("Genie.acs"));
        else
            control.reset();
        QVERIFY(stream->isCancelled());
        QVERIFY(stream->atEnd());
        // Gives the dropped second Speak 100 ms in which it could wrongly start a stream.
        QTest::qWait(100);
        QCOMPARE(speech.streams.size(), size_t(1)); // the queued Speak was dropped
    }

    // Top and Left are 16-bit values and keep negative numbers. Balloon bit 0 starts set and can
    // be cleared on its own. The window flags keep the character from taking focus or falling
    // behind other windows.
    void positionAndBalloon()
    {
        CharacterAgent control(sourceCharacters, nullptr, nullptr);
        control.Load(QStringLiteral("E-Man.acs"), QStringLiteral("E-Man.acs"));
        auto c = control.Character(QStringLiteral("E-Man.acs"));
        c->setTop(120);
        c->setLeft(-30);
        QCOMPARE(c->Top(), int16_t(120));
        QCOMPARE(c->Left(), int16_t(-30));
        QCOMPARE(c->BalloonStyle() & 1, 1);
        c->setBalloonStyle(c->BalloonStyle() & ~1);
        QCOMPARE(c->BalloonStyle() & 1, 0);
        // The window never takes the keyboard focus.
        const auto *w = control.character(QStringLiteral("E-Man.acs"))->window();
        QVERIFY(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w->testAttribute(Qt::WA_ShowWithoutActivating));
    }
};

QTEST_MAIN(TestAgent)
#include "tst_agent.moc"
