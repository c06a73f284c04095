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
    stroke_line,
)

# a clean green-teal, bluer than the yellow-green grass so it leaves it; a pale cream belly
GREEN = (40, 150, 114)
SHADE = (22, 102, 86)
DEEP = (10, 62, 56)
LIGHT = (128, 212, 164)
SNOUT_TOP = (84, 184, 142)  # the upper jaw's top, between the green and the light
BELLY = (232, 224, 168)
EYE_WHITE = (250, 248, 236)  # the teeth's white: one colour less
PUPIL = (8, 30, 34)  # the outline's dark: one colour less
TOOTH = (250, 248, 236)
CLAW = TOOTH  # white claws, set at the tips of the toes so they never float under the feet
BELLY_SHADE = (186, 184, 128)  # the belly band's lower, turned-away edge
GUM = (74, 22, 30)  # the dark gum between the jaws
RIDGE_LIT = LIGHT  # a scute's lit top: the same light green as the rest
FLANK = (64, 170, 130)  # the flanks, lighter than the back band above them
CREST = (30, 122, 100)  # the spikes and the darker back band: a mid teal that leaves both grass and brown ground
OUTLINE = (8, 30, 34)
LIFT = 7.0  # the body rides this much higher than drawn below, so it fills its cells

# tail centre lines: lists of Bezier segments from the root at the rump
# (already lifted: the tail may not rise above row 5); even steps from frame to frame
TAILS = [
    [((68, 35), (77, 36), (85, 37.5), (91.2, 38.5))],
    [((68, 35), (77, 34.2), (84.5, 29.0), (89.8, 21.5))],
    # halfway between the raised and the curled tail: rising, its tip starting to hook over
    [((68, 35), (79, 34), (88, 27.5), (88.6, 17.0)), ((88.6, 17.0), (88.9, 12.4), (87.2, 10.2), (84.4, 10.6))],
    [((68, 35), (81, 33), (89, 23), (85, 13.0)), ((85, 13.0), (82, 7.5), (75, 8.0), (75.0, 13.5))],
]


def tail_path(segments, n=14):
    pts = []
    for seg in segments:
        p = bezier_points(*seg, n)
        pts.extend(p if not pts else p[1:])
    return pts


TAIL_SCUTES = []  # lit scute pixels along the tail's back band, set on exact pixels afterwards


def tail_shape(segments):
    """Points, radii and upper normals along the tail: it tapers to a point, no round knob at the tip."""
    pts = tail_path(segments)
    n = len(pts)
    radii = [6.6 - 6.2 * (i / (n - 1)) ** 1.1 for i in range(n)]
    normals = []
    for i in range(n):
        (x0, y0), (x1, y1) = pts[max(0, i - 1)], pts[min(n - 1, i + 1)]
        d = math.hypot(x1 - x0, y1 - y0) or 1.0
        normals.append(((y1 - y0) / d, -(x1 - x0) / d))  # the top while it runs right
    return pts, radii, normals


