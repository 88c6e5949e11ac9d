#pragma once
// The part of a window below its menu bar, where the controls sit: the back
// colour, then the background picture unscaled from its top-left corner.
#include "picture.h"
#include "units.h"

#include <QWidget>

namespace forms {

class ClientArea : public QWidget
{
    Q_OBJECT
public:
    ClientArea(QWidget *parent, OleColor backColor, Picture background);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OleColor m_backColor;
    Picture m_background;
};

} // namespace forms
