#pragma once
// Text to speech for the characters: synthesises into memory, with the
// mouth shapes to show over time.
#include "sound/pcm.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QThread;
#include <memory>

// A character's voice: an espeak-ng voice name with variant ("en+m3"),
// words per minute, and base pitch and pitch range (0-100).
struct SpeechVoice
{
    QString name = QStringLiteral("en");
    int rate = 160;
    int pitch = 50;
    int range = 50;
};

// Mouth shapes while speaking.
enum class Mouth { Closed = 0, Narrow = 1, Open = 2, Round = 3 };

struct MouthCue
{
    int ms;
    Mouth mouth;
};

struct Utterance
{
    std::shared_ptr<const Pcm> pcm; // null when nothing could be said
    QList<MouthCue> cues;           // in time order
    qint64 durationMs() const { return pcm ? pcm->durationMs() : 0; }
};

// Synthesises text; the result comes back on the context object's thread.
class SpeechEngine
{
public:
    virtual ~SpeechEngine() = default;
    virtual void synthesize(const QString &text, const SpeechVoice &voice, QObject *context,
                            std::function<void(Utterance)> done) = 0;
};

class EspeakWorker;

// espeak-ng, used from one thread of its own (the library is one per process
// and not thread-safe).
class EspeakSpeech : public SpeechEngine
{
public:
    EspeakSpeech();
    ~EspeakSpeech() override;

    void synthesize(const QString &text, const SpeechVoice &voice, QObject *context,
                    std::function<void(Utterance)> done) override;
    // Waits for the result (tests and tools).
    Utterance synthesizeNow(const QString &text, const SpeechVoice &voice);

private:
    QThread *m_thread;
    EspeakWorker *m_worker;
};

// The mouth shape for an espeak-ng phoneme mnemonic.
Mouth mouthForPhoneme(const QString &phoneme);
