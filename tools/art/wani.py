"""The crocodile: teal green with a cream belly, lying flat, its broad head turned to the viewer, tail lifting frame by frame.

The head sits over the left cell and the body and tail over the right one. Only the tail moves:
0 straight out to the right, 1 raised about 25 degrees, 2 about 50, 3 curled upright: even steps.
"""

import math

import numpy as np

from common import (
    bezier_points,
    circle,
    cut_sprite,
    reduce_palette,
    ellipse,
    fill_ellipse,
    fill_polygon,
    render,
    set_rgb,
    strip,
)

# a clean green-teal, bluer than the yellow-green grass so it leaves it; a pale cream belly
GREEN = (40, 150, 114)
SHADE = (22, 102, 86)
DEEP = (10, 62, 56)
LIGHT = (128, 212, 164)
SNOUT_TOP = (84, 184, 142)  # the upper jaw's top, between the green and the light
BELLY = (232, 224, 168)
EYE_WHITE = (250, 250, 244)
PUPIL = (12, 14, 10)
CLAW = (178, 226, 206)  # pale teal: at 1x white claws read as loose specks under the feet
TOOTH = (250, 248, 236)
GUM = (74, 22, 30)  # the dark gum between the jaws
RIDGE_LIT = (150, 226, 180)  # a scute's lit top
RIDGE_DARK = (18, 88, 74)  # and its shaded lower side
OUTLINE = (8, 30, 34)
LIFT = 7.0  # the body rides this much higher than drawn below, so it fills its cells

# tail centre lines: lists of Bezier segments from the root at the rump
# (already lifted: the tail may not rise above row 5); even steps from frame to frame
TAILS = [
    [((68, 35), (77, 36), (85, 37.5), (91.2, 38.5))],
    [((68, 35), (76, 34.2), (83.5, 30.2), (89.6, 25.0))],
    # halfway between the raised and the curled tail: rising, its tip starting to hook over
    [((68, 35), (78, 34.5), (86, 30), (88.5, 22.5)), ((88.5, 22.5), (89.5, 18.5), (87.5, 15.5), (84.0, 16.0))],
    [((68, 35), (81, 33), (89, 23), (85, 13.0)), ((85, 13.0), (82, 7.5), (75, 8.0), (75.0, 13.5))],
]


def tail_path(segments, n=14):
    pts = []
    for seg in segments:
        p = bezier_points(*seg, n)
        pts.extend(p if not pts else p[1:])
    return pts


def draw_tail(ctx, segments):
    pts = tail_path(segments)
    n = len(pts)
    radii = [6.6 - 4.8 * i / (n - 1) for i in range(n)]
    for (x, y), r in zip(pts, radii):
        circle(ctx, SHADE, x, y, r)
    for (x, y), r in zip(pts, radii):
        circle(ctx, GREEN, x - 0.5, y - 0.6, r * 0.74)
    for (x, y), r in zip(pts, radii):
        circle(ctx, LIGHT, x - r * 0.3, y - r * 0.38, r * 0.26)
    # a row of spikes along the upper side of the tail, the crocodile's saw-toothed back
    for i in range(1, n - 2, 2):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i + 1]
        dx, dy = x1 - x0, y1 - y0
        d = math.hypot(dx, dy) or 1.0
        tx, ty = dx / d, dy / d
        nx, ny = ty, -tx  # normal to the left of the running direction: the top while it runs right
        x, y = pts[i]
        r = radii[i]
        h = max(1.6, r * 0.85)
        w = max(1.0, r * 0.45)
        bx, by = x + nx * r * 0.8, y + ny * r * 0.8
        fill_polygon(
            ctx,
            DEEP,
            [(bx - tx * w, by - ty * w), (bx + tx * w, by + ty * w), (bx + nx * h, by + ny * h)],
        )


def claws(ctx, x, y, spread=1.0):
    for k in (-1, 0, 1):
        cx = x + k * 2.3 * spread
        fill_polygon(ctx, CLAW, [(cx - 1.1, y - 1.8), (cx + 1.1, y - 1.8), (cx + k * 0.6, y + 0.9)])


def leg(ctx, x, y, lean):
    """A short splayed leg: upper limb from the body, a flat foot with three pale claws set into it."""
    fill_ellipse(ctx, SHADE, x, y, 5.6, 4.2, lean)
    fill_ellipse(ctx, GREEN, x - 0.6, y - 0.8, 4.4, 3.0, lean)
    fill_ellipse(ctx, SHADE, x + math.sin(lean) * 3, y + 3.4, 5.2, 2.4)
    claws(ctx, x + math.sin(lean) * 3, y + 5.0)


