#pragma once
// A time of day that moves only while the game sleeps, wrapping at midnight.
#include "forms/clock.h"

#include <cmath>
#include <functional>

class FakeMemoryClock : public forms::Clock
{
public:
    float Timer() override { return float(now); }
    void sleep(int ms) override
    {
        sleptMs += ms;
        now = std::fmod(now + ms / 1000.0, 86400.0);
        if (onSleep)
            onSleep();
    }

    double now = 43200.0; // seconds since midnight
    int sleptMs = 0;
    std::function<void()> onSleep; // runs after each step of a wait
};
