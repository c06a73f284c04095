"""The little language the tunes are written in, and the helpers that turn chord charts into parts.

A line of notes is a row of tokens, each PITCH:BEATS, optionally followed by @VELOCITY:

    G5:1 B5:1/2 D6:0.5 r:1 C4+E4+G4:2@70 |

PITCH is a name with octave (C4 is middle C, 60), sharps '#' and flats 'b'; 'r' is a rest and '+'
stacks a chord. BEATS is a whole number, a decimal or a fraction. '|' is a bar line: it carries
no time, but the tool stops if the beats before it do not fill whole bars, so a slip in one bar
cannot shift the rest of the piece out of step with the other voices.

Every helper returns a Phrase: the notes, with start and length in beats from the phrase's start,
and the phrase's own length, so phrases of different voices line up section by section.
"""

from dataclasses import dataclass, field
from fractions import Fraction

LETTERS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """MIDI key number of a note name such as 'C4' (60), 'F#5' or 'Bb2'."""
    letter, rest = name[0].upper(), name[1:]
    if letter not in LETTERS:
        raise ValueError(f"not a note name: {name!r}")
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise ValueError(f"note name without octave: {name!r}") from None
    key = 12 * (octave + 1) + LETTERS[letter] + shift
    if not 0 <= key <= 127:
        raise ValueError(f"note out of MIDI range: {name!r}")
    return key


def beats(text):
    value = Fraction(text)
    if value <= 0:
        raise ValueError(f"a length must be positive: {text!r}")
    return value


@dataclass(frozen=True)
class Note:
    start: Fraction  # beats from the phrase's start
    length: Fraction  # beats
    key: int
    velocity: int | None = None  # None: the voice's own velocity


@dataclass
class Phrase:
    notes: list = field(default_factory=list)
    length: Fraction = Fraction(0)


BAR = Fraction(4)  # every tune here is in 4/4


def _tokens(text, bar=BAR):
    """Yields (start, length, symbol, velocity) for each token of a line, checking the bar lines."""
    pos = Fraction(0)
    for tok in text.split():
        if tok == "|":
            if pos % bar:
                raise ValueError(f"bar line at beat {pos} does not close a bar in: {text.strip()}")
            continue
        vel = None
        if "@" in tok:
            tok, v = tok.split("@")
            vel = int(v)
        symbol, _, dur = tok.partition(":")
        if not dur:
            raise ValueError(f"token without length: {tok!r}")
        length = beats(dur)
        yield pos, length, symbol, vel
        pos += length
    if pos % bar:
        raise ValueError(f"line of {pos} beats does not fill whole bars: {text.strip()}")


def _length(text, bar=BAR):
    return sum((t[1] for t in _tokens(text, bar)), Fraction(0))


def line(text):
    """A melody or bass line written note by note."""
    out = Phrase(length=_length(text))
    for start, length, symbol, vel in _tokens(text):
        if symbol == "r":
            continue
        for name in symbol.split("+"):
            out.notes.append(Note(start, length, pitch(name), vel))
    return out


def chart(text, voicings):
    """A chord chart 'G:4 | C:2 D7:2 |' read against a table of voicings -> [(start, length, keys)]."""
    spans = []
    for start, length, symbol, _ in _tokens(text):
        if symbol == "r":
            continue
        if symbol not in voicings:
            raise ValueError(f"no voicing for chord {symbol!r}")
        spans.append((start, length, [pitch(n) for n in voicings[symbol].split()]))
    return spans, _length(text)


def hold(text, voicings):
    """Each chord of the chart held for its whole length (pads)."""
    spans, total = chart(text, voicings)
    out = Phrase(length=total)
    for start, length, keys in spans:
        out.notes += [Note(start, length, k) for k in keys]
    return out


