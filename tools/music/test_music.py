"""Tests of the music tool: the note language, the MIDI writer and reader, and the files in data/.

    /usr/bin/python3 -m unittest discover -s tools/music -p 'test_*.py'
"""

import sys
import tempfile
import unittest
from fractions import Fraction
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import make_music  # noqa: E402
import smf  # noqa: E402
from notation import Note, arp, drums, join, line, pedal, shape  # noqa: E402

try:
    import numpy as np

    import check_seam
except ImportError:  # the loop check needs numpy; the rest of the tool does not
    np = None


class NotationTest(unittest.TestCase):
    def test_line_reads_pitches_lengths_chords_and_velocities(self):
        p = line("C4+E4:1.5 r:1/2 Bb3:1 F#5:1@70 |")
        self.assertEqual(p.length, 4)
        self.assertEqual(p.notes, [
            Note(Fraction(0), Fraction(3, 2), 60),
            Note(Fraction(0), Fraction(3, 2), 64),
            Note(Fraction(2), Fraction(1), 58),
            Note(Fraction(3), Fraction(1), 78, 70),
        ])

    def test_slips_are_refused(self):
        cases = {
            "bar line inside a bar": "C4:3 | C4:1 |",
            "line not whole bars": "C4:4 C4:1",
            "unknown letter": "H4:4 |",
            "no octave": "C:4 |",
            "no length": "C4 |",
            "zero length": "C4:0 C4:4 |",
            "beyond MIDI": "C10:4 |",
        }
        for why, text in cases.items():
            with self.subTest(why), self.assertRaises(ValueError):
                line(text)

    def test_arpeggio_notes_stop_at_the_chord_change(self):
        p = arp("C:2 G:2 |", {"C": "C4 E4", "G": "B3 D4"}, [0, 1, 0, 1], step=0.5, ring=4)
        for n in p.notes:
            self.assertLessEqual(n.start + n.length, 2 if n.start < 2 else 4)
        self.assertEqual([n.key for n in p.notes[:4]], [60, 64, 60, 64])


def tiny_piece():
    # The picking rings past its repeat of C4, which must not cut the repeat short.
    chords = arp("C:4 |", {"C": "C4 E4"}, [0, 1, 0, 1], step=1, ring=3)
    return smf.Piece(
        name="test", bpm=90, key="C", sharps=0,
        voices=[
            smf.Voice("bass", program=32, channel=0, phrase=line("C3:2 G2:2 | C3:4 |")),
            smf.Voice("chords", program=0, channel=1, phrase=join(chords, chords), gate=1.0),
            smf.Voice("perc", program=0, channel=smf.PERCUSSION,
                      phrase=drums(2, {"hat": "x-x-x-x-x-x-x-x-"}), accent=False),
        ])


class MidiFileTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = Path(self.dir.name) / "t.mid"

    def tearDown(self):
        self.dir.cleanup()

    def test_round_trip_keeps_the_loop_rules(self):
        for passes in (1, 2):
            with self.subTest(passes=passes):
                piece = tiny_piece()
                smf.write(piece, self.path, passes=passes)
                info = smf.read(self.path)
                end = 2 * 4 * smf.TPQ * passes
                self.assertEqual([t.end for t in info.tracks], [end] * 4)
                self.assertEqual(info.tempos, [(0, round(60e6 / 90))])
                self.assertAlmostEqual(info.seconds, 2 * 4 * 60 / 90 * passes, places=4)
                bass, chords, perc = info.tracks[1:]
                self.assertEqual(len(bass.notes), 3 * passes)
                self.assertEqual(len(chords.notes), 8 * passes)
                self.assertEqual(perc.channels, {9})
                for t in info.tracks[1:]:
                    self.assertEqual(t.setup_at_zero, {"program", "volume"})
                    self.assertEqual(t.hanging, 0)
                    self.assertLessEqual(t.last_note_off, end)
                self.assertEqual(make_music.check(piece, self.path, passes)[0], [])

    def test_check_names_a_piece_that_does_not_start_on_its_tonic(self):
        piece = tiny_piece()
        piece.key = "D"
        smf.write(piece, self.path)
        faults, _ = make_music.check(piece, self.path, 1)
        self.assertEqual(faults, ["bar 1 does not begin on the tonic in the bass"])

    def test_check_names_a_phrase_that_returns_unchanged(self):
        piece = tiny_piece()
        bass = line("C3:2 G2:2 | C3:4 | C3:2 G2:2 | C3:4 |")
        chords = arp("C:4 |", {"C": "C4 E4"}, [0, 1, 0, 1], step=1, ring=1)
        piece.voices = [
            smf.Voice("bass", program=32, channel=0, phrase=join(bass, bass)),
            smf.Voice("chords", program=0, channel=1, phrase=join(*[chords] * 8)),
        ]
        self.assertEqual(make_music.repeats(piece), [(1, 2)])
        piece.voices[1].phrase = join(*[chords] * 7, line("C4+E4:4 |"))  # the return changes
        self.assertEqual(make_music.repeats(piece), [])

    def test_voices_of_different_lengths_are_refused(self):
        piece = tiny_piece()
        piece.voices[0].phrase = line("C3:4 |")
        with self.assertRaises(ValueError):
            smf.write(piece, self.path)

    def test_reader_refuses_damaged_files(self):
        smf.write(tiny_piece(), self.path)
        good = self.path.read_bytes()
        first_track_end = 14 + 8 + int.from_bytes(good[18:22], "big")
        cases = {
            "cut short": good[:-5],
            "stray bytes": good + b"\x00",
            "wrong header": b"MThx" + good[4:],
            "no end-of-track": good[:first_track_end - 3] + b"\x00\x00\x00" + good[first_track_end:],
        }
        for why, data in cases.items():
            with self.subTest(why):
                self.path.write_bytes(data)
                with self.assertRaises((ValueError, IndexError)):
                    smf.read(self.path)


class ExpressionTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = Path(self.dir.name) / "t.mid"

    def tearDown(self):
        self.dir.cleanup()

    def controllers(self, number):
        """(tick, value) of one controller in the chords track of the written file."""
        data = self.path.read_bytes()
        # The chords track is the third chunk; walk it for 0xB1 (controller, channel 2).
        out, tick, i = [], 0, 14
        for _ in range(2):
            i += 8 + int.from_bytes(data[i + 4:i + 8], "big")
        body, j, status = data[i + 8:i + 8 + int.from_bytes(data[i + 4:i + 8], "big")], 0, 0
        while j < len(body):
            delta, j = smf._read_vlq(body, j)
            tick += delta
            if body[j] == 0xFF:
                n, j = smf._read_vlq(body, j + 2)
                j += n
                continue
            if body[j] & 0x80:
                status, j = body[j], j + 1
            size = 1 if status & 0xF0 in (0xC0, 0xD0) else 2
            if status == 0xB1 and body[j] == number:
                out.append((tick, body[j + 1]))
            j += size
        return out

    def test_pedal_lifts_at_each_change_and_is_up_at_the_end(self):
        piece = tiny_piece()
        piece.voices[1].pedal = pedal("C:4 | F:2 G:2 |")
        smf.write(piece, self.path)
        q = smf.TPQ
        self.assertEqual(self.controllers(64), [
            (q // 4, 127), (4 * q, 0), (4 * q + q // 4, 127), (6 * q, 0), (6 * q + q // 4, 127),
            (8 * q, 0)])

    def test_expression_follows_its_breakpoints_from_tick_zero(self):
        piece = tiny_piece()
        piece.voices[1].expression = shape("0:80 1:120 2:120")
        smf.write(piece, self.path)
        cc = dict(self.controllers(11))
        self.assertEqual(cc[0], 80)
        self.assertEqual(cc[2 * smf.TPQ], 100)  # half way up the first bar
        self.assertEqual(max(cc.values()), 120)
        self.assertEqual(sorted(cc), list(cc))

    def test_humanising_is_the_same_every_run_and_every_pass(self):
        piece = tiny_piece()
        piece.voices[0].spread, piece.voices[0].jitter = 6, 10
        a = smf.voice_notes(piece.voices[0], passes=2, total=piece.length)
        b = smf.voice_notes(piece.voices[0], passes=2, total=piece.length)
        self.assertEqual(a, b)
        shift = smf.ticks(piece.length)
        first, second = a[:len(a) // 2], a[len(a) // 2:]
        self.assertEqual([(on + shift, off + shift, k, v) for on, off, k, v in first], second)
        self.assertEqual(first[0][0], 0)  # bar 1 still starts on the beat
        self.assertTrue(all(off <= shift for _, off, _, _ in first))


@unittest.skipIf(np is None, "numpy is not installed")
class SeamTest(unittest.TestCase):
    """The loop judge on made-up renders of the tiny piece (bar 1: C and E sound)."""

    RATE = 8000

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        path = Path(self.dir.name) / "t.mid"
        smf.write(tiny_piece(), path)
        self.info = smf.read(path)
        self.period = int(round(self.info.seconds * self.RATE))

    def tearDown(self):
        self.dir.cleanup()

    def render(self, end_gain=1.0, ring_hz=261.63, ring=0.02):
        t = np.arange(self.period + self.RATE) / self.RATE
        x = 0.2 * np.sin(2 * np.pi * 261.63 * t)
        x[self.period - self.RATE // 2:self.period] *= end_gain
        # What rings on past the end, falling away.
        tail = t[self.period:] - t[self.period]
        x[self.period:] = ring * np.sin(2 * np.pi * ring_hz * tail) * np.exp(-tail * 2)
        return np.stack([x, x], axis=1)

    def test_joint_judged_on_level_and_harmony(self):
        cases = {
            "a joint that joins": (dict(), None),
            "the end 6 dB louder than the start": (dict(end_gain=2.0), "level steps"),
            "a ring-out a tritone off the opening": (dict(ring_hz=369.99, ring=0.06),
                                                     "ring-out outside"),
        }
        for why, (args, fault) in cases.items():
            with self.subTest(why):
                m = check_seam.measure(self.render(**args), self.RATE, self.info)
                faults = check_seam.verdict(m)
                if fault is None:
                    self.assertEqual(faults, [])
                    self.assertLess(abs(m["step_db"]), 1.0)
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(fault, faults[0])

    def test_loop_lays_the_next_pass_over_the_ring_out(self):
        once = np.arange(10.0).reshape(-1, 1)
        self.assertEqual(check_seam.loop(once, 6)[:, 0].tolist(),
                         [0, 1, 2, 3, 4, 5, 6 + 0, 7 + 1, 8 + 2, 9 + 3, 4, 5, 6, 7, 8, 9])


class DataFilesTest(unittest.TestCase):
    def test_committed_files_are_what_the_tool_writes(self):
        # A note changed in a tune file but not written out would ship stale music.
        data = HERE.parent.parent / "data"
        with tempfile.TemporaryDirectory() as d:
            for name, piece in make_music.PIECES.items():
                smf.write(piece, Path(d) / name)
                self.assertEqual((Path(d) / name).read_bytes(), (data / name).read_bytes(), name)
            make_music.click.write(Path(d) / "CLICK.WAV")
            self.assertEqual((Path(d) / "CLICK.WAV").read_bytes(),
                             (data / "CLICK.WAV").read_bytes())


if __name__ == "__main__":
    unittest.main()
