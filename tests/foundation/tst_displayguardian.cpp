// The display comes back however the program's process ends. On an X server
// of the test's own (Xorg with the dummy driver, 1024x768 and 800x600), a
// child process (this program, started with "child") is set up as the
// program is: the guardian first, then the restore on its normal end, on
// SIGTERM and from the watchdog. It switches the screen to 800x600 and then
// ends one way or another; the test follows every change of the screen. A
// second server has two outputs side by side, the primary one switching.
#include "app/displaymode.h"
#include "app/modmain.h"
#include "display/displayguardian.h"
#include "display/xrandrdisplay.h"
#include "forms/runtimeerror.h"
#include "forms/termination.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void say(const QByteArray &line)
{
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line.constData(), size_t(line.size()));
}

// Runs the xrandr tool on that display; true where it succeeded.
bool xrandr(const QByteArray &name, QStringList arguments)
{
    arguments.prepend(QString::fromLatin1(name));
    arguments.prepend(QStringLiteral("-d"));
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QStringLiteral("xrandr"), arguments);
    return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// A connection away from the GUI thread, detached, while its server goes:
// says whether the process's exit handlers ran.
int brokenConnection()
{
    // A request written just as the server closes its end raises SIGPIPE
    // before Xlib sees the broken connection; the process would end then
    // too, but not through the handler this child is here to show.
    std::signal(SIGPIPE, SIG_IGN);
    std::atexit([] { say("exit handlers ran\n"); });
    std::thread([] {
        XRandrDisplay own;
        own.detachFromGui();
        say(own.available() ? "ready\n" : "no display\n");
        for (;;) {
            own.serverSize();
            QThread::msleep(10);
        }
    }).join();
    return 0;
}

// A record the guardian is given whose CRTC no server has (a dock
// unplugged, another X server on the same display number since), then the
// end of the process: an exit handler would mark the file named by
// $GUARDIAN_EXIT_MARK in any process that ran it, the guardian included.
int vanishedCrtc(int argc, char *argv[])
{
    std::atexit([] {
        QFile mark(qEnvironmentVariable("GUARDIAN_EXIT_MARK"));
        [[maybe_unused]] const bool opened = mark.open(QIODevice::WriteOnly);
    });
    DisplayGuardian guardian;
    QCoreApplication app(argc, argv);
    say("guardian " + QByteArray::number(guardian.pid()) + '\n');
    XRandrDisplay display;
    ScreenRecord record;
    record.width = display.serverSize().width();
    record.height = display.serverSize().height();
    record.crtcCount = 1;
    record.crtcs[0] = {0x1ffffff0, 1, 0, 0, RR_Rotate_0, 1, {0x1ffffff1}};
    guardian.watch(record);
    say("ready\n");
    for (;;)
        ::pause();
}

// The child, as main() sets the program up: "killed" waits for a signal,
// "busy" blocks its loop's thread, "ends" ends by itself, "unchanged" never
// switches, "released" puts the screen back and the screen is then switched
// again by someone else.
int child(int argc, char *argv[])
{
    const QByteArray how = argv[2];
    if (how == "broken")
        return brokenConnection();
    if (how == "vanished")
        return vanishedCrtc(argc, argv);
    DisplayGuardian guardian;
    QCoreApplication app(argc, argv);
    say("guardian " + QByteArray::number(guardian.pid()) + '\n');
    XRandrDisplay display;
    guardian.follow(display);
    ModMain modMain;
    DEVMODE mode;
    auto restoreDisplay = [&] { restoreDisplayMode(display, modMain, mode); };
    forms::TerminationWatch termination(
        [&] {
            restoreDisplay();
            forms::endProgram(0);
        },
        guardian.restoreFromThread());
    if (how != "unchanged")
        switchDisplayMode(display, modMain, mode);
    if (how == "restore fails") {
        // The output loses the mode it had while the program runs, so the
        // program cannot put it back; once it has it again, the guardian can.
        const QByteArray name = qgetenv("DISPLAY");
        if (!xrandr(name, {QStringLiteral("--delmode"), QStringLiteral("DUMMY0"), QStringLiteral("1000x700")}))
            return 3;
        restoreDisplay();
        if (!xrandr(name, {QStringLiteral("--addmode"), QStringLiteral("DUMMY0"), QStringLiteral("1000x700")}))
            return 3;
    }
    if (how == "released") {
        restoreDisplay();
        XRandrDisplay someoneElse;
        setScreenSize(someoneElse, QSize(800, 600));
    }
    QTimer::singleShot(0, [&] {
        say("ready\n");
        if (how == "busy") {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 30000)
                QThread::msleep(50);
        }
        if (how == "ends")
            QCoreApplication::exit(0);
    });
    const int code = QCoreApplication::exec();
    restoreDisplay();
    return code;
}

