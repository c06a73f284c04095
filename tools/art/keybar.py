"""The key bar: three bands of labels in a bold pixel font over a checkerboard.

The bar is ANDed onto the top strip of the screen: the checkerboard blackens every second pixel
and the white letters leave the picture underneath untouched, so the labels show in its colours.
Each label is drawn as a key cap with the function key's legend and the command's name beside it.
The checkerboard runs over the whole picture (black where x + y is even) so that every band and
every column, the unused 500-509 included, keeps the same phase.
"""

import numpy as np

W, H = 510, 60
BAND_H = 20
GLYPH_TOP = 2  # letters take rows 2-16 of their band

# Glyphs are 15 rows high with 2-pixel strokes; '#' is a lit (white) pixel.
GLYPHS = {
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


ROUND = "OS"  # letters whose bowls are rounded off, so they do not read as lit segments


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


# Each label is a key cap and a word: the cap a solid light block the height of the letters with the
# function key's small legend cut into it, the command's name in the large letters at the right end
# of the label. The cap lets the picture through whole and the legend's strokes show the
# checkerboard again, so it reads as a pale key with darker figures; nothing in the bar is darker
# than the checkerboard.
CAP_W = 20
CAP_H = 15  # rows 2-16 of the band, like the letters
LEGEND_H = 9
LEGEND_TOP = GLYPH_TOP + (CAP_H - LEGEND_H) // 2  # rows 5-13 of the band, three rows of cap round it
LEGEND_GAP = 2  # between the F and the figure
LEGEND = {  # nine rows, every stroke two pixels wide like the words'; the 4 closed, the 9's bowl open
    "F": [
        "######",
        "######",
        "##....",
        "##....",
        "#####.",
        "#####.",
        "##....",
        "##....",
        "##....",
    ],
    "1": [
        "..##.",
        ".###.",
        "####.",
        "..##.",
        "..##.",
        "..##.",
        "..##.",
        "..##.",
        "..##.",
    ],
    "2": [
        ".####.",
        "######",
        "##..##",
        "...###",
        "..###.",
        ".###..",
        "###...",
        "######",
        "######",
    ],
    "4": [
        "...##..",
        "..###..",
        ".####..",
        "##.##..",
        "#######",
        "#######",
        "...##..",
        "...##..",
        "...##..",
    ],
    "5": [
        "######",
        "######",
        "##....",
        "#####.",
        "######",
        "....##",
        "##..##",
        "######",
        ".####.",
    ],
    "9": [
        ".####.",
        "######",
        "##..##",
        "##..##",
        "######",
        ".#####",
        "....##",
        "#####.",
        "####..",
    ],
}
WORD_SPACING = 3  # between the letters of a word; 2 where a long word would crowd the cap
MIN_CAP_GAP = 5


def legend(ch):
    rows = LEGEND[ch]
    assert len(rows) == LEGEND_H and len({len(r) for r in rows}) == 1, ch
    return np.array([[c == "#" for c in r] for r in rows], dtype=bool)


def key_cap(lit, top, x0, key):
    """The cap at x0 with the legend of key (e.g. 'F9'); lit is set where the picture shows through."""
    cap = np.ones((CAP_H, CAP_W), dtype=bool)
    for y, x in ((0, 0), (0, CAP_W - 1), (-1, 0), (-1, CAP_W - 1)):
        cap[y, x] = False  # rounded corners
    glyphs = [legend(c) for c in key]
    width = sum(g.shape[1] for g in glyphs) + LEGEND_GAP * (len(glyphs) - 1)
    gx = (CAP_W - width) // 2
    assert gx >= 2 and gx + width <= CAP_W - 2, key  # two pixels of cap round the legend
    ly = LEGEND_TOP - GLYPH_TOP
    cut = np.zeros_like(cap)
    for g in glyphs:
        gh, gw = g.shape
        cut[ly : ly + gh, gx : gx + gw] |= g
        gx += gw + LEGEND_GAP
    region = lit[top : top + CAP_H, x0 : x0 + CAP_W]
    # the legend keeps the checkerboard; everything else of the cap is open
    region[cap & ~cut] = True


def word(lit, top, text, x1, spacing):
    """The word set from its right end at x1 leftwards; returns its first column."""
    x = x1 + 1
    for ch in reversed(text):
        g = glyph(ch)
        gh, gw = g.shape
        x -= gw
        lit[top : top + gh, x : x + gw] |= g
        x -= spacing
    return x + spacing


def word_width(text, spacing):
    return sum(glyph(c).shape[1] for c in text) + spacing * (len(text) - 1)


def make():
    y, x = np.mgrid[0:H, 0:W]
    lit = (x + y) % 2 == 1
    for band_y, labels in BANDS.items():
        for text, x0, x1 in labels:
            top = band_y + GLYPH_TOP
            key, name = text.split(":")
            spacing = WORD_SPACING
            if (x1 - x0 + 1) - CAP_W - word_width(name, spacing) < MIN_CAP_GAP:
                spacing -= 1
            key_cap(lit, top, x0, key)
            word(lit, top, name, x1, spacing)
    img = np.zeros((H, W, 3), dtype=np.uint8)
    img[lit] = 255
    return {"KEY": img}
