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


# The function key of each label stands on a key cap: a plain patch of the picture underneath,
# the legend cut into it in the checkerboard, a lip along its foot where the checkerboard is thinned
# out, lighter than the bar and darker than the cap. Nothing is darker than the checkerboard.
CAP_W = 22
CAP_LIP = 16  # the band row of the lip; the cap's face takes rows 2-15
LEGEND_TOP = 4  # the legend takes rows 4-13, two rows clear of the face's edges
LEGEND = {  # ten rows, thick uprights: cut into the cap, they must hold at half strength
    "F": [
        "########",
        "########",
        "###.....",
        "###.....",
        "#######.",
        "#######.",
        "###.....",
        "###.....",
        "###.....",
        "###.....",
    ],
    "1": [
        "..####..",
        ".#####..",
        "...###..",
        "...###..",
        "...###..",
        "...###..",
        "...###..",
        "...###..",
        "########",
        "########",
    ],
    "2": [
        ".######.",
        "########",
        "###..###",
        "....####",
        "..#####.",
        ".####...",
        "###.....",
        "###.....",
        "########",
        "########",
    ],
    "4": [
        "###..###",
        "###..###",
        "###..###",
        "###..###",
        "########",
        "########",
        ".....###",
        ".....###",
        ".....###",
        ".....###",
    ],
    "5": [
        "########",
        "########",
        "###.....",
        "#######.",
        "########",
        ".....###",
        ".....###",
        "###..###",
        "########",
        ".######.",
    ],
    "9": [
        ".######.",
        "########",
        "###..###",
        "###..###",
        "########",
        ".#######",
        ".....###",
        ".....###",
        "########",
        ".######.",
    ],
}
CAP_STYLE = "solid"
WORD_SPACING = 3  # between the letters of a word; 2 where a long word would crowd the cap
MIN_CAP_GAP = 5


def legend(ch):
    rows = LEGEND[ch]
    assert len(rows) == 10 and len({len(r) for r in rows}) == 1, ch
    return np.array([[c == "#" for c in r] for r in rows], dtype=bool)


def key_cap(lit, top, x0, key):
    """The cap at x0 with the legend of key (e.g. 'F9'); lit is set where the picture shows through."""
    h = CAP_LIP - GLYPH_TOP
    cap = np.zeros((h, CAP_W), dtype=bool)
    if CAP_STYLE == "ring":
        cap[0, :] = cap[-1, :] = True
        cap[:, 0] = cap[:, -1] = True
    else:
        cap[:, :] = True
    for y, x in ((0, 0), (0, CAP_W - 1), (-1, 0), (-1, CAP_W - 1)):
        cap[y, x] = False  # rounded corners
    glyphs = [legend(c) for c in key]
    width = sum(g.shape[1] for g in glyphs) + 2 * (len(glyphs) - 1)
    gx = (CAP_W - width) // 2
    for g in glyphs:
        gh, gw = g.shape
        ly = LEGEND_TOP - GLYPH_TOP
        if CAP_STYLE == "ring":
            cap[ly : ly + gh, gx : gx + gw] |= g
        else:
            cap[ly : ly + gh, gx : gx + gw] &= ~g
        gx += gw + 2
    lit[top : top + h, x0 : x0 + CAP_W] |= cap
    # the lip: every other dark square of the checkerboard opened, so one pixel in four stays dark
    lip_y = top - GLYPH_TOP + CAP_LIP
    for x in range(x0 + 1, x0 + CAP_W - 1):
        if (x + lip_y) % 2 == 0 and (x // 2) % 2 == 0:
            lit[lip_y, x] = True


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
            key, name = text.split(":")
            top = band_y + GLYPH_TOP
            spacing = WORD_SPACING
            if (x1 - x0 + 1) - CAP_W - word_width(name, spacing) < MIN_CAP_GAP:
                spacing -= 1
            key_cap(lit, top, x0, key)
            word(lit, top, name, x1, spacing)
    img = np.zeros((H, W, 3), dtype=np.uint8)
    img[lit] = 255
    return {"KEY": img}
