"""GAME.MID: while a stage is played. D major, 84 bpm, 38 bars (about 109 s).

The player hears this for many minutes while thinking, and hears its opening again after every
retry, so it opens softly: two bars of the bed alone (pedalled piano, strings, a few celesta
notes high above) before any tune. Form: intro 2, A 8, B 8, C 8, A' 8,
coda 4, every phrase of eight bars. The coda lets the tune wind down over the bed, flute and then
clarinet, so the only stretch of bed alone at the loop is the two bars of the opening.

The tune asks for little attention but keeps moving: a long note that turns ('F#... E F# A'), a
falling triplet, and in B a line that starts after the beat. A is on the clarinet; B on the flute,
an octave clear of sparer piano; C turns to B minor and a borrowed B flat, the vibraphone singing
the turn of A in B minor; A' gives the tune to the flute, higher, with the clarinet under it in
long notes, and the clarinet has the last word in the coda.
"""

from dataclasses import replace
from fractions import Fraction

from notation import Phrase, arp, comp, drums, hold, join, line, pedal, rest, shape
from smf import PERCUSSION, Piece, Voice

T = "2/3"  # a quarter-note triplet: three in the time of two beats

CLARINET = join(
    line("r:4 | r:4 |"),  # intro: the bed alone
    # A: Gmaj7 | A7sus | Dmaj9 | F#m7 | Gmaj7 | A7sus | Bm7 | Gmaj7 A -- two four-bar halves: the
    # turn and the falling triplet, then a held B that steps down and a dotted climb to D6
    line(f"""
        F#5:2@60 E5:0.5 F#5:0.5 A5:1    | E5:3 r:1                      |
        A5:{T}@54 F#5:{T} E5:{T} D5:2    | C#5:1.5 E5:0.5 A5:2           |
        B5:2 A5:0.5 G5:0.5 F#5:1         | E5:1.5 F#5:0.5 G5:{T} F#5:{T} A5:{T} |
        B5:1.5 D6:0.5 C#6:1 B5:1         | A5:3 r:1                      |
    """),
    line("r:32 | r:32 |"),  # B is the flute's, C the vibraphone's
    # A': under the flute's tune, a soft line in long notes, a sixth or tenth below it
    line("""
        r:4 | D5:2 A4:2 | B4:4 | A4:2 G4:2 | A4:4 | B4:2 D5:2 | C#5:2 D5:2 | D5:4 |
    """),
    # coda: Em7 | F#m7 | Gmaj7 | Asus4 -- the clarinet answers the flute a little lower, in its own
    # singing register above the bed, and leaves it
    line("r:4 | r:4 | r:1 E5:1 D5:1 B4:1 | A4:2 r:2 |"),
)

FLUTE = join(
    line("r:32 | r:8 |"),
    # B: Em7 | F#m7 | Gmaj7 | D/F# | Em7 | F#m7 | Gmaj7 | A7sus A7 -- starting after the beat, an
    # octave clear of the strings and the piano
    line(f"""
        r:0.5 B5:1 A5:0.5 G5:1 E5:1      | C#6:2 A5:2                    |
        r:0.5 B5:1 A5:0.5 F#5:1 D6:1     | F#5:2 A5:2                    |
        G5:{T}@54 A5:{T} B5:{T} E6:2     | C#6:1.5 B5:0.5 A5:2           |
        B5:1 A5:1 F#5:1 D5:1             | E5:4                          |
    """),
    line("r:28 | r:3 C#5:0.5 E5:0.5 |"),  # the flute takes A' with a pickup at the end of C
    # A': Dmaj7 | Bm7 | Gmaj7 | A7sus | D/F# | Gmaj7 | F#m7 Bm7 | Gmaj7 A7sus -- the tune again,
    # climbing higher, its second half reaching F#6
    line(f"""
        F#5:2@62 E5:0.5 F#5:0.5 A5:1    | F#6:2 E6:0.5 D6:0.5 B5:1      |
        D6:{T} B5:{T} A5:{T} G5:1 F#5:1  | E5:1.5 F#5:0.5 A5:2           |
        A5:1 B5:0.5 A5:0.5 F#5:1 D5:1    | B5:1.5 C#6:0.5 D6:1 E6:1      |
        F#6:2 E6:1 D6:1                  | D6:1.5 B5:0.5 A5:2            |
    """),
    # coda: the turn once more, settling on C#
    line("G5:1.5 F#5:0.5 E5:1 D5:1 | C#5:3 r:1 | r:4 | r:4 |"),
)

