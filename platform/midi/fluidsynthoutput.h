#pragma once
// The MIDI output of the program: device MIDI_MAPPER is a FluidSynth
// synthesiser with the General MIDI sound font, heard through PulseAudio (or
// PipeWire's PulseAudio server) with a small buffer for low latency. Each
// open gets a synthesiser in its starting state (the one last closed is kept,
// sound font loaded, for the next); an open that cannot reach an audio
// output fails with MMSYSERR_NODRIVER.
//
// No call waits on the sound server: a server that hangs (a stopped process,
// a stalled desktop) would hold the caller's window with it. The audio
// driver is opened and shut on threads of their own. An open waits a moment
// (OpenWait) for the driver, enough for a working server to answer or a
// missing one to be known; an open still pending after that succeeds. A
// note starts only while the driver renders: notes started before it is
// ready, or while the server holds it in a write, are dropped, not kept to
// sound all at once later. A close silences the output and returns at once,
// also while the open is pending. The destructor gives the driver work still
// going CloseWait to end, and then leaves it behind: nothing of it refers to
// the output any more.
#include "midioutput.h"

#include <QString>
#include <chrono>
#include <map>
#include <memory>

class FluidSynthOutput : public MidiOutput
{
public:
    explicit FluidSynthOutput(QString soundFont = {});
    ~FluidSynthOutput() override;

    uint32_t midiOutOpen(HMIDIOUT *handle, int32_t deviceId, uintptr_t callback, uintptr_t instance,
                         uint32_t flags) override;
    uint32_t midiOutShortMsg(HMIDIOUT handle, uint32_t message) override;
    uint32_t midiOutClose(HMIDIOUT handle) override;

    // Frames the audio driver hands to the sound server at a time.
    static constexpr int PeriodSize = 128;
    static constexpr int SampleRate = 48000;

    static constexpr std::chrono::milliseconds OpenWait{300};
    // A driver that has not asked for sound for this long is held by the
    // server (its period lasts under 3 ms).
    static constexpr std::chrono::milliseconds RenderStall{250};
    static constexpr std::chrono::milliseconds CloseWait{500};

private:
    struct Shared;
    struct Device;

    std::shared_ptr<Shared> m_shared;
    std::map<HMIDIOUT, std::shared_ptr<Device>> m_devices;
    HMIDIOUT m_nextHandle = 1;
};
