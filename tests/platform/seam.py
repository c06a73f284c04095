#!/usr/bin/python3
"""Finds where a looped piece starts again in a recording of the mixer's output.

    seam.py RECORDING.wav PIECE.MID

RECORDING is what the media layer played (16-bit), PIECE the file it looped: its length and bar
come from the music tool's reader. Each later pass is found by matching its opening against the
first pass's opening; a restart from the top matches it closely, since each pass plays on a
fresh synth (only the ring-out of the pass before, where the player lets it sound on, adds to
it). Prints, for every restart: how late it came after the musical end, how well it matched, the
level step a listener hears across it (half a second either side, in dB, against the steps at
the first pass's own bar lines), how loud the stretch between the musical end and the restart
was, and the sharpest sample step at the joint.
"""

import sys
import wave
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "music"))
import smf  # noqa: E402
from notation import BAR  # noqa: E402


def load(path):
    with wave.open(str(path), "rb") as w:
        rate = w.getframerate()
        x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768
        return x.reshape(-1, w.getnchannels()).mean(axis=1), rate


def main():
    x, rate = load(sys.argv[1])
    info = smf.read(sys.argv[2])
    length, bar = info.seconds, info.seconds_at(smf.ticks(BAR))

    start = int(np.argmax(np.abs(x) > 1e-4))  # the mixer gives exact zeros before the music
    template = x[start:start + rate]
    norm = np.linalg.norm(template)
    step = np.abs(np.diff(x))
    half = int(0.020 * rate)

    def sharpest(i):
        return step[max(0, i - half):i + half].max()

    period = int(round(length * rate))
    half_second = rate // 2

    def rms(a):
        return np.sqrt(np.mean(a**2)) + 1e-12

    def level_step(i):
        return 20 * np.log10(rms(x[i:i + half_second]) / rms(x[i - half_second:i]))

    lines = [start + int(round(k * bar * rate)) for k in range(1, int(round(length / bar)))]
    lines = [i for i in lines if i + half_second <= len(x)]
    if not lines:
        print(f"{Path(sys.argv[1]).name}: the recording holds less than a bar of the piece")
        return
    others = [sharpest(i) for i in lines]
    own = [abs(level_step(i)) for i in lines]
    level = rms(x[start:start + period])
    print(f"{Path(sys.argv[1]).name}: {length:.3f} s, RMS {level:.3f}; at the bar lines of the "
          f"first pass: sharpest step {min(others):.4f}..{max(others):.4f} (median "
          f"{np.median(others):.4f}), level step median {np.median(own):.1f} dB")

    lates = []
    begun = start
    while True:
        expected = begun + period
        lo, hi = expected - rate // 4, min(len(x) - len(template), expected + rate // 4)
        if hi <= lo:
            break
        region = x[lo:hi + len(template)]
        corr = np.correlate(region, template, mode="valid")
        energy = np.sqrt(np.convolve(region**2, np.ones(len(template)), mode="valid"))
        score = corr / (energy * norm + 1e-12)
        at = lo + int(np.argmax(score))
        ring = x[expected:at] if at - expected > rate // 1000 else x[at - rate // 1000:at]
        ring_db = 20 * np.log10(np.sqrt(np.mean(ring**2)) / level + 1e-12)
        lates.append((at - expected) * 1000 / rate)
        print(f"  pass {len(lates) + 1}: {lates[-1]:.1f} ms after the musical end, matching the "
              f"opening at {score.max():.4f}; level step across it {level_step(at):+.2f} dB; "
              f"between the end and the restart {ring_db:.1f} dB below the RMS; sharpest step at "
              f"the joint {sharpest(at):.4f}")
        begun = at
    if not lates:
        print("  the recording ends before the second pass begins")
    if lates:
        print(f"  restarts {len(lates)}: {min(lates):.1f} to {max(lates):.1f} ms after the end, "
              f"mean {np.mean(lates):.1f} ms")


if __name__ == "__main__":
    main()
