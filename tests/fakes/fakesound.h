#pragma once
// Records every sound request instead of playing it.
#include "sound/soundoutput.h"

#include <QList>

class FakeSound : public SoundOutput
{
public:
    struct Call
    {
        QString function; // "sndPlaySoundA", "sndPlaySoundA(memory)", "PlaySoundA"
        QString name;     // file name, or empty for memory
        QByteArray image; // WAV image for memory calls
        uint32_t flags;
    };
    QList<Call> calls;
    bool result = true;

    bool sndPlaySoundA(const QString &fileName, uint32_t flags) override
    {
        calls.append({QStringLiteral("sndPlaySoundA"), fileName, {}, flags});
        return result;
    }
    bool sndPlaySoundA(const QByteArray &wavImage, uint32_t flags) override
    {
        calls.append({QStringLiteral("sndPlaySoundA(memory)"), {}, wavImage, flags});
        return result;
    }
    bool PlaySoundA(const QString &name, uint32_t flags) override
    {
        calls.append({QStringLiteral("PlaySoundA"), name, {}, flags});
        return result;
    }
};
