#pragma once
#include "forms/units.h"

#include <QString>
#include <QWidget>

/// A frame control with flat appearance: filled with its back colour, a
/// single-line border whose top edge runs through the middle of the caption,
/// and the caption on that edge over the back colour. It holds other
/// controls and takes no focus.
class FlatFrame : public QWidget
{
    Q_OBJECT
public:
    explicit FlatFrame(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setBackColor(forms::OleColor color);
    void setForeColor(forms::OleColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    forms::OleColor m_backColor = 0x8000000Fu;
    forms::OleColor m_foreColor = 0x80000012u;
};
