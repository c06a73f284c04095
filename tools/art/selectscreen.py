"""Pictures of the stage select screen: numbers, arrows, the STAGE plate, the title plate, the tile."""

import math

import cairo
import numpy as np

from common import (
    SS,
    HEAVY_SERIF,
    append_raw_path,
    bevel_planes,
    cut_sprite,
    mix,
    fitted_text_path,
    paint_layer,
    path_coverage,
    render,
    set_rgb,
    strip,
    surface_to_image,
)

ORANGE_TOP = (255, 214, 110)
ORANGE = (255, 150, 24)
ORANGE_LOW = (214, 88, 0)
ORANGE_OUTLINE = (70, 26, 0)


def orange_fill(ctx, path, y0, y1, stroke=0.0, bevel=0.0, fatten=0.0):
    """Fill a path with the orange gradient, after an optional dark rim stroke; with bevel, a
    light edge of that width lies inside the letters along their upper left sides, towards the
    light. fatten thickens every stroke of the letters by that much, so no hairline breaks up."""
    if stroke:
        ctx.new_path()
        ctx.append_path(path)
        set_rgb(ctx, ORANGE_OUTLINE)
        ctx.set_line_width(stroke + fatten)
        ctx.stroke()
    ctx.new_path()
    ctx.append_path(path)
    grad = cairo.LinearGradient(0, y0, 0, y1)
    grad.add_color_stop_rgb(0.0, *(v / 255 for v in ORANGE_TOP))
    grad.add_color_stop_rgb(0.45, *(v / 255 for v in ORANGE))
    grad.add_color_stop_rgb(1.0, *(v / 255 for v in ORANGE_LOW))
    ctx.set_source(grad)
    if fatten:
        ctx.set_line_width(fatten)
        ctx.stroke_preserve()
    ctx.fill()
    if bevel:
        ctx.save()
        ctx.append_path(path)
        ctx.clip()
        ctx.new_path()
        ctx.append_path(path)
        ctx.set_source_rgba(1, 0.96, 0.82, 0.9)
        ctx.fill()
        ctx.translate(bevel, bevel)
        ctx.new_path()
        ctx.append_path(path)
        ctx.set_source(grad)
        ctx.fill()
        ctx.restore()


def shine(ctx, path, y, h):
    ctx.save()
    ctx.new_path()
    ctx.append_path(path)
    ctx.clip()
    ctx.rectangle(-1000, y, 3000, h)
    ctx.set_source_rgba(1, 1, 0.9, 0.45)
    ctx.fill()
    ctx.restore()


# --- NUMBER: digits 1-9 and the save-data label ------------------------------------------------


def draw_digit(ctx, ch):
    # wide enough that every figure, the broad 4 too, is held by the height: one height, one weight
    box = (5, 3, 59, 61)
    path = fitted_text_path(ctx, ch, box, family=HEAVY_SERIF, keep_aspect=True)
    orange_fill(ctx, path, box[1], box[3], stroke=3.0, bevel=1.2)
    shine(ctx, path, 12, 2.5)


def thicken_side_outline(sprite, mask):
    """A second outline pixel on the left and right of every stroke, so the rim holds when the
    select screen squeezes a figure to a sliver during its slide."""
    fig = mask[:, :, 0] == 0
    p = np.pad(fig, ((0, 0), (2, 2)))
    side = fig & ~(p[:, :-4] & p[:, 4:])  # two columns from the figure's left or right edge
    sprite[side] = ORANGE_OUTLINE
    return sprite, mask


# each word fitted in its box, as near its own proportions as the frame's width allows
SD_WORDS = (("SAVE", (2, 10, 62, 27)), ("DATA", (2, 37, 62, 54)))


def draw_save_data(ctx):
    """SAVE over DATA in the figures' face and finish, smaller than a figure."""
    for text, box in SD_WORDS:
        path = fitted_text_path(ctx, text, box, family=HEAVY_SERIF, tracking=SD_TRACK)
        orange_fill(ctx, path, box[1], box[3], stroke=2.6, bevel=0.8)


SD_TRACK = 3.0  # room between the letters, so each keeps its own rim at 1x


def make_number():
    sprites, masks = [], []
    for k in range(10):
        if k < 9:
            s, m = cut_sprite(render(64, 64, draw_digit, str(k + 1)), ORANGE_OUTLINE)
            s, m = thicken_side_outline(s, m)
        else:  # never squeezed: the select screen slides only the figures
            s, m = cut_sprite(render(64, 64, draw_save_data), ORANGE_OUTLINE)
        sprites.append(s)
        masks.append(m)
    return strip(sprites), strip(masks)


