// The real synthesiser: short messages rendered into memory, the results of
// the MIDI output without a sound server, and its close with one (a private
// PulseAudio server with a null sink).
#include "midi/fluidsynthoutput.h"
#include "midi/synthesizer.h"
#include "soundserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fluidsynth.h>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Rate = 48000;

// The loudest sample of the next `seconds` of sound.
float peakOf(Synthesizer &synth, double seconds)
{
    std::vector<float> buffer(size_t(seconds * Rate) * 2);
    synth.render(buffer.data(), int(buffer.size() / 2));
    float peak = 0;
    for (float s : buffer)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// What the process writes to standard error while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
    }
    QByteArray finish()
    {
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

// Lets a paused server go on after a while, so that a call that waits on it
// fails the test instead of holding it for ever.
class ResumeLater
{
public:
    ResumeLater(SoundServer &server, std::chrono::milliseconds after)
        : m_thread([this, &server, after] {
              std::unique_lock lock(m_mutex);
              if (!m_changed.wait_for(lock, after, [this] { return m_cancelled; }))
                  server.pause(false);
          })
    {
    }
    ~ResumeLater()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_cancelled = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_cancelled = false;
    std::thread m_thread;
};

template<typename Call>
qint64 millisecondsFor(Call call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.elapsed();
}

// Waits until a while of what the server plays is silent, and forgets what
// came before.
bool waitForQuiet(SoundServer::Recording &recording)
{
    for (QDeadlineTimer deadline(20000); !deadline.hasExpired();) {
        recording.restart();
        QThread::msleep(300);
        if (recording.peak() < 0.001) {
            recording.restart();
            return true;
        }
    }
    return false;
}

uint32_t openOutput(const QString &soundFont)
{
    FluidSynthOutput output(soundFont);
    HMIDIOUT handle = 0;
    return output.midiOutOpen(&handle, -1, 0, 0, 0);
}

} // namespace

class TestFluidSynth : public QObject
{
    Q_OBJECT

private slots:
    void messages_data()
    {
        QTest::addColumn<uint>("message");
        QTest::addColumn<bool>("audible");

        QTest::newRow("note on, middle C, velocity 127") << 0x7F3C90u << true;
        QTest::newRow("note on, channel 2") << 0x7F4091u << true;
        QTest::newRow("note on, percussion channel") << 0x642499u << true;
        QTest::newRow("note on, velocity 0") << 0x003C90u << false;
        QTest::newRow("note off") << 0x003C80u << false;
        QTest::newRow("controller") << 0x7F07B0u << false;
    }

    void messages()
    {
        QFETCH(uint, message);
        QFETCH(bool, audible);
        Synthesizer synth(Rate);
        QVERIFY(synth.loadSoundFont(Synthesizer::defaultSoundFont()));

        synth.shortMessage(message);
        const float peak = peakOf(synth, 0.5);
        if (audible)
            QVERIFY2(peak > 0.02f, qPrintable(QString::number(peak)));
        else
            QCOMPARE(peak, 0.0f);
    }

    void aNoteOffEndsTheNote()
    {
        Synthesizer synth(Rate);
        QVERIFY(synth.loadSoundFont(Synthesizer::defaultSoundFont()));
        synth.shortMessage(0x7F3C90);
        QVERIFY(peakOf(synth, 0.3) > 0.02f);
        synth.shortMessage(0x3C80);
        peakOf(synth, 3.0); // release and reverb tail
        QVERIFY(peakOf(synth, 0.2) < 0.001f);
    }

    void aNoteOnStaysWithoutANoteOff()
    {
        Synthesizer synth(Rate);
        QVERIFY(synth.loadSoundFont(Synthesizer::defaultSoundFont()));
        synth.shortMessage(0x7F3C90);
        peakOf(synth, 3.0);
        QVERIFY(peakOf(synth, 0.2) > 0.001f);
    }

