#pragma once
// The MIDI output of the program: device MIDI_MAPPER is a FluidSynth
// synthesiser with the General MIDI sound font, heard through PulseAudio (or
// PipeWire's PulseAudio server) with a small buffer for low latency. Each
// open gets a synthesiser in its starting state (the one last closed is kept,
// sound font loaded, for the next); an open that cannot reach an audio
// output fails with MMSYSERR_NODRIVER.
//
// A close silences the output at once and returns; the audio driver is shut
// on a thread of its own, since the driver's thread may be waiting on the
// sound server for a second or more. The destructor waits for those that are
// still going.
#include "midioutput.h"

#include <QString>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class Synthesizer;
using fluid_audio_driver_t = struct _fluid_audio_driver_t;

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

private:
    struct Device
    {
        std::unique_ptr<Synthesizer> synth;
        fluid_audio_driver_t *driver = nullptr;
        ~Device();
    };

    std::unique_ptr<Synthesizer> takeSynthesizer();
    // Resets synth and keeps it for the next open, or ends it when one is
    // kept already. Called on any thread.
    void giveBack(std::unique_ptr<Synthesizer> synth);

    QString m_soundFont;
    std::mutex m_spareMutex;
    std::unique_ptr<Synthesizer> m_spare;
    std::map<HMIDIOUT, std::unique_ptr<Device>> m_devices;
    std::vector<std::future<void>> m_closing;
    HMIDIOUT m_nextHandle = 1;
};
