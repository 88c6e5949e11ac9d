#pragma once
// MIDI output in the manner of midiOutOpen / midiOutShortMsg / midiOutClose.
// A short message packs the status byte in the lowest byte, the first data
// byte above it and the second data byte above that (status + d1 * 0x100 +
// d2 * 0x10000). Results are 0 on success, otherwise one of the error codes
// below.
#include <cstdint>

using HMIDIOUT = uint32_t;

constexpr int32_t MIDI_MAPPER = -1;

constexpr uint32_t MMSYSERR_NOERROR = 0;
constexpr uint32_t MMSYSERR_ERROR = 1;
constexpr uint32_t MMSYSERR_BADDEVICEID = 2;
constexpr uint32_t MMSYSERR_INVALHANDLE = 5;
constexpr uint32_t MMSYSERR_NODRIVER = 6;

class MidiOutput
{
public:
    virtual ~MidiOutput() = default;

    // Opens device deviceId (MIDI_MAPPER for the one synthesiser); on success
    // *handle holds the new handle. No callback is supported: callback,
    // instance and flags are taken as given and not used.
    virtual uint32_t midiOutOpen(HMIDIOUT *handle, int32_t deviceId, uintptr_t callback,
                                 uintptr_t instance, uint32_t flags) = 0;
    virtual uint32_t midiOutShortMsg(HMIDIOUT handle, uint32_t message) = 0;
    // Closes the output; notes still sounding stop with it.
    virtual uint32_t midiOutClose(HMIDIOUT handle) = 0;
};
