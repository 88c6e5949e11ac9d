#include "shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {
// Dotted labels of letters, digits and hyphens ending in a top-level label
// of letters, with an optional port, path, query or fragment after it:
// "www.example.org", "example.org/page?x=1".
bool looksLikeHostName(const QString &text)
{
    static const QRegularExpression hostName(QStringLiteral(
        R"(^(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?\.)+[A-Za-z]{2,63}(?::[0-9]{1,5})?(?:[/?#]\S*)?$)"));
    return hostName.match(text).hasMatch();
}
} // namespace

QUrl shellTarget(const QString &file, const QString &directory)
{
    if (file.isEmpty())
        return {};
    const QString base = directory.isEmpty() ? QDir::currentPath() : directory;
    const QUrl url = QUrl::fromUserInput(file, base, QUrl::AssumeLocalFile);
    if (!url.isValid() || !url.isLocalFile())
        return url;
    if (QFileInfo::exists(url.toLocalFile()))
        return url;
    // Not a file here: a bare host name is a web address, as the desktop
    // shells take it.
    if (looksLikeHostName(file))
        return QUrl(QStringLiteral("http://") + file, QUrl::StrictMode);
    return {};
}

intptr_t DesktopShell::ShellExecuteA(QWidget *, const QString &, const QString &file, const QString &,
                                     const QString &directory, int32_t)
{
    const QUrl url = shellTarget(file, directory);
    if (!url.isValid())
        return 2;
    return QDesktopServices::openUrl(url) ? 42 : 31;
}
