"""TITLE.MID: the title screen. G major, 120 bpm, 32 bars (64 s): A A' B A''.

A rising G-major arpeggio on the flute opens every A section and invites the player in; B turns
to E minor and thins the band out before the tune climbs back. A'' ends on D7, so the loop's
restart on the G chord of bar 1 is the resolution the ear waits for.
"""

from notation import comp, drums, join, line
from smf import PERCUSSION, Piece, Voice

# Melody: flute. Bars in fours; one line of text is one bar or a few.
MELODY = join(
    # A: a closed period, half close on D in bar 4, full close on G in bar 8
    line("""
        G5:1 B5:0.5 D6:0.5 G6:1 D6:1     | E6:1 D6:0.5 C6:0.5 B5:1 C6:1 |
        A5:1.5 B5:0.5 C6:1 E6:1          | D6:1 C6:0.5 B5:0.5 A5:2      |
        G5:1 B5:0.5 D6:0.5 G6:1 D6:1     | E6:1 G6:0.5 F#6:0.5 E6:1 B5:1 |
        C6:1 E6:1 D6:1.5 C6:0.5          | B5:2 r:1 D5:1                |
    """),
    # A': same opening, the answer reaches higher
    line("""
        G5:1 B5:0.5 D6:0.5 G6:1 D6:1     | E6:1 D6:0.5 C6:0.5 B5:1 C6:1 |
        A5:1.5 B5:0.5 C6:1 E6:1          | F#6:1 E6:0.5 D6:0.5 A5:2     |
        G6:1.5 F#6:0.5 E6:1 B5:1         | C6:1 E6:1 G6:1 E6:1          |
        C6:1 E6:1 D6:1 C6:1              | B5:1 A5:0.5 B5:0.5 G5:1 r:1  |
    """),
    # B: lower and gentler, in E minor, a breath in bar 20, back to D7 at the end
    line("""
        E5:1 G5:1 B5:1.5 A5:0.5          | G5:1 E5:1 C6:2               |
        B5:1 D6:1 G5:1.5 A5:0.5          | F#5:3 r:1                    |
        E5:1 G5:1 B5:1.5 A5:0.5          | G5:1 E6:1 D6:1 C6:1          |
        C6:1.5 B5:0.5 A5:1 E5:1          | A5:1 C6:1 B5:0.5 A5:0.5 F#5:1 |
    """),
    # A'': as A', but the last bar turns to D7 and leads back to bar 1
    line("""
        G5:1 B5:0.5 D6:0.5 G6:1 D6:1     | E6:1 D6:0.5 C6:0.5 B5:1 C6:1 |
        A5:1.5 B5:0.5 C6:1 E6:1          | F#6:1 E6:0.5 D6:0.5 A5:2     |
        G6:1.5 F#6:0.5 E6:1 B5:1         | C6:1 E6:1 G6:1 E6:1          |
        C6:1 E6:1 D6:1 C6:1              | B5:1.5 G5:0.5 A5:1 F#5:1     |
    """),
)

# Chords for the piano, in close position under the flute.
VOICINGS = {
    "G": "B3 D4 G4",
    "C": "C4 E4 G4",
    "Am": "C4 E4 A4",
    "D": "A3 D4 F#4",
    "D7": "A3 C4 F#4",
    "Em": "B3 E4 G4",
}
CHORDS_A = "G:4 | C:4 | Am:4 | D:4 | G:4 | Em:4 | C:2 D7:2 | G:4 |"
CHORDS_A2 = "G:4 | C:4 | Am:4 | D:4 | Em:4 | C:4 | Am:2 D7:2 | G:4 |"
CHORDS_B = "Em:4 | C:4 | G:4 | D:4 | Em:4 | C:4 | Am:4 | D7:4 |"
CHORDS_A3 = "G:4 | C:4 | Am:4 | D:4 | Em:4 | C:4 | Am:2 D7:2 | G:2 D7:2 |"

BOUNCE = "x:1.5 x:1.5 x:1"  # 3+3+2 eighths: the lift of the A sections
HALVES = "x:2 x:2"  # B: let the chords ring
DRIVE = "x:1 x:0.5 x:0.5 x:1 x:0.5 x:0.5"  # A'': busier for the return

