#include "modmemory.h"

#include "app/modmain.h"
#include "forms/clock.h"
#include "forms/fileread.h"
#include "forms/paths.h"
#include "forms/random.h"

#include <cmath>

namespace {
constexpr float SecondsPerDay = 86400.0f;
constexpr int PauseStepMs = 10;
} // namespace

ModMemory::ModMemory(const ModMain &modMain, forms::Clock &clock, forms::Random &random)
    : m_modMain(modMain)
    , m_clock(clock)
    , m_random(random)
{
}

void ModMemory::Pause(float seconds)
{
    // Sleeping without handling events keeps the window still, as a busy
    // wait would, without spending the processor; input stays queued.
    const float start = m_clock.Timer();
    for (;;) {
        float passed = m_clock.Timer() - start;
        if (passed < 0.0f)
            passed += SecondsPerDay;
        if (passed >= seconds)
            return;
        m_clock.sleep(PauseStepMs);
    }
}

void ModMemory::ShuffleNumbers(int16_t n, std::span<int16_t> a)
{
    for (int16_t i = 1; i <= n; ++i)
        a[i] = i;
    for (int16_t i = n; i >= 2; --i) {
        const float r = m_random.Rnd();
        const auto j = int16_t(std::floor(double(r) * i) + 1);
        std::swap(a[i], a[j]);
    }
}

QByteArray ModMemory::LoadWave(const QString &name) const
{
    // A device or pipe in the Sounds folder must not hang the window.
    return forms::readRegularFile(forms::joinPath(m_modMain.ProgramFolder, QStringLiteral("\\Sounds\\") + name),
                                  forms::MediaFileCap);
}
