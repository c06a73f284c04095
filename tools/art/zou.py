"""The elephant, seen from the front and filling its 2 x 2 cells, and the window icon (drawn in icons.py).

Only the trunk moves: 0 hanging straight down, 1 swung to the left, 2 curled further left and up
(the mouth still shut under it), 3 raised up the face between the eyes, clear of both, the open
mouth showing under it. The tip moves about as
far at every step, so the lockstep animation sweeps instead of jumping.

The figure keeps to a fixed set of flat colours (no stray in-between shades), and a dark line
parts every overlapping shape: ears from the head, the trunk from whatever it crosses, the legs
from the body.
"""

import math

import numpy as np

import icons

from common import (
    bezier_points,
    circle,
    cut_sprite,
    ellipse,
    fill_ellipse,
    render,
    set_rgb,
    strip,
)

OUTLINE = (34, 36, 48)  # as dark as the rest of the cast's outlines
LINE = (56, 58, 76)  # the dark line between overlapping parts
DEEP = (86, 88, 106)
SHADE = (118, 121, 138)
GREY = (154, 157, 170)
LIGHT = (190, 193, 204)
SHINE = (224, 226, 234)
EAR_IN = (200, 144, 158)
EAR_IN_SHADE = (162, 108, 126)
TUSK = (253, 251, 240)
TUSK_SHADE = (208, 202, 180)
EYE = (14, 14, 20)
MOUTH = (230, 100, 120)
MOUTH_DEEP = (118, 34, 52)

PALETTE = (OUTLINE, LINE, DEEP, SHADE, GREY, LIGHT, SHINE, EAR_IN, EAR_IN_SHADE, TUSK, TUSK_SHADE,
           EYE, MOUTH, MOUTH_DEEP)

CX = 48.0
HEAD = (CX, 31.0, 19.0, 23.5)  # centre and radii
EAR_X, EAR_Y, EAR_RX, EAR_RY = 25.0, 36.0, 13.2, 19.0
BODY = (CX, 63.0, 26.0, 16.0)
LEGS = (36.0, 60.0)
LEG_W = 15.0
FOOT_Y = 84.8

# trunk centre lines as Bezier segments from the root between the eyes
TRUNKS = [
    [((48.0, 42.0), (48.0, 56.0), (47.5, 68.0), (48.5, 77.0)), ((48.5, 77.0), (49.0, 80.5), (52.0, 81.0), (53.5, 79.0))],
    [((48.0, 42.0), (48.0, 57.0), (44.0, 68.5), (37.0, 70.5)), ((37.0, 70.5), (33.0, 71.5), (30.5, 70.0), (30.5, 66.5))],
    # the curl kept low, under the left tusk's point, so the tusk stays in sight
    [((48.0, 43.0), (47.5, 60.0), (37.5, 66.0), (31.0, 61.0)), ((31.0, 61.0), (27.5, 58.0), (27.0, 51.0), (28.5, 46.5))],
    # straight up in front of the face between the eyes, the tip curling over the left brow
    [((48.0, 44.0), (47.5, 39.0), (48.0, 33.0), (47.5, 27.0)), ((47.5, 27.0), (47.0, 18.5), (41.0, 12.5), (35.0, 14.5)),
     ((35.0, 14.5), (31.0, 16.0), (30.5, 20.0), (33.0, 21.0))],
]
MOUTH_OPENING = [0.0, 0.0, 0.0, 1.0]


def trunk_points(segments, n=12):
    pts = []
    for seg in segments:
        p = bezier_points(*seg, n)
        pts.extend(p if not pts else p[1:])
    return pts


def spaced(pts, step=0.8):
    """The points again, evenly spaced along the curve, so discs and wrinkles sit at even steps."""
    out = [pts[0]]
    carry = 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        d = math.hypot(x1 - x0, y1 - y0)
        t = step - carry
        while t <= d:
            out.append((x0 + (x1 - x0) * t / d, y0 + (y1 - y0) * t / d))
            t += step
        carry = d - (t - step)
    return out


