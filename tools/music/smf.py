"""Writes and reads back Standard MIDI Files (format 1): a tempo track, then one track per voice.

The game restarts a piece the moment it ends, so every track carries its own set-up (program,
volume, pan, reverb) at tick 0, and every track's end-of-track sits exactly on the final bar line:
the player then loops on the bar grid and never waits through a stray tail.
"""

import random
import struct
import zlib
from dataclasses import dataclass, field
from fractions import Fraction

from notation import BAR

TPQ = 480  # ticks per quarter note; every length used here (down to triplet sixteenths) is whole
PERCUSSION = 9  # channel 10, counted from 0


@dataclass
class Voice:
    name: str
    program: int
    channel: int
    phrase: object
    velocity: int = 80
    volume: int = 100  # CC7
    pan: int = 64  # CC10
    reverb: int = 40  # CC91
    chorus: int = 0  # CC93: a little thickens a plain looped wind sample
    gate: float = 0.95  # share of each written length that sounds; <1 lets repeated keys speak
    tie: bool = False  # join a key to the same key starting right where it ends (sustained pads)
    accent: bool = True  # lean on the downbeat, a little on beat 3
    spread: int = 0  # humanising: velocities wander by about this much (a player's unevenness)
    jitter: int = 0  # humanising: attacks wander up to this many ticks either side
    lag: int = 0  # every attack this many ticks behind the beat (a relaxed, laid-back line)
    swing: int = 0  # off-beat eighths this many ticks late
    expression: list = field(default_factory=list)  # CC11 breakpoints (beat, value), see swells()
    pedal: list = field(default_factory=list)  # sustain pedal (CC64) held from beat to beat


@dataclass
class Piece:
    name: str
    bpm: float
    key: str  # tonic, e.g. 'G'
    sharps: int  # key signature: sharps > 0, flats < 0
    voices: list = field(default_factory=list)

    @property
    def length(self):
        lengths = {v.phrase.length for v in self.voices}
        if len(lengths) != 1:
            raise ValueError(f"{self.name}: voices differ in length: " + ", ".join(
                f"{v.name} {v.phrase.length}" for v in self.voices))
        total = lengths.pop()
        if total % BAR:
            raise ValueError(f"{self.name}: {total} beats is not a whole number of bars")
        return total


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def ticks(beats_):
    t = beats_ * TPQ
    if Fraction(t).denominator != 1:
        raise ValueError(f"{beats_} beats is not a whole number of ticks")
    return int(t)


def _accent(start):
    pos = start % BAR
    if pos == 0:
        return 6
    if pos == 2:
        return 3
    if pos.denominator != 1:
        return -3
    return 0


def _chunk(kind, data):
    return kind + struct.pack(">I", len(data)) + bytes(data)


def _track(events, end):
    # Order at one tick: set-up first, then releases before attacks, so a key struck again at the
    # moment it is let go is not cut off; the end-of-track marker always last.
    events = sorted(events, key=lambda e: (e[0], e[1]))
    data = bytearray()
    last = 0
    for tick, _, msg in events:
        if tick > end:
            raise ValueError(f"event at tick {tick} after the end {end}")
        data += vlq(tick - last) + msg
        last = tick
    data += vlq(end - last) + b"\xff\x2f\x00"
    return _chunk(b"MTrk", data)


def _text(kind, text):
    raw = text.encode("ascii")
    return bytes([0xFF, kind]) + vlq(len(raw)) + raw


