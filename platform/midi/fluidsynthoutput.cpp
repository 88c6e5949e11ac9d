#include "fluidsynthoutput.h"
#include "synthesizer.h"

#include <fluidsynth.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <malloc.h>
#include <mutex>
#include <thread>

// Whether memory comes from glibc's allocator: a sanitizer brings its own.
#if defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define BRAINLARK_OWN_ALLOCATOR 1
#  endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#  define BRAINLARK_OWN_ALLOCATOR 1
#endif

// What the output's background work needs: it outlives the output while
// that work waits on a sound server.
struct FluidSynthOutput::Shared : std::enable_shared_from_this<Shared>
{
    QString soundFont;

    std::mutex spareMutex;
    std::unique_ptr<Synthesizer> spare;

    std::mutex jobsMutex;
    std::condition_variable jobsDone;
    int jobs = 0;

    std::unique_ptr<Synthesizer> takeSynthesizer();
    // Resets synth and keeps it for the next open, or ends it when one is
    // kept already. Not while a driver renders it.
    void giveBack(std::unique_ptr<Synthesizer> synth);
    // Stops device's driver (its thread reads from the synthesiser, and may
    // be held in a write until the server answers) and gives the
    // synthesiser back.
    void shutDown(Device &device);
    // Runs job on a thread of its own, which nobody joins.
    void run(std::function<void()> job);
    bool waitForJobs(std::chrono::milliseconds wait);
};

// One opening of the output. While its state is Opening, only the thread
// that opens the driver touches driver; a close that comes meanwhile is left
// to that thread, which shuts the device down once its driver is there.
struct FluidSynthOutput::Device
{
    enum class State { Opening, Open, Failed };

    std::unique_ptr<Synthesizer> synth;
    fluid_audio_driver_t *driver = nullptr;

    std::mutex mutex;
    std::condition_variable opened;
    State state = State::Opening;
    bool closing = false;
    // When the driver last asked for sound, on the steady clock.
    std::atomic<std::chrono::steady_clock::rep> renderedAt = 0;

    // The driver's render callback: it renders as the driver itself would,
    // and notes when it was asked.
    static int render(void *device, int frames, int, float **, int outputs, float **out);
    // Whether a driver renders the synthesiser now: not before the driver
    // is ready, nor while the server holds it in a write.
    bool rendering() const;
};

int FluidSynthOutput::Device::render(void *data, int frames, int, float **, int outputs, float **out)
{
    auto *device = static_cast<Device *>(data);
    device->renderedAt = std::chrono::steady_clock::now().time_since_epoch().count();
    if (outputs < 2)
        return FLUID_FAILED;
    return fluid_synth_write_float(device->synth->synth(), frames, out[0], 0, 1, out[1], 0, 1);
}

bool FluidSynthOutput::Device::rendering() const
{
    const std::chrono::steady_clock::duration since(renderedAt.load());
    return std::chrono::steady_clock::now().time_since_epoch() - since < RenderStall;
}

std::unique_ptr<Synthesizer> FluidSynthOutput::Shared::takeSynthesizer()
{
    {
        const std::lock_guard lock(spareMutex);
        if (spare)
            return std::move(spare);
    }
    auto synth = std::make_unique<Synthesizer>(SampleRate);
    if (!synth->loadSoundFont(soundFont))
        return nullptr;
    return synth;
}

