#!/usr/bin/python3
"""Measures the loop point of a piece rendered twice in a row.

    check_seam.py TWICE.wav ONCE.MID

ONCE.MID gives the length of one pass and of a bar (from its tempo map). The joint between the
passes must look like any other bar line of the piece: no quieter gap than the music's own rests
and no sharper step in the waveform. Prints the figures and exits non-zero when the joint stands
out.
"""

import sys
import wave
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
import smf  # noqa: E402
from notation import BAR  # noqa: E402

WINDOW = 0.010  # seconds per RMS window
SILENT = 0.1  # a window quieter than this share of the piece's RMS counts as a gap


def load(path):
    with wave.open(str(path), "rb") as w:
        raw = w.readframes(w.getnframes())
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
    if width != 2:
        raise SystemExit(f"{path}: expected 16-bit samples")
    x = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768
    return x.reshape(-1, channels).mean(axis=1), rate


def longest_gap(quiet):
    best = run = 0
    for q in quiet:
        run = run + 1 if q else 0
        best = max(best, run)
    return best


def main():
    wav, midi = sys.argv[1], sys.argv[2]
    x, rate = load(wav)
    info = smf.read(midi)
    period = info.seconds
    bar = info.seconds_at(smf.ticks(BAR))
    n = int(WINDOW * rate)
    frames = x[: len(x) // n * n].reshape(-1, n)
    rms = np.sqrt((frames**2).mean(axis=1))
    level = np.sqrt((x[: int(2 * period * rate)] ** 2).mean())
    quiet = rms < SILENT * level

    def win(t0, t1):
        return quiet[max(0, int(t0 / WINDOW)): int(t1 / WINDOW)]

    inner_gap = longest_gap(win(0.5, period - 0.5)) * WINDOW
    joint_gap = longest_gap(win(period - 1.0, period + 1.0)) * WINDOW

    # Sharpest sample-to-sample step within 20 ms of each bar line; the joint against the rest.
    step = np.abs(np.diff(x))
    half = int(0.020 * rate)

    def jump(t):
        i = int(t * rate)
        return step[max(0, i - half): i + half].max()

    lines = [k * bar for k in range(1, int(round(2 * period / bar)))]
    joint = jump(period)
    others = [jump(t) for t in lines if abs(t - period) > bar / 2]
    before = np.sqrt((x[int((period - 1) * rate): int(period * rate)] ** 2).mean())
    after = np.sqrt((x[int(period * rate): int((period + 1) * rate)] ** 2).mean())

    ok = joint_gap <= max(inner_gap, WINDOW) and joint <= max(others) * 1.05
    print(f"{Path(wav).name}: pass {period:.3f} s; RMS whole {level:.4f}, last second "
          f"{before:.4f}, first second after the joint {after:.4f}; longest gap near the joint "
          f"{joint_gap * 1000:.0f} ms (inside a pass {inner_gap * 1000:.0f} ms); sharpest step at "
          f"the joint {joint:.4f} (other bar lines {min(others):.4f}..{max(others):.4f}) "
          f"{'OK' if ok else 'STANDS OUT'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
