/*
 * Paints a client area opaque: the back colour over the whole rectangle, then any background image
 * unscaled at the origin.
 */
#include "clientarea.h"

#include <QPainter>

namespace forms {

ClientArea::ClientArea(QWidget *parent, OleColor backColor, Picture background)
    : QWidget(parent)
    , m_backColor(backColor)
    , m_background(std::move(background))
{
    // The fill covers every pixel, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), oleToColor(m_backColor));
    if (hasImage(m_background))
        painter.drawImage(0, 0, m_background->image);
}

} // namespace forms
