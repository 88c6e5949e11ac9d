// WAV playback through a real sound server: a private PulseAudio daemon with
// a null sink, which plays in real time like a sound card.
#include "sound/audioengine.h"
#include "sound/pcm.h"
#include "sound/pcmstream.h"
#include "sound/winmmsound.h"
#include "soundserver.h"
#include "tonewav.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <csignal>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

class TestSoundDevice : public QObject
{
    Q_OBJECT

    SoundServer m_server;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.start(), "a PulseAudio server of the test's own could not be started");
    }

    void playsOnTheDevice()
    {
        AudioEngine engine;
        QElapsedTimer t;
        t.start();
        engine.play(AudioEngine::Channel::Wav, tonePcm(500));
        QTRY_VERIFY_WITH_TIMEOUT(engine.isHeard(AudioEngine::Channel::Wav), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isPlaying(AudioEngine::Channel::Wav), 10000);
        QVERIFY2(t.elapsed() >= 400, qPrintable(QString::number(t.elapsed())));
    }

    void soundOutlastsAMomentWithoutData()
    {
        // The engine's thread is held for two seconds, so the server runs
        // out of data in the middle of the sound, as on a busy machine. The
        // sound goes on afterwards instead of ending there.
        AudioEngine engine;
        QElapsedTimer t;
        t.start();
        engine.play(AudioEngine::Channel::Wav, tonePcm(6000));
        QTest::qWait(300);
        holdThread(QStringLiteral("audio"), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(s_hold.load() == Hold::Released, 20000);
        // The thread has had time to take the server's word of the empty
        // buffer.
        QTest::qWait(300);
        QVERIFY2(engine.isPlaying(AudioEngine::Channel::Wav),
                 qPrintable(QStringLiteral("ended after %1 ms of a 6,000 ms sound").arg(t.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isPlaying(AudioEngine::Channel::Wav), 20000);
        QVERIFY2(t.elapsed() >= 6000, qPrintable(QString::number(t.elapsed())));
    }

    void engineEndsWhileSoundsPlay_data()
    {
        QTest::addColumn<bool>("waitUntilHeard");
        QTest::addColumn<bool>("stopFirst");
        QTest::newRow("at once") << false << false;
        QTest::newRow("while playing") << true << false;
        QTest::newRow("just stopped") << true << true;
    }
    void engineEndsWhileSoundsPlay()
    {
        // The program ends with a sound and a stream playing, or just
        // stopped: the engine goes, again and again, and the process with
        // its connection to the server lives on.
        QFETCH(bool, waitUntilHeard);
        QFETCH(bool, stopFirst);
        const QByteArray chunk(8000 * 2 / 2, 0x20); // half a second
        for (int i = 0; i < 20; ++i) {
            auto stream = std::make_shared<PcmStream>(8000, 1000);
            AudioEngine engine;
            engine.play(AudioEngine::Channel::Wav, tonePcm(5000));
            engine.play(AudioEngine::Channel::Speech, stream);
            QVERIFY(stream->write(chunk.constData(), chunk.size()));
            if (waitUntilHeard)
                QTRY_VERIFY_WITH_TIMEOUT(stream->available() < chunk.size(), 10000);
            if (stopFirst) {
                engine.stop(AudioEngine::Channel::Wav);
                engine.stop(AudioEngine::Channel::Speech);
            }
        }
        AudioEngine engine;
        engine.play(AudioEngine::Channel::Wav, tonePcm(200));
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isPlaying(AudioEngine::Channel::Wav), 10000);
    }

    void soundGoesOnThroughAServerOutage()
    {
        // While the server is away, a sound and a stream take their own
        // length in silence.
        constexpr int WavMs = 1500;
        constexpr int StreamMs = 1000;
        AudioEngine engine;
        // The engine's connection is open when the server goes.
        engine.play(AudioEngine::Channel::Wav, tonePcm(300));
        QTRY_VERIFY_WITH_TIMEOUT(engine.isHeard(AudioEngine::Channel::Wav), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isPlaying(AudioEngine::Channel::Wav), 10000);
        QVERIFY(m_server.stop());
        auto stream = std::make_shared<PcmStream>(8000, StreamMs);
        const QByteArray speech(8000 * 2 * StreamMs / 1000, 0x20);
        QVERIFY(stream->write(speech.constData(), speech.size()));
        stream->finish();
        QElapsedTimer t;
        t.start();
        engine.play(AudioEngine::Channel::Wav, tonePcm(WavMs));
        engine.play(AudioEngine::Channel::Speech, stream);
        qint64 wavFree = -1;
        qint64 streamFree = -1;
        for (QDeadlineTimer deadline(20000); (wavFree < 0 || streamFree < 0) && !deadline.hasExpired(); QTest::qWait(10)) {
            if (wavFree < 0 && !engine.isPlaying(AudioEngine::Channel::Wav))
                wavFree = t.elapsed();
            if (streamFree < 0 && !engine.isPlaying(AudioEngine::Channel::Speech))
                streamFree = t.elapsed();
        }
        QVERIFY2(wavFree >= WavMs, qPrintable(QStringLiteral("the sound ended after %1 ms").arg(wavFree)));
        QVERIFY2(streamFree >= StreamMs, qPrintable(QStringLiteral("the stream ended after %1 ms").arg(streamFree)));

        // Back: the next sound and stream are heard.
        QVERIFY(m_server.start());
        SoundServer::Recording recording;
        QVERIFY2(recording.waitStarted(), "the server's output could not be recorded");
        QVERIFY2(heard(engine, recording, AudioEngine::Channel::Wav), "the sound after the return was not heard");
        QVERIFY2(heard(engine, recording, AudioEngine::Channel::Speech), "the stream after the return was not heard");
    }

    void ownConnectionOutlivesAServerKill_data()
    {
        // When the speech starts, from the kill; before it, the speech fits
        // in the server's buffer and so is draining at the kill.
        QTest::addColumn<int>("speechAfterMs");
        QTest::newRow("speech draining at the kill") << -20;
        QTest::newRow("speech at the kill") << 0;
        QTest::newRow("speech 2 ms after") << 2;
        QTest::newRow("speech 5 ms after") << 5;
        QTest::newRow("speech 10 ms after") << 10;
        QTest::newRow("speech 15 ms after") << 15;
    }
    void ownConnectionOutlivesAServerKill()
    {
        // A long sound plays when the server is killed, and speech starts
        // around that moment. The process lives, both channels end, and
        // once the server is back the next sound is heard.
        QFETCH(int, speechAfterMs);
        AudioEngine engine;
        engine.play(AudioEngine::Channel::Wav, tonePcm(1500));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.streamsOf("Brainlark"), 1, 20000);
        auto speech = std::make_shared<PcmStream>(8000, 1000);
        const QByteArray samples(8000 * 2 * 100 / 1000, 0x20);
        QVERIFY(speech->write(samples.constData(), samples.size()));
        speech->finish();
        if (speechAfterMs < 0) {
            engine.play(AudioEngine::Channel::Speech, speech);
            for (QDeadlineTimer deadline(20000); !engine.isHeard(AudioEngine::Channel::Speech);) {
                QVERIFY2(!deadline.hasExpired(), "the speech did not start");
                QThread::usleep(200);
            }
            QThread::usleep(-speechAfterMs * 1000);
            QVERIFY(m_server.kill());
        } else {
            QVERIFY(m_server.kill());
            QThread::usleep(speechAfterMs * 1000);
            engine.play(AudioEngine::Channel::Speech, speech);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isPlaying(AudioEngine::Channel::Wav), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isPlaying(AudioEngine::Channel::Speech), 20000);

        QVERIFY(m_server.waitGone());
        QVERIFY(m_server.start());
        SoundServer::Recording recording;
        QVERIFY2(recording.waitStarted(), "the server's output could not be recorded");
        QVERIFY2(heard(engine, recording, AudioEngine::Channel::Wav), "the sound after the return was not heard");
    }

    void soundTheServerNeverStartsEndsSilently_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("killed");
        QTest::newRow("open connection, server killed and started anew") << true << true;
        QTest::newRow("new connection, server killed and started anew") << false << true;
        QTest::newRow("open connection, server goes on") << true << false;
        QTest::newRow("new connection, server goes on") << false << false;
    }
    void soundTheServerNeverStartsEndsSilently()
    {
        // The server stops answering (its process stopped) before a sound,
        // a stream and a synchronous sound start: each ends silently, about
        // its own length or the engine's wait for the server after its play,
        // and the synchronous one returns about its own length after the
        // call. Then the stopped server is killed and a new one started, or
        // it goes on: the next sounds are heard, and nothing given up is
        // left on the server.
        QFETCH(bool, connected);
        QFETCH(bool, killed);
        constexpr int WavMs = 500;
        constexpr int SyncMs = 1000;
        // Far below a hang, and above the engine's wait for the server and
        // a slow machine's delays.
        constexpr int SilentEndMs = 8000;
        AudioEngine engine;
        WinmmSound sound(engine);
        if (connected) {
            SoundServer::Recording recording;
            QVERIFY2(recording.waitStarted(), "the server's output could not be recorded");
            QVERIFY2(heard(engine, recording, AudioEngine::Channel::Wav), "the sound before the stop was not heard");
        }
        QVERIFY(m_server.pause(true));
        auto resume = qScopeGuard([this] { m_server.pause(false); });
        auto stream = std::make_shared<PcmStream>(8000, 1000);
        const QByteArray speech(8000 * 2 * WavMs / 1000, 0x20);
        QVERIFY(stream->write(speech.constData(), speech.size()));
        stream->finish();
        QElapsedTimer t;
        t.start();
        engine.play(AudioEngine::Channel::Speech, stream);
        QVERIFY(sound.sndPlaySoundA(toneWav(SyncMs), SND_SYNC | SND_MEMORY));
        const qint64 syncMs = t.elapsed();
        QVERIFY2(syncMs >= SyncMs && syncMs < SyncMs + 1500,
                 qPrintable(QStringLiteral("a synchronous sound of %1 ms returned after %2 ms").arg(SyncMs).arg(syncMs)));
        t.restart();
        engine.play(AudioEngine::Channel::Wav, tonePcm(WavMs));
        for (QDeadlineTimer deadline(SilentEndMs);
             engine.isPlaying(AudioEngine::Channel::Wav) || engine.isPlaying(AudioEngine::Channel::Speech);) {
            QVERIFY2(!deadline.hasExpired(), "a sound the server never started did not end");
            QVERIFY(!engine.isHeard(AudioEngine::Channel::Wav) && !engine.isHeard(AudioEngine::Channel::Speech));
            QTest::qWait(10);
        }
        QVERIFY2(t.elapsed() >= WavMs, qPrintable(QString::number(t.elapsed())));

        if (killed) {
            QVERIFY(m_server.kill());
            QVERIFY(m_server.waitGone());
            QVERIFY(m_server.start());
        } else {
            QVERIFY(m_server.pause(false));
        }
        resume.dismiss();
        SoundServer::Recording recording;
        QVERIFY2(recording.waitStarted(), "the server's output could not be recorded");
        QVERIFY2(heard(engine, recording, AudioEngine::Channel::Wav), "the sound after the hang was not heard");
        QVERIFY2(heard(engine, recording, AudioEngine::Channel::Speech), "the stream after the hang was not heard");
        QTRY_COMPARE_WITH_TIMEOUT(m_server.streamsOf("Brainlark"), 0, 10000);
    }

