/*
 * Keeps a box-sized RGB32 image that drawing and clearing write into and paint events copy to the
 * screen. Every access goes through syncBufferSize, so the image follows the widget's size even
 * while hidden; Cls, and through it setBackColor and setPicture, refills it and schedules a
 * repaint.
 */
#include "picturebox.h"

#include <QPainter>

namespace forms {

PictureBox::PictureBox(QWidget *parent)
    : StandardMouseEvents(parent)
{
    // The box measures in pixels.
    mouse().setScale(inPixels);
    setAttribute(Qt::WA_NoMousePropagation);
    // paintEvent covers every exposed pixel from the buffer, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_buffer = QImage(QSize(1, 1), QImage::Format_RGB32);
    m_buffer.fill(oleToColor(m_backColor));
}

void PictureBox::setBackColor(OleColor color)
{
    m_backColor = color;
    // Clearing repaints the whole buffer in the new colour, so anything drawn before is lost.
    Cls();
}

void PictureBox::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    Cls();
}

void PictureBox::Cls()
{
    syncBufferSize();
    m_buffer.fill(oleToColor(m_backColor));
    // The picture is the box's background: clearing shows it again.
    if (hasImage(m_picture)) {
        QPainter painter(&m_buffer);
        painter.drawImage(0, 0, m_picture->image);
    }
    update();
}

QImage &PictureBox::buffer()
{
    syncBufferSize();
    return m_buffer;
}

const QImage &PictureBox::buffer() const
{
    syncBufferSize();
    return m_buffer;
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    syncBufferSize();
}

void PictureBox::syncBufferSize() const
{
    // A null QImage has no pixels, so the buffer is never smaller than 1 x 1. Content stays at the
    // top left: growing 100 x 50 to 120 x 50 fills columns 100 to 119 with the back colour, not
    // the picture, and shrinking loses the cut-off part for good.
    const QSize newSize = size().expandedTo(QSize(1, 1));
    if (newSize == m_buffer.size())
        return;
    QImage grown(newSize, QImage::Format_RGB32);
    grown.fill(oleToColor(m_backColor));
    QPainter painter(&grown);
    painter.drawImage(0, 0, m_buffer);
    // The painter must release grown before it is moved into m_buffer.
    painter.end();
    m_buffer = std::move(grown);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    syncBufferSize();
    QPainter painter(this);
    // The buffer sits at the widget's origin, so the damaged rectangle is copied at the same
    // coordinates.
    painter.drawImage(event->rect(), m_buffer, event->rect());
}

} // namespace forms
