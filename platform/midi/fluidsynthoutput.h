#pragma once
// The MIDI output of the program: device MIDI_MAPPER is a FluidSynth
// synthesiser with the General MIDI sound font, heard through PulseAudio (or
// PipeWire's PulseAudio server) with a small buffer for low latency. Each
// open builds its own synthesiser; an open that cannot reach an audio output
// fails with MMSYSERR_NODRIVER.
#include "midioutput.h"

#include <QString>
#include <map>
#include <memory>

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

    QString m_soundFont;
    std::map<HMIDIOUT, std::unique_ptr<Device>> m_devices;
    HMIDIOUT m_nextHandle = 1;
};