def voice_notes(voice, passes=1, total=None):
    """(on_tick, off_tick, key, velocity) for every sounding note of a voice."""
    notes = sorted(voice.phrase.notes, key=lambda n: (n.start, n.key))
    if voice.tie:
        merged = []
        for n in notes:
            for i, m in enumerate(merged):
                if m.key == n.key and m.start + m.length == n.start:
                    merged[i] = type(m)(m.start, m.length + n.length, m.key, m.velocity)
                    break
            else:
                merged.append(n)
        notes = merged
    # One seeded generator per voice, drawn in note order: the same file every run, and every
    # pass of a --passes file plays the same performance.
    rng = random.Random(zlib.crc32(voice.name.encode()))
    played = []
    for n in notes:
        vel = n.velocity if n.velocity is not None else voice.velocity
        if voice.accent and n.velocity is None:
            vel += _accent(n.start)
        vel += round(rng.gauss(0, voice.spread)) if voice.spread else 0
        on = ticks(n.start)
        off = on + max(1, round(ticks(n.length) * voice.gate))
        if on > 0:  # bar 1's downbeat stays on the beat: the loop lands exactly there
            if (n.start * 2) % 2 == 1:
                on += voice.swing
            on += voice.lag + (rng.randint(-voice.jitter, voice.jitter) if voice.jitter else 0)
        off = min(max(off, on + 1), ticks(total))
        played.append([on, off, n.key, max(1, min(127, vel))])
    out = []
    for p in range(passes):
        shift = ticks(total * p) if passes > 1 else 0
        out += [[on + shift, off + shift, key, vel] for on, off, key, vel in played if off > on]
    # A key struck again while still sounding on the same channel would be silenced by the first
    # note's release: end the earlier note where the later one begins.
    out.sort()
    sounding = {}
    for ev in out:
        prev = sounding.get(ev[2])
        if prev is not None and prev[1] > ev[0]:
            prev[1] = ev[0]
        sounding[ev[2]] = ev
    return [tuple(e) for e in out if e[1] > e[0]]


def _curve(voice, total):
    """CC11 events for the voice's expression breakpoints: a value at each breakpoint, then a
    step every sixteenth where the line between two breakpoints moves."""
    if not voice.expression:
        return [(0, 127)]
    points = sorted(voice.expression)
    if points[0][0] != 0:
        points.insert(0, (Fraction(0), points[0][1]))
    out, last = [], None
    step = Fraction(1, 4)
    for (b0, v0), (b1, v1) in zip(points, points[1:] + [(total, points[-1][1])]):
        t = Fraction(b0)
        while t < b1:
            val = round(v0 + (v1 - v0) * (t - b0) / (b1 - b0))
            if val != last:
                out.append((ticks(t), val))
                last = val
            t += step
    return out


