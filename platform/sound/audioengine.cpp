#include "audioengine.h"
#include "pulseconnection.h"
#include "pulsestream.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <utility>

namespace {
// A short buffer on the server keeps the delay before the first sample small.
constexpr int DeviceBufferMs = 100;
// How often the sounds are topped up on the server.
constexpr int FeedMs = 20;
// How often the server is looked at while a sound waits for it to start.
constexpr int OpeningPollMs = 2;
// How long a sound waits for the server to answer a step of its start, and
// how long a playing sound waits for the server to take more: the rest of it
// is silent then.
constexpr int ServerWaitMs = 2000;
} // namespace

// What the caller's thread and the engine's thread share: it outlives an
// engine whose thread was left behind.
struct AudioEngine::Shared
{
    struct Channel
    {
        std::atomic<int> generation{0};
        std::atomic<bool> playing{false};
        // The generation whose sound the server plays now.
        std::atomic<int> heard{-1};
    };
    std::array<Channel, 2> channels;
};

// Lives on the engine's thread, and so does every part of the sound
// server's client: its connections and streams are made, run and freed
// there only.
class AudioWorker : public QObject
{
public:
    AudioWorker(std::shared_ptr<AudioEngine::Shared> shared, AudioEngine::Output output)
        : m_shared(std::move(shared))
        , m_system(output == AudioEngine::Output::System)
        , m_timer(new QTimer(this))
    {
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, this, [this] {
            for (int ch = 0; ch < 2; ++ch)
                feed(ch);
            schedule();
        });
    }
    ~AudioWorker() override { shutDown(); }

    void start(int ch, int generation, std::shared_ptr<const Pcm> pcm)
    {
        if (!begin(ch, generation))
            return;
        Slot &slot = m_slots[ch];
        slot.pcm = std::move(pcm);
        open(slot, slot.pcm->sampleRate, slot.pcm->channels);
        feed(ch);
        schedule();
    }

    // The stream is pushed to the server as it comes: at once when a chunk
    // arrives, and as the server makes room.
    void startStream(int ch, int generation, std::shared_ptr<PcmStream> stream)
    {
        if (!begin(ch, generation))
            return;
        Slot &slot = m_slots[ch];
        slot.stream = std::move(stream);
        slot.stream->setReadyCallback([this, ch, generation] {
            QMetaObject::invokeMethod(this, [this, ch, generation] {
                if (m_slots[ch].generation == generation) {
                    feed(ch);
                    schedule();
                }
            });
        });
        open(slot, slot.stream->sampleRate(), 1);
        feed(ch);
        schedule();
    }

    void stop(int ch)
    {
        stopSlot(ch);
        schedule();
    }

    // Ends every sound and closes the connection to the server.
    void shutDown()
    {
        for (int ch = 0; ch < 2; ++ch)
            stopSlot(ch);
        m_connection.reset();
        m_timer->stop();
    }