    void openFailures_data()
    {
        QTest::addColumn<int>("deviceId");
        QTest::addColumn<QString>("soundFont");
        QTest::addColumn<uint>("result");

        QTest::newRow("a device other than the mapper") << 0 << QString() << uint(MMSYSERR_BADDEVICEID);
        QTest::newRow("no sound font") << -1 << QStringLiteral("/nonexistent/none.sf2") << uint(MMSYSERR_ERROR);
        QTest::newRow("no sound server") << -1 << QString() << uint(MMSYSERR_NODRIVER);
    }

    void openFailures()
    {
        QFETCH(int, deviceId);
        QFETCH(QString, soundFont);
        QFETCH(uint, result);
        qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");

        FluidSynthOutput output(soundFont);
        HMIDIOUT handle = 0;
        QCOMPARE(output.midiOutOpen(&handle, deviceId, 0, 0, 0), uint32_t(result));
        QCOMPARE(handle, HMIDIOUT(0));
        QCOMPARE(output.midiOutShortMsg(handle, 0x7F3C90), MMSYSERR_INVALHANDLE);
        QCOMPARE(output.midiOutClose(handle), MMSYSERR_INVALHANDLE);
    }

    // A close returns at once although the driver may be waiting on the
    // sound server for a second or more (a new stream's first write); an
    // open right after still gets an output, and the streams are given back
    // by the time the output is gone.
    void closingDoesNotWaitForTheSoundServer()
    {
        SoundServer server;
        QVERIFY2(server.start(), "a PulseAudio server of the test's own could not be started");
        QCOMPARE(server.streams(), 0);
        {
            FluidSynthOutput output;
            qint64 slowest = 0;
            for (int i = 0; i < 3; ++i) {
                HMIDIOUT handle = 0;
                QCOMPARE(output.midiOutOpen(&handle, MIDI_MAPPER, 0, 0, 0), MMSYSERR_NOERROR);
                QCOMPARE(output.midiOutShortMsg(handle, 0x7F3C90), MMSYSERR_NOERROR);
                QThread::msleep(100); // a note played for a moment
                QElapsedTimer closing;
                closing.start();
                QCOMPARE(output.midiOutClose(handle), MMSYSERR_NOERROR);
                slowest = std::max(slowest, closing.elapsed());
                QCOMPARE(output.midiOutShortMsg(handle, 0x7F3C90), MMSYSERR_INVALHANDLE);
            }
            QVERIFY2(slowest < 150, qPrintable(QStringLiteral("a close took %1 ms").arg(slowest)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(server.streams(), 0, 20000);
    }

    // A sound server that stops answering (a stopped process) holds no
    // call, whether it stops before the open or while the driver plays: the
    // open answers within moments, notes and the close return at once, and
    // so does the end of the output. Once the server goes on, every stream
    // is given back.
    void nothingWaitsOnAHungServer_data()
    {
        QTest::addColumn<bool>("hungBeforeOpen");
        QTest::newRow("hung before the open") << true;
        QTest::newRow("hung while the driver plays") << false;
    }
    void nothingWaitsOnAHungServer()
    {
        QFETCH(bool, hungBeforeOpen);
        SoundServer server;
        QVERIFY2(server.start(), "a PulseAudio server of the test's own could not be started");
        auto output = std::make_optional<FluidSynthOutput>();
        HMIDIOUT handle = 0;
        if (!hungBeforeOpen) {
            QCOMPARE(output->midiOutOpen(&handle, MIDI_MAPPER, 0, 0, 0), MMSYSERR_NOERROR);
            QTRY_COMPARE_WITH_TIMEOUT(server.streams(), 1, 20000);
            QCOMPARE(output->midiOutShortMsg(handle, 0x7F3C90), MMSYSERR_NOERROR);
            QThread::msleep(200); // a note played for a moment
        }
        QVERIFY(server.pause(true));
        // A call that waits on the server returns only when this lets it go.
        const ResumeLater resume(server, std::chrono::seconds(10));
        constexpr qint64 Quick = 2000;
        QMap<QString, qint64> took;
        if (hungBeforeOpen) {
            took[QStringLiteral("open")] = millisecondsFor(
                [&] { QCOMPARE(output->midiOutOpen(&handle, MIDI_MAPPER, 0, 0, 0), MMSYSERR_NOERROR); });
        }
        took[QStringLiteral("note on")] = millisecondsFor(
            [&] { QCOMPARE(output->midiOutShortMsg(handle, 0x7F4090), MMSYSERR_NOERROR); });
        took[QStringLiteral("note off")] = millisecondsFor(
            [&] { QCOMPARE(output->midiOutShortMsg(handle, 0x4080), MMSYSERR_NOERROR); });
        took[QStringLiteral("close")] = millisecondsFor(
            [&] { QCOMPARE(output->midiOutClose(handle), MMSYSERR_NOERROR); });
        // An output ended with its opening still pending.
        took[QStringLiteral("second open")] = millisecondsFor(
            [&] { QCOMPARE(output->midiOutOpen(&handle, MIDI_MAPPER, 0, 0, 0), MMSYSERR_NOERROR); });
        took[QStringLiteral("end of the output")] = millisecondsFor([&] { output.reset(); });
        for (auto it = took.cbegin(); it != took.cend(); ++it)
            QVERIFY2(it.value() < Quick, qPrintable(QStringLiteral("%1 took %2 ms").arg(it.key()).arg(it.value())));

        QVERIFY(server.pause(false));
        QTRY_COMPARE_WITH_TIMEOUT(server.streams(), 0, 20000);
    }

    // Keys pressed while the server hangs, before the driver is ready or
    // while it is held in a write: the notes are not heard, neither then nor
    // in a burst once the server goes on, and the notes played after that
    // are.
    void notesWhileTheServerHangsAreNotHeardLater_data()
    {
        QTest::addColumn<bool>("hungBeforeOpen");
        QTest::newRow("the open pending") << true;
        QTest::newRow("the driver playing") << false;
    }
    void notesWhileTheServerHangsAreNotHeardLater()
    {
        QFETCH(bool, hungBeforeOpen);
        SoundServer server;
        QVERIFY2(server.start(), "a PulseAudio server of the test's own could not be started");
        SoundServer::Recording recording;
        QVERIFY2(recording.waitStarted(), "the server's output could not be recorded");
        FluidSynthOutput output;
        HMIDIOUT handle = 0;
        if (!hungBeforeOpen) {
            QCOMPARE(output.midiOutOpen(&handle, MIDI_MAPPER, 0, 0, 0), MMSYSERR_NOERROR);
            QTRY_VERIFY_WITH_TIMEOUT(output.midiOutShortMsg(handle, 0x7F3C90) == MMSYSERR_NOERROR && recording.peak() > 0.02,
                                     20000);
            QCOMPARE(output.midiOutShortMsg(handle, 0x3C80), MMSYSERR_NOERROR);
            QVERIFY2(waitForQuiet(recording), "the note does not die away");
        }
        QVERIFY(server.pause(true));
        const ResumeLater resume(server, std::chrono::seconds(10));
        if (hungBeforeOpen)
            QCOMPARE(output.midiOutOpen(&handle, MIDI_MAPPER, 0, 0, 0), MMSYSERR_NOERROR);
        else
            QThread::msleep(500); // the child plays on a while after the server stopped
        for (uint32_t key : {0x3C, 0x40, 0x43})
            QCOMPARE(output.midiOutShortMsg(handle, 0x7F0090 | key << 8), MMSYSERR_NOERROR);
        QVERIFY(server.pause(false));

        QTRY_COMPARE_WITH_TIMEOUT(server.streams(), 1, 20000);
        // From the pause on: a burst as the driver goes on is in it.
        QThread::msleep(1000);
        const double meanwhile = recording.peak();
        QVERIFY2(meanwhile < 0.001, qPrintable(QStringLiteral("peak %1 before a note").arg(meanwhile)));
        // The driver may still be finishing its opening: a key pressed again
        // until it sounds.
        QTRY_VERIFY_WITH_TIMEOUT(output.midiOutShortMsg(handle, 0x7F3C90) == MMSYSERR_NOERROR && recording.peak() > 0.02,
                                 20000);
        QCOMPARE(output.midiOutClose(handle), MMSYSERR_NOERROR);
    }

    // Notes held when the piano closed, while the driver waits in the sound
    // server's write: the synthesiser the next opening gets is silent
    // until a note is played.
    void aReopeningStartsSilent()
    {
        SoundServer server;
        QVERIFY2(server.start(), "a PulseAudio server of the test's own could not be started");
        FluidSynthOutput output;
        for (int i = 0; i < 3; ++i) {
            HMIDIOUT handle = 0;
            QCOMPARE(output.midiOutOpen(&handle, MIDI_MAPPER, 0, 0, 0), MMSYSERR_NOERROR);
            for (uint32_t key : {0x3C, 0x40, 0x43})
                QCOMPARE(output.midiOutShortMsg(handle, 0x7F0090 | key << 8), MMSYSERR_NOERROR);
            QThread::msleep(200);
            // The server stops reading: the driver is held in its write when
            // the close comes, and is let go once it has come.
            QVERIFY(server.pause(true));
            QCOMPARE(output.midiOutClose(handle), MMSYSERR_NOERROR);
            QThread::msleep(100);
            QVERIFY(server.pause(false));
            QTRY_COMPARE_WITH_TIMEOUT(server.streams(), 0, 20000);

            SoundServer::Recording recording;
            QVERIFY2(recording.waitStarted(), "the server's output could not be recorded");
            QCOMPARE(output.midiOutOpen(&handle, MIDI_MAPPER, 0, 0, 0), MMSYSERR_NOERROR);
            QTRY_COMPARE_WITH_TIMEOUT(server.streams(), 1, 20000);
            // From the new opening's first sound on.
            recording.restart();
            QThread::msleep(500);
            const double before = recording.peak();
            QCOMPARE(output.midiOutShortMsg(handle, 0x7F3C90), MMSYSERR_NOERROR);
            QTRY_VERIFY_WITH_TIMEOUT(recording.peak() > 0.02, 20000);
            QCOMPARE(output.midiOutClose(handle), MMSYSERR_NOERROR);
            QVERIFY2(before < 0.001, qPrintable(QStringLiteral("opening %1: peak %2 before a note").arg(i).arg(before)));
            QTRY_COMPARE_WITH_TIMEOUT(server.streams(), 0, 20000);
        }
    }

    // FluidSynth complains on standard error when it cannot open; the
    // program keeps no log, so nothing is written unless a handler asks.
    void failuresWriteNoLog_data()
    {
        QTest::addColumn<QString>("soundFont");
        QTest::newRow("no sound font") << QStringLiteral("/nonexistent/none.sf2");
        QTest::newRow("no sound server") << QString();
    }
    void failuresWriteNoLog()
    {
        QFETCH(QString, soundFont);
        qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");

        StderrCapture capture;
        QVERIFY(openOutput(soundFont) != MMSYSERR_NOERROR);
        QCOMPARE(capture.finish(), QByteArray());

        QList<int> levels;
        Synthesizer::setLogHandler([&](int level, const QString &) { levels << level; });
        QVERIFY(openOutput(soundFont) != MMSYSERR_NOERROR);
        Synthesizer::setLogHandler({});
        QVERIFY(levels.contains(FLUID_ERR));
    }
};

QTEST_GUILESS_MAIN(TestFluidSynth)
#include "tst_fluidsynth.moc"
