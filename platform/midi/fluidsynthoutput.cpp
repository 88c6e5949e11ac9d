#include "fluidsynthoutput.h"
#include "synthesizer.h"

#include <fluidsynth.h>

FluidSynthOutput::Device::~Device()
{
    // The driver's thread reads from the synthesiser: stop it first.
    if (driver)
        delete_fluid_audio_driver(driver);
}

FluidSynthOutput::FluidSynthOutput(QString soundFont)
    : m_soundFont(soundFont.isEmpty() ? Synthesizer::defaultSoundFont() : std::move(soundFont))
{
}

FluidSynthOutput::~FluidSynthOutput() = default;

uint32_t FluidSynthOutput::midiOutOpen(HMIDIOUT *handle, int32_t deviceId, uintptr_t, uintptr_t, uint32_t)
{
    if (deviceId != MIDI_MAPPER)
        return MMSYSERR_BADDEVICEID;
    auto device = std::make_unique<Device>();
    device->synth = std::make_unique<Synthesizer>(SampleRate);
    if (!device->synth->loadSoundFont(m_soundFont))
        return MMSYSERR_ERROR;

    fluid_settings_t *settings = device->synth->settings();
    fluid_settings_setstr(settings, "audio.driver", "pulseaudio");
    fluid_settings_setint(settings, "audio.period-size", PeriodSize);
    fluid_settings_setint(settings, "audio.periods", 2);
    fluid_settings_setint(settings, "audio.pulseaudio.adjust-latency", 1);
    device->driver = new_fluid_audio_driver(settings, device->synth->synth());
    if (!device->driver)
        return MMSYSERR_NODRIVER;

    const HMIDIOUT id = m_nextHandle++;
    m_devices[id] = std::move(device);
    *handle = id;
    return MMSYSERR_NOERROR;
}

uint32_t FluidSynthOutput::midiOutShortMsg(HMIDIOUT handle, uint32_t message)
{
    const auto it = m_devices.find(handle);
    if (it == m_devices.end())
        return MMSYSERR_INVALHANDLE;
    it->second->synth->shortMessage(message);
    return MMSYSERR_NOERROR;
}

uint32_t FluidSynthOutput::midiOutClose(HMIDIOUT handle)
{
    if (m_devices.erase(handle) == 0)
        return MMSYSERR_INVALHANDLE;
    return MMSYSERR_NOERROR;
}
