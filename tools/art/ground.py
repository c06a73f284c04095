"""Ground pictures: the grass cell tile (open and covered) and the photograph behind the field.

The cell tile is drawn by hand as a map of what each pixel is, one character to a pixel: plain
ground, soft darker clumps and lighter patches, the blades of the grass (a dark foot, a shaded stem, a lit upper part,
a bright tip), clods (a lit top, a brighter crown, a body, a dark rim away from the light, a soft
shade thrown on the ground) and cracks. The open tile paints the map in greens, the covered tile
paints the same map in red-browns, one colour for one colour: in the grass the clods and cracks
sink to a breath off the plain green, so the lawn reads as blades; in the turned earth the blades
sink to a breath off the plain soil, so the covered cell reads as clods and cracks. Every shape
runs on across the tile's edges, so the cell wraps with no seam.
"""

import math
import random

import cairo
import numpy as np
from PIL import Image, ImageDraw

from common import set_rgb, surface_to_image

TILE = 32
LUM = np.array([0.299, 0.587, 0.114])
GRASS_MEAN = (69.0, 111.0, 9.0)
EARTH_MEAN = (132.0, 55.0, 0.0)
EDGE_LUMA = 4.0  # the bottom row and right column this much darker: the cells can be counted

# The cell, drawn pixel by pixel, light from the upper left. Six small things of about one weight
# lie on the soil: a clod in the middle, a duller one up on the left, a smaller one low on the
# right and three pebbles, no lit top brighter than the others (one bright clod a cell is what the
# eye counts across the field), each set apart from the others' rows and columns and one running
# across the cell's edge (in a line or a grid, the field tiles them into stripes); their dark
# undersides stay crisp, broken into short pieces so none reads as a dash repeated; short zigzag
# cracks, three to five pixels, run out of the clods, none joining two. Tufts of blades of uneven
# heights and spacing, each with a blade leaning, their feet staggered so they gather into no
# bands; small, uneven darker clumps and lighter patches, set apart, give the lawn depth and the
# soil a damp and a dry mottle, and small clumps of two to four pixels a step either side of the
# plain ground break up the bare soil between the clods.
#   .  plain ground            d  darker clump            o  lighter patch
#   m  mottle a step up        n  mottle a step down
#   f  blade's dark foot       g  blade's shaded stem     G  blade lit     T  blade's tip
#   l  clod lit top            h  clod's crown            b  clod body     r  clod's dark rim
#   L  small clod's lit top    B  small clod's body
#   s  shade thrown by a clod  c  crack
CELL = (
    "..G......T.mmG.mm....g.g.G....n.",
    "T.G.....TT.m.G.mm..T.f.gf......T",
    "G.gTTnn.Gg..g......Tmmmf....LLBG",
    ".gfTGnn.fg.dfd...T.g..G.....rrsf",
    ".f.ggG...fdddTdd.G.g..G.n.....n.",
    ".g.ggG..LLLddT....gf..g.n.....nn",
    ".f.gf.gLLLLBdg..G.f.nnf.........",
    "...fn.LLBBBsdgd.G.T.nT..T.....TT",
    "..GnnnBBBBsrmf.gf.T..G..GG....GT",
    "..G...rBBsrrmm.fTg.G..g.gG....gg",
    ".f...T.rrrsc....GgmG..f.gfmmm.fg",
    ".....G.gG..TccG.gfmf.nn.f..ddddf",
    "d.nn.g.fG..T.cG.f...ll......Tddd",
    "..n..f..f..g..g..llhhllb....T...",
    "d.ooo.....fg..f..lllllbbs...gddG",
    "ooooooo.m..f..nn.lllbbbsrnnTgddG",
    "oTTooooomT..T.n..bbbbbssrn.Gfdg.",
    ".GToooGooT..G....bbbbsrrc..f.nf.",
    ".ggoooGG.g.gG..ccsr.rrss.ccc.nn.",
    ".fg.ofT.Gg.fGccmm.rrrssmm.T.c.T.",
    "LBf..GG.gfmmf......mm...m.G..G.L",
    "rrn..GG.f.m......G..m.....f..g.r",
    ".nn..nf.......TnnG...........f..",
    "..............G.ng.T.T..LLnnn...",
    "..............fg.f.G.TnLLLB.T.n.",
    "..........mm...f....ggnBBBr.T.nn",
    ".Gd.......m.....mmG.fg.rrrs.g...",
    "dGd...........T.mmGoofo...cTg..T",
    "ddgd..........G..Tgo...oooccg..G",
    "TdgLBd.........goGgoosooon.gf.gg",
    "G.frrnn........f.gfooToT.nnf..ff",
    "fnn..............f.ooG.G.G...nn.",
)

# The open ground: the blades dark at the foot and bright at the tip; the clods and cracks only a
# breath off the plain green, so they keep the lawn calm and tie the two cells together.
GRASS = {
    ".": (68, 110, 8),  # moved by fit_ground to put the average where it belongs
    "d": (65, 106, 7),
    "o": (72, 115, 9),
    "m": (70, 112, 8),
    "n": (66, 108, 9),
    "f": (46, 83, 5),
    "g": (54, 91, 6),
    "G": (82, 131, 12),
    "T": (96, 150, 20),
    "l": (71, 113, 9),
    "h": (73, 115, 10),
    "b": (70, 112, 9),
    "L": (72, 114, 9),
    "B": (69, 111, 9),
    "r": (65, 106, 8),
    "s": (67, 108, 8),
    "c": (66, 107, 7),
}
# The covered ground, the same pixels: turned earth, its clods in strong light and shade (a
# coarser grain than the grass, so open and covered differ in more than hue); the blades sunk
# into the soil, a breath off it, so no stubble prints through.
EARTH = {
    ".": (139, 55, 0),  # moved by fit_ground
    "d": (97, 31, 0),
    "o": (158, 70, 4),
    "m": (159, 71, 4),
    "n": (106, 37, 0),
    "f": (125, 47, 0),
    "g": (134, 52, 0),
    "G": (144, 58, 1),
    "T": (151, 63, 2),
    "l": (174, 87, 14),
    "h": (178, 90, 16),
    "b": (160, 75, 8),
    "L": (176, 88, 14),
    "B": (158, 73, 7),
    "r": (58, 21, 0),
    "s": (88, 33, 0),
    "c": (84, 31, 0),
}
# the kinds that keep their steps from the plain ground when it is moved to fit the average
GRASS_FOLLOW = "omnlhbLBrsc"
EARTH_FOLLOW = "dmnfgGT"


KINDS = "".join(GRASS)


def index_map():
    """The cell as numbers, one per kind of pixel; every row the tile's width, every kind painted
    in both colourings."""
    assert len(CELL) == TILE and all(len(row) == TILE for row in CELL)
    assert set(EARTH) == set(KINDS) and set("".join(CELL)) <= set(KINDS)
    return np.array([[KINDS.index(ch) for ch in row] for row in CELL])


def paint(idx, palette):
    """The map in a palette, the cell's bottom row and right column a steady step darker."""
    cols = np.array([palette[k] for k in KINDS], dtype=float)
    tile = cols[idx]
    mean = tile.reshape(-1, 3).mean(axis=0)
    step = EDGE_LUMA * mean / (mean @ LUM)  # the same step of brightness on every pixel
    tile[-1, :] -= step
    tile[:-1, -1] -= step
    return tile


