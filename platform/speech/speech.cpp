#include "speech.h"

#include <QPointer>
#include <QThread>
#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <future>

class EspeakWorker : public QObject
{
public:
    Utterance synthesize(const QString &text, const SpeechVoice &voice)
    {
        if (!ensureInitialized())
            return {};
        if (espeak_SetVoiceByName(voice.name.toUtf8().constData()) != EE_OK)
            espeak_SetVoiceByName("en");
        espeak_SetParameter(espeakRATE, voice.rate, 0);
        espeak_SetParameter(espeakPITCH, voice.pitch, 0);
        espeak_SetParameter(espeakRANGE, voice.range, 0);

        m_samples.clear();
        m_cues.clear();
        const QByteArray utf8 = text.toUtf8();
        espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     this);
        Utterance result;
        if (!m_samples.isEmpty()) {
            auto pcm = std::make_shared<Pcm>();
            pcm->samples = m_samples;
            pcm->sampleRate = m_sampleRate;
            pcm->channels = 1;
            result.pcm = pcm;
        }
        result.cues = m_cues;
        result.cues.append({int(result.durationMs()), Mouth::Closed});
        return result;
    }

private:
    static int callback(short *wav, int count, espeak_EVENT *events)
    {
        auto *self = events ? static_cast<EspeakWorker *>(events->user_data) : nullptr;
        if (!self)
            return 0;
        if (wav && count > 0)
            self->m_samples.append(reinterpret_cast<const char *>(wav), qsizetype(count) * 2);
        for (espeak_EVENT *e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
            if (e->type == espeakEVENT_PHONEME) {
                const QString phoneme = QString::fromLatin1(e->id.string, int(strnlen(e->id.string, 8)));
                self->m_cues.append({e->audio_position, mouthForPhoneme(phoneme)});
            } else if (e->type == espeakEVENT_END) {
                self->m_cues.append({e->audio_position, Mouth::Closed});
            }
        }
        return 0;
    }

    bool ensureInitialized()
    {
        if (m_sampleRate == 0) {
            m_sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_PHONEME_EVENTS);
            if (m_sampleRate <= 0)
                m_sampleRate = -1;
            else
                espeak_SetSynthCallback(&EspeakWorker::callback);
        }
        return m_sampleRate > 0;
    }

    int m_sampleRate = 0;
    QByteArray m_samples;
    QList<MouthCue> m_cues;
};

EspeakSpeech::EspeakSpeech()
    : m_thread(new QThread)
    , m_worker(new EspeakWorker)
{
    m_thread->setObjectName(QStringLiteral("speech"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

EspeakSpeech::~EspeakSpeech()
{
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    delete m_thread;
}

void EspeakSpeech::synthesize(const QString &text, const SpeechVoice &voice, QObject *context,
                              std::function<void(Utterance)> done)
{
    QPointer<QObject> target(context);
    QMetaObject::invokeMethod(m_worker, [w = m_worker, text, voice, target, done = std::move(done)] {
        Utterance result = w->synthesize(text, voice);
        if (target)
            QMetaObject::invokeMethod(target.data(), [done, result] { done(result); });
    });
}

Utterance EspeakSpeech::synthesizeNow(const QString &text, const SpeechVoice &voice)
{
    std::promise<Utterance> promise;
    auto future = promise.get_future();
    QMetaObject::invokeMethod(m_worker, [w = m_worker, text, voice, &promise] {
        promise.set_value(w->synthesize(text, voice));
    });
    return future.get();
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
