"""The elephant, seen from the front and filling its 2 x 2 cells, and the window icon (drawn in icons.py).

Only the trunk moves: 0 hanging straight down, 1 swung to the left, 2 curled further left and up,
3 raised across the face (the open mouth shows under it).
"""

import math


import icons

from common import (
    bezier_points,
    circle,
    cut_sprite,
    reduce_palette,
    fill_ellipse,
    render,
    set_rgb,
    strip,
)

GREY = (154, 156, 168)
SHADE = (114, 116, 130)
LIGHT = (192, 194, 204)
DEEP = (82, 84, 98)
EAR_IN = (184, 146, 156)
EAR_IN_SHADE = (150, 116, 128)
TUSK = (250, 248, 234)
TUSK_SHADE = (200, 194, 170)
NAIL = (220, 218, 208)
EYE = (14, 14, 20)
MOUTH = (196, 96, 110)
OUTLINE = (60, 62, 76)

CX = 48.0

# trunk centre lines as Bezier segments from the root between the eyes
TRUNKS = [
    [((48.0, 42.0), (48.0, 56.0), (47.5, 69.0), (48.5, 79.0)), ((48.5, 79.0), (49.0, 81.0), (51.0, 81.5), (52.5, 80.5))],
    [((48.0, 42.0), (48.0, 58.0), (44.0, 70.0), (35.5, 76.5)), ((35.5, 76.5), (32.5, 78.5), (30.0, 77.5), (29.0, 75.5))],
    [((48.0, 42.0), (47.5, 60.0), (34.0, 64.0), (28.0, 52.0)), ((28.0, 52.0), (26.0, 46.0), (27.0, 40.0), (30.0, 37.5))],
    # raised beside the eye, between it and the ear, the tip curling in over the brow
    [((48.0, 44.0), (40.0, 54.0), (28.0, 50.0), (28.5, 36.0)), ((28.5, 36.0), (28.5, 27.0), (30.0, 21.5), (35.0, 20.5))],
]


def trunk_points(segments, n=14):
    pts = []
    for seg in segments:
        p = bezier_points(*seg, n)
        pts.extend(p if not pts else p[1:])
    return pts


def draw_trunk(ctx, segments):
    pts = trunk_points(segments)
    n = len(pts)
    radii = [6.2 - 2.6 * i / (n - 1) for i in range(n)]
    # a dark rim first: grey on grey, the trunk would melt into the face without it
    # (not at the root, which grows out of the face)
    for (x, y), r in list(zip(pts, radii))[4:]:
        circle(ctx, OUTLINE, x, y, r + 1.3)
    for (x, y), r in zip(pts, radii):
        circle(ctx, SHADE, x, y, r)
    for (x, y), r in zip(pts, radii):
        circle(ctx, GREY, x - 0.7, y - 0.3, r * 0.76)
    for (x, y), r in zip(pts, radii):
        circle(ctx, LIGHT, x - r * 0.42, y - r * 0.1, r * 0.2)
    # wrinkles across the trunk
    set_rgb(ctx, SHADE)
    ctx.set_line_width(0.9)
    for i in range(3, n - 2, 3):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i + 1]
        d = math.hypot(x1 - x0, y1 - y0) or 1.0
        nx, ny = -(y1 - y0) / d, (x1 - x0) / d
        x, y = pts[i]
        r = radii[i] * 0.7
        ctx.move_to(x - nx * r, y - ny * r)
        ctx.line_to(x + nx * r, y + ny * r)
    ctx.stroke()
    # the nostril at the tip
    x, y = pts[-1]
    circle(ctx, DEEP, x, y, 1.2)


def draw_ear(ctx, s):
    ex = CX + s * 25.2
    fill_ellipse(ctx, SHADE, ex, 37.0, 13.4, 20.0, s * 0.12)
    fill_ellipse(ctx, GREY, ex - s * 0.6, 36.0, 12.4, 18.6, s * 0.12)
    fill_ellipse(ctx, EAR_IN_SHADE, ex + s * 1.2, 37.5, 8.6, 14.2, s * 0.12)
    fill_ellipse(ctx, EAR_IN, ex + s * 0.6, 36.8, 7.2, 12.6, s * 0.12)
    # a couple of veins on the inner ear
    set_rgb(ctx, EAR_IN_SHADE)
    ctx.set_line_width(0.7)
    ctx.move_to(ex - s * 3, 28)
    ctx.curve_to(ex + s * 1, 33, ex - s * 1, 40, ex + s * 3, 46)
    ctx.stroke()


