"""The direction button (a grey diamond that seems to spin) and the red cursor pointer."""

import math

import cairo
import numpy as np

from common import cut_sprite, fill_polygon, mix, polygon, render, rgb, set_rgb, stroke_line, strip

# steel greys, a touch of blue in them; the light comes from the upper left
FACE_LIGHT = (214, 220, 230)
FACE_PALE = (168, 175, 188)
FACE_MID = (128, 136, 150)
FACE_DARK = (46, 50, 62)
FACE_DARKER = (74, 80, 94)
RIM = {  # bevel strip along each edge, by the way the edge faces
    "lt": (250, 252, 255), "tr": (206, 213, 226), "rb": (84, 90, 106), "bl": (140, 148, 166),
}
SEAM = (60, 66, 80)  # the fine groove between the bevel and the faces
BOT_OUTLINE = (16, 18, 26)

C = 32.0  # centre of a 64 x 64 frame
BEVEL = 3.0
# half width and half height of the diamond in each frame: full, turned narrow, turned flat, turned away
BOT_SIZES = [(29.6, 29.6), (19.0, 28.6), (28.6, 20.0), (22.0, 22.0)]
SHADOW_OFFSET = 2  # the button floats a little over the ground: its dithered shadow, down and right


def diamond(hw, hh, cx=C, cy=C):
    return [(cx, cy - hh), (cx + hw, cy), (cx, cy + hh), (cx - hw, cy)]


def bevelled(ctx, hw, hh):
    """The outer diamond as four bevel strips; returns the inner diamond for the faces."""
    outer = diamond(hw, hh)
    # moving every edge inwards by BEVEL shortens the half axes by these amounts
    slant = math.hypot(hw, hh)
    inner = diamond(hw - BEVEL * slant / hh, hh - BEVEL * slant / hw)
    top, right, bottom, left = outer
    itop, iright, ibottom, ileft = inner
    fill_polygon(ctx, RIM["bl"], outer)  # a base under the strips: no seams
    fill_polygon(ctx, RIM["lt"], [left, top, itop, ileft])
    fill_polygon(ctx, RIM["tr"], [top, right, iright, itop])
    fill_polygon(ctx, RIM["rb"], [right, bottom, ibottom, iright])
    fill_polygon(ctx, RIM["bl"], [bottom, left, ileft, ibottom])
    # a groove between the bevel and the faces, so the rim reads as a raised edge
    polygon(ctx, inner)
    set_rgb(ctx, SEAM)
    ctx.set_line_width(0.9)
    ctx.stroke()
    return inner


def lit(ctx, c_from, c_to, x0, y0, x1, y1):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgb(0, *rgb(c_from))
    g.add_color_stop_rgb(1, *rgb(c_to))
    ctx.set_source(g)


def draw_flat(ctx):
    """Seen face on: one mid-grey face, a little brighter towards the light."""
    hw, hh = BOT_SIZES[0]
    top, right, bottom, left = bevelled(ctx, hw, hh)
    polygon(ctx, [top, right, bottom, left])
    g = cairo.LinearGradient(C - 20, C - 20, C + 20, C + 20)
    for t, c in ((0, mix(FACE_MID, FACE_PALE, 0.7)), (0.42, FACE_MID), (0.52, mix(FACE_MID, FACE_PALE, 0.35)),
                 (0.62, FACE_MID), (1, mix(FACE_MID, FACE_DARKER, 0.6))):
        g.add_color_stop_rgb(t, *rgb(c))  # brushed steel: a soft band of sheen across the middle
    ctx.set_source(g)
    ctx.fill()


def draw_halves_lr(ctx):
    """Turned about the upright axis: the left face towards the light, the right face away."""
    hw, hh = BOT_SIZES[1]
    top, right, bottom, left = bevelled(ctx, hw, hh)
    o = 0.3
    polygon(ctx, [top, (C + o, C), bottom, left])
    lit(ctx, FACE_LIGHT, mix(FACE_LIGHT, FACE_PALE, 0.35), C - 8, C - 16, C + 4, C + 20)
    ctx.fill()
    polygon(ctx, [top, right, bottom, (C - o, C)])
    lit(ctx, mix(FACE_DARK, FACE_DARKER, 0.4), FACE_DARK, C, C - 16, C + 8, C + 20)
    ctx.fill()
    stroke_line(ctx, (246, 248, 252), [(top[0] - 0.5, top[1] + 1), (C - 0.5, bottom[1] - 1)], 0.8)


def draw_halves_ud(ctx):
    """Turned about the level axis: the upper face towards the light, the lower away."""
    hw, hh = BOT_SIZES[2]
    top, right, bottom, left = bevelled(ctx, hw, hh)
    o = 0.3
    polygon(ctx, [left, top, right, (C, C + o)])
    lit(ctx, FACE_LIGHT, mix(FACE_LIGHT, FACE_PALE, 0.35), C - 18, C - 8, C + 20, C + 2)
    ctx.fill()
    polygon(ctx, [left, (C, C - o), right, bottom])
    lit(ctx, mix(FACE_DARK, FACE_DARKER, 0.4), FACE_DARK, C - 18, C, C + 20, C + 10)
    ctx.fill()
    stroke_line(ctx, (246, 248, 252), [(left[0] + 1, C - 0.5), (right[0] - 1, C - 0.5)], 0.8)


