"""SEL.MID: the stage select screen. F major, 96 bpm, 24 bars (60 s): A B A'.

Light and waiting while the player picks a stage. The vibraphone's tune has two ideas: the
question (it comes in after the beat, runs up in eighths and settles: 'and la-la-la la laa') and
the lilt (a dotted eighth and sixteenth); between them it waits a bar, and the guitar fills the
wait, the celesta replying to its long notes. B climbs on the marimba in syncopated steps, low
at first, then up with the lilt, over guitar chords struck off the beat and a walking bass; A'
returns to the vibraphone, answers where A waited, turns through a bright D7, has a celesta line
above it and ends on C7 with the tune on C, the note the F chord of bar 1 shares with it.
"""

from notation import arp, comp, drums, hold, join, line, rest, shape
from smf import PERCUSSION, Piece, Voice

# The hook: a quarter, three eighths falling a third, a third and stepping back up, then a note
# held across the beat ('taa ta-ta ta taaa'); its answer leaps a fourth up and falls in a dotted
# rhythm. Bars 3 and 4 say both again a step lower.
HOOK = "C6:1 A5:0.5 F5:0.5 G5:0.5 A5:1.5"

VIBES = join(
    # A: F | Dm7 | Gm7 | C7 | F | Am7 | Bbmaj7 C7 | F
    line(f"""
        C6:1@70 A5:0.5 F5:0.5 G5:0.5 A5:1.5 | D6:1.5@74 C6:0.5 A5:2        |
        Bb5:1 G5:0.5 E5:0.5 F5:0.5 G5:1.5 | C6:1.5@76 Bb5:0.5 G5:2         |
        {HOOK}                            | E6:2/3@76 D6:2/3 C6:2/3 A5:2   |
        D6:0.75 C6:0.25 Bb5:0.5 A5:0.5 G5:1 E5:1 | F5:1 r:3                |
    """),
    # B is the marimba's: its long notes doubled softly, so they sing on instead of dying
    line("""
        r:1.5 A5:2.5@68 | r:1.5 F5:2.5@68 | r:1.5 F5:2.5@68 | r:4 |
        r:1.5 C6:2.5@68 | r:1.5 F5:2.5@68 | r:1.5 D6:2.5@68 | r:4 |
    """),
    # A': F | Dm7 D7 | Gm7 | C7 | F | Am7 | Bbmaj7 Gm7 | C7sus C7 -- the hook, then the answer
    # bent through D7, the sequence turned upwards to F6, the triplet falling from E6, the hook
    # climbing on instead of holding
    line(f"""
        C6:1@74 A5:0.5 F5:0.5 G5:0.5 A5:1.5 | D6:1.5@78 C6:0.5 A5:1 F#5:1  |
        Bb5:1 G5:0.5 D6:0.5 F6:1.5 D6:0.5 | r:4                            |
        C6:1@80 A5:0.5 F5:0.5 G5:0.5 A5:0.5 C6:1 | E6:1.5 D6:0.5 C6:2      |
        D6:0.75@80 C6:0.25 Bb5:0.5 A5:0.5 G5:0.5 A5:0.5 Bb5:1 | C6:1.5 Bb5:0.5 G5:1 A5:1 |
    """),
)

# B: Dm | Bbmaj7 | Gm7 | C7sus C7 | Am7 | Dm7 | Gm7 | C7 -- its own idea, slower than the hook:
# in after the beat, a leap up held across beat 3, then a step down held as long; a bar left to
# the celesta, then the same idea a sixth higher, falling back towards the hook's C
MARIMBA = join(
    line("r:32 |"),
    line("""
        r:0.5 D5:1 A5:2.5                 | G5:1.5@86 F5:2.5                |
        r:0.5 Bb4:1@94 F5:2.5             | r:4                             |
        r:0.5 E5:1 C6:2.5                 | A5:1.5@86 F5:2.5                |
        r:0.5 G5:1@94 D6:2.5              | C6:1.5@86 Bb5:1 G5:1.5          |
    """),
    line("r:32 |"),
)

# The celesta answers the vibraphone's long notes in A (bars 2, 4, 6 and 8), then in A' has a line
# high above the returning tune, mostly in the vibraphone's pauses.
CELESTA = join(
    line("""
        r:4 | r:2.5 F6:0.5 E6:0.5 C6:0.5 | r:4 | r:2.5 Bb6:0.5 G6:0.5 E6:0.5 |
        r:4 | r:2.5 C#6:0.5 E6:0.5 G6:0.5 | r:4 | r:1 A6:1 G6:0.5 F6:0.5 C6:1 |
    """),
    line("r:12 | r:1 Bb6:0.5 G6:0.5 F6:1 E6:1 | r:16 |"),
    line("""
        r:2 F6:1 A6:1                     | G6:2 F#6:2                     |
        G6:2 r:2                          | E6:2/3@90 D6:2/3@86 C6:2/3@86 Bb5:1@84 G5:1@82 |
        r:2 A6:1 G6:1                     | r:2 G6:1 E6:1                  |
        F6:2 D6:2                         | r:4                            |
    """),
)