// An X server that can switch between 1024x768 and 800x600; with
// secondOutput, 1280x1024 is offered as well, for a second output.
class PrivateXServer
{
public:
    ~PrivateXServer() { stop(); }
    void stop()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(10000);
        }
    }
    // The display's name, or empty (why says what failed).
    QByteArray start(QString &why, bool secondOutput = false)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xorg")).isEmpty()
            || !QFile::exists(QStringLiteral("/usr/lib/xorg/modules/drivers/dummy_drv.so"))) {
            why = QStringLiteral("Xorg or its dummy driver is missing (run tools/dev.sh test)");
            return {};
        }
        QFile config(m_dir.filePath(QStringLiteral("xorg.conf")));
        if (!m_dir.isValid() || !config.open(QIODevice::WriteOnly)) {
            why = QStringLiteral("no temporary folder");
            return {};
        }
        QByteArray text = R"(Section "ServerFlags"
    Option "DontVTSwitch" "true"
    Option "AllowMouseOpenFail" "true"
    Option "AutoAddDevices" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "mon"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
    Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "mon"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1024x768" "800x600"
        Virtual 1024 768
    EndSubSection
EndSection
)";
        if (secondOutput) {
            // Every mode must fit the largest screen to be offered at all.
            text.replace(R"("800x600"
        Virtual 1024 768)", R"("800x600" "1280x1024"
        Virtual 1280 1024)");
            // The second output's monitor takes no 800x600 mode.
            text.replace("EndSection\nSection \"Screen\"",
                         "    Modeline \"1280x1024\" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync\n"
                         "EndSection\n"
                         "Section \"Monitor\"\n"
                         "    Identifier \"narrow\"\n"
                         "    HorizSync 60.0-70.0\n"
                         "    VertRefresh 50.0-70.0\n"
                         "EndSection\n"
                         "Section \"Screen\"");
            text.replace("    VideoRam 256000\n", "    VideoRam 256000\n    Option \"Monitor-DUMMY1\" \"narrow\"\n");
        }
        config.write(text);
        config.close();
        // The server takes the first free display and writes its number.
        const QString number = m_dir.filePath(QStringLiteral("display"));
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(QStringLiteral("sh"),
                       {QStringLiteral("-c"), QStringLiteral("exec Xorg -displayfd 3 -noreset -nolisten tcp -config '%1' "
                                                             "-logfile '%2' -novtswitch -sharevts 3>'%3'")
                                                  .arg(config.fileName(), m_dir.filePath(QStringLiteral("xorg.log")),
                                                       number)});
        QByteArray name;
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 30000 && m_server.state() != QProcess::NotRunning) {
            QFile file(number);
            if (name.isEmpty() && file.open(QIODevice::ReadOnly)) {
                const QByteArray digits = file.readAll().trimmed();
                if (!digits.isEmpty())
                    name = ':' + digits;
            }
            if (!name.isEmpty()) {
                if (Display *display = XOpenDisplay(name.constData())) {
                    XCloseDisplay(display);
                    return name;
                }
            }
            QThread::msleep(50);
        }
        why = QStringLiteral("Xorg did not start (log: %1)").arg(m_dir.filePath(QStringLiteral("xorg.log")));
        m_dir.setAutoRemove(false);
        return {};
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
};

