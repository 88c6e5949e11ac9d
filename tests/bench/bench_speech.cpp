// Speech benchmark: a character on the real synthesiser and sound server
// reads a 5-word and a 3,000-word text and prints, in milliseconds, when
// the first sounding sample reaches the sound server, the process's memory
// growth and CPU use while reading, and how soon the goodbye of Exit is
// heard during the long reading. Run it inside a desktop session with a
// sound server (tests/bench/speech.sh does).
#include "agent/character.h"
#include "agent/characteragent.h"
#include "agent/characterfile.h"
#include "sound/audioengine.h"
#include "speech/speech.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <pulse/stream.h>
#include <sys/resource.h>
#include <vector>

namespace {

double nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

std::atomic<double> g_soundAt{0};
std::atomic<bool> g_listening{false};
// Sound on a stream connected after listening began (not the end of the
// sound that was stopped).
std::atomic<bool> g_newStreamOnly{false};
std::atomic<bool> g_newStreamConnected{false};

// Sounding, not the near-silence a synthesiser may begin with.
constexpr int Audible = 600;

void listen(bool newStreamOnly = false)
{
    g_newStreamOnly = newStreamOnly;
    g_newStreamConnected = false;
    g_soundAt = 0;
    g_listening = true;
}

void pump(double ms)
{
    const double until = nowMs() + ms;
    while (nowMs() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
}

bool waitFor(const std::function<bool()> &done, double ms)
{
    const double until = nowMs() + ms;
    while (!done() && nowMs() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    return done();
}

// Milliseconds from now until the first sounding sample, or -1.
double untilSound(double from)
{
    if (!waitFor([] { return g_soundAt > 0; }, 20000))
        return -1;
    return g_soundAt - from;
}

double rssMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

void report(const char *what, std::vector<double> values)
{
    if (values.empty()) {
        std::printf("%-58s no figure\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    std::printf("%-58s min %8.1f  median %8.1f  max %8.1f  (n=%zu)\n", what, values.front(),
                values[values.size() / 2], values.back(), values.size());
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString words(int n)
{
    static const char *const pool[] = {"the", "little", "cat", "sat", "on", "a", "warm", "mat", "and",
                                       "looked", "at", "moon", "while", "children", "sang", "songs"};
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::fromLatin1(pool[(i * 7 + i / 16) % 16]) + ((i % 12 == 11) ? QStringLiteral(".") : QString());
    return out.join(u' ');
}

} // namespace

// Qt's PulseAudio output hands its samples to the sound server through this
// call; the benchmark's own definition sees them first.
extern "C" int pa_stream_write(pa_stream *s, const void *data, size_t bytes, pa_free_cb_t freeCb, int64_t offset,
                               pa_seek_mode_t seek)
{
    using Write = int (*)(pa_stream *, const void *, size_t, pa_free_cb_t, int64_t, pa_seek_mode_t);
    static const auto real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "pa_stream_write"));
    if (g_listening && (!g_newStreamOnly || g_newStreamConnected)) {
        const auto *samples = static_cast<const int16_t *>(data);
        for (size_t i = 0; i < bytes / 2; ++i) {
            if (std::abs(samples[i]) > Audible) {
                g_soundAt = nowMs();
                g_listening = false;
                break;
            }
        }
    }
    return real(s, data, bytes, freeCb, offset, seek);
}

extern "C" int pa_stream_connect_playback(pa_stream *s, const char *dev, const pa_buffer_attr *attr,
                                          pa_stream_flags_t flags, const pa_cvolume *volume, pa_stream *syncStream)
{
    using Connect = int (*)(pa_stream *, const char *, const pa_buffer_attr *, pa_stream_flags_t, const pa_cvolume *,
                            pa_stream *);
    static const auto real = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "pa_stream_connect_playback"));
    g_newStreamConnected = true;
    return real(s, dev, attr, flags, volume, syncStream);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    AudioEngine audio;
    EspeakSpeech speech;
    CharacterAgent agent(QStringLiteral(BRAINLARK_SOURCE_DIR "/resources/characters"), &speech, &audio);
    agent.Load(QStringLiteral("Merlin.acs"), QStringLiteral("Merlin.acs"));
    const auto c = agent.character(QStringLiteral("Merlin.acs"));
    const auto idle = [&] { return c->running().isEmpty() && c->queued() == 0; };
    const auto stopAndSettle = [&] {
        c->StopAll();
        pump(600);
    };
    // As in the program: no word balloon.
    c->setBalloonStyle(c->BalloonStyle() & ~1);
    c->Show();
    waitFor(idle, 10000);
    // The sound server may hold a first stream back after an idle period.
    c->Speak(QStringLiteral("Ready"));
    waitFor(idle, 10000);
    pump(500);

