// What the shell's "open" reaches for a file name or an address; nothing is
// opened here.
#include "shell/shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestShell : public QObject
{
    Q_OBJECT
private slots:
    void target_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected"); // "local:<name in the folder>", a URL, or empty for nothing
        QTest::newRow("address with a scheme") << QStringLiteral("https://example.org/") << QStringLiteral("https://example.org/");
        QTest::newRow("mail address") << QStringLiteral("mailto:someone@example.org") << QStringLiteral("mailto:someone@example.org");
        // A bare host name gains an http scheme.
        QTest::newRow("host name") << QStringLiteral("www.example.org") << QStringLiteral("http://www.example.org");
        QTest::newRow("host name and page") << QStringLiteral("example.org/games/index.html?level=2")
                                            << QStringLiteral("http://example.org/games/index.html?level=2");
        QTest::newRow("host name and port") << QStringLiteral("www.example.org:8080/") << QStringLiteral("http://www.example.org:8080/");
        // A file of that name in the folder wins over reading it as a host.
        QTest::newRow("existing file named like a host") << QStringLiteral("notes.example.org")
                                                         << QStringLiteral("local:notes.example.org");
        QTest::newRow("existing file, relative") << QStringLiteral("story.txt") << QStringLiteral("local:story.txt");
        // A missing path with a slash gives nothing, not an address.
        QTest::newRow("missing file, absolute") << QStringLiteral("/nonexistent/brainlark/file.txt") << QString();
        QTest::newRow("missing file in a folder") << QStringLiteral("docs/missing.txt") << QString();
        // One word with no dot gives nothing, and so do words with spaces.
        QTest::newRow("one word") << QStringLiteral("readme") << QString();
        QTest::newRow("words with spaces") << QStringLiteral("my story.txt") << QString();
        QTest::newRow("nothing") << QString() << QString();
    }
    void target()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // Two empty files are made in a fresh folder for every row. shellTarget resolves relative
        // names against the folder it is given.
        for (const char *name : {"story.txt", "notes.example.org"}) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QUrl url = shellTarget(file, dir.path());
        if (expected.isEmpty()) {
            // An invalid URL stands for nothing to open. The message shows what came back instead.
            QVERIFY2(!url.isValid(), qPrintable(url.toString()));
        } else if (expected.startsWith(QLatin1String("local:"))) {
            QVERIFY(url.isLocalFile());
            // The first six characters, "local:", are dropped. cleanPath lets a resolved path
            // compare equal to the folder's own join.
            QCOMPARE(QDir::cleanPath(url.toLocalFile()), QDir(dir.path()).filePath(expected.mid(6)));
        } else {
            QCOMPARE(url.toString(), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
