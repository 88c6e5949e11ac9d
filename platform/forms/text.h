#pragma once
#include <QString>

namespace forms {

// Trim as the forms runtime does it: the space character only, so tabs and
// line breaks count as text.
QString Trim(const QString &text);

} // namespace forms