# The strings' unison under the flute: its B and A', not the coda's last turn.
FLUTE_BODY = Phrase(notes=[n for n in FLUTE.notes if n.start < 34 * 4], length=FLUTE.length)

# C: Bm9 | Gmaj9 | Em9 | F#7sus F#7 | Bm9 | Bbmaj7 | Em9 | A7sus A7 -- A's turn (F#... E F# A)
# sung in B minor, on F#, E and B (never on a note a minor ninth over the chord's own ninth),
# each answered by a bar falling in longer notes.
VIBES = join(
    line("r:32 | r:32 | r:8 |"),
    line("""
        F#5:2@66 E5:0.5 F#5:0.5 A5:1      | B5:1.5 A5:0.5 F#5:2           |
        E5:2@64 D5:0.5 E5:0.5 G5:1        | B5:1.5 C#6:0.5 A#5:2          |
        B5:2@62 A5:0.5 B5:0.5 D6:1        | C6:1.5 A5:0.5 F5:2            |
        B5:2@62 A5:0.5 B5:0.5 G5:1        | A5:2 r:2                      |
    """),
    line("r:32 | r:16 |"),
)

# Air above everything: a few celesta notes in the intro and the coda, bells in B, a high note
# at the end of each bar in C, answers to the flute in A'.
CELESTA = join(
    line("r:1 A6:0.5 F#6:0.5 E6:2 | r:1 F#6:0.5 D6:0.5 C#6:2 |"),
    line("""
        r:4 | r:3 D7:0.5 A6:0.5 | r:4 | r:3 E7:0.5 C#7:0.5 | r:1 D7:0.5 B6:0.5 r:2 | r:4 | r:4 |
        r:2 C#7:1 E7:1 |
    """),
    line("""
        r:2 B6:2 | r:2 C#7:2 | r:2 D7:2 | r:2 A6:2 |
        r:2 B6:2 | r:2 A6:2  | r:2 F#6:2 | r:4     |
    """),
    # C: where the vibraphone's held notes fade, so the bar line does not pulse
    line("""
        r:3 C#7:1 | r:2 A6:1 F#6:1 | r:3 F#7:1 | r:2 C#7:2 | r:3 D7:1 | r:2 D7:1 A6:1 | r:3 B6:1 |
        r:2 E7:1 C#7:1 |
    """),
    line("""
        r:4 | r:3 D7:1 | r:4 | r:1 C#7:0.5 D7:0.5 E7:1 A6:1 |
        r:4 | r:2 B6:1 A6:1 | r:4 | r:3 A6:1 |
    """),
    line("r:4 | r:4 | r:1 B6:0.5 G6:0.5 F#6:2 | r:1 E6:0.5 D6:0.5 A6:2 |"),
)

INTRO = "Dmaj9:4 | Bm7:4 |"
CHORDS_A1 = "Gmaj7:4 | A7sus:4 | Dmaj9:4 | F#m7:4 |"
CHORDS_A5 = "Gmaj7:4 | A7sus:4 | Bm7:4 | Gmaj7:2 A:2 |"
CHORDS_B = "Em7:4 | F#m7:4 | Gmaj7:4 | D/F#:4 | Em7:4 | F#m7:4 | Gmaj7:4 | A7sus:2 A7:2 |"
CHORDS_C = "Bm9:4 | Gmaj9:4 | Em9:4 | F#7sus:2 F#7:2 | Bm9:4 | Bbmaj7:4 | Em9:4 | A7sus:2 A7:2 |"
CHORDS_A2 = ("Dmaj7:4 | Bm7:4 | Gmaj7:4 | A7sus:4 | D/F#:4 | Gmaj7:4 | F#m7:2 Bm7:2 | "
             "Gmaj7:2 A7sus:2 |")
