#include "surfacepaint.h"

#include <QPainter>

namespace surface {

void TransparentBlt(QImage &dst, int x, int y, int w, int h, const QImage &src, int sx, int sy, QRgb keyColor)
{
    const QImage source = src.convertToFormat(QImage::Format_RGB32);
    if (dst.format() != QImage::Format_RGB32 && dst.format() != QImage::Format_ARGB32)
        dst = dst.convertToFormat(QImage::Format_RGB32);
    const QRgb key = keyColor & 0xFFFFFF;
    for (int row = 0; row < h; ++row) {
        const int sy2 = sy + row, dy = y + row;
        if (sy2 < 0 || sy2 >= source.height() || dy < 0 || dy >= dst.height())
            continue;
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(sy2));
        auto *out = reinterpret_cast<QRgb *>(dst.scanLine(dy));
        for (int col = 0; col < w; ++col) {
            const int sx2 = sx + col, dx = x + col;
            if (sx2 < 0 || sx2 >= source.width() || dx < 0 || dx >= dst.width())
                continue;
            if ((in[sx2] & 0xFFFFFF) != key)
                out[dx] = in[sx2] | 0xFF000000;
        }
    }
}

void drawBox(QImage &image, QPoint corner1, QPoint corner2, QColor color)
{
    const int left = qMin(corner1.x(), corner2.x()), right = qMax(corner1.x(), corner2.x());
    const int top = qMin(corner1.y(), corner2.y()), bottom = qMax(corner1.y(), corner2.y());
    QPainter painter(&image);
    painter.fillRect(QRect(left, top, right - left + 1, 1), color);
    painter.fillRect(QRect(left, bottom, right - left + 1, 1), color);
    painter.fillRect(QRect(left, top, 1, bottom - top + 1), color);
    painter.fillRect(QRect(right, top, 1, bottom - top + 1), color);
}

void textOut(QImage &image, int x, int y, const QString &text, const QFont &font, QColor color)
{
    QFont crisp = font;
    crisp.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&image);
    painter.setFont(crisp);
    painter.setPen(color);
    painter.drawText(QPoint(x, y + QFontMetrics(crisp).ascent()), text);
}

QRegion regionUnlike(const QImage &mask, const QRect &area, QRgb maskColor)
{
    const QImage image = mask.convertToFormat(QImage::Format_RGB32);
    const QRect bounded = area.intersected(image.rect());
    const QRgb key = maskColor & 0xFFFFFF;
    QRegion region;
    // Runs of kept pixels, row by row.
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int runStart = -1;
        for (int x = bounded.left(); x <= bounded.right() + 1; ++x) {
            const bool kept = x <= bounded.right() && (line[x] & 0xFFFFFF) != key;
            if (kept && runStart < 0)
                runStart = x;
            else if (!kept && runStart >= 0) {
                region += QRect(runStart, y, x - runStart, 1);
                runStart = -1;
            }
        }
    }
    return region;
}

} // namespace surface
