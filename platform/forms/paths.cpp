/*
 * Turns a path written with either separator into one naming an existing file, matching each
 * component by its exact name first and otherwise without regard to case; joinPath normalizes both
 * halves and passes the joined text to resolvePathCase.
 */
#include "paths.h"

#include <QDir>
#include <QFileInfo>

namespace forms {

QString joinPath(const QString &folder, const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString joined = folder;
    joined.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // No separator is added, so relative must begin with one: "/app" and "\Images\a.png" give
    // "/app/Images/a.png" before case resolution.
    joined += rel;
    return resolvePathCase(joined);
}

QString resolvePathCase(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A relative path is walked from the process's current directory; the "./" this adds is
    // removed by cleanPath at the end.
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        QDir dir(current);
        QString match;
        if (QFileInfo::exists(dir.filePath(part))) {
            match = part;
        } else {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    match = entry;
                    break;
                }
            }
        }
        // One component with no match gives back the unchanged input, never a partly resolved
        // path.
        if (match.isEmpty())
            return path;
        current = dir.filePath(match);
    }
    QString resolved = QDir::cleanPath(current);
    // split drops the trailing separator, so it is put back to keep a folder path looking like
    // one.
    if (path.endsWith(QLatin1Char('/')))
        resolved += QLatin1Char('/');
    return resolved;
}

} // namespace forms
