// make_sounds OUTPUT_FOLDER: synthesises the program's sounds as 22050 Hz
// 16-bit mono WAV files. The output is committed; after a change here run
//     cmake --build build --target make_sounds
//     build/tools/make_sounds resources/sounds
// and listen. Deterministic (fixed seeds), so an unchanged sound is
// rewritten byte for byte.
//   Move.wav     the picture puzzle: a short wooden "tock" as a tile slides
//   Shuffle.wav  the picture puzzle: a quick rattle of tiles with a soft whoosh
//   Applause.wav the picture puzzle: a crowd of clapping hands that swells and fades
//   uhoh.wav     the memory game: a cartoon voice saying "uh-oh", falling in pitch
//   tada.wav     the memory game: a short brass fanfare, one quick note, then a
//                held major chord
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

using Samples = std::vector<double>;
using Pcm = std::vector<int16_t>;

void writeWav(const std::string &path, const Pcm &pcm)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const uint32_t dataBytes = uint32_t(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(Rate);
    u32(Rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    std::fclose(f);
}

double peakOf(const Samples &samples)
{
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// The two sets of sounds were levelled in two slightly different ways (peak
// at 85 % with rounding away from zero, and at 80 % with rounding to even);
// each keeps its own so that the committed files stay as they are.
Pcm levelPuzzle(const Samples &samples)
{
    const double gain = 0.85 / std::max(1e-9, peakOf(samples));
    Pcm pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(samples[i] * gain, -1.0, 1.0) * 32767.0));
    return pcm;
}

Pcm levelMemory(const Samples &samples)
{
    const double peak = peakOf(samples);
    const double scale = 0.8 * 32767 / (peak > 0 ? peak : 1.0);
    Pcm pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = int16_t(std::nearbyint(samples[i] * scale));
    return pcm;
}

// ------------------------------------------------------------ picture puzzle

// A two-pole band-pass filter (constant peak gain).
struct BandPass
{
    double b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double centre, double q)
    {
        const double w = 2 * Pi * centre / Rate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double operator()(double x)
    {
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// A woody knock: a falling sine with a fast decay and a click of noise.
void addTock(Samples &out, double start, double pitch, double level, std::mt19937 &rng)
{
    std::uniform_real_distribution<double> noise(-1, 1);
    const size_t first = size_t(start * Rate);
    const size_t length = size_t(0.09 * Rate);
    double phase = 0;
    for (size_t i = 0; i < length && first + i < out.size(); ++i) {
        const double t = double(i) / Rate;
        const double freq = pitch * (0.75 + 0.25 * std::exp(-t * 60));
        phase += 2 * Pi * freq / Rate;
        const double body = std::sin(phase) + 0.35 * std::sin(2.01 * phase);
        const double attack = std::min(1.0, t / 0.002);
        const double tone = body * attack * std::exp(-t * 45);
        const double click = noise(rng) * std::exp(-t * 900) * 0.6;
        out[first + i] += level * (tone + click);
    }
}

// Band-passed noise over the whole sound, at a level that follows time.
template <typename Level>
void addNoise(Samples &out, BandPass filter, std::mt19937 &rng, Level levelAt)
{
    std::uniform_real_distribution<double> noise(-1, 1);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] += levelAt(double(i) / Rate) * filter(noise(rng));
}

Samples makeMove()
{
    std::mt19937 rng(11);
    Samples out(size_t(0.12 * Rate), 0.0);
    addTock(out, 0.0, 660, 1.0, rng);
    return out;
}

Samples makeShuffle()
{
    std::mt19937 rng(23);
    const double length = 0.75;
    Samples out(size_t(length * Rate), 0.0);
    // A soft whoosh under the rattle.
    addNoise(out, BandPass(900, 0.8), rng, [length](double t) {
        const double envelope = std::sin(Pi * std::min(1.0, t / (length - 0.05)));
        return 0.35 * envelope * envelope;
    });
    // Tiles clicking against each other, quick and uneven.
    const double pitches[] = {523, 587, 659, 784, 880, 988};
    std::uniform_int_distribution<int> pick(0, 5);
    std::uniform_real_distribution<double> jitter(-0.012, 0.012);
    for (int k = 0; k < 11; ++k) {
        const double at = 0.02 + k * 0.058 + jitter(rng);
        addTock(out, std::max(0.0, at), pitches[pick(rng)], 0.55 + 0.04 * k, rng);
    }
    return out;
}

Samples makeApplause()
{
    std::mt19937 rng(37);
    const double length = 2.6;
    Samples out(size_t(length * Rate), 0.0);
    std::uniform_real_distribution<double> noise(-1, 1);
    std::uniform_real_distribution<double> unit(0, 1);
    // The room: a soft bed of noise, so the crowd never drops to silence.
    addNoise(out, BandPass(1500, 0.7), rng, [](double) { return 0.18; });
    // Each clapper claps at an own pace, with its own hand tone.
    for (int clapper = 0; clapper < 48; ++clapper) {
        const double period = 0.19 + 0.12 * unit(rng);
        BandPass hands(900 + 1800 * unit(rng), 1.4 + unit(rng));
        const double loudness = 0.5 + 0.5 * unit(rng);
        double at = 0.25 * unit(rng);
        while (at < length - 0.05) {
            const size_t first = size_t(at * Rate);
            const size_t clapLength = size_t(0.05 * Rate);
            for (size_t i = 0; i < clapLength && first + i < out.size(); ++i) {
                const double t = double(i) / Rate;
                out[first + i] += loudness * hands(noise(rng)) * std::exp(-t * 110);
            }
            at += period * (0.85 + 0.3 * unit(rng));
        }
    }
    // The crowd swells in and fades out.
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / Rate;
        const double in = std::min(1.0, t / 0.2);
        const double outFade = t > length - 0.9 ? (length - t) / 0.9 : 1.0;
        out[i] *= in * outFade * outFade;
    }
    return out;
}

