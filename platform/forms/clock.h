#pragma once
// The time of day as the forms runtime reads it, and a short wait that
// leaves the processor to others.

namespace forms {

class Clock
{
public:
    virtual ~Clock() = default;
    // Seconds since midnight (Timer).
    virtual float Timer();
    // Blocks the calling thread for about ms milliseconds; no events are
    // handled meanwhile.
    virtual void sleep(int ms);
};

} // namespace forms
