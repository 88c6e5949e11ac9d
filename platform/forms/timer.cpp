/*
 * Wraps a QTimer whose running state follows Interval and Enabled through update; each tick emits
 * timeout, then runs the handler guarded.
 */
#include "timer.h"
#include "runtimeerror.h"

namespace forms {

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        emit timeout();
        if (m_handler)
            guarded(m_handler);
    });
}

void Timer::setInterval(int ms)
{
    const bool changed = ms != m_interval;
    m_interval = ms;
    // Stopping lets update start it again with the new count; an unchanged interval leaves a
    // running timer alone.
    if (changed && m_timer.isActive())
        m_timer.stop();
    update();
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

void Timer::update()
{
    if (m_enabled && m_interval > 0) {
        if (!m_timer.isActive())
            m_timer.start(m_interval);
    } else {
        m_timer.stop();
    }
}

} // namespace forms
