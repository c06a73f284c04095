#!/usr/bin/python3
"""Lay every picture of assets/ out on one sheet: docs/art/contact-sheet.png.

The sheet shows the three screens put together the way the game draws them (masked blits, the
key bar ANDed on top), every strip at 1x on black and on the game background, and every strip
at 4x, enlarged nearest-neighbour so single pixels can be judged.
Run: /usr/bin/python3 tools/art/contact_sheet.py
     /usr/bin/python3 tools/art/contact_sheet.py --assets OLD_DIR --out FILE   (a sheet of other pictures)
     /usr/bin/python3 tools/art/contact_sheet.py --compare OLD_DIR OUT_DIR     (one before/after image
                                                                               per picture, old left)
"""

import os
import sys

import numpy as np
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ROOT, "docs", "art", "contact-sheet.png")

SHEET_W = 1560
GAP = 12
LABEL_H = 14
SHEET_BG = (40, 40, 48)

STRIPS = [
    ("MOUSE", "MOUSE_M", 64),
    ("WANI", "WANI_M", 96),
    ("BARD", "BARD_M", 64),
    ("ZOU", "ZOU_M", 96),
    ("BOT", "BOT_M", 64),
    ("CUR", "CUR_M", 32),
    ("NUMBER", "NUMBER_M", 64),
    ("SEL2", "SEL2_M", 64),
    ("STAGE", "STAGE_M", 200),
    ("SELE", "SEL_M", 442),
]


def load(name, assets=ASSETS):
    return np.asarray(Image.open(os.path.join(assets, name + ".png")).convert("RGB")).copy()


ALL_NAMES = sorted({n for s, m, _ in STRIPS for n in (s, m)} | {"POTI", "JIMEN", "KEY", "TITLE", "HAIKEI", "ICON"})


class Canvas:
    """The game's 500 x 380 canvas with the two raster operations its pictures are made for."""

    def __init__(self):
        self.px = np.zeros((380, 500, 3), dtype=np.uint8)

    def blit(self, pic, x, y, sx=0, sy=0, w=None, h=None, op="copy"):
        w = pic.shape[1] - sx if w is None else w
        h = pic.shape[0] - sy if h is None else h
        src = pic[sy : sy + h, sx : sx + w]
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(500, x + w), min(380, y + h)
        if x0 >= x1 or y0 >= y1:
            return
        s = src[y0 - y : y1 - y, x0 - x : x1 - x]
        d = self.px[y0:y1, x0:x1]
        if op == "and":
            d &= s
        elif op == "xor":
            d ^= s
        else:
            d[...] = s

    def masked(self, sprite, mask, x, y, sx=0, sy=0, w=None, h=None):
        self.blit(mask, x, y, sx, sy, w, h, "and")
        self.blit(sprite, x, y, sx, sy, w, h, "xor")


def game_screen(p):
    c = Canvas()
    c.blit(p["POTI"], 0, 0)
    covered = {(1, 1), (1, 2), (2, 1), (3, 5), (3, 6), (4, 5), (7, 8), (8, 8), (8, 9)}
    for r in range(1, 11):
        for col in range(1, 11):
            c.blit(p["JIMEN"], 32 * col, 32 * r, 32 if (r, col) in covered else 0, 0, 32, 32)
    for i, (x, y) in enumerate([(400, 100), (450, 150), (400, 200), (350, 150)]):
        c.masked(p["BOT"], p["BOT_M"], x, y, 64 * (i % 4), 0, 64, 64)
    pieces = [
        ("MOUSE", 2, 2, 64, 64, 0), ("MOUSE", 2, 4, 64, 64, 3), ("WANI", 4, 2, 96, 64, 1),
        ("BARD", 5, 7, 64, 96, 0), ("ZOU", 7, 3, 96, 96, 2), ("MOUSE", 9, 9, 64, 64, 2),
        ("WANI", 1, 7, 96, 64, 3), ("BARD", 6, 9, 64, 96, 3), ("ZOU", 8, 5, 96, 96, 0),
    ]
    for name, r, col, fw, fh, f in sorted(pieces, key=lambda t: (t[1], t[2])):
        c.masked(p[name], p[name + "_M"], 32 * col - 16, 32 * r - 16, fw * f, 0, fw, fh)
    c.masked(p["CUR"], p["CUR_M"], 32 * 4 - 26, 32 * 2 - 26, 64, 0, 32, 32)
    c.blit(p["KEY"], 0, 0, 0, 40, 500, 20, "and")
    return c.px