private:
    struct Slot
    {
        int generation = -1;
        std::shared_ptr<const Pcm> pcm;
        // A stream, pushed to the server as it is made; without an output
        // it is taken at the pace of the clock.
        std::shared_ptr<PcmStream> stream;
        QElapsedTimer clock; // since the play
        qint64 taken = 0; // bytes of the sound written or passed in silence
        // The output, while the server takes the sound.
        std::unique_ptr<PulseStream> out;
        bool heard = false;
        qint64 requested = -1;
        QElapsedTimer sinceRequest;

        bool isActive() const { return pcm || stream; }
    };

    enum class Fed { Going, Played, Lost };

    bool begin(int ch, int generation)
    {
        stopSlot(ch);
        if (m_shared->channels[ch].generation.load() != generation)
            return false;
        m_slots[ch].generation = generation;
        m_slots[ch].clock.start();
        return true;
    }

    void open(Slot &slot, int sampleRate, int channels)
    {
        if (!m_system)
            return;
        slot.out = std::make_unique<PulseStream>(PulseConnection::forNewStream(m_connection, ServerWaitMs), sampleRate,
                                                 channels, qint64(sampleRate) * channels * 2 * DeviceBufferMs / 1000);
    }

    void feed(int ch)
    {
        Slot &slot = m_slots[ch];
        if (!slot.isActive())
            return;
        if (slot.out) {
            switch (feedOutput(ch)) {
            case Fed::Going:
                return;
            case Fed::Played:
                finished(ch);
                return;
            case Fed::Lost:
                // The server failed, or does not answer: the rest goes by
                // the clock, and the next sound tries it anew.
                slot.out->giveUp();
                dropOutput(slot);
                setHeard(ch, false);
                break;
            }
        }
        if (slot.stream) {
            const qint64 due = slot.clock.elapsed() * slot.stream->sampleRate() / 1000 * 2 - slot.taken;
            if (due > 0)
                slot.taken += slot.stream->skip(due);
            if (slot.stream->atEnd())
                finished(ch);
        } else if (slot.clock.elapsed() >= slot.pcm->durationMs()) {
            finished(ch);
        }
    }

    Fed feedOutput(int ch)
    {
        Slot &slot = m_slots[ch];
        PulseStream &out = *slot.out;
        switch (out.state()) {
        case PulseStream::State::Opening:
            return out.msSinceProgress() > ServerWaitMs ? Fed::Lost : Fed::Going;
        case PulseStream::State::Failed:
            return Fed::Lost;
        case PulseStream::State::Ready:
            break;
        }
        if (!slot.heard) {
            slot.heard = true;
            setHeard(ch, true);
        }
        const qint64 room = out.bytesFree();
        qint64 waiting = 0; // bytes that the server has no room for yet
        bool done = false;
        if (slot.stream) {
            const qint64 n = std::min(room, slot.stream->available());
            if (n > 0) {
                m_chunk.resize(n);
                const qint64 got = slot.stream->read(m_chunk.data(), n);
                slot.taken += got;
                out.write(m_chunk.constData(), got);
            }
            waiting = slot.stream->available();
            done = slot.stream->atEnd();
        } else {
            const QByteArray &data = slot.pcm->samples;
            const qint64 n = std::min(room, data.size() - slot.taken);
            if (n > 0)
                slot.taken += out.write(data.constData() + slot.taken, n);
            waiting = data.size() - slot.taken;
            done = waiting == 0;
        }
        if (done) {
            out.drain();
            if (out.isDrained())
                return Fed::Played;
        }
        // A server that takes nothing more while it has something to take
        // has stopped.
        const qint64 requested = out.requested();
        if (requested != slot.requested || (!done && waiting == 0)) {
            slot.requested = requested;
            slot.sinceRequest.start();
        } else if (slot.sinceRequest.hasExpired(ServerWaitMs)) {
            return Fed::Lost;
        }
        return Fed::Going;
    }

    // A short timer while a sound waits for the server to start it: the
    // server's answers come through the engine's own loop.
    void schedule()
    {
        bool active = false;
        bool opening = false;
        for (const Slot &slot : m_slots) {
            active = active || slot.isActive();
            opening = opening || (slot.out && !slot.heard);
        }
        if (!active) {
            m_timer->stop();
            return;
        }
        const int interval = opening ? OpeningPollMs : FeedMs;
        if (!m_timer->isActive() || m_timer->interval() != interval)
            m_timer->start(interval);
    }

    void finished(int ch)
    {
        const int generation = m_slots[ch].generation;
        stopSlot(ch);
        auto &state = m_shared->channels[ch];
        if (state.generation.load() == generation)
            state.playing.store(false);
    }

    void stopSlot(int ch)
    {
        Slot &slot = m_slots[ch];
        if (slot.stream)
            slot.stream->setReadyCallback({});
        dropOutput(slot);
        setHeard(ch, false);
        slot = Slot{};
    }

    void dropOutput(Slot &slot)
    {
        slot.out.reset();
        if (m_connection && m_connection->isRetired())
            m_connection.reset();
    }

    void setHeard(int ch, bool heard)
    {
        m_shared->channels[ch].heard.store(heard ? m_slots[ch].generation : -1);
    }

    std::shared_ptr<AudioEngine::Shared> m_shared;
    const bool m_system;
    QTimer *m_timer;
    // The connection new streams go on; each stream holds its own.
    std::shared_ptr<PulseConnection> m_connection;
    std::array<Slot, 2> m_slots;
    QByteArray m_chunk;
};

AudioEngine::AudioEngine(Output output)
    : m_shared(std::make_shared<Shared>())
    , m_thread(new QThread)
{
    m_thread->setObjectName(QStringLiteral("audio"));
    m_worker = new AudioWorker(m_shared, output);
    m_worker->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

AudioEngine::~AudioEngine()
{
    end(std::chrono::seconds(2));
}

bool AudioEngine::end(std::chrono::milliseconds wait)
{
    if (!m_thread)
        return true;
    for (auto &channel : m_shared->channels) {
        ++channel.generation;
        channel.playing.store(false);
    }
    QMetaObject::invokeMethod(m_worker, [w = m_worker] {
        w->shutDown();
        w->thread()->quit();
    });
    m_worker = nullptr;
    QThread *thread = std::exchange(m_thread, nullptr);
    if (!thread->wait(QDeadlineTimer(wait)))
        return false;
    delete thread;
    return true;
}

void AudioEngine::play(Channel channel, std::shared_ptr<const Pcm> pcm)
{
    const int ch = int(channel);
    const int generation = ++m_shared->channels[ch].generation;
    if (!m_worker || !pcm || pcm->isEmpty()) {
        stop(channel);
        return;
    }
    m_shared->channels[ch].playing.store(true);
    QMetaObject::invokeMethod(m_worker, [w = m_worker, ch, generation, pcm] { w->start(ch, generation, pcm); });
}

void AudioEngine::play(Channel channel, std::shared_ptr<PcmStream> stream)
{
    const int ch = int(channel);
    const int generation = ++m_shared->channels[ch].generation;
    if (!m_worker || !stream) {
        stop(channel);
        return;
    }
    m_shared->channels[ch].playing.store(true);
    QMetaObject::invokeMethod(m_worker, [w = m_worker, ch, generation, stream] {
        w->startStream(ch, generation, stream);
    });
}

void AudioEngine::stop(Channel channel)
{
    const int ch = int(channel);
    ++m_shared->channels[ch].generation;
    m_shared->channels[ch].playing.store(false);
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, [w = m_worker, ch] { w->stop(ch); });
}

bool AudioEngine::isPlaying(Channel channel) const
{
    return m_shared->channels[int(channel)].playing.load();
}

bool AudioEngine::isHeard(Channel channel) const
{
    const auto &state = m_shared->channels[int(channel)];
    return state.playing.load() && state.heard.load() == state.generation.load();
}