// --------------------------------------------------------------- memory game

// Linear attack and release around a flat middle.
double envelope(double t, double length, double attack, double release)
{
    if (t < attack)
        return t / attack;
    if (t > length - release)
        return std::max(0.0, (length - t) / release);
    return 1.0;
}

struct Formant
{
    double centre, width, level;
};
using Formants = Formant[3];

// Spectral weight of a harmonic: resonance bumps over a gentle roll-off.
double formantGain(double freq, const Formants &formants)
{
    double gain = 0.15;
    for (const Formant &f : formants) {
        const double x = (freq - f.centre) / f.width;
        gain += f.level * std::exp(-(x * x));
    }
    return gain;
}

// A voiced vowel: harmonics of a gliding pitch shaped by formants.
void addVowel(Samples &out, double start, double length, double pitchFrom, double pitchTo,
              const Formants &formants, double level)
{
    const size_t first = size_t(start * Rate);
    const size_t n = size_t(length * Rate);
    double phase = 0;
    for (size_t i = 0; i < n && first + i < out.size(); ++i) {
        const double t = double(i) / Rate;
        double pitch = pitchFrom * std::pow(pitchTo / pitchFrom, t / length);
        pitch *= 1.0 + 0.012 * std::sin(2 * Pi * 5.5 * t);
        phase += 2 * Pi * pitch / Rate;
        double value = 0;
        for (int h = 1; h * pitch < 5000; ++h) {
            // Harmonics fade out towards the top so none switches off
            // abruptly while the pitch glides.
            const double fade = std::min(1.0, (5000 - h * pitch) / 1500);
            value += fade * formantGain(h * pitch, formants) * std::sin(h * phase) / std::pow(h, 0.6);
        }
        out[first + i] += level * envelope(t, length, 0.025, 0.09) * value;
    }
}

// A brass-like note: brightness grows with the attack, slight vibrato.
void addBrass(Samples &out, double start, double length, double pitch, double level)
{
    const size_t first = size_t(start * Rate);
    const size_t n = size_t(length * Rate);
    double phase = 0;
    for (size_t i = 0; i < n && first + i < out.size(); ++i) {
        const double t = double(i) / Rate;
        const double depth = 0.006 * std::min(1.0, std::max(0.0, (t - 0.1) / 0.2));
        const double vibrato = 1.0 + depth * std::sin(2 * Pi * 6.0 * t);
        phase += 2 * Pi * pitch * vibrato / Rate;
        const double bright = std::min(1.0, t / 0.05);
        double value = 0;
        for (int h = 1; h * pitch < 7000 && h <= 12; ++h)
            value += std::pow(0.85, (h - 1) / (0.3 + 0.7 * bright)) * std::sin(h * phase) / std::pow(h, 0.5);
        double env = envelope(t, length, 0.02, std::min(0.25, length / 3));
        env *= 1.0 - 0.25 * std::min(1.0, t / std::max(length, 0.001));
        out[first + i] += level * env * value;
    }
}

Samples makeUhOh()
{
    Samples out(size_t(0.85 * Rate), 0.0);
    const Formants uh = {{700, 260, 1.0}, {1220, 300, 0.55}, {2600, 400, 0.2}};
    const Formants oh = {{470, 200, 1.0}, {880, 250, 0.6}, {2600, 400, 0.15}};
    addVowel(out, 0.02, 0.26, 320, 300, uh, 1.0);
    addVowel(out, 0.36, 0.45, 245, 185, oh, 1.0);
    return out;
}

Samples makeTada()
{
    Samples out(size_t(1.35 * Rate), 0.0);
    const double c5 = 523.25, e5 = 659.26, g5 = 783.99, c6 = 1046.5;
    addBrass(out, 0.0, 0.16, g5, 1.0);
    const struct
    {
        double pitch, level;
    } chord[] = {{c5, 1.0}, {e5, 0.8}, {g5, 0.8}, {c6, 0.5}};
    for (const auto &note : chord)
        addBrass(out, 0.2, 1.12, note.pitch, note.level);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: make_sounds OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    writeWav(folder + "/Move.wav", levelPuzzle(makeMove()));
    writeWav(folder + "/Shuffle.wav", levelPuzzle(makeShuffle()));
    writeWav(folder + "/Applause.wav", levelPuzzle(makeApplause()));
    writeWav(folder + "/uhoh.wav", levelMemory(makeUhOh()));
    writeWav(folder + "/tada.wav", levelMemory(makeTada()));
    return 0;
}
