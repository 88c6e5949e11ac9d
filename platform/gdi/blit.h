#pragma once
// Copies between plain images and window shapes taken from them, with the
// clipping rules of the classic blits: a copy is clipped to both images.
#include <QImage>
#include <QRegion>

namespace gdi {

// BitBlt with SRCCOPY: copies w x h pixels from (sx, sy) of src to (x, y)
// of dst.
void BitBlt(QImage &dst, int x, int y, int w, int h, const QImage &src, int sx, int sy);

// TransparentBlt without stretching: as BitBlt, leaving out the pixels of
// keyColor (compared without alpha). dst becomes RGB32 unless it is RGB32 or
// ARGB32 already.
void TransparentBlt(QImage &dst, int x, int y, int w, int h, const QImage &src, int sx, int sy, QRgb keyColor);

// The pixels of area whose colour differs from maskColor.
QRegion regionUnlike(const QImage &image, const QRect &area, QRgb maskColor);

} // namespace gdi
