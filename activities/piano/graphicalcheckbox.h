#pragma once
// A check box in the graphical style: it looks like a push button and is
// drawn pushed in while its Value is 1. The value belongs to the window that
// uses it: the control never changes it by itself, neither on a click nor on
// the space bar. Any mouse button raises MouseDown and MouseUp.
#include "forms/units.h"

#include <QWidget>

class GraphicalCheckBox : public QWidget
{
    Q_OBJECT
public:
    explicit GraphicalCheckBox(QWidget *parent = nullptr);

    int16_t Value() const { return m_value; }
    void setValue(int16_t value);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    void setBackColor(forms::OleColor color);
    void setForeColor(forms::OleColor color);

signals:
    // Button 1 left, 2 right, 4 middle; X and Y in twips.
    void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void MouseUp(int16_t Button, int16_t Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int16_t m_value = 0;
    QString m_caption;
    forms::OleColor m_backColor = 0x8000000Fu;
    forms::OleColor m_foreColor = 0x80000012u;
};
