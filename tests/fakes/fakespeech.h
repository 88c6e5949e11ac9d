#pragma once
// Speech without a synthesiser: every word lasts wordMs, with the mouth open
// in its first half. The samples come through the event loop, as real ones
// do.
#include "speech/speech.h"

#include <QTimer>

class FakeSpeech : public SpeechEngine
{
public:
    int wordMs = 200;
    QStringList texts;
    std::vector<std::weak_ptr<SpeechStream>> streams;

    std::shared_ptr<SpeechStream> speak(const QString &text, const SpeechVoice &) override
    {
        texts << text;
        const int words = int(text.split(u' ', Qt::SkipEmptyParts).size());
        const qint64 bytes = qint64(words) * wordMs * 8 * 2;
        // Room for all of it: the fake never waits.
        auto stream = std::make_shared<SpeechStream>(8000, int(std::max<qint64>(1, words) * wordMs));
        streams.push_back(stream);
        QTimer::singleShot(0, [stream, words, bytes, ms = wordMs] {
            for (int i = 0; i < words; ++i)
                stream->addCue({i * ms, Mouth::Open}), stream->addCue({i * ms + ms / 2, Mouth::Closed});
            stream->write(QByteArray(bytes, '\x10').constData(), bytes);
            stream->finish();
        });
        return stream;
    }
};
