#pragma once
// A PulseAudio server of a test's own (tools/dev.sh installs PulseAudio),
// playing into a null sink in real time as a sound card would. Programs that
// use Qt's audio must start it before their first audio call: Qt connects to
// the server once per process.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <sys/types.h>

// The process's PULSE_SERVER points at the server while it lives.
class SoundServer
{
public:
    ~SoundServer()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGTERM);
        qputenv("PULSE_SERVER", m_savedServer);
    }
    bool start()
    {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty() || !m_dir.isValid())
            return false;
        const QString run = m_dir.filePath(QStringLiteral("run"));
        QDir().mkpath(run);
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
        m_savedServer = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(run) + "/pulse/native");
        return m_pid > 0;
    }
    // The streams that play into the server now.
    int streams() const
    {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        if (!pactl.waitForFinished(10000) || pactl.exitCode() != 0)
            return -1;
        return int(pactl.readAllStandardOutput().count('\n'));
    }

private:
    QTemporaryDir m_dir;
    pid_t m_pid = 0;
    QByteArray m_savedServer;
};