def fit_ground(idx, palette, target, follow):
    """The palette with its plain ground moved so the tile's average lands on the target; the
    kinds in follow keep their steps from the plain ground, so they stay a breath off it."""
    palette = {k: np.array(v, dtype=float) for k, v in palette.items()}
    steps = {k: palette[k] - palette["."] for k in follow}
    moved = np.isin(idx, [KINDS.index(k) for k in "." + follow])
    share = moved.mean()
    for _ in range(4):
        err = np.asarray(target) - paint(idx, palette).reshape(-1, 3).mean(axis=0)
        palette["."] = np.clip(palette["."] + err / share, 0, 255)
        for k, d in steps.items():
            palette[k] = np.clip(palette["."] + d, 0, 255)
    return palette


def ground_tiles():
    idx = index_map()
    grass = paint(idx, fit_ground(idx, GRASS, GRASS_MEAN, GRASS_FOLLOW))
    earth = paint(idx, fit_ground(idx, EARTH, EARTH_MEAN, EARTH_FOLLOW))
    return grass, earth


def make_jimen():
    tile = np.concatenate(ground_tiles(), axis=1)
    return np.round(np.clip(tile, 0, 255)).astype(np.uint8)


def match_mean(arr, target):
    """Shift each channel so the average lands on the target, keeping the texture."""
    out = arr.astype(float)
    for _ in range(4):  # clipping moves the mean a little; a few rounds settle it
        out = np.clip(out + (np.asarray(target) - out.mean(axis=(0, 1))), 0, 255)
    return out


# --- the photograph behind the field ---------------------------------------------------------
#
# The ground is a height field (rolling dirt, ruts, gravel and stones) lit by one sun in the upper
# left, so every bump has a lit and a shaded side and every stone throws a short shadow to the
# lower right. The shed and the pole are drawn over it and take the same grain and the same sun.

W, H = 500, 380
POTI_MEAN = (140.0, 151.0, 138.0)
SUN = np.array([-0.55, -0.62, 0.56])  # towards the light: left, up (y grows downwards), out of the ground
SUN = SUN / np.linalg.norm(SUN)
FIELD = (32, 352)  # the field covers x and y 32..351
PO_X, PO_FOOT = 440, 94  # the pole's foot: above the up button, right of its top corner (432, 100)
PO_TOP, PO_ARM = 24, 36  # the pole's top and its cross-arm, foreshortened: the camera looks down on them
PO_INSULATORS = (-16, -7, 15)  # across the cross-arm from the pole's middle
PO_SHADOW = (55, 43)  # where the top's shadow falls from the foot: the shed's direction, a tall pole's length
BUTTONS = (350, 100, 500, 264)  # x0, y0, x1, y1 of the area behind the direction buttons


def value_noise(w, h, gw, gh, rng, resample=Image.BICUBIC):
    grid = np.array([[rng.random() for _ in range(gw)] for _ in range(gh)], dtype=np.float32)
    img = Image.fromarray(grid, "F").resize((w, h), resample)
    return np.asarray(img, dtype=float)


def blur(a, radius):
    """Gaussian blur by two 1-D passes, the border extended."""
    r = int(math.ceil(radius * 3))
    k = np.exp(-0.5 * (np.arange(-r, r + 1) / radius) ** 2)
    k /= k.sum()
    p = np.pad(a, r, mode="edge")
    p = sum(w * p[:, i : i + a.shape[1]] for i, w in enumerate(k))
    return sum(w * p[i : i + a.shape[0], :] for i, w in enumerate(k))


def shift(a, dx, dy, fill):
    """a moved by (dx, dy) pixels, the uncovered border filled with fill."""
    out = np.full_like(a, fill)
    h, w = a.shape
    out[max(dy, 0) : h + min(dy, 0), max(dx, 0) : w + min(dx, 0)] = a[
        max(-dy, 0) : h - max(dy, 0), max(-dx, 0) : w - max(dx, 0)
    ]
    return out


def button_distance():
    """How far each pixel lies from the area behind the direction buttons."""
    y, x = np.mgrid[0:H, 0:W].astype(float)
    x0, y0, x1, y1 = BUTTONS
    dx = np.maximum(np.maximum(x0 - x, x - x1), 0)
    dy = np.maximum(np.maximum(y0 - y, y - y1), 0)
    return np.hypot(dx, dy)


def calm_weight():
    """1 where the ground may be busy, falling to about 0.15 behind the buttons and under the key bar."""
    y, x = np.mgrid[0:H, 0:W].astype(float)
    x0, y0, x1, y1 = BUTTONS
    dx = np.maximum(np.maximum(x0 - x, x - x1), 0)
    dy = np.maximum(np.maximum(y0 - y, y - y1), 0)
    d = np.hypot(dx, dy)
    behind = np.clip(1 - d / 40.0, 0, 1) ** 0.7
    top = np.clip((26 - y) / 8.0, 0, 1)
    return 1 - np.maximum(0.65 * behind, 0.9 * top)


def stone_drift():
    """Where the stones lie thick: along the worn track below the field up to the shed door, along
    the shed's walls, in a few heaps; elsewhere the dirt is nearly bare."""
    y, x = np.mgrid[0:H, 0:W].astype(float)
    rng = random.Random(6061)
    # the track: a wandering band along the bottom, rising to the shed door
    mid = 369 + 4 * (value_noise(W, 2, 6, 2, rng)[0] - 0.5) - np.clip((x[0] - 380) / 40, 0, 1) * 6
    track = np.clip(1 - np.abs(y - mid[None, :]) / 7.0, 0, 1) * (x < 440)
    # a second track up the right side, between the shed and the buttons' foot
    tx = 372 + (y - 270) * 0.7
    track2 = np.clip(1 - np.abs(x - tx) / 6.0, 0, 1) * (y > 262) * (y < 292)
    # at the foot of the shed's walls, where rain off the roof washed the dirt away
    wall = np.clip(1 - np.abs(y - 366 + (x - 372) * 0.09) / 5.0, 0, 1) * (x > 366) * (x < 462)
    side = np.clip(1 - np.abs(x - 462) / 5.0, 0, 1) * (y > 300) * (y < 372)
    heaps = np.clip((value_noise(W, H, 14, 11, rng) - 0.62) * 5, 0, 1)
    rough = value_noise(W, H, 60, 46, rng)
    dense = np.maximum(np.maximum(np.maximum(track, track2), np.maximum(wall, side)), heaps)
    dense = dense * (0.7 + 0.6 * rough)
    return np.clip(0.1 + dense, 0, 1)