CODA = "Em7:4 | F#m7:4 | Gmaj7:4 | Asus4:4 |"
CHORDS = " ".join([INTRO, CHORDS_A1, CHORDS_A5, CHORDS_B, CHORDS_C, CHORDS_A2, CODA])

# Piano: open voicings from the bass note up, under the tune.
PIANO_VOICINGS = {
    "Dmaj9": "D3 A3 E4 F#4", "Dmaj7": "D3 A3 C#4 F#4", "Bm7": "B2 F#3 A3 D4",
    "Gmaj7": "G2 D3 F#3 B3", "A7sus": "A2 E3 G3 D4", "Asus4": "A2 E3 A3 D4",
    "A": "A2 E3 A3 C#4", "A7": "A2 E3 G3 C#4", "F#m7": "F#2 C#3 E3 A3", "Em7": "E2 B2 D3 G3",
    "D/F#": "F#2 D3 A3 E4",
    "Bm9": "B2 F#3 A3 C#4", "Gmaj9": "G2 D3 F#3 A3", "Em9": "E2 B2 F#3 G3",
    "F#7sus": "F#2 C#3 E3 B3", "F#7": "F#2 C#3 E3 A#3", "Bbmaj7": "Bb2 F3 A3 D4",
}
# Strings: three close voices moving by step.
PAD_VOICINGS = {
    "Dmaj9": "F#3 A3 E4", "Dmaj7": "F#3 A3 C#4", "Bm7": "F#3 A3 D4", "Gmaj7": "F#3 B3 D4",
    "A7sus": "G3 A3 D4", "Asus4": "E3 A3 D4", "A": "E3 A3 C#4", "A7": "E3 G3 C#4",
    "F#m7": "E3 A3 C#4", "Em7": "G3 B3 D4", "D/F#": "F#3 A3 D4",
    "Bm9": "F#3 A3 C#4", "Gmaj9": "F#3 A3 B3", "Em9": "G3 B3 F#4", "F#7sus": "E3 B3 C#4",
    "F#7": "E3 A#3 C#4", "Bbmaj7": "F3 A3 D4",
}

LILT = [0, 2, 3, 0, 2, 3, 1, 2]  # intro, A and coda: 3+3+2 eighths, the low note on 1 and the and of 2
LILT2 = [0, 3, 2, 0, 3, 1, 2, 3]  # A's second half: the same groups, the figure turned
SPARE = [0, None, None, 2, None, 3, None, None]  # B: three notes a bar under the flute
SWAY = "r:0.5 x:2 x:1.5"  # C: a chord on the and of 1 and one on the and of 3, left to ring
FLOW = [0, 1, 2, 3, 2, 1, 3, 2]  # A': running eighths under the flute

def softer_downbeats(phrase, velocity):
    """The first chord of each bar, an eighth after the bar line so the bar line does not pulse,
    struck softer than an accent would and rolled from the bass up, a sixty-fourth apart: struck
    together on a held pedal it thumped."""
    out = []
    for n in phrase.notes:
        if n.start % 4 == Fraction(1, 2):
            order = sorted(m.key for m in phrase.notes if m.start == n.start).index(n.key)
            late = Fraction(order, 16)
            n = replace(n, start=n.start + late, length=n.length - late, velocity=velocity)
        out.append(n)
    phrase.notes = out
    return phrase


