#include "graphicalcheckbox.h"

#include "forms/mouseevents.h"

#include <QPainter>

GraphicalCheckBox::GraphicalCheckBox(QWidget *parent)
    : QWidget(parent)
{
    // This keeps key clicks from also reaching the piano window.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
}

void GraphicalCheckBox::setValue(int16_t value)
{
    // Setting the same value skips the repaint, so repeated NoteOff calls cost nothing.
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void GraphicalCheckBox::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void GraphicalCheckBox::setBackColor(forms::OleColor color)
{
    m_backColor = color;
    update();
}

void GraphicalCheckBox::setForeColor(forms::OleColor color)
{
    m_foreColor = color;
    update();
}

void GraphicalCheckBox::paintEvent(QPaintEvent *)
{
    const bool down = m_value == 1;
    const QColor light = forms::oleToColor(0x80000014u);  // button highlight
    const QColor shadow = forms::oleToColor(0x80000010u); // button shadow
    const QColor dark = forms::oleToColor(0x80000015u);   // 3D dark shadow
    const QColor face3d = forms::oleToColor(0x80000016u); // 3D light
    QColor back = forms::oleToColor(m_backColor);
    if (down) {
        // Pushed in: the face goes half-way to the shadow colour, so a
        // pressed key stands out from its neighbours, white or black.
        back = QColor((back.red() + shadow.red()) / 2, (back.green() + shadow.green()) / 2,
                      (back.blue() + shadow.blue()) / 2);
    }

    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), back);

    // The top and left lines stop one pixel short, so the bottom-right colour owns both far
    // corners.
    auto frame = [&](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        p.setPen(topLeft);
        p.drawLine(r.left(), r.bottom() - 1, r.left(), r.top());
        p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
        p.setPen(bottomRight);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    };
    const QRect outer(0, 0, w, h);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    // When pushed in, the dark colours go top-left and the light ones bottom-right, which turns
    // the raised look into a sunken one.
    if (down) {
        frame(outer, dark, light);
        frame(inner, shadow, face3d);
    } else {
        frame(outer, light, dark);
        frame(inner, face3d, shadow);
    }

    QRect textArea = rect().adjusted(3, 3, -3, -3);
    // The caption moves one pixel down and to the right while pushed in, to match the sunken
    // frame.
    if (down)
        textArea.translate(1, 1);
    p.setPen(forms::oleToColor(m_foreColor));
    p.setFont(font());
    p.drawText(textArea, Qt::AlignCenter, m_caption);

    if (hasFocus()) {
        QPen dotted(forms::oleToColor(m_foreColor));
        dotted.setStyle(Qt::DotLine);
        p.setPen(dotted);
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void GraphicalCheckBox::mousePressEvent(QMouseEvent *event)
{
    // The press is only reported; m_value is left for the owning window to set.
    const forms::MouseArgs a = forms::mouseArgs(event, forms::inTwips);
    emit MouseDown(a.Button, a.Shift, a.X, a.Y);
}

void GraphicalCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    const forms::MouseArgs a = forms::mouseArgs(event, forms::inTwips);
    emit MouseUp(a.Button, a.Shift, a.X, a.Y);
}
