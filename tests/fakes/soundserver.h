#pragma once
// A PulseAudio server of a test's own (tools/dev.sh installs PulseAudio),
// playing into a null sink in real time as a sound card would.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/types.h>

// The process's PULSE_SERVER points at the server while it lives. The server
// can be stopped and started again at the same address, as when the desktop
// restarts its sound server.
class SoundServer
{
public:
    ~SoundServer()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGTERM);
        if (m_started)
            qputenv("PULSE_SERVER", m_savedServer);
    }
    bool start()
    {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (m_pid > 0 || pulseaudio.isEmpty() || !m_dir.isValid())
            return false;
        const QString run = m_dir.filePath(QStringLiteral("run"));
        QDir().mkpath(run);
        // A killed server stays a zombie until it is reaped, and the daemon
        // takes a pid file naming one for a server still running.
        QFile::remove(run + QStringLiteral("/pulse/pid"));
        QDir().mkpath(m_dir.filePath(QStringLiteral("home")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
        env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        QProcess daemon;
        daemon.setProcessEnvironment(env);
        daemon.start(pulseaudio, {QStringLiteral("-D"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                                  QStringLiteral("--system=false"), QStringLiteral("--disallow-exit"),
                                  QStringLiteral("--log-target=file:") + m_dir.filePath(QStringLiteral("pulse.log")),
                                  QStringLiteral("--load=module-native-protocol-unix"),
                                  QStringLiteral("--load=module-null-sink sink_name=test rate=48000"),
                                  QStringLiteral("--load=module-always-sink")});
        if (!daemon.waitForFinished(20000) || daemon.exitCode() != 0)
            return false;
        QFile pid(run + QStringLiteral("/pulse/pid"));
        if (!pid.open(QIODevice::ReadOnly))
            return false;
        m_pid = pid.readAll().trimmed().toInt();
        if (!m_started)
            m_savedServer = qgetenv("PULSE_SERVER");
        m_started = true;
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(run) + "/pulse/native");
        return m_pid > 0;
    }
    // Ends the server and returns once it is gone.
    bool stop() { return m_pid > 0 && ::kill(m_pid, SIGTERM) == 0 && waitGone(); }
    // Kills the server as a crash would, and returns at once.
    bool kill() { return m_pid > 0 && ::kill(m_pid, SIGKILL) == 0; }
    // Returns once the server that was stopped or killed is gone.
    bool waitGone()
    {
        for (QDeadlineTimer deadline(20000); m_pid > 0 && !deadline.hasExpired(); QThread::msleep(20)) {
            if (!isRunning(m_pid))
                m_pid = 0;
        }
        return m_pid == 0;
    }
    // Stops the server's process where it is, or lets it go on: its
    // clients wait in their writes meanwhile.
    bool pause(bool paused) { return m_pid > 0 && ::kill(m_pid, paused ? SIGSTOP : SIGCONT) == 0; }
    // The streams that play into the server now.
    int streams() const
    {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        if (!pactl.waitForFinished(10000) || pactl.exitCode() != 0)
            return -1;
        return int(pactl.readAllStandardOutput().count('\n'));
    }
    // Those of them that a client of that name plays.
    int streamsOf(const QByteArray &client) const
    {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
        if (!pactl.waitForFinished(10000) || pactl.exitCode() != 0)
            return -1;
        return int(pactl.readAllStandardOutput().count("application.name = \"" + client + '"'));
    }

    // What the server plays, from the moment the recording has started:
    // peak() is the loudest sample so far, 0 to 1.
    class Recording
    {
    public:
        Recording()
        {
            m_parec.start(QStringLiteral("parec"), {QStringLiteral("--device=test.monitor"),
                                                    QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                                                    QStringLiteral("--rate=48000"), QStringLiteral("--latency-msec=20")});
        }
        ~Recording()
        {
            m_parec.kill();
            m_parec.waitForFinished(5000);
        }
        // Waits until the server sends what it plays.
        bool waitStarted()
        {
            for (QDeadlineTimer deadline(20000); m_pending.isEmpty() && !deadline.hasExpired();) {
                if (!m_parec.waitForReadyRead(int(deadline.remainingTime())))
                    return false;
                m_pending += m_parec.readAllStandardOutput();
            }
            return !m_pending.isEmpty();
        }
        // Forgets what was recorded so far.
        void restart()
        {
            peak();
            m_peak = 0;
        }
        double peak()
        {
            m_parec.waitForReadyRead(0);
            m_pending += m_parec.readAllStandardOutput();
            const qint64 frames = m_pending.size() / 2;
            const auto *s = reinterpret_cast<const qint16 *>(m_pending.constData());
            for (qint64 i = 0; i < frames; ++i)
                m_peak = std::max(m_peak, std::abs(int(s[i])));
            m_pending.remove(0, frames * 2);
            return m_peak / 32768.0;
        }

    private:
        QProcess m_parec;
        QByteArray m_pending;
        int m_peak = 0;
    };

private:
    static bool isRunning(pid_t pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // The state follows the name in parentheses; a zombie is gone.
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        return end > 0 && line.size() > end + 2 && line.at(end + 2) != 'Z';
    }

    QTemporaryDir m_dir;
    pid_t m_pid = 0;
    bool m_started = false;
    QByteArray m_savedServer;
};
