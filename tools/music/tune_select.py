"""SEL.MID: the stage select screen. F major, 96 bpm, 24 bars (60 s): A B A'.

Calm and light while the player picks a stage: vibraphone over a nylon guitar picking eighths,
half-note bass and a soft shaker. B wanders through D minor and G minor; A' decorates the first
tune and ends on C7, so the restart on the F chord of bar 1 resolves it.
"""

from notation import arp, drums, join, line
from smf import PERCUSSION, Piece, Voice

MELODY = join(
    # A: F | Dm | Bb | C | F | Am | Bb C | F
    line("""
        F5:1.5 G5:0.5 A5:1 C6:1      | D6:2 C6:1 A5:1         |
        Bb5:1.5 A5:0.5 G5:1 F5:1     | G5:3 r:1               |
        F5:1.5 G5:0.5 A5:1 C6:1      | E6:2 D6:1 C6:1         |
        D6:1 Bb5:1 G5:1 E5:1         | F5:3 r:1               |
    """),
    # B: Dm | Am | Bb | F | Gm | Dm | Gm7 | C7
    line("""
        A5:1 D6:1 F6:1.5 E6:0.5      | E6:2 C6:1 A5:1         |
        D6:1.5 C6:0.5 Bb5:1 D6:1     | C6:3 r:1               |
        Bb5:1 D6:1 G6:1.5 F6:0.5     | F6:1 E6:0.5 D6:0.5 A5:2 |
        Bb5:1.5 A5:0.5 G5:1 F5:1     | E5:1.5 F5:0.5 G5:1 E5:1 |
    """),
    # A': F | Dm | Bb | C | F | Am | Bb Gm7 | C7
    line("""
        F5:1.5 G5:0.5 A5:1 C6:1      | D6:1 E6:0.5 D6:0.5 C6:1 A5:1 |
        Bb5:1.5 A5:0.5 G5:1 F5:1     | G5:2 A5:1 Bb5:1        |
        A5:1.5 Bb5:0.5 C6:1 F6:1     | E6:1.5 D6:0.5 C6:1 A5:1 |
        D6:1 Bb5:1 A5:1 G5:1         | C6:1 Bb5:1 G5:1 E5:1   |
    """),
)

# Guitar voicings, kept between E3 and G4 so they sit between the bass and the vibraphone.
VOICINGS = {
    "F": "F3 A3 C4 F4",
    "Dm": "D3 A3 D4 F4",
    "Bb": "F3 Bb3 D4 F4",
    "C": "E3 G3 C4 E4",
    "C7": "E3 G3 Bb3 C4",
    "Am": "E3 A3 C4 E4",
    "Gm": "G3 Bb3 D4 G4",
    "Gm7": "F3 Bb3 D4 G4",
}
CHORDS_A = "F:4 | Dm:4 | Bb:4 | C:4 | F:4 | Am:4 | Bb:2 C:2 | F:4 |"
CHORDS_B = "Dm:4 | Am:4 | Bb:4 | F:4 | Gm:4 | Dm:4 | Gm7:4 | C7:4 |"
CHORDS_A2 = "F:4 | Dm:4 | Bb:4 | C:4 | F:4 | Am:4 | Bb:2 Gm7:2 | C7:4 |"

PICK = [0, 1, 2, 3, 2, 1, 2, 3]  # up and back, one voicing note per eighth
PICK_B = [0, 2, 1, 3, 0, 2, 1, 3]  # B: a different lilt under the new harmony

GUITAR = join(
    arp(CHORDS_A, VOICINGS, PICK, step=0.5, ring=1.5),
    arp(CHORDS_B, VOICINGS, PICK_B, step=0.5, ring=1.5),
    arp(CHORDS_A2, VOICINGS, PICK, step=0.5, ring=1.5),
)

BASS = join(
    line("""
        F2:2 C3:2 | D3:2 A2:2 | Bb2:2 F2:2 | C3:2 G2:1 E2:1 |
        F2:2 C3:2 | A2:2 E2:2 | Bb2:2 C3:2 | F2:2 C3:1 A2:1 |
    """),
    line("""
        D3:2 A2:2 | A2:2 E2:2 | Bb2:2 F2:2 | F2:2 C3:1 A2:1 |
        G2:2 D3:2 | D3:2 A2:2 | G2:2 D3:1 Bb2:1 | C3:2 G2:1 E2:1 |
    """),
    line("""
        F2:2 C3:2 | D3:2 A2:2 | Bb2:2 F2:2 | C3:2 G2:1 E2:1 |
        F2:2 A2:2 | A2:2 E2:2 | Bb2:2 G2:2 | C3:2 G2:1 E2:1 |
    """),
)

SHAKE = {
    "shaker": "x-o-x-o-x-o-x-o-",
    "kick":   "x---------------",
}
SHAKE_B = {
    "shaker": "x-o-x-o-x-o-x-o-",
    "kick":   "x-------o-------",
}
SHAKE_A2 = dict(SHAKE, stick="----o-------o---")

PERC = join(drums(8, SHAKE), drums(8, SHAKE_B), drums(8, SHAKE_A2))

PIECE = Piece(
    name="Sofnar stage select",
    bpm=96,
    key="F",
    sharps=-1,
    voices=[
        Voice("Melody (vibraphone)", program=11, channel=0, phrase=MELODY, velocity=86,
              volume=100, pan=64, gate=0.95),
        Voice("Picking (nylon guitar)", program=24, channel=1, phrase=GUITAR, velocity=68,
              volume=84, pan=48, gate=1.0),
        Voice("Bass (acoustic bass)", program=32, channel=2, phrase=BASS, velocity=80,
              volume=96, pan=64, gate=0.92),
        Voice("Percussion", program=0, channel=PERCUSSION, phrase=PERC, velocity=70, volume=72,
              pan=80, reverb=30, gate=1.0, accent=False),
    ],
)
