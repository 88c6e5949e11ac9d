/*
 * Paints the flat frame. Each setter stores its value and asks for a repaint. paintEvent fills the
 * back colour, then draws the border with its top edge lowered by half the font height whenever
 * there is a caption. It then blanks a strip as wide as the caption over that edge and writes the
 * caption in it.
 */
#include "flatframe.h"

#include <QPainter>

namespace {
// Where the caption starts, from the frame's left edge.
constexpr int CaptionIndent = 6;
} // namespace

FlatFrame::FlatFrame(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Every paint fills the whole rect, so nothing behind the frame needs drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FlatFrame::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void FlatFrame::setBackColor(forms::OleColor color)
{
    m_backColor = color;
    update();
}

void FlatFrame::setForeColor(forms::OleColor color)
{
    m_foreColor = color;
    update();
}

void FlatFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor back = forms::oleToColor(m_backColor);
    const QColor fore = forms::oleToColor(m_foreColor);
    painter.fillRect(rect(), back);

    const QFontMetrics metrics(font());
    // With no caption the border starts at the very top and no strip is drawn.
    const int lineY = m_caption.isEmpty() ? 0 : metrics.height() / 2;
    painter.setPen(fore);
    painter.drawRect(QRect(0, lineY, width() - 1, height() - 1 - lineY));

    if (m_caption.isEmpty())
        return;
    const QRect captionRect(CaptionIndent, 0, metrics.horizontalAdvance(m_caption), metrics.height());
    painter.fillRect(captionRect, back);
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}
