"""TITLE.MID: the title screen. G major, 120 bpm, 32 bars (64 s): A A' B A''.

Lively and welcoming. The tune is built from two rhythms a player can clap: the call (quarter,
two eighths, a long note leaning over the bar: 'da da-da daaa-da') and the run (three eighths
and a syncopated leap). A states it on the flute over a bouncing 3+3+2 piano; A' keeps the call
but answers higher, over broken piano chords and a walking bass, with the glockenspiel filling
the flute's long notes; B sings a longer, softer line over strings, the drums in half time, and
the clarinet answers it where the flute rests; A'' brings the call back doubled by the
glockenspiel over the full band, runs up to the tune's peak (a held B6), and its last bar is a
D7 with a drum fill that runs into bar 1.
"""

from notation import comp, arp, drums, hold, join, line, pedal, shape
from smf import PERCUSSION, Piece, Voice

CALL = "B5:1 D6:0.5 B5:0.5 G5:1.5 A5:0.5"  # the call: bar 1 of every A

MELODY = join(
    # A: G | D/F# | Em7 | C D | G/B | C | Am7 D7 | G
    line(f"""
        {CALL}                            | A5:1 F#5:1 D5:2                  |
        E5:0.5 G5:0.5 B5:0.5 E6:1 D6:0.5 B5:1 | C6:1.5 B5:0.5 A5:2         |
        {CALL}                            | C6:1 E6:1 D6:0.5 C6:0.5 B5:1     |
        A5:0.5 B5:0.5 C6:0.5 E6:1 D6:0.5 C6:0.5 A5:0.5 | G5:2.5 D5:0.5 G5:0.5 A5:0.5 |
    """),
    # A': the call again, the answer climbs to the high G
    line(f"""
        {CALL}                            | A5:1 D6:0.5 C6:0.5 B5:0.5 A5:1.5 |
        E5:0.5 G5:0.5 B5:0.5 E6:1 F#6:0.5 G6:1 | E6:1.5 D6:0.5 C6:1 A5:1    |
        G6:1.5 F#6:0.5 E6:1 B5:1          | C6:0.5 D6:0.5 E6:0.5 G6:1 E6:0.5 C6:1 |
        A5:0.5 B5:0.5 C6:0.5 D6:1 B5:0.5 A5:1 | G5:3 r:1                      |
    """),
    # B: Cmaj7 | Bm7 | Am7 | D7 | Cmaj7 | Bm7 E7 | Am7 | D7sus D7 (long notes, low, singing)
    line("""
        E5:1.5 G5:0.5 B5:2                | A5:0.5 B5:0.5 A5:1 r:2           |
        C5:1.5 E5:0.5 A5:1.5 G5:0.5       | F#5:2 r:2                        |
        E5:1.5 G5:0.5 B5:1.5 C6:0.5       | D6:1 B5:1 r:2                    |
        C6:1 A5:0.5 C6:0.5 E6:1.5 D6:0.5  | D6:2 C6:1 A5:0.5 A5:0.5          |
    """),
    # A'': the call over the full band; the last bar turns to D7 and leads into bar 1
    line(f"""
        {CALL}                            | A5:1 F#5:1 D5:1 D6:1             |
        E6:0.5 D6:0.5 B5:0.5 E6:1 F#6:0.5 G6:1 | C6:0.5 D6:0.5 E6:1 F#6:0.5 G6:0.5 A6:1 |
        B6:3@86 A6:0.5 G6:0.5             | A6:2@80 G6:0.5 E6:0.5 C6:1       |
        A5:0.5 B5:0.5 C6:0.5 E6:1 D6:0.5 C6:0.5 B5:0.5 | A5:1 D6:0.5 C6:0.5 A5:0.5 F#5:0.5 A5:0.5 D6:0.5 |
    """),
)

