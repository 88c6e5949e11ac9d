// makedb SQL-FILE DB-FILE: builds a new SQLite database from a readable SQL
// script (statements separated by ";" at the end of a line).
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The arguments include the program name, so 3 means the two paths.
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: makedb SQL-FILE DB-FILE\n";
        return 2;
    }
    QFile script(args[1]);
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream(stderr) << "makedb: cannot read " << args[1] << "\n";
        return 1;
    }
    const QString target = args[2];
    // Builds into a .tmp file so that the target is replaced only after every statement succeeds.
    const QString temporary = target + QStringLiteral(".tmp");
    // Removes a leftover .tmp so the script runs on an empty database.
    QFile::remove(temporary);
    int failures = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("makedb"));
        db.setDatabaseName(temporary);
        if (!db.open()) {
            QTextStream(stderr) << "makedb: " << db.lastError().text() << "\n";
            return 1;
        }
        db.transaction();
        QString statement;
        QTextStream in(&script);
        in.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // Blank and "--" lines are skipped only between statements; inside one they are kept.
            if (statement.isEmpty() && (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1String("--"))))
                continue;
            statement += line + QLatin1Char('\n');
            // A statement ends only when a line ends in ";", so a ";" in mid-line does not split
            // it.
            if (line.trimmed().endsWith(QLatin1Char(';'))) {
                QSqlQuery query(db);
                // A failing statement is printed and counted, and reading goes on.
                if (!query.exec(statement)) {
                    QTextStream(stderr) << "makedb: " << query.lastError().text() << "\n" << statement;
                    ++failures;
                }
                statement.clear();
            }
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("makedb"));
    if (failures) {
        QFile::remove(temporary);
        return 1;
    }
    // The old target is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(target);
    return QFile::rename(temporary, target) ? 0 : 1;
}
