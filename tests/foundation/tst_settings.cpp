/*
 * Checks the settings store that keeps one INI file per application. A key it cannot find returns
 * the given default as text, and a saved value survives a new store on the same folder while
 * replacing the value saved before it. Two applications never share a file. A settings file that
 * is a named pipe, or one byte over the small-file cap, reads as empty and is neither replaced nor
 * grown by a save.
 */
#include "forms/fileread.h"
#include "settings/settingsstore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void missingPlacesGiveTheDefaultAsText()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        // A numeric default such as 0 or 9999 comes back as its decimal text.
        QCOMPARE(store.GetSetting("Quenby", "Merlin", "Name", "Merlin.acs"), QStringLiteral("Merlin.acs"));
        QCOMPARE(store.GetSetting("Quenby", "Merlin", "Top", 0), QStringLiteral("0"));
        QCOMPARE(store.GetSetting("Pellwick", "PicturePuzzle", "3", 9999), QStringLiteral("9999"));
        store.SaveSetting("Quenby", "Merlin", "Name", "Santa.acs");
        // A save under Merlin does not make another section of the same application answer.
        QCOMPARE(store.GetSetting("Quenby", "Other", "Name", "x"), QStringLiteral("x"));
        QCOMPARE(store.GetSetting("Quenby", "Merlin", "Missing", ""), QString());
    }

    void savedValuesSurviveANewStoreAndReplaceOldOnes()
    {
        QTemporaryDir dir;
        {
            // The folder does not exist yet; the values saved here are still read back through it
            // below.
            IniSettingsStore store(dir.path() + "/nested/folder");
            // Commas, ampersands, semicolons and quotes must come back unchanged.
            store.SaveSetting("Pellwick", "PicturePuzzle", "Player3", "Ann, Bob & Co; \"quoted\"");
            store.SaveSetting("Quenby", "Merlin", "Top", "120");
            // The second save for the same key replaces the first.
            store.SaveSetting("Quenby", "Merlin", "Top", "-35");
        }
        IniSettingsStore reopened(dir.path() + "/nested/folder");
        QCOMPARE(reopened.GetSetting("Pellwick", "PicturePuzzle", "Player3", ""),
                 QStringLiteral("Ann, Bob & Co; \"quoted\""));
        QCOMPARE(reopened.GetSetting("Quenby", "Merlin", "Top", 0), QStringLiteral("-35"));
    }

    void applicationsAreKeptApart()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        store.SaveSetting("Quenby", "Merlin", "Name", "Genie.acs");
        // The same section and key under another application leaves Quenby's value alone.
        store.SaveSetting("Pellwick", "Merlin", "Name", "other");
        QCOMPARE(store.GetSetting("Quenby", "Merlin", "Name", ""), QStringLiteral("Genie.acs"));
        QVERIFY(store.fileFor("Quenby") != store.fileFor("Pellwick"));
    }

    // QSettings waits for a writer on a named pipe and reads any file whole:
    // a settings file that is no ordinary file of sensible size reads as
    // empty and is left as it is.
    void settingsFileThatIsNoSmallFileIsLeftAlone_data()
    {
        QTest::addColumn<bool>("pipe"); // false: a file just over the cap
        QTest::newRow("named pipe") << true;
        QTest::newRow("just over the cap") << false;
    }
    void settingsFileThatIsNoSmallFileIsLeftAlone()
    {
        QFETCH(bool, pipe);
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        const QString file = store.fileFor("Quenby");
        if (pipe) {
            // The pipe stands where the file would be, so a read that waited for a writer would
            // hang this test.
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray stored = "[Merlin]\nName=Santa.acs\n";
            // The stored text is padded with newlines to exactly one byte over the cap.
            QVERIFY(f.write(stored + QByteArray(forms::SmallFileCap + 1 - stored.size(), '\n')) > forms::SmallFileCap);
        }
        // The valid entry inside the oversized file is not read.
        QCOMPARE(store.GetSetting("Quenby", "Merlin", "Name", "Merlin.acs"), QStringLiteral("Merlin.acs"));
        store.SaveSetting("Quenby", "Merlin", "Name", "Genie.acs");
        const QFileInfo info(file);
        // The pipe stays a pipe and the oversized file keeps its size, so the save wrote nothing.
        QCOMPARE(info.isFile(), !pipe);
        if (!pipe)
            QCOMPARE(info.size(), forms::SmallFileCap + 1);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