def draw_wani(ctx, tail):
    draw_tail(ctx, tail)
    ctx.translate(0, -LIFT)

    # hind leg, behind the body
    leg(ctx, 70.5, 47.0, 0.5)

    # long flat body
    fill_ellipse(ctx, SHADE, 52, 42.5, 21.5, 10.0)
    fill_ellipse(ctx, GREEN, 51, 41.2, 20.0, 8.4)
    # the underside of the flank in shade; the light runs along the top of the back
    fill_ellipse(ctx, SHADE, 53, 46.4, 18.0, 3.2)
    fill_ellipse(ctx, LIGHT, 49, 36.4, 17.0, 1.9)
    # spikes along the back and two rows of scales
    for x in range(38, 72, 4):
        top = 42.5 - 10.0 * math.sqrt(max(0.0, 1 - ((x - 52) / 21.5) ** 2))
        fill_polygon(ctx, DEEP, [(x - 1.9, top + 1.6), (x + 1.9, top + 1.6), (x + 0.6, top - 2.6)])
    # pale belly showing along the ground line
    fill_ellipse(ctx, BELLY, 55, 49.6, 13.0, 2.4)

    # second hind leg and the front legs
    leg(ctx, 56, 48.6, 0.25)
    leg(ctx, 16.8, 47.6, -0.35)
    leg(ctx, 44.5, 48.4, 0.3)

    # head: a flat skull with two low, knobbly eye turrets; the wide toothy snout below faces the viewer
    fill_ellipse(ctx, SHADE, 30.5, 37.0, 15.5, 9.0)
    fill_ellipse(ctx, GREEN, 30.0, 36.0, 14.2, 7.8)
    fill_ellipse(ctx, LIGHT, 30.5, 33.4, 6.0, 1.5)
    for ex in (24.0, 37.0):
        fill_ellipse(ctx, SHADE, ex, 30.6, 5.4, 4.6)
        fill_ellipse(ctx, GREEN, ex - 0.4, 30.0, 4.6, 3.9)
    for ex in (24.0, 37.0):
        fill_ellipse(ctx, EYE_WHITE, ex, 30.8, 3.3, 3.0)
        fill_ellipse(ctx, PUPIL, ex + 0.3, 30.9, 0.9, 2.7)
        # heavy bony lid over the top of each eye gives the sleepy reptile look
        ctx.save()
        ellipse(ctx, ex, 28.0, 4.6, 1.9)
        set_rgb(ctx, SHADE)
        ctx.fill()
        ctx.restore()
        for k in (-1, 1):
            circle(ctx, DEEP, ex + k * 2.6, 26.6, 0.9)
        fill_ellipse(ctx, LIGHT, ex - 1.0, 27.2, 2.0, 0.7)

    # snout: a crease parts it from the skull; its top a lighter plate lit from the upper left,
    # the nostrils at its tip, a dark jaw line over the teeth
    fill_ellipse(ctx, SHADE, 29.6, 46.6, 19.0, 7.4)
    fill_ellipse(ctx, GREEN, 29.4, 42.4, 18.0, 5.6)
    set_rgb(ctx, SHADE)
    ctx.set_line_width(1.1)
    ctx.move_to(16.0, 39.2)
    ctx.curve_to(22.0, 37.0, 38.0, 37.0, 44.0, 39.2)
    ctx.stroke()
    fill_ellipse(ctx, SNOUT_TOP, 28.6, 41.6, 14.5, 2.9)
    fill_ellipse(ctx, LIGHT, 25.0, 40.6, 8.0, 1.2)
    # the nostrils: two small dark slits close together at the very tip of the snout, on one low
    # lit knob, far smaller than the eyes and nowhere near their spacing
    fill_ellipse(ctx, GREEN, 29.9, 43.9, 3.2, 1.2)
    fill_ellipse(ctx, SNOUT_TOP, 29.4, 43.4, 2.6, 0.8)
    for nx in (28.5, 31.3):
        fill_ellipse(ctx, DEEP, nx, 43.9, 0.75, 0.5)
    # front claws in front of the snout corners
    claws(ctx, 14.8, 52.4)


# the mouth set pixel by pixel: the upper lip's row at each end and at the middle, where it sags
MOUTH_X0, MOUTH_X1 = 12, 45
# a few separate teeth (x, hanging from the upper lip or standing on the lower one); a whole row
# of them at 1x reads as a zipper
TEETH = [(16, "up"), (20, "low"), (24, "up"), (33, "up"), (37, "low"), (41, "up")]
# scutes on the flank: two staggered rows, each a lit top over a shaded lower side, so they read
# as ridges rather than holes; (x, y) of the lit top's left pixel
SCUTES = [(x, 31) for x in range(48, 70, 6)] + [(x, 34) for x in range(51, 70, 6)]


def mouth_rows(x):
    """The upper lip's row and the gum's depth at column x: deepest in the middle, closing to a
    single dark line at the corners."""
    t = (x - MOUTH_X0) / (MOUTH_X1 - MOUTH_X0)
    bump = 4 * t * (1 - t)
    return 38 + round(2.2 * bump), 1 + round(1.2 * bump)


def set_details(sprite):
    """The small parts that must sit on exact pixels: the open mouth and its teeth, the scutes."""
    out = sprite.copy()
    for x in range(MOUTH_X0, MOUTH_X1 + 1):
        lip, depth = mouth_rows(x)
        out[lip, x] = DEEP
        out[lip + 1 : lip + 1 + depth, x] = GUM
        out[lip + 1 + depth, x] = SNOUT_TOP
        out[lip + 2 + depth : 44, x] = SHADE
    for x, side in TEETH:
        lip, depth = mouth_rows(x)
        if side == "up":
            out[lip + 1 : lip + 1 + min(depth, 2), x] = TOOTH
        else:
            out[lip + depth, x] = TOOTH
    for x, y in SCUTES:
        out[y, x : x + 2] = RIDGE_LIT
        out[y + 1, x + 1 : x + 3] = RIDGE_DARK  # the shade falls to the lower right
    return out


def make():
    sprites, masks = [], []
    for tail in TAILS:
        s, m = cut_sprite(render(96, 64, draw_wani, tail), OUTLINE)
        sprites.append(set_details(s))
        masks.append(m)
    keep = (OUTLINE, TOOTH, GUM, RIDGE_LIT, RIDGE_DARK, CLAW)
    return {"WANI": reduce_palette(strip(sprites), strip(masks), keep=keep), "WANI_M": strip(masks)}
