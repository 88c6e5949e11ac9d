#pragma once
#include "soundoutput.h"

class AudioEngine;

// The program's sound output: plays on the engine's WAV channel. A
// synchronous play blocks the caller for the sound's duration while the
// engine's thread plays it.
class WinmmSound : public SoundOutput
{
public:
    explicit WinmmSound(AudioEngine &engine);

    bool sndPlaySoundA(const QString &fileName, uint32_t flags) override;
    bool sndPlaySoundA(const QByteArray &wavImage, uint32_t flags) override;
    bool PlaySoundA(const QString &name, uint32_t flags) override;

private:
    bool play(const QByteArray &image, bool fromMemory, const QString &fileName, uint32_t flags);

    AudioEngine &m_engine;
};