CHORDS_A1 = "F:4 | Dm7:4 | Gm7:4 | C7:4 |"
CHORDS_A5 = "F:4 | Am7:2 A7:2 | Bbmaj7:2 C7:2 | F:4 |"
CHORDS_A = CHORDS_A1 + " " + CHORDS_A5
CHORDS_B = "Dm:4 | Bbmaj7:4 | Gm7:4 | C7sus:2 C7:2 | Am7:4 | Dm7:4 | Gm7:4 | C7:4 |"
CHORDS_A2 = "F:4 | Dm7:2 D7:2 | Gm7:4 | C7:4 | F:4 | Am7:4 | Bbmaj7:2 Gm7:2 | C7sus:2 C7:2 |"

# Guitar voicings between E3 and A4, between the bass and the tune.
VOICINGS = {
    "F": "F3 A3 C4 F4", "Dm7": "D3 A3 C4 F4", "Dm": "D3 A3 D4 F4", "Gm7": "G3 Bb3 D4 F4",
    "C7": "E3 G3 Bb3 C4", "C7sus": "F3 G3 Bb3 C4", "Am7": "E3 A3 C4 G4", "A7": "E3 A3 C#4 G4",
    "Bbmaj7": "F3 Bb3 D4 F4",  # the tune sings the Bb over it: no A to rub against it
    "D7": "D3 A3 C4 F#4",  # A': a brighter turn into Gm7
}
# B: three notes, low, clear of the marimba's lower half (A4-F5)
LOW = {
    "Dm": "D3 F3 A3", "Bbmaj7": "Bb2 F3 A3", "Gm7": "G2 F3 Bb3", "C7sus": "C3 F3 Bb3",
    "C7": "C3 E3 Bb3", "Am7": "A2 G3 C4", "Dm7": "D3 A3 C4",
}
WAIT = [0, None, 2, 3, None, 2, 1, None]  # A: picking with holes the tune can breathe in
WAIT2 = [0, None, 3, 1, None, 2, 3, None]  # A's second half: the same holes, another figure
OFFBEAT = "r:1 x:1 r:0.5 x:1 x:0.5"  # B: chords on 2, the and of 3, and the and of 4
ROLL = [0, 2, 3, 1, 2, 3, 1, 2]  # A': a full roll for the return

GUITAR = join(
    arp(CHORDS_A1, VOICINGS, WAIT, step=0.5, ring=1.5),
    arp(CHORDS_A5, VOICINGS, WAIT2, step=0.5, ring=1.5),
    comp(CHORDS_B, LOW, OFFBEAT),
    arp(CHORDS_A2, VOICINGS, ROLL, step=0.5, ring=1),
)

BASS = join(
    line("""
        F2:1.5@62 F2:0.5 C3:2 | D2:1.5 D2:0.5 A2:2 | G2:1.5 G2:0.5 D3:2 | C3:1.5 C3:0.5 G2:1 E2:1 |
        F2:1.5 F2:0.5 A2:2  | A2:1.5 A2:0.5 C#3:1 A2:1 | Bb2:2 C3:2         | F2:2 C3:1 A2:1          |
    """),
    line("""
        D2:1 F2:1 A2:1 D3:1 | Bb2:1 A2:1 F2:1 D2:1 | G2:1 Bb2:1 D3:1 G2:1 | C3:2 C2:1 E2:1 |
        A2:1 C3:1 E3:1 A2:1 | D3:1 C3:1 A2:1 F2:1 | G2:1 A2:1 Bb2:1 B2:1 | C3:1 C2:1 D2:1 E2:1 |
    """),
    line("""
        F2:1.5 F2:0.5 C3:1 A2:1 | D2:1.5 D2:0.5 A2:1 F#2:1 | G2:1.5 G2:0.5 D3:1 Bb2:1 |
        C3:1.5 C3:0.5 G2:1 E2:1 | F2:1.5 F2:0.5 C3:1 A2:1 | A2:1.5 A2:0.5 E2:1 C3:1 |
        Bb2:2 G2:2          | C3:1.5 C2:0.5 D2:1 E2:1 |
    """),
)

# A shaker on the beats and a soft kick, nothing in between: a steady sixteenth shaker was a
# hiss band over the whole of A. B keeps only a ghost of it, with side stick; A' brings
# the shaker back with the cabasa answering it.
SHAKE = {
    "shaker": "x---o---x---o---",
    "kick":   "x-------o-------",
}
SHAKE_END = dict(SHAKE, stick="------------o-o-")
TICK = {
    "shaker": "g---g---g---g---",
    "kick":  "o-----g-o-------",
    "stick": "----g-------g---",
}
TICK_END = dict(TICK, stick="----g-------g-oo")
BRIGHT = {
    "shaker": "x---o---x---o---",
    "cabasa": "----o-------o---",
    "kick":   "x-------o-------",
}

