// The speech engine with a sound server that takes the connection and never
// answers, as a stopped server does: the library's own start waits on it,
// and nobody else may.
#include "speech/speech.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A listening socket that never accepts: a client's connect succeeds, and
// its first request waits. Closing it fails the waiting client at once.
class HungServer
{
public:
    HungServer()
    {
        const QByteArray path = QFile::encodeName(m_dir.filePath(QStringLiteral("native")));
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && ::listen(m_fd, 16) == 0)
            qputenv("PULSE_SERVER", "unix:" + path);
    }
    ~HungServer() { close(); }
    void close()
    {
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    }

private:
    QTemporaryDir m_dir;
    int m_fd = -1;
};

// Far below libpulse's own timeout for a server that does not answer.
constexpr int AnswerMs = 5000;

} // namespace

class TestSpeech : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { qunsetenv("PULSE_SERVER"); }

    void speakAnswersWhileTheServerHangsAndSpeaksOnceItIsGone()
    {
        HungServer server;
        EspeakSpeech speech;
        QElapsedTimer t;
        t.start();
        const auto stream = speech.speak(QStringLiteral("Hello there"), SpeechVoice{});
        QVERIFY2(t.elapsed() < AnswerMs, qPrintable(QString::number(t.elapsed())));
        QVERIFY(stream);
        // The library's start is still waiting on the server.
        QVERIFY(!QTest::qWaitFor([&] { return stream->writtenFrames() > 0; }, 1000));

        server.close();
        QTRY_VERIFY_WITH_TIMEOUT(stream->isFinished(), 20000);
        QVERIFY2(stream->durationMs() > 300, qPrintable(QString::number(stream->durationMs())));
        QVERIFY(!stream->takeCues().isEmpty());
    }

    void endDoesNotWaitForTheServer()
    {
        HungServer server;
        QElapsedTimer t;
        std::shared_ptr<SpeechStream> stream;
        t.start();
        {
            EspeakSpeech speech;
            stream = speech.speak(QStringLiteral("Good Bye"), SpeechVoice{});
            QVERIFY(stream);
        }
        const qint64 ended = t.elapsed();
        QVERIFY2(ended < EspeakSpeech::EndWait.count() + AnswerMs, qPrintable(QString::number(ended)));
        QVERIFY(stream->isCancelled());
        // The thread left behind ends once the server is gone, and a new
        // engine speaks.
        server.close();
        EspeakSpeech next;
        const Utterance bye = next.synthesizeNow(QStringLiteral("Good Bye"), SpeechVoice{});
        QVERIFY(bye.pcm);
    }
};

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"
