#pragma once
// A database connection in the manner the program uses it: a connection
// string of "Name=Value;" parts, opened once, read through client-side
// recordsets. Our provider is SQLite; the file is opened read-only and must
// exist.
#include <QMap>
#include <QString>
#include <QtSql/QSqlDatabase>

namespace db {

constexpr int adUseClient = 3;
constexpr int adOpenDynamic = 2;
constexpr int adLockOptimistic = 3;
constexpr int adOptionUnspecified = -1;

// The error number the provider reports for a failed open or query.
constexpr int kProviderError = -2147467259; // 0x80004005

class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    int CursorLocation = 0;
    QString ConnectionString;

    // Opens with the given string, or ConnectionString when it is empty.
    // A provider that is not ours, a missing data source or a file that
    // cannot be opened raises a run-time error.
    void Open(const QString &connectionString = {}, const QString &userId = {}, const QString &password = {},
              int options = adOptionUnspecified);
    bool isOpen() const;

    // The parts of a connection string, by name (names without regard to case).
    static QMap<QString, QString> parse(const QString &connectionString);
    static QString providerName();

    QSqlDatabase database() const;

private:
    QString m_name;
};

} // namespace db