def draw_quarters(ctx):
    """Turned both ways: four faces, brightest to the upper left, darkest to the lower right."""
    hw, hh = BOT_SIZES[3]
    top, right, bottom, left = bevelled(ctx, hw, hh)
    o = 0.3
    fill_polygon(ctx, FACE_LIGHT, [(C + o, C + o), left, top])
    fill_polygon(ctx, FACE_PALE, [(C - o, C + o), top, right])
    fill_polygon(ctx, FACE_DARK, [(C - o, C - o), right, bottom])
    fill_polygon(ctx, FACE_MID, [(C + o, C - o), bottom, left])
    # the ridges towards the light catch it
    stroke_line(ctx, (246, 248, 252), [(left[0] + 1, C - 0.4), (C, C - 0.4)], 0.7)
    stroke_line(ctx, (246, 248, 252), [(C - 0.4, top[1] + 1), (C - 0.4, C)], 0.7)


def brushed(rgba, seed):
    """Fine streaks along the steel, as left by the polish: a few per cent up and down."""
    a = np.asarray(rgba, dtype=float).copy()
    g = np.random.default_rng(seed)
    rows = g.normal(0, 1, (64, 1)) * 0.7 + g.normal(0, 1, (64, 64)) * 0.2
    a[:, :, :3] *= (1 + 0.028 * rows)[:, :, None]
    return np.clip(a, 0, 255).astype(np.uint8)


def make_bot():
    sprites, masks = [], []
    for k, draw in enumerate((draw_flat, draw_halves_lr, draw_halves_ud, draw_quarters)):
        frame = brushed(render(64, 64, draw), 50 + k)
        fig = frame[:, :, 3] >= 128
        o = SHADOW_OFFSET
        below = np.zeros_like(fig)
        below[o:, o:] = fig[:-o, :-o]
        y, x = np.mgrid[0:64, 0:64]
        shadow = below & ~fig & ((x + y) % 2 == 0)
        s, m = cut_sprite(frame, BOT_OUTLINE, extra_shadow=shadow)
        sprites.append(s)
        masks.append(m)
    return strip(sprites), strip(masks)


RED_LIGHT = (255, 92, 72)  # the face towards the light
RED_DARK = (200, 28, 60)  # the face away from it, about 60 % as bright, cooler as shade is
RED_EDGE_DARK = (236, 72, 86)  # the shaded face's long edge: lighter than the face, never pale
RED_RIDGE = (255, 116, 92)  # the row of the lit face along the ridge from the tip
RED_FOOT = (224, 54, 76)  # a light row inside the rim along the shaded face's foot: light thrown back
RED_RIM = (22, 8, 10)  # near black all round: holds on the red-brown earth as on the grass
GLINT = (255, 228, 218)  # the lit face's long edge where it catches the light
CUR_SIZES = [32, 26, 20, 14]  # legs of the right triangle whose right angle is the tip (31, 31)


def make_cur():
    """The pointer: a red right triangle with its right angle at the tip, in one style in every frame.

    Seen as a low pyramid with its ridge running from the tip to the middle of the long edge, lit
    from the upper left like everything else: the face towards the bottom-left corner is lit, the
    face up along the right edge is in shade. A near-black rim runs round all three edges; along the
    long edge it is a full staircase (every pixel of it touches the next by a side, as along the
    straight edges), so the slant holds as firmly as the two straight edges on the mottled earth.
    Inside the rim along the long edge a single row of pixels catches the light: a pale line on the
    lit face, a lighter red on the shaded one. Set pixel by pixel: every slant an even 45-degree
    step."""
    y, x = np.mgrid[0:32, 0:32]
    dx, dy = 31 - x, 31 - y  # distance from the tip along each axis
    sprites, masks = [], []
    for size in CUR_SIZES:
        d = dx + dy  # the long edge is d = size - 1
        fig = d <= size - 1
        rim = fig & ((d >= size - 2) | (dx == 0) | (dy == 0))
        lit = dy <= dx  # the face along the bottom edge, reaching out to the left corner
        sprite = np.zeros((32, 32, 3), dtype=np.uint8)
        sprite[fig & lit] = RED_LIGHT
        sprite[fig & ~lit] = RED_DARK
        edge = fig & (d == size - 3) & (dx > 1) & (dy > 1)
        sprite[edge & lit] = GLINT
        sprite[edge & ~lit] = RED_EDGE_DARK
        sprite[fig & ~lit & (dx == 1) & (d < size - 3)] = RED_FOOT
        # the ridge from the tip: one row of the lit face just below it, a shade lighter
        sprite[fig & (dx == dy + 1) & (d < size - 3) & (dy > 1)] = RED_RIDGE
        sprite[rim] = RED_RIM
        mask = np.full((32, 32, 3), 255, dtype=np.uint8)
        mask[fig] = 0
        sprites.append(sprite)
        masks.append(mask)
    return strip(sprites), strip(masks)


def make():
    bot, bot_m = make_bot()
    cur, cur_m = make_cur()
    return {"BOT": bot, "BOT_M": bot_m, "CUR": cur, "CUR_M": cur_m}
