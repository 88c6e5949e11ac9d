#include "blit.h"

#include <QBitmap>
#include <QPainter>

namespace gdi {

namespace {

// The part of a w x h copy from (sx, sy) of src to (x, y) of dst that lies
// inside both: the source rectangle and the target's top-left.
bool clip(const QImage &dst, int x, int y, int w, int h, const QImage &src, int sx, int sy, QRect &from, QPoint &to)
{
    const QRect source(sx, sy, w, h);
    const QRect clippedSource = source.intersected(src.rect());
    const QRect target(QPoint(x, y) + (clippedSource.topLeft() - source.topLeft()), clippedSource.size());
    const QRect clippedTarget = target.intersected(dst.rect());
    if (clippedTarget.isEmpty())
        return false;
    from = QRect(clippedSource.topLeft() + (clippedTarget.topLeft() - target.topLeft()), clippedTarget.size());
    to = clippedTarget.topLeft();
    return true;
}

// The pixels of image (all of it) whose colour differs from key. The mask
// paints the key's pixels white, and a bitmap's region is its black pixels.
QRegion unlike(const QImage &image, QRgb key)
{
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    return QRegion(QBitmap::fromImage(opaque.createMaskFromColor(key | 0xFF000000u, Qt::MaskInColor)));
}

} // namespace

void BitBlt(QImage &dst, int x, int y, int w, int h, const QImage &src, int sx, int sy)
{
    QRect from;
    QPoint to;
    if (!clip(dst, x, y, w, h, src, sx, sy, from, to))
        return;
    QPainter painter(&dst);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(to, src, from);
}

void TransparentBlt(QImage &dst, int x, int y, int w, int h, const QImage &src, int sx, int sy, QRgb keyColor)
{
    if (dst.format() != QImage::Format_RGB32 && dst.format() != QImage::Format_ARGB32)
        dst = dst.convertToFormat(QImage::Format_RGB32);
    QRect from;
    QPoint to;
    if (!clip(dst, x, y, w, h, src, sx, sy, from, to))
        return;
    const QImage part = src.copy(from).convertToFormat(QImage::Format_RGB32);
    QPainter painter(&dst);
    painter.setClipRegion(unlike(part, keyColor).translated(to));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(to, part);
}

QRegion regionUnlike(const QImage &image, const QRect &area, QRgb maskColor)
{
    const QRect bounded = area.intersected(image.rect());
    if (bounded.isEmpty())
        return {};
    return unlike(image.copy(bounded), maskColor).translated(bounded.topLeft());
}

} // namespace gdi
