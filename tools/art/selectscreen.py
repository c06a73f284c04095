"""Pictures of the stage select screen: numbers, arrows, the STAGE plate, the title plate, the tile."""

import math

import cairo
import numpy as np

from common import (
    SS,
    HEAVY_SERIF,
    bevel_planes,
    cut_sprite,
    fill_polygon,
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


# SAVE DATA is set in a bold pixel face on a cream plate of its own, like PUSH on the arrows: the
# zoom draws the label over whatever is on the canvas, so everything between and round the letters is
# masked plate, and each bigger copy covers the last one whole. The letters take the figures' finish
# in two flat tones, a lit band over the orange body, with the dark rim round them; the A's counters
# stay open at 1x.
SD_GLYPHS = {
    "S": [".#########.", "###########", "####....###", "###........", "###........", "####.......",
          ".#########.", "..#########", ".......####", "........###", "........###", "###....####",
          "###########", ".#########."],
    "A": ["..#######..", ".#########.", "####...####", "###.....###", "###.....###", "###.....###",
          "###.....###", "###########", "###########", "###.....###", "###.....###", "###.....###",
          "###.....###", "###.....###"],
    "V": ["###.....###"] * 7 + ["####...####", ".###...###.", ".####.####.", "..###.###..", "..#######..",
                                "...#####...", "....###...."],
    "E": ["###########"] * 2 + ["###........"] * 3 + ["#########.."] * 2 + ["###........"] * 5
    + ["###########"] * 2,
    "D": ["#########..", "##########.", "###....####", "###.....###", "###.....###", "###.....###",
          "###.....###", "###.....###", "###.....###", "###.....###", "###.....###", "###....####",
          "##########.", "#########.."],
    "T": ["###########"] * 2 + ["....###...."] * 12,
}
SD_LIT = (255, 212, 104)  # the lit band over the top of each letter
SD_BODY = ORANGE
SD_LIT_ROWS = 5
SD_GAP = 2  # columns between letters: the two rims between them make a dark parting two pixels wide
SD_PLATE = (3, 8, 61, 57)  # left, top, right, bottom (exclusive) of the plate inside its rim
SD_ROWS = (("SAVE", 13), ("DATA", 36))  # each word's top row
SD_PLATE_TOP = (255, 248, 226)
SD_PLATE_LOW = (250, 216, 150)
SD_PLATE_EDGE = (222, 150, 56)


def save_data_frame():
    """The save-data label: (sprite, mask) of one 64 x 64 frame."""
    sprite = np.zeros((64, 64, 3), dtype=np.uint8)
    fig = np.zeros((64, 64), dtype=bool)
    l, t, r, b = SD_PLATE
    # the shade the plate throws to the lower right, its rim one pixel outside, its corners cut
    sprite[t + 2 : b + 2, l + 2 : r + 2] = PLATE_SHADE
    fig[t + 2 : b + 2, l + 2 : r + 2] = True
    for y0, y1, x0, x1 in ((t - 1, b + 1, l, r), (t, b, l - 1, r + 1)):
        sprite[y0:y1, x0:x1] = ORANGE_OUTLINE
        fig[y0:y1, x0:x1] = True
    for y in range(t, b):
        k = (y - t) / (b - t - 1)
        sprite[y, l:r] = np.round(np.array(SD_PLATE_TOP) + (np.array(SD_PLATE_LOW) - SD_PLATE_TOP) * k)
    sprite[t, l : r - 1] = (255, 255, 255)  # lit top and left edges, shaded bottom and right
    sprite[t : b - 1, l] = (255, 255, 255)
    sprite[b - 1, l + 1 : r] = SD_PLATE_EDGE
    sprite[t + 1 : b, r - 1] = SD_PLATE_EDGE
    for text, top in SD_ROWS:
        glyphs = [np.array([[c == "#" for c in row] for row in SD_GLYPHS[ch]], dtype=bool) for ch in text]
        w = sum(g.shape[1] for g in glyphs) + SD_GAP * (len(glyphs) - 1)
        x = (l + r - w) // 2
        for g in glyphs:
            h, gw = g.shape
            body = np.zeros((64, 64), dtype=bool)
            body[top : top + h, x : x + gw] = g
            p = np.pad(body, 1)
            ring = ~body & (p[:-2, 1:-1] | p[2:, 1:-1] | p[1:-1, :-2] | p[1:-1, 2:]
                            | p[:-2, :-2] | p[:-2, 2:] | p[2:, :-2] | p[2:, 2:])
            sprite[ring] = ORANGE_OUTLINE
            sprite[body] = SD_BODY
            lit = body.copy()
            lit[top + SD_LIT_ROWS :] = False
            sprite[lit] = SD_LIT
            x += gw + SD_GAP
    mask = np.full((64, 64, 3), 255, dtype=np.uint8)
    mask[fig] = 0
    return sprite, mask


def make_number():
    sprites, masks = [], []
    for k in range(10):
        if k < 9:
            s, m = cut_sprite(render(64, 64, draw_digit, str(k + 1)), ORANGE_OUTLINE)
        else:
            s, m = save_data_frame()
        sprites.append(s)
        masks.append(m)
    return strip(sprites), strip(masks)


# --- SEL2: the half-diamond arrows --------------------------------------------------------------

AW, AH = 64, 200


def draw_arrow(ctx, pointing_left):
    tip_x, flat_x = (0.0, float(AW)) if pointing_left else (float(AW), 0.0)
    mid = AH / 2
    upper = [(tip_x, mid), (flat_x, 0.0), (flat_x, mid + 0.5)]
    lower = [(tip_x, mid), (flat_x, mid - 0.5), (flat_x, float(AH))]
    # upper facet lit, lower facet in shade: the arrow reads as a bevelled plate
    fill_polygon(ctx, (255, 196, 96), upper)
    fill_polygon(ctx, (226, 110, 8), lower)
    # inner facets towards the flat edge make the plate look thick
    inset = 9.0
    sgn = 1 if pointing_left else -1
    inner_tip = tip_x + sgn * inset * 2.2
    inner_flat = flat_x - sgn * inset
    fill_polygon(ctx, (255, 170, 52), [(inner_tip, mid), (inner_flat, inset * 2.2), (inner_flat, mid + 0.5)])
    fill_polygon(ctx, (244, 136, 20), [(inner_tip, mid), (inner_flat, mid - 0.5), (inner_flat, AH - inset * 2.2)])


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
PUSH_PAD = (4, 3)  # plate margin round the letters, across and down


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
    # the shade it throws on the arrow, two pixels to the lower right
    sprite[t + 2 : b + 2, l + 2 : r + 2] = np.minimum(sprite[t + 2 : b + 2, l + 2 : r + 2], PLATE_SHADE)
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
        s, m = cut_sprite(render(AW, AH, draw_arrow, left), ORANGE_OUTLINE)
        if push:
            stamp_push(s, 36 if left else 28, AH / 2)
        sprites.append(s)
        masks.append(m)
    return strip(sprites), strip(masks)


# --- STAGE: the word plate ----------------------------------------------------------------------


def draw_stage(ctx):
    s_box = (6, 4, 138, 196)
    path = fitted_text_path(ctx, "S", s_box, family=HEAVY_SERIF)
    orange_fill(ctx, path, s_box[1], s_box[3], stroke=5.0, bevel=2.4)
    shine(ctx, path, 30, 5)
    t_box = (108, 160, 196, 194)
    path = fitted_text_path(ctx, "TAGE", (t_box[0] + 1, t_box[1] + 1, t_box[2] - 1, t_box[3] - 1), family=HEAVY_SERIF)
    orange_fill(ctx, path, t_box[1], t_box[3], stroke=2.4, bevel=1.0, fatten=1.8)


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
STREAKS = ((10, 430, 77.0, 10.0), (50, 396, 91.0, 7.0))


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
        ctx.move_to(x0 + h * 0.6, y + h * 0.3)
        ctx.line_to(x1 - (x1 - x0) * 0.25, y + h * 0.45)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.set_line_width(h * 0.22)
        ctx.stroke()
        ctx.restore()
    box = (8, 6, 428, 72)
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
