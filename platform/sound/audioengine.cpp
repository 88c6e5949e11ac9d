#include "audioengine.h"
#include "pulsestream.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <utility>

namespace {
// A short device buffer keeps the delay before the first sample small.
constexpr int DeviceBufferMs = 100;
// How often a stream's player tops the device buffer up.
constexpr int FeedMs = 20;
} // namespace

// What the caller's thread and the engine's thread share: it outlives an
// engine whose thread was left to a sound server that does not answer.
struct AudioEngine::Shared
{
    struct Channel
    {
        std::atomic<int> generation{0};
        std::atomic<bool> playing{false};
        // The generation whose sound an output plays now.
        std::atomic<int> heard{-1};
    };
    std::array<Channel, 2> channels;
    std::atomic<bool> hasDevice{false};
};

class AudioWorker : public QObject
{
public:
    explicit AudioWorker(std::shared_ptr<AudioEngine::Shared> shared)
        : m_shared(std::move(shared))
    {
    }
    ~AudioWorker() override
    {
        for (Slot &slot : m_slots)
            if (slot.stream)
                slot.stream->setReadyCallback({});
    }

    void init(AudioEngine::Output output)
    {
        m_system = output == AudioEngine::Output::System;
        if (m_system)
            m_device = QMediaDevices::defaultAudioOutput();
        m_hasDevice = !m_device.isNull();
        m_shared->hasDevice.store(m_hasDevice);
    }

    void start(int ch, int generation, std::shared_ptr<const Pcm> pcm)
    {
        stopSink(ch);
        if (m_shared->channels[ch].generation.load() != generation)
            return;
        Slot &slot = m_slots[ch];
        slot.pcm = std::move(pcm);
        slot.generation = generation;
        slot.clock.start();
        if (!m_hasDevice) {
            // Qt looks for the server once: one that starts after the
            // program is reached through our own connection.
            if (!(m_system && startPulse(ch, generation, slot.pcm->sampleRate, slot.pcm->channels)))
                startSilent(ch, slot.pcm->durationMs());
            return;
        }
        QAudioFormat format;
        format.setSampleRate(slot.pcm->sampleRate);
        format.setChannelCount(slot.pcm->channels);
        format.setSampleFormat(QAudioFormat::Int16);
        slot.buffer = new QBuffer(this);
        slot.buffer->setData(slot.pcm->samples);
        slot.buffer->open(QIODevice::ReadOnly);
        slot.sink = new QAudioSink(m_device, format, this);
        slot.sink->setBufferSize(slot.pcm->sampleRate * slot.pcm->channels * 2 * DeviceBufferMs / 1000);
        QObject::connect(slot.sink, &QAudioSink::stateChanged, this, [this, ch, generation](QAudio::State state) {
            onState(ch, generation, state);
        });
        startSink(slot, slot.buffer);
        if (slot.sink && slot.sink->error() == QAudio::NoError) {
            setHeard(ch, true);
            return;
        }
        dropSink(slot);
        if (!startPulse(ch, generation, slot.pcm->sampleRate, slot.pcm->channels))
            goOnSilently(ch);
    }

    // Qt's output could not start: the server may be away, or back while
    // Qt has given it up. A connection of our own tries it.
    bool startPulse(int ch, int generation, int sampleRate, int channels)
    {
        Slot &slot = m_slots[ch];
        slot.pulse = PulseStream::open(sampleRate, channels, qint64(sampleRate) * channels * 2 * DeviceBufferMs / 1000);
        if (!slot.pulse)
            return false;
        setHeard(ch, true);
        slot.pulsePos = 0;
        if (!slot.feeder) {
            slot.feeder = new QTimer(this);
            slot.feeder->setInterval(FeedMs);
            QObject::connect(slot.feeder, &QTimer::timeout, this, [this, ch, generation] { feed(ch, generation); });
            slot.feeder->start();
        }
        return true;
    }

    // Feeds the sound or the stream to our own connection's stream.
    void feedPulse(int ch, int generation)
    {
        Slot &slot = m_slots[ch];
        PulseStream &out = *slot.pulse;
        if (out.hasFailed()) {
            slot.pulse.reset();
            setHeard(ch, false);
            if (slot.stream) {
                slot.silentClock.start();
                slot.silentTaken = 0;
            } else {
                goOnSilently(ch);
            }
            return;
        }
        if (slot.stream) {
            const qint64 n = std::min(out.bytesFree(), slot.stream->available());
            if (n > 0) {
                m_chunk.resize(n);
                out.write(m_chunk.constData(), slot.stream->read(m_chunk.data(), n));
            }
            if (!slot.stream->atEnd())
                return;
        } else {
            const QByteArray &data = slot.pcm->samples;
            const qint64 n = std::min(out.bytesFree(), data.size() - slot.pulsePos);
            if (n > 0)
                slot.pulsePos += out.write(data.constData() + slot.pulsePos, n);
            if (slot.pulsePos < data.size())
                return;
        }
        out.drain();
        if (out.isDrained())
            finished(ch, generation);
    }

