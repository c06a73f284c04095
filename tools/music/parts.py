#!/usr/bin/python3
"""Prints the level of every part of a tune on its own, rendered with the game's soundfont:
over the whole pass, in each section of eight bars, in the half second before the loop point,
in the first half second, and what rings out past the end. For balancing the parts by numbers.

    parts.py TITLE|SEL|GAME

Needs fluidsynth and python3-numpy.
"""

import dataclasses
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import check_seam  # noqa: E402
import make_music  # noqa: E402
import smf  # noqa: E402

SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"


def render(mid, wav, soundfont=SOUNDFONT, gain=1.0):
    subprocess.run(["fluidsynth", "-ni", "-g", str(gain), "-F", str(wav), "-r", "44100",
                    soundfont, str(mid)], check=True, capture_output=True)


def main():
    piece = make_music.PIECES[sys.argv[1].upper() + ".MID"]
    dbfs = lambda x: f"{20 * __import__('math').log10(check_seam.rms(x) + 1e-9):6.1f}"  # noqa
    with tempfile.TemporaryDirectory() as d:
        print(f"{'part':28s} {'whole':>6s} {'per 8 bars':>30s} {'end':>6s} {'start':>6s} "
              f"{'ring':>6s}   (dB full scale, gain 1.0)")
        for v in piece.voices:
            solo = dataclasses.replace(piece, voices=[v])
            mid, wav = Path(d) / "solo.mid", Path(d) / "solo.wav"
            smf.write(solo, mid)
            render(mid, wav)
            x, rate = check_seam.load(wav)
            period = int(round(smf.read(mid).seconds * rate))
            half = rate // 2
            bar8 = period * 8 * 4 // int(piece.length)
            sections = " ".join(dbfs(x[i:i + bar8]) for i in range(0, period, bar8))
            print(f"{v.name:28s} {dbfs(x[:period])} {sections:>30s} "
                  f"{dbfs(x[period - half:period])} {dbfs(x[:half])} "
                  f"{dbfs(x[period:period + half])}")


if __name__ == "__main__":
    main()