# The glockenspiel fills the flute's long notes in A' (bars 10 and 16), then in A'' doubles the
# call and the climb an octave above the flute and rings round its peak.
GLOCK = join(
    line("r:32 |"),
    line("r:4 | r:2.5 F#6:0.5 A6:0.5 D7:0.5 | r:4 | r:4 | r:4 | r:4 | r:4 | r:2 G6:0.5 B6:0.5 D7:0.5 E7:0.5 |"),
    line("r:32 |"),
    line("""
        B6:1 D7:0.5 B6:0.5 G6:1.5 r:0.5   | r:4 | E7:0.5 D7:0.5 B6:0.5 E7:1 F#7:0.5 G7:1 | r:4 |
        r:0.5 G6:0.5 B6:0.5 D7:0.5 G7:1 r:1 | r:4 | r:4 | r:4 |
    """),
)

# B: the clarinet answers the flute, low and warm, where the flute rests in bars 18, 20 and 22.
CLARINET = join(
    line("r:32 | r:32 |"),
    line("""
        r:4 | r:2 F#4:0.5 A4:0.5 D5:1     | r:4 | r:2 C5:0.5 A4:0.5 F#4:0.5 D5:0.5 |
        r:4 | r:2 G#4:0.5 B4:0.5 D5:0.5 E5:0.5 | r:4 | r:4 |
    """),
    line("r:32 |"),
)

CHORDS_A = "G:4 | D/F#:4 | Em7:4 | C:2 D:2 | G/B:4 | C:4 | Am7:2 D7:2 | G:4 |"
CHORDS_A2 = "G:4 | D/F#:4 | Em7:4 | C:2 D:2 | Em7:4 | C:4 | Am7:2 D7:2 | G:4 |"
CHORDS_B = "Cmaj7:4 | Bm7:4 | Am7:4 | D7:4 | Cmaj7:4 | Bm7:2 E7:2 | Am7:4 | D7sus:2 D7:2 |"
CHORDS_A3 = "G:4 | D/F#:4 | Em7:4 | C:2 D:2 | G/B:4 | C:4 | Am7:2 D7:2 | D7:4 |"
CHORDS = " ".join([CHORDS_A, CHORDS_A2, CHORDS_B, CHORDS_A3])

# Piano in close position under the flute; A'' moves the chords up for brightness.
VOICINGS = {
    "G": "B3 D4 G4", "G/B": "B3 D4 G4", "D/F#": "A3 D4 F#4", "D": "A3 D4 F#4",
    "Em7": "B3 D4 G4", "C": "C4 E4 G4", "Am7": "C4 E4 G4", "D7": "A3 C4 F#4",
    "Cmaj7": "B3 E4 G4", "Bm7": "A3 D4 F#4", "E7": "B3 D4 G#4", "D7sus": "A3 C4 G4",
}
HIGH = {
    "G": "D4 G4 B4", "G/B": "D4 G4 B4", "D/F#": "D4 F#4 A4", "D": "D4 F#4 A4",
    "Em7": "D4 G4 B4", "C": "E4 G4 C5", "Am7": "E4 G4 C5", "D7": "C4 F#4 A4",
}
# Broken chords for A': the voicing with the bass note of the chart under it.
BROKEN = {k: ROOT + " " + v for k, v, ROOT in [
    ("G", VOICINGS["G"], "G3"), ("D/F#", VOICINGS["D/F#"], "F#3"), ("Em7", VOICINGS["Em7"], "E3"),
    ("C", VOICINGS["C"], "C3"), ("D", VOICINGS["D"], "D3"), ("Am7", VOICINGS["Am7"], "A2"),
    ("D7", VOICINGS["D7"], "D3")]}

BOUNCE = "x:1.5 x:1.5 x:1"  # 3+3+2: the lift of A
PUSH = "x:1 x:0.5 x:1 x:0.5 x:1"  # A'': pushes the and of 2 and 3
RING = "x:2 x:1.5 x:0.5"  # B: let the chords ring, a small push into the next bar

