/*
 * Wraps one FluidSynth synthesiser and its settings, made together in the constructor and freed in
 * the destructor. Packed short messages are decoded into FluidSynth calls, and render pulls
 * interleaved stereo from it. Every FluidSynth log level is routed, once per process, through
 * forwardLog to a handler that can be swapped at any time. silence resets the synthesiser and then
 * renders into a scratch block until the output dies away, so a later render starts from quiet.
 */
#include "synthesizer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace {
// Guards logHandler, since FluidSynth may call forwardLog on any thread while setLogHandler
// replaces the handler.
std::mutex logMutex;
Synthesizer::LogHandler logHandler;

void forwardLog(int level, const char *message, void *)
{
    const std::lock_guard lock(logMutex);
    if (logHandler)
        logHandler(level, QString::fromLocal8Bit(message));
}

// Once, before the first call into FluidSynth that may log.
void routeLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Every level from FLUID_PANIC to FLUID_DBG goes to forwardLog, so with no handler set the
        // messages are dropped rather than written to standard error.
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fluid_set_log_function(level, forwardLog, nullptr);
    });
}
} // namespace

void Synthesizer::setLogHandler(LogHandler handler)
{
    routeLog();
    const std::lock_guard lock(logMutex);
    logHandler = std::move(handler);
}

QString Synthesizer::defaultSoundFont()
{
    return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

Synthesizer::Synthesizer(double sampleRate)
{
    routeLog();
    m_settings = new_fluid_settings();
    fluid_settings_setnum(m_settings, "synth.sample-rate", sampleRate);
    // FluidSynth's default gain (0.2) leaves a loud note near -28 dBFS; 0.5
    // brings it to about -20 dBFS and still leaves room for chords.
    fluid_settings_setnum(m_settings, "synth.gain", 0.5);
    // new_fluid_synth may return null; each method that uses m_synth checks it first.
    m_synth = new_fluid_synth(m_settings);
}

Synthesizer::~Synthesizer()
{
    if (m_synth)
        delete_fluid_synth(m_synth);
    delete_fluid_settings(m_settings);
}

bool Synthesizer::loadSoundFont(const QString &path)
{
    // The final 1 makes FluidSynth reassign the channels' presets from the newly loaded font.
    return m_synth && fluid_synth_sfload(m_synth, path.toLocal8Bit().constData(), 1) != FLUID_FAILED;
}

void Synthesizer::shortMessage(uint32_t message)
{
    if (!m_synth)
        return;
    // For example, 0x00403C91 gives status 0x91 (note on, channel 1), data1 60 and data2 64; the
    // 0x7F masks keep both data bytes within MIDI's 0 to 127.
    const int status = int(message & 0xFF);
    const int data1 = int((message >> 8) & 0x7F);
    const int data2 = int((message >> 16) & 0x7F);
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
    case 0x80:
        fluid_synth_noteoff(m_synth, channel, data1);
        break;
    case 0x90:
        fluid_synth_noteon(m_synth, channel, data1, data2); // velocity 0: a note off
        break;
    case 0xA0:
        fluid_synth_key_pressure(m_synth, channel, data1, data2);
        break;
    case 0xB0:
        fluid_synth_cc(m_synth, channel, data1, data2);
        break;
    case 0xC0:
        fluid_synth_program_change(m_synth, channel, data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(m_synth, channel, data1);
        break;
    case 0xE0:
        // Pitch bend is 14 bits, with data1 low and data2 high: data1 0 and data2 0x40 give 8192,
        // the centre.
        fluid_synth_pitch_bend(m_synth, channel, data1 | (data2 << 7));
        break;
    case 0xF0:
        // Of the system statuses, only 0xFF (system reset) has any effect.
        if (status == 0xFF)
            fluid_synth_system_reset(m_synth);
        break;
    default:
        break; // running status: a data byte without a status byte
    }
}

void Synthesizer::render(float *interleaved, int frames)
{
    // The left channel is written at offset 0 and the right at offset 1, both with a step of 2,
    // into the same buffer, which interleaves them.
    if (m_synth)
        fluid_synth_write_float(m_synth, frames, interleaved, 0, 2, interleaved, 1, 2);
}

void Synthesizer::silence()
{
    if (!m_synth)
        return;
    // Channel -1 means every channel.
    fluid_synth_all_sounds_off(m_synth, -1);
    fluid_synth_system_reset(m_synth);
    // Below the smallest step of 16-bit output.
    constexpr float Silent = 1e-5f;
    constexpr int BlockFrames = 512;
    std::vector<float> block(BlockFrames * 2);
    // The reverberation's tail lasts a few seconds at most.
    double rate = 48000;
    fluid_settings_getnum(m_settings, "synth.sample-rate", &rate);
    // This bounds the wait at about ten seconds of sound: at 48000 Hz, 48000 * 10 / 512 gives 937
    // blocks.
    const int maxBlocks = int(rate * 10 / BlockFrames);
    for (int i = 0; i < maxBlocks; ++i) {
        render(block.data(), BlockFrames);
        const auto loudest = std::max_element(block.begin(), block.end(),
                                              [](float a, float b) { return std::abs(a) < std::abs(b); });
        // The loop returns at the first quiet block; if none comes within maxBlocks, it ends
        // without reaching silence.
        if (std::abs(*loudest) < Silent)
            return;
    }
}
