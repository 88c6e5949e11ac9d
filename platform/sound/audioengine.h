#pragma once
// Plays decoded sound on two channels (sound effects and speech) through the
// sound server. Everything that talks to the server lives on a thread of
// its own with its own event loop, so sound goes on while the caller's
// thread is blocked, and no call from the caller's thread waits on the
// server. A new sound on a channel stops the one playing there. A sound
// that the server does not start within about two seconds, or that it
// stops taking, goes on silently for its duration, as every sound does
// without a server; each sound looks for the server anew, so one that
// starts, comes back or answers again later is heard.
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
    // The sound server's default output, or none: every sound then plays
    // silently.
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
    // not still waiting for the server to take it).
    bool isHeard(Channel channel) const;

    // Stops every sound, closes the connection to the server and ends the
    // engine's thread, waiting for it at most `wait`. False when the thread
    // did not end in that time: it is left to itself, and the process has
    // to end without its static destructors. Later calls play nothing.
    bool end(std::chrono::milliseconds wait);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr;
    AudioWorker *m_worker = nullptr;
};
