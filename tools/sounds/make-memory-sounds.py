#!/usr/bin/env python3
"""Synthesises the memory game's two sounds (the output is committed):

  uhoh.wav  a cartoon voice saying "uh-oh", falling in pitch
  tada.wav  a short brass fanfare: one quick note, then a held major chord

Additive synthesis with the standard library only; 22050 Hz, 16-bit mono.
Usage: make-memory-sounds.py [output folder]   (default: resources/sounds)
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def envelope(t, length, attack, release):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def formant_gain(freq, formants):
    """Spectral weight of a harmonic: resonance bumps over a gentle roll-off."""
    gain = 0.15
    for centre, width, level in formants:
        gain += level * math.exp(-((freq - centre) / width) ** 2)
    return gain


def vowel(samples, start, length, pitch_from, pitch_to, formants, level):
    """A voiced vowel: harmonics of a gliding pitch shaped by formants."""
    phase = 0.0
    n = int(length * RATE)
    first = int(start * RATE)
    for i in range(n):
        t = i / RATE
        glide = t / length
        pitch = pitch_from * (pitch_to / pitch_from) ** glide
        pitch *= 1.0 + 0.012 * math.sin(2 * math.pi * 5.5 * t)
        phase += 2 * math.pi * pitch / RATE
        value = 0.0
        h = 1
        while h * pitch < 5000:
            # Harmonics fade out towards the top so none switches off abruptly
            # while the pitch glides.
            fade = min(1.0, (5000 - h * pitch) / 1500)
            value += fade * formant_gain(h * pitch, formants) * math.sin(h * phase) / h ** 0.6
            h += 1
        samples[first + i] += level * envelope(t, length, 0.025, 0.09) * value


def brass(samples, start, length, pitch, level):
    """A brass-like note: brightness grows with the attack, slight vibrato."""
    phase = 0.0
    n = int(length * RATE)
    first = int(start * RATE)
    for i in range(n):
        t = i / RATE
        depth = 0.006 * min(1.0, max(0.0, (t - 0.1) / 0.2))
        vib = 1.0 + depth * math.sin(2 * math.pi * 6.0 * t)
        phase += 2 * math.pi * pitch * vib / RATE
        bright = min(1.0, t / 0.05)
        value = 0.0
        h = 1
        while h * pitch < 7000 and h <= 12:
            value += (0.85 ** ((h - 1) / (0.3 + 0.7 * bright))) * math.sin(h * phase) / h ** 0.5
            h += 1
        env = envelope(t, length, 0.02, min(0.25, length / 3))
        env *= 1.0 - 0.25 * min(1.0, t / max(length, 0.001))
        samples[first + i] += level * env * value


def write(path, samples):
    peak = max(abs(s) for s in samples) or 1.0
    scale = 0.8 * 32767 / peak
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(s * scale))) for s in samples))


def uhoh():
    samples = [0.0] * int(0.85 * RATE)
    uh = [(700, 260, 1.0), (1220, 300, 0.55), (2600, 400, 0.2)]
    oh = [(470, 200, 1.0), (880, 250, 0.6), (2600, 400, 0.15)]
    vowel(samples, 0.02, 0.26, 320, 300, uh, 1.0)
    vowel(samples, 0.36, 0.45, 245, 185, oh, 1.0)
    return samples


def tada():
    samples = [0.0] * int(1.35 * RATE)
    c5, e5, g5, c6 = 523.25, 659.26, 783.99, 1046.5
    brass(samples, 0.0, 0.16, g5, 1.0)
    for pitch, level in ((c5, 1.0), (e5, 0.8), (g5, 0.8), (c6, 0.5)):
        brass(samples, 0.2, 1.12, pitch, level)
    return samples


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "uhoh.wav"), uhoh())
    write(os.path.join(folder, "tada.wav"), tada())


if __name__ == "__main__":
    main()
