#pragma once
// Text to speech for the characters: the samples come while they are
// synthesised, together with the mouth shapes to show over time.
#include "sound/pcm.h"
#include "sound/pcmstream.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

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
    int ms; // from the first sample
    Mouth mouth;
};

// Speech being synthesised: its samples, and its mouth cues in time order,
// each cue added before the samples it belongs to. The last cue closes the
// mouth at the end.
class SpeechStream : public PcmStream
{
public:
    using PcmStream::PcmStream;
    void addCue(MouthCue cue);
    // The cues added since the last call.
    QList<MouthCue> takeCues();

private:
    QMutex m_cueMutex;
    QList<MouthCue> m_cues;
};

// A whole utterance at once (tests and tools).
struct Utterance
{
    std::shared_ptr<const Pcm> pcm; // null when nothing could be said
    QList<MouthCue> cues;           // in time order
    qint64 durationMs() const { return pcm ? pcm->durationMs() : 0; }
};

class SpeechEngine
{
public:
    virtual ~SpeechEngine() = default;
    // Starts saying text and returns at once; null when nothing can be
    // said. Synthesis keeps a few seconds ahead of whoever reads the stream
    // and stops when the stream is cancelled.
    virtual std::shared_ptr<SpeechStream> speak(const QString &text, const SpeechVoice &voice) = 0;
};

// espeak-ng, used from one thread of its own (the library is one per process
// and not thread-safe).
//
// Debian's library makes an audio device of its own when it starts, even to
// synthesise into memory, and that device waits for the sound server: as
// long as the server hangs, up to libpulse's timeout. Only the speech
// thread waits for it. speak() waits only for the voice data to load, and
// returns a stream that fills once the library has started; the destructor
// gives the thread EndWait and then leaves it behind.
class EspeakSpeech : public SpeechEngine
{
public:
    EspeakSpeech();
    ~EspeakSpeech() override;

    std::shared_ptr<SpeechStream> speak(const QString &text, const SpeechVoice &voice) override;
    // Reads a whole utterance as fast as it is made (tests and tools).
    Utterance synthesizeNow(const QString &text, const SpeechVoice &voice);

    static constexpr std::chrono::milliseconds EndWait{500};

private:
    struct Worker;
    std::shared_ptr<Worker> m_worker;
    std::shared_future<int> m_sampleRate;
    QMutex m_liveMutex;
    std::vector<std::weak_ptr<SpeechStream>> m_live; // cancelled when the engine ends
};

// The mouth shape for an espeak-ng phoneme mnemonic.
Mouth mouthForPhoneme(const QString &phoneme);
