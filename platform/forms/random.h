#pragma once
// Rnd and Randomize: the program-wide random numbers of the forms runtime.
#include <random>

namespace forms {

// Uniform single-precision numbers in [0, 1). Rnd is virtual so that a test
// can hand out numbers of its own.
class Random
{
public:
    virtual ~Random() = default;
    // Reseeds from seed; the same seed gives the same numbers.
    virtual void Randomize(float seed);
    // Reseeds from the system clock.
    virtual void Randomize();
    virtual float Rnd();

private:
    std::mt19937 m_engine;
};

} // namespace forms
