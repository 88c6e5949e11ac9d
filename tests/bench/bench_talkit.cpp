// Reader benchmark: opens text files of growing size, up to the reader's cap,
// through the reader's File Open on a shown window, and prints for each the
// time File Open takes and the time until the window has painted and handled
// its pending events again, in milliseconds. Sizes in MiB may be given on the
// command line (the default is 1, 2, 4 and the cap), and what the files hold:
// lines of words (the default), --one-line, --zeros or --random bytes.
#include "app/modmain.h"
#include "fakeagent.h"
#include "fakedialogs.h"
#include "platform/services.h"
#include "richedit/richtextbox.h"
#include "talkit/frmtalkit.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

enum class Kind { Lines, OneLine, Zeros, Random };

// Lines of short words, as a story is written; the same words without a line
// break; zero bytes (a sparse file); or random bytes (a picture or program
// opened by mistake).
QByteArray content(qint64 size, Kind kind)
{
    if (kind == Kind::Zeros)
        return QByteArray(size, '\0');
    QByteArray text;
    text.reserve(size);
    if (kind == Kind::Random) {
        quint32 x = 2463534242u;
        while (text.size() < size) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            text += char(x & 0xFF);
        }
        return text;
    }
    const QByteArray line = kind == Kind::OneLine
                                ? QByteArray("Once upon a time a little fox ran over the green hill to see the sea. ")
                                : QByteArray("Once upon a time a little fox ran over the green hill to see the sea.\n");
    while (text.size() + line.size() <= size)
        text += line;
    text += QByteArray(size - text.size(), 'a');
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QList<qint64> sizes;
    Kind kind = Kind::Lines;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--one-line")
            kind = Kind::OneLine;
        else if (arg == "--zeros")
            kind = Kind::Zeros;
        else if (arg == "--random")
            kind = Kind::Random;
        else
            sizes << qint64(arg.toDouble() * (1 << 20));
    }
    if (sizes.isEmpty())
        sizes = {qint64(1) << 20, qint64(2) << 20, qint64(4) << 20, frmTalkIt::TextFileCap};

    QTemporaryDir folder;
    FakeDialogs dialogs;
    Services services;
    services.dialogs = &dialogs;
    ModMain modMain;
    modMain.AgentCharacter = std::make_shared<FakeCharacter>();
    frmTalkIt window(modMain, services);
    window.Show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    std::printf("size_bytes open_ms until_idle_ms text_chars\n");
    for (const qint64 size : sizes) {
        const QString path = folder.filePath(QStringLiteral("story%1.txt").arg(size));
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(content(size, kind)) != size)
                return 1;
        }
        window.Txt()->setText(QString());
        QCoreApplication::processEvents();
        dialogs.openAnswers << path;
        QElapsedTimer timer;
        timer.start();
        window.mnufileopen()->trigger();
        const qint64 open = timer.elapsed();
        window.repaint();
        QCoreApplication::processEvents();
        const qint64 idle = timer.elapsed();
        std::printf("%lld %lld %lld %lld\n", static_cast<long long>(size), static_cast<long long>(open),
                    static_cast<long long>(idle), static_cast<long long>(window.Txt()->Text().size()));
        std::fflush(stdout);
    }
    return 0;
}
