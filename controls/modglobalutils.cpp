/*
 * Implements the panel's drawing helpers. DrawGradient and BlendColors both turn OLE colours into
 * RGB through TranslateOleColor; the gradient path then spreads each 8-bit channel to the 16 bits
 * a TRIVERTEX holds through SetVertexColor and ToUShortComponent.
 */
#include "modglobalutils.h"

#include "forms/runtimeerror.h"
#include "forms/units.h"

#include <limits>

namespace modGlobalUtils {

namespace {

// 32-bit whole-number arithmetic that fails with the overflow error.
int32_t checked(int64_t value)
{
    // Any result outside the 32-bit range raises run-time error 6.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw forms::RuntimeError(6);
    return int32_t(value);
}

} // namespace

void DrawRoundRect(gdi::HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t radius)
{
    gdi::RoundRect(hdc, left, top, right, bottom, radius, radius);
}

void DrawGradient(gdi::HDC hdc, int32_t color1, int32_t color2, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, int32_t fillStyle)
{
    // Only 0 keeps mode 0; any other fillStyle, negative included, becomes 1.
    const int32_t mode = fillStyle == 0 ? 0 : 1;
    gdi::RECT rect{left, top, right, bottom};
    GradientFillRect(hdc, rect, color1, color2, mode);
}

void GradientFillRect(gdi::HDC hdc, gdi::RECT &rect, int32_t color1, int32_t color2, int32_t mode)
{
    int32_t palette = 0;
    // An untranslatable colour is -1 here, and SetVertexColor reads it as white.
    const int32_t c1 = TranslateOleColor(color1, palette);
    const int32_t c2 = TranslateOleColor(color2, palette);
    gdi::TRIVERTEX vertices[2];
    vertices[0].x = rect.left;
    vertices[0].y = rect.top;
    SetVertexColor(vertices[0], c1);
    vertices[1].x = rect.right;
    vertices[1].y = rect.bottom;
    SetVertexColor(vertices[1], c2);
    // One rectangle spanning vertex 0 (top left) to vertex 1 (bottom right).
    const gdi::GRADIENT_RECT mesh{0, 1};
    gdi::GradientFill(hdc, vertices, 2, &mesh, 1, uint32_t(mode));
}

int32_t TranslateOleColor(int32_t color, int32_t &hPal)
{
    const auto rgb = forms::translateOleColor(uint32_t(color));
    return rgb ? int32_t(*rgb) : -1;
}

void SetVertexColor(gdi::TRIVERTEX &vertex, int32_t color)
{
    const uint32_t c = uint32_t(color);
    // Each byte becomes the high byte of a 16-bit channel, so red 0xC8 gives 0xC800; green already
    // sits in that position, so it is only masked.
    ToUShortComponent(vertex.Red, int32_t((c & 0xFF) * 256));
    ToUShortComponent(vertex.Green, int32_t(c & 0xFF00));
    ToUShortComponent(vertex.Blue, int32_t(((c >> 16) & 0xFF) * 256));
}

void ToUShortComponent(uint16_t &field, int32_t value)
{
    // For the values SetVertexColor passes, whole multiples of 256 up to 0xFF00, both branches
    // return value itself.
    if (value & 0x8000)
        field = uint16_t((value & 0x7F00) | 0x8000);
    else
        field = uint16_t(value);
}

int32_t BlendColors(int32_t color1, int32_t color2, int32_t alpha)
{
    int32_t palette = 0;
    const int32_t c1 = TranslateOleColor(color1, palette);
    const int32_t c2 = TranslateOleColor(color2, palette);
    auto blend = [&](int shift) {
        const int32_t ch1 = (c1 >> shift) & 0xFF;
        const int32_t ch2 = (c2 >> shift) & 0xFF;
        // Each product is checked, so an alpha far outside 0..255 can raise error 6. With color1
        // red 200, color2 red 100 and alpha 128, the red part is 127*100/255 + 200*128/255 = 49.8
        // + 100.4, which toInt32 makes 150.
        const int32_t inverse = checked(int64_t(255) - alpha);
        const double sum = double(checked(int64_t(inverse) * ch2)) / 255.0
                           + double(checked(int64_t(ch1) * alpha)) / 255.0;
        return forms::toInt32(sum);
    };
    const int32_t blue = blend(16);
    const int32_t green = blend(8);
    const int32_t red = blend(0);
    // The parts are packed as red + 256 * green + 65536 * blue.
    return checked(int64_t(red) + checked(int64_t(256) * green) + checked(int64_t(65536) * blue));
}

} // namespace modGlobalUtils
