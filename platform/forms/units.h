#pragma once
// Numbers and colours as the program stores and computes them: twips,
// half-to-even rounding, 16/32-bit conversions that raise run-time errors,
// OLE colours and -1/0 Booleans.
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

namespace forms {

constexpr int TwipsPerPixel = 15;

constexpr int16_t True = -1;
constexpr int16_t False = 0;

// Rounds to the nearest whole number, halves to the even neighbour.
double roundHalfEven(double value);

// Conversions to 16- and 32-bit whole numbers: rounded half to even; a value
// outside the range raises run-time error 6 (Overflow).
int16_t toInt16(double value);
int32_t toInt32(double value);

// Decimal text to a number: leading/trailing spaces allowed; text that is
// not a number raises run-time error 13 (Type mismatch).
double textToNumber(const QString &text);
int16_t textToInt16(const QString &text);

int pixelsToTwips(int pixels);
int16_t twipsToPixels(double twips);

// OLE colours: 0x00BBGGRR, or 0x800000nn for system colour nn.
using OleColor = uint32_t;
constexpr bool isSystemColor(OleColor c) { return (c & 0x80000000u) != 0; }

// The classic system colour for an index, if that index exists.
std::optional<uint32_t> systemColorRef(int index);

// OleTranslateColor: a COLORREF (0x00BBGGRR) for a plain or system colour;
// nothing for a system index that does not exist or a malformed value.
std::optional<uint32_t> translateOleColor(OleColor color);

// COLORREF (0x00BBGGRR) to QColor and back.
QColor colorFromRef(uint32_t colorRef);
uint32_t refFromColor(const QColor &color);

// Translate and convert; an untranslatable colour gives black.
QColor oleToColor(OleColor color);

} // namespace forms
