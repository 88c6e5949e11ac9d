#include "fluidsynthoutput.h"
#include "synthesizer.h"

#include <fluidsynth.h>

#include <chrono>
#include <malloc.h>

// Whether memory comes from glibc's allocator: a sanitizer brings its own.
#if defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define BRAINLARK_OWN_ALLOCATOR 1
#  endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#  define BRAINLARK_OWN_ALLOCATOR 1
#endif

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

FluidSynthOutput::~FluidSynthOutput()
{
    m_devices.clear();
    m_closing.clear(); // waits for the closes still going
}

std::unique_ptr<Synthesizer> FluidSynthOutput::takeSynthesizer()
{
    {
        const std::lock_guard lock(m_spareMutex);
        if (m_spare)
            return std::move(m_spare);
    }
    auto synth = std::make_unique<Synthesizer>(SampleRate);
    if (!synth->loadSoundFont(m_soundFont))
        return nullptr;
    return synth;
}

void FluidSynthOutput::giveBack(std::unique_ptr<Synthesizer> synth)
{
    // The driver that rendered it is gone, and with it whatever it had not
    // rendered yet of the close's silencing.
    synth->silence();
    {
        const std::lock_guard lock(m_spareMutex);
        if (!m_spare) {
            m_spare = std::move(synth);
            return;
        }
    }
    synth.reset();
#if defined(__GLIBC__) && !defined(BRAINLARK_OWN_ALLOCATOR)
    // The sound font's megabytes were taken and given back in one go; the
    // allocator would keep their pages. (Under a sanitizer glibc's allocator
    // is unused, and trimming it from two closing threads at once would set
    // it up twice, which glibc aborts on.)
    malloc_trim(0);
#endif
}

uint32_t FluidSynthOutput::midiOutOpen(HMIDIOUT *handle, int32_t deviceId, uintptr_t, uintptr_t, uint32_t)
{
    if (deviceId != MIDI_MAPPER)
        return MMSYSERR_BADDEVICEID;
    auto device = std::make_unique<Device>();
    device->synth = takeSynthesizer();
    if (!device->synth)
        return MMSYSERR_ERROR;

    fluid_settings_t *settings = device->synth->settings();
    fluid_settings_setstr(settings, "audio.driver", "pulseaudio");
    fluid_settings_setint(settings, "audio.period-size", PeriodSize);
    fluid_settings_setint(settings, "audio.periods", 2);
    fluid_settings_setint(settings, "audio.pulseaudio.adjust-latency", 1);
    device->driver = new_fluid_audio_driver(settings, device->synth->synth());
    if (!device->driver) {
        giveBack(std::move(device->synth));
        return MMSYSERR_NODRIVER;
    }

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
    const auto it = m_devices.find(handle);
    if (it == m_devices.end())
        return MMSYSERR_INVALHANDLE;
    std::unique_ptr<Device> device = std::move(it->second);
    m_devices.erase(it);
    // Whatever the driver still renders before it stops is silence.
    fluid_synth_all_sounds_off(device->synth->synth(), -1);

    std::erase_if(m_closing, [](const std::future<void> &closing) {
        return closing.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    m_closing.push_back(std::async(std::launch::async, [this, device = std::move(device)]() mutable {
        fluid_audio_driver_t *driver = std::exchange(device->driver, nullptr);
        delete_fluid_audio_driver(driver);
        giveBack(std::move(device->synth));
    }));
    return MMSYSERR_NOERROR;
}
