#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

struct ModMain;
namespace forms {
class Clock;
class Random;
} // namespace forms

/// The memory game's own routines: waiting, shuffling and reading its sounds.
/// The clock and the random generator are handed in, so that a game can run
/// against a fake time and a fixed seed.
class ModMemory
{
public:
    ModMemory(const ModMain &modMain, forms::Clock &clock, forms::Random &random);

    /// Returns once `seconds` have passed on the clock, also across midnight.
    /// Nothing is handled meanwhile: input given during the wait stays queued
    /// and is handled afterwards, in order.
    void Pause(float seconds);
    /// Fills a[1..n] with a random permutation of 1..n (Fisher-Yates); a[0]
    /// and anything above n stay as they are.
    void ShuffleNumbers(int16_t n, std::span<int16_t> a);
    /// The whole content of the file `name` in the Sounds folder beside the
    /// program; empty when it cannot be read.
    QByteArray LoadWave(const QString &name) const;

    forms::Clock &clock() { return m_clock; }
    forms::Random &random() { return m_random; }

private:
    const ModMain &m_modMain;
    forms::Clock &m_clock;
    forms::Random &m_random;
};
