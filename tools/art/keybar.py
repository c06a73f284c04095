"""The key bar: three bands of labels in a bold pixel font over a checkerboard.

The bar is ANDed onto the top strip of the screen: the checkerboard blackens every second pixel
and the white letters leave the picture underneath untouched, so the labels show in its colours.
The checkerboard runs over the whole picture (black where x + y is even) so that every band and
every column, the unused 500-509 included, keeps the same phase.
"""

import numpy as np

W, H = 510, 60
BAND_H = 20
GLYPH_TOP = 2  # letters take rows 2-16 of their band

# Glyphs are 15 rows high with 2-pixel strokes; '#' is a lit (white) pixel.
GLYPHS = {
    "F": [
        "########",
        "########",
        "##......",
        "##......",
        "##......",
        "##......",
        "#######.",
        "#######.",
        "##......",
        "##......",
        "##......",
        "##......",
        "##......",
        "##......",
        "##......",
    ],
    "E": [
        "########",
        "########",
        "##......",
        "##......",
        "##......",
        "##......",
        "#######.",
        "#######.",
        "##......",
        "##......",
        "##......",
        "##......",
        "##......",
        "########",
        "########",
    ],
    "T": [
        "########",
        "########",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
    ],
    "I": ["##"] * 15,
    "L": [
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "#######",
        "#######",
    ],
    "X": [
        "##....##",
        "##....##",
        "##....##",
        ".##..##.",
        ".##..##.",
        "..####..",
        "..####..",
        "...##...",
        "..####..",
        "..####..",
        ".##..##.",
        ".##..##.",
        "##....##",
        "##....##",
        "##....##",
    ],
    "O": [
        ".######.",
        "########",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "########",
        ".######.",
    ],
    "A": [
        "..####..",
        ".######.",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "########",
        "########",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
    ],
    "D": [
        "######..",
        "#######.",
        "##...###",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##...###",
        "#######.",
        "######..",
    ],
    "S": [
        ".######.",
        "########",
        "##....##",
        "##......",
        "##......",
        "##......",
        "#######.",
        ".#######",
        "......##",
        "......##",
        "......##",
        "......##",
        "##....##",
        "########",
        ".######.",
    ],
    "V": [
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        ".##..##.",
        ".##..##.",
        ".##..##.",
        "..####..",
        "..####..",
        "...##...",
        "...##...",
    ],
    "R": [
        "#######.",
        "########",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "########",
        "#######.",
        "##..##..",
        "##..##..",
        "##...##.",
        "##...##.",
        "##....##",
        "##....##",
        "##....##",
    ],
    "Y": [
        "##....##",
        "##....##",
        "##....##",
        ".##..##.",
        ".##..##.",
        "..####..",
        "..####..",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
    ],
    "1": [
        "..##..",
        ".###..",
        "####..",
        "..##..",
        "..##..",
        "..##..",
        "..##..",
        "..##..",
        "..##..",
        "..##..",
        "..##..",
        "..##..",
        "..##..",
        "######",
        "######",
    ],
    "2": [
        "..####..",
        ".######.",
        "###..###",
        "##....##",
        "......##",
        ".....###",
        "....###.",
        "...###..",
        "..###...",
        ".###....",
        "###.....",
        "##......",
        "##......",
        "########",
        "########",
    ],
    "4": [
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "########",
        "########",
        "......##",
        "......##",
        "......##",
        "......##",
        "......##",
        "......##",
    ],
    "5": [
        "########",
        "########",
        "##......",
        "##......",
        "##......",
        "######..",
        "#######.",
        ".....###",
        "......##",
        "......##",
        "......##",
        "##....##",
        "###..###",
        ".######.",
        "..####..",
    ],
    "9": [
        ".######.",
        "########",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "########",
        ".#######",
        "......##",
        "......##",
        "......##",
        "##....##",
        "########",
        ".######.",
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
        "###",
        "###",
        "###",
        "...",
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


ROUND = "OS9"  # letters whose bowls are rounded off, so they do not read as lit segments
# 2 and 5 are rounded by hand where they curve and stay square where they do not: a 2 with a
# diagonal and a flat foot, a 5 with a flat top and a square corner, so neither reads as an S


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


def layout(text, x0, x1):
    """Left edges of the glyphs, with the gaps widened evenly so the label spans x0..x1 exactly."""
    widths = [glyph(c).shape[1] for c in text]
    free = (x1 - x0 + 1) - sum(widths)
    gaps = len(text) - 1
    assert free >= gaps, (text, free)
    xs, x = [], x0
    for i, w in enumerate(widths):
        xs.append(x)
        # spread the remainder over the gaps rather than piling it up at one end
        x += w + free * (i + 1) // gaps - free * i // gaps
    return xs


def make():
    y, x = np.mgrid[0:H, 0:W]
    lit = (x + y) % 2 == 1
    for band_y, labels in BANDS.items():
        for text, x0, x1 in labels:
            for ch, gx in zip(text, layout(text, x0, x1)):
                g = glyph(ch)
                gh, gw = g.shape
                top = band_y + GLYPH_TOP
                lit[top : top + gh, gx : gx + gw] |= g
    img = np.zeros((H, W, 3), dtype=np.uint8)
    img[lit] = 255
    return {"KEY": img}