private:
    // Plays a short sound on the channel, waits until it is over, and says
    // whether it was heard.
    static bool heard(AudioEngine &engine, SoundServer::Recording &recording, AudioEngine::Channel channel)
    {
        recording.restart();
        if (channel == AudioEngine::Channel::Wav) {
            engine.play(channel, tonePcm(300));
        } else {
            auto stream = std::make_shared<PcmStream>(8000, 1000);
            const QByteArray speech(8000 * 2 * 300 / 1000, 0x20);
            stream->write(speech.constData(), speech.size());
            stream->finish();
            engine.play(channel, stream);
        }
        for (QDeadlineTimer deadline(20000); engine.isPlaying(channel) && !deadline.hasExpired();)
            QTest::qWait(20);
        // What the server played last reaches the recording a moment later.
        for (QDeadlineTimer deadline(5000); !deadline.hasExpired(); QTest::qWait(20)) {
            if (recording.peak() > 0.05)
                return true;
        }
        return false;
    }

    enum class Hold { None, Held, Released };
    static inline std::atomic<Hold> s_hold{Hold::None};
    static inline int s_holdMs = 0;
    static_assert(std::atomic<Hold>::is_always_lock_free, "set in a signal handler");

    // Holds the thread of this process named NAME for MS milliseconds, and
    // returns once it is held: a signal sent to that thread alone sleeps in
    // its handler. s_hold says when it is released.
    static void holdThread(const QString &name, int ms)
    {
        s_holdMs = ms;
        s_hold.store(Hold::None);
        struct sigaction action = {};
        action.sa_handler = [](int) {
            s_hold.store(Hold::Held);
            const timespec pause{s_holdMs / 1000, long(s_holdMs % 1000) * 1000000};
            nanosleep(&pause, nullptr);
            s_hold.store(Hold::Released);
        };
        sigemptyset(&action.sa_mask);
        QVERIFY(sigaction(SIGUSR1, &action, nullptr) == 0);
        pid_t tid = 0;
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.toUtf8())
                tid = pid_t(task.toInt());
        }
        QVERIFY2(tid != 0, qPrintable(QStringLiteral("no thread named ") + name));
        QVERIFY(syscall(SYS_tgkill, getpid(), tid, SIGUSR1) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(s_hold.load() != Hold::None, 20000);
    }
};

QTEST_GUILESS_MAIN(TestSoundDevice)
#include "tst_sounddevice.moc"
