"""The crocodile: lying flat on its belly, its head turned to the viewer at the left, the body going
back to the right behind it, the tail lifting frame by frame.

The head is seen from the front: a broad flat snout with the nostrils on a knob at its front, a
wide grinning mouth with a row of white teeth, a cream lower jaw, and two big eyes raised on top
of the head under heavy lids. The body lies behind the head in a slight three-quarter view, its
back lit along the top with two rows of raised scutes, its flank in shade, a cream belly where it
meets the ground. The legs are splayed out sideways flat on the ground, bent at the elbow, each
foot with white claws. Only the tail moves: 0 straight out to the right, 1 slightly raised,
2 raised steeply, 3 curled upright, in even steps of one pose, always the same length and taper.
"""

import math

import numpy as np

from common import (
    circle,
    cut_sprite,
    ellipse,
    fill_ellipse,
    reduce_palette,
    render,
    set_rgb,
    strip,
)

# a teal green, bluer than the yellow-green grass so it leaves it, still plainly green
GREEN = (44, 150, 108)
SHADE = (24, 104, 84)
DEEP = (12, 64, 58)
LIGHT = (112, 198, 140)
SHINE = (178, 230, 176)  # the brightest glint on the lit top of the head and the back
BELLY = (236, 226, 170)
BELLY_SHADE = (184, 180, 124)
EYE_WHITE = (250, 248, 236)
TOOTH = EYE_WHITE
CLAW = EYE_WHITE
OUTLINE = (8, 30, 34)
PUPIL = OUTLINE
GUM = (96, 28, 36)  # the dark mouth between the teeth

# the body: centre, radii and tilt (its far end, to the right, lies a little higher)
BODY = (54.5, 31.5, 17.5, 15.0, -0.08)

# the tail: where it leaves the rump, its length and its radius from root to tip, the same in
# every frame; the poses bend it more and more from the root towards the tip
TAIL_ROOT = (62.0, 37.5)
TAIL_STEPS = 60


def tail_radius(s):
    return 0.7 + 6.0 * (1.0 - s) ** 0.85


# each pose: how far the tail turns up beyond the rump, how far its end curls on over, and its
# length on the picture (straight out it runs away from the viewer and looks shorter than raised)
TAIL_POSES = [(0.0, 0.0, 30.0), (27.0, 6.0, 31.5), (55.0, 24.0, 35.0), (68.0, 215.0, 42.0)]


def tail_points(k):
    """Centre line of the tail in pose k (0..3): level inside the rump, then turning up, its end
    curling over."""
    lift, curl, length = TAIL_POSES[k]
    lift, curl = math.radians(lift), math.radians(curl)
    x, y = TAIL_ROOT
    pts = [(x, y)]
    ds = length / TAIL_STEPS
    for i in range(TAIL_STEPS):
        s = (i + 0.5) / TAIL_STEPS
        a = lift * min(1.0, max(0.0, (s - 0.18) / 0.14)) + curl * max(0.0, (s - 0.7) / 0.3) ** 1.2
        x += math.cos(a) * ds
        y -= math.sin(a) * ds
        pts.append((x, y))
    return pts


def normals_of(pts):
    """Unit normals on the upper side of a path that runs to the right (its back)."""
    out = []
    n = len(pts)
    for i in range(n):
        (x0, y0), (x1, y1) = pts[max(0, i - 1)], pts[min(n - 1, i + 1)]
        d = math.hypot(x1 - x0, y1 - y0) or 1.0
        out.append(((y1 - y0) / d, -(x1 - x0) / d))
    return out


