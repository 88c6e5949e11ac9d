// Start-up benchmark: starts the program as main.cpp does and prints the
// time from process start (and from main) to the main window's first paint.
#include "app/mainform.h"
#include "app/modmain.h"
#include "app/programsetup.h"
#include "app/startup.h"
#include "display/xrandrdisplay.h"
#include "forms/dialogs.h"
#include "platform/services.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {
// Seconds since boot at which this process started (10 ms resolution).
double processStartSeconds()
{
    // Used for the process start time; returns -1 when the file cannot be opened.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The command name sits in parentheses and may hold spaces, so fields are counted from two
    // bytes past the last ')'. That is where the state field starts, and index 19 is then the
    // process start time in clock ticks since boot.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // A missing field reads as 0. At 100 ticks per second, 12345 ticks give 123.45 s.
    return fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
}

// Uses the boot clock, the same base as the stat start time, so the two can be subtracted.
double nowSinceBoot()
{
    timespec ts;
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

class FirstPaint : public QObject
{
public:
    QElapsedTimer sinceMain;
    double start = 0;
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            const double fromMain = sinceMain.nsecsElapsed() / 1e6;
            // With start at 123.45 s and now at 125.00 s, this prints 1550.0 ms.
            const double fromStart = (nowSinceBoot() - start) * 1000.0;
            std::printf("first_paint_ms_since_process_start %.1f\nfirst_paint_ms_since_main %.1f\n", fromStart, fromMain);
            std::fflush(stdout);
            // Exit is queued rather than called, so the paint being filtered can finish first.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        // Returning false lets every event, the first paint included, reach its target.
        return false;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    FirstPaint probe;
    // Both clocks are read first, so everything main does afterwards is inside the measurement.
    probe.start = processStartSeconds();
    probe.sinceMain.start();
    prepareEnvironment();
    QApplication app(argc, argv);
    setUpApplication();

    // An empty temporary folder gives the settings store nothing from earlier runs.
    QTemporaryDir config;
    IniSettingsStore settings(config.path());
    XRandrDisplay display;
    forms::QtDialogs dialogs;
    Services services;
    services.settings = &settings;
    services.display = &display;
    services.dialogs = &dialogs;
    ModMain modMain;
    modMain.ProgramFolder = QStringLiteral(BRAINLARK_RUNTIME_DIR);

    // Installed on the application, the filter sees events for every object, including the main
    // window's first paint.
    app.installEventFilter(&probe);
    std::unique_ptr<MainForm> form = Main(modMain, services, databasePassword(modMain.ProgramFolder));
    // Guards against no paint ever coming: after 30 s the run ends with code 1.
    QTimer::singleShot(30000, [] { QCoreApplication::exit(1); });
    const int code = QApplication::exec();
    // Runs after the loop returns, whether by the probe's exit(0) or the guard's exit(1).
    form->RestoreDisplayMode();
    return code;
}
