#pragma once
// Drawing on a control's off-screen images as the classic graphics calls
// do it: key-colour copies, boxes through two corners, text at a point, and
// a window shape taken from a mask image.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>

namespace surface {

// TransparentBlt without stretching: copies w x h pixels from (sx, sy) of
// src to (x, y) of dst, leaving out the pixels of keyColor; clipped to both.
void TransparentBlt(QImage &dst, int x, int y, int w, int h, const QImage &src, int sx, int sy, QRgb keyColor);

// A 1-pixel solid outline through both corners, both included; unfilled.
void drawBox(QImage &image, QPoint corner1, QPoint corner2, QColor color);

// One line of text with its top-left at (x, y), no background box, no
// smoothing (so no pixel of the text blends into the background).
void textOut(QImage &image, int x, int y, const QString &text, const QFont &font, QColor color);

// The pixels of area whose colour differs from maskColor.
QRegion regionUnlike(const QImage &mask, const QRect &area, QRgb maskColor);

} // namespace surface