def comp(text, voicings, rhythm):
    """Block chords: each hit of `rhythm` (a line of beats such as 'x:1.5 x:1 r:0.5 x:1') sounds the
    chord that is current at that moment, cut short where the chord changes."""
    spans, total = chart(text, voicings)
    hits = [(s, l) for s, l, sym, _ in _tokens(rhythm) if sym != "r"]
    period = _length(rhythm)
    out = Phrase(length=total)
    for bar_start in _range(0, total, period):
        for off, length in hits:
            t = bar_start + off
            for c_start, c_len, keys in spans:
                if c_start <= t < c_start + c_len:
                    end = min(t + length, c_start + c_len)
                    out.notes += [Note(t, end - t, k) for k in keys]
    return out


def arp(text, voicings, pattern, step, ring):
    """Broken chords: `pattern` lists which note of the voicing (0 = lowest) sounds on each `step`
    of the bar; each note rings for `ring` beats but never past its chord."""
    spans, total = chart(text, voicings)
    step, ring = Fraction(step), Fraction(ring)
    out = Phrase(length=total)
    for bar_start in _range(0, total, step * len(pattern)):
        for i, index in enumerate(pattern):
            if index is None:
                continue
            t = bar_start + i * step
            for c_start, c_len, keys in spans:
                if c_start <= t < c_start + c_len:
                    end = min(t + ring, c_start + c_len)
                    out.notes.append(Note(t, end - t, keys[index % len(keys)]))
    return out


# General MIDI percussion keys (channel 10) used here.
DRUMS = {
    "kick": 36,
    "stick": 37,
    "snare": 38,
    "hat": 42,
    "openhat": 46,
    "crash": 49,
    "ride": 51,
    "bell": 53,
    "pedal": 44,
    "tamb": 54,
    "shaker": 70,
    "cabasa": 69,
    "triangle": 81,
}
GRID_VELOCITY = {"X": 100, "x": 82, "o": 64, "g": 48}


def drums(bars, grid):
    """Percussion written as one 16-step row per instrument ('x-o-' ...): X accent, x normal,
    o soft, g a ghost note, '-' silent. A row of 16 repeats for `bars` bars; a longer row runs on bar by bar."""
    step = BAR / 16
    out = Phrase(length=BAR * bars)
    for name, row in grid.items():
        row = row.replace(" ", "").replace("|", "")
        if len(row) % 16:
            raise ValueError(f"drum row for {name} is not whole bars: {row!r}")
        for bar in range(bars):
            for i in range(16):
                ch = row[(bar * 16 + i) % len(row)]
                if ch == "-":
                    continue
                out.notes.append(Note(bar * BAR + i * step, step, DRUMS[name], GRID_VELOCITY[ch]))
    return out


def join(*phrases):
    """Phrases one after another."""
    out = Phrase()
    for p in phrases:
        out.notes += [Note(n.start + out.length, n.length, n.key, n.velocity) for n in p.notes]
        out.length += p.length
    return out


def rest(bars):
    return Phrase(length=BAR * bars)


def _range(start, stop, step):
    t = Fraction(start)
    while t < stop:
        yield t
        t += step


def shape(text, bars=0):
    """Phrase dynamics for the expression controller, as breakpoints 'BAR:VALUE' with bars counted
    from 0 (decimals allowed: '7.5:100' is beat 3 of bar 8); straight lines join them. `bars`
    moves the whole shape later, so each section can be written from its own start."""
    out = []
    for tok in text.split():
        where, _, value = tok.partition(":")
        out.append(((Fraction(where) + bars) * BAR, int(value)))
    return out


def pedal(text, catch=Fraction(1, 4)):
    """Sustain pedal for a chord chart: lifted exactly where each chord ends, pressed again a
    moment (`catch` beats) after the next one is struck, so one harmony never rings into the
    next. A '.' in the chart (a rest) leaves the pedal up."""
    spans, _ = chart(text, _Any())
    return [(s + catch, s + length) for s, length, _ in spans]


class _Any(dict):
    """A voicing table that accepts any chord name (the pedal only needs where chords change)."""

    def __contains__(self, key):
        return True

    def __getitem__(self, key):
        return ""