def draw_face(ctx, trunk, with_body=True):
    if with_body:
        # body behind the head, and the two front legs with pale toenails
        fill_ellipse(ctx, SHADE, CX, 63.0, 27.0, 17.0)
        fill_ellipse(ctx, GREY, CX - 1.0, 61.5, 25.0, 15.0)
        for lx in (36.0, 60.0):
            ctx.rectangle(lx - 7.5, 62.0, 15.0, 21.5)
            set_rgb(ctx, SHADE)
            ctx.fill()
            ctx.rectangle(lx - 7.0, 62.0, 11.5, 21.0)
            set_rgb(ctx, GREY)
            ctx.fill()
            fill_ellipse(ctx, SHADE, lx, 83.6, 7.6, 2.2)
            for k in (-1, 0, 1):
                fill_ellipse(ctx, NAIL, lx + k * 4.4, 83.4, 1.8, 1.8)
            set_rgb(ctx, DEEP)
            ctx.set_line_width(0.7)
            for wy in (70.0, 74.0):
                ctx.move_to(lx - 5, wy)
                ctx.line_to(lx + 3, wy)
            ctx.stroke()

    draw_ear(ctx, -1)
    draw_ear(ctx, 1)

    # head: a broad dome, lit from the upper left
    fill_ellipse(ctx, SHADE, CX, 32.0, 20.5, 25.6)
    fill_ellipse(ctx, GREY, CX - 1.2, 30.6, 18.6, 23.6)
    fill_ellipse(ctx, LIGHT, CX - 7.0, 16.0, 7.0, 4.0, -0.4)
    # cheeks narrowing into the trunk root
    fill_ellipse(ctx, SHADE, CX, 46.0, 11.0, 8.0)
    fill_ellipse(ctx, GREY, CX - 0.6, 45.0, 10.0, 7.0)

    # eyes with a brow line over each
    for s in (-1, 1):
        ex = CX + s * 9.0
        circle(ctx, EYE, ex, 31.0, 2.4)
        circle(ctx, (255, 255, 255), ex - 0.7, 30.1, 0.8)
        set_rgb(ctx, DEEP)
        ctx.set_line_width(1.0)
        ctx.move_to(ex - 3.5, 27.0 - s * 0.2)
        ctx.curve_to(ex - 1, 25.6, ex + 1, 25.6, ex + 3.5, 27.0 + s * 0.2)
        ctx.stroke()

    raised = trunk is TRUNKS[3]
    if raised:
        fill_ellipse(ctx, DEEP, CX, 52.5, 6.5, 4.4)
        fill_ellipse(ctx, MOUTH, CX, 53.2, 5.2, 3.2)

    # tusks
    for s in (-1, 1):
        tx = CX + s * 8.5
        set_rgb(ctx, TUSK_SHADE)
        ctx.set_line_width(3.4)
        ctx.move_to(tx, 47.0)
        ctx.curve_to(tx + s * 1.5, 52.0, tx + s * 0.5, 55.0, tx - s * 2.0, 57.0)
        ctx.stroke()
        set_rgb(ctx, TUSK)
        ctx.set_line_width(2.0)
        ctx.move_to(tx - 0.4, 47.0)
        ctx.curve_to(tx + s * 1.1 - 0.4, 52.0, tx + s * 0.1 - 0.4, 54.5, tx - s * 2.0 - 0.3, 56.5)
        ctx.stroke()

    draw_trunk(ctx, trunk)


def make():
    sprites, masks = [], []
    for trunk in TRUNKS:
        s, m = cut_sprite(render(96, 96, draw_face, trunk), OUTLINE)
        sprites.append(s)
        masks.append(m)
    return {"ZOU": reduce_palette(strip(sprites), strip(masks), keep=(OUTLINE,)), "ZOU_M": strip(masks), "ICON": icons.window_icon()}