def tail_skin(ctx, pts, radii, normals, last):
    """The tail's colours over its shaded base, from the root to point index last."""
    n = len(pts)
    for (x, y), r in zip(pts[:last], radii):
        circle(ctx, GREEN, x - 0.5, y - 0.6, r * 0.74)
    # the belly band runs on along the underside of the tail's first half
    for i in range(1, min(n // 2, last)):
        nx, ny = normals[i]
        r = radii[i]
        circle(ctx, BELLY, pts[i][0] - nx * r * 0.5, pts[i][1] - ny * r * 0.5, r * 0.34)
    # the body's dark back band runs on up the tail to its point
    for (x, y), r, (nx, ny) in zip(pts[:last], radii, normals):
        circle(ctx, CREST, x + nx * r * 0.42, y + ny * r * 0.42, r * 0.5)
    # a dark edge along the tail's top, carrying on the back's: it parts the tail from both grounds,
    # and being one smooth band of discs the inner curve of a curled tail stays smooth
    for (x, y), r, (nx, ny) in zip(pts[:last], radii, normals):
        d = max(0.0, r - 1.0)
        circle(ctx, DEEP, x + nx * d, y + ny * d, min(r, 1.1))


def draw_tail(ctx, segments):
    pts, radii, normals = tail_shape(segments)
    n = len(pts)
    for (x, y), r in zip(pts, radii):
        circle(ctx, SHADE, x, y, r)
    tail_skin(ctx, pts, radii, normals, n)
    TAIL_SCUTES.clear()
    for i in range(1, n - 3, 4):
        nx, ny = normals[i]
        x, y = pts[i]
        r = radii[i]
        if r > 2.0:
            TAIL_SCUTES.append((round(x + nx * r * 0.35 - 0.5), round(y + ny * r * 0.35 - 0.5)))


def tail_root(ctx, segments):
    """The tail's root again over the rump, so the body's shaded end leaves no seam across it."""
    ctx.save()
    ctx.translate(0, LIFT)  # the tail's points are already lifted
    ctx.rectangle(70.0, 0, 30, 64)
    ctx.clip()
    tail_skin(ctx, *tail_shape(segments), 4)
    ctx.restore()


FEET = []  # (x where the toes start, row of the middle toe, ahead, colour, near) of each foot drawn


def leg(ctx, x, y, ahead, near=True):
    """A short, thick bent leg splayed out to the side, drawn as one solid shape: a rounded
    shoulder (or hip) on the flank, the upper limb down and back to one clear elbow (or knee), the
    lower limb down to a flat foot that points ahead (-1 left, +1 right). A mid-teal fill with a
    dark edge all round and a shaded back, so it reads at 1x as a leg and not as a line. A far leg
    is smaller, drawn in shade behind the body."""
    s = 1.0 if near else 0.8
    body = GREEN if near else SHADE
    ex, ey = x - ahead * 2.6 * s, y + 2.2 * s  # the elbow, bent back against the foot
    kx, ky = x + ahead * 0.4 * s, y + 5.0 * s  # the ankle
    w = 4.4 * s  # the limb's width
    ctx.set_line_cap(1)  # round
    ctx.set_line_join(1)

    def limb(colour, width, dx=0.0, dy=0.0):
        set_rgb(ctx, colour)
        ctx.set_line_width(width)
        ctx.move_to(x + dx, y - 2.0 + dy)
        ctx.line_to(ex + dx, ey + dy)
        ctx.line_to(kx + dx, ky + dy)
        ctx.stroke()

    # the flat foot lies on the ground and reaches ahead of the ankle, under the limb's edge
    fx = kx + ahead * 1.8 * s
    fill_ellipse(ctx, OUTLINE, fx, ky + 1.3, 3.8 * s, 2.1)
    fill_ellipse(ctx, body, fx, ky + 1.1, 3.0 * s, 1.2)
    limb(OUTLINE, w + 2.0)
    # the shoulder or hip: a rounded bulge on the flank that the limb grows out of
    fill_ellipse(ctx, OUTLINE, x, y - 2.4, 3.9 * s, 3.4 * s)
    fill_ellipse(ctx, SHADE if near else DEEP, x, y - 2.4, 2.9 * s, 2.5 * s)
    limb(SHADE if near else DEEP, w)
    fill_ellipse(ctx, body, x - 0.5, y - 2.9, 2.3 * s, 1.9 * s)
    limb(body, w - 1.6, -0.5, -0.5)
    fill_ellipse(ctx, body, fx - 0.3, ky + 0.9, 2.6 * s, 0.9)
    if near:
        # the lit upper edge of the shoulder, from the upper left
        fill_ellipse(ctx, FLANK, x - 1.2, y - 3.9, 1.5, 0.8, -0.5)
    # the toes are set on exact pixels afterwards (set_details): here only where they start
    FEET.append((round(fx + ahead * 1.8 * s), round(ky + 1.3 - LIFT), ahead, body, near))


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

    # the far legs, behind the body: splayed out, the front one at the shoulder
    leg(ctx, 70.0, 47.0, 1, near=False)
    leg(ctx, 43.0, 47.0, -1, near=False)

    # long flat body: a darker back band over lighter flanks, a pale belly band along the bottom
    fill_ellipse(ctx, SHADE, bx, by, brx, bry)
    fill_ellipse(ctx, GREEN, bx - 0.8, by - 1.2, brx - 1.4, bry - 1.6)
    # spikes along the back in a mid teal, so the crest still reads on the brown ground
    for x in range(40, 73, 4):
        top = by - bry * math.sqrt(max(0.0, 1 - ((x - bx) / brx) ** 2))
        fill_polygon(ctx, DEEP, [(x - 2.2, top + 1.8), (x + 2.2, top + 1.8), (x + 0.7, top - 2.8)])
    ctx.save()
    ellipse(ctx, bx, by, brx - 0.6, bry - 0.6)
    ctx.clip()
    fill_ellipse(ctx, FLANK, bx - 1.0, by + 1.0, brx - 1.6, bry - 2.6)
    fill_ellipse(ctx, CREST, bx, by - bry + 1.0, brx + 2.0, 6.2)
    fill_ellipse(ctx, LIGHT, bx - 3.0, by + 1.6, brx - 6.0, 1.2)  # the flank's lit upper edge
    fill_ellipse(ctx, BELLY, bx + 1.0, by + bry - 1.4, brx + 2.0, 4.2)
    fill_ellipse(ctx, BELLY_SHADE, bx + 2.0, by + bry + 0.4, brx, 2.4)
    # a dark edge along the top of the back, under the spikes, carried on up the tail
    top_edge = [(bx + (brx - 0.2) * math.cos(a), by + (bry - 0.2) * math.sin(a))
                for a in np.linspace(math.pi * 1.08, math.pi * 1.97, 40)]
    ctx.set_line_cap(1)
    stroke_line(ctx, DEEP, top_edge, 2.2)
    ctx.restore()

    tail_root(ctx, tail)

    # the near legs, over the body
    leg(ctx, 64.5, 49.0, 1)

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
    # the lower jaw is lighter, the belly band starting under its chin
    ctx.save()
    snout_path(ctx, 1.0)
    ctx.clip()
    fill_polygon(ctx, SNOUT_TOP, [(10, 45.0), (44, 46.2), (44, 52), (10, 52)])
    fill_polygon(ctx, BELLY, [(12, 47.0), (44, 48.4), (44, 52), (12, 52)])
    ctx.restore()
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
        # the socket; the eye and its lid are set on exact pixels afterwards (set_details)
        fill_ellipse(ctx, SHADE, ex, 31.2, 2.9, 2.4)
        fill_ellipse(ctx, LIGHT, ex - 1.0, 27.0, 2.0, 0.7)

    # the near front leg, at the shoulder behind the jaw's corner
    leg(ctx, 48.0, 49.5, -1)


# the mouth set pixel by pixel along the snout, from the tip to the corner under the eye
MOUTH_X0, MOUTH_X1 = 14, 40
# four clear teeth, each 1x2 hanging from the upper lip over the dark gum; a whole row of them at
# 1x reads as a zipper
TEETH = [18, 23, 28, 33]
# scutes on the dark back band: two staggered rows of bumps, each a 2 px lit top over a 1 px shade
# to its lower right; (x, y) of the bump's left pixel
SCUTES = [(x, 27) for x in range(44, 70, 5)] + [(x, 30) for x in range(41, 72, 5)]
# the eyes: the top-left pixel of each 3x3 eye, under a dark lid one pixel wider on each side
EYES = [(34, 23), (44, 23)]
# toe rows (from the foot's middle row down) and how far each reaches; claws only at the two
# lower tips of a near foot, so they read as claws and never as a cluster of white dots
TOES = [(-1, 2, False), (0, 3, True), (1, 2, True)]
FAR_TOES = [(0, 2, False), (1, 1, False)]


def mouth_rows(x):
    """The upper lip's row and the gum's depth at column x: a long straight line that sags a little
    in the middle and turns up at the corner, the crocodile's grin."""
    t = (x - MOUTH_X0) / (MOUTH_X1 - MOUTH_X0)
    lip = 35 + round(1.0 * 4 * t * (1 - t)) - (1 if t > 0.9 else 0)
    depth = 1 if 0.08 < t < 0.85 else 0
    return lip, depth


def set_details(sprite, mask):
    """The small parts that must sit on exact pixels: the open mouth and its teeth, the scutes, the
    toes with their white claws."""
    out, m = sprite.copy(), mask.copy()
    for x in range(MOUTH_X0, MOUTH_X1 + 1):
        lip, depth = mouth_rows(x)
        out[lip, x] = DEEP
        out[lip + 1 : lip + 1 + depth, x] = GUM
        # below the gum the lower jaw is lighter, the belly band under it, down to the outline
        for k, y in enumerate(range(lip + 1 + depth, lip + 6)):
            if (out[y, x] == OUTLINE).all() or m[y, x].any():
                break
            out[y, x] = SNOUT_TOP if k == 0 else BELLY
    for x in TEETH:
        lip, _ = mouth_rows(x)
        out[lip + 1 : lip + 3, x] = TOOTH
    for x, y in EYES:
        out[y : y + 3, x : x + 3] = EYE_WHITE
        out[y + 1 : y + 3, x + 1] = PUPIL  # a slit, clear of the lid so the white shows over it
        out[y - 1, x - 1 : x + 4] = DEEP
        out[y - 1, x : x + 3] = OUTLINE  # the lid: darkest right over the eye
    for x, y in SCUTES:
        if m[y : y + 2, x : x + 3].any():
            continue  # past the back's end, where the tail rises
        out[y, x : x + 2] = RIDGE_LIT
        out[y + 1, x + 1 : x + 3] = DEEP
    for x, y in TAIL_SCUTES:
        if not m[y, x].any():
            out[y, x] = RIDGE_LIT
    for x0, row, ahead, body, near in FEET:
        toe_px = []
        for dy, reach, claw in TOES if near else FAR_TOES:
            y = row + dy
            for j in range(reach):
                out[y, x0 + ahead * j] = body
                toe_px.append((y, x0 + ahead * j))
            tip = x0 + ahead * reach
            out[y, tip] = CLAW if claw else body
            toe_px.append((y, tip))
        for y, x in toe_px:
            m[y, x] = 0
        # a dark rim round the whole foot parts it from the ground
        for y, x in toe_px:
            for yy, xx in ((y - 1, x), (y + 1, x), (y, x + ahead)):
                if (yy, xx) not in toe_px and (m[yy, xx].any() or not out[yy, xx].any()):
                    out[yy, xx] = OUTLINE
                    m[yy, xx] = 0
    return out, m


def make():
    sprites, masks = [], []
    for tail in TAILS:
        FEET.clear()
        s, m = cut_sprite(render(96, 64, draw_wani, tail), OUTLINE)
        s, m = set_details(s, m)
        sprites.append(s)
        masks.append(m)
    keep = (OUTLINE, TOOTH, GUM, RIDGE_LIT, DEEP)
    sheet = merge_close(reduce_palette(strip(sprites), strip(masks), keep=keep), strip(masks))
    return {"WANI": sheet, "WANI_M": strip(masks)}


def merge_close(sprite, mask, near=30.0, grey=24.0):
    """After the reduction: a colour within a few steps of another one, or a washed-out grey that
    a blend of green and cream leaves at a joint, takes the nearest clean colour instead; so does a
    dark that the sharpening left a shade off the outline or the back's dark edge."""
    fig = (mask == 0).all(axis=2) & (sprite != 0).any(axis=2)
    out = sprite.copy()
    cols, counts = np.unique(out[fig], axis=0, return_counts=True)
    order = np.argsort(-counts)
    kept = []
    for c in cols[order].astype(float):
        r, g, b = c
        washed = g > 100 and g - r < grey and g - b < grey and r < 200  # a grey between green and cream
        dists = [np.abs(c - k).sum() for k in kept]
        twin = min(dists, default=near) < 8 or c.sum() < 45
        if kept and (washed or twin or (min(dists) < near and c.sum() > 240)):
            target = kept[int(np.argmin(dists))]
            sel = fig & (out == c.astype(np.uint8)).all(axis=2)
            out[sel] = target.astype(np.uint8)
        else:
            kept.append(c)
    return out