def draw_trunk(ctx, segments):
    pts = spaced(trunk_points(segments))
    n = len(pts)
    radii = [6.0 - 2.6 * i / (n - 1) for i in range(n)]
    grown = 7  # the first points grow out of the face: no line round them
    # its shade thrown down and right onto the face or chest, then the dark line round it
    for (x, y), r in list(zip(pts, radii))[grown:]:
        circle(ctx, DEEP, x + 1.2, y + 1.5, r + 1.0)
    for (x, y), r in list(zip(pts, radii))[grown:]:
        circle(ctx, LINE, x, y, r + 1.15)
    for (x, y), r in zip(pts, radii):
        circle(ctx, SHADE, x, y, r)
    for (x, y), r in zip(pts, radii):
        circle(ctx, GREY, x - 0.8, y - 0.5, r * 0.72)
    # one unbroken lit streak on the side towards the light
    for i, ((x, y), r) in enumerate(zip(pts, radii)):
        if 2 < i < n - 3:
            circle(ctx, LIGHT, x - r * 0.45, y - r * 0.35, r * 0.2)
    # wrinkles: short dark creases across the shaded half only, so the lit streak stays whole
    set_rgb(ctx, SHADE)
    ctx.set_line_width(0.9)
    for i in range(grown + 2, n - 4, 4):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i + 1]
        d = math.hypot(x1 - x0, y1 - y0) or 1.0
        nx, ny = -(y1 - y0) / d, (x1 - x0) / d
        if nx - ny < 0:  # point the normal away from the light (towards the lower right)
            nx, ny = -nx, -ny
        x, y = pts[i]
        r = radii[i]
        ctx.move_to(x - nx * r * 0.1, y - ny * r * 0.1)
        ctx.line_to(x + nx * r * 0.85, y + ny * r * 0.85)
    ctx.stroke()
    # the tip: a rim of shade and the nostril
    x, y = pts[-1]
    circle(ctx, DEEP, x + 0.3, y + 0.3, 1.3)


def draw_ear(ctx, s):
    ex = CX + s * EAR_X
    fill_ellipse(ctx, SHADE, ex, EAR_Y, EAR_RX, EAR_RY, s * 0.12)
    fill_ellipse(ctx, GREY, ex - 0.9, EAR_Y - 1.1, EAR_RX - 1.3, EAR_RY - 1.6, s * 0.12)
    fill_ellipse(ctx, LIGHT, ex - 4.5, EAR_Y - 11.0, 4.5, 3.5, -0.5)
    # the pink inside, deeper where the ear folds in towards the head
    fill_ellipse(ctx, EAR_IN_SHADE, ex + s * 1.4, EAR_Y + 1.2, 8.0, 13.6, s * 0.12)
    fill_ellipse(ctx, EAR_IN, ex + s * 0.6 - 0.6, EAR_Y + 0.2, 6.6, 12.0, s * 0.12)
    # a fold along the pink's front edge, on the side towards the head
    ctx.save()
    ellipse(ctx, ex + s * 0.6 - 0.6, EAR_Y + 0.2, 6.6, 12.0, s * 0.12)
    ctx.clip()
    ellipse(ctx, ex + s * 0.6 - 0.6 + s * 1.1, EAR_Y + 0.6, 6.6, 12.2, s * 0.12)
    ctx.set_line_width(2.0)
    set_rgb(ctx, EAR_IN_SHADE)
    ctx.stroke()
    ctx.restore()


def draw_ear_shadow(ctx):
    """The head's shade thrown onto both ears where they meet it, deeper on the right, away from
    the light."""
    hx, hy, hrx, hry = HEAD
    ctx.save()
    for s in (-1, 1):
        ellipse(ctx, CX + s * EAR_X, EAR_Y, EAR_RX, EAR_RY, s * 0.12)
    ctx.clip()
    fill_ellipse(ctx, DEEP, hx + 1.0, hy + 1.2, hrx + 2.6, hry + 1.6)
    ctx.restore()


