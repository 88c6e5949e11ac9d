// WAV playback on the engine's thread, and the speech synthesiser.
#include "forms/fileread.h"
#include "sound/audioengine.h"
#include "sound/winmmsound.h"
#include "speech/speech.h"
#include "tonewav.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cmath>
#include <sys/stat.h>

namespace {

double rms(const Pcm &pcm)
{
    const auto *s = reinterpret_cast<const qint16 *>(pcm.samples.constData());
    const qint64 n = pcm.samples.size() / 2;
    double sum = 0;
    for (qint64 i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / n) : 0;
}

} // namespace

class TestSound : public QObject
{
    Q_OBJECT
private slots:
    void decodesFileAndMemory()
    {
        const QByteArray wav = toneWav(500);
        auto pcm = decodeSound(wav);
        QVERIFY(pcm);
        QCOMPARE(pcm->sampleRate, 22050);
        QCOMPARE(pcm->channels, 1);
        QCOMPARE(pcm->durationMs(), 500);

        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("tone.wav")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(wav);
        f.close();
        QVERIFY(decodeSoundFile(f.fileName()));
    }

    void unplayableIsSilentFailure_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("image");
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/ding.wav") << QByteArray();
        QTest::newRow("garbage image") << QString() << QByteArray("RIFF not really a wave file");
        QTest::newRow("header only") << QString() << toneWav(0);
    }
    void unplayableIsSilentFailure()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, image);
        AudioEngine engine;
        WinmmSound sound(engine);
        QElapsedTimer t;
        t.start();
        const bool ok = file.isEmpty() ? sound.sndPlaySoundA(image, SND_SYNC | SND_MEMORY)
                                       : sound.sndPlaySoundA(file, SND_SYNC);
        QVERIFY(!ok);
        QVERIFY(t.elapsed() < 200);
        QVERIFY(!engine.isPlaying(AudioEngine::Channel::Wav));
    }

    void synchronousReturnsAfterDuration_data()
    {
        QTest::addColumn<bool>("fromMemory");
        QTest::newRow("file") << false;
        QTest::newRow("memory") << true;
    }
    void synchronousReturnsAfterDuration()
    {
        QFETCH(bool, fromMemory);
        AudioEngine engine;
        WinmmSound sound(engine);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.wav"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(toneWav(400));
        f.close();
        QElapsedTimer t;
        t.start();
        QVERIFY(fromMemory ? sound.sndPlaySoundA(toneWav(400), SND_SYNC | SND_MEMORY)
                           : sound.PlaySoundA(path, SND_FILENAME | SND_SYNC));
        QVERIFY2(t.elapsed() >= 390, qPrintable(QString::number(t.elapsed())));
        // A sound server may take up to two seconds more to report the end.
        QVERIFY2(t.elapsed() < 6000, qPrintable(QString::number(t.elapsed())));
    }

    void asynchronousReturnsAtOnceAndNewSoundStopsPrevious()
    {
        AudioEngine engine;
        WinmmSound sound(engine);
        // Far longer than a sound server's delays at the start and the end.
        constexpr int LongMs = 30000;
        const QByteArray longSound = toneWav(LongMs);
        QElapsedTimer t;
        t.start();
        QVERIFY(sound.sndPlaySoundA(longSound, SND_ASYNC | SND_MEMORY));
        QVERIFY2(t.elapsed() < LongMs / 10, qPrintable(QString::number(t.elapsed())));
        QVERIFY(engine.isPlaying(AudioEngine::Channel::Wav));
        // SND_NOSTOP leaves the playing sound alone.
        QVERIFY(!sound.sndPlaySoundA(toneWav(100), SND_ASYNC | SND_MEMORY | SND_NOSTOP));
        QVERIFY(sound.sndPlaySoundA(toneWav(150), SND_ASYNC | SND_MEMORY));
        // The short sound replaced the long one: the channel is free long
        // before the first sound would have ended.
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isPlaying(AudioEngine::Channel::Wav), LongMs / 2);
    }

    void speechDoesNotCutTheWavChannel()
    {
        AudioEngine engine;
        constexpr int WavMs = 30000;
        engine.play(AudioEngine::Channel::Wav, decodeSound(toneWav(WavMs)));
        engine.play(AudioEngine::Channel::Speech, decodeSound(toneWav(100)));
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isPlaying(AudioEngine::Channel::Speech), WavMs / 2);
        QVERIFY(engine.isPlaying(AudioEngine::Channel::Wav));
        engine.stop(AudioEngine::Channel::Wav);
        QVERIFY(!engine.isPlaying(AudioEngine::Channel::Wav));
    }

    void soundGoesOnWhileCallerBlocks()
    {
        // The engine's own thread finishes the sound while this thread sleeps
        // without running its event loop.
        AudioEngine engine;
        engine.play(AudioEngine::Channel::Wav, decodeSound(toneWav(200)));
        QVERIFY(engine.isPlaying(AudioEngine::Channel::Wav));
        QDeadlineTimer deadline(20000);
        while (engine.isPlaying(AudioEngine::Channel::Wav) && !deadline.hasExpired())
            QThread::msleep(10);
        QVERIFY(!engine.isPlaying(AudioEngine::Channel::Wav));
    }

    void streamHoldsItsCapacityAtMostAndKeepsOrder()
    {
        PcmStream stream(8000, 100); // 1,600 bytes
        constexpr int Total = 8000 * 2 * 3; // three seconds
        std::atomic<bool> accepted = true;
        std::unique_ptr<QThread> producer(QThread::create([&] {
            QByteArray chunk(700, 0);
            for (int i = 0; i < Total; i += chunk.size()) {
                for (int k = 0; k < chunk.size(); ++k)
                    chunk[k] = char((i + k) % 251);
                accepted = accepted && stream.write(chunk.constData(), std::min<qint64>(chunk.size(), Total - i));
            }
            stream.finish();
        }));
        producer->start();
        QByteArray got;
        char buf[300];
        while (!stream.atEnd()) {
            QVERIFY(stream.available() <= 1600);
            const qint64 n = stream.read(buf, sizeof buf);
            got.append(buf, n);
            if (n == 0)
                QThread::usleep(200);
        }
        producer->wait();
        QVERIFY(accepted);
        QCOMPARE(got.size(), Total);
        for (int i = 0; i < Total; ++i)
            QCOMPARE(got[i], char(i % 251));
        QCOMPARE(stream.durationMs(), 3000);
    }

    void cancelReleasesAWaitingProducer()
    {
        PcmStream stream(8000, 100);
        std::atomic<bool> refused = false;
        std::unique_ptr<QThread> producer(QThread::create([&] {
            const QByteArray second(8000, 1);
            refused = !stream.write(second.constData(), second.size());
        }));
        producer->start();
        QTRY_COMPARE(stream.available(), 1600); // full: the producer waits
        QVERIFY(!producer->isFinished());
        stream.cancel();
        QVERIFY(producer->wait(2000));
        QVERIFY(refused);
        QCOMPARE(stream.available(), 0);
        QVERIFY(stream.atEnd());
    }

    void streamKeepsTheChannelBusyUntilPlayed_data()
    {
        QTest::addColumn<bool>("withOutput");
        QTest::newRow("system output") << true;
        QTest::newRow("no output") << false;
    }
    void streamKeepsTheChannelBusyUntilPlayed()
    {
        // With or without a device, the channel is busy until the stream's
        // last sample has been played, and takes what the producer writes.
        QFETCH(bool, withOutput);
        AudioEngine engine(withOutput ? AudioEngine::Output::System : AudioEngine::Output::None);
        constexpr int LengthMs = 600;
        auto stream = std::make_shared<PcmStream>(8000, 200);
        QElapsedTimer t;
        t.start();
        engine.play(AudioEngine::Channel::Speech, stream);
        const QByteArray tone(8000 * 2 * LengthMs / 1000, 0x20); // three times the buffer
        QVERIFY(stream->write(tone.constData(), tone.size()));
        stream->finish();
        QVERIFY(engine.isPlaying(AudioEngine::Channel::Speech));
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isPlaying(AudioEngine::Channel::Speech), LengthMs * 10);
        // The stream is drained a buffer or more before its end is heard:
        // the channel is freed no sooner than its whole length after the
        // play.
        QVERIFY2(t.elapsed() >= LengthMs * 19 / 20, qPrintable(QString::number(t.elapsed())));
        QVERIFY(stream->atEnd());

        // Stopped, a stream that never ends frees the channel at once, and
        // the player takes nothing more from it.
        auto endless = std::make_shared<PcmStream>(8000, 200);
        const QByteArray chunk(8000 * 2 * 100 / 1000, 0x20);
        engine.play(AudioEngine::Channel::Speech, endless);
        QVERIFY(endless->write(chunk.constData(), chunk.size()));
        QTRY_VERIFY(endless->available() < chunk.size()); // being played
        engine.stop(AudioEngine::Channel::Speech);
        QVERIFY(!engine.isPlaying(AudioEngine::Channel::Speech));
        // A short sound on the other channel, queued behind the stop: once
        // it is over, the player has handled the stop.
        engine.play(AudioEngine::Channel::Wav, decodeSound(toneWav(50)));
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isPlaying(AudioEngine::Channel::Wav), 10000);
        QVERIFY(endless->write(chunk.constData(), chunk.size()));
        const qint64 held = endless->available();
        QTest::qWait(300); // many feeding rounds, three times the chunk's length
        QCOMPARE(endless->available(), held);
        QVERIFY(!engine.isPlaying(AudioEngine::Channel::Speech));
    }

    void streamsInARowEachHoldTheChannelForTheirOwnLength()
    {
        // Without a device each stream is taken at the pace of a clock of
        // its own: one played after another, each frees the channel about
        // its own length after its play, not after all the earlier ones.
        AudioEngine engine(AudioEngine::Output::None);
        constexpr int LengthMs = 600;
        const QByteArray tone(8000 * 2 * LengthMs / 1000, 0x20);
        for (int i = 0; i < 3; ++i) {
            auto stream = std::make_shared<PcmStream>(8000, 2 * LengthMs); // holds it whole
            QVERIFY(stream->write(tone.constData(), tone.size()));
            stream->finish();
            QElapsedTimer t;
            t.start();
            engine.play(AudioEngine::Channel::Speech, stream);
            QTRY_VERIFY_WITH_TIMEOUT(!engine.isPlaying(AudioEngine::Channel::Speech), 10 * LengthMs);
            const QString took = QStringLiteral("stream %1 took %2 ms").arg(i + 1).arg(t.elapsed());
            QVERIFY2(t.elapsed() >= LengthMs / 2 && t.elapsed() <= LengthMs * 3 / 2, qPrintable(took));
        }
    }

    void longSpeechStartsAtOnceAndStopsAtOnce()
    {
        EspeakSpeech speech;
        QStringList words;
        for (int i = 0; i < 3000; ++i)
            words << QStringLiteral("little");
        speech.synthesizeNow(QStringLiteral("warm up"), SpeechVoice{});
        QElapsedTimer t;
        t.start();
        const auto stream = speech.speak(words.join(u' '), SpeechVoice{});
        QVERIFY(stream);
        QTRY_VERIFY_WITH_TIMEOUT(stream->available() > 0, 2000);
        const qint64 firstChunk = t.elapsed();
        // The synthesis waits a few seconds ahead of a reader that takes
        // nothing.
        QTest::qWait(500);
        QVERIFY(!stream->isFinished());
        QVERIFY2(stream->durationMs() <= 3000, qPrintable(QString::number(stream->durationMs())));
        QVERIFY(!stream->takeCues().isEmpty());
        // Cancelled, it gives way to the next utterance at once.
        t.restart();
        stream->cancel();
        const Utterance bye = speech.synthesizeNow(QStringLiteral("Good Bye"), SpeechVoice{});
        QVERIFY(bye.pcm);
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(firstChunk < 500, qPrintable(QString::number(firstChunk)));
    }

    void speechIsAudible()
    {
        EspeakSpeech speech;
        const Utterance u = speech.synthesizeNow(QStringLiteral("Welcome to Brainlark !"), SpeechVoice{});
        QVERIFY(u.pcm);
        QVERIFY2(u.durationMs() > 800, qPrintable(QString::number(u.durationMs())));
        QVERIFY2(rms(*u.pcm) > 500, qPrintable(QString::number(rms(*u.pcm))));
        // The mouth opens and closes while speaking.
        QSet<Mouth> shapes;
        for (const MouthCue &c : u.cues)
            shapes.insert(c.mouth);
        QVERIFY(shapes.contains(Mouth::Open));
        QVERIFY(shapes.contains(Mouth::Closed));
        QCOMPARE(u.cues.last().mouth, Mouth::Closed);
    }

    void voicesDiffer()
    {
        EspeakSpeech speech;
        const Utterance low = speech.synthesizeNow(QStringLiteral("Good Bye"), {QStringLiteral("en+m3"), 120, 20, 30});
        const Utterance high = speech.synthesizeNow(QStringLiteral("Good Bye"), {QStringLiteral("en+f2"), 200, 80, 60});
        QVERIFY(low.pcm && high.pcm);
        QVERIFY(low.durationMs() > high.durationMs());
    }

    // A sound that is a pipe, a device or far too large is no sound, and
    // reading it neither waits nor runs without end.
    void soundFileThatIsNoOrdinaryFileGivesNothing()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("pipe.wav"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString link = dir.filePath(QStringLiteral("zero.wav"));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), link));
        QFile huge(dir.filePath(QStringLiteral("huge.wav")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write(toneWav(100));
        QVERIFY(huge.resize(forms::MediaFileCap + 1)); // sparse
        huge.close();

        for (const QString &file : {pipe, link, huge.fileName(), QStringLiteral("/dev/zero")})
            QVERIFY2(!decodeSoundFile(file), qPrintable(file));
    }
};

QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
