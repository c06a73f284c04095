#!/usr/bin/python3
"""Check the pictures in assets/ against the rules the game's drawing code relies on.

Run: /usr/bin/python3 tools/art/check_art.py   (exit status 1 if any rule is broken)
It prints the measured figures (extents, averages, seam differences) so a change can be judged.
"""

import os
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from keybar import BANDS  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")

SIZES = {
    "MOUSE": (256, 64), "WANI": (384, 64), "BARD": (256, 96), "ZOU": (384, 96), "BOT": (256, 64),
    "CUR": (128, 32), "JIMEN": (64, 32), "POTI": (500, 380), "KEY": (510, 60), "TITLE": (500, 380),
    "NUMBER": (640, 64), "SEL2": (256, 200), "STAGE": (200, 200), "SELE": (442, 115),
    "HAIKEI": (200, 200), "ICON": (32, 32),
}
MASKS = {
    "MOUSE": "MOUSE_M", "WANI": "WANI_M", "BARD": "BARD_M", "ZOU": "ZOU_M", "BOT": "BOT_M",
    "CUR": "CUR_M", "NUMBER": "NUMBER_M", "SEL2": "SEL2_M", "STAGE": "STAGE_M", "SELE": "SEL_M",
}
FRAME_W = {"MOUSE": 64, "WANI": 96, "BARD": 64, "ZOU": 96, "BOT": 64, "CUR": 32, "NUMBER": 64, "SEL2": 64}
# allowed figure extents within a frame: x0, x1, y0, y1 (inclusive)
EXTENTS = {"MOUSE": (13, 52, 0, 55), "WANI": (11, 93, 5, 54), "BARD": (7, 60, 5, 75), "ZOU": (9, 86, 6, 85)}

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL  " + msg)


def note(msg):
    print("      " + msg)


def load(name):
    img = Image.open(os.path.join(ASSETS, name + ".png"))
    if img.mode != "RGB":
        fail("%s is %s, not 24-bit RGB" % (name, img.mode))
    return np.asarray(img.convert("RGB")).astype(int)


def check_sizes(pics):
    for name, size in SIZES.items():
        h, w = pics[name].shape[:2]
        if (w, h) != size:
            fail("%s is %dx%d, wants %dx%d" % (name, w, h, *size))
    for sprite, mask in MASKS.items():
        if pics[mask].shape != pics[sprite].shape:
            fail("%s and %s differ in size" % (sprite, mask))


