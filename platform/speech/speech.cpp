#include "speech.h"

#include <QThread>
#include <espeak-ng/speak_lib.h>

#include <cstring>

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

class EspeakWorker : public QObject
{
public:
    int initialize()
    {
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, ChunkMs, nullptr, espeakINITIALIZE_PHONEME_EVENTS);
        if (rate > 0)
            espeak_SetSynthCallback(&EspeakWorker::callback);
        return rate;
    }

    void synthesize(const QString &text, const SpeechVoice &voice, SpeechStream &out)
    {
        if (!out.isCancelled()) {
            if (voice.name != m_voice) {
                if (espeak_SetVoiceByName(voice.name.toUtf8().constData()) != EE_OK)
                    espeak_SetVoiceByName("en");
                m_voice = voice.name;
            }
            espeak_SetParameter(espeakRATE, voice.rate, 0);
            espeak_SetParameter(espeakPITCH, voice.pitch, 0);
            espeak_SetParameter(espeakRANGE, voice.range, 0);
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

private:
    static int callback(short *wav, int count, espeak_EVENT *events)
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

    QString m_voice;
};

EspeakSpeech::EspeakSpeech()
    : m_thread(new QThread)
    , m_worker(new EspeakWorker)
{
    m_thread->setObjectName(QStringLiteral("speech"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
    // Loading the voices takes a moment: it happens while the program
    // starts, and the first speak waits for it only if it must.
    auto ready = std::make_shared<std::promise<int>>();
    m_sampleRate = ready->get_future().share();
    QMetaObject::invokeMethod(m_worker, [w = m_worker, ready] { ready->set_value(w->initialize()); });
}

EspeakSpeech::~EspeakSpeech()
{
    {
        QMutexLocker lock(&m_liveMutex);
        for (const auto &weak : m_live)
            if (const auto stream = weak.lock())
                stream->cancel();
    }
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    delete m_thread;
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
    QMetaObject::invokeMethod(m_worker, [w = m_worker, text, voice, stream] { w->synthesize(text, voice, *stream); });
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
