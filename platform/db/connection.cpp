/*
 * Gives each object its own named Qt SQL connection. Open parses the connection string, checks the
 * provider and data source, opens the SQLite file read-only and probes that it is a database.
 * isOpen and database look the connection up by name on each call. The destructor closes and
 * removes it.
 */
#include "connection.h"

#include "forms/runtimeerror.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace db {

namespace {
// Atomic, so connections made on different threads still get distinct names.
QAtomicInt g_counter;
}

Connection::Connection()
    : m_name(QStringLiteral("brainlark-db-%1").arg(g_counter.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    {
        QSqlDatabase database = QSqlDatabase::database(m_name, false);
        if (database.isValid())
            database.close();
    }
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QString Connection::providerName()
{
    return QStringLiteral("Brainlark.SQLite.1");
}

// "Provider=X; Data Source=a.db" gives keys "provider" and "data source". Parts without '=' are
// skipped, a value may contain '=' since only the first one splits, and a repeated name keeps its
// last value.
QMap<QString, QString> Connection::parse(const QString &connectionString)
{
    QMap<QString, QString> parts;
    for (const QString &part : connectionString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        parts.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }
    return parts;
}

void Connection::Open(const QString &connectionString, const QString &, const QString &, int)
{
    // A non-empty argument replaces the stored string even if the open then fails; user, password
    // and options are ignored.
    if (!connectionString.isEmpty())
        ConnectionString = connectionString;
    const QMap<QString, QString> parts = parse(ConnectionString);
    const QString provider = parts.value(QStringLiteral("provider"));
    if (provider.compare(providerName(), Qt::CaseInsensitive) != 0)
        throw forms::RuntimeError(3706, QStringLiteral("Provider cannot be found. It may not be properly installed."));
    const QString file = parts.value(QStringLiteral("data source"));
    const QFileInfo info(file);
    // These checks come before the open-state test, so a bad string on an open connection reports
    // the string's fault rather than 3705.
    if (file.isEmpty() || !info.isFile())
        throw forms::RuntimeError(kProviderError, QStringLiteral("Could not find file '%1'.").arg(file));
    if (isOpen())
        throw forms::RuntimeError(3705, QStringLiteral("Operation is not allowed when the object is open."));

    // After an earlier open and close the registered connection is reused.
    QSqlDatabase database = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                           : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    if (!database.isValid())
        throw forms::RuntimeError(3706, QStringLiteral("Provider cannot be found. It may not be properly installed."));
    database.setDatabaseName(info.absoluteFilePath());
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!database.open())
        throw forms::RuntimeError(kProviderError, database.lastError().text());
    // SQLite opens lazily: make sure the file really is a database.
    QSqlQuery probe(database);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QString message = probe.lastError().text();
        database.close();
        throw forms::RuntimeError(kProviderError, QStringLiteral("Unrecognized database format '%1'. %2").arg(file, message));
    }
}

bool Connection::isOpen() const
{
    if (!QSqlDatabase::contains(m_name))
        return false;
    return QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

} // namespace db
