#pragma once
// A vertical scroll bar whose Min is the value at its top end and Max the
// value at its bottom end, whichever is larger (Min 127, Max 0 puts 127 at
// the top). Change is raised whenever Value changes.
#include <QScrollBar>

class VScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit VScrollBar(QWidget *parent = nullptr);

    int16_t Min() const { return m_min; }
    int16_t Max() const { return m_max; }
    void setRange(int16_t min, int16_t max);

    int16_t Value() const;
    void setValue(int16_t value);

    void setSmallChange(int16_t step) { setSingleStep(step); }
    void setLargeChange(int16_t step) { setPageStep(step); }

signals:
    void Change();

private:
    int16_t m_min = 0;
    int16_t m_max = 32767;
};