    // The stream is pushed to the device as it comes: at once when a chunk
    // arrives, and as the device makes room.
    void startStream(int ch, int generation, std::shared_ptr<PcmStream> stream)
    {
        stopSink(ch);
        if (m_shared->channels[ch].generation.load() != generation)
            return;
        Slot &slot = m_slots[ch];
        slot.stream = std::move(stream);
        slot.generation = generation;
        slot.written = 0;
        slot.writtenSinceIdle = 0;
        slot.feeder = new QTimer(this);
        slot.feeder->setInterval(FeedMs);
        QObject::connect(slot.feeder, &QTimer::timeout, this, [this, ch, generation] { feed(ch, generation); });
        slot.stream->setReadyCallback([this, ch, generation] {
            QMetaObject::invokeMethod(this, [this, ch, generation] { feed(ch, generation); });
        });
        if (m_hasDevice) {
            QAudioFormat format;
            format.setSampleRate(slot.stream->sampleRate());
            format.setChannelCount(1);
            format.setSampleFormat(QAudioFormat::Int16);
            slot.sink = new QAudioSink(m_device, format, this);
            slot.sink->setBufferSize(slot.stream->sampleRate() * 2 * DeviceBufferMs / 1000);
            QObject::connect(slot.sink, &QAudioSink::stateChanged, this,
                             [this, ch, generation](QAudio::State state) { onStreamState(ch, generation, state); });
            QIODevice *device = startSink(slot, nullptr);
            if (!slot.sink || !device || slot.sink->error() != QAudio::NoError) {
                dropSink(slot);
            } else {
                slot.device = device;
                setHeard(ch, true);
            }
        }
        if (!slot.sink && m_system)
            startPulse(ch, generation, slot.stream->sampleRate(), 1);
        if (!slot.sink) {
            slot.silentClock.start();
            slot.silentTaken = 0;
        }
        slot.feeder->start();
        feed(ch, generation);
    }

    void stop(int ch) { stopSink(ch); }

    // Ends every sound and deletes every sink, buffer and timer, also those
    // still waiting for deleteLater, while the thread's event loop runs. A
    // sink's destructor runs the event loop once: left to the thread's end,
    // it would delete this worker, and with it the very sink being deleted.
    void shutDown()
    {
        for (int ch = 0; ch < 2; ++ch)
            stopSink(ch);
        // Sinks before the buffers they read.
        while (auto *sink = findChild<QAudioSink *>(QString(), Qt::FindDirectChildrenOnly))
            delete sink;
        while (!children().isEmpty())
            delete children().constFirst();
    }

private:
    struct Slot
    {
        std::shared_ptr<const Pcm> pcm;
        QAudioSink *sink = nullptr;
        QBuffer *buffer = nullptr;
        QTimer *silence = nullptr;
        QElapsedTimer clock; // since the sound started
        int generation = 0;
        // A stream, pushed to the sink's device by the feeder; without a
        // sink it is taken at the pace of the silent clock.
        std::shared_ptr<PcmStream> stream;
        QIODevice *device = nullptr;
        QTimer *feeder = nullptr;
        qint64 written = 0;
        qint64 writtenSinceIdle = 0;
        QElapsedTimer silentClock;
        qint64 silentTaken = 0;
        // Our own connection's stream, when Qt's output could not start.
        std::unique_ptr<PulseStream> pulse;
        qint64 pulsePos = 0; // bytes of the sound written to it
    };

    void feed(int ch, int generation)
    {
        Slot &slot = m_slots[ch];
        if (slot.generation != generation)
            return;
        if (slot.pulse) {
            feedPulse(ch, generation);
            return;
        }
        if (!slot.stream)
            return;
        PcmStream &stream = *slot.stream;
        if (!slot.sink) {
            const qint64 due = slot.silentClock.elapsed() * stream.sampleRate() / 1000 * 2 - slot.silentTaken;
            slot.silentTaken += stream.skip(due);
            if (stream.atEnd())
                finished(ch, generation);
            return;
        }
        // A device that failed has no room (and one written to then would
        // keep the sound server's lock).
        const qint64 n = std::min(slot.sink->bytesFree(), stream.available());
        if (n > 0) {
            m_chunk.resize(n);
            const qint64 got = stream.read(m_chunk.data(), n);
            if (!write(ch, generation, m_chunk.constData(), got))
                return;
        }
        if (!stream.atEnd())
            return;
        // The sound server starts playing only once its buffer has filled;
        // silence fills it behind a sound shorter than that.
        const qint64 fill = slot.sink->bufferSize() - slot.writtenSinceIdle;
        const qint64 room = std::min(fill, slot.sink->bytesFree()) & ~qint64(1);
        if (room > 0 && slot.written > 0) {
            m_chunk.fill(0, room);
            if (!write(ch, generation, m_chunk.constData(), room))
                return;
        }
        // Idle after the last write: everything has been played.
        if (slot.written == 0 || (n <= 0 && fill <= 0 && slot.sink->state() == QAudio::IdleState))
            finished(ch, generation);
    }

