#include "winmmsound.h"
#include "audioengine.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {
// How long a synchronous sound may wait for the server's end of playback
// after its own duration: the server's buffer and a slow start.
constexpr int EndOfPlaybackMs = 500;
} // namespace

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
        // Wait out the duration, and the server's end of playback when it
        // plays the sound, a moment at most: not for a server that has yet
        // to take it (one that does not answer).
        QDeadlineTimer duration(pcm->durationMs());
        QDeadlineTimer limit(pcm->durationMs() + EndOfPlaybackMs);
        while (!limit.hasExpired() && (!duration.hasExpired() || m_engine.isHeard(wav)))
            QThread::msleep(5);
    }
    return true;
}