// Every size the screen takes, from the server's notifications (one change
// of mode is announced in steps; a step that keeps the size is no change).
class ScreenChanges
{
public:
    explicit ScreenChanges(const QByteArray &name)
        : m_display(XOpenDisplay(name.constData()))
    {
        int errorBase = 0;
        XRRQueryExtension(m_display, &m_eventBase, &errorBase);
        XRRSelectInput(m_display, DefaultRootWindow(m_display), RRScreenChangeNotifyMask);
        XSync(m_display, False);
    }
    ~ScreenChanges() { XCloseDisplay(m_display); }
    // The sizes taken since the last call, starting from from.
    QList<QSize> take(QSize from)
    {
        XSync(m_display, False);
        QList<QSize> sizes;
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == m_eventBase + RRScreenChangeNotify) {
                const auto &change = reinterpret_cast<const XRRScreenChangeNotifyEvent &>(event);
                const QSize size(change.width, change.height);
                if (size != (sizes.isEmpty() ? from : sizes.last()))
                    sizes.append(size);
            }
        }
        return sizes;
    }

private:
    Display *m_display;
    int m_eventBase = 0;
};

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer wait;
    wait.start();
    while (!condition()) {
        if (wait.elapsed() > ms)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// What the guardian holds: its descriptors' targets.
QStringList descriptors(pid_t pid)
{
    const QString folder = QStringLiteral("/proc/%1/fd").arg(pid);
    QStringList targets;
    for (const QString &fd : QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries, QDir::Name)) {
        char target[256] = {};
        const QByteArray path = QFile::encodeName(folder + '/' + fd);
        const ssize_t length = ::readlink(path.constData(), target, sizeof target - 1);
        targets.append(fd + QStringLiteral(" -> ") + QString::fromLocal8Bit(target, length > 0 ? length : 0));
    }
    return targets;
}

// The screen as xrandr lists it: its size (with mm, in millimetres too),
// then every output that is on, with its mode's size and its place, the
// primary one marked with a star.
QByteArray layout(const QByteArray &name, bool mm)
{
    Display *display = XOpenDisplay(name.constData());
    if (!display)
        return "no display";
    const auto number = [](long n) { return QByteArray::number(qlonglong(n)); };
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    QByteArray text = "screen " + number(DisplayWidth(display, screen)) + 'x' + number(DisplayHeight(display, screen));
    if (mm)
        text += " (" + number(DisplayWidthMM(display, screen)) + 'x' + number(DisplayHeightMM(display, screen))
                + " mm)";
    const RROutput primary = XRRGetOutputPrimary(display, root);
    if (XRRScreenResources *resources = XRRGetScreenResourcesCurrent(display, root)) {
        for (int i = 0; i < resources->noutput; ++i) {
            XRROutputInfo *output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
            XRRCrtcInfo *crtc = output && output->crtc ? XRRGetCrtcInfo(display, resources, output->crtc) : nullptr;
            if (crtc && crtc->mode) {
                text += "; " + QByteArray(output->name) + (resources->outputs[i] == primary ? "* " : " ")
                        + number(crtc->width) + 'x' + number(crtc->height) + '+' + number(crtc->x) + '+'
                        + number(crtc->y);
                if (crtc->rotation != RR_Rotate_0)
                    text += " turned";
            }
            if (crtc)
                XRRFreeCrtcInfo(crtc);
            if (output)
                XRRFreeOutputInfo(output);
        }
        XRRFreeScreenResources(resources);
    }
    XCloseDisplay(display);
    return text;
}