# --- SEL2: the half-diamond arrows --------------------------------------------------------------

AW, AH = 64, 200


ARROW_LIGHT = (-0.6, -0.8)  # towards the light: the upper left, as for every other plate
ARROW_BEVEL = 7.0  # px of the bevelled rim round the arrow's face
ARROW_RIM_DARK = (150, 52, 0)  # the 1-px rim along edges turned from the light
ARROW_RIM_LIT = (255, 240, 186)  # the 1-px highlight along edges turned to it
ARROW_FACE_UP = (255, 178, 62)  # the face above the ridge, tipped towards the light
ARROW_FACE_LOW = (238, 132, 22)
ARROW_BEVEL_LIT = (255, 214, 128)
ARROW_BEVEL_MID = (226, 110, 6)
ARROW_BEVEL_DARK = (180, 70, 0)


def bevel_tone(facing):
    """The bevel's orange for an edge facing the light by facing (-1 away .. +1 towards)."""
    t = min(max(0.5 + 0.55 * facing, 0.0), 1.0)
    if t < 0.5:
        return mix(ARROW_BEVEL_DARK, ARROW_BEVEL_MID, t * 2)
    return mix(ARROW_BEVEL_MID, ARROW_BEVEL_LIT, t * 2 - 1)


def arrow_edges(pointing_left):
    """The arrow's three edges as (point on it, unit normal out of the arrow, lit: whether the edge
    takes the highlight or the dark rim)."""
    tip_x, flat_x = (0.0, float(AW)) if pointing_left else (float(AW), 0.0)
    mid = AH / 2
    out_x = -1.0 if pointing_left else 1.0  # the tip's side
    n = math.hypot(AW, mid)
    return [
        ((tip_x, mid), (out_x * mid / n, -AW / n), True),  # upper diagonal: always catches the light
        ((tip_x, mid), (out_x * mid / n, AW / n), False),  # lower diagonal: always in shade
        ((flat_x, 0.0), (-out_x, 0.0), not pointing_left),  # flat edge: lit only on the left
    ]


def draw_arrow(pointing_left, sub=4):
    """One arrow frame drawn on the pixel grid, each pixel the mean of sub x sub samples: a dark
    outline, a 1-px highlight on the edges towards the light and a dark rim on the others, a bevel
    toned by the way it faces, the face split at its ridge. Returns (sprite, mask)."""
    o = (np.arange(sub) + 0.5) / sub
    ys, xs = np.mgrid[0:AH, 0:AW].astype(float)
    sy = ys[:, :, None, None] + o[None, None, :, None]
    sx = xs[:, :, None, None] + o[None, None, None, :]
    dists, tones = [], []
    for (px, py), (nx, ny), lit in arrow_edges(pointing_left):
        dists.append(-((sx - px) * nx + (sy - py) * ny))  # inside the arrow: positive
        facing = nx * ARROW_LIGHT[0] + ny * ARROW_LIGHT[1]
        bevel = np.array(bevel_tone(facing), dtype=float)
        tones.append((np.array(ARROW_RIM_LIT if lit else ARROW_RIM_DARK, dtype=float), bevel))
    dists = np.stack(dists)
    nearest = np.argmin(dists, axis=0)
    d = np.min(dists, axis=0)
    inside = d > 0
    col = np.where((sy < AH / 2)[..., None], np.array(ARROW_FACE_UP, float), np.array(ARROW_FACE_LOW, float))
    for k, (rim, bevel) in enumerate(tones):
        here = (nearest == k)[..., None]
        col = np.where(here & (d < ARROW_BEVEL)[..., None], bevel, col)
        col = np.where(here & (d < 2.0)[..., None], rim, col)
    col = np.where((d < 1.0)[..., None], np.array(ORANGE_OUTLINE, float), col)
    # the mean of the samples inside the arrow: the steps of the long slants get one tint between
    w = inside.astype(float)[..., None]
    cover = w.sum(axis=(2, 3))
    rgb = (col * w).sum(axis=(2, 3)) / np.maximum(cover, 1)
    fig = cover[..., 0] >= sub * sub / 2
    sprite = np.where(fig[..., None], np.clip(np.round(rgb), 2, 255), 0).astype(np.uint8)
    # the figure's own border is the outline, wherever the samples fell
    p = np.pad(fig, 1)
    border = fig & ~(p[:-2, 1:-1] & p[2:, 1:-1] & p[1:-1, :-2] & p[1:-1, 2:])
    sprite[border] = ORANGE_OUTLINE
    mask = np.full((AH, AW, 3), 255, dtype=np.uint8)
    mask[fig] = 0
    return sprite, mask


