// Activity opening benchmark: opens each activity window N times (default
// 100) as the launcher does and closes it once it has been drawn, on the
// real platform services (the piano on the real synthesiser and sound
// server, the games on the real sound output), and prints per activity:
//  - the resident memory after the first opening and after the last, and
//    the growth per opening after the first;
//  - the time the window's close takes (from the close request until the
//    window has gone), median and maximum, in milliseconds.
// Run it inside a desktop session with a sound server:
//   desktop-session -- build/bench/bench_activities [N] [activity...]
// with activities among memory, piano, puzzle, talkit (default: all).
#include "activities.h"
#include "app/modmain.h"
#include "app/programsetup.h"
#include "fakeagent.h"
#include "fakedialogs.h"
#include "forms/clock.h"
#include "forms/form.h"
#include "forms/random.h"
#include "midi/fluidsynthoutput.h"
#include "platform/services.h"
#include "settings/settingsstore.h"
#include "sound/audioengine.h"
#include "sound/winmmsound.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Lets the closed window go (it deletes itself on close) and the event
// queue settle.
void settle(int ms)
{
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (waited.elapsed() < ms);
}

struct Entry
{
    const char *name;
    Activity activity;
};
constexpr Entry entries[] = {
    {"memory", Activity::Memory},
    {"piano", Activity::Piano},
    {"puzzle", Activity::PicPuzzle},
    {"talkit", Activity::TalkIt},
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    prepareEnvironment();
    QApplication app(argc, argv);
    setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);

    int openings = 100;
    std::vector<Entry> chosen;
    for (int i = 1; i < argc; ++i) {
        bool number = false;
        const int n = QString::fromLocal8Bit(argv[i]).toInt(&number);
        if (number && n > 0) {
            openings = n;
            continue;
        }
        for (const Entry &e : entries)
            if (qstrcmp(argv[i], e.name) == 0)
                chosen.push_back(e);
    }
    if (chosen.empty())
        chosen.assign(std::begin(entries), std::end(entries));

    QTemporaryDir config;
    IniSettingsStore settings(config.path());
    FakeDialogs dialogs; // a message box would wait for a person
    AudioEngine audio;
    WinmmSound sound(audio);
    FluidSynthOutput midi;
    forms::Random random;
    forms::Clock clock;
    Services services;
    services.settings = &settings;
    services.dialogs = &dialogs;
    services.sound = &sound;
    services.midi = &midi;
    services.random = &random;
    services.clock = &clock;
    ModMain modMain;
    modMain.ProgramFolder = QStringLiteral(BRAINLARK_RUNTIME_DIR);
    modMain.AgentCharacter = std::make_shared<FakeCharacter>();

    forms::Form owner;
    owner.setClientSize(200, 100);
    owner.Show();
    settle(200);

    ActivityWindows windows(modMain, services);
    std::printf("%-8s %9s %14s %14s %16s %15s %12s\n", "activity", "openings", "rss_first_kib",
                "rss_last_kib", "growth_per_kib", "close_median_ms", "close_max_ms");
    for (const Entry &entry : chosen) {
        long first = 0;
        std::vector<double> closeMs;
        for (int i = 0; i <= openings; ++i) {
            forms::Form *window = windows.instance(entry.activity);
            QTimer::singleShot(0, window, [window, &closeMs] {
                // Open until it has been drawn.
                if (!QTest::qWaitForWindowExposed(window))
                    std::printf("a window did not show\n");
                QTest::qWait(100);
                QElapsedTimer closing;
                closing.start();
                window->close();
                if (!window->isVisible())
                    closeMs.push_back(double(closing.nsecsElapsed()) / 1e6);
            });
            windows.showModal(entry.activity, &owner);
            settle(50);
            if (i == 0) {
                // A closed output gives its stream back on a thread of its
                // own, which may wait on the sound server for two seconds.
                settle(3000);
                first = residentKiB();
            }
        }
        settle(3000);
        const long last = residentKiB();
        std::sort(closeMs.begin(), closeMs.end());
        std::printf("%-8s %9d %14ld %14ld %16.1f %15.2f %12.2f\n", entry.name, openings, first, last,
                    double(last - first) / openings, closeMs.empty() ? -1.0 : closeMs[closeMs.size() / 2],
                    closeMs.empty() ? -1.0 : closeMs.back());
        std::fflush(stdout);
    }
    for (const FakeDialogs::Message &m : dialogs.messages)
        std::printf("message shown: %s\n", qPrintable(m.prompt));
    return 0;
}