PIANO = join(
    arp(INTRO, PIANO_VOICINGS, LILT, step=0.5, ring=2),
    arp(CHORDS_A1, PIANO_VOICINGS, LILT, step=0.5, ring=2),
    arp(CHORDS_A5, PIANO_VOICINGS, LILT2, step=0.5, ring=2),
    arp(CHORDS_B, PIANO_VOICINGS, SPARE, step=0.5, ring=4),
    softer_downbeats(comp(CHORDS_C, PIANO_VOICINGS, SWAY), 50),
    arp(CHORDS_A2, PIANO_VOICINGS, FLOW, step=0.5, ring=1.5),
    arp(CODA, PIANO_VOICINGS, LILT, step=0.5, ring=2),
)

PAD = join(hold(INTRO, PAD_VOICINGS), rest(4),
           hold(" ".join([CHORDS_A5, CHORDS_B, CHORDS_C, CHORDS_A2, CODA]), PAD_VOICINGS))

BASS = join(
    line("D2:3@64 A2:1 | B1:3 F#2:1 |"),  # bar 1 comes in softly: it is heard on every retry
    line("""
        G2:3 D2:1  | A2:2 E2:2  | D2:3@56 A2:1 | F#2:2 C#2:1 E2:1 |
        G2:3 B1:1  | A2:2 E2:2  | B1:3 F#2:1   | G2:2 A2:2        |
    """),
    line("""
        E2:4 | F#2:3 C#2:1 | G2:4 | F#2:2 A2:2 | E2:3@56 B1:1 | F#2:2 C#2:2 | G2:2 B1:2 |
        A2:2 A1:2 |
    """),
    # C: a dotted lift on each root, not leaned on, and a step on beat 4 into the next, so no
    # downbeat lands out of a silence
    line("""
        B1:1.5@62 F#2:0.5 B2:1 A2:1 | G1:1.5@62 D2:0.5 G2:1 F#2:1 | E2:1.5@62 B2:0.5 G2:1 E2:1 |
        F#2:2@62 F#1:1 A#1:1 |
        B1:1.5@62 F#2:0.5 B2:1 A2:1 | Bb1:1.5@62 F2:0.5 Bb2:1 F2:1 | E2:1.5@62 B2:0.5 G2:1 E2:1 |
        A1:2 A2:1 G2:1 |
    """),
    line("""
        D2:1.5 A2:0.5 F#2:1 A2:1 | B1:1.5 F#2:0.5 D2:1 F#2:1 | G1:1.5 D2:0.5 B1:1 D2:1 |
        A1:1.5 E2:0.5 G2:1 E2:1 | F#2:1.5 C#2:0.5 D2:1 A1:1 | G1:1.5 D2:0.5 G2:1 A2:1 |
        F#2:1.5 C#2:0.5 B1:1 D2:1 | G1:1.5 D2:0.5 A1:1 E2:1 |
    """),
    line("E2:3 B1:1 | F#2:3 C#2:1 | G2:3 D2:1 | A1:2 E2:1 A1:1@78 |"),
)

# A soft pulse under the thinking, kept out of the top octaves (a shaker on every beat there was a
# metronome, not air): none in the intro and A (a triangle only), then a ghost of a shaker on 2
# and 4, now and then left out, a triangle at the top of each phrase; in C a pedalled hi-hat on 2
# and 4 steadies the new harmony.
BELL = {"triangle": "g---------------"}
BRUSH = {"shaker": "----x-------o--- ----x---------g- ----x-------o--- --------g---x---"}
TRI = dict(BRUSH, triangle="g---------------")
STEADY = dict(BRUSH, pedal="----g-------g---")
STEADY_TRI = dict(STEADY, triangle="g---------------")
PERC = join(
    rest(2),                                # intro
    drums(1, BELL), rest(7),                # A
    drums(1, TRI), drums(3, BRUSH), drums(1, TRI), drums(3, BRUSH),  # B
    drums(1, STEADY_TRI), drums(3, STEADY), drums(1, STEADY_TRI), drums(3, STEADY),  # C
    drums(1, TRI), drums(3, BRUSH), drums(1, TRI), drums(3, BRUSH),  # A'
    drums(1, TRI), drums(1, BRUSH), rest(2),  # coda: the pulse stops as the tune winds down
)

