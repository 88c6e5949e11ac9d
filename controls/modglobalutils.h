#pragma once
// Stateless drawing routines of the themed panel: a two-colour gradient over
// a rectangle, a rounded rectangle, OLE colour translation and the blend of
// two colours. They draw on the device context the caller passes.
#include "gdi/gdi.h"

#include <cstdint>

namespace modGlobalUtils {

// Outline of a rectangle whose corner ellipse is radius x radius pixels,
// with the context's current pen.
void DrawRoundRect(gdi::HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t radius);
// color1 at the left edge and color2 at the right (fillStyle 0), or top and
// bottom (any other fillStyle).
void DrawGradient(gdi::HDC hdc, int32_t color1, int32_t color2, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, int32_t fillStyle);
// mode 0 left to right, 1 top to bottom.
void GradientFillRect(gdi::HDC hdc, gdi::RECT &rect, int32_t color1, int32_t color2, int32_t mode);
// The RGB value of an OLE colour, or -1 when it cannot be translated.
int32_t TranslateOleColor(int32_t color, int32_t &hPal);
void SetVertexColor(gdi::TRIVERTEX &vertex, int32_t color);
void ToUShortComponent(uint16_t &field, int32_t value);
// alpha/255 of color1 and (255 - alpha)/255 of color2, per channel, rounded
// half to even. A product beyond 32 bits raises run-time error 6.
int32_t BlendColors(int32_t color1, int32_t color2, int32_t alpha);

} // namespace modGlobalUtils