def title_screen(p):
    c = Canvas()
    c.blit(p["TITLE"], 0, 0)
    for x, f in ((40, 1), (160, 1), (280, 1), (400, 1)):
        c.masked(p["MOUSE"], p["MOUSE_M"], x, 300, 64 * f, 0, 63, 63)
    c.masked(p["MOUSE"], p["MOUSE_M"], 220, 300, 64 * 3, 0, 63, 63)
    c.blit(p["KEY"], 0, 0, 0, 0, 500, 20, "and")
    return c.px


def select_screen(p, scroll=35):
    c = Canvas()
    for i in range(-1, 3):
        for j in range(-1, 2):
            c.blit(p["HAIKEI"], scroll + 200 * i, scroll + 200 * j)
    c.masked(p["SELE"], p["SEL_M"], 20, 20, 0, 0, 439, 108)
    c.masked(p["SEL2"], p["SEL2_M"], 0, 140, 64, 0, 64, 200)
    c.masked(p["SEL2"], p["SEL2_M"], 420, 140, 192, 0, 64, 200)
    c.masked(p["STAGE"], p["STAGE_M"], 150, 100)
    c.masked(p["NUMBER"], p["NUMBER_M"], 355, 220, 64 * 4, 0, 64, 64)
    c.blit(p["KEY"], 0, 0, 0, 20, 500, 20, "and")
    return c.px


