#!/usr/bin/env python3
"""Writes the game's two sounds into Content/Audio: a short click and a seamless music loop.

Only the standard library is used, and the output is deterministic, so running the script again
reproduces the committed files byte for byte.
"""
import math
import os
import struct
import wave

# 16-bit, at the mixer's rate and channels (SdlAudioBackend's FREQUENCY and OUTPUT_CHANNELS): a
# clip in another format is converted whenever it loads, which for the music took most of the
# start-up's loading time. The sounds are mono: both channels hold the sample that the mixer's
# conversion of the mono clip gave, so the loaded clips are the same to the byte.
RATE = 44100
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Content", "Audio")


def float32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def as_converted(value):
    """The 16-bit `value` as SDL's conversion of a mono clip to stereo leaves it: through a 32-bit
    float, scaled by 32767/32768 on the way back, rounded to the nearest (ties to even)."""
    return int(round(float32(float32(value / 32768.0) * 32767.0)))


def write_wav(name, samples):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(RATE)
        clipped = (max(-1.0, min(1.0, s)) for s in samples)
        values = (as_converted(int(round(s * 32767))) for s in clipped)
        out.writeframes(b"".join(struct.pack("<hh", v, v) for v in values))
    print("wrote", os.path.normpath(path))


def click():
    """A 45 ms tick: a falling-pitch sine with a 1 ms attack, a fast decay and a 3 ms fade-out."""
    count = int(RATE * 0.045)
    phase = 0.0
    samples = []
    for i in range(count):
        t = i / RATE
        freq = 2200.0 - 900.0 * (i / count)
        phase += 2.0 * math.pi * freq / RATE
        attack = min(1.0, t / 0.001)
        decay = math.exp(-t / 0.009)
        release = min(1.0, (count - i) / (0.003 * RATE))
        samples.append(0.6 * attack * decay * release * math.sin(phase))
    return samples


def note_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def pluck(freq, start, length, level, buffer):
    """Adds a soft plucked tone whose envelope reaches silence before `length` ends."""
    begin = int(start * RATE)
    count = int(length * RATE)
    for i in range(count):
        t = i / RATE
        attack = min(1.0, t / 0.01)
        release = min(1.0, (count - i) / (0.05 * RATE))
        env = attack * release * math.exp(-t * 3.0)
        tone = (math.sin(2 * math.pi * freq * t)
                + 0.3 * math.sin(2 * math.pi * 2 * freq * t)
                + 0.1 * math.sin(2 * math.pi * 3 * freq * t))
        buffer[(begin + i) % len(buffer)] += level * env * tone


def music():
    """A four-second loop: an arpeggio over a two-chord bass line at 120 beats per minute."""
    beat = 0.25
    total = 16 * beat
    buffer = [0.0] * int(total * RATE)
    # C major and A minor, one bar each.
    arpeggio = [60, 64, 67, 72, 67, 64, 67, 64, 57, 60, 64, 69, 64, 60, 64, 60]
    for step, midi in enumerate(arpeggio):
        pluck(note_freq(midi), step * beat, beat * 0.95, 0.22, buffer)
    for bar, midi in enumerate([36, 33]):
        for half in range(2):
            pluck(note_freq(midi), (bar * 8 + half * 4) * beat, 4 * beat * 0.97, 0.3, buffer)
    return buffer


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_wav("Click.wav", click())
    write_wav("Music.wav", music())