    // False when the write's state signals have taken the sink away (the
    // stream ended, or the device failed).
    bool write(int ch, int generation, const char *data, qint64 bytes)
    {
        Slot &slot = m_slots[ch];
        if (bytes > 0) {
            const qint64 done = slot.device->write(data, bytes);
            slot.written += std::max<qint64>(done, 0);
            slot.writtenSinceIdle += std::max<qint64>(done, 0);
        }
        return slot.generation == generation && slot.stream && slot.sink;
    }

    void onStreamState(int ch, int generation, QAudio::State state)
    {
        Slot &slot = m_slots[ch];
        if (slot.generation != generation || !slot.sink)
            return;
        if (state == QAudio::IdleState) {
            // Ran dry: at the end, or the stream fell behind for a moment.
            slot.writtenSinceIdle = 0;
            if (slot.stream->atEnd() && slot.written > 0)
                finished(ch, generation);
        } else if (state == QAudio::StoppedState && slot.sink->error() != QAudio::NoError && !m_starting) {
            // The device failed: the rest goes by the silent clock.
            dropSink(slot);
            setHeard(ch, false);
            slot.silentClock.start();
            slot.silentTaken = 0;
        }
    }

    void dropSink(Slot &slot)
    {
        if (!slot.sink)
            return;
        slot.sink->disconnect(this);
        slot.sink->stop();
        slot.sink->deleteLater();
        slot.sink = nullptr;
        slot.device = nullptr;
    }

    void onState(int ch, int generation, QAudio::State state)
    {
        Slot &slot = m_slots[ch];
        if (slot.generation != generation || !slot.sink)
            return;
        if (state == QAudio::IdleState) {
            // A busy machine can leave the sound server without data for a
            // moment: the sink says Idle then, and goes on by itself once it
            // reads again. Only the end of the sound's data ends it.
            if (!slot.buffer->atEnd())
                return;
            finished(ch, generation);
        } else if (state == QAudio::StoppedState && slot.sink->error() != QAudio::NoError && !m_starting) {
            goOnSilently(ch);
        }
    }

    // The device failed: the rest of the sound takes its time in silence.
    void goOnSilently(int ch)
    {
        Slot &slot = m_slots[ch];
        dropSink(slot);
        setHeard(ch, false);
        if (!slot.silence)
            startSilent(ch, slot.pcm->durationMs() - slot.clock.elapsed());
    }

    // With no device the channel is busy for the sound's duration, as if it
    // played.
    void startSilent(int ch, qint64 ms)
    {
        Slot &slot = m_slots[ch];
        const int generation = slot.generation;
        slot.silence = new QTimer(this);
        slot.silence->setSingleShot(true);
        // A coarse timer may fire up to 5 % early.
        slot.silence->setTimerType(Qt::PreciseTimer);
        QObject::connect(slot.silence, &QTimer::timeout, this, [this, ch, generation] { finished(ch, generation); });
        slot.silence->start(int(std::max<qint64>(1, ms)));
    }

    void finished(int ch, int generation)
    {
        stopSink(ch);
        auto &state = m_shared->channels[ch];
        if (state.generation.load() == generation)
            state.playing.store(false);
    }

    void stopSink(int ch)
    {
        Slot &slot = m_slots[ch];
        dropSink(slot);
        setHeard(ch, false);
        slot.pulse.reset();
        if (slot.stream) {
            slot.stream->setReadyCallback({});
            slot.stream.reset();
        }
        if (slot.feeder) {
            slot.feeder->stop();
            slot.feeder->deleteLater();
            slot.feeder = nullptr;
        }
        if (slot.buffer) {
            slot.buffer->deleteLater();
            slot.buffer = nullptr;
        }
        if (slot.silence) {
            slot.silence->stop();
            slot.silence->deleteLater();
            slot.silence = nullptr;
        }
    }

    // Qt 6.4 says Stopped inside a start that fails: the start itself then
    // chooses between our own connection and silence, so that one sound
    // never has both a silent timer and a stream.
    QIODevice *startSink(Slot &slot, QIODevice *source)
    {
        m_starting = true;
        QIODevice *device = nullptr;
        if (source)
            slot.sink->start(source);
        else
            device = slot.sink->start();
        m_starting = false;
        return device;
    }

    void setHeard(int ch, bool heard)
    {
        m_shared->channels[ch].heard.store(heard ? m_slots[ch].generation : -1);
    }

    std::shared_ptr<AudioEngine::Shared> m_shared;
    bool m_starting = false;
    QAudioDevice m_device;
    bool m_system = false;
    bool m_hasDevice = false;
    std::array<Slot, 2> m_slots;
    QByteArray m_chunk;
};

AudioEngine::AudioEngine(Output output)
    : m_shared(std::make_shared<Shared>())
    , m_thread(new QThread)
{
    m_thread->setObjectName(QStringLiteral("audio"));
    m_worker = new AudioWorker(m_shared);
    m_worker->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
    // Looking for the device may wait on the sound server: the caller's
    // thread goes on, and the sounds asked for meanwhile queue behind it.
    QMetaObject::invokeMethod(m_worker, [w = m_worker, output] { w->init(output); });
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

bool AudioEngine::hasDevice() const
{
    return m_shared->hasDevice.load();
}
