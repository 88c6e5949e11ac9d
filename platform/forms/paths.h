#pragma once
#include <QString>

namespace forms {

// Joins a folder and a relative part written with either separator
// ("\Images\apple.png"), as plain text, and finds each component of the
// result without regard to case when the exact name does not exist.
QString joinPath(const QString &folder, const QString &relative);

// The existing file or folder whose name matches path without regard to
// case, component by component; path itself when nothing matches.
QString resolvePathCase(const QString &path);

} // namespace forms
