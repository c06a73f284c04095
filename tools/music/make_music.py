#!/usr/bin/python3
"""Writes the game's music and click: data/TITLE.MID, data/SEL.MID, data/GAME.MID, data/CLICK.WAV.

The notes are in tune_title.py, tune_select.py and tune_game.py. Every MIDI file written is read
back and checked for what a seamless loop in the game needs; any fault stops the tool with a
non-zero status.

    /usr/bin/python3 tools/music/make_music.py              # write into data/
    /usr/bin/python3 tools/music/make_music.py --out DIR    # write elsewhere
    /usr/bin/python3 tools/music/make_music.py --out DIR --passes 2   # each piece twice in a row,
                                                            # to render and listen to the loop point
"""

import argparse
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import click  # noqa: E402
import smf  # noqa: E402
import tune_game  # noqa: E402
import tune_select  # noqa: E402
import tune_title  # noqa: E402
from notation import BAR, LETTERS  # noqa: E402

PIECES = {
    "TITLE.MID": tune_title.PIECE,
    "SEL.MID": tune_select.PIECE,
    "GAME.MID": tune_game.PIECE,
}
GM_NAMES = {0: "acoustic grand piano", 4: "electric piano", 8: "celesta", 9: "glockenspiel",
            10: "music box", 11: "vibraphone", 12: "marimba", 46: "harp", 45: "pizzicato strings",
            24: "nylon guitar", 32: "acoustic bass", 40: "violin", 48: "string ensemble",
            68: "oboe", 71: "clarinet", 73: "flute", 79: "ocarina"}


def check(piece, path, passes):
    """Faults in the written file, as a list of sentences (empty when all is well)."""
    faults = []
    info = smf.read(path)
    end = smf.ticks(piece.length) * passes
    bar_ticks = smf.ticks(BAR)
    if info.format != 1 or info.division != smf.TPQ:
        faults.append(f"format {info.format}, division {info.division}")
    if len(info.tracks) != len(piece.voices) + 1:
        faults.append(f"{len(info.tracks)} tracks for {len(piece.voices)} voices")
    if not info.tempos or info.tempos[0][0] != 0:
        faults.append("no tempo at tick 0")
    if end % bar_ticks:
        faults.append("length is not a whole number of bars")
    for track, voice in zip(info.tracks[1:], piece.voices):
        where = f"track '{track.name}'"
        if track.end != end:
            faults.append(f"{where} ends at tick {track.end}, not on the final bar line {end}")
        if track.last_note_off > end or track.hanging:
            faults.append(f"{where} has a note sounding past the end")
        if track.channels != {voice.channel}:
            faults.append(f"{where} uses channels {sorted(track.channels)}")
        if {"program", "volume"} - track.setup_at_zero:
            faults.append(f"{where} lacks program or volume at tick 0")
        for on, off, _, key, vel in track.notes:
            if not 30 <= vel <= 112:  # ghost notes to accents, never a slammed key
                faults.append(f"{where}: velocity {vel} at tick {on} outside 30..112")
                break
    if info.tracks[0].end != end:
        faults.append(f"tempo track ends at tick {info.tracks[0].end}, not {end}")
    for first, again in repeats(piece):
        faults.append(f"phrase {again} repeats phrase {first} literally in every voice")
    drum = [v for v in piece.voices if v.channel == smf.PERCUSSION]
    if any(v.program != 0 for v in drum):
        faults.append("percussion must use the standard kit")
    pitched = [n for t, v in zip(info.tracks[1:], piece.voices) if v.channel != smf.PERCUSSION
               for n in t.notes if n[0] == 0]
    tonic = LETTERS[piece.key[0]] + (1 if piece.key[1:] == "#" else -1 if piece.key[1:] else 0)
    if not pitched or min(n[3] for n in pitched) % 12 != tonic % 12:
        faults.append("bar 1 does not begin on the tonic in the bass")
    return faults, info


PHRASE = 4 * BAR  # the form is judged in phrases of four bars


def repeats(piece):
    """Pairs of four-bar phrases (numbered from 1) in which every voice plays the same notes: a
    return must change something, the tune, the accompaniment, the register or the band."""
    def content(i):
        lo, hi = i * PHRASE, (i + 1) * PHRASE
        return tuple(tuple(sorted((n.start - lo, n.length, n.key, n.velocity)
                                  for n in v.phrase.notes if lo <= n.start < hi))
                     for v in piece.voices)

    seen, out = {}, []
    for i in range(int(piece.length // PHRASE)):
        c = content(i)
        if c in seen:
            out.append((seen[c] + 1, i + 1))
        else:
            seen[c] = i
    return out


def describe(name, piece, info):
    bars = info.end_tick // smf.ticks(BAR)
    voices = ", ".join(
        "percussion (ch 10)" if v.channel == smf.PERCUSSION
        else f"{GM_NAMES.get(v.program, 'program')} ({v.program})" for v in piece.voices)
    return (f"{name:10s} {piece.key} major, {piece.bpm:g} bpm, {bars} bars, "
            f"{info.seconds:.3f} s; {voices}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=Path, default=HERE.parent.parent / "data",
                    help="directory to write into (default: the repository's data/)")
    ap.add_argument("--passes", type=int, default=1,
                    help="write each piece this many times in a row (for checking the loop)")
    ap.add_argument("--no-click", action="store_true", help="write the MIDI files only")
    args = ap.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    failed = False
    for name, piece in PIECES.items():
        path = args.out / name
        smf.write(piece, path, passes=args.passes)
        faults, info = check(piece, path, args.passes)
        print(describe(name, piece, info))
        for f in faults:
            print(f"  FAULT: {f}")
        failed |= bool(faults)
    if args.passes == 1 and not args.no_click:
        click.write(args.out / "CLICK.WAV")
        print(f"CLICK.WAV  {click.LENGTH * 1000:.0f} ms, 16-bit mono {click.RATE} Hz, "
              f"peak {click.PEAK:.2f}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
