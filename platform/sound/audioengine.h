#pragma once
// Plays decoded sound on two channels (sound effects and speech) through the
// system's audio output. The sinks live on a thread of their own with its own
// event loop, so sound goes on while the caller's thread is blocked. A new
// sound on a channel stops the one playing there. Without an audio device a
// sound "plays" silently for its duration; on the system's output each sound
// looks for the sound server again, so one that starts or comes back later is
// heard.
#include "pcm.h"
#include "pcmstream.h"

#include <QThread>
#include <array>
#include <atomic>
#include <memory>

class AudioWorker;

class AudioEngine
{
public:
    enum class Channel { Wav = 0, Speech = 1 };
    // The system's default output, or none: every sound then plays silently.
    enum class Output { System, None };

    explicit AudioEngine(Output output = Output::System);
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
    bool hasDevice() const;

private:
    friend class AudioWorker;
    struct ChannelState
    {
        std::atomic<int> generation{0};
        std::atomic<bool> playing{false};
    };
    std::array<ChannelState, 2> m_channels;
    QThread m_thread;
    AudioWorker *m_worker = nullptr;
};
