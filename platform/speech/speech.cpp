#include "speech.h"

#include <QThread>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace {
// The synthesiser hands over its samples in chunks of this length, so it
// stops within this time of a cancel.
constexpr int ChunkMs = 50;
} // namespace

void SpeechStream::addCue(MouthCue cue)
{
    QMutexLocker lock(&m_cueMutex);
    m_cues.append(cue);
}

QList<MouthCue> SpeechStream::takeCues()
{
    QMutexLocker lock(&m_cueMutex);
    return std::exchange(m_cues, {});
}

namespace {

int synthCallback(short *wav, int count, espeak_EVENT *events)
{
    auto *out = events ? static_cast<SpeechStream *>(events->user_data) : nullptr;
    if (!out)
        return 0;
    for (espeak_EVENT *e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type == espeakEVENT_PHONEME) {
            const QString phoneme = QString::fromLatin1(e->id.string, int(strnlen(e->id.string, 8)));
            out->addCue({e->audio_position, mouthForPhoneme(phoneme)});
        } else if (e->type == espeakEVENT_END) {
            out->addCue({e->audio_position, Mouth::Closed});
        }
    }
    // Waits while the player is a few seconds behind.
    if (wav && count > 0 && !out->write(reinterpret_cast<const char *>(wav), qint64(count) * 2))
        return 1;
    return out->isCancelled() ? 1 : 0;
}

// A speech thread left behind by an engine may still be in the library when
// the next engine starts.
std::mutex g_library;

} // namespace

// The speech thread and its queue of jobs, run in order. The thread holds it
// too, so that it can outlive the engine.
struct EspeakSpeech::Worker
{
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    bool finished = false;
    std::thread thread;
    QString voice; // the library's, on the speech thread

    void post(std::function<void()> job)
    {
        {
            const std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }

    void run()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (jobs.empty())
                    break;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            const std::lock_guard library(g_library);
            job();
        }
        const std::lock_guard lock(mutex);
        finished = true;
        done.notify_all();
    }

    // The sample rate, once the voice data is loaded: this touches no sound
    // server. Then the library's own start, which also sets up the phoneme
    // events and may wait on the server.
    static int loadVoices()
    {
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        espeak_ng_ClearErrorContext(&context);
        return status == ENS_OK ? espeak_ng_GetSampleRate() : 0;
    }
    static void start()
    {
        if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, ChunkMs, nullptr,
                              espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT)
            > 0)
            espeak_SetSynthCallback(synthCallback);
    }

    void synthesize(const QString &text, const SpeechVoice &spoken, SpeechStream &out)
    {
        if (!out.isCancelled()) {
            if (spoken.name != voice) {
                if (espeak_SetVoiceByName(spoken.name.toUtf8().constData()) != EE_OK)
                    espeak_SetVoiceByName("en");
                voice = spoken.name;
            }
            espeak_SetParameter(espeakRATE, spoken.rate, 0);
            espeak_SetParameter(espeakPITCH, spoken.pitch, 0);
            espeak_SetParameter(espeakRANGE, spoken.range, 0);
            const QByteArray utf8 = text.toUtf8();
            espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                         &out);
            // The callback's refusal ended the synthesis; this clears what
            // the library still holds of it.
            if (out.isCancelled())
                espeak_Cancel();
        }
        out.addCue({int(out.durationMs()), Mouth::Closed});
        out.finish();
    }
};

EspeakSpeech::EspeakSpeech()
    : m_worker(std::make_shared<Worker>())
{
    auto loaded = std::make_shared<std::promise<int>>();
    m_sampleRate = loaded->get_future().share();
    m_worker->post([loaded, worker = m_worker.get()] {
        const int rate = Worker::loadVoices();
        // Before the first speak's synthesis.
        if (rate > 0)
            worker->post(&Worker::start);
        loaded->set_value(rate);
    });
    m_worker->thread = std::thread([worker = m_worker] {
        pthread_setname_np(pthread_self(), "speech");
        worker->run();
    });
}

EspeakSpeech::~EspeakSpeech()
{
    {
        QMutexLocker lock(&m_liveMutex);
        for (const auto &weak : m_live)
            if (const auto stream = weak.lock())
                stream->cancel();
    }
    bool finished = false;
    {
        std::unique_lock lock(m_worker->mutex);
        m_worker->stopping = true;
        m_worker->wake.notify_all();
        finished = m_worker->done.wait_for(lock, EndWait, [this] { return m_worker->finished; });
    }
    if (finished)
        m_worker->thread.join();
    else
        m_worker->thread.detach();
}

std::shared_ptr<SpeechStream> EspeakSpeech::speak(const QString &text, const SpeechVoice &voice)
{
    const int rate = m_sampleRate.get();
    if (rate <= 0)
        return {};
    auto stream = std::make_shared<SpeechStream>(rate);
    {
        QMutexLocker lock(&m_liveMutex);
        std::erase_if(m_live, [](const std::weak_ptr<SpeechStream> &w) { return w.expired(); });
        m_live.push_back(stream);
    }
    m_worker->post([worker = m_worker.get(), text, voice, stream] { worker->synthesize(text, voice, *stream); });
    return stream;
}

Utterance EspeakSpeech::synthesizeNow(const QString &text, const SpeechVoice &voice)
{
    Utterance result;
    const auto stream = speak(text, voice);
    if (!stream)
        return result;
    auto pcm = std::make_shared<Pcm>();
    pcm->sampleRate = stream->sampleRate();
    pcm->channels = 1;
    char chunk[8192];
    while (!stream->atEnd()) {
        const qint64 n = stream->read(chunk, sizeof chunk);
        if (n > 0)
            pcm->samples.append(chunk, n);
        else
            QThread::msleep(1);
    }
    result.cues = stream->takeCues();
    if (!pcm->isEmpty())
        result.pcm = pcm;
    return result;
}

Mouth mouthForPhoneme(const QString &phoneme)
{
    if (phoneme.isEmpty() || phoneme.startsWith(u'_'))
        return Mouth::Closed;
    const QChar c = phoneme.at(0);
    if (QStringLiteral("mbp").contains(c))
        return Mouth::Closed;
    if (QStringLiteral("oOuUwQ").contains(c))
        return Mouth::Round;
    if (QStringLiteral("aAV@3&").contains(c))
        return Mouth::Open;
    return Mouth::Narrow;
}