# PUSH is set in a bold pixel face on a small cream plate, a key cap on the arrow: at this size
# drawn letters break up at 1x, and on the bare orange they are lost
PUSH_INK = (58, 26, 8)
PLATE_TOP = (255, 250, 228)
PLATE_LOW = (255, 208, 128)
PLATE_SHADE = (150, 64, 0)
PUSH_GLYPHS = {
    "P": ["#######..", "########.", "###..####", "###...###", "###...###", "###...###", "###..####",
          "########.", "#######.."] + ["###......"] * 5,
    "U": ["###...###"] * 11 + ["####.####", ".#######.", "..#####.."],
    "S": [".#######.", "#########", "###....##", "###......", "###......", "####.....", ".#######.",
          "..#######", ".....####", "......###", "......###", "##....###", "#########", ".#######."],
    "H": ["###...###"] * 6 + ["#########"] * 2 + ["###...###"] * 6,
}
PUSH_GAP = 2  # pixels between letters
PUSH_PAD = (3, 3)  # plate margin round the letters, across and down
PUSH_CENTRE = {True: 35, False: 29}  # in the arrow's body, clear of its flat edge, by pointing left


def stamp_push(sprite, centre_x, mid):
    """A bevelled cream plate with a dark rim and a shade to its lower right, the dark letters on it."""
    glyphs = [np.array([[c == "#" for c in r] for r in PUSH_GLYPHS[ch]], dtype=bool) for ch in "PUSH"]
    gh = glyphs[0].shape[0]
    w = sum(g.shape[1] for g in glyphs) + PUSH_GAP * (len(glyphs) - 1)
    x0 = int(round(centre_x - w / 2))
    y0 = int(round(mid - gh / 2))
    px, py = PUSH_PAD
    # the plate, its rim one pixel outside, its corners cut
    l, t, r, b = x0 - px, y0 - py, x0 + w + px, y0 + gh + py  # r, b exclusive
    # the shade it throws on the arrow, a pixel to the lower right
    sprite[t + 1 : b + 2, l + 1 : r + 2] = np.minimum(sprite[t + 1 : b + 2, l + 1 : r + 2], PLATE_SHADE)
    sprite[t - 1 : b + 1, l : r] = ORANGE_OUTLINE
    sprite[t : b, l - 1 : r + 1] = ORANGE_OUTLINE
    for y in range(t, b):
        k = (y - t) / (b - t - 1)
        sprite[y, l:r] = np.round(np.array(PLATE_TOP) + (np.array(PLATE_LOW) - PLATE_TOP) * k)
    sprite[t, l : r - 1] = (255, 255, 255)  # lit top and left edges, shaded bottom and right
    sprite[t : b - 1, l] = (255, 255, 255)
    sprite[b - 1, l + 1 : r] = (222, 140, 40)
    sprite[t + 1 : b, r - 1] = (222, 140, 40)
    x = x0
    for g in glyphs:
        h, gw = g.shape
        sprite[y0 : y0 + h, x : x + gw][g] = PUSH_INK
        x += gw + PUSH_GAP


def make_sel2():
    sprites, masks = [], []
    for left, push in ((True, False), (True, True), (False, True), (False, False)):
        s, m = draw_arrow(left)
        if push:
            stamp_push(s, PUSH_CENTRE[left], AH / 2)
        sprites.append(s)
        masks.append(m)
    return strip(sprites), strip(masks)


# --- STAGE: the word plate ----------------------------------------------------------------------


S_BOX = (6, 4, 138, 196)
# the S's upper bowl moved over so that it lines up with the lower bowl on the right, a little
# narrower than it: (top of the move, where it has faded out, its shift and scale at the top)
S_UPPER = (60.0, 122.0, 13.0, 0.975)