def stone_layer(rng, calm):
    """Height, albedo and a stone id map for the stones and gravel lying on the dirt."""
    height = np.zeros((H, W))
    albedo = np.zeros((H, W, 3))
    cover = np.zeros((H, W))
    thrown = np.zeros((H, W))  # each stone's own small shadow, on its lower right
    stones = []
    for count, rmin, rmax in ((16, 5.0, 7.5), (90, 3.2, 5.0), (300, 2.4, 3.2), (900, 1.6, 2.6),
                              (5000, 0.6, 1.6)):
        for _ in range(count):
            stones.append((rng.random() * W, rng.random() * H, rmin + (rmax - rmin) * rng.random() ** 1.7, rng))
    drift = stone_drift()
    near_buttons = button_distance() <= 40
    stone_cols = [(150, 150, 140), (176, 172, 160), (124, 126, 120), (160, 146, 126), (194, 192, 182), (112, 108, 98)]
    for cx, cy, r, _ in stones:
        ix, iy = int(cx), int(cy)
        if not (0 <= ix < W and 0 <= iy < H):
            continue
        # fewer and smaller stones where the ground should stay calm; the stones lie in drifts,
        # the big ones only where the drift is thick
        if rng.random() > calm[iy, ix] ** 1.5 * drift[iy, ix] or (r > 4.6 and drift[iy, ix] < 0.6):
            continue
        rot = rng.random() * math.pi
        elong = 0.6 + 0.4 * rng.random()
        wob = [rng.uniform(-a, a) for a in (0.14, 0.1, 0.05, 0.03)]
        ph = [rng.random() * 2 * math.pi for _ in range(4)]
        col = np.array(stone_cols[rng.randrange(len(stone_cols))], dtype=float) * rng.uniform(0.9, 1.08)
        if near_buttons[iy, ix]:
            # nothing as pale as the buttons beside them
            col = np.minimum(col, (176.0, 176.0, 168.0))
        tall = r * rng.uniform(0.55, 0.9)
        R = int(r * 1.5) + 6
        x0, x1 = max(ix - R, 0), min(ix + R + 1, W)
        y0, y1 = max(iy - R, 0), min(iy + R + 1, H)
        yy, xx = np.mgrid[y0:y1, x0:x1].astype(float)
        u, v = xx - cx, yy - cy
        c, s_ = math.cos(rot), math.sin(rot)
        a_ = (u * c + v * s_) / r
        b_ = (-u * s_ + v * c) / (r * elong)
        ang = np.arctan2(b_, a_)
        edge = 1 + sum(w * np.sin((k + 2) * ang + p) for k, (w, p) in enumerate(zip(wob, ph)))
        d = np.hypot(a_, b_) / edge
        inside = d < 1
        # a flattened dome: stones are broad on top, steep at the edge
        hgt = tall * np.sqrt(np.clip(1 - d**2.6, 0, 1))
        sub = height[y0:y1, x0:x1]
        win = inside & (hgt > sub)
        sub[win] = hgt[win]
        albedo[y0:y1, x0:x1][win] = col
        cover[y0:y1, x0:x1][win] = 1
        # the same outline moved away from the sun, by more for a taller stone
        off = 0.5 * tall + 0.9
        us, vs = u - off, v - off
        a2 = (us * c + vs * s_) / r
        b2 = (-us * s_ + vs * c) / (r * elong)
        d2 = np.hypot(a2, b2) / (1 + sum(w * np.sin((k + 2) * np.arctan2(b2, a2) + p) for k, (w, p) in enumerate(zip(wob, ph))))
        sub = thrown[y0:y1, x0:x1]
        np.maximum(sub, np.clip((1 - d2) * 2.5, 0, 1), out=sub)
    return height, albedo, cover, thrown


def dirt(rng, calm):
    """The ground itself: heights of clods and ruts, and its colour."""
    rel = np.zeros((H, W))
    for gw, gh, weight in [(10, 8, 1.0), (30, 23, 1.0), (80, 60, 0.8), (200, 150, 0.4), (500, 380, 0.15)]:
        rel += weight * (value_noise(W, H, gw, gh, rng) - 0.5)
    # ruts: long shallow grooves drawn off the horizontal, as if something heavy passed
    big = value_noise(760, 760, 14, 110, rng)
    rut = np.asarray(Image.fromarray(big.astype(np.float32), "F").rotate(-22, resample=Image.BICUBIC), dtype=float)
    rel += 1.8 * (rut[190 : 190 + H, 130 : 130 + W] - 0.5)
    rel *= 0.1 + 0.9 * calm

    patch = value_noise(W, H, 7, 6, rng)
    damp = value_noise(W, H, 16, 12, rng)
    dry = np.array([152.0, 154.0, 134.0])
    moss = np.array([116.0, 140.0, 108.0])
    wet = np.array([100.0, 104.0, 98.0])
    # grass grows in patches with ragged, sharp edges; under it the dirt is dark with roots, and
    # each patch throws a thin shadow to the lower right. A faint damp green lies round the patches
    tufts = value_noise(W, H, 26, 20, rng)
    ragged = 0.35 * patch + tufts + 0.2 * (value_noise(W, H, 90, 68, rng) - 0.5) + 0.1 * (value_noise(W, H, 220, 167, rng) - 0.5)
    grass = (ragged > 1.06) & (calm > 0.45) & (np.arange(H)[:, None] >= 31)
    g = grass.astype(float)
    m = np.clip((patch - 0.45) * 1.4, 0, 0.35)[:, :, None]
    col = dry + (moss - dry) * m
    col = col + (wet - col) * 0.3 * np.clip((damp[:, :, None] - 0.55) * 2.2, 0, 1)
    roots = np.array([72.0, 88.0, 58.0])
    col = col * (1 - g[:, :, None]) + roots * g[:, :, None]
    rim = shift(g, 2, 2, 0.0) * (1 - g)
    col = col * (1 - 0.3 * rim)[:, :, None]
    return rel, col, grass


def light(height):
    gy, gx = np.gradient(height)
    n = np.dstack([-gx, -gy, np.ones_like(height)])
    n /= np.linalg.norm(n, axis=2, keepdims=True)
    lam = np.clip(n @ SUN, 0, 1)
    flat = SUN[2]
    return lam / flat  # 1 on level ground, more on slopes facing the sun


def cast_shadow(height, reach=7, slope=0.55):
    """How much each pixel lies in the shadow of something taller towards the sun."""
    shade = np.zeros_like(height)
    for k in range(1, reach + 1):
        src = shift(height, k, k, 0.0) - k * slope  # the height that pixel k steps towards the sun would need
        shade = np.maximum(shade, np.clip((src - height) / 1.5, 0, 1))
    return shade


def open_ground(rng, margin):
    """A place on the ground the player sees: off the field, the key bar, the buttons and the shed."""
    while True:
        x, y = rng.uniform(4, W - 4), rng.uniform(34, H - 4)
        on_field = FIELD[0] - margin < x < FIELD[1] + margin and FIELD[0] - margin < y < FIELD[1] + margin
        bx0, by0, bx1, by1 = BUTTONS
        on_buttons = bx0 - 12 < x < bx1 + 12 and by0 - 12 < y < by1 + 12
        on_shed = 360 < x < 480 and 272 < y < 372
        on_pole = PO_X - 20 < x < PO_X + 20 and y < PO_FOOT + 6
        if not (on_field or on_buttons or on_shed or on_pole):
            return x, y


def dips(rng):
    """Small hollows pressed into the dirt, steep-sided so the light gives them sharp edges."""
    out = np.zeros((H, W))
    yy, xx = np.mgrid[0:H, 0:W].astype(float)
    for _ in range(26):
        cx, cy = open_ground(rng, 4)
        rx, ry = rng.uniform(2.5, 5.0), rng.uniform(1.6, 3.2)
        d = np.hypot((xx - cx) / rx, (yy - cy) / ry)
        out -= rng.uniform(1.6, 2.6) * np.clip(1 - d**4, 0, 1)
    return out


