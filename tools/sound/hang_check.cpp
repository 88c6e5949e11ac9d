// Prints how the sound engine fares with a sound server that hangs for
// longer than the client library's own time-out: a private PulseAudio
// server is stopped (SIGSTOP) for 35 s while a sound and a stream wait to
// start; then it goes on, and later it is killed and started anew. After
// each, the next sound should be heard.
//     cmake --build build --target sound_hang_check && build/tools/sound_hang_check [seconds]
#include "sound/audioengine.h"
#include "sound/pcmstream.h"
#include "sound/winmmsound.h"
#include "soundserver.h"
#include "tonewav.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace {

constexpr auto Wav = AudioEngine::Channel::Wav;
constexpr auto Speech = AudioEngine::Channel::Speech;

std::shared_ptr<PcmStream> speech(int ms)
{
    auto stream = std::make_shared<PcmStream>(8000, 2 * ms);
    const QByteArray samples(8000 * 2 * ms / 1000, 0x20);
    stream->write(samples.constData(), samples.size());
    stream->finish();
    return stream;
}

// Waits until the channel is free; its time since `t`, or -1.
qint64 waitFree(AudioEngine &engine, AudioEngine::Channel channel, const QElapsedTimer &t, int limitMs = 60000)
{
    while (engine.isPlaying(channel)) {
        if (t.hasExpired(limitMs))
            return -1;
        QThread::msleep(5);
    }
    return t.elapsed();
}

// Plays a short sound on the channel and gives the recording's peak.
double peakOf(AudioEngine &engine, SoundServer::Recording &recording, AudioEngine::Channel channel)
{
    recording.restart();
    QElapsedTimer t;
    t.start();
    if (channel == Wav)
        engine.play(channel, tonePcm(400));
    else
        engine.play(channel, speech(400));
    waitFree(engine, channel, t);
    // What the server played last reaches the recording a moment later.
    QElapsedTimer wait;
    wait.start();
    double peak = 0;
    while (!wait.hasExpired(1000)) {
        peak = recording.peak();
        QThread::msleep(20);
    }
    return peak;
}

// A card's sound, played synchronously on the window's thread: the time
// the call takes.
qint64 syncMs(AudioEngine &engine)
{
    WinmmSound sound(engine);
    QElapsedTimer t;
    t.start();
    sound.sndPlaySoundA(toneWav(1000), SND_SYNC | SND_MEMORY);
    return t.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int hangS = argc > 1 ? QByteArray(argv[1]).toInt() : 35;
    SoundServer server;
    if (!server.start()) {
        std::fprintf(stderr, "no PulseAudio server could be started\n");
        return 2;
    }
    AudioEngine engine;
    bool ok = true;
    {
        SoundServer::Recording recording;
        recording.waitStarted();
        std::printf("before the hang: sound peak %.3f, stream peak %.3f\n", peakOf(engine, recording, Wav),
                    peakOf(engine, recording, Speech));
        std::printf("before the hang: a synchronous 1,000 ms sound returned after %lld ms\n",
                    static_cast<long long>(syncMs(engine)));
    }

    server.pause(true);
    QElapsedTimer hang;
    hang.start();
    QElapsedTimer t;
    t.start();
    engine.play(Speech, speech(1500));
    engine.play(Wav, tonePcm(1000));
    const qint64 wavEnd = waitFree(engine, Wav, t);
    const qint64 speechEnd = waitFree(engine, Speech, t);
    std::printf("server stopped: a 1,000 ms sound ended silently after %lld ms, a 1,500 ms stream after %lld ms\n",
                static_cast<long long>(wavEnd), static_cast<long long>(speechEnd));
    ok = ok && wavEnd >= 0 && speechEnd >= 0;
    std::printf("server stopped: a synchronous 1,000 ms sound returned after %lld ms\n",
                static_cast<long long>(syncMs(engine)));
    {
        // The end of the program: an engine with sounds waiting to start.
        AudioEngine ending;
        ending.play(Speech, speech(1000));
        ending.play(Wav, tonePcm(1000));
        QThread::msleep(500);
        t.restart();
        const bool ended = ending.end(std::chrono::milliseconds(500));
        std::printf("server stopped: an engine with two sounds waiting to start ended in %lld ms%s\n",
                    static_cast<long long>(t.elapsed()), ended ? "" : " (NOT within 500 ms)");
        ok = ok && ended;
    }
    // Sounds asked for during the hang, as a user clicking on would.
    int during = 0;
    while (!hang.hasExpired(qint64(hangS) * 1000)) {
        t.restart();
        engine.play(Wav, tonePcm(300));
        ok = ok && waitFree(engine, Wav, t, 10000) >= 0;
        ++during;
        QThread::msleep(2000);
    }
    std::printf("%d more sounds during the hang all ended: %s\n", during, ok ? "yes" : "no");
    server.pause(false);
    std::printf("server went on after %lld ms\n", static_cast<long long>(hang.elapsed()));
    // A sound and a stream after the server is back: both heard.
    const auto heardAgain = [&](const char *when) {
        SoundServer::Recording recording;
        recording.waitStarted();
        const double wavPeak = peakOf(engine, recording, Wav);
        const double speechPeak = peakOf(engine, recording, Speech);
        std::printf("%s: sound peak %.3f, stream peak %.3f\n", when, wavPeak, speechPeak);
        ok = ok && wavPeak > 0.05 && speechPeak > 0.05;
    };
    heardAgain("after it went on");
    server.stop();
    server.start();
    heardAgain("after a restart of the server");
    QThread::msleep(500);
    std::printf("streams left on the server: %d\n", server.streamsOf("Brainlark"));
    std::printf("%s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