# Phrase dynamics: the bed breathes in two-bar waves and leans in a little under C.
BED = shape("""
    0:96 1:102 2:96 4:102 6:96 8:100 10:92 12:100 14:96 16:100 18:96 20:98 22:96 24:98
    26:93 28:94 30:91 32:93 34:97 35:100 36:98 37:100 38:96
""")
TUNE = shape("0:96 2:86 2.5:102 3:108 4:84 4.75:102 5:108 6:100 7:106 8:104 8.5:108 9:104 "
             "9.25:102 9.95:84 10:100 26:74 27:78 33.9:80 34:96 36:100 37:104 38:96")
FLUTE_SHAPE = shape("10:94 11:104 12:98 13:106 14:84 14.75:102 15:110 16:104 17:106 17.3:104 "
                    "17.95:86 18:94 "
                    "25:96 26:88 26.5:98 26.9:100 27:94 27.6:100 28:98 29:104 30:96 31:100 "
                    "32:102 33:98 "
                    "34:98 35:96 36:92")
# each swell peaks on the held note and eases off before the bar line, so the bar line does not pulse
VIBES_SHAPE = shape("18:104 19:110 20:106 21:112 22:104 23:108 24:110 25:104 26:100")

PIECE = Piece(
    name="Sofnar game",
    bpm=84,
    key="D",
    sharps=2,
    voices=[
        Voice("Melody (clarinet)", program=71, channel=0, phrase=CLARINET, velocity=76,
              volume=101, pan=60, reverb=56, gate=0.96, spread=3, jitter=6, lag=6,
              chorus=40, expression=TUNE),
        # the strings under the clarinet in unison, softly: body for the soundfont's plain clarinet
        Voice("Melody body (strings)", program=48, channel=7, phrase=CLARINET, velocity=64,
              volume=56, pan=70, reverb=70, gate=0.96, tie=True, accent=False, lag=6,
              expression=TUNE),
        # and under the flute in B and A', where it leads
        Voice("Melody B body (strings)", program=48, channel=8, phrase=FLUTE_BODY, velocity=62,
              volume=60, pan=66, reverb=70, gate=0.94, tie=True, accent=False, lag=6,
              expression=FLUTE_SHAPE),
        Voice("Melody B (flute)", program=73, channel=4, phrase=FLUTE, velocity=78,
              volume=98, pan=68, reverb=60, gate=0.94, spread=3, jitter=6, lag=6,
              chorus=30, expression=FLUTE_SHAPE),
        Voice("Melody C (vibraphone)", program=11, channel=6, phrase=VIBES, velocity=80,
              volume=122, pan=56, reverb=64, gate=0.95, spread=3, jitter=5, lag=4, accent=False,
              expression=VIBES_SHAPE),
        Voice("Broken chords (piano)", program=0, channel=1, phrase=PIANO, velocity=70,
              volume=127, pan=50, reverb=56, gate=0.9, spread=4, jitter=5,
              expression=BED, pedal=pedal(CHORDS)),
        Voice("Pad (strings)", program=48, channel=2, phrase=PAD, velocity=64, volume=44,
              pan=78, reverb=70, gate=1.0, tie=True, accent=False, expression=BED),
        Voice("Air (celesta)", program=8, channel=5, phrase=CELESTA, velocity=70, volume=112,
              pan=90, reverb=72, gate=0.9, spread=4, jitter=6),
        Voice("Bass (acoustic bass)", program=32, channel=3, phrase=BASS, velocity=72,
              volume=116, pan=64, reverb=36, gate=0.92, spread=3, jitter=3, expression=BED),
        Voice("Brushes", program=0, channel=PERCUSSION, phrase=PERC, velocity=74, volume=120,
              pan=84, reverb=40, gate=1.0, accent=False, spread=5, jitter=4, swing=10),
    ],
)
