"""CLICK.WAV: the soft knock every menu command makes.

A short sine that falls a little in pitch, over a two-millisecond breath of noise for the attack,
gone in about 40 ms. Its peak stays near -10 dBFS: it is heard over the music without startling.
"""

import math
import sys
import wave
from array import array

RATE = 44100
LENGTH = 0.040  # seconds
PEAK = 0.32  # of full scale


def samples():
    n = round(LENGTH * RATE)
    out = []
    phase = 0.0
    seed = 0x2545F491  # fixed: the file is the same on every run
    smooth = 0.0
    for i in range(n):
        t = i / RATE
        # Falling from about 1.7 kHz to 1.25 kHz reads as a wooden knock rather than a beep.
        freq = 1250 + 450 * math.exp(-t / 0.004)
        phase += 2 * math.pi * freq / RATE
        attack = min(1.0, t / 0.0006)
        tone = math.sin(phase) * attack * math.exp(-t / 0.007)
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        white = seed / 0x3FFFFFFF - 1.0
        smooth += 0.35 * (white - smooth)  # one-pole low-pass takes the hiss off the noise
        burst = smooth * math.exp(-t / 0.0012)
        out.append(0.85 * tone + 0.5 * burst)
    # Fade the tail to exact silence so the sound cannot end on a step.
    fade = round(0.006 * RATE)
    for i in range(fade):
        out[n - fade + i] *= 1 - (i + 1) / fade
    top = max(abs(s) for s in out)
    return [s * PEAK / top for s in out]


def write(path):
    data = array("h", (round(s * 32767) for s in samples()))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        if sys.byteorder == "big":
            data.byteswap()  # WAV samples are little-endian
        w.writeframes(data.tobytes())