    if (argc > 2 && QByteArray(argv[1]) == "--listen") {
        // A reading to listen to: the same text synthesised whole is written
        // to the named file, then read by the character; the mouth shapes
        // it showed are counted.
        const QString text = words(200);
        const Utterance whole = speech.synthesizeNow(text, agent::CharacterFile::load(
            QStringLiteral(BRAINLARK_SOURCE_DIR "/resources/characters/Merlin.acs"))->voice());
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (whole.pcm && out.open(QIODevice::WriteOnly))
            out.write(whole.pcm->samples);
        const double t0 = nowMs();
        c->Speak(text);
        QSet<QString> mouths;
        int changes = 0;
        QString last;
        waitFor([&] {
            if (c->look().mouth != last)
                ++changes, last = c->look().mouth, mouths.insert(last);
            return idle();
        }, 600000);
        std::printf("whole synthesis %lld ms; the Speak request took %.0f ms; %d mouth changes, %lld shapes\n",
                    whole.durationMs(), nowMs() - t0, changes, qlonglong(mouths.size()));
        return 0;
    }

    const QString shortText = words(5);
    const QString longText = words(3000);

    // What the reader's Speak button asks of the character.
    const auto click = [&](const QString &text) {
        listen();
        const double t0 = nowMs();
        c->Play(QStringLiteral("RestPose"));
        c->Play(QStringLiteral("read"));
        c->Speak(text);
        c->Play(QStringLiteral("readreturn"));
        const double ms = untilSound(t0);
        stopAndSettle();
        return ms;
    };
    const auto request = [&](const QString &text) {
        listen();
        const double t0 = nowMs();
        c->Speak(text); // the character is idle: the request starts now
        const double ms = untilSound(t0);
        stopAndSettle();
        return ms;
    };

    std::vector<double> clickShort, clickLong, clickDiff, reqShort, reqLong, goodbyeEarly, goodbyeReading, ended;
    double growth = 0, cpu = 0;
    {
        // Memory and CPU over ten seconds of the long reading, measured
        // first: a freed big buffer can stay with the process and hide the
        // growth of a later reading.
        const double rss0 = rssMiB();
        double rssMax = rss0;
        listen();
        c->Speak(longText);
        untilSound(nowMs());
        const double cpu0 = cpuMs();
        const double wall0 = nowMs();
        // A plain event loop, so the benchmark's own polling costs nothing.
        QEventLoop loop;
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, [&] {
            rssMax = std::max(rssMax, rssMiB());
            if (nowMs() - wall0 >= 10000)
                loop.quit();
        });
        sample.start(100);
        loop.exec();
        cpu = (cpuMs() - cpu0) / (nowMs() - wall0) * 100;
        growth = rssMax - rss0;
        stopAndSettle();
    }

    for (int i = 0; i < runs; ++i) {
        const double s = click(shortText);
        const double l = click(longText);
        clickShort.push_back(s);
        clickLong.push_back(l);
        clickDiff.push_back(l - s);
        reqShort.push_back(request(shortText));
        reqLong.push_back(request(longText));
    }

    for (int i = 0; i < 2 * runs; ++i) {
        // Exit 300 ms after the click on Speak (the long text may still be
        // synthesised), or one second into the reading.
        const bool early = i % 2 == 0;
        listen();
        const double clicked = nowMs();
        c->Play(QStringLiteral("RestPose"));
        c->Play(QStringLiteral("read"));
        c->Speak(longText);
        c->Play(QStringLiteral("readreturn"));
        if (early)
            pump(300);
        else if (untilSound(clicked) >= 0)
            pump(1000);
        bool hidden = false;
        const auto connection = QObject::connect(&agent, &AgentControl::Hide, [&] { hidden = true; });
        listen(true);
        const double t0 = nowMs();
        c->StopAll();
        c->Speak(QStringLiteral("Good Bye"));
        c->Hide();
        (early ? goodbyeEarly : goodbyeReading).push_back(untilSound(t0));
        if (waitFor([&] { return hidden; }, 30000))
            ended.push_back(nowMs() - t0);
        QObject::disconnect(connection);
        c->Show();
        waitFor(idle, 10000);
        pump(300);
    }

    report("click on Speak -> first sample, 5 words", clickShort);
    report("click on Speak -> first sample, 3000 words", clickLong);
    report("  difference (3000 words - 5 words)", clickDiff);
    report("Speak request start -> first sample, 5 words", reqShort);
    report("Speak request start -> first sample, 3000 words", reqLong);
    std::printf("%-58s %8.1f\n", "memory growth over 10 s of the 3000-word reading, MiB", growth);
    std::printf("%-58s %8.1f\n", "CPU while reading, % of a core", cpu);
    report("Exit 300 ms after the click -> Good Bye handed over", goodbyeEarly);
    report("Exit 1 s into the reading -> Good Bye handed over", goodbyeReading);
    report("Exit -> Hide event (the program's end)", ended);
    std::printf("differences of the medians: click %.1f ms\n", median(clickLong) - median(clickShort));
    return 0;
}
