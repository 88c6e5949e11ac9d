#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <random>
#include <span>

struct ModMain;

/// The memory game's own routines: waiting, shuffling and reading its sounds.
/// The clock and the random generator are handed in, so that a game can run
/// against a fake time and a fixed seed.
class ModMemory
{
public:
    /// The time of day as the game reads it, and a short wait that leaves
    /// the processor to others.
    class Clock
    {
    public:
        virtual ~Clock() = default;
        /// Seconds since midnight.
        virtual float Timer();
        /// Blocks the calling thread for about ms milliseconds; no events are
        /// handled meanwhile.
        virtual void sleep(int ms);
    };

    /// Uniform numbers in [0, 1), reseeded by Randomize.
    class Random
    {
    public:
        virtual ~Random() = default;
        virtual void Randomize(float seed);
        virtual float Rnd();

    private:
        std::mt19937 m_engine;
    };

    ModMemory(const ModMain &modMain, Clock &clock, Random &random);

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

    Clock &clock() { return m_clock; }
    Random &random() { return m_random; }

private:
    const ModMain &m_modMain;
    Clock &m_clock;
    Random &m_random;
};
