/*
 * Records MIDI calls instead of playing them. midiOutOpen logs its arguments and hands out handle
 * only when openResult is MMSYSERR_NOERROR. Short messages and closes are logged whatever handle
 * they carry, and they succeed only for that handle with openResult at MMSYSERR_NOERROR. sent()
 * flattens the message log for comparisons.
 */
#pragma once
// Records every MIDI output request instead of playing it.
#include "midi/midioutput.h"

#include <QList>

class FakeMidi : public MidiOutput
{
public:
    struct Open
    {
        int32_t deviceId;
        uintptr_t callback;
        uintptr_t instance;
        uint32_t flags;
    };
    struct Message
    {
        HMIDIOUT handle;
        uint32_t message;
    };
    QList<Open> opens;
    QList<Message> messages;
    QList<HMIDIOUT> closes;
    uint32_t openResult = MMSYSERR_NOERROR; // anything else: the open fails
    HMIDIOUT handle = 0x1234;               // given by a successful open

    uint32_t midiOutOpen(HMIDIOUT *out, int32_t deviceId, uintptr_t callback, uintptr_t instance,
                         uint32_t flags) override
    {
        opens.append({deviceId, callback, instance, flags});
        // On a failed open *out is left untouched.
        if (openResult == MMSYSERR_NOERROR)
            *out = handle;
        return openResult;
    }
    uint32_t midiOutShortMsg(HMIDIOUT h, uint32_t message) override
    {
        messages.append({h, message});
        // A message with any other handle still lands in messages but returns
        // MMSYSERR_INVALHANDLE.
        return h == handle && openResult == MMSYSERR_NOERROR ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
    }
    uint32_t midiOutClose(HMIDIOUT h) override
    {
        closes.append(h);
        // Closing does not retire the handle, so a second close of it succeeds again.
        return h == handle && openResult == MMSYSERR_NOERROR ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
    }

    // The packed messages alone, in the order sent.
    QList<uint32_t> sent() const
    {
        QList<uint32_t> list;
        for (const Message &m : messages)
            list.append(m.message);
        return list;
    }
};