// Starts this test's child on the X display name and waits until it is
// ready (for "ends", until it is gone); gives what it printed. A crash ends
// it at once, as it ends the program, also in a sanitizer build, whose
// report would otherwise hold the dying process for seconds on a busy
// machine.
QByteArray runChild(QProcess &process, const QByteArray &name, const QByteArray &how)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(name));
    const QString sanitizer = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               sanitizer + (sanitizer.isEmpty() ? QString() : QStringLiteral(":")) + QStringLiteral("handle_segv=0"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child"), QString::fromLatin1(how)});
    QByteArray out;
    QElapsedTimer wait;
    wait.start();
    while (!out.contains("ready\n") && wait.elapsed() < 20000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        out += process.readAllStandardOutput();
    }
    if (how == "ends")
        process.waitForFinished(10000);
    return out + process.readAllStandardOutput();
}

// The guardian's process as the child printed it; 0 where it did not.
pid_t guardianOf(const QByteArray &out)
{
    const int at = out.indexOf("guardian ");
    return at < 0 ? 0 : pid_t(out.mid(at + 9, out.indexOf('\n', at) - at - 9).toInt());
}

} // namespace

Q_DECLARE_METATYPE(QList<QSize>)

class TestDisplayGuardian : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString why;
        m_name = m_server.start(why);
        QVERIFY2(!m_name.isEmpty(), qPrintable(why));
        m_screen = std::make_unique<XRandrDisplay>(QString::fromLatin1(m_name));
        m_changes = std::make_unique<ScreenChanges>(m_name);
    }
    void init()
    {
        QVERIFY(setScreenSize(*m_screen, QSize(1024, 768)));
        m_changes->take({});
    }

    void theScreenComesBackOnce_data()
    {
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<int>("signalSent");
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<int>("within");
        const QSize small(800, 600), large(1024, 768);
        QTest::newRow("SIGKILL") << QByteArray("killed") << SIGKILL << QList<QSize>{small, large} << 2000;
        QTest::newRow("SIGSEGV") << QByteArray("killed") << SIGSEGV << QList<QSize>{small, large} << 2000;
        // The program's own paths put it back; the guardian leaves it be.
        QTest::newRow("normal end") << QByteArray("ends") << 0 << QList<QSize>{small, large} << 2000;
        QTest::newRow("SIGTERM") << QByteArray("killed") << SIGTERM << QList<QSize>{small, large} << 2000;
        QTest::newRow("SIGTERM, loop busy") << QByteArray("busy") << SIGTERM << QList<QSize>{small, large} << 3000;
        // Nothing to put back.
        QTest::newRow("never switched, SIGKILL") << QByteArray("unchanged") << SIGKILL << QList<QSize>{} << 2000;
        // Put back and released: a later size is not the guardian's.
        QTest::newRow("released, switched again, SIGKILL")
            << QByteArray("released") << SIGKILL << QList<QSize>{small, large, small} << 2000;
    }
    void theScreenComesBackOnce()
    {
        QFETCH(QByteArray, how);
        QFETCH(int, signalSent);
        QFETCH(QList<QSize>, sizes);
        QFETCH(int, within);

        QProcess process;
        const QByteArray out = runChild(process, m_name, how);
        const pid_t guardian = guardianOf(out);
        QVERIFY2(guardian > 0 && (out.contains("ready\n") || how == "ends"), out.constData());

        if (signalSent) {
            // The guardian keeps nothing of the program's but its socket:
            // no output a caller waits on, no X connection.
            const QStringList held = descriptors(guardian);
            QCOMPARE(held.size(), 4);
            for (int fd = 0; fd < 3; ++fd)
                QVERIFY2(held.contains(QStringLiteral("%1 -> /dev/null").arg(fd)), qPrintable(held.join(", ")));
            QVERIFY2(held.last().startsWith(QStringLiteral("3 -> socket:")), qPrintable(held.join(", ")));
            QCOMPARE(m_screen->serverSize(), sizes.isEmpty() ? QSize(1024, 768) : QSize(800, 600));
            QCOMPARE(::kill(pid_t(process.processId()), signalSent), 0);
        }
        QElapsedTimer t;
        t.start();
        const QSize last = sizes.isEmpty() ? QSize(1024, 768) : sizes.last();
        QVERIFY(waitFor([&] { return m_screen->serverSize() == last; }, 10000));
        const qint64 took = t.elapsed();
        QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(10000));

        // The guardian ends with the program (this test is its reaper once
        // the child is gone).
        int status = -1;
        QVERIFY(waitFor([&] { return ::waitpid(guardian, &status, WNOHANG) == guardian; }, 10000));
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const QList<QSize> seen = m_changes->take(QSize(1024, 768));
        QByteArray report = "screen took:";
        for (const QSize &size : seen)
            report += ' ' + QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
        report += "; back after " + QByteArray::number(took) + " ms";
        qInfo("%s", report.constData());
        QVERIFY2(seen == sizes, report.constData());
        QVERIFY2(took < within, report.constData());
    }

    // A restore that fails leaves the guardian watching: the screen comes
    // back when the program is killed afterwards.
    void aFailedRestoreLeavesTheGuardianWatching()
    {
        const QString mode = QStringLiteral("1000x700");
        QVERIFY(xrandr(m_name, {QStringLiteral("--newmode"), mode, QStringLiteral("57.00"), QStringLiteral("1000"),
                                QStringLiteral("1048"), QStringLiteral("1152"), QStringLiteral("1304"),
                                QStringLiteral("700"), QStringLiteral("703"), QStringLiteral("713"),
                                QStringLiteral("730"), QStringLiteral("-hsync"), QStringLiteral("+vsync")}));
        const auto removeMode = qScopeGuard([&] {
            setScreenSize(*m_screen, QSize(1024, 768));
            xrandr(m_name, {QStringLiteral("--delmode"), QStringLiteral("DUMMY0"), mode});
            xrandr(m_name, {QStringLiteral("--rmmode"), mode});
        });
        QVERIFY(xrandr(m_name, {QStringLiteral("--addmode"), QStringLiteral("DUMMY0"), mode}));
        QVERIFY(xrandr(m_name, {QStringLiteral("--output"), QStringLiteral("DUMMY0"), QStringLiteral("--mode"), mode}));
        const QByteArray before = layout(m_name, true);
        QVERIFY2(before.contains("DUMMY0* 1000x700+0+0"), before.constData());

        QProcess process;
        const QByteArray out = runChild(process, m_name, "restore fails");
        const pid_t guardian = guardianOf(out);
        QVERIFY2(guardian > 0 && out.contains("ready\n"), out.constData());
        const QByteArray during = layout(m_name, false);
        QVERIFY2(during.contains("DUMMY0* 800x600+0+0"), during.constData());

        QCOMPARE(::kill(pid_t(process.processId()), SIGKILL), 0);
        QVERIFY(process.waitForFinished(10000));
        const bool back = waitFor([&] { return layout(m_name, true) == before; }, 10000);
        int status = -1;
        QVERIFY(waitFor([&] { return ::waitpid(guardian, &status, WNOHANG) == guardian; }, 10000));
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY2(back, (layout(m_name, true) + ", was " + before).constData());
    }

    // With a second output on, only the primary one switches, in its place;
    // the other keeps its mode and place, and however the program ends the
    // screen is as it was, to the millimetre.
    void withTwoOutputsOnlyThePrimaryChanges_data()
    {
        QTest::addColumn<QStringList>("arrangement");
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<int>("signalSent");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("during");
        const QStringList left = QStringLiteral("--output DUMMY0 --mode 1024x768 --pos 0x0 --primary "
                                                "--output DUMMY1 --mode 1280x1024 --pos 1024x0")
                                     .split(' ');
        const QStringList right = QStringLiteral("--output DUMMY1 --mode 1280x1024 --pos 0x0 "
                                                 "--output DUMMY0 --mode 1024x768 --pos 1280x0 --primary")
                                      .split(' ');
        const QByteArray leftBefore = "screen 2304x1024; DUMMY0* 1024x768+0+0; DUMMY1 1280x1024+1024+0";
        const QByteArray leftDuring = "screen 2304x1024; DUMMY0* 800x600+0+0; DUMMY1 1280x1024+1024+0";
        const QByteArray rightBefore = "screen 2304x1024; DUMMY0* 1024x768+1280+0; DUMMY1 1280x1024+0+0";
        const QByteArray rightDuring = "screen 2080x1024; DUMMY0* 800x600+1280+0; DUMMY1 1280x1024+0+0";
        QTest::newRow("primary left, SIGKILL") << left << QByteArray("killed") << SIGKILL << leftBefore << leftDuring;
        QTest::newRow("primary left, normal end") << left << QByteArray("ends") << 0 << leftBefore << QByteArray();
        QTest::newRow("primary right, SIGKILL") << right << QByteArray("killed") << SIGKILL << rightBefore
                                                << rightDuring;
        QTest::newRow("primary right, SIGSEGV") << right << QByteArray("killed") << SIGSEGV << rightBefore
                                                << rightDuring;
        QTest::newRow("primary right, SIGTERM") << right << QByteArray("killed") << SIGTERM << rightBefore
                                                << rightDuring;
        QTest::newRow("primary right, SIGTERM, loop busy")
            << right << QByteArray("busy") << SIGTERM << rightBefore << rightDuring;
        // A primary output without 800x600 stays as it is.
        const QByteArray noMode = "screen 2304x1024; DUMMY0 1024x768+0+0; DUMMY1* 1280x1024+1024+0";
        QTest::newRow("primary without 800x600, SIGKILL")
            << QStringList(left.mid(0, 6)) + left.mid(7) + QStringList{QStringLiteral("--primary")}
            << QByteArray("killed") << SIGKILL << noMode << noMode;
        QTest::newRow("primary without 800x600, normal end")
            << QStringList(left.mid(0, 6)) + left.mid(7) + QStringList{QStringLiteral("--primary")}
            << QByteArray("ends") << 0 << noMode << QByteArray();
        // A mirror that cannot show 800x600 keeps its primary as it is too.
        const QByteArray mirrored = "screen 1280x1024; DUMMY0* 1280x1024+0+0; DUMMY1 1280x1024+0+0";
        QTest::newRow("mirror without 800x600, SIGKILL")
            << QStringLiteral("--output DUMMY0 --mode 1280x1024 --pos 0x0 --primary "
                              "--output DUMMY1 --mode 1280x1024 --pos 0x0")
                   .split(' ')
            << QByteArray("killed") << SIGKILL << mirrored << mirrored;
    }
    void withTwoOutputsOnlyThePrimaryChanges()
    {
        QFETCH(QStringList, arrangement);
        QFETCH(QByteArray, how);
        QFETCH(int, signalSent);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, during);

        if (!m_twoOutputs) {
            m_twoOutputs = std::make_unique<PrivateXServer>();
            QString why;
            m_twoOutputsName = m_twoOutputs->start(why, true);
            QVERIFY2(!m_twoOutputsName.isEmpty(), qPrintable(why));
            QVERIFY(xrandr(m_twoOutputsName, {QStringLiteral("--addmode"), QStringLiteral("DUMMY1"),
                                               QStringLiteral("1280x1024")}));
        }
        const QByteArray &name = m_twoOutputsName;
        QVERIFY(xrandr(name, arrangement));
        QCOMPARE(layout(name, false), before);
        const QByteArray exactly = layout(name, true);

        QProcess process;
        const QByteArray out = runChild(process, name, how);
        QVERIFY2(out.contains("ready\n") || how == "ends", out.constData());
        QVERIFY(how != "ends" || process.state() == QProcess::NotRunning);
        const pid_t guardian = guardianOf(out);
        QVERIFY2(guardian > 0, out.constData());
        if (signalSent) {
            QCOMPARE(layout(name, false), during);
            QCOMPARE(::kill(pid_t(process.processId()), signalSent), 0);
        }

        QByteArray now;
        const bool back = waitFor([&] { return (now = layout(name, true)) == exactly; }, 10000);
        QVERIFY2(back, QByteArray("now " + now + ", before " + exactly).constData());
        QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(10000));
        int status = -1;
        QVERIFY(waitFor([&] { return ::waitpid(guardian, &status, WNOHANG) == guardian; }, 10000));
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Put back once: nothing changes after the end.
        QCOMPARE(layout(name, true), exactly);
    }

    // Xlib's default answer to the X error would be exit(), running the
    // program's exit handlers in the guardian.
    void aRecordOfAVanishedCrtcIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString mark = dir.filePath(QStringLiteral("exit handlers ran"));
        qputenv("GUARDIAN_EXIT_MARK", QFile::encodeName(mark));
        const QByteArray exactly = layout(m_name, true);
        QProcess process;
        const QByteArray out = runChild(process, m_name, "vanished");
        qunsetenv("GUARDIAN_EXIT_MARK");
        const pid_t guardian = guardianOf(out);
        QVERIFY2(guardian > 0 && out.contains("ready\n"), out.constData());
        QCOMPARE(::kill(pid_t(process.processId()), SIGKILL), 0);
        QVERIFY(process.waitForFinished(10000));
        int status = -1;
        QVERIFY(waitFor([&] { return ::waitpid(guardian, &status, WNOHANG) == guardian; }, 10000));
        QVERIFY2(WIFEXITED(status), qPrintable(QStringLiteral("status %1").arg(status)));
        QVERIFY(!QFile::exists(mark));
        QCOMPARE(layout(m_name, true), exactly);
        QCOMPARE(m_changes->take(QSize(1024, 768)), QList<QSize>{});
    }

    // Xlib would call exit() on that thread, running static destructors
    // while the main thread still works with the objects.
    void aBrokenDetachedConnectionEndsTheProcessAtOnce()
    {
        PrivateXServer server;
        QString why;
        const QByteArray name = server.start(why);
        QVERIFY2(!name.isEmpty(), qPrintable(why));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(name));
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child"), QStringLiteral("broken")});
        QByteArray out;
        QElapsedTimer wait;
        wait.start();
        while (!out.contains("\n") && wait.elapsed() < 20000 && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(100);
            out += process.readAllStandardOutput();
        }
        QCOMPARE(out, QByteArray("ready\n"));
        server.stop();
        QVERIFY(process.waitForFinished(10000));
        out += process.readAllStandardOutput();
        QCOMPARE(out, QByteArray("ready\n"));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
    }

    // Qt's screens belong to the GUI thread: a detached connection that
    // cannot read the size says so instead of asking them.
    void aDetachedConnectionNeverAsksQt()
    {
        QVERIFY(QGuiApplication::primaryScreen());
        XRandrDisplay attached(QStringLiteral(":65000"));
        XRandrDisplay detached(QStringLiteral(":65000"));
        detached.detachFromGui();
        QVERIFY(!attached.available() && !detached.available());
        QCOMPARE(attached.screenSize(), QGuiApplication::primaryScreen()->size());
        QVERIFY(!detached.screenSize().isValid());
    }

    void cleanupTestCase()
    {
        m_changes.reset();
        m_screen.reset();
        m_twoOutputs.reset();
    }

private:
    PrivateXServer m_server;
    QByteArray m_name;
    std::unique_ptr<XRandrDisplay> m_screen;
    std::unique_ptr<ScreenChanges> m_changes;
    std::unique_ptr<PrivateXServer> m_twoOutputs;
    QByteArray m_twoOutputsName;
};

int main(int argc, char *argv[])
{
    if (argc > 2 && qstrcmp(argv[1], "child") == 0)
        return child(argc, argv);
    // Children of ended children come to this process, so the test can wait
    // for the guardian.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    QGuiApplication app(argc, argv);
    TestDisplayGuardian test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_displayguardian.moc"