PIANO = join(
    comp(CHORDS_A, VOICINGS, BOUNCE),
    arp(CHORDS_A2, BROKEN, [0, 2, 1, 3, 2, 1, 3, 2], step=0.5, ring=1),
    comp(CHORDS_B, VOICINGS, RING),
    comp(CHORDS_A3, HIGH, PUSH),
)
PIANO_EXPRESSION = shape("""
    0:100 3:106 4:96 7:104 8:94 11:106 12:98 15:104 16:88 20:96 23:102 24:100 28:106 31:102
    32:100
""")

# Strings: enter in B under the lower flute, stay softly for A''.
STRING_VOICINGS = {
    "Cmaj7": "E4 G4 B4", "Bm7": "D4 F#4 A4", "Am7": "C4 E4 A4", "D7": "C4 F#4 A4",
    "E7": "D4 G#4 B4", "D7sus": "C4 G4 A4", "G": "D4 G4 B4", "D/F#": "D4 F#4 A4",
    "Em7": "E4 G4 B4", "C": "E4 G4 C5", "D": "D4 F#4 A4", "G/B": "D4 G4 B4",
}
# They leave on beat 3 of the last bar, so their long release has died away by the loop point.
STRINGS = join(line("r:32 | r:32 |"), hold(CHORDS_B, STRING_VOICINGS),
               hold(CHORDS_A3.replace("D7:4 |", "D7:2 r:2 |"), STRING_VOICINGS))

BASS = join(
    # A: root and fifth with a push on the and of 1
    line("""
        G2:1.5 G2:0.5 D3:1 B2:1   | F#2:1.5 F#2:0.5 A2:1 D3:1 | E2:1.5 E2:0.5 B2:1 D3:1 |
        C3:1.5 C3:0.5 D3:1.5 D3:0.5 | B2:1.5 B2:0.5 D3:1 G2:1 | C3:1.5 C3:0.5 G2:1 E2:1 |
        A2:1.5 A2:0.5 D3:1 F#2:1  | G2:1.5 G2:0.5 D2:1 F#2:1 |
    """),
    # A': walking quarters
    line("""
        G2:1 A2:1 B2:1 G2:1       | F#2:1 A2:1 D3:1 C3:1    | B2:1 E2:1 G2:1 B2:1     |
        C3:1 E2:1 D2:1 F#2:1      | E2:1 G2:1 B2:1 E3:1     | C3:1 G2:1 E2:1 C2:1     |
        A2:1 C3:1 D3:1 F#2:1      | G2:2 D2:1 F#2:1         |
    """),
    # B: long notes, a step into each change
    line("""
        C3:3 B2:1 | B2:2 F#2:2 | A2:3 G2:1 | D2:2 F#2:1 A2:1 |
        C3:3 B2:1 | B2:2 E2:2  | A2:2 E2:1 G2:1 | D2:2 D3:1 C3:0.5 A2:0.5 |
    """),
    # A'': eighths that jump the octave
    line("""
        G2:0.5 G3:0.5 G2:0.5 D3:0.5 G2:1 B2:1 | F#2:0.5 F#3:0.5 F#2:0.5 A2:0.5 D3:1 F#2:1 |
        E2:0.5 E3:0.5 E2:0.5 B2:0.5 E2:1 G2:1 | C3:1.5 C3:0.5 D3:1.5 D3:0.5 |
        B2:0.5 B2:0.5 D3:0.5 B2:0.5 G2:1 B2:1 | C3:0.5 C3:0.5 E3:0.5 C3:0.5 G2:1 E2:1 |
        A2:1.5 A2:0.5 D3:1 F#2:1 | D3:1 D2:0.5 D2:0.5 A2:1 C3:1 |
    """),
)

