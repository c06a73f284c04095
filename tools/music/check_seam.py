#!/usr/bin/python3
"""Measures the loop point of a piece as the game plays it.

    check_seam.py ONCE.wav ONCE.MID [LOOP.wav]

ONCE.wav is one pass rendered with its ring-out (FluidSynth renders a few seconds past the last
event); ONCE.MID gives the musical length and the notes. The game starts the next pass exactly
at the musical end on a fresh synth and lets the previous pass ring out over it, so the loop is
built here the same way: the render laid twice, the second copy starting at the musical end, the
two added. At that joint the player must hear no step in level, no change of density, no hole,
and a ring-out that agrees with the harmony the piece starts on. Prints the figures; exits
non-zero when the joint stands out. With LOOP.wav the two-pass loop is written there as well.
"""

import sys
import wave
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
import smf  # noqa: E402
from notation import BAR  # noqa: E402

HALF = 0.5  # seconds heard on either side of the joint
MAX_STEP_DB = 1.0  # level step the ear takes for the music's own flow
WINDOW = 0.010  # seconds per RMS window when looking for holes
SILENT = 0.1  # a window quieter than this share of the piece's RMS counts as a hole
MAX_DENSITY = 2.0  # notes begun in the last bar against the first, either way
MAX_CLASH_DB = -15.0  # ring-out outside the opening chord, against the opening's level: a smear above this
PC = ["C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]


def load(path):
    """Samples as float in [-1, 1), frames × channels, and the rate."""
    with wave.open(str(path), "rb") as w:
        raw = w.readframes(w.getnframes())
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
    if width == 2:
        x = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768
    elif width == 4:
        x = np.frombuffer(raw, dtype="<i4").astype(np.float64) / 2**31
    else:
        raise SystemExit(f"{path}: expected 16- or 32-bit samples")
    return x.reshape(-1, channels), rate


def save(path, x, rate):
    y = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(x.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(y.tobytes())


def loop(once, period, passes=2):
    """The game's loop: each pass starts `period` frames after the last, over its ring-out."""
    out = np.zeros(((passes - 1) * period + len(once), once.shape[1]))
    for p in range(passes):
        out[p * period:p * period + len(once)] += once
    return out


def rms(x):
    return float(np.sqrt(np.mean(np.square(x)))) if len(x) else 0.0


def db(a, b):
    return 20 * np.log10((a + 1e-12) / (b + 1e-12))


def level_step(x, at, half):
    """dB from the half second before frame `at` to the half second after it."""
    return db(rms(x[at:at + half]), rms(x[at - half:at]))


def chroma(x, rate):
    """Energy per pitch class (C = 0) between 55 Hz and 4 kHz."""
    mono = x.mean(axis=1) if x.ndim == 2 else x
    power = np.abs(np.fft.rfft(mono * np.hanning(len(mono)))) ** 2
    freq = np.fft.rfftfreq(len(mono), 1 / rate)
    keep = (freq > 55) & (freq < 4000)
    pcs = np.round(12 * np.log2(freq[keep] / 440) + 69).astype(int) % 12
    return np.bincount(pcs, weights=power[keep], minlength=12)


def sounding(info, t0, t1):
    """Keys of the pitched notes sounding between ticks t0 and t1, lowest first."""
    return sorted({n[3] for t in info.tracks[1:] for n in t.notes
                   if n[2] != smf.PERCUSSION and n[0] < t1 and n[1] > t0})


def onsets(info, t0, t1):
    return sum(1 for t in info.tracks[1:] for n in t.notes if t0 <= n[0] < t1)


def measure(once, rate, info):
    """Figures of the joint, as a dict."""
    period = int(round(info.seconds * rate))
    half = int(HALF * rate)
    bar = smf.ticks(BAR)
    end = info.end_tick
    looped = loop(once, period)
    ring = once[period:period + half]
    opening = once[:half]
    beat = smf.TPQ
    first = sounding(info, 0, 2 * beat)  # the chord the ring-out falls on: bar 1's first half
    pcs = {k % 12 for k in first}
    c = chroma(ring, rate) if len(ring) == half else np.zeros(12)
    outside = sum(c[i] for i in range(12) if i not in pcs) / (c.sum() + 1e-30)
    # Holes: the longest run of quiet windows near the joint against the music's own rests.
    n = int(WINDOW * rate)
    mono = looped.mean(axis=1)
    frames = mono[:len(mono) // n * n].reshape(-1, n)
    quiet = np.sqrt((frames**2).mean(axis=1)) < SILENT * rms(mono[:period])

    def longest(a, b):
        best = run = 0
        for q in quiet[int(a / WINDOW):int(b / WINDOW)]:
            run = run + 1 if q else 0
            best = max(best, run)
        return best * WINDOW

    p = info.seconds
    bar_lines = [int(round(info.seconds_at(k * bar) * rate)) for k in range(1, end // bar)]
    own = [level_step(looped, i, half) for i in bar_lines]
    return {
        "seconds": p,
        "rms": rms(once[:period]),
        "peak": float(np.abs(once).max()),
        "step_db": level_step(looped, period, half),
        "own_steps_db": (min(own), float(np.median(np.abs(own))), max(own)),
        "ring_db": db(rms(ring), rms(opening)),
        "clash_db": db(np.sqrt(outside) * rms(ring), rms(opening)),
        "last": sounding(info, end - beat, end),
        "first": first,
        "density": (onsets(info, end - bar, end), onsets(info, 0, bar)),
        "hole": longest(p - 1.0, p + 1.0),
        "own_hole": longest(0.5, p - 0.5),
    }


def names(keys):
    return " ".join(dict.fromkeys(PC[k % 12] for k in keys))


def verdict(m):
    """What stands out at the joint, as a list of sentences (empty when it joins)."""
    faults = []
    if abs(m["step_db"]) > MAX_STEP_DB:
        faults.append(f"level steps {m['step_db']:+.2f} dB at the joint")
    last, first = m["density"]
    if not 1 / MAX_DENSITY <= (first + 1) / (last + 1) <= MAX_DENSITY:
        faults.append(f"{last} notes begin in the last bar but {first} in the first")
    if m["clash_db"] > MAX_CLASH_DB:
        faults.append(f"ring-out outside the opening chord at {m['clash_db']:.1f} dB")
    if m["hole"] > max(m["own_hole"], WINDOW):
        faults.append(f"a hole of {m['hole'] * 1000:.0f} ms at the joint")
    return faults


def report(name, m):
    lo, med, hi = m["own_steps_db"]
    last, first = m["density"]
    return (f"{name}: {m['seconds']:.3f} s, RMS {m['rms']:.3f}, peak {m['peak']:.3f}\n"
            f"  level step at the joint {m['step_db']:+.2f} dB (at the piece's own bar lines "
            f"{lo:+.1f}..{hi:+.1f}, median size {med:.1f})\n"
            f"  harmony: {names(m['last'])} -> {names(m['first'])}; ring-out {m['ring_db']:.1f} dB "
            f"under the opening, {m['clash_db']:.1f} dB of it outside the opening chord\n"
            f"  notes begun: last bar {last}, first bar {first}; longest hole near the joint "
            f"{m['hole'] * 1000:.0f} ms (inside a pass {m['own_hole'] * 1000:.0f} ms)")


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    once, rate = load(sys.argv[1])
    info = smf.read(sys.argv[2])
    m = measure(once, rate, info)
    faults = verdict(m)
    print(report(Path(sys.argv[2]).name, m))
    for f in faults:
        print(f"  STANDS OUT: {f}")
    if len(sys.argv) == 4:
        save(sys.argv[3], loop(once, int(round(info.seconds * rate))), rate)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
