/*
 * Tests the image database's connection string, opening, and recordset cursor. Each test gets a
 * fresh temporary program folder. makeDatabase fills Data/ImageData.db through a separate Qt SQL
 * connection that is closed and removed before db::Connection opens the same file. Failures are
 * read back through errorOf: kProviderError for opening and queries, 3021 wherever no row is
 * current, and 3265 for an unknown field name.
 */
#include "errorof.h"
#include "app/modmain.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "forms/runtimeerror.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace {
// A program folder with Data/ImageData.db holding the given statements.
void makeDatabase(const QString &folder, const QStringList &statements)
{
    QDir().mkpath(folder + "/Data");
    {
        // The named connection lives inside its own block so that every QSqlDatabase handle to it
        // is gone before removeDatabase; otherwise Qt reports the connection as still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(folder + "/Data/ImageData.db");
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString &s : statements)
            QVERIFY2(q.exec(s), qPrintable(s));
        db.close();
    }
    QSqlDatabase::removeDatabase("fixture");
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void connectionStringEndsWithThePassword()
    {
        const QString cs = imageDatabaseConnectionString("/opt/brainlark", "secret123");
        QCOMPARE(cs, QStringLiteral("Provider=Brainlark.SQLite.1;Data Source=/opt/brainlark/Data/ImageData.db;"
                                    "Persist Security Info=False;Database Password=secret123"));
        // The lowercase key finds "Data Source", so parse's keys are looked up regardless of the
        // string's case.
        QCOMPARE(db::Connection::parse(cs).value("data source"), QStringLiteral("/opt/brainlark/Data/ImageData.db"));
    }

    void openingFailsWithoutTheDatabaseAndCreatesNothing_data()
    {
        QTest::addColumn<bool>("dataFolder");
        QTest::newRow("no Data folder") << false;
        QTest::newRow("Data folder without the file") << true;
    }
    // Runs once per row: with no Data folder at all, and with the folder but no file.
    void openingFailsWithoutTheDatabaseAndCreatesNothing()
    {
        QFETCH(bool, dataFolder);
        QTemporaryDir dir;
        if (dataFolder)
            QDir().mkpath(dir.path() + "/Data");
        db::Connection connection;
        connection.CursorLocation = db::adUseClient;
        connection.ConnectionString = imageDatabaseConnectionString(dir.path(), "pw");
        QCOMPARE(errorOf([&] { connection.Open(); }), db::kProviderError);
        QVERIFY(!connection.isOpen());
        // Opening must not leave an empty database behind, which SQLite would create by default
        // for a missing file.
        QVERIFY(!QFile::exists(dir.path() + "/Data/ImageData.db"));
    }

    void aFileThatIsNoDatabaseFailsToOpen()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/Data");
        QFile junk(dir.path() + "/Data/ImageData.db");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' have no SQLite header, so the provider rejects the file rather than
        // treating it as empty.
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        db::Connection connection;
        QCOMPARE(errorOf([&] { connection.Open(imageDatabaseConnectionString(dir.path(), "pw")); }),
                 db::kProviderError);
    }

    void recordsetMovesAtBothEnds()
    {
        QTemporaryDir dir;
        makeDatabase(dir.path(), {"CREATE TABLE T (CName TEXT, Easy TEXT)", "INSERT INTO T VALUES ('A', 'a')",
                                  "INSERT INTO T VALUES ('B', NULL)", "INSERT INTO T VALUES ('C', 'c')"});
        auto connection = std::make_shared<db::Connection>();
        connection->Open(imageDatabaseConnectionString(dir.path(), "pw"));
        db::Recordset rs;
        rs.ActiveConnection = connection;
        rs.Open("SELECT * From T");
        // Right after Open the cursor stands on the first row, A.
        QVERIFY(!rs.Eof() && !rs.Bof());
        QCOMPARE(rs.Fields("CName").toString(), QStringLiteral("A"));

        // Reading a row moves past it.
        QCOMPARE(rs.GetRows(1).size(), size_t(1));
        // GetRows(1) returned A and left the cursor on B; the lowercase name still finds the CName
        // column.
        QCOMPARE(rs.Fields("cname").toString(), QStringLiteral("B"));
        // A SQL NULL comes back as a null variant, not as an empty string.
        QVERIFY(rs.Fields("Easy").isNull());

        rs.MoveNext();
        rs.MoveNext();
        // From B, two moves reach C and then one past it; Eof is the only state in which field
        // access, GetRows and MoveNext all raise 3021.
        QVERIFY(rs.Eof());
        QCOMPARE(errorOf([&] { rs.Fields("CName"); }), 3021);
        QCOMPARE(errorOf([&] { rs.GetRows(1); }), 3021);
        QCOMPARE(errorOf([&] { rs.MoveNext(); }), 3021);
        // MoveLast works from Eof and lands on C.
        rs.MoveLast();
        QCOMPARE(rs.Fields("CName").toString(), QStringLiteral("C"));

        rs.MoveFirst();
        rs.MovePrevious();
        // One step back from A leaves the cursor before the first row; a second step raises 3021.
        QVERIFY(rs.Bof());
        QCOMPARE(errorOf([&] { rs.MovePrevious(); }), 3021);
        rs.MoveFirst();
        QCOMPARE(rs.Fields("CName").toString(), QStringLiteral("A"));
        QCOMPARE(errorOf([&] { rs.Fields("NoSuchField"); }), 3265);
    }

    void emptyTableHasNoCurrentRecord()
    {
        QTemporaryDir dir;
        makeDatabase(dir.path(), {"CREATE TABLE Flowers (CName TEXT)"});
        auto connection = std::make_shared<db::Connection>();
        connection->Open(imageDatabaseConnectionString(dir.path(), "pw"));
        db::Recordset rs;
        rs.ActiveConnection = connection;
        rs.Open("SELECT * From Flowers");
        // With no rows, Eof and Bof hold together, and even MoveFirst and MoveLast fail.
        QVERIFY(rs.Eof() && rs.Bof());
        QCOMPARE(errorOf([&] { rs.GetRows(1); }), 3021);
        QCOMPARE(errorOf([&] { rs.MoveFirst(); }), 3021);
        QCOMPARE(errorOf([&] { rs.MoveLast(); }), 3021);
    }

    void theDatabaseIsReadOnlyAndQueriesCanFail()
    {
        QTemporaryDir dir;
        makeDatabase(dir.path(), {"CREATE TABLE T (CName TEXT)"});
        auto connection = std::make_shared<db::Connection>();
        connection->Open(imageDatabaseConnectionString(dir.path(), "pw"));
        db::Recordset missing;
        missing.ActiveConnection = connection;
        QCOMPARE(errorOf([&] { missing.Open("SELECT * From Vegetables"); }), db::kProviderError);
        db::Recordset write;
        write.ActiveConnection = connection;
        // Writing through Recordset.Open fails like a query on a missing table, so the connection
        // cannot change the file.
        QCOMPARE(errorOf([&] { write.Open("INSERT INTO T VALUES ('X')"); }), db::kProviderError);
    }
};

// Runs without a GUI application, since only files and SQL are involved.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