def ruts_and_damp(rng, calm):
    """Wheel ruts worn into the dirt where it shows round the field, and damp patches darker than the
    dry dirt: the middle scale between the stones and the whole picture."""
    yy, xx = np.mgrid[0:H, 0:W].astype(float)
    depth = np.zeros((H, W))
    # each rut: two grooves a cart's width apart along a gently bending line
    tracks = [  # the line, the offsets of its grooves from it, their width
        (lambda t: (t * 400 - 20, 365 + 4 * math.sin(t * 5.0) + max(0.0, t * 400 - 320) * 0.6), (-5.0, 5.0), 5),
        (lambda t: (13 + 4 * math.sin(t * 4.0), 40 + t * 320), (0.0,), 6),  # a footpath down the left strip
        (lambda t: (356 + t * 110, 58 + 30 * t + 4 * math.sin(t * 6)), (-5.0, 5.0), 5),
    ]
    for track, offsets, width in tracks:
        pts = [track(i / 400) for i in range(401)]
        line = Image.new("F", (W, H), 0.0)
        d = ImageDraw.Draw(line)
        for off in offsets:
            seg = []
            for i in range(len(pts) - 1):
                (x0, y0), (x1, y1) = pts[i], pts[i + 1]
                nx, ny = -(y1 - y0), x1 - x0
                ln = math.hypot(nx, ny) or 1.0
                seg.append((x0 + off * nx / ln, y0 + off * ny / ln))
            d.line(seg, fill=1.0, width=width)
        # a rounded bottom: deepest along the middle of each groove
        depth = np.maximum(depth, blur(np.asarray(line), 1.3))
    # the ruts fade out where the ground lies calm, and come and go along their length
    wear = 0.55 + 0.45 * value_noise(W, H, 6, 5, rng)
    depth = depth * calm * wear
    damp = np.clip((value_noise(W, H, 9, 7, rng) - 0.55) * 3.2, 0, 1) * calm
    damp = np.maximum(damp, 0.7 * blur(depth, 2.0))  # water stands in the ruts
    return -2.4 * depth, damp


