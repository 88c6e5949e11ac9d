// Piano latency benchmark: opens the piano on the real synthesiser, presses
// "Z" twenty times and prints, in milliseconds, the time from the key press
// event to the note-on reaching the synthesiser and to the first sounding
// samples being handed to the sound server. Run it inside a desktop session
// with a sound server (desktop-session -- build/bench/bench_piano). It waits
// three seconds first: a sound server may hold a new stream back until its
// sink leaves an idle period.
#include "app/modmain.h"
#include "forms/dialogs.h"
#include "forms/fonts.h"
#include "midi/fluidsynthoutput.h"
#include "piano/frmpiano.h"
#include "platform/services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <pulse/simple.h>
#include <vector>

namespace {

double nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

std::atomic<double> g_noteOnAt{0};
std::atomic<double> g_soundAt{0};
std::atomic<bool> g_listening{false};

class TimedOutput : public FluidSynthOutput
{
public:
    uint32_t midiOutShortMsg(HMIDIOUT handle, uint32_t message) override
    {
        const uint32_t rc = FluidSynthOutput::midiOutShortMsg(handle, message);
        if ((message & 0xF0) == 0x90)
            g_noteOnAt = nowMs();
        return rc;
    }
};

void report(const char *what, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("%-50s min %6.2f  median %6.2f  max %6.2f  (n=%zu)\n", what, values.front(),
                values[values.size() / 2], values.back(), values.size());
}

} // namespace

// FluidSynth's PulseAudio driver hands its samples to the sound server
// through this call; the benchmark's own definition sees them first.
extern "C" int pa_simple_write(pa_simple *s, const void *data, size_t bytes, int *error)
{
    using Write = int (*)(pa_simple *, const void *, size_t, int *);
    static const auto real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "pa_simple_write"));
    if (g_listening) {
        const auto *samples = static_cast<const float *>(data);
        for (size_t i = 0; i < bytes / sizeof(float); ++i) {
            if (std::abs(samples[i]) > 1e-4f) {
                g_soundAt = nowMs();
                g_listening = false;
                break;
            }
        }
    }
    return real(s, data, bytes, error);
}

int main(int argc, char *argv[])
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    forms::installFontSubstitutions();
    QApplication::setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));

    TimedOutput midi;
    forms::QtDialogs dialogs;
    Services services;
    services.midi = &midi;
    services.dialogs = &dialogs;
    ModMain modMain;
    frmPiano piano(modMain, services);

    QTimer::singleShot(3000, &piano, [&piano] {
        std::vector<double> toNoteOn, toSound;
        for (int i = 0; i < 20; ++i) {
            QWidget *target = piano.focusWidget() ? piano.focusWidget() : &piano;
            g_soundAt = 0;
            g_listening = true;
            const double pressed = nowMs();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, {}, 52, 0, 0, QStringLiteral("z"));
            QApplication::sendEvent(target, &press);
            toNoteOn.push_back(g_noteOnAt - pressed);
            const double deadline = nowMs() + 2000;
            while (g_soundAt == 0 && nowMs() < deadline)
                QThread::usleep(100);
            if (g_soundAt > 0)
                toSound.push_back(g_soundAt - pressed);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, {}, 52, 0, 0, QStringLiteral("z"));
            QApplication::sendEvent(target, &release);
            // Let the note and its reverb die away before the next press.
            const double quiet = nowMs() + 1500;
            while (nowMs() < quiet) {
                QCoreApplication::processEvents();
                QThread::usleep(1000);
            }
        }
        std::printf("synthesiser period: %d frames at %d Hz\n", FluidSynthOutput::PeriodSize,
                    FluidSynthOutput::SampleRate);
        report("key press -> note-on at the synthesiser", toNoteOn);
        if (!toSound.empty())
            report("key press -> first sound handed to the sound server", toSound);
        else
            std::printf("no sound reached the sound server\n");
        piano.close();
    });
    piano.Show();
    return QApplication::exec();
}