def balance_s(path):
    """The S set upright and even: points of the upper bowl shifted right and narrowed a touch,
    the move fading out smoothly down the spine."""
    y_full, y_none, shift, scale = S_UPPER
    x_right = S_BOX[2]

    def move(x, y):
        t = min(max((y_none - y) / (y_none - y_full), 0.0), 1.0)
        t = t * t * (3 - 2 * t)
        return x + t * (shift + (scale - 1) * (x_right - x)), y

    out = []
    for kind, pts in path:
        pts = [c for i in range(0, len(pts), 2) for c in move(pts[i], pts[i + 1])]
        out.append((kind, pts))
    return out


def gloss(ctx, path, cx, cy, rx, ry, strength):
    """A soft highlight on the upper left of a letter, where the light falls on its curve."""
    ctx.save()
    ctx.new_path()
    ctx.append_path(path)
    ctx.clip()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0.0, 1, 0.97, 0.86, strength)
    g.add_color_stop_rgba(0.6, 1, 0.97, 0.86, strength * 0.45)
    g.add_color_stop_rgba(1.0, 1, 0.97, 0.86, 0.0)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()


def draw_stage(ctx):
    s_box = S_BOX
    raw = balance_s(fitted_text_path(ctx, "S", s_box, family=HEAVY_SERIF))
    ctx.new_path()
    append_raw_path(ctx, raw)
    path = ctx.copy_path()
    ctx.new_path()
    orange_fill(ctx, path, s_box[1], s_box[3], stroke=5.0, bevel=2.4)
    gloss(ctx, path, 52, 34, 44, 26, 0.5)
    # TAGE in the same face, hardly narrower than its own proportions and spaced so every letter
    # keeps its own rim, with the figures' rim and lit edge
    t_box = (103, 172, 196, 194)
    path = fitted_text_path(ctx, "TAGE", t_box, family=HEAVY_SERIF, tracking=6.0)
    orange_fill(ctx, path, t_box[1], t_box[3], stroke=3.0, bevel=0.8)


def make_stage():
    s, m = cut_sprite(render(200, 200, draw_stage), ORANGE_OUTLINE)
    return s, m


# --- SELE: the select title plate ---------------------------------------------------------------

SELE_W, SELE_H = 442, 115
# the letters' blue in planes (see bevel_planes): face, tops, left sides, slants, right sides and
# the dark lower edges
SELE_PLANES = [
    (50, 102, 228),
    (168, 210, 255),
    (110, 160, 250),
    (38, 84, 204),
    (26, 58, 168),
    (14, 30, 112),
]
SELE_FACE_LOW = (30, 70, 190)  # the face at the letters' foot
SELE_BEVEL = 2.0  # px
# the streaks under them are kept clearly lighter than the letters' lower edges, so the two never melt
STREAK = (92, 156, 250)
STREAK_LIGHT = (196, 228, 255)


def speed_streak(ctx, x0, x1, y, h):
    """A streak thick and rounded at its left end, running out to a point at x1."""
    ctx.new_path()
    ctx.move_to(x0 + h / 2, y)
    ctx.line_to(x1, y + h * 0.42)
    ctx.line_to(x1, y + h * 0.58)
    ctx.line_to(x0 + h / 2, y + h)
    ctx.arc(x0 + h / 2, y + h / 2, h / 2, math.pi / 2, 3 * math.pi / 2)
    ctx.close_path()
    return ctx.copy_path()


# (left end, right end, top, thickness): light-blue streaks under the words, the upper one longest
SELE_DROP = 4.0  # the lettering sits this much below the top, nearer the plate's middle
STREAKS = ((10, 430, 77.0 + SELE_DROP, 10.0), (50, 150, 91.0 + SELE_DROP, 7.0))