def grass_blades(ctx, grass, rng):
    """The blades of the grass patches: short, upright, one pixel wide; those on a patch's upper left
    rim stand in the full sun, those on its lower right rim in shade, and those on the upper edge
    poke out over the dirt, so the patch edge is ragged but sharp."""
    ys, xs = np.nonzero(grass)
    picks = [rng.randrange(len(xs)) for _ in range(len(xs) // 8)]
    blades = []
    for i in picks:
        x, y = xs[i] + rng.random(), ys[i] + rng.random()
        lit = not grass[max(int(y) - 3, 0), max(int(x) - 2, 0)]
        dark = not grass[min(int(y) + 2, H - 1), min(int(x) + 2, W - 1)]
        tone = rng.random()
        if rng.random() < 0.12:  # a blade dried to straw among the green
            col = (150 + 40 * tone, 140 + 34 * tone, 96 + 24 * tone) if not dark else (104, 96, 66)
        elif lit:
            col = (160 + 24 * tone, 184 + 18 * tone, 112 + 18 * tone)
        elif dark:
            col = (58 + 12 * tone, 72 + 14 * tone, 50 + 8 * tone)
        else:
            col = (84 + 50 * tone, 108 + 50 * tone, 70 + 34 * tone)
        blades.append((y, x, col, rng.uniform(-0.4, 0.4), rng.uniform(3.0, 5.5)))
    blades.sort()  # the nearer (lower) blades lie over the ones behind them
    ctx.set_line_width(0.9)
    for y, x, col, lean, h in blades:
        set_rgb(ctx, tuple(int(c) for c in col))
        ctx.move_to(x, y)
        ctx.line_to(x + math.sin(lean) * h, y - math.cos(lean) * h)
        ctx.stroke()


# the greens of living grass, and the straw of blades that dried off: (lit, shaded) of each
TUFT_GREENS = [((0.54, 0.76, 0.26), (0.24, 0.4, 0.12)),  # fresh
               ((0.42, 0.64, 0.22), (0.17, 0.32, 0.1)),  # deep
               ((0.64, 0.72, 0.32), (0.32, 0.38, 0.16))]  # yellowish, going over
TUFT_STRAW = ((0.76, 0.68, 0.44), (0.46, 0.4, 0.24))


def grass_tuft(ctx, rng, x, y):
    """One tuft of grass: its own size, its own lean and its own mix of greens, some of them dried
    to straw; a shadow to the lower right, a dark root, the blades lit on their sunward side."""
    size = rng.uniform(0.55, 1.5)
    tilt = rng.uniform(-0.55, 0.55)  # the wind laid some over one way, some the other
    spread = rng.uniform(0.8, 1.7)
    dry = rng.random() < 0.3
    green = TUFT_GREENS[rng.randrange(len(TUFT_GREENS))]
    n = max(3, int(round(rng.randint(3, 8) * (0.6 + 0.5 * size))))
    ctx.save()
    ctx.translate(x + 2.2 * size + 1.2 * max(tilt, 0), y + 0.6)
    ctx.scale(4.2 * size, 1.4 * size)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(0.16, 0.15, 0.1, 0.4)
    ctx.fill()
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(3.0 * size, 1.0 * size + 0.1)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(*((0.2, 0.18, 0.1) if dry else (0.13, 0.16, 0.07)))
    ctx.fill()
    for k in range(n):
        t = k / (n - 1) - 0.5
        lean = tilt + t * spread + rng.uniform(-0.25, 0.25)
        h = rng.uniform(3.5, 7.5) * size
        bx = x + t * 5.0 * size + rng.uniform(-0.5, 0.5)
        tip = (bx + math.sin(lean) * h, y - math.cos(lean) * h)
        straw = dry and rng.random() < 0.75 or (not dry and rng.random() < 0.12)
        lit_c, dark_c = TUFT_STRAW if straw else green
        # lit on the side towards the sun, every other blade a step darker so each stands apart
        w = min(1.0, max(0.0, 0.8 - 0.9 * (t + 0.5) + rng.uniform(-0.15, 0.15))) * (0.7 if k % 2 else 1.0)
        ctx.set_source_rgb(*(d + (l - d) * w for l, d in zip(lit_c, dark_c)))
        ctx.set_line_width(rng.choice((0.8, 1.0, 1.0, 1.2)))
        bend = rng.uniform(0.1, 0.45)  # a dry blade may fold over at its tip
        ctx.move_to(bx, y)
        ctx.curve_to(bx, y - h * 0.4, tip[0] - math.sin(lean) * h * bend, tip[1] + h * 0.2, *tip)
        ctx.stroke()


def cracks_and_tufts(rgb, rng, grass):
    """Hairline cracks in the dry dirt and tufts of grass, sharp at 1x, lit from the upper left."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, W * 2, H * 2)
    ctx = cairo.Context(surf)
    ctx.scale(2, 2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    cracks = []
    for _ in range(14):
        x, y = open_ground(rng, 2)
        a = rng.uniform(0, math.pi)
        pts = [(x, y)]
        for _ in range(rng.randint(4, 8)):
            a += rng.uniform(-0.7, 0.7)
            step = rng.uniform(2.5, 5.0)
            x, y = x + step * math.cos(a), y + step * math.sin(a)
            pts.append((x, y))
        cracks.append(pts)
    # the far wall of each crack catches the light: a pale line just below and right of the dark one
    for colour, off, width in (((214, 206, 180, 0.55), 0.8, 0.7), ((40, 36, 28, 0.8), 0.0, 0.8)):
        ctx.set_source_rgba(*(c / 255 for c in colour[:3]), colour[3])
        ctx.set_line_width(width)
        for pts in cracks:
            ctx.move_to(pts[0][0] + off, pts[0][1] + off)
            for px, py in pts[1:]:
                ctx.line_to(px + off, py + off)
            ctx.stroke()
    grass_blades(ctx, grass, random.Random(9091))
    tufts = random.Random(1620)  # each tuft's own size, lean and colour
    for _ in range(30):
        x, y = open_ground(rng, 3)
        grass_tuft(ctx, tufts, x, y)
    surf.flush()
    img = surface_to_image(surf)
    over = np.asarray(img.convert("RGBa").resize((W, H), Image.LANCZOS).convert("RGBA"), dtype=float)
    a = over[:, :, 3:4] / 255.0
    return rgb * (1 - a) + over[:, :, :3] * a


def ground_field():
    rng = random.Random(3380)
    calm = calm_weight()
    rel, col, grass = dirt(rng, calm)
    sh, salb, cover, thrown = stone_layer(rng, calm)
    rut, damp = ruts_and_damp(random.Random(6061), calm)
    height = rel + sh + dips(random.Random(2718)) + rut
    lit = light(height)
    shadow = cast_shadow(sh)
    # crevices stay dark: how far below its neighbourhood a pixel lies
    cavity = np.clip((blur(height, 2.0) - height) * 0.25, 0, 0.35)
    albedo = col * (1 - cover[:, :, None]) + salb * cover[:, :, None]
    # the broad lighter and darker stretches a photograph of dirt has: drier ground, damper
    # ground, a little shade from something off the picture
    prng = random.Random(4471)
    broad = value_noise(W, H, 5, 4, prng) + 0.6 * value_noise(W, H, 11, 9, prng) + 0.3 * value_noise(W, H, 23, 18, prng)
    broad = (broad - broad.mean()) / (broad.std() or 1.0)
    albedo = albedo * (1 + 0.16 * np.clip(broad, -2.2, 2.2) * (0.1 + 0.9 * calm ** 2))[:, :, None]
    albedo = albedo * (1 - 0.28 * damp[:, :, None] * (1 - cover[:, :, None]) * np.array([1.0, 0.97, 0.92]))
    shade = (0.3 + 0.7 * lit) * (1 - 0.55 * shadow) * (1 - cavity)
    shade = shade * (1 - 0.58 * thrown * (1 - cover))
    rgb = albedo * shade[:, :, None]
    grain = np.array([[rng.random() for _ in range(W)] for _ in range(H)]) - 0.5
    rgb += (grain * 3 * (0.12 + 0.88 * calm))[:, :, None]
    rgb = cracks_and_tufts(rgb, random.Random(1618), grass)
    return rgb, grain, rng


def bed_and_top(rgb):
    """The field sits in a darker bed; the strip under the key bar is pale dust so its labels read."""
    y, x = np.mgrid[0:H, 0:W].astype(float)
    f0, f1 = FIELD
    dx = np.maximum(np.maximum(f0 - x, x - (f1 - 1)), 0)
    dy = np.maximum(np.maximum(f0 - y, y - (f1 - 1)), 0)
    d = np.hypot(dx, dy)
    # sunk a little: darkest at the edge, lighter outwards
    bed = np.where(d > 0, np.clip(1 - d / 12.0, 0, 1) ** 1.3, 0)
    rgb = rgb * (1 - 0.5 * bed)[:, :, None]
    # the pale strip: a track of light, fine gravel along the top; its edge wanders a little and
    # the ground beside it lies a shade lower, so a thin shadow runs under it
    rng = random.Random(5150)
    edge = 23.0 + 3.0 * (value_noise(W, 2, 30, 2, rng)[0] - 0.5) + 1.6 * (value_noise(W, 2, 140, 2, rng)[0] - 0.5)
    t = np.clip((edge[None, :] - y) / 1.5 + 0.5, 0, 1)[:, :, None]
    below = np.clip(1 - (y - edge[None, :]) / 3.0, 0, 1) * (y > edge[None, :])
    rgb = rgb * (1 - 0.22 * below)[:, :, None]
    grit = value_noise(W, H, 250, 190, rng) + value_noise(W, H, 125, 95, rng) - 1.0
    # gravel: small pebbles, each lit on its upper left and shaded on its lower right
    pebble = value_noise(W, H, 170, 130, rng, resample=Image.NEAREST)
    lit_side = pebble - shift(pebble, 1, 1, 0.5)
    # fine and even: under the bar only every second pixel shows, and the labels read best on a
    # quiet ground
    gravel = (np.array([198.0, 198.0, 182.0]) + 0.08 * (rgb - rgb.mean(axis=(0, 1)))
              + (grit * 5 + (pebble - 0.5) * 6 + lit_side * 6)[:, :, None])
    return rgb * (1 - t) + gravel * t


def _poly(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


# the shed, seen from straight above with the camera tipped a little forward: the roof's ridge
# and eave run level, the front wall shows below the eave, every edge on the pixel grid
SHED_X = (369, 455)  # roof left and right
SHED_RIDGE = (307, 333)  # ridge and eave rows
SHED_TOP = 283
WALL = (372, 452, 334, 359)  # x0, x1, y0, y1 of the front wall


def draw_shed_shadow(ctx):
    """What the shed keeps the sun from: thrown to the lower right, starting at its foot."""
    ctx.set_source_rgba(0, 0, 0, 1)
    x0, x1, _, y1 = WALL
    rx1, eave = SHED_X[1], SHED_RIDGE[1]
    dx, dy = 14, 11  # the shed stands about a quarter of the pole's height: its shadow reaches as far for that
    _poly(ctx, [(rx1, SHED_TOP), (rx1 + dx, SHED_TOP + dy), (rx1 + dx, eave + dy), (x1 + dx, eave + dy),
                (x1 + dx, y1 + dy), (x0 + dx, y1 + dy), (x0, y1), (x0, SHED_TOP)])
    ctx.fill()


def draw_pole_shadow(ctx):
    """The pole's shadow, long and thin from its foot to the lower right, like the shed's but
    reaching as far as a tall pole's does; near its end the cross-arm's shadow crosses it, with
    the insulators' knobs on it, and the wires' shadows run off it."""
    ctx.set_source_rgba(0, 0, 0, 1)
    sx, sy = PO_SHADOW
    fx, fy = PO_X + 0.5, PO_FOOT - 0.5
    _poly(ctx, [(fx - 2.2, fy), (fx + 2.2, fy), (fx + sx + 1.2, fy + sy), (fx + sx - 1.2, fy + sy)])
    ctx.fill()
    t = (PO_FOOT - PO_ARM) / (PO_FOOT - PO_TOP)  # the cross-arm stands this far up the pole
    ax, ay = fx + sx * t, fy + sy * t
    ctx.rectangle(ax - 19, ay - 1, 39, 2)
    ctx.fill()
    for dx in PO_INSULATORS:
        ctx.arc(ax + dx, ay - 1.6, 1.3, 0, 2 * math.pi)
        ctx.fill()
    ctx.set_source_rgba(0, 0, 0, 0.45)
    ctx.set_line_width(0.6)
    for dx in PO_INSULATORS:
        ctx.move_to(ax + dx, ay - 2)
        ctx.line_to(W + 4, ay - 2 + (W + 4 - ax - dx) * 0.12)
        ctx.stroke()


def draw_pole_foot(ctx):
    """Where the pole goes into the ground the earth is trodden dark in a ring."""
    ctx.save()
    ctx.translate(PO_X + 0.5, PO_FOOT + 0.5)
    ctx.scale(1.0, 0.5)
    for r, a in ((9.0, 0.35), (6.5, 0.5), (4.5, 0.65)):
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        ctx.set_source_rgba(0.12, 0.1, 0.07, a)
        ctx.fill()
    ctx.restore()


def _rect(ctx, x, y, w, h, col):
    ctx.rectangle(x, y, w, h)
    set_rgb(ctx, col)
    ctx.fill()


def _rust_streak(ctx, rng, x, y, length, alpha):
    """Rust washed down the tin from a fixing: dark and wide where it starts, thinning and paling
    as it runs, wandering a pixel now and then, broken where the rain missed."""
    for k in range(length):
        t = k / length
        if k > 2 and rng.random() < 0.12:
            x += rng.choice((-1, 1))
        if rng.random() < 0.1 * t:
            continue
        a = alpha * (1 - t) ** 0.8 * rng.uniform(0.7, 1.0)
        width = 2 if k < length * 0.35 and rng.random() < 0.8 else 1
        col = (0.42 + 0.2 * t, 0.2 + 0.14 * t, 0.09 + 0.08 * t)
        ctx.rectangle(x, y + k, width, 1)
        ctx.set_source_rgba(*col, a)
        ctx.fill()


def _rust_patch(ctx, rng, x, y, size, alpha):
    """An irregular patch of rust eaten into the tin round a fixing: a ragged cluster, darkest
    in its middle."""
    cells = {(x, y)}
    for _ in range(size):
        cx, cy = rng.choice(sorted(cells))
        dx, dy = rng.choice(((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1)))
        cells.add((cx + dx, cy + dy))
    for cx, cy in sorted(cells):
        near = max(abs(cx - x), abs(cy - y))
        a = alpha * rng.uniform(0.55, 1.0) * (1.0 if near < 2 else 0.7)
        dark = near < 2 and rng.random() < 0.6
        ctx.rectangle(cx, cy, 1, 1)
        ctx.set_source_rgba(*((0.36, 0.18, 0.09) if dark else (0.56, 0.32, 0.17)), a)
        ctx.fill()


def draw_rust(ctx, ridge, eave):
    """Rust on the tin: ragged patches round some of the nails, and streaks running down from the
    fixings, each its own length; the far slope, more in the sun, less eaten."""
    rng = random.Random(5407)
    rx0, rx1 = SHED_X
    for x in range(rx0 + 6, rx1 - 2, 12):
        for ny, chance in ((ridge + 2, 0.8), (eave - 3, 0.35), (SHED_TOP + 4, 0.45)):
            if rng.random() < chance:
                _rust_patch(ctx, rng, x, ny, rng.randint(2, 14), rng.uniform(0.5, 0.8))
            if ny == ridge + 2 and rng.random() < 0.85:
                _rust_streak(ctx, rng, x + rng.choice((0, 0, -1)), ny + 1, rng.randint(4, eave - ny - 2), rng.uniform(0.6, 0.9))
            if ny == SHED_TOP + 4 and rng.random() < 0.5:
                _rust_streak(ctx, rng, x, ny + 1, rng.randint(4, ridge - ny - 3), rng.uniform(0.45, 0.7))
    # a few patches where the tin was holed and mended, off the nail rows
    for _ in range(4):
        x = rng.randrange(rx0 + 3, rx1 - 3)
        y = rng.randrange(SHED_TOP + 3, eave - 3)
        _rust_patch(ctx, rng, x, y, rng.randint(6, 18), rng.uniform(0.4, 0.65))


def draw_shed(ctx):
    """A small tin-roofed shed, lit from the upper left. Drawn on the pixel grid without smoothing:
    crisp ribs, a level ridge and a straight eave like the sprites."""
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    x0, x1, w0, w1 = WALL
    # front wall of weathered boards under the eave, in the roof's shade at the top
    _rect(ctx, x0, w0, x1 - x0, w1 - w0, (112, 92, 70))
    for i, x in enumerate(range(x0 + 4, x1, 5)):
        _rect(ctx, x, w0, 1, w1 - w0, (80, 62, 46) if i % 3 else (92, 72, 54))
        _rect(ctx, x + 1, w0, 1, w1 - w0, (128, 106, 82))
    # the eave's shadow: a dark line right under it, fading down the boards
    for dy, col in ((0, (26, 22, 18)), (1, (40, 33, 27)), (2, (58, 47, 37)), (3, (84, 68, 52))):
        _rect(ctx, x0, w0 + dy, x1 - x0, 1, col)
    _rect(ctx, x0, w1 - 1, x1 - x0, 1, (70, 56, 42))
    # a framed window: pale frame lit on top and left, dusty pane, a cross bar
    _rect(ctx, 383, 339, 17, 12, (150, 128, 98))
    _rect(ctx, 384, 340, 16, 11, (84, 66, 50))
    _rect(ctx, 385, 341, 14, 9, (122, 134, 140))
    _rect(ctx, 385, 341, 6, 4, (182, 192, 196))
    _rect(ctx, 391, 341, 1, 9, (84, 66, 50))
    _rect(ctx, 385, 345, 14, 1, (84, 66, 50))
    # a framed door, a little ajar: its dark opening on the right
    _rect(ctx, 419, 338, 17, w1 - 338, (150, 128, 98))
    _rect(ctx, 420, 339, 16, w1 - 339, (66, 50, 38))
    _rect(ctx, 421, 339, 10, w1 - 339, (104, 82, 60))
    for x in range(423, 431, 3):
        _rect(ctx, x, 339, 1, w1 - 339, (88, 68, 50))
    _rect(ctx, 431, 339, 4, w1 - 339, (30, 24, 20))
    _rect(ctx, 429, 349, 1, 2, (190, 176, 140))
    # the roof: two slopes of corrugated tin meeting at a level ridge; the far slope faces the sun
    rx0, rx1 = SHED_X
    ridge, eave = SHED_RIDGE
    for ya, yb, base, hi, lo in ((SHED_TOP, ridge, (170, 174, 174), (206, 210, 208), (134, 138, 142)),
                                 (ridge, eave, (124, 128, 132), (152, 156, 158), (94, 98, 102))):
        _rect(ctx, rx0, ya, rx1 - rx0, yb - ya, base)
        for x in range(rx0 + 2, rx1 - 1, 4):
            _rect(ctx, x, ya, 1, yb - ya, hi)
            _rect(ctx, x + 1, ya, 1, yb - ya, lo)
    # a newer sheet patched in, brighter
    _rect(ctx, 426, SHED_TOP + 2, 13, 12, (184, 188, 188))
    for x in range(427, 438, 4):  # its ribs lie on the roof's own
        _rect(ctx, x, SHED_TOP + 2, 1, 12, (216, 220, 218))
        _rect(ctx, x + 1, SHED_TOP + 2, 1, 12, (146, 150, 152))
    ctx.set_antialias(cairo.ANTIALIAS_DEFAULT)
    # rust: ragged patches and streaks down from the fixings
    draw_rust(ctx, ridge, eave)
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    # nail heads along the ridge and the eave
    for x in range(rx0 + 6, rx1 - 2, 12):
        _rect(ctx, x, ridge + 2, 1, 1, (70, 60, 54))
        _rect(ctx, x, eave - 3, 1, 1, (70, 60, 54))
    # ridge cap lit on its upper side, a dark line under it; the eave a straight dark edge with
    # the wall's shade under it; a one-pixel dark outline round the roof
    _rect(ctx, rx0, ridge - 1, rx1 - rx0, 1, (224, 226, 222))
    _rect(ctx, rx0, ridge, rx1 - rx0, 1, (196, 198, 194))
    _rect(ctx, rx0, ridge + 1, rx1 - rx0, 1, (84, 86, 88))
    _rect(ctx, rx0, eave - 1, rx1 - rx0, 1, (176, 180, 180))
    _rect(ctx, rx0, eave, rx1 - rx0, 1, (46, 44, 42))
    _rect(ctx, rx0, SHED_TOP - 1, rx1 - rx0, 1, (56, 56, 58))
    _rect(ctx, rx0 - 1, SHED_TOP - 1, 1, eave - SHED_TOP + 2, (56, 56, 58))
    _rect(ctx, rx1, SHED_TOP - 1, 1, eave - SHED_TOP + 2, (56, 56, 58))
    _rect(ctx, rx0, SHED_TOP, 1, eave - SHED_TOP, (214, 216, 214))


POLE_WOOD = ((176, 140, 100), (140, 108, 76), (116, 88, 62), (88, 66, 46), (58, 44, 32))


def draw_pole(ctx):
    """A tall wooden pole seen from high above, drawn on the pixel grid like the shed: the camera
    looks down on it, so it stands short on the picture and its long shadow tells how tall it is.
    A lit left edge, the round of the wood darkening to the right, grain streaks; near the top a
    cross-arm with three porcelain insulators sitting on it, the wires running off to the right."""
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    lit, mid, half, dark, edge = POLE_WOOD

    def px(x, y, col):
        ctx.rectangle(x, y, 1, 1)
        set_rgb(ctx, col)
        ctx.fill()

    for y in range(PO_TOP, PO_FOOT):
        # the top is nearer the camera: the pole narrows a little towards its foot
        x0 = PO_X - 3
        x1 = PO_X + 3 - (1 if y > (PO_TOP + PO_FOOT) // 2 else 0)
        for i, col in enumerate([(212, 180, 138), lit, mid] + [half] * (x1 - x0 - 5) + [dark, edge]):
            px(x0 + i, y, col)
    # the top of the pole, cut square and weathered grey, seen from above
    for i, col in enumerate(((170, 160, 146), (150, 142, 130), (132, 124, 112), (112, 104, 94), (90, 82, 72), edge)):
        px(PO_X - 3 + i, PO_TOP - 1, col)
    # grain: dark streaks along the wood, a few pale ones on the lit side
    for dx, y0, y1, col in ((-1, 40, 58, half), (0, 62, 80, half), (1, 28, 34, dark),
                            (0, 44, 52, dark), (-2, 66, 76, mid), (2, 82, 92, edge)):
        for y in range(y0, y1):
            px(PO_X + dx, y, col)
    # two braces from the pole up to the cross-arm, as a power line's pole has
    for i in range(1, 9):
        px(PO_X - 3 - i, PO_ARM + 10 - i, mid)
        px(PO_X + 2 + i, PO_ARM + 10 - i, dark)
    # cross-arm: lit top edge, the shaded face, a dark underside
    ax0, ax1 = PO_X - 19, PO_X + 20
    for dy, col in ((0, lit), (1, half), (2, dark)):
        for x in range(ax0, ax1):
            px(x, PO_ARM + dy, col)
    for dy in range(3):
        px(ax0, PO_ARM + dy, mid)
        px(ax1 - 1, PO_ARM + dy, edge)
    # porcelain insulators seen from above: round white knobs on the arm, lit on the upper left,
    # each with its shade on the arm to the lower right
    for dx in PO_INSULATORS:
        x, y = PO_X + dx, PO_ARM - 1
        for ox, oy, col in ((0, 0, (246, 248, 244)), (1, 0, (214, 220, 222)), (0, 1, (206, 212, 214)),
                            (1, 1, (150, 158, 166)), (2, 1, (70, 60, 50)), (1, 2, (70, 60, 50)), (2, 2, (58, 44, 32))):
            px(x + ox, y + oy, col)
    ctx.set_antialias(cairo.ANTIALIAS_DEFAULT)
    ctx.set_source_rgba(0.08, 0.08, 0.09, 0.9)
    ctx.set_line_width(0.8)
    for dx in PO_INSULATORS:
        x = PO_X + dx + 1
        ctx.move_to(x, PO_ARM - 0.5)
        ctx.curve_to(x + 12, PO_ARM + 2.5, x + 30, PO_ARM + 4.5, W + 4, PO_ARM + 4 + (W - x) * 0.02)
        ctx.stroke()


def layer(draw, scale=2):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, W * scale, H * scale)
    ctx = cairo.Context(surf)
    ctx.scale(scale, scale)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    draw(ctx)
    surf.flush()
    img = surface_to_image(surf)
    return np.asarray(img.convert("RGBa").resize((W, H), Image.LANCZOS).convert("RGBA"), dtype=float)


def photo_grain(shape, rng, calm):
    """What a camera sees in dirt up close: every pixel a grain of its own, a few lit grains and
    dark pits scattered, a finer mottle of damp and dry, a slight colour cast from grain to grain."""
    h, w = shape
    g = np.random.default_rng(rng.randrange(1 << 30))
    # a hard grain: each pixel on its own, with long tails (a few grains far off the rest), over
    # a mottle only a grain or two across
    fine = g.laplace(0, 1, (h, w))
    mottle = blur(g.normal(0, 1, (h, w)), 0.7) * 1.8
    speck = g.random((h, w))
    lum = 6.5 * fine + 3.5 * mottle
    lum += np.where(speck < 0.04, 26.0, 0.0) - np.where(speck > 0.97, 30.0, 0.0)
    lum *= (0.25 + 0.75 * calm)
    cast = g.normal(0, 1, (h, w, 3)) * np.array([1.6, 1.2, 1.8])
    return lum[:, :, None] + cast


def frame_boards(rgb, rng):
    """Weathered boards round the field, the edging of a bed the field is set into: the top and
    left boards lit by the sun, the bottom and right ones in their own shade, a dark gap against
    the field and a soft shadow thrown to the lower right."""
    f0, f1 = FIELD
    bw = 5
    y, x = np.mgrid[0:H, 0:W]
    outer = (x >= f0 - bw) & (x < f1 + bw) & (y >= f0 - bw) & (y < f1 + bw)
    inner = (x >= f0) & (x < f1) & (y >= f0) & (y < f1)
    board = outer & ~inner
    # the bed the boards are set into: a dark groove of 3 px round them, deepest against the wood
    out_d = np.maximum.reduce([(f0 - bw) - x, x - (f1 + bw - 1), (f0 - bw) - y, y - (f1 + bw - 1)])
    groove = np.select([out_d == 1, out_d == 2, out_d == 3], [0.58, 0.72, 0.86], 1.0)
    rgb = rgb * groove[:, :, None]
    # the boards' shadow on the ground
    sh = np.zeros((H, W))
    sh[outer] = 1.0
    sh = shift(sh, 3, 3, 0.0)
    sh = blur(sh, 1.3) * ~outer
    rgb = rgb * (1 - 0.5 * sh)[:, :, None]
    g = np.random.default_rng(rng.randrange(1 << 30))
    wood = np.array([150.0, 128.0, 98.0])
    # grain runs along each board: streaks, stretched noise
    along_x = blur(g.normal(0, 1, (H, W)), 0.6)
    streak_h = np.asarray(Image.fromarray(g.normal(0, 1, (H, W // 8 + 1)).astype(np.float32), "F").resize((W, H), Image.BICUBIC))
    streak_v = np.asarray(Image.fromarray(g.normal(0, 1, (H // 8 + 1, W)).astype(np.float32), "F").resize((W, H), Image.BICUBIC))
    horiz = (np.minimum(y - (f0 - bw), (f1 + bw - 1) - y) < bw) & (np.abs(x - (f0 + f1) / 2) < (f1 - f0) / 2 + bw - np.minimum(y - (f0 - bw), (f1 + bw - 1) - y))
    streak = np.where(horiz, streak_h, streak_v)
    col = wood[None, None, :] * (1 + 0.07 * streak + 0.04 * along_x)[:, :, None]
    # the round of each board: a lit outer edge, darker towards the field
    d_out = np.minimum.reduce([x - (f0 - bw), (f1 + bw - 1) - x, y - (f0 - bw), (f1 + bw - 1) - y])
    side_lit = np.where((y < f0) & (d_out == y - (f0 - bw)), 1.12, 1.0)  # top board faces the sun
    side_lit = np.where((x < f0) & (d_out == x - (f0 - bw)), 1.08, side_lit)  # left board
    side_lit = np.where((y >= f1) & (d_out == (f1 + bw - 1) - y), 0.78, side_lit)  # bottom
    side_lit = np.where((x >= f1) & (d_out == (f1 + bw - 1) - x), 0.72, side_lit)  # right
    across = np.array([1.22, 1.1, 1.0, 0.9, 0.74])[np.clip(d_out, 0, bw - 1)]
    col = col * (side_lit * across)[:, :, None]
    # joints where the boards meet at the corners, and a few nail heads
    for cx, cy in ((f0 - bw, f0 - bw), (f1, f0 - bw), (f0 - bw, f1), (f1, f1)):
        col[cy : cy + bw, cx : cx + bw] *= 0.9
    col[f0 - bw : f1 + bw, f0 - 1] *= 0.55
    col[f0 - bw : f1 + bw, f1] *= 0.55
    col[f0 - 1, f0 - bw : f1 + bw] *= 0.55
    col[f1, f0 - bw : f1 + bw] *= 0.55
    out = rgb.copy()
    out[board] = col[board]
    return out


def crisp_grit(rgb, rng, calm):
    """Sharp one-pixel grains and specks of two or three pixels over the bare dirt, as crisp as the
    tiles beside it: each speck lit on its upper left and dark on its lower right."""
    f0, f1 = FIELD
    y, x = np.mgrid[0:H, 0:W]
    dirt_ = ~((x >= f0 - 9) & (x < f1 + 9) & (y >= f0 - 9) & (y < f1 + 9))
    dirt_ &= ~((x >= 364) & (x < 472) & (y >= 280) & (y < 372))  # the shed and its shadow
    dirt_ &= ~((x >= PO_X - 18) & (x < PO_X + 20) & (y < PO_FOOT + 4))  # the pole and its cross-arm
    dirt_ &= y >= 27  # the gravel under the key bar stays quiet
    g = np.random.default_rng(rng.randrange(1 << 30))
    w = np.where(dirt_, 0.3 + 0.7 * calm, 0.0)
    out = rgb.copy()
    pick = g.random((H, W))
    out += (np.where(pick < 0.1, 22.0, 0.0) - np.where(pick > 0.9, 22.0, 0.0))[:, :, None] * w[:, :, None]
    for _ in range(3200):
        cx, cy = int(g.integers(0, W - 3)), int(g.integers(27, H - 3))
        if g.random() > w[cy, cx]:
            continue
        s = 2 if g.random() < 0.65 else 3
        k = g.uniform(0.7, 1.0)
        for oy in range(s):
            for ox in range(s):
                tone = 40.0 if ox + oy < s - 1 else (-44.0 if ox + oy > s - 1 else 6.0)
                out[cy + oy, cx + ox] += tone * k
    return out


def make_poti():
    rgb, _, _ = ground_field()
    shadow = layer(draw_shed_shadow)[:, :, 3] / 255.0
    shadow = blur(shadow, 0.6)
    rgb = rgb * (1 - 0.6 * shadow)[:, :, None]
    pole_shadow = blur(layer(draw_pole_shadow)[:, :, 3] / 255.0, 0.4)
    rgb = rgb * (1 - 0.55 * pole_shadow)[:, :, None]
    for draw in (draw_pole_foot, draw_shed, draw_pole):
        over = layer(draw, 1)
        a = over[:, :, 3:4] / 255.0
        # the camera saw them with the same softness as the ground
        soft = np.dstack([blur(over[:, :, c] * a[:, :, 0], 0.45) for c in range(3)])
        sa = blur(a[:, :, 0], 0.45)[:, :, None]
        rgb = rgb * (1 - sa) + soft
    rgb = bed_and_top(rgb)
    calm = calm_weight()
    rgb = rgb + photo_grain(rgb.shape[:2], random.Random(777), calm)
    rgb = frame_boards(rgb, random.Random(4242))
    rgb = rgb + photo_grain(rgb.shape[:2], random.Random(778), 0.3 * calm)
    rgb = crisp_grit(rgb, random.Random(779), calm)
    # the lens: a little less light towards the corners, the sun's side a touch warmer
    y, x = np.mgrid[0:H, 0:W].astype(float)
    r2 = ((x - W * 0.45) / (W * 0.75)) ** 2 + ((y - H * 0.45) / (H * 0.75)) ** 2
    rgb = rgb * (1 - 0.12 * np.clip(r2, 0, 1.5))[:, :, None]
    warm = np.clip(1 - (x / W + y / H) / 2, 0, 1)[:, :, None]
    rgb = rgb * (1 + 0.03 * (warm - 0.5) * np.array([1.0, 0.2, -1.0]))
    out = match_mean(rgb, POTI_MEAN)
    return np.round(np.clip(out, 0, 255)).astype(np.uint8)


def make():
    return {"JIMEN": make_jimen(), "POTI": make_poti()}