def on_background(p, sprite, mask, bg):
    """A strip blitted frame by frame over a patch of the given background."""
    h, w = p[sprite].shape[:2]
    reps = (h // bg.shape[0] + 1, w // bg.shape[1] + 1, 1)
    out = np.tile(bg, reps)[:h, :w].copy()
    out &= p[mask]
    out ^= p[sprite]
    return out


def zoom(arr, f):
    img = Image.fromarray(arr)
    return np.asarray(img.resize((img.width * f, img.height * f), Image.NEAREST))


class Sheet:
    def __init__(self):
        self.items = []  # (x, y, array, label)
        self.x = GAP
        self.y = GAP
        self.row_h = 0

    def newline(self):
        self.x = GAP
        self.y += self.row_h + GAP
        self.row_h = 0

    def add(self, arr, label):
        h, w = arr.shape[:2]
        if self.x + w > SHEET_W - GAP:
            self.newline()
        self.items.append((self.x, self.y + LABEL_H, arr, label))
        self.x += max(w, 6 * len(label)) + GAP  # the default font is 6 px a letter
        self.row_h = max(self.row_h, h + LABEL_H)

    def render(self, trim=False):
        self.newline()
        width = max(x + a.shape[1] for x, _, a, _ in self.items) + GAP if trim else SHEET_W
        img = Image.new("RGB", (width, self.y), SHEET_BG)
        draw = ImageDraw.Draw(img)
        for x, y, arr, label in self.items:
            img.paste(Image.fromarray(arr), (x, y))
            draw.text((x, y - LABEL_H + 1), label, fill=(230, 230, 230))
        return img


def field_patch(p):
    """Ten cells by five of ground as the game lays it, a block of covered cells among open ones."""
    out = np.zeros((160, 320, 3), dtype=np.uint8)
    for r in range(5):
        for c in range(10):
            covered = (c < 4 and r > 1) or (r + c) % 7 == 0
            out[32 * r : 32 * r + 32, 32 * c : 32 * c + 32] = p["JIMEN"][:, 32:] if covered else p["JIMEN"][:, :32]
    return out


def compare_views(p):
    """picture -> list of (label, array): what a reviewer should look at for each picture."""
    grass = np.tile(p["JIMEN"][:, :32], (3, 3, 1))
    earth = np.tile(p["JIMEN"][:, 32:], (3, 3, 1))
    # whole screens are better judged from the running game's screenshots
    game, title = game_screen(p), title_screen(p)
    haikei = p["HAIKEI"]
    views = {
        "POTI": [("POTI", p["POTI"])],
        "BOT": [("on the ground", on_background(p, "BOT", "BOT_M", p["POTI"][100:164, 350:])),
                ("x3", zoom(p["BOT"], 3)), ("game screen, right", game[90:270, 340:500])],
        "JIMEN": [("field", field_patch(p)), ("x4", zoom(p["JIMEN"], 4))],
        "KEY": [("over the game, x2", zoom(game[:24], 2)), ("over the title, right, x2", zoom(title[:24, 300:], 2))],
        "ICON": [("x4", zoom(p["ICON"], 4))],
    }
    for name, bg in (("MOUSE", grass), ("WANI", grass), ("BARD", grass), ("ZOU", earth), ("CUR", earth)):
        views[name] = [("on the ground", on_background(p, name, name + "_M", bg)),
                       ("on the other ground", on_background(p, name, name + "_M", earth if bg is grass else grass)),
                       ("x3", zoom(p[name], 3))]
    for name, mask in (("NUMBER", "NUMBER_M"), ("SEL2", "SEL2_M"), ("STAGE", "STAGE_M"), ("SELE", "SEL_M")):
        views[name] = [("on the select ground", on_background(p, name, mask, haikei))]
    return views


def compare(before_dir, out_dir):
    old = compare_views({n: load(n, before_dir) for n in ALL_NAMES})
    new = compare_views({n: load(n) for n in ALL_NAMES})
    os.makedirs(out_dir, exist_ok=True)
    for name in new:
        sheet = Sheet()
        for tag, views in (("before", old[name]), ("after", new[name])):
            for label, arr in views:
                sheet.add(arr, "%s: %s" % (tag, label))
            sheet.newline()
        path = os.path.join(out_dir, name + ".png")
        sheet.render(trim=True).save(path, optimize=False, compress_level=9)
        print("wrote", path)


def main():
    args = sys.argv[1:]
    if args[:1] == ["--compare"]:
        compare(args[1], args[2])
        return
    assets, out = ASSETS, OUT
    while args:
        if args[0] == "--assets":
            assets = args[1]
        elif args[0] == "--out":
            out = args[1]
        args = args[2:]
    p = {n: load(n, assets) for n in ALL_NAMES}
    sheet = Sheet()
    sheet.add(game_screen(p), "game screen (POTI, JIMEN, pieces, BOT, CUR, KEY band 40)")
    sheet.add(title_screen(p), "title screen (TITLE, MOUSE parade, KEY band 0)")
    sheet.add(select_screen(p), "select screen (HAIKEI, SELE, SEL2, STAGE, NUMBER, KEY band 20)")
    sheet.newline()
    ground = p["POTI"][200:300, 100:300]
    for sprite, mask, _ in STRIPS:
        sheet.add(p[sprite], sprite + " on black")
        sheet.add(on_background(p, sprite, mask, ground), sprite + " on the ground")
        sheet.add(p[mask], mask)
    sheet.newline()
    for name in ("JIMEN", "ICON", "KEY", "HAIKEI", "POTI", "TITLE"):
        sheet.add(p[name], name)
    sheet.newline()
    for sprite, _, fw in STRIPS[:6]:
        sheet.add(zoom(p[sprite], 4), sprite + " x4")
    sheet.add(zoom(p["JIMEN"], 4), "JIMEN x4")
    sheet.add(zoom(p["ICON"], 4), "ICON x4")
    sheet.add(zoom(p["KEY"][:, :250], 4), "KEY x4 (left half)")
    sheet.newline()
    icons = os.path.join(assets, "icons")
    for size in (16, 24, 32, 48, 64, 128, 256):
        path = os.path.join(icons, "sofnar-%d.png" % size)
        if os.path.exists(path):
            img = Image.open(path).convert("RGBA")
            for bg in ((96, 128, 96), (232, 232, 236)):
                under = Image.new("RGBA", img.size, bg + (255,))
                sheet.add(np.asarray(Image.alpha_composite(under, img).convert("RGB")), "icon %d" % size)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    sheet.render().save(out, optimize=False, compress_level=9)
    print("wrote", os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main()