def draw_sele(ctx):
    # the streaks first, so the letters lie over their left ends; each has the letters' dark rim,
    # so the light blue holds on the pale ground, and a white gleam along its top
    for x0, x1, y, h in STREAKS:
        path = speed_streak(ctx, x0, x1, y, h)
        ctx.append_path(path)
        set_rgb(ctx, ORANGE_OUTLINE)
        ctx.set_line_width(2.4)
        ctx.stroke_preserve()
        grad = cairo.LinearGradient(0, y, 0, y + h)
        grad.add_color_stop_rgb(0.0, *(v / 255 for v in STREAK_LIGHT))
        grad.add_color_stop_rgb(1.0, *(v / 255 for v in STREAK))
        ctx.set_source(grad)
        ctx.fill()
        ctx.save()
        ctx.append_path(path)
        ctx.clip()
        # the white core fades out along its last stretch instead of stopping short
        core_end = x1 - (x1 - x0) * 0.2
        ctx.move_to(x0 + h * 0.6, y + h * 0.3)
        ctx.line_to(core_end, y + h * 0.45)
        fade = cairo.LinearGradient(x0, 0, core_end, 0)
        fade.add_color_stop_rgba(0.0, 1, 1, 1, 0.85)
        fade.add_color_stop_rgba(0.55, 1, 1, 1, 0.85)
        fade.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
        ctx.set_source(fade)
        ctx.set_line_width(h * 0.22)
        ctx.stroke()
        ctx.restore()
    box = (8, 6 + SELE_DROP, 428, 72 + SELE_DROP)
    # a clear space after every letter, so their rims stay apart at 1x
    path = fitted_text_path(ctx, "STAGE SELECT", box, family=HEAVY_SERIF, shear=0.22, tracking=SELE_TRACK)
    # the warm rims of the orange plates: a dark brown line outside an orange one, and a brown
    # extrusion two pixels deep to the lower right, as the logo has
    for d in (2.0, 1.0):
        ctx.save()
        ctx.translate(d, d)
        ctx.new_path()
        ctx.append_path(path)
        ctx.restore()
        set_rgb(ctx, ORANGE_OUTLINE)
        ctx.set_line_width(SELE_RIM + 2 * SELE_WARM_RIM)
        ctx.stroke_preserve()
        ctx.fill()
    for width, colour in ((SELE_RIM + 2 * SELE_WARM_RIM, ORANGE_OUTLINE), (2 * SELE_WARM_RIM, ORANGE)):
        ctx.new_path()
        ctx.append_path(path)
        set_rgb(ctx, colour)
        ctx.set_line_width(width)
        ctx.stroke()
    alpha, x, y = path_coverage(path, SELE_W, SELE_H)
    plane = bevel_planes(alpha >= 0.5, SELE_BEVEL * SS)
    rgb = np.array(SELE_PLANES, dtype=float)[plane]
    # the face deepens a little towards the foot, as the plates' orange does
    t = np.clip((np.arange(alpha.shape[0]) + y) / SS - box[1], 0, None)[:, None, None] / (box[3] - box[1])
    rgb = np.where((plane == 0)[:, :, None], rgb + (np.array(SELE_FACE_LOW) - rgb) * t, rgb)
    paint_layer(ctx, alpha, rgb, x, y)


SELE_TRACK = 16.0
SELE_RIM = 2.6  # the dark line round the letters, both sides of the edge
SELE_WARM_RIM = 1.1  # the orange line just outside the letters' face


def make_sele():
    # the letters carry their own dark rim; a cut outline would swallow the thin streaks
    s, m = cut_sprite(render(SELE_W, SELE_H, draw_sele), None)
    return s, m


# --- HAIKEI: the scrolling background tile -------------------------------------------------------

TILE = 200
HAIKEI_BG = (206, 222, 239)
HAIKEI_TEXT = (173, 198, 231)


def draw_haikei(ctx):
    set_rgb(ctx, HAIKEI_BG)
    ctx.paint()
    # fit the word unturned: extents taken under a turn would be those of its tilted bounding box
    path = fitted_text_path(ctx, "SOFNAR", (-94, -26, 94, 26), family=HEAVY_SERIF)
    ctx.new_path()
    # the tile repeats, so every copy one tile away is drawn too and the wrap is seamless
    for ox in (-TILE, 0, TILE):
        for oy in (-TILE, 0, TILE):
            ctx.save()
            ctx.translate(100 + ox, 100 + oy)
            ctx.rotate(math.radians(-22))
            ctx.append_path(path)
            ctx.restore()
    set_rgb(ctx, HAIKEI_TEXT)
    ctx.fill()


def make_haikei():
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, TILE * SS, TILE * SS)
    ctx = cairo.Context(surf)
    ctx.scale(SS, SS)
    draw_haikei(ctx)
    surf.flush()
    # a box filter by a whole factor keeps the tile exactly periodic
    return np.asarray(surface_to_image(surf).convert("RGB").reduce(SS))


def make():
    number, number_m = make_number()
    sel2, sel2_m = make_sel2()
    stage, stage_m = make_stage()
    sele, sele_m = make_sele()
    return {
        "NUMBER": number,
        "NUMBER_M": number_m,
        "SEL2": sel2,
        "SEL2_M": sel2_m,
        "STAGE": stage,
        "STAGE_M": stage_m,
        "SELE": sele,
        "SEL_M": sele_m,
        "HAIKEI": make_haikei(),
    }