def write(piece, path, passes=1):
    total = piece.length
    end = ticks(total) * passes
    tempo = round(60_000_000 / piece.bpm)
    meta = [
        (0, 0, _text(0x03, piece.name)),
        (0, 1, b"\xff\x58\x04\x04\x02\x18\x08"),  # 4/4, metronome every quarter
        (0, 1, b"\xff\x59\x02" + bytes([piece.sharps & 0xFF, 0])),
        (0, 1, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
    ]
    tracks = [_track(meta, end)]
    for v in piece.voices:
        ch = v.channel
        ev = [
            (0, 0, _text(0x03, v.name)),
            (0, 1, bytes([0xB0 | ch, 121, 0])),  # forget any controller left from the last piece
            (0, 2, bytes([0xC0 | ch, v.program])),
            (0, 3, bytes([0xB0 | ch, 7, v.volume])),
            (0, 3, bytes([0xB0 | ch, 10, v.pan])),
            (0, 3, bytes([0xB0 | ch, 91, v.reverb])),
            (0, 3, bytes([0xB0 | ch, 93, v.chorus])),
        ]
        for p in range(passes):
            shift = ticks(total * p)
            ev += [(t + shift, 3, bytes([0xB0 | ch, 11, val])) for t, val in _curve(v, total)]
            for down, up in v.pedal:
                ev.append((ticks(down) + shift, 6, bytes([0xB0 | ch, 64, 127])))
                ev.append((ticks(up) + shift, 4, bytes([0xB0 | ch, 64, 0])))
        for on, off, key, vel in voice_notes(v, passes, total):
            ev.append((on, 5, bytes([0x90 | ch, key, vel])))
            ev.append((off, 4, bytes([0x80 | ch, key, 0])))
        tracks.append(_track(ev, end))
    header = _chunk(b"MThd", struct.pack(">HHH", 1, len(tracks), TPQ))
    with open(path, "wb") as f:
        f.write(header + b"".join(tracks))


# ---- reading back -------------------------------------------------------------------------------


@dataclass
class TrackInfo:
    name: str = ""
    end: int = 0  # tick of the end-of-track event
    last_note_off: int = 0
    channels: set = field(default_factory=set)
    setup_at_zero: set = field(default_factory=set)  # 'program', 'volume' seen at tick 0
    notes: list = field(default_factory=list)  # (on, off, channel, key, velocity)
    hanging: int = 0  # notes never released


@dataclass
class FileInfo:
    format: int
    division: int
    tempos: list  # (tick, microseconds per quarter)
    tracks: list

    @property
    def end_tick(self):
        return max(t.end for t in self.tracks)

    def seconds_at(self, tick):
        tempos = sorted(self.tempos) or [(0, 500_000)]
        if tempos[0][0] != 0:
            tempos.insert(0, (0, 500_000))
        secs = 0.0
        for i, (t0, us) in enumerate(tempos):
            t1 = tempos[i + 1][0] if i + 1 < len(tempos) else tick
            if tick <= t0:
                break
            secs += (min(t1, tick) - t0) * us / 1e6 / self.division
        return secs

    @property
    def seconds(self):
        return self.seconds_at(self.end_tick)


def _read_vlq(data, i):
    n = 0
    while True:
        b = data[i]
        i += 1
        n = (n << 7) | (b & 0x7F)
        if not b & 0x80:
            return n, i


def read(path):
    """Parses an SMF strictly; raises ValueError on any structural fault."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"MThd" or struct.unpack(">I", data[4:8])[0] != 6:
        raise ValueError("no MThd header of length 6")
    fmt, ntracks, division = struct.unpack(">HHH", data[8:14])
    if division & 0x8000:
        raise ValueError("SMPTE time division not expected")
    pos = 14
    tempos, tracks = [], []
    for _ in range(ntracks):
        if data[pos:pos + 4] != b"MTrk":
            raise ValueError(f"expected MTrk at byte {pos}")
        length = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise ValueError("track chunk runs past the end of the file")
        pos += 8 + length
        tracks.append(_read_track(body, tempos))
    if pos != len(data):
        raise ValueError(f"{len(data) - pos} stray bytes after the last track")
    return FileInfo(fmt, division, tempos, tracks)


def _read_track(body, tempos):
    info = TrackInfo()
    i, tick, status = 0, 0, None
    open_notes = {}
    ended = False
    while i < len(body):
        if ended:
            raise ValueError("events after end-of-track")
        delta, i = _read_vlq(body, i)
        tick += delta
        b = body[i]
        if b == 0xFF:
            kind = body[i + 1]
            n, i = _read_vlq(body, i + 2)
            payload = body[i:i + n]
            i += n
            if kind == 0x2F:
                ended, info.end = True, tick
            elif kind == 0x51:
                tempos.append((tick, int.from_bytes(payload, "big")))
            elif kind == 0x03:
                info.name = payload.decode("ascii", "replace")
            continue
        if b in (0xF0, 0xF7):
            n, i = _read_vlq(body, i + 1)
            i += n
            continue
        if b & 0x80:
            status = b
            i += 1
        elif status is None:
            raise ValueError("running status without a status byte")
        kind, ch = status & 0xF0, status & 0x0F
        size = 1 if kind in (0xC0, 0xD0) else 2
        args = body[i:i + size]
        i += size
        info.channels.add(ch)
        if kind == 0xC0 and tick == 0:
            info.setup_at_zero.add("program")
        if kind == 0xB0 and args[0] == 7 and tick == 0:
            info.setup_at_zero.add("volume")
        if kind == 0x90 and args[1] > 0:
            if (ch, args[0]) in open_notes:
                raise ValueError(f"key {args[0]} struck again while sounding at tick {tick}")
            open_notes[(ch, args[0])] = (tick, args[1])
        elif kind == 0x80 or (kind == 0x90 and args[1] == 0):
            if (ch, args[0]) in open_notes:
                on, vel = open_notes.pop((ch, args[0]))
                info.notes.append((on, tick, ch, args[0], vel))
                info.last_note_off = max(info.last_note_off, tick)
    if not ended:
        raise ValueError("track without end-of-track")
    info.hanging = len(open_notes)
    return info