# Percussion: kick and side stick with ghosted sixteenths on the hi-hat; half time in B; the
# snare in A'' and a fill into every new section.
GROOVE = {
    "kick":  "x-----o-x-----o-",
    "stick": "----x-------x--g",
    "hat":   "x-gox-gox-gox-go",
}
GROOVE_2 = dict(GROOVE, tamb="--------------o-" "----o-------o---")
FILL = {
    "kick":  "x-----o-x-------",
    "stick": "----x-------ogxx",
    "hat":   "x-gox-gox-go----",
}
HALF = {
    "kick":  "x---------o-----",
    "stick": "--------x-------",
    "ride":  "o-g-o-g-o-g-o-g-",
}
HALF_FILL = {
    "kick":  "x---------o-----",
    "stick": "--------x---o-o-",
    "ride":  "o-g-o-g-o-------",
    "hat":   "------------oxox",
}
FULL = {
    "kick":  "x-----o-x-o---o-",
    "snare": "----x-------x---",
    "hat":   "x-gox-gox-gox-go",
    "tamb":  "----o-------o---",
}
# The last bar: a fill of snare sixteenths that lifts into bar 1 (no gap before the restart).
TURN = {
    "kick":  "x-----o-x-------",
    "snare": "----x-----gogogo",
    "hat":   "x-gox-gox-------",
    "tamb":  "----o-------o-o-",
}

PERC = join(
    drums(7, GROOVE), drums(1, FILL),
    drums(7, GROOVE_2), drums(1, FILL),
    drums(7, HALF), drums(1, HALF_FILL),
    drums(7, FULL), drums(1, TURN),
)

# Phrase dynamics: each four-bar phrase leans towards its third bar; B starts quieter and
# grows; the turnaround swells into bar 1.
FLUTE_SHAPE = shape("""
    0:106 2.5:112 4:100 6.5:114 8:100 10.5:112 12:104 14.5:118 15.8:100 16:92 19:104 20:96
    23:110 24:104 26.5:114 28:104 30.5:116 31.5:114 32:118
""")
BAND_SHAPE = shape("0:106 15.5:106 16:92 23:100 24:106 31:106 32:114")

PIECE = Piece(
    name="Sofnar title",
    bpm=120,
    key="G",
    sharps=1,
    voices=[
        Voice("Melody (flute)", program=73, channel=0, phrase=MELODY, velocity=88, volume=104,
              pan=64, reverb=48, gate=0.9, spread=4, jitter=6, lag=4,
              expression=FLUTE_SHAPE),
        Voice("Chords (piano)", program=0, channel=1, phrase=PIANO, velocity=74, volume=118,
              pan=48, reverb=44, gate=0.85, spread=4, jitter=4, expression=PIANO_EXPRESSION,
              pedal=pedal(CHORDS)),
        Voice("Bass (acoustic bass)", program=32, channel=2, phrase=BASS, velocity=86,
              volume=104, pan=64, reverb=24, gate=0.85, spread=4, jitter=3,
              expression=BAND_SHAPE),
        Voice("Strings", program=48, channel=3, phrase=STRINGS, velocity=70, volume=46,
              pan=84, reverb=64, gate=1.0, tie=True, accent=False,
              expression=shape("0:70 16:70 20:96 23:104 24:84 31:88 32:100")),
        Voice("Answer (clarinet)", program=71, channel=5, phrase=CLARINET, velocity=84,
              volume=110, pan=44, reverb=56, gate=0.92, spread=3, jitter=5, lag=4,
              expression=shape("16:100 24:100")),
        Voice("Glockenspiel", program=9, channel=4, phrase=GLOCK, velocity=92, volume=120,
              pan=88, reverb=60, gate=0.8, spread=3),
        Voice("Percussion", program=0, channel=PERCUSSION, phrase=PERC, velocity=80, volume=112,
              pan=70, reverb=28, gate=1.0, accent=False, spread=5, jitter=3, swing=0,
              expression=BAND_SHAPE),
    ],
)