def draw_tail(ctx, k):
    pts = tail_points(k)
    n = len(pts)
    radii = [tail_radius(i / (n - 1)) for i in range(n)]
    nrm = normals_of(pts)
    for (x, y), r in zip(pts, radii):
        circle(ctx, OUTLINE, x, y, r + 0.9)
    for (x, y), r in zip(pts, radii):
        circle(ctx, SHADE, x, y, r)
    # the lit side faces the upper left whatever way the tail turns
    for (x, y), r in zip(pts, radii):
        circle(ctx, GREEN, x - 0.35 * r, y - 0.35 * r, r * 0.7)
    for (x, y), r in zip(pts, radii):
        circle(ctx, LIGHT, x - 0.5 * r, y - 0.5 * r, r * 0.3)
    # the cream underside along its first half, while it lies low
    for i in range(4, n // 2):
        (x, y), r, (nx, ny) = pts[i], radii[i], nrm[i]
        if ny < -0.5 and x > 79.0:  # only while the underside still faces the ground, past the leg
            circle(ctx, BELLY_SHADE, x - nx * r * 0.62, y - ny * r * 0.62, r * 0.3)
    # a crest of small ridges along the top, each lit on its upper left and shaded on its lower right
    for i in range(8, n - 6, 6):
        (x, y), r, (nx, ny) = pts[i], radii[i], nrm[i]
        cx, cy = x + nx * r * 0.8, y + ny * r * 0.8
        sz = 0.55 + 0.2 * r
        circle(ctx, DEEP, cx + 0.45, cy + 0.45, sz)
        circle(ctx, LIGHT, cx - 0.25, cy - 0.25, sz * 0.8)


def scute(ctx, x, y, size=1.0, lit=LIGHT):
    """One raised scute: a keeled bump lit on its upper left, its shadow falling to the lower right."""
    fill_ellipse(ctx, DEEP, x + 0.8, y + 0.9, 2.2 * size, 1.5 * size)
    fill_ellipse(ctx, SHADE, x + 0.3, y + 0.3, 2.1 * size, 1.4 * size)
    fill_ellipse(ctx, lit, x - 0.4, y - 0.4, 1.6 * size, 1.0 * size)


def body_point(u, v):
    """A point on the body's ellipse: u across (-1 left .. 1 right), v down (-1 top .. 1 bottom)."""
    cx, cy, rx, ry, tilt = BODY
    x, y = u * rx, v * ry
    c, s = math.cos(tilt), math.sin(tilt)
    return cx + x * c - y * s, cy + x * s + y * c


def draw_body(ctx):
    cx, cy, rx, ry, tilt = BODY
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(tilt)
    fill_ellipse(ctx, OUTLINE, 0, 0, rx + 0.9, ry + 0.9)
    fill_ellipse(ctx, SHADE, 0, 0, rx, ry)
    ellipse(ctx, 0, 0, rx, ry)
    ctx.clip()
    # volumes: the back lit from the upper left, the flank turning away into shade below
    fill_ellipse(ctx, GREEN, -1.8, -2.6, rx - 1.0, ry - 3.2)
    fill_ellipse(ctx, LIGHT, -4.0, -ry + 5.0, rx - 6.0, 3.6)
    # the belly bulges out under the flank, cream, on the ground
    fill_ellipse(ctx, BELLY_SHADE, 1.0, ry + 1.6, rx + 1.0, 4.6)
    fill_ellipse(ctx, BELLY, -0.8, ry + 1.2, rx - 2.0, 3.6)
    ctx.restore()
    # rows of scutes along the back, from the neck behind the head to the rump: the top row stands
    # up out of the outline, the lower rows lie on the curve of the back, smaller and less lit
    for row, (v, size, lit) in enumerate(((-0.90, 1.2, LIGHT), (-0.52, 1.1, LIGHT), (-0.14, 0.95, GREEN))):
        for u in np.linspace(-0.32, 0.78, 5) + 0.11 * row:
            x, y = body_point(u, v + 0.12 * u * u)
            scute(ctx, x, y, size * (1.0 - 0.2 * max(0.0, u)), lit)


def limb(ctx, pts, width, colours):
    """A short solid limb drawn as a thick stroke through its joints, in layers: dark edge, shade,
    base and a lit upper side."""
    ctx.set_line_cap(1)
    ctx.set_line_join(1)
    for colour, w, dx, dy in colours:
        set_rgb(ctx, colour)
        ctx.set_line_width(width * w)
        ctx.move_to(pts[0][0] + dx, pts[0][1] + dy)
        for x, y in pts[1:]:
            ctx.line_to(x + dx, y + dy)
        ctx.stroke()


FEET = []  # (x, y, side) of the toe row of each foot drawn: claws go below it on exact pixels


def leg(ctx, shoulder, elbow, foot, side, width=5.0, hip=0.0):
    """A leg splayed out sideways: from the shoulder out to a bent elbow, then down to a broad flat
    foot on the ground; side is -1 for a leg out to the left, +1 to the right. A hind leg grows
    out of a rounded thigh of radius hip on the flank."""
    fx, fy = foot
    if hip:
        hx, hy = shoulder
        fill_ellipse(ctx, OUTLINE, hx, hy, hip + 0.9, hip * 0.8 + 0.9, 0.4)
        fill_ellipse(ctx, SHADE, hx, hy, hip, hip * 0.8, 0.4)
        fill_ellipse(ctx, GREEN, hx - 0.8, hy - 0.9, hip * 0.72, hip * 0.55, 0.4)
        fill_ellipse(ctx, LIGHT, hx - 1.8, hy - 2.0, hip * 0.35, hip * 0.2, 0.4)
    fill_ellipse(ctx, OUTLINE, fx + side * 1.0, fy + 0.6, 4.6, 2.9)
    limb(ctx, [shoulder, elbow, foot], width, [(OUTLINE, 1.0 + 2.0 / width, 0, 0)])
    fill_ellipse(ctx, SHADE, fx + side * 1.0, fy + 0.5, 3.7, 2.1)
    limb(ctx, [shoulder, elbow, foot], width, [(SHADE, 1.0, 0, 0), (GREEN, 0.62, -0.5, -0.6)])
    fill_ellipse(ctx, GREEN, fx + side * 0.6, fy - 0.1, 2.8, 1.3)
    limb(ctx, [shoulder, elbow], width, [(LIGHT, 0.28, -0.9, -1.2)])
    FEET.append((fx + side * 1.0, fy + 2.0, side))


def head_path(ctx, g=0.0):
    """The upper head seen from the front: wide at the mouth, its sides running in to the eyes, a
    little bulge in the middle of the front where the nostrils sit; g grows it all round."""
    ctx.move_to(12.5 - g, 38.6)
    ctx.curve_to(12.8 - g, 35.0 - g, 16.0 - g, 28.5 - g, 19.0 - g, 25.8 - g)
    ctx.curve_to(23.0, 23.4 - g, 41.0, 23.4 - g, 45.0 + g, 25.8 - g)
    ctx.curve_to(48.5 + g, 28.5 - g, 52.0 + g, 35.0 - g, 52.5 + g, 38.6)
    ctx.curve_to(52.5 + g, 40.4 + g, 50.0, 40.6 + g, 48.0, 40.4 + g)
    ctx.curve_to(40.0, 41.0 + g, 24.0, 41.0 + g, 16.0, 40.4 + g)
    ctx.curve_to(14.5, 40.6 + g, 12.5 - g, 40.4 + g, 12.5 - g, 38.6)
    ctx.close_path()


def draw_head(ctx):
    # the lower jaw: a low cream band under the mouth, its sides in shade
    fill_ellipse(ctx, OUTLINE, 32.0, 41.0, 19.0, 6.2)
    fill_ellipse(ctx, SHADE, 32.0, 41.0, 18.2, 5.4)
    fill_ellipse(ctx, BELLY_SHADE, 32.0, 41.2, 15.6, 4.6)
    fill_ellipse(ctx, BELLY, 31.0, 40.6, 13.4, 3.6)
    # the eye turrets stand on the back of the skull
    for ex, ey in EYE_TURRETS:
        fill_ellipse(ctx, OUTLINE, ex, ey, 6.3, 5.6)
    head_path(ctx, 0.9)
    set_rgb(ctx, OUTLINE)
    ctx.fill()
    head_path(ctx)
    set_rgb(ctx, SHADE)
    ctx.fill()
    for ex, ey in EYE_TURRETS:
        fill_ellipse(ctx, SHADE, ex, ey, 5.4, 4.8)
    # lit from the upper left: the flat top of the snout catches the light, narrowing back
    # towards the eyes; the front of the upper jaw over the lip turns to the viewer, mid green
    ctx.save()
    head_path(ctx)
    ctx.clip()
    fill_ellipse(ctx, GREEN, 31.0, 31.5, 19.5, 8.6)
    # the flat top of the snout runs back from the wide front to the narrow brow between the
    # eyes: its left half lit, its right half in the base green, a ridge down its middle
    set_rgb(ctx, LIGHT)
    ctx.move_to(15.5, 35.0)
    ctx.line_to(27.5, 24.0)
    ctx.line_to(32.0, 24.0)
    ctx.line_to(32.0, 33.0)
    ctx.curve_to(26.0, 33.0, 20.0, 33.8, 15.5, 35.0)
    ctx.fill()
    set_rgb(ctx, SHADE)
    ctx.move_to(48.5, 35.0)
    ctx.line_to(39.0, 26.0)
    ctx.line_to(41.0, 26.0)
    ctx.line_to(52.0, 36.0)
    ctx.fill()
    fill_ellipse(ctx, SHINE, 22.0, 30.0, 4.2, 1.0, -0.75)
    fill_ellipse(ctx, SHADE, 35.0, 41.5, 20.0, 3.0)
    fill_ellipse(ctx, SHADE, 51.0, 35.0, 3.0, 7.0)
    ctx.restore()
    # the nostril knob at the front of the snout, two dark nostrils on it
    fill_ellipse(ctx, SHADE, 32.4, 34.2, 5.2, 2.6)
    fill_ellipse(ctx, GREEN, 32.0, 33.6, 4.6, 2.1)
    fill_ellipse(ctx, LIGHT, 31.0, 33.0, 2.8, 0.9)
    for nx in (29.9, 34.3):
        fill_ellipse(ctx, OUTLINE, nx, 34.4, 1.1, 0.8)
    # the eye turrets: green domes, lit on their upper left; the eyes are set on exact pixels
    for ex, ey in EYE_TURRETS:
        fill_ellipse(ctx, GREEN, ex - 0.5, ey - 0.6, 4.6, 4.0)
        fill_ellipse(ctx, LIGHT, ex - 1.8, ey - 2.8, 2.4, 1.1, -0.3)


EYE_TURRETS = [(24.0, 21.5), (40.0, 21.5)]


def draw_wani(ctx, k):
    FEET.clear()
    draw_tail(ctx, k)
    draw_body(ctx)
    # the near hind leg, out to the lower right of the body
    leg(ctx, (67.5, 40.0), (75.0, 45.0), (73.0, 49.5), 1, 5.6, hip=4.6)
    # the front legs, splayed out either side of the head
    leg(ctx, (21.5, 43.0), (14.5, 45.5), (16.8, 50.0), -1)
    leg(ctx, (43.0, 43.0), (52.5, 45.5), (50.5, 50.0), 1)
    draw_head(ctx)


# the eyes: top-left pixel of each eye's white (5 wide, 4 high), the lid covers its top row
EYES = [(22, 19), (38, 19)]
# the mouth: a wide line that turns up at both corners; the teeth hang from it and rise to it
MOUTH_X0, MOUTH_X1 = 14, 50


def mouth_row(x):
    t = (x - MOUTH_X0) / (MOUTH_X1 - MOUTH_X0)
    # the crocodile's grin: the line sags a little across the front and turns up at the corners
    return 39 + round(0.8 * 4 * t * (1 - t)) - (1 if t < 0.08 or t > 0.92 else 0) - (1 if t < 0.02 or t > 0.98 else 0)


def set_details(sprite, mask):
    """The parts that must sit on exact pixels: the mouth with its teeth, the eyes, the claws."""
    out, m = sprite.copy(), mask.copy()
    for x in range(MOUTH_X0, MOUTH_X1 + 1):
        y = mouth_row(x)
        out[y, x] = OUTLINE
    # the teeth interlock over the closed jaws: the upper ones hang down over the lower lip, the
    # lower ones stand up over the upper lip between them
    for i, x in enumerate(range(MOUTH_X0 + 3, MOUTH_X1 - 2, 2)):
        y = mouth_row(x)
        if i % 2 == 0:
            out[y : y + 2, x] = TOOTH
        else:
            out[y - 1 : y + 1, x] = TOOTH
    for x, y in EYES:
        out[y : y + 4, x : x + 5] = EYE_WHITE
        out[y + 1 : y + 4, x + 2] = PUPIL  # an upright slit
        out[y, x : x + 5] = DEEP  # the heavy lid
        out[y - 1, x : x + 5] = GREEN
        out[y + 4, x + 1 : x + 4] = SHADE  # the lower lid
        out[y + 3, x] = SHADE  # its corners rounded off
        out[y + 3, x + 4] = SHADE
    for fx, fy, side in FEET:
        y = int(round(fy))
        x0 = int(round(fx)) - 2
        for j, x in enumerate(range(x0, x0 + 5, 2)):
            out[y, x] = CLAW
            m[y, x] = 0
            for yy, xx in ((y + 1, x), (y, x - 1), (y, x + 1)):
                if m[yy, xx].any() or not out[yy, xx].any():
                    out[yy, xx] = OUTLINE
                    m[yy, xx] = 0
    return out, m


def make():
    sprites, masks = [], []
    for k in range(4):
        s, m = cut_sprite(render(96, 64, draw_wani, k), OUTLINE)
        s, m = set_details(s, m)
        sprites.append(s)
        masks.append(m)
    keep = (OUTLINE, TOOTH, GUM, DEEP)
    sheet = reduce_palette(strip(sprites), strip(masks), keep=keep)
    return {"WANI": sheet, "WANI_M": strip(masks)}
