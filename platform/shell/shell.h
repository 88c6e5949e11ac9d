#pragma once
// The shell's "open" of a file, folder or internet address with the
// program the system associates with it (ShellExecuteA).
#include <QString>
#include <cstdint>

class QUrl;
class QWidget;

constexpr int32_t SW_SHOWNORMAL = 1;

class Shell
{
public:
    virtual ~Shell() = default;

    // Returns a value above 32 when the system took the request, otherwise
    // an error code (2: nothing to open there).
    virtual intptr_t ShellExecuteA(QWidget *owner, const QString &operation, const QString &file,
                                   const QString &parameters, const QString &directory, int32_t showCmd) = 0;
};

// What an "open" of file reaches: an existing path (absolute or relative to
// directory, or else to the current folder) as a local file, an address with
// a scheme as it is, and a host name without a scheme ("www.example.org") as
// http. An invalid URL when there is nothing to open.
QUrl shellTarget(const QString &file, const QString &directory);

// Opens through the desktop's URL handlers (xdg-open and friends).
class DesktopShell : public Shell
{
public:
    intptr_t ShellExecuteA(QWidget *owner, const QString &operation, const QString &file,
                           const QString &parameters, const QString &directory, int32_t showCmd) override;
};
