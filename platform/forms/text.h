#pragma once
#include <QByteArray>
#include <QString>

namespace forms {

// Trim as the forms runtime does it: the space character only, so tabs and
// line breaks count as text.
QString Trim(const QString &text);

// Bytes of a text file in the system's code page: UTF-8, or Windows-1252
// when the bytes are not valid UTF-8.
QString decodeSystemText(const QByteArray &bytes);

} // namespace forms