void FluidSynthOutput::Shared::giveBack(std::unique_ptr<Synthesizer> synth)
{
    // The driver that rendered it is gone, and with it whatever it had not
    // rendered yet of the close's silencing.
    synth->silence();
    {
        const std::lock_guard lock(spareMutex);
        if (!spare) {
            spare = std::move(synth);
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

void FluidSynthOutput::Shared::run(std::function<void()> job)
{
    {
        const std::lock_guard lock(jobsMutex);
        ++jobs;
    }
    std::thread([self = shared_from_this(), job = std::move(job)] {
        job();
        {
            const std::lock_guard lock(self->jobsMutex);
            --self->jobs;
        }
        self->jobsDone.notify_all();
    }).detach();
}

bool FluidSynthOutput::Shared::waitForJobs(std::chrono::milliseconds wait)
{
    std::unique_lock lock(jobsMutex);
    return jobsDone.wait_for(lock, wait, [this] { return jobs == 0; });
}

void FluidSynthOutput::Shared::shutDown(Device &device)
{
    if (fluid_audio_driver_t *driver = std::exchange(device.driver, nullptr))
        delete_fluid_audio_driver(driver);
    giveBack(std::move(device.synth));
}

FluidSynthOutput::FluidSynthOutput(QString soundFont)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->soundFont = soundFont.isEmpty() ? Synthesizer::defaultSoundFont() : std::move(soundFont);
}

FluidSynthOutput::~FluidSynthOutput()
{
    while (!m_devices.empty())
        midiOutClose(m_devices.begin()->first);
    // On a working server the drivers end soon, and their streams with
    // them; a driver held by a hung server is left behind.
    m_shared->waitForJobs(CloseWait);
}

uint32_t FluidSynthOutput::midiOutOpen(HMIDIOUT *handle, int32_t deviceId, uintptr_t, uintptr_t, uint32_t)
{
    if (deviceId != MIDI_MAPPER)
        return MMSYSERR_BADDEVICEID;
    auto device = std::make_shared<Device>();
    device->synth = m_shared->takeSynthesizer();
    if (!device->synth)
        return MMSYSERR_ERROR;

    fluid_settings_t *settings = device->synth->settings();
    fluid_settings_setstr(settings, "audio.driver", "pulseaudio");
    fluid_settings_setint(settings, "audio.period-size", PeriodSize);
    fluid_settings_setint(settings, "audio.periods", 2);
    fluid_settings_setint(settings, "audio.pulseaudio.adjust-latency", 1);
    m_shared->run([shared = m_shared, device] {
        // Connects to the sound server, which may not answer for as long
        // as it hangs.
        fluid_audio_driver_t *driver = new_fluid_audio_driver2(device->synth->settings(), Device::render, device.get());
        std::unique_lock lock(device->mutex);
        device->driver = driver;
        device->state = driver ? Device::State::Open : Device::State::Failed;
        device->opened.notify_all();
        if (device->closing) {
            lock.unlock();
            shared->shutDown(*device);
        }
    });

    {
        std::unique_lock lock(device->mutex);
        device->opened.wait_for(lock, OpenWait, [&] { return device->state != Device::State::Opening; });
        if (device->state == Device::State::Failed) {
            lock.unlock();
            m_shared->giveBack(std::move(device->synth));
            return MMSYSERR_NODRIVER;
        }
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
    Device &device = *it->second;
    // Notes started with nobody to render them would all sound at once
    // when the driver comes or the server goes on; what sets up the
    // channels is kept for then.
    const bool noteOn = (message & 0xF0) == 0x90;
    if (noteOn && !device.rendering())
        return MMSYSERR_NOERROR;
    device.synth->shortMessage(message);
    return MMSYSERR_NOERROR;
}

uint32_t FluidSynthOutput::midiOutClose(HMIDIOUT handle)
{
    const auto it = m_devices.find(handle);
    if (it == m_devices.end())
        return MMSYSERR_INVALHANDLE;
    std::shared_ptr<Device> device = std::move(it->second);
    m_devices.erase(it);
    // Whatever the driver still renders before it stops is silence.
    fluid_synth_all_sounds_off(device->synth->synth(), -1);

    const std::lock_guard lock(device->mutex);
    device->closing = true;
    if (device->state != Device::State::Opening)
        m_shared->run([shared = m_shared, device] { shared->shutDown(*device); });
    return MMSYSERR_NOERROR;
}
