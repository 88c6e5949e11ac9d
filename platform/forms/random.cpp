#include "random.h"

#include <bit>
#include <chrono>
#include <cstdint>

namespace forms {

void Random::Randomize(float seed)
{
    m_engine.seed(std::bit_cast<uint32_t>(seed));
}

void Random::Randomize()
{
    m_engine.seed(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

float Random::Rnd()
{
    // 24 random bits fill a float's mantissa exactly, so the result never
    // rounds up to 1.
    return float(m_engine() >> 8) * (1.0f / 16777216.0f);
}

} // namespace forms