def leg_path(ctx, lx, grow=0.0, top=58.0):
    """A front leg: a little narrower under the body, the foot flaring out round and flat."""
    w = LEG_W / 2 + grow
    f = w + 1.0  # the foot's half width
    y1 = FOOT_Y - 0.8 + grow
    ctx.new_path()
    ctx.move_to(lx - w + 0.6, top)
    ctx.curve_to(lx - w - 0.2, 68.0, lx - w, 74.0, lx - f, y1 - 4.0)
    ctx.curve_to(lx - f - 0.4, y1 - 1.0, lx - f + 1.0, y1, lx - f + 3.0, y1)
    ctx.line_to(lx + f - 3.0, y1)
    ctx.curve_to(lx + f - 1.0, y1, lx + f + 0.4, y1 - 1.0, lx + f, y1 - 4.0)
    ctx.curve_to(lx + w, 74.0, lx + w + 0.2, 68.0, lx + w - 0.6, top)
    ctx.close_path()


def draw_leg(ctx, lx):
    w = LEG_W
    top = 58.0
    # the dark line down both sides and under the foot; the top melts into the body
    ctx.save()
    ctx.rectangle(0, 63.0, 96, 40)
    ctx.clip()
    leg_path(ctx, lx, 1.1)
    set_rgb(ctx, LINE)
    ctx.fill()
    ctx.restore()
    leg_path(ctx, lx)
    set_rgb(ctx, SHADE)
    ctx.fill()
    # lit on its left two thirds, the shade on the right
    ctx.save()
    leg_path(ctx, lx, -0.01)
    ctx.clip()
    ctx.rectangle(lx - w, top, w * 0.5 + w * 0.68, 30)
    set_rgb(ctx, GREY)
    ctx.fill()
    ctx.restore()
    rounded(ctx, lx - w / 2 + 1.6, 66.0, 1.6, 12.0, 0.8)
    set_rgb(ctx, LIGHT)
    ctx.fill()
    # the body's shade falls on the top of the leg
    fill_ellipse(ctx, SHADE, lx + 1.0, 59.5, w / 2 + 0.5, 3.0)
    # three toenails on the front of the foot
    for k in (-1, 0, 1):
        fill_ellipse(ctx, TUSK_SHADE, lx + k * 4.3 + 0.3, FOOT_Y - 1.5, 1.9, 1.6)
        fill_ellipse(ctx, TUSK, lx + k * 4.3 - 0.2, FOOT_Y - 1.9, 1.3, 1.1)