PIANO = join(
    comp(CHORDS_A, VOICINGS, BOUNCE),
    comp(CHORDS_A2, VOICINGS, BOUNCE),
    comp(CHORDS_B, VOICINGS, HALVES),
    comp(CHORDS_A3, VOICINGS, DRIVE),
)

# Bass: acoustic bass, root and fifth with a walking step into the next chord.
BASS = join(
    line("""
        G2:1.5 G2:0.5 D3:1 B2:1   | C3:1.5 C3:0.5 G2:1 E2:1 | A2:1.5 A2:0.5 E3:1 C3:1 |
        D3:1.5 D3:0.5 A2:1 F#2:1  | G2:1.5 G2:0.5 D3:1 B2:1 | E2:1.5 E2:0.5 B2:1 G2:1 |
        C3:1 G2:1 D3:1 F#2:1      | G2:1.5 G2:0.5 B2:1 D3:1 |
    """),
    line("""
        G2:1.5 G2:0.5 D3:1 B2:1   | C3:1.5 C3:0.5 G2:1 E2:1 | A2:1.5 A2:0.5 E3:1 C3:1 |
        D3:1.5 D3:0.5 A2:1 F#2:1  | E2:1.5 E2:0.5 B2:1 G2:1 | C3:1.5 C3:0.5 G2:1 E2:1 |
        A2:1 E2:1 D2:1 F#2:1      | G2:1.5 G2:0.5 D3:1 B2:1 |
    """),
    line("""
        E2:2 B2:2 | C3:2 G2:2 | G2:2 D3:2 | D3:2 A2:2 |
        E2:2 B2:2 | C3:2 G2:2 | A2:2 E2:2 | D3:1 C3:1 A2:1 F#2:1 |
    """),
    line("""
        G2:1.5 G2:0.5 D3:1 B2:1   | C3:1.5 C3:0.5 G2:1 E2:1 | A2:1.5 A2:0.5 E3:1 C3:1 |
        D3:1.5 D3:0.5 A2:1 F#2:1  | E2:1.5 E2:0.5 B2:1 G2:1 | C3:1.5 C3:0.5 G2:1 E2:1 |
        A2:1 E2:1 D2:1 F#2:1      | G2:1 B2:1 D3:1 F#2:1    |
    """),
)

# Percussion: light kit; each section's last bar ends with a small fill on the side stick.
GROOVE = {
    "kick":  "x-------x-------",
    "stick": "----x-------x---",
    "hat":   "x-o-x-o-x-o-x-o-",
}
GROOVE_FILL = {
    "kick":  "x-------x-------",
    "stick": "----x-------x-oo",
    "hat":   "x-o-x-o-x-o-----",
}
GROOVE_TAMB = dict(GROOVE, tamb="----o-------o---")
SOFT = {
    "kick": "x---------------",
    "hat":  "o-o-o-o-o-o-o-o-",
}
SOFT_FILL = {
    "kick":  "x-------x-------",
    "stick": "------------o-oo",
    "hat":   "o-o-o-o-o-o-----",
}

PERC = join(
    drums(7, GROOVE), drums(1, GROOVE_FILL),
    drums(7, GROOVE_TAMB), drums(1, GROOVE_FILL),
    drums(7, SOFT), drums(1, SOFT_FILL),
    drums(7, GROOVE_TAMB), drums(1, GROOVE_FILL),
)

PIECE = Piece(
    name="Sofnar title",
    bpm=120,
    key="G",
    sharps=1,
    voices=[
        Voice("Melody (flute)", program=73, channel=0, phrase=MELODY, velocity=88, volume=100,
              pan=64, gate=0.92),
        Voice("Chords (piano)", program=0, channel=1, phrase=PIANO, velocity=66, volume=96,
              pan=52, gate=0.9),
        Voice("Bass (acoustic bass)", program=32, channel=2, phrase=BASS, velocity=84,
              volume=100, pan=64, gate=0.9),
        Voice("Percussion", program=0, channel=PERCUSSION, phrase=PERC, velocity=76, volume=80,
              pan=72, reverb=30, gate=1.0, accent=False),
    ],
)
