"""GAME.MID: while a stage is played. D major, 84 bpm, 24 bars (about 69 s): A B A'.

The player hears this for many minutes while thinking, so it asks for no attention: soft
seventh chords on sustained strings and quiet broken piano, a clarinet line of long notes that
breathes between phrases and has no hook to wear thin, no drums. A and A' end on a
suspended A that opens onto the next section and, at the end, onto bar 1 again.
"""

from notation import arp, hold, join, line
from smf import Piece, Voice

MELODY = join(
    # A: Dmaj7 | Gmaj7 | Bm7 | Asus4 A | Dmaj7 | F#m7 | Em7 | Asus4 A7
    line("""
        F#5:1.5 E5:0.5 D5:1 A4:1     | B4:2 D5:1 F#5:1         |
        E5:3 D5:1                    | D5:2 C#5:2              |
        F#5:1.5 E5:0.5 D5:1 A5:1     | A5:1.5 F#5:0.5 E5:1 C#5:1 |
        D5:1 E5:1 G5:1.5 F#5:0.5     | E5:3 r:1                |
    """),
    # B: Gmaj7 | F#m7 | Em7 | D/F# | Gmaj7 | A | Bm7 | Em7 A7
    line("""
        r:1 B4:1 D5:1 F#5:1          | A5:2 E5:2               |
        G5:1 F#5:1 E5:1 B4:1         | D5:2 A4:2               |
        r:1 B4:1 D5:1 G5:1           | A5:2 E5:1 C#5:1         |
        D5:1.5 C#5:0.5 B4:1 F#5:1    | E5:2 C#5:1 E5:1         |
    """),
    # A': Dmaj7 | Gmaj7 | Bm7 | Asus4 A | Dmaj7 | F#m7 | Em7 | Asus4 A7
    line("""
        F#5:1.5 E5:0.5 D5:1 A4:1     | B4:1 C#5:1 D5:1 F#5:1   |
        E5:2 F#5:1 D5:1              | D5:2 C#5:2              |
        F#5:1.5 G5:0.5 A5:1 D5:1     | C#5:2 E5:1 A5:1         |
        G5:1.5 F#5:0.5 E5:1 B4:1     | D5:2 C#5:2              |
    """),
)

CHORDS_A = "Dmaj7:4 | Gmaj7:4 | Bm7:4 | Asus4:2 A:2 | Dmaj7:4 | F#m7:4 | Em7:4 | Asus4:2 A7:2 |"
CHORDS_B = "Gmaj7:4 | F#m7:4 | Em7:4 | D/F#:4 | Gmaj7:4 | A:4 | Bm7:4 | Em7:2 A7:2 |"
CHORDS = " ".join([CHORDS_A, CHORDS_B, CHORDS_A])

# Piano: open voicings from the root, below the clarinet.
PIANO_VOICINGS = {
    "Dmaj7": "D3 A3 C#4 F#4",
    "Gmaj7": "G2 D3 F#3 B3",
    "Bm7": "B2 F#3 A3 D4",
    "Asus4": "A2 E3 A3 D4",
    "A": "A2 E3 A3 C#4",
    "A7": "A2 E3 G3 C#4",
    "F#m7": "F#2 C#3 E3 A3",
    "Em7": "E3 B3 D4 G4",
    "D/F#": "F#2 D3 A3 D4",
}
# Strings: three close voices that move by step from chord to chord.
PAD_VOICINGS = {
    "Dmaj7": "F#3 A3 C#4",
    "Gmaj7": "F#3 B3 D4",
    "Bm7": "F#3 A3 D4",
    "Asus4": "E3 A3 D4",
    "A": "E3 A3 C#4",
    "A7": "E3 G3 C#4",
    "F#m7": "E3 A3 C#4",
    "Em7": "G3 B3 D4",
    "D/F#": "F#3 A3 D4",
}

# Eighths rising through the chord and settling back; in B one note a beat, to let it breathe.
FLOW = [0, 1, 2, 3, 2, 1, 2, 1]
FLOW_SPARE = [0, None, 2, None, 3, None, 1, None]

PIANO = join(
    arp(CHORDS_A, PIANO_VOICINGS, FLOW, step=0.5, ring=2),
    arp(CHORDS_B, PIANO_VOICINGS, FLOW_SPARE, step=0.5, ring=2),
    arp(CHORDS_A, PIANO_VOICINGS, FLOW, step=0.5, ring=2),
)

PAD = hold(CHORDS, PAD_VOICINGS)

BASS = join(
    line("""
        D2:2 A2:2  | G2:2 D3:2  | B2:2 F#2:2 | A2:2 E2:2       |
        D2:2 A2:2  | F#2:2 C#3:2 | E2:2 B2:2 | A2:2 C#3:1 A2:1 |
    """),
    line("""
        G2:2 D3:2  | F#2:2 C#3:2 | E2:2 B2:2 | F#2:4           |
        G2:2 D3:2  | A2:2 E2:2  | B2:2 F#2:2 | E2:2 A2:2       |
    """),
    line("""
        D2:2 A2:2  | G2:2 D3:2  | B2:2 F#2:2 | A2:2 E2:2       |
        D2:2 A2:2  | F#2:2 C#3:2 | E2:2 B2:2 | A2:2 E2:2       |
    """),
)

PIECE = Piece(
    name="Sofnar game",
    bpm=84,
    key="D",
    sharps=2,
    voices=[
        Voice("Melody (clarinet)", program=71, channel=0, phrase=MELODY, velocity=74, volume=108,
              pan=64, reverb=50, gate=0.96),
        Voice("Broken chords (piano)", program=0, channel=1, phrase=PIANO, velocity=64,
              volume=120, pan=50, reverb=50, gate=1.0),
        Voice("Pad (strings)", program=48, channel=2, phrase=PAD, velocity=66, volume=36,
              pan=78, reverb=60, gate=1.0, tie=True, accent=False),
        Voice("Bass (acoustic bass)", program=32, channel=3, phrase=BASS, velocity=74,
              volume=104, pan=64, reverb=40, gate=0.94),
    ],
)
