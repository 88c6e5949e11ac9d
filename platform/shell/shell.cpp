#include "shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

intptr_t DesktopShell::ShellExecuteA(QWidget *, const QString &, const QString &file, const QString &,
                                     const QString &directory, int32_t)
{
    if (file.isEmpty())
        return 2;
    // A path (absolute or relative to the directory) opens as a local file;
    // anything else that reads as an address opens in the browser.
    const QString base = directory.isEmpty() ? QDir::currentPath() : directory;
    const QUrl url = QUrl::fromUserInput(file, base, QUrl::AssumeLocalFile);
    if (!url.isValid() || (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())))
        return 2;
    return QDesktopServices::openUrl(url) ? 42 : 31;
}
