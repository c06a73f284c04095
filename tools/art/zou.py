"""The elephant, seen from the front and filling its 2 x 2 cells, and the window icon (drawn in icons.py).

Only the trunk moves: 0 hanging straight down, 1 swung to the left, 2 curled further left and up,
3 raised beside the eye (the open mouth shows under it). The tip moves about as far at every step.
"""

import math

import cairo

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
MOUTH = (236, 112, 128)
MOUTH_DEEP = (150, 50, 66)
RIM_LIT = (100, 102, 116)
OUTLINE = (34, 36, 48)  # as dark as the rest of the cast's outlines, round the body as round the trunk

CX = 48.0

# trunk centre lines as Bezier segments from the root between the eyes
TRUNKS = [
    [((48.0, 42.0), (48.0, 56.0), (47.5, 69.0), (48.5, 79.0)), ((48.5, 79.0), (49.0, 81.0), (51.0, 81.5), (52.5, 80.5))],
    [((48.0, 42.0), (48.0, 58.0), (43.0, 69.0), (34.0, 71.0)), ((34.0, 71.0), (30.0, 71.5), (27.5, 69.5), (27.0, 66.0))],
    [((48.0, 43.0), (46.5, 60.0), (33.0, 63.0), (28.5, 54.0)), ((28.5, 54.0), (26.5, 50.0), (26.5, 46.0), (28.5, 43.0))],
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
    # a rim first: grey on grey, the trunk would melt into the face without it (not at the root,
    # which grows out of the face). It is the body's own dark grey, not the figure's near-black
    # outline, and lighter on the lit upper left, so the trunk belongs to the head
    rim = list(zip(pts, radii))[4:]
    for (x, y), r in rim:
        circle(ctx, DEEP, x + 0.3, y, r + 1.3)
    for (x, y), r in rim:
        circle(ctx, RIM_LIT, x - 0.45, y - 0.45, r + 0.95)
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
    # the inner ear: a soft pink, deeper towards the head where the ear folds in
    ctx.save()
    ctx.translate(ex + s * 0.9, 37.2)
    ctx.rotate(s * 0.12)
    ctx.scale(8.4, 14.0)
    ctx.arc(0, 0, 1.0, 0, 2 * math.pi)
    ctx.restore()
    g = cairo.RadialGradient(ex - s * 0.8, 34.0, 1.0, ex + s * 2.0, 38.0, 14.0)
    g.add_color_stop_rgb(0.0, *(v / 255 for v in EAR_IN))
    g.add_color_stop_rgb(0.55, *(v / 255 for v in EAR_IN))
    g.add_color_stop_rgb(1.0, *(v / 255 for v in EAR_IN_SHADE))
    ctx.set_source(g)
    ctx.fill()


def draw_face(ctx, trunk, with_body=True):
    if with_body:
        # body behind the head, and the two front legs with pale toenails
        fill_ellipse(ctx, SHADE, CX, 63.0, 27.0, 17.0)
        fill_ellipse(ctx, GREY, CX - 1.0, 61.5, 25.0, 15.0)
        for lx in (36.0, 60.0):
            ctx.rectangle(lx - 7.5, 62.0, 15.0, 21.5)
            set_rgb(ctx, SHADE)
            ctx.fill()
            # each leg rounded by the light: lit on its left, in shade on its right
            ctx.rectangle(lx - 7.0, 62.0, 11.5, 21.0)
            g = cairo.LinearGradient(lx - 7.0, 0, lx + 4.5, 0)
            g.add_color_stop_rgb(0.0, *(v / 255 for v in GREY))
            g.add_color_stop_rgb(0.5, *(v / 255 for v in GREY))
            g.add_color_stop_rgb(1.0, *(v / 255 for v in SHADE))
            ctx.set_source(g)
            ctx.fill()
            # the shade of the body falls on the top of the leg
            ctx.rectangle(lx - 7.5, 62.0, 15.0, 5.0)
            g = cairo.LinearGradient(0, 62.0, 0, 67.0)
            g.add_color_stop_rgba(0.0, *(v / 255 for v in DEEP), 0.6)
            g.add_color_stop_rgba(1.0, *(v / 255 for v in DEEP), 0.0)
            ctx.set_source(g)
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

        # the head throws its shade down onto the chest
        fill_ellipse(ctx, SHADE, CX + 1.5, 58.5, 19.0, 7.5)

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
        # the open mouth, set right of the trunk's root so the raised trunk does not hide it:
        # a dark lip, the deep throat, a pink tongue lit from the upper left
        fill_ellipse(ctx, DEEP, CX + 3.0, 54.4, 7.2, 5.0)
        fill_ellipse(ctx, MOUTH_DEEP, CX + 3.0, 54.6, 5.9, 3.8)
        fill_ellipse(ctx, MOUTH, CX + 2.6, 56.2, 4.6, 2.1)
        fill_ellipse(ctx, (248, 160, 170), CX + 1.6, 55.6, 1.8, 0.8)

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
