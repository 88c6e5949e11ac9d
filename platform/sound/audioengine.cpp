#include "audioengine.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

class AudioWorker : public QObject
{
public:
    explicit AudioWorker(AudioEngine *engine)
        : m_engine(engine)
    {
    }

    void init()
    {
        m_device = QMediaDevices::defaultAudioOutput();
        m_hasDevice = !m_device.isNull();
    }

    bool hasDevice() const { return m_hasDevice; }

    void start(int ch, int generation, std::shared_ptr<const Pcm> pcm, bool loop)
    {
        stopSink(ch);
        if (m_engine->m_channels[ch].generation.load() != generation)
            return;
        Slot &slot = m_slots[ch];
        slot.pcm = std::move(pcm);
        slot.loop = loop;
        slot.generation = generation;
        if (!m_hasDevice) {
            startSilent(ch);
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
        // A short buffer keeps the delay before the first sample small.
        slot.sink->setBufferSize(slot.pcm->sampleRate * slot.pcm->channels * 2 / 10);
        QObject::connect(slot.sink, &QAudioSink::stateChanged, this, [this, ch, generation](QAudio::State state) {
            onState(ch, generation, state);
        });
        slot.sink->start(slot.buffer);
        if (slot.sink->error() != QAudio::NoError) {
            stopSink(ch);
            startSilent(ch);
        }
    }

    void stop(int ch) { stopSink(ch); }

private:
    struct Slot
    {
        std::shared_ptr<const Pcm> pcm;
        QAudioSink *sink = nullptr;
        QBuffer *buffer = nullptr;
        QTimer *silence = nullptr;
        bool loop = false;
        int generation = 0;
    };

    void onState(int ch, int generation, QAudio::State state)
    {
        Slot &slot = m_slots[ch];
        if (slot.generation != generation || !slot.sink)
            return;
        if (state == QAudio::IdleState) {
            if (slot.loop && m_engine->m_channels[ch].generation.load() == generation) {
                slot.buffer->seek(0);
                return;
            }
            finished(ch, generation);
        } else if (state == QAudio::StoppedState && slot.sink->error() != QAudio::NoError) {
            finished(ch, generation);
        }
    }

    // With no device the channel is busy for the sound's duration, as if it
    // played.
    void startSilent(int ch)
    {
        Slot &slot = m_slots[ch];
        const int generation = slot.generation;
        slot.silence = new QTimer(this);
        slot.silence->setSingleShot(!slot.loop);
        QObject::connect(slot.silence, &QTimer::timeout, this, [this, ch, generation] {
            if (!m_slots[ch].loop)
                finished(ch, generation);
        });
        slot.silence->start(int(std::max<qint64>(1, slot.pcm->durationMs())));
    }

    void finished(int ch, int generation)
    {
        stopSink(ch);
        auto &state = m_engine->m_channels[ch];
        if (state.generation.load() == generation)
            state.playing.store(false);
    }

    void stopSink(int ch)
    {
        Slot &slot = m_slots[ch];
        if (slot.sink) {
            slot.sink->disconnect(this);
            slot.sink->stop();
            slot.sink->deleteLater();
            slot.sink = nullptr;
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

    AudioEngine *m_engine;
    QAudioDevice m_device;
    bool m_hasDevice = false;
    std::array<Slot, 2> m_slots;
};

AudioEngine::AudioEngine()
{
    m_thread.setObjectName(QStringLiteral("audio"));
    m_worker = new AudioWorker(this);
    m_worker->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->init(); }, Qt::BlockingQueuedConnection);
}

AudioEngine::~AudioEngine()
{
    for (int ch = 0; ch < 2; ++ch)
        stop(Channel(ch));
    m_thread.quit();
    m_thread.wait();
}

void AudioEngine::play(Channel channel, std::shared_ptr<const Pcm> pcm, bool loop)
{
    const int ch = int(channel);
    const int generation = ++m_channels[ch].generation;
    if (!pcm || pcm->isEmpty()) {
        m_channels[ch].playing.store(false);
        QMetaObject::invokeMethod(m_worker, [w = m_worker, ch] { w->stop(ch); });
        return;
    }
    m_channels[ch].playing.store(true);
    QMetaObject::invokeMethod(m_worker, [w = m_worker, ch, generation, pcm, loop] {
        w->start(ch, generation, pcm, loop);
    });
}

void AudioEngine::stop(Channel channel)
{
    const int ch = int(channel);
    ++m_channels[ch].generation;
    m_channels[ch].playing.store(false);
    QMetaObject::invokeMethod(m_worker, [w = m_worker, ch] { w->stop(ch); });
}

bool AudioEngine::isPlaying(Channel channel) const
{
    return m_channels[int(channel)].playing.load();
}

bool AudioEngine::hasDevice() const
{
    return m_worker->hasDevice();
}
