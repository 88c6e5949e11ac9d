#include "vscrollbar.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>

// Qt's scroll bar always has its minimum at the top: its position counts
// from Min towards Max.

VScrollBar::VScrollBar(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
    QScrollBar::setRange(0, m_max);
    connect(this, &QScrollBar::valueChanged, this, [this] { emit Change(); });
}

void VScrollBar::setRange(int16_t min, int16_t max)
{
    // Value keeps its number where the new range holds it; Qt's position
    // moves all the same, which must not look like a change.
    const int16_t before = Value();
    {
        const QSignalBlocker blocker(this);
        m_min = min;
        m_max = max;
        QScrollBar::setRange(0, std::abs(max - min));
        setValue(before);
    }
    if (Value() != before)
        emit Change();
}

int16_t VScrollBar::Value() const
{
    return int16_t(m_max >= m_min ? m_min + value() : m_min - value());
}

void VScrollBar::setValue(int16_t value)
{
    const int lo = std::min(m_min, m_max);
    const int hi = std::max(m_min, m_max);
    const int v = std::clamp(int(value), lo, hi);
    QScrollBar::setValue(m_max >= m_min ? v - m_min : m_min - v);
}