def check_masks(pics):
    for sprite, mask in MASKS.items():
        m, s = pics[mask], pics[sprite]
        black = (m == 0).all(axis=2)
        white = (m == 255).all(axis=2)
        if not (black | white).all():
            fail("%s holds pixels other than pure black and white" % mask)
        if (s[white] != 0).any():
            fail("%s is not black everywhere its mask is white" % sprite)
        # every frame shows something
        fw = FRAME_W.get(sprite, s.shape[1])
        for k in range(s.shape[1] // fw):
            if not black[:, k * fw : (k + 1) * fw].any():
                fail("%s frame %d is empty" % (sprite, k))


def figure(pics, name):
    """Figure pixels: black in the mask, except the bird's shadow, which is black in both."""
    m, s = pics[MASKS[name]], pics[name]
    fig = (m == 0).all(axis=2)
    if name == "BARD":
        fig &= (s != 0).any(axis=2) | (np.arange(s.shape[0])[:, None] < 76)
    return fig


def check_extents(pics):
    for name, (x0, x1, y0, y1) in EXTENTS.items():
        fig = figure(pics, name)
        fw = FRAME_W[name]
        for k in range(fig.shape[1] // fw):
            ys, xs = np.nonzero(fig[:, k * fw : (k + 1) * fw])
            box = (xs.min(), xs.max(), ys.min(), ys.max())
            note("%s frame %d: x %d-%d, y %d-%d" % ((name, k) + box))
            if box[0] < x0 or box[1] > x1 or box[2] < y0 or box[3] > y1:
                fail("%s frame %d leaves x %d-%d, y %d-%d" % (name, k, x0, x1, y0, y1))
    mouse = figure(pics, "MOUSE")
    tops = [np.nonzero(mouse[:, k * 64 : k * 64 + 64])[0].min() for k in range(4)]
    if tops[3] != 0 or min(tops[:3]) == 0:
        fail("only the mouse in the air (frame 3) should reach y 0; tops %s" % tops)


def check_bird_shadow(pics):
    m, s = pics["BARD_M"], pics["BARD"]
    dark = (m == 0).all(axis=2) & (s == 0).all(axis=2)
    for k in range(4):
        f = dark[:, k * 64 : k * 64 + 64]
        ys, xs = np.nonzero(f)
        if len(ys) == 0:
            fail("BARD_M frame %d has no shadow" % k)
            continue
        note("BARD_M frame %d shadow: x %d-%d, y %d-%d, %d px" % (k, xs.min(), xs.max(), ys.min(), ys.max(), len(ys)))
        if (ys.min(), ys.max()) != (77, 89) or (xs.min(), xs.max()) != (15, 52):
            fail("BARD_M frame %d shadow is not rows 77-89, x 15-52" % k)
        if len(set((xs + ys) % 2)) != 1:
            fail("BARD_M frame %d shadow is not a checkerboard" % k)


def check_cursor(pics):
    fig = (pics["CUR_M"] == 0).all(axis=2)
    y, x = np.mgrid[0:32, 0:32]
    sizes = []
    for k in range(4):
        f = fig[:, k * 32 : k * 32 + 32]
        if not f[31, 31]:
            fail("CUR frame %d does not hold the tip (31, 31)" % k)
        sizes.append(int(f.sum()))
    if not (fig[:, :32] == (x + y >= 31)).all():
        fail("CUR frame 0 is not the lower-right half triangle")
    if sizes != sorted(sizes, reverse=True) or len(set(sizes)) != 4:
        fail("CUR frames do not shrink: %s" % sizes)
    note("CUR frame areas %s" % sizes)


def check_key(pics):
    k = pics["KEY"]
    white = (k == 255).all(axis=2)
    if not (white | (k == 0).all(axis=2)).all():
        fail("KEY holds colours other than black and white")
    y, x = np.mgrid[0 : k.shape[0], 0 : k.shape[1]]
    checker_white = (x + y) % 2 == 1
    if (checker_white & ~white).any():
        fail("KEY blackens a pixel where the checkerboard is white")
    letter = white & ~checker_white  # letter pixels that differ from the checkerboard
    allowed = np.zeros_like(letter)
    for band, labels in BANDS.items():
        for text, x0, x1 in labels:
            cols = np.nonzero(letter[band + 2 : band + 17, x0 : x1 + 1].any(axis=0))[0]
            if len(cols) == 0:
                fail("KEY label %s in band %d is missing" % (text, band))
                continue
            first, last = x0 + cols.min(), x0 + cols.max()
            note("KEY band %d %-9s letters x %d-%d (wanted %d-%d)" % (band, text, first, last, x0, x1))
            if first > x0 + 2 or last < x1 - 2:
                fail("KEY label %s does not reach the ends of %d-%d" % (text, x0, x1))
            allowed[band + 2 : band + 17, x0 : x1 + 1] = True
    if (letter & ~allowed).any():
        ys, xs = np.nonzero(letter & ~allowed)
        fail("KEY has letter pixels outside the label boxes, e.g. (%d, %d)" % (xs[0], ys[0]))


def seam(tile):
    """Mean step across the wrap compared with the mean step between inner neighbours."""
    t = tile.astype(float)
    inner_x = np.abs(np.diff(t, axis=1)).mean()
    inner_y = np.abs(np.diff(t, axis=0)).mean()
    wrap_x = np.abs(t[:, 0] - t[:, -1]).mean()
    wrap_y = np.abs(t[0, :] - t[-1, :]).mean()
    return wrap_x / inner_x, wrap_y / inner_y


def check_averages(pics):
    for name, box, target, tol in [
        ("JIMEN", (0, 32), (69, 111, 9), 6),
        ("JIMEN", (32, 64), (132, 55, 0), 6),
        ("POTI", (0, 500), (140, 151, 138), 5),
    ]:
        mean = pics[name][:, box[0] : box[1]].reshape(-1, 3).mean(axis=0)
        note("%s x %d-%d average %s (about %s)" % (name, box[0], box[1] - 1, np.round(mean, 1), target))
        if np.abs(mean - target).max() > tol:
            fail("%s x %d-%d average is off" % (name, box[0], box[1] - 1))
    for name, tile in [("JIMEN 0", pics["JIMEN"][:, :32]), ("JIMEN 1", pics["JIMEN"][:, 32:]), ("HAIKEI", pics["HAIKEI"])]:
        sx, sy = seam(tile)
        note("%s seam/inner step ratio: across %.2f, down %.2f" % (name, sx, sy))
        if sx > 1.6 or sy > 1.6:
            fail("%s does not tile seamlessly" % name)
    h = pics["HAIKEI"].reshape(-1, 3)
    colours, counts = np.unique(h, axis=0, return_counts=True)
    bg = colours[counts.argmax()]
    note("HAIKEI ground %s" % bg)
    if np.abs(bg - (206, 222, 239)).max() > 4:
        fail("HAIKEI ground is not pale blue")
    if not (np.abs(h - (173, 198, 231)).max(axis=1) <= 4).any():
        fail("HAIKEI has no letters in the darker blue")


def check_plates(pics):
    sele = (pics["SEL_M"] == 0).all(axis=2)
    if sele[108:, :].any() or sele[:, 439:].any():
        fail("SELE reaches outside the drawn 439 x 108")
    icon = pics["ICON"].reshape(-1, 3)
    n = len(np.unique(icon, axis=0))
    note("ICON colours: %d" % n)
    if n > 16:
        fail("ICON has more than 16 colours")
    if (np.abs(icon[:, 0] - icon[:, 1]) > 8).any() or (np.abs(icon[:, 1] - icon[:, 2]) > 8).any():
        fail("ICON is not grey")
    sel2 = (pics["SEL2_M"] == 0).all(axis=2)
    for k, tip_x in ((0, 0), (1, 0), (2, 63), (3, 63)):
        f = sel2[:, k * 64 : k * 64 + 64]
        if not f[99:101, tip_x].any() or not f[:, 63 - tip_x].sum() > 150:
            fail("SEL2 frame %d is not a full-height arrow pointing to x %d" % (k, tip_x))
    floor = pics["TITLE"][300:, :].astype(float)
    note("TITLE parade strip (y >= 300) spread %.1f" % floor.std(axis=(0, 1)).mean())


def main():
    names = list(SIZES) + list(MASKS.values())
    pics = {n: load(n) for n in names}
    check_sizes(pics)
    check_masks(pics)
    check_extents(pics)
    check_bird_shadow(pics)
    check_cursor(pics)
    check_key(pics)
    check_averages(pics)
    check_plates(pics)
    print("%d pictures checked, %d failures" % (len(names), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
