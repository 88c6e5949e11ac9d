/*
 * Draws onto a QImage with a QPainter: an outline through two corners given in any order, and
 * unsmoothed text placed by its top-left corner rather than its baseline.
 */
#include "surfacepaint.h"

#include <QPainter>

namespace surface {

void drawBox(QImage &image, QPoint corner1, QPoint corner2, QColor color)
{
    const int left = qMin(corner1.x(), corner2.x()), right = qMax(corner1.x(), corner2.x());
    const int top = qMin(corner1.y(), corner2.y()), bottom = qMax(corner1.y(), corner2.y());
    QPainter painter(&image);
    // Four 1-pixel strips, and the +1 keeps both corners inside the box: corners (2,5) and (6,3)
    // give left 2, right 6, top 3, bottom 5, so the strips are 5 wide and 3 tall.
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
    // drawText places the baseline at the point, so adding the ascent puts the top of the text at
    // y.
    painter.drawText(QPoint(x, y + QFontMetrics(crisp).ascent()), text);
}

} // namespace surface
