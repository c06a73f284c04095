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
from notation import Note, arp, drums, join, line  # noqa: E402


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
