#pragma once
// A General MIDI synthesiser in the process: FluidSynth with one sound font.
// It plays packed short messages and can render into memory; an audio
// driver (see FluidSynthOutput) pulls its sound from it on a thread of its
// own.
#include <QString>
#include <cstdint>
#include <functional>

using fluid_settings_t = struct _fluid_hashtable_t;
using fluid_synth_t = struct _fluid_synth_t;

class Synthesizer
{
public:
    // The General MIDI sound font of Debian's timgm6mb-soundfont.
    static QString defaultSoundFont();

    // FluidSynth writes its messages to standard error, and the program
    // keeps no log: they are dropped unless a handler is set (tests that
    // look at them set one). The handler may be called on any thread; an
    // empty one drops them again.
    using LogHandler = std::function<void(int level, const QString &message)>;
    static void setLogHandler(LogHandler handler);

    explicit Synthesizer(double sampleRate = 48000.0);
    ~Synthesizer();
    Synthesizer(const Synthesizer &) = delete;
    Synthesizer &operator=(const Synthesizer &) = delete;

    bool loadSoundFont(const QString &path);

    // Note off, note on (velocity 0 is a note off), key and channel
    // pressure, controller, program change, pitch bend and system reset.
    // Other messages are ignored.
    void shortMessage(uint32_t message);

    // Renders frames of interleaved stereo samples.
    void render(float *interleaved, int frames);

    // Ends every sound, reverberation included, and resets the channels. A
    // synthesiser takes such commands up at its next render; this renders
    // (into nothing) until they have been taken and all is silent, so no
    // render later plays what came before. Not while a driver renders.
    void silence();

    fluid_settings_t *settings() const { return m_settings; }
    fluid_synth_t *synth() const { return m_synth; }

private:
    fluid_settings_t *m_settings = nullptr;
    fluid_synth_t *m_synth = nullptr;
};
