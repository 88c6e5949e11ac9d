// The built image database and its pictures: what the quiz needs of every row.
#include <QDir>
#include <QImageReader>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// Tests that open the runtime image database read-only and check, for each category table, the
// columns, every row's values and the picture each row names.
class tst_ImageData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void table_data();
    void table();

private:
    // Shared by all slots: opened in initTestCase, used by each table() row, and released in
    // cleanupTestCase.
    QSqlDatabase db;
};

// A named connection leaves Qt's default connection alone, and the same name is needed again to
// remove it.
static const char *const connectionName = "tst_imagedata";

void tst_ImageData::initTestCase()
{
    // The path is built at compile time from BRAINLARK_RUNTIME_DIR, and QVERIFY2 prints it if the
    // file is absent.
    const QString path = QStringLiteral(BRAINLARK_RUNTIME_DIR "/Data/ImageData.db");
    QVERIFY2(QFile::exists(path), qPrintable(path));
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(connectionName));
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QVERIFY(db.open());
}

void tst_ImageData::cleanupTestCase()
{
    db.close();
    // The handle is emptied before removeDatabase, because Qt warns that a connection is still in
    // use while a QSqlDatabase still refers to it.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QLatin1String(connectionName));
}

void tst_ImageData::table_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("fruits") << QStringLiteral("Fruits");
    // The table name is spelled as the database stores it.
    QTest::newRow("vegetables") << QStringLiteral("Vegitables");
    QTest::newRow("flowers") << QStringLiteral("Flowers");
}

// Every row can be shown whole and answered: each field has a value, the
// answer is stored as the quiz compares it (upper case, trimmed), and the
// picture exists and loads.
void tst_ImageData::table()
{
    QFETCH(QString, table);
    QSqlQuery query(db);
    // The table name comes only from the fixed rows in table_data, so it is concatenated into the
    // SQL.
    QVERIFY2(query.exec(QStringLiteral("SELECT * From ") + table), qPrintable(table));

    const QStringList fields{QStringLiteral("CName"), QStringLiteral("Easy"), QStringLiteral("Medium"),
                             QStringLiteral("Dificult"), QStringLiteral("Description"),
                             QStringLiteral("filename")};
    // Columns are checked by name before any row is read, so a missing column fails once with its
    // name.
    for (const QString &field : fields)
        QVERIFY2(query.record().indexOf(field) >= 0, qPrintable(field));

    const QDir images(QStringLiteral(BRAINLARK_RUNTIME_DIR "/Images"));
    QSet<QString> answers;
    int rows = 0;
    while (query.next()) {
        ++rows;
        const QString name = query.value(QStringLiteral("CName")).toString();
        for (const QString &field : fields) {
            const QVariant value = query.value(field);
            // A field fails if it is NULL or only whitespace, and the message names the row and
            // the field, e.g. "APPLE.Description".
            QVERIFY2(!value.isNull() && !value.toString().trimmed().isEmpty(),
                     qPrintable(name + QLatin1Char('.') + field));
        }
        // "Apple" fails here, since its upper case is "APPLE"; " APPLE" fails the next line.
        QCOMPARE(name, name.toUpper());
        QCOMPARE(name, name.trimmed());
        // The set is fresh for each data row, so duplicates are caught only within one table.
        QVERIFY2(!answers.contains(name), qPrintable(name + QStringLiteral(" twice")));
        answers.insert(name);

        const QString picture = images.filePath(query.value(QStringLiteral("filename")).toString());
        QImageReader reader(picture);
        // read() gives a null image for a missing or undecodable file, and errorString says which.
        QVERIFY2(!reader.read().isNull(), qPrintable(picture + QStringLiteral(": ") + reader.errorString()));
    }
    QVERIFY2(rows >= 12, qPrintable(QStringLiteral("%1 rows").arg(rows)));
}

QTEST_GUILESS_MAIN(tst_ImageData)
#include "tst_imagedata.moc"
