/*
 * Timer gives seconds since midnight; sleep blocks through QThread.
 */
#include "clock.h"

#include <QThread>
#include <QTime>

namespace forms {

float Clock::Timer()
{
    // Example: 00:00:01.250 is 1250 ms, giving 1.25.
    return float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

void Clock::sleep(int ms)
{
    QThread::msleep(ulong(ms));
}

} // namespace forms
