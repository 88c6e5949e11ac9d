#pragma once
#include <QFont>
#include <QString>

namespace forms {

// Maps the layouts' font names to fonts this system has (once, at start).
void installFontSubstitutions();

// A font as the layouts give it: family and size in points, laid out in
// pixels at 96 DPI (8.25 pt is 11 px).
QFont layoutFont(const QString &family, double points, bool bold = false, bool italic = false,
                 bool underline = false, bool strikeOut = false);

// The point size a font was given (from its pixel size when set in pixels).
double fontPoints(const QFont &font);

} // namespace forms
