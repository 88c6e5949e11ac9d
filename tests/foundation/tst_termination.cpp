// Ending on SIGTERM and SIGINT, with the GUI thread's loop free or busy. Each
// case runs in a child process (this program, started with "child"), which
// switches a screen the way the main window does, and sends every change of
// the screen to its standard output at once.
#include "app/displaymode.h"
#include "app/modmain.h"
#include "display/displaysettings.h"
#include "forms/runtimeerror.h"
#include "forms/termination.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const char *line)
{
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line, strlen(line));
}

// The screen as a display server holds it: every connection sees its mode.
std::atomic<uint32_t> g_width{1024};
std::atomic<uint32_t> g_height{768};

// One connection to that screen, named in what it writes.
class ScreenConnection : public DisplaySettings
{
public:
    explicit ScreenConnection(const char *name)
        : m_name(name)
    {
    }
    bool EnumDisplaySettingsA(int index, DEVMODE &mode) override
    {
        static constexpr uint32_t Sizes[][2] = {{1024, 768}, {800, 600}};
        if (index < 0 || index >= 2)
            return false;
        mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        mode.dmPelsWidth = Sizes[index][0];
        mode.dmPelsHeight = Sizes[index][1];
        mode.dmBitsPerPel = 32;
        return true;
    }
    int32_t ChangeDisplaySettingsA(const DEVMODE &mode, uint32_t) override
    {
        g_width = mode.dmPelsWidth;
        g_height = mode.dmPelsHeight;
        char line[64];
        std::snprintf(line, sizeof line, "%s %ux%u\n", m_name, mode.dmPelsWidth, mode.dmPelsHeight);
        say(line);
        return DISP_CHANGE_SUCCESSFUL;
    }
    QSize screenSize() override { return QSize(int(g_width), int(g_height)); }

private:
    const char *m_name;
};

// Keeps the calling thread busy for that long, whatever signals come.
void block(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QThread::msleep(50);
}

// Says so when the process's static objects are torn down.
struct Teardown
{
    ~Teardown() { say("torn down\n"); }
};

// The child: set up as the program is, then "free" answers on its loop,
// "busy" blocks its loop's thread, "stalls" takes the request up and then
// hangs on its way out; "bounded N" does the program's own end and then
// hangs in what is left, with the process's end bounded to N ms; "ends" ends
// the process at once after its own end, with its output still buffered.
int child(int argc, char *argv[])
{
    static Teardown teardown;
    QCoreApplication app(argc, argv);
    const QByteArray how = argv[2];
    ScreenConnection display("window");
    ModMain modMain;
    DEVMODE mode;
    int code = 0;
    {
        const QSize startSize = display.screenSize();
        forms::TerminationWatch termination(
            [&] {
                restoreDisplayMode(display, modMain, mode);
                forms::endProgram(0);
            },
            [startSize] {
                ScreenConnection own("watchdog");
                setScreenSize(own, startSize);
            });
        switchDisplayMode(display, modMain, mode);
        QTimer::singleShot(0, [&] {
            say("ready\n");
            if (how == "busy")
                block(30000);
        });
        code = QCoreApplication::exec();
    }
    if (how == "stalls")
        block(30000);
    if (how == "ends") {
        std::printf("ended\n");
        forms::endProcessWithin(std::chrono::milliseconds(10000), code);
        forms::endProcessNow();
    }
    say("ended\n");
    if (how == "bounded") {
        forms::endProcessWithin(std::chrono::milliseconds(QByteArray(argv[3]).toInt()), code);
        block(30000);
    }
    return code;
}

} // namespace

class TestTermination : public QObject
{
    Q_OBJECT
private slots:
    void endsInTimeWithTheScreenSizeBack_data()
    {
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<QList<int>>("signalsSent");
        QTest::addColumn<QByteArray>("restoredBy");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("waitsForTheLoop");
        QTest::addColumn<bool>("tornDown");
        QTest::newRow("loop free, SIGTERM") << QByteArray("free") << QList<int>{SIGTERM} << QByteArray("window") << 0
                                            << false << true;
        QTest::newRow("loop free, SIGINT") << QByteArray("free") << QList<int>{SIGINT} << QByteArray("window") << 0
                                           << false << true;
        QTest::newRow("loop busy, SIGTERM") << QByteArray("busy") << QList<int>{SIGTERM} << QByteArray("watchdog")
                                            << 128 + SIGTERM << true << false;
        QTest::newRow("loop busy, SIGINT then SIGTERM") << QByteArray("busy") << QList<int>{SIGINT, SIGTERM}
                                                        << QByteArray("watchdog") << 128 + SIGINT << true << false;
        QTest::newRow("loop busy, SIGTERM twice") << QByteArray("busy") << QList<int>{SIGTERM, SIGTERM}
                                                  << QByteArray("watchdog") << 128 + SIGTERM << true << false;
        QTest::newRow("end stalls after the loop answered") << QByteArray("stalls") << QList<int>{SIGTERM}
                                                            << QByteArray("window") << 128 + SIGTERM << false << false;
        // The program's own end is done: its code stands, whether the bound
        // or the watchdog cuts the rest short.
        QTest::newRow("rest stalls, bounded") << QByteArray("bounded 500") << QList<int>{SIGTERM}
                                              << QByteArray("window") << 0 << false << false;
        QTest::newRow("rest stalls, bound past the watchdog")
            << QByteArray("bounded 10000") << QList<int>{SIGTERM} << QByteArray("window") << 0 << false << false;
        QTest::newRow("ends at once") << QByteArray("ends") << QList<int>{SIGTERM} << QByteArray("window") << 0
                                      << false << false;
    }
    void endsInTimeWithTheScreenSizeBack()
    {
        QFETCH(QByteArray, how);
        QFETCH(QList<int>, signalsSent);
        QFETCH(QByteArray, restoredBy);
        QFETCH(int, exitCode);
        QFETCH(bool, waitsForTheLoop);
        QFETCH(bool, tornDown);

        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{QStringLiteral("child")};
        arguments += QString::fromLatin1(how).split(QLatin1Char(' '));
        process.start(QCoreApplication::applicationFilePath(), arguments);
        QByteArray out;
        QElapsedTimer wait;
        wait.start();
        while (!out.contains("ready\n") && wait.elapsed() < 20000 && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(100);
            out += process.readAllStandardOutput();
        }
        QVERIFY2(out.contains("window 800x600\nready\n"), out.constData());

        QElapsedTimer t;
        t.start();
        for (int i = 0; i < signalsSent.size(); ++i) {
            if (i > 0)
                QThread::msleep(200);
            QCOMPARE(::kill(pid_t(process.processId()), signalsSent[i]), 0);
        }
        QVERIFY(process.waitForFinished(10000));
        const qint64 took = t.elapsed();
        out += process.readAllStandardOutput();
        const QByteArray report = out + "took " + QByteArray::number(took) + " ms";

        QVERIFY2(took < 3000, report.constData());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        // Put back once, by the one that ended the program.
        const QByteArray back = restoredBy + " 1024x768\n";
        QVERIFY2(out.count("1024x768") == 1 && out.contains(back), report.constData());
        if (waitsForTheLoop)
            QVERIFY2(took >= 1400, report.constData());
        QCOMPARE(out.contains("ended"), exitCode == 0);
        QCOMPARE(out.contains("torn down"), tornDown);
    }
};

int main(int argc, char *argv[])
{
    if (argc > 2 && qstrcmp(argv[1], "child") == 0)
        return child(argc, argv);
    QCoreApplication app(argc, argv);
    TestTermination test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_termination.moc"
