#pragma once
// A picture box with a persistent drawing buffer: drawing goes into an image
// of the box's own size, whether the box is shown or not; what is drawn stays
// until drawn over, and the box shows that image. A new buffer, or the part
// added when the box grows, is filled with the back colour. The picture is
// the box's background: clearing the box (or changing its back colour)
// shows it again.
#include "mouseevents.h"
#include "picture.h"
#include "units.h"

#include <QImage>
#include <QWidget>

namespace forms {

class PictureBox : public StandardMouseEvents<QWidget, PictureBox>
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // The buffer always has the box's current size, shown or hidden.
    QImage &buffer();
    const QImage &buffer() const;

    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color);

    // Picture: drawn into the buffer at 0, 0 (the box does not stretch it).
    const Picture &picture() const { return m_picture; }
    void setPicture(Picture picture);

    // Clears the buffer to the back colour and the picture.
    void Cls();
    // Shows the buffer on the screen now.
    void Refresh() { repaint(); }

signals:
    void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void syncBufferSize() const;

    mutable QImage m_buffer;
    OleColor m_backColor = 0x8000000Fu; // button face
    Picture m_picture;
};

} // namespace forms
