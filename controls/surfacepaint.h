#pragma once
// Drawing on a control's off-screen images as the classic graphics calls
// do it: boxes through two corners and text at a point. Copies and shapes
// are gdi's (gdi/blit.h).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace surface {

// A 1-pixel solid outline through both corners, both included; unfilled.
void drawBox(QImage &image, QPoint corner1, QPoint corner2, QColor color);

// One line of text with its top-left at (x, y), no background box, no
// smoothing (so no pixel of the text blends into the background).
void textOut(QImage &image, int x, int y, const QString &text, const QFont &font, QColor color);

} // namespace surface
