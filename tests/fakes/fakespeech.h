#pragma once
// Speech without a synthesiser: every word lasts wordMs, with the mouth open
// in its first half. Results come back through the event loop, as real ones
// do.
#include "speech/speech.h"

#include <QTimer>

class FakeSpeech : public SpeechEngine
{
public:
    int wordMs = 200;
    QStringList texts;

    void synthesize(const QString &text, const SpeechVoice &, QObject *context,
                    std::function<void(Utterance)> done) override
    {
        texts << text;
        Utterance u;
        auto pcm = std::make_shared<Pcm>();
        pcm->sampleRate = 8000;
        pcm->channels = 1;
        const int words = int(text.split(u' ', Qt::SkipEmptyParts).size());
        pcm->samples = QByteArray(qsizetype(words) * wordMs * 8 * 2, '\x10');
        u.pcm = pcm;
        for (int i = 0; i < words; ++i)
            u.cues << MouthCue{i * wordMs, Mouth::Open} << MouthCue{i * wordMs + wordMs / 2, Mouth::Closed};
        QTimer::singleShot(0, context, [done, u] { done(u); });
    }
};