def rounded(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def draw_body(ctx):
    bx, by, brx, bry = BODY
    fill_ellipse(ctx, SHADE, bx, by, brx, bry)
    fill_ellipse(ctx, GREY, bx - 1.2, by - 1.4, brx - 1.8, bry - 2.0)
    # the belly in shadow between the legs
    fill_ellipse(ctx, DEEP, CX + 0.5, 75.0, 9.0, 7.0)
    # the hind feet show at the sides
    for s in (-1, 1):
        fx = CX + s * 23.5
        fill_ellipse(ctx, LINE, fx, 80.0, 7.4, 5.0)
        fill_ellipse(ctx, SHADE, fx, 79.6, 6.3, 4.0)
        fill_ellipse(ctx, GREY, fx - 0.8, 79.0, 4.6, 2.8)
        for k in (-1, 1):
            fill_ellipse(ctx, TUSK_SHADE, fx + k * 3.0, 82.6, 1.5, 1.2)
    for lx in LEGS:
        draw_leg(ctx, lx)


def draw_head(ctx):
    hx, hy, hrx, hry = HEAD
    # the dark line round the head parts it from the ears and the chest
    fill_ellipse(ctx, LINE, hx, hy, hrx + 1.2, hry + 1.1)
    fill_ellipse(ctx, SHADE, hx, hy, hrx, hry)
    fill_ellipse(ctx, GREY, hx - 1.4, hy - 1.6, hrx - 1.8, hry - 2.0)
    fill_ellipse(ctx, LIGHT, hx - 7.0, 15.5, 7.5, 4.2, -0.4)
    fill_ellipse(ctx, SHINE, hx - 8.5, 14.5, 3.0, 1.6, -0.4)
    # cheeks narrowing into the trunk's root
    fill_ellipse(ctx, SHADE, CX + 0.6, 46.5, 11.0, 7.5)
    fill_ellipse(ctx, GREY, CX - 0.6, 45.2, 10.2, 6.8)


def draw_eyes(ctx):
    for s in (-1, 1):
        ex = CX + s * 9.0
        circle(ctx, EYE, ex, 31.0, 2.8)
        circle(ctx, TUSK, ex - 0.9, 30.0, 0.95)
        # a soft brow, lifted well clear of the eye so the face stays friendly
        set_rgb(ctx, SHADE)
        ctx.set_line_width(1.1)
        ctx.move_to(ex - 3.6, 26.2 - s * 0.2)
        ctx.curve_to(ex - 1.2, 24.6, ex + 1.2, 24.6, ex + 3.6, 26.2 + s * 0.2)
        ctx.stroke()


def draw_mouth(ctx, opening):
    """Open and smiling under the trunk's root as the trunk lifts off it (opening 0..1): a dark
    lip, the deep throat, a pink tongue."""
    if opening <= 0:
        return
    mx, my = CX + 2.5, 53.2 + 1.6 * opening
    rx, ry = 4.0 + 2.6 * opening, 2.6 + 2.4 * opening
    fill_ellipse(ctx, LINE, mx, my, rx + 1.2, ry + 1.2)
    fill_ellipse(ctx, MOUTH_DEEP, mx, my, rx, ry)
    ctx.save()
    ellipse(ctx, mx, my, rx, ry)
    ctx.clip()
    fill_ellipse(ctx, MOUTH, mx - 0.4, my + ry * 0.85, rx * 0.85, ry * 0.7)
    ctx.restore()


def draw_tusks(ctx):
    for s in (-1, 1):
        tx = CX + s * 8.8
        path = ((tx, 46.5), (tx + s * 1.8, 51.5), (tx + s * 0.8, 55.0), (tx - s * 1.6, 57.2))
        for colour, width, dx in ((LINE, 5.0, 0.0), (TUSK_SHADE, 3.0, 0.0), (TUSK, 2.0, -0.4)):
            set_rgb(ctx, colour)
            ctx.set_line_width(width)
            ctx.move_to(path[0][0] + dx, path[0][1])
            ctx.curve_to(*(v for p in path[1:] for v in (p[0] + dx, p[1])))
            ctx.stroke()


def draw_zou(ctx, trunk, opening):
    # an underlay where head, ears and body meet: two smoothed edges side by side let the ground
    # show through a pixel between them
    fill_ellipse(ctx, SHADE, CX, 50.0, 24.0, 10.0)
    draw_body(ctx)
    draw_ear(ctx, -1)
    draw_ear(ctx, 1)
    draw_ear_shadow(ctx)
    draw_head(ctx)
    draw_eyes(ctx)
    draw_mouth(ctx, opening)
    draw_tusks(ctx)
    draw_trunk(ctx, trunk)


def to_palette(sprite, mask, drawn, palette):
    """Every figure pixel inside the outline to the nearest of the drawn colours, taken from the
    frame before sharpening (which overshoots into stray near-blacks): flat clusters, no muddy blends."""
    fig = (mask == 0).all(axis=2) & (sprite != np.asarray(OUTLINE, dtype=np.uint8)).any(axis=2)
    pal = np.asarray(palette, dtype=float)
    px = np.asarray(drawn, dtype=float)[:, :, :3][fig]
    d = ((px[:, None, :] - pal[None, :, :]) ** 2).sum(axis=2)
    pick = d.argmin(axis=1)
    # near-black belongs to the eyes alone: anywhere else the filter's overshoot where two dark
    # lines meet would leave a stray black speck, so it takes the dark line's colour
    ys, xs = np.nonzero(fig)
    in_eye = np.zeros(len(ys), dtype=bool)
    for s in (-1, 1):
        in_eye |= (xs - (CX + s * 9.0)) ** 2 + (ys - 31.0) ** 2 <= 16.0
    darkest = np.isin(pick, [palette.index(OUTLINE), palette.index(EYE)])
    pick[darkest & ~in_eye] = palette.index(LINE)
    out = sprite.copy()
    out[fig] = pal[pick].astype(np.uint8)
    return out


def make():
    sprites, masks = [], []
    for trunk, opening in zip(TRUNKS, MOUTH_OPENING):
        drawn = render(96, 96, draw_zou, trunk, opening)
        s, m = cut_sprite(drawn, OUTLINE)
        sprites.append(to_palette(s, m, drawn, PALETTE))
        masks.append(m)
    return {"ZOU": strip(sprites), "ZOU_M": strip(masks), "ICON": icons.window_icon()}
