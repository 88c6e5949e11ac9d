#include "winmmsound.h"
#include "audioengine.h"

#include <QDeadlineTimer>
#include <QThread>

WinmmSound::WinmmSound(AudioEngine &engine)
    : m_engine(engine)
{
}

bool WinmmSound::sndPlaySoundA(const QString &fileName, uint32_t flags)
{
    return play({}, false, fileName, flags & ~SND_MEMORY);
}

bool WinmmSound::sndPlaySoundA(const QByteArray &wavImage, uint32_t flags)
{
    return play(wavImage, true, {}, flags | SND_MEMORY);
}

bool WinmmSound::PlaySoundA(const QString &name, uint32_t flags)
{
    return play({}, false, name, flags);
}

bool WinmmSound::play(const QByteArray &image, bool fromMemory, const QString &fileName, uint32_t flags)
{
    constexpr auto wav = AudioEngine::Channel::Wav;
    if ((flags & SND_NOSTOP) && m_engine.isPlaying(wav))
        return false;
    // No sound named (or a purge): only the playing sound stops.
    if ((fromMemory && image.isEmpty()) || (!fromMemory && fileName.isEmpty()) || (flags & SND_PURGE)) {
        m_engine.stop(wav);
        return true;
    }
    const auto pcm = fromMemory ? decodeSound(image) : decodeSoundFile(fileName);
    if (!pcm) {
        m_engine.stop(wav);
        return false;
    }
    const bool async = flags & SND_ASYNC;
    m_engine.play(wav, pcm);
    if (!async) {
        // Wait out the duration, and the device's end of playback when an
        // output plays the sound: not for an output that has yet to take it
        // (a sound server that does not answer).
        QDeadlineTimer duration(pcm->durationMs());
        QDeadlineTimer limit(pcm->durationMs() + 2000);
        while (!limit.hasExpired() && (!duration.hasExpired() || m_engine.isHeard(wav)))
            QThread::msleep(5);
    }
    return true;
}
