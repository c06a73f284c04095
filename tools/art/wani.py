"""The crocodile: teal green with a cream belly band, lying flat, both eyes turned to the viewer, tail lifting frame by frame.

The long snout reaches over the left cell with its nostril knob at the tip; the body and tail lie
over the right one. Only the tail moves:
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
RIDGE_LIT = (120, 204, 160)  # a scute's lit top
BACK = (70, 172, 132)  # the soft light along the back
CREST = (30, 122, 100)  # the spikes on the back: a mid teal that leaves both grass and brown ground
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
            CREST,
            [(bx - tx * w, by - ty * w), (bx + tx * w, by + ty * w), (bx + nx * h, by + ny * h)],
        )


def claws(ctx, x, y, spread=1.0):
    for k in (-1, 0, 1):
        cx = x + k * 2.3 * spread
        fill_polygon(ctx, CLAW, [(cx - 1.1, y - 1.8), (cx + 1.1, y - 1.8), (cx + k * 0.6, y + 0.9)])


def leg(ctx, x, y, lean):
    """A short splayed leg: a dark rim parts it from the body, one flat green limb, a foot with three
    pale claws set into it."""
    fx = x + math.sin(lean) * 3
    fill_ellipse(ctx, OUTLINE, x, y + 0.6, 4.8, 3.8, lean)
    fill_ellipse(ctx, OUTLINE, fx, y + 3.4, 5.4, 2.6)
    fill_ellipse(ctx, SHADE, x, y + 0.8, 3.8, 2.8, lean)
    fill_ellipse(ctx, GREEN, x - 0.5, y + 0.1, 3.0, 2.0, lean)
    fill_ellipse(ctx, SHADE, fx, y + 3.4, 4.4, 1.7)
    claws(ctx, fx, y + 5.0)


BODY = (54.5, 42.5, 20.5, 10.0)  # centre and radii of the long flat body


def snout_path(ctx, inset=0.0):
    """The long flat snout, tip on the left: its top falls gently from the skull to the tip."""
    i = inset
    ctx.move_to(44.0, 34.5 + i)
    ctx.curve_to(34.0, 35.5 + i, 22.0, 38.0 + i, 15.0, 38.6 + i)
    ctx.curve_to(11.2 + i, 39.0 + i, 11.2 + i, 45.8 - i, 14.5, 46.4 - i)
    ctx.curve_to(24.0, 48.0 - i, 36.0, 49.6 - i, 44.0, 49.6 - i)
    ctx.close_path()


def draw_wani(ctx, tail):
    draw_tail(ctx, tail)
    ctx.translate(0, -LIFT)
    bx, by, brx, bry = BODY

    # hind leg, behind the body
    leg(ctx, 71.5, 47.5, 0.5)

    # long flat body: flat green, a soft light along the back, the shade under the flank
    fill_ellipse(ctx, SHADE, bx, by, brx, bry)
    fill_ellipse(ctx, GREEN, bx - 0.8, by - 1.2, brx - 1.4, bry - 1.6)
    fill_ellipse(ctx, BACK, bx - 1.5, by - 5.2, brx - 5.0, 2.6)
    # spikes along the back in a mid teal, so the crest still reads on the brown ground
    for x in range(40, 73, 4):
        top = by - bry * math.sqrt(max(0.0, 1 - ((x - bx) / brx) ** 2))
        fill_polygon(ctx, CREST, [(x - 2.2, top + 1.8), (x + 2.2, top + 1.8), (x + 0.7, top - 2.8)])
    # a lighter belly band along the lower body
    ctx.save()
    ellipse(ctx, bx, by, brx - 0.6, bry - 0.6)
    ctx.clip()
    fill_ellipse(ctx, BELLY, bx + 1.0, by + bry - 0.4, brx - 2.0, 3.8)
    ctx.restore()

    # second hind leg and the front legs
    leg(ctx, 60.0, 49.0, 0.25)
    leg(ctx, 41.0, 49.0, 0.3)

    # the skull behind the eyes, a little wider than the snout
    fill_ellipse(ctx, SHADE, 40.5, 38.0, 9.5, 9.5)
    fill_ellipse(ctx, GREEN, 40.0, 37.0, 8.5, 8.4)

    # snout: long and flat, reaching to the left edge, lit along its top
    snout_path(ctx)
    set_rgb(ctx, SHADE)
    ctx.fill()
    snout_path(ctx, 1.0)
    set_rgb(ctx, GREEN)
    ctx.fill()
    fill_ellipse(ctx, SNOUT_TOP, 28.0, 39.6, 14.0, 1.5, 0.09)
    # the nostril knob stands up at the very tip, two dark slits on it
    fill_ellipse(ctx, SHADE, 16.0, 38.6, 3.4, 2.6)
    fill_ellipse(ctx, GREEN, 15.8, 38.2, 2.7, 2.0)
    fill_ellipse(ctx, SNOUT_TOP, 15.4, 37.6, 1.8, 0.9)
    for nx in (14.6, 17.2):
        fill_ellipse(ctx, DEEP, nx, 38.7, 0.7, 0.5)

    # eyes: two low knobbly turrets on the skull, both seen
    for ex in (35.5, 45.0):
        fill_ellipse(ctx, SHADE, ex, 30.6, 5.0, 4.4)
        fill_ellipse(ctx, GREEN, ex - 0.4, 30.0, 4.2, 3.7)
    for ex in (35.5, 45.0):
        fill_ellipse(ctx, EYE_WHITE, ex, 30.8, 3.1, 2.9)
        fill_ellipse(ctx, PUPIL, ex - 0.6, 30.9, 0.9, 2.6)
        # heavy bony lid over the top of each eye gives the sleepy reptile look
        ctx.save()
        ellipse(ctx, ex, 28.0, 4.4, 1.9)
        set_rgb(ctx, SHADE)
        ctx.fill()
        ctx.restore()
        fill_ellipse(ctx, LIGHT, ex - 1.0, 27.2, 2.0, 0.7)

    # the front leg nearest the viewer, under the jaw's corner
    leg(ctx, 30.0, 48.6, -0.25)


# the mouth set pixel by pixel along the snout, from the tip to the corner under the eye
MOUTH_X0, MOUTH_X1 = 14, 40
# a few separate teeth (x, hanging from the upper lip or standing on the lower one); a whole row
# of them at 1x reads as a zipper
TEETH = [(17, "up"), (21, "low"), (25, "up"), (30, "up"), (34, "low")]
# scute highlights on the flank: two clean staggered rows of short lit dashes; (x, y) of the
# dash's left pixel
SCUTES = [(x, 29) for x in range(44, 70, 5)] + [(x, 32) for x in range(46, 70, 5)]


def mouth_rows(x):
    """The upper lip's row and the gum's depth at column x: a long straight line that sags a little
    in the middle and turns up at the corner, the crocodile's grin."""
    t = (x - MOUTH_X0) / (MOUTH_X1 - MOUTH_X0)
    lip = 36 + round(1.0 * 4 * t * (1 - t)) - (1 if t > 0.9 else 0)
    depth = 1 if 0.08 < t < 0.85 else 0
    return lip, depth


def set_details(sprite):
    """The small parts that must sit on exact pixels: the open mouth and its teeth, the scutes."""
    out = sprite.copy()
    for x in range(MOUTH_X0, MOUTH_X1 + 1):
        lip, depth = mouth_rows(x)
        out[lip, x] = DEEP
        out[lip + 1 : lip + 1 + depth, x] = GUM
    for x, side in TEETH:
        lip, depth = mouth_rows(x)
        if side == "up":
            out[lip + 1, x] = TOOTH
        else:
            out[lip + depth, x] = TOOTH
    for x, y in SCUTES:
        out[y, x : x + 2] = RIDGE_LIT
    return out


def make():
    sprites, masks = [], []
    for tail in TAILS:
        s, m = cut_sprite(render(96, 64, draw_wani, tail), OUTLINE)
        sprites.append(set_details(s))
        masks.append(m)
    keep = (OUTLINE, TOOTH, GUM, RIDGE_LIT, CLAW)
    return {"WANI": reduce_palette(strip(sprites), strip(masks), keep=keep), "WANI_M": strip(masks)}
