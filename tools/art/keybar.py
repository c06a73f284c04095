"""The key bar: three bands of labels in a bold pixel font over a checkerboard.

The bar is ANDed onto the top strip of the screen: the checkerboard blackens every second pixel
and the white letters leave the picture underneath untouched, so the labels show in its colours.
Each label is plain text, "F1:LOAD", its letters spread to fill its mouse zone from end to end.
The checkerboard runs over the whole picture (black where x + y is even) so that every band and
every column, the unused 500-509 included, keeps the same phase.
"""

import numpy as np

W, H = 510, 60
GLYPH_TOP = 2  # letters take rows 2-16 of their band

# Capitals and figures 15 rows high, every stroke two pixels wide; '#' is a lit (white) pixel.
# Shapes that must not be mistaken at 1x: the A has a pointed apex and a crossbar, the O is round,
# the D square on its left; the 1 has a flag and a foot, the I is a bare stem; the 4 is open at the
# top with its crossbar running past the stem; the 5 has a flat top and square corners, the S none.
GLYPHS = {
    "A": [
        "...###...",
        "..#####..",
        "..#####..",
        ".##...##.",
        ".##...##.",
        ".##...##.",
        "###...###",
        "###...###",
        "###...###",
        "#########",
        "#########",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
    ],
    "D": [
        "#######..",
        "########.",
        "###..####",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###..####",
        "########.",
        "#######..",
    ],
    "E": [
        "#######",
        "#######",
        "###....",
        "###....",
        "###....",
        "###....",
        "######.",
        "######.",
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
        "#######",
        "#######",
    ],
    "F": [
        "#######",
        "#######",
        "###....",
        "###....",
        "###....",
        "###....",
        "######.",
        "######.",
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
    ],
    "I": ["###"] * 15,
    "L": [
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
        "###....",
        "#######",
        "#######",
    ],
    "O": [
        ".#######.",
        "#########",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "#########",
        ".#######.",
    ],
    "R": [
        "########.",
        "#########",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "#########",
        "########.",
        "###..###.",
        "###..###.",
        "###..###.",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
    ],
    "S": [
        ".#######.",
        "#########",
        "###...###",
        "###......",
        "###......",
        "###......",
        "########.",
        ".########",
        "......###",
        "......###",
        "......###",
        "......###",
        "###...###",
        "#########",
        ".#######.",
    ],
    "T": [
        "#########",
        "#########",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
    ],
    "V": [
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        ".###.###.",
        ".###.###.",
        ".###.###.",
        "..#####..",
        "..#####..",
        "...###...",
        "...###...",
        "...###...",
    ],
    "X": [
        "###...###",
        "###...###",
        ".###.###.",
        ".###.###.",
        "..#####..",
        "..#####..",
        "...###...",
        "...###...",
        "...###...",
        "..#####..",
        "..#####..",
        ".###.###.",
        ".###.###.",
        "###...###",
        "###...###",
    ],
    "Y": [
        "###...###",
        "###...###",
        "###...###",
        ".###.###.",
        ".###.###.",
        "..#####..",
        "..#####..",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
    ],
    "1": [
        "..###..",
        ".####..",
        "#####..",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "#######",
        "#######",
    ],
    "2": [
        ".#######.",
        "#########",
        "###...###",
        "......###",
        "......###",
        ".....####",
        "....####.",
        "...####..",
        "..####...",
        ".####....",
        "####.....",
        "###......",
        "###......",
        "#########",
        "#########",
    ],
    "4": [
        "###...###.",
        "###...###.",
        "###...###.",
        "###...###.",
        "###...###.",
        "###...###.",
        "###...###.",
        "###...###.",
        "###...###.",
        "##########",
        "##########",
        "......###.",
        "......###.",
        "......###.",
        "......###.",
    ],
    "5": [
        "#########",
        "#########",
        "###......",
        "###......",
        "###......",
        "########.",
        "#########",
        "......###",
        "......###",
        "......###",
        "......###",
        "###...###",
        "###...###",
        "#########",
        ".#######.",
    ],
    "9": [
        ".#######.",
        "#########",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "#########",
        ".########",
        "......###",
        "......###",
        "......###",
        "......###",
        "###...###",
        "#########",
        ".#######.",
    ],
    ":": [
        "...",
        "...",
        "...",
        "###",
        "###",
        "###",
        "...",
        "...",
        "...",
        "...",
        "###",
        "###",
        "###",
        "...",
        "...",
    ],
}