# Strings held under the whole tune on the chord tones, above the guitar (C4-Bb4) so they are
# heard, softer in B; they stop a bar before the loop point so no C7 rings out over bar 1's F,
# and come in again on bar 1's second beat, out of the way of the joint.
PAD_VOICINGS = {
    "F": "C4 F4 A4", "Dm7": "C4 F4 A4", "Dm": "D4 F4 A4", "Gm7": "D4 F4 Bb4", "C7": "C4 E4 Bb4",
    "C7sus": "C4 F4 Bb4", "Am7": "C4 E4 G4", "A7": "C#4 E4 G4", "Bbmaj7": "D4 F4 Bb4", "D7": "C4 F#4 A4",
}
PAD = join(
    hold("r:1 F:3 | Dm7:4 | Gm7:4 | C7:4 | F:4 | Am7:2 A7:2 | Bbmaj7:2 C7:2 | F:4 |", PAD_VOICINGS),
    rest(4),  # B's first half without strings: the music breathes out
    hold("Am7:4 | Dm7:4 | Gm7:4 | C7:4 |", PAD_VOICINGS),
    hold("r:1 F:3 | Dm7:2 D7:2 | Gm7:4 | C7:4 | F:4 | Am7:4 | Bbmaj7:2 Gm7:2 |", PAD_VOICINGS),
    rest(1),
)

PERC = join(drums(7, SHAKE), drums(1, SHAKE_END), drums(7, TICK), drums(1, TICK_END),
            drums(8, BRIGHT))

# Two-bar breaths: each swell peaks on the question's long note and eases through the wait. A'
# arrives a little louder than it left off and settles back by the loop point.
BREATHS = shape("""
    0:104 0.6:110 1:106 2:100 2.6:108 3:104 4:102 4.6:110 5:106 6:100 6.6:106 7:104 8:104
    11:112 12:106 15:112 16:100 16.6:110 17:108 18:104 18.6:112 19:106 20:104 20.6:112 21:108
    22:104 23:106 23.5:104 24:100
""")
# the strings breathe with the tune, a little under it in B
SWELLS = shape("""
    0:100 1:106 2:98 3:104 4:100 5:106 6:98 7:104 8:96 12:100 15.5:96 16:102 17:108 18:100
    19:106 20:100 21:106 22:100 23:102 24:100
""")
LEAD = shape("8:120 11:127 12:122 15:127 16:124")  # the marimba's B, above the accompaniment
# the guitar a little under the vibraphone in A and A', full in B where it is the marimba's bed
PICKING = shape("""
    0:90 1:94 2:86 3:92 4:88 5:94 6:86 7:90 7.75:90 8:82 12:86 15:88 16:94 17:97 18:93
    20:91 22:93 24:90
""")
ACCOMP = shape("""
    0:100 1:108 2:96 3:106 4:98 5:108 6:96 7:104 8:92 12:96 15:98 16:106 17:110 18:106
    20:102 22:106 24:100
""")

PIECE = Piece(
    name="Sofnar stage select",
    bpm=96,
    key="F",
    sharps=-1,
    voices=[
        Voice("Melody (vibraphone)", program=11, channel=0, phrase=VIBES, velocity=86,
              volume=114, pan=60, reverb=52, gate=0.95, spread=4, jitter=5, lag=3,
              expression=BREATHS),
        Voice("Melody B (marimba)", program=12, channel=4, phrase=MARIMBA, velocity=106, accent=False,
              volume=127, pan=70, reverb=48, gate=0.9, spread=4, jitter=5, lag=3,
              expression=LEAD),
        Voice("Counter (celesta)", program=8, channel=5, phrase=CELESTA, velocity=80,
              volume=112, pan=88, reverb=64, gate=0.9, spread=3, jitter=4),
        Voice("Picking (nylon guitar)", program=24, channel=1, phrase=GUITAR, velocity=74,
              volume=92, pan=44, reverb=40, gate=1.0, spread=5, jitter=6, swing=6,
              expression=PICKING),
        Voice("Bass (acoustic bass)", program=32, channel=2, phrase=BASS, velocity=80,
              volume=100, pan=64, reverb=24, gate=0.88, spread=4, jitter=3,
              expression=ACCOMP),
        Voice("Percussion", program=0, channel=PERCUSSION, phrase=PERC, velocity=70, volume=67,
              pan=80, reverb=30, gate=1.0, accent=False, spread=5, jitter=3, swing=6),
        Voice("Pad (strings)", program=48, channel=3, phrase=PAD, velocity=60, volume=46,
              pan=76, reverb=70, gate=1.0, tie=True, accent=False, expression=SWELLS),
    ],
)
