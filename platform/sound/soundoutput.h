#pragma once
// WAV playback in the manner of sndPlaySoundA / PlaySoundA. One WAV channel:
// a new sound stops the one still playing. Asynchronous calls return at
// once; synchronous ones return when the sound has finished (after its
// duration also when no audio device exists). A missing, empty or unplayable
// sound gives silence, no message and no error.
#include <QByteArray>
#include <QString>
#include <cstdint>

constexpr uint32_t SND_SYNC = 0x0000;
constexpr uint32_t SND_ASYNC = 0x0001;
constexpr uint32_t SND_NODEFAULT = 0x0002;
constexpr uint32_t SND_MEMORY = 0x0004;
constexpr uint32_t SND_NOSTOP = 0x0010;
constexpr uint32_t SND_PURGE = 0x0040;
constexpr uint32_t SND_FILENAME = 0x00020000;

class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // sndPlaySoundA with a file name. Returns true when the sound started
    // (or, synchronous, was played).
    virtual bool sndPlaySoundA(const QString &fileName, uint32_t flags) = 0;
    // sndPlaySoundA with SND_MEMORY: wavImage holds a whole WAV file.
    virtual bool sndPlaySoundA(const QByteArray &wavImage, uint32_t flags) = 0;
    // PlaySoundA with a file name (SND_FILENAME) and no module.
    virtual bool PlaySoundA(const QString &name, uint32_t flags) = 0;
};
