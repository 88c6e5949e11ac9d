#pragma once
// Plays decoded sound on two channels (sound effects and speech) through the
// system's audio output. The sinks live on a thread of their own with its own
// event loop, so sound goes on while the caller's thread is blocked, and no
// call from the caller's thread waits on the sound server. A new sound on a
// channel stops the one playing there. Without an audio device a sound
// "plays" silently for its duration; on the system's output each sound looks
// for the sound server again, so one that starts or comes back later is
// heard.
#include "pcm.h"
#include "pcmstream.h"

#include <array>
#include <atomic>
#include <chrono>
#include <memory>

class AudioWorker;
class QThread;

class AudioEngine
{
public:
    enum class Channel { Wav = 0, Speech = 1 };
    // The system's default output, or none: every sound then plays silently.
    enum class Output { System, None };

    explicit AudioEngine(Output output = Output::System);
    // Ends the thread as end() does, with a short wait.
    ~AudioEngine();
    AudioEngine(const AudioEngine &) = delete;
    AudioEngine &operator=(const AudioEngine &) = delete;

    void play(Channel channel, std::shared_ptr<const Pcm> pcm);
    // Plays a stream while it is made: playback starts with its first chunk
    // and the channel stays busy until its last sample has been played.
    // Stopping the channel does not cancel the stream.
    void play(Channel channel, std::shared_ptr<PcmStream> stream);
    void stop(Channel channel);
    bool isPlaying(Channel channel) const;
    // The channel's sound is on an output that plays it (not silent, and
    // not still waiting for the output to take it).
    bool isHeard(Channel channel) const;
    // False while the device is still being looked for.
    bool hasDevice() const;

    // Stops every sound and ends the engine's thread, waiting for it at
    // most `wait`. False when the thread is held by a sound server that does
    // not answer: it is left to itself, and the process has to end without
    // its static destructors (they would pull the sound system away under
    // it). Later calls play nothing.
    bool end(std::chrono::milliseconds wait);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr;
    AudioWorker *m_worker = nullptr;
};