# band top row -> labels with the first and last column their letters must span
BANDS = {
    0: [("F9:EXIT", 415, 476)],
    20: [("F1:LOAD", 7, 74), ("F5:TITLE", 246, 313), ("F9:EXIT", 415, 476)],
    40: [
        ("F1:LOAD", 7, 74),
        ("F2:SAVE", 82, 149),
        ("F4:RETRY", 158, 237),
        ("F5:TITLE", 246, 313),
        ("F9:EXIT", 415, 476),
    ],
}


ROUND = "OS9"  # bowls rounded off, so they do not read as lit segments


def glyph(ch):
    rows = GLYPHS[ch]
    assert len(rows) == 15 and len({len(r) for r in rows}) == 1, ch
    g = np.array([[c == "#" for c in r] for r in rows], dtype=bool)
    return rounded(g) if ch in ROUND else g


def rounded(g):
    """Cut each outer corner by a pixel and fill each inner one: a curve two pixels deep."""
    p = np.pad(g, 1, constant_values=False)
    up, down, left, right = p[:-2, 1:-1], p[2:, 1:-1], p[1:-1, :-2], p[1:-1, 2:]
    outer = g & ((~up & ~left) | (~up & ~right) | (~down & ~left) | (~down & ~right))
    outer &= (up | down) & (left | right)  # the end of a bar or a stem stays square
    inner = ~g & ((up & left) | (up & right) | (down & left) | (down & right))
    inner &= ~((up & down) | (left & right))
    h, w = g.shape
    rows, cols = np.mgrid[0:h, 0:w]
    outer &= (rows < 2) | (rows >= h - 2)  # only the top and bottom of a bowl
    inner &= (rows > 0) & (rows < h - 1) & (cols > 0) & (cols < w - 1)
    return (g & ~outer) | inner


def side_weight(left, right):
    """How many rows have a stroke on both sides of the gap between two glyphs: the more, the
    tighter the gap looks, so it is the first to get a spare pixel."""
    return int((left[:, -2:].any(axis=1) & right[:, :2].any(axis=1)).sum())


def gaps(text, span):
    """The gaps between the glyphs of text so that its letters fill span columns exactly."""
    glyphs = [glyph(c) for c in text]
    room = span - sum(g.shape[1] for g in glyphs)
    n = len(glyphs) - 1
    base, spare = divmod(room, n)
    out = [base] * n
    order = sorted(range(n), key=lambda i: (-side_weight(glyphs[i], glyphs[i + 1]), i))
    for i in order[:spare]:
        out[i] += 1
    return glyphs, out


def label(lit, top, text, x0, x1):
    glyphs, spacing = gaps(text, x1 - x0 + 1)
    x = x0
    for g, gap in zip(glyphs, spacing + [0]):
        gh, gw = g.shape
        lit[top : top + gh, x : x + gw] |= g
        x += gw + gap
    assert x - 1 == x1, text


def make():
    y, x = np.mgrid[0:H, 0:W]
    lit = (x + y) % 2 == 1
    for band_y, labels in BANDS.items():
        for text, x0, x1 in labels:
            label(lit, band_y + GLYPH_TOP, text, x0, x1)
    img = np.zeros((H, W, 3), dtype=np.uint8)
    img[lit] = 255
    return {"KEY": img}
