#include "settings/settingsstore.h"

#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void missingPlacesGiveTheDefaultAsText()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        QCOMPARE(store.GetSetting("Quenby", "Merlin", "Name", "Merlin.acs"), QStringLiteral("Merlin.acs"));
        QCOMPARE(store.GetSetting("Quenby", "Merlin", "Top", 0), QStringLiteral("0"));
        QCOMPARE(store.GetSetting("Pellwick", "PicturePuzzle", "3", 9999), QStringLiteral("9999"));
        store.SaveSetting("Quenby", "Merlin", "Name", "Santa.acs");
        QCOMPARE(store.GetSetting("Quenby", "Other", "Name", "x"), QStringLiteral("x"));
        QCOMPARE(store.GetSetting("Quenby", "Merlin", "Missing", ""), QString());
    }

    void savedValuesSurviveANewStoreAndReplaceOldOnes()
    {
        QTemporaryDir dir;
        {
            IniSettingsStore store(dir.path() + "/nested/folder");
            store.SaveSetting("Pellwick", "PicturePuzzle", "Player3", "Ann, Bob & Co; \"quoted\"");
            store.SaveSetting("Quenby", "Merlin", "Top", "120");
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
        store.SaveSetting("Pellwick", "Merlin", "Name", "other");
        QCOMPARE(store.GetSetting("Quenby", "Merlin", "Name", ""), QStringLiteral("Genie.acs"));
        QVERIFY(store.fileFor("Quenby") != store.fileFor("Pellwick"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
