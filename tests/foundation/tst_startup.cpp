/*
 * Runs the program's Main with fake settings, display and dialogs. With no Data folder or no
 * database file, Main throws a runtime error carrying the provider error code, shows no main form
 * and leaves the display alone. With the built runtime folder it opens the connection, shows the
 * main form, switches the display once and gives focus to Command1. The database password comes
 * from the environment variable when it is set, otherwise from the configuration file in the given
 * folder.
 */
#include "app/mainform.h"
#include "app/modmain.h"
#include "app/startup.h"
#include "db/connection.h"
#include "fakedialogs.h"
#include "fakedisplay.h"
#include "fakesettings.h"
#include "forms/runtimeerror.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

class TestStartup : public QObject
{
    Q_OBJECT

    FakeSettings settings;
    // The fakes live as long as the test object, so what one test does to them is still there in
    // the next. The count of exactly one display change relies on the earlier tests making none.
    FakeDisplay display;
    FakeDialogs dialogs;
    Services services;

private slots:
    void init()
    {
        // Runs before each test, so each starts with fresh services pointing at the same fakes.
        services = Services();
        services.settings = &settings;
        services.display = &display;
        services.dialogs = &dialogs;
    }

    void withoutTheDatabaseNoWindowIsShown_data()
    {
        QTest::addColumn<bool>("dataFolder");
        QTest::newRow("no Data folder") << false;
        QTest::newRow("no database file") << true;
    }
    void withoutTheDatabaseNoWindowIsShown()
    {
        QFETCH(bool, dataFolder);
        QTemporaryDir dir;
        if (dataFolder)
            QDir().mkpath(dir.path() + "/Data");
        ModMain m;
        m.ProgramFolder = dir.path();
        // code stays 0 if Main returns without throwing, which fails the comparison below.
        int code = 0;
        try {
            Main(m, services, "pw");
        } catch (const forms::RuntimeError &e) {
            code = e.code();
        }
        QCOMPARE(code, db::kProviderError);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<MainForm *>(w));
        QVERIFY(display.changes.empty());
    }

    void startsWithTheBuiltDatabaseAndSwitchesTheDisplay()
    {
        ModMain m;
        // This folder, fixed at build time, holds the built database.
        m.ProgramFolder = BRAINLARK_RUNTIME_DIR;
        std::unique_ptr<MainForm> form = Main(m, services, "pw");
        QVERIFY(m.DbConnection && m.DbConnection->isOpen());
        QVERIFY(form->isVisible());
        QVERIFY(m.ResolutionChanged);
        QCOMPARE(display.changes.size(), size_t(1));
        // The focus starts on the first visible control in tab order.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->Command1));
    }

    void passwordComesFromTheEnvironmentOrTheConfiguration()
    {
        QTemporaryDir dir;
        QFile conf(dir.path() + "/brainlark.conf");
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Database]\nPassword=fromfile9\n");
        conf.close();
        // The variable is cleared first so that the file's value is seen, and cleared again at the
        // end so that later tests do not inherit it.
        qunsetenv("BRAINLARK_DB_PASSWORD");
        QCOMPARE(databasePassword(dir.path()), QStringLiteral("fromfile9"));
        qputenv("BRAINLARK_DB_PASSWORD", "fromenv99");
        QCOMPARE(databasePassword(dir.path()), QStringLiteral("fromenv99"));
        qunsetenv("BRAINLARK_DB_PASSWORD");
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
