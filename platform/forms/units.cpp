#include "units.h"
#include "runtimeerror.h"

#include <cmath>
#include <limits>

namespace forms {

double roundHalfEven(double value)
{
    return std::nearbyint(value); // default rounding mode: to nearest, ties to even
}

int16_t toInt16(double value)
{
    if (std::isnan(value))
        throw RuntimeError(6);
    const double r = roundHalfEven(value);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        throw RuntimeError(6);
    return static_cast<int16_t>(r);
}

int32_t toInt32(double value)
{
    if (std::isnan(value))
        throw RuntimeError(6);
    const double r = roundHalfEven(value);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        throw RuntimeError(6);
    return static_cast<int32_t>(r);
}

double textToNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw RuntimeError(13);
    return v;
}

int16_t textToInt16(const QString &text)
{
    return toInt16(textToNumber(text));
}

int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

int16_t twipsToPixels(double twips)
{
    return toInt16(twips / TwipsPerPixel);
}

namespace {
// Classic desktop scheme, indexed by system colour number; -1 where no
// colour of that number exists.
constexpr int64_t kSystemColors[] = {
    0xC8D0D4, // 0 scroll bar
    0xA56E3A, // 1 desktop
    0x6A240A, // 2 active caption
    0x808080, // 3 inactive caption
    0xC8D0D4, // 4 menu
    0xFFFFFF, // 5 window background
    0x000000, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0xFFFFFF, // 9 caption text
    0xC8D0D4, // 10 active border
    0xC8D0D4, // 11 inactive border
    0x808080, // 12 application workspace
    0x6A240A, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xC8D0D4, // 15 button face
    0x808080, // 16 button shadow
    0x808080, // 17 grey text
    0x000000, // 18 button text
    0xC8D0D4, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x404040, // 21 3D dark shadow
    0xC8D0D4, // 22 3D light
    0x000000, // 23 tooltip text
    0xE1FFFF, // 24 tooltip background
    -1,       // 25 (none)
    0x800000, // 26 hot-tracked item
    0xF0CAA6, // 27 active caption gradient
    0xC0C0C0, // 28 inactive caption gradient
    0x6A240A, // 29 menu highlight
    0xC8D0D4, // 30 menu bar
};
} // namespace

std::optional<uint32_t> systemColorRef(int index)
{
    if (index < 0 || index >= int(std::size(kSystemColors)) || kSystemColors[index] < 0)
        return std::nullopt;
    return uint32_t(kSystemColors[index]);
}

std::optional<uint32_t> translateOleColor(OleColor color)
{
    if (isSystemColor(color)) {
        if ((color & 0x7FFFFF00u) != 0)
            return std::nullopt;
        return systemColorRef(int(color & 0xFF));
    }
    // The high byte of a plain colour selects a palette; only 0, 1 and 2
    // are defined, and all of them resolve to the RGB value here.
    if ((color >> 24) > 2)
        return std::nullopt;
    return color & 0x00FFFFFFu;
}

QColor colorFromRef(uint32_t colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

uint32_t refFromColor(const QColor &color)
{
    return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}

QColor oleToColor(OleColor color)
{
    return colorFromRef(translateOleColor(color).value_or(0));
}

} // namespace forms
