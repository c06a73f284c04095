"""The crocodile: lying flat on its belly, its head turned to the viewer at the left, the body going
back to the right behind it, the tail lifting frame by frame.

The head is seen in a three-quarter front view: a long snout comes towards the viewer and down to
the left, narrowing to the nostril knob at its tip; the eyes sit back on top of a low flat skull
behind it; the jaw line runs back from the tip with a zigzag of white teeth showing though the
mouth is shut, the cream underside of the lower jaw below. The body lies long, low and flat, its
back lit along the top with rows of ridged scutes, its flank in shade, a cream belly on the
ground. The legs are splayed out sideways low, bent at the elbow, each foot with white claws.
Only the tail moves: 0 straight out to the right, 1 slightly raised, 2 raised steeply, 3 curled
upright, in even steps of one pose, always the same length and taper.
"""

import math

import numpy as np

from common import (
    circle,
    cut_sprite,
    ellipse,
    fill_ellipse,
    polygon,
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

# the tail: where it leaves the rump, its length and its radius from root to tip, the same in
# every frame; the poses bend it more and more from the root towards the tip
TAIL_ROOT = (71.0, 39.5)
TAIL_STEPS = 60


def tail_radius(s):
    return 0.6 + 7.4 * (1.0 - s) ** 0.8


# each pose: how far the tail turns up beyond the rump, how far its end curls on over, and its
# length on the picture (straight out it runs away from the viewer and looks shorter than raised)
TAIL_POSES = [(0.0, 0.0, 21.5), (27.0, 6.0, 24.0), (55.0, 24.0, 28.5), (68.0, 215.0, 37.0)]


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


def tail_fill(ctx, pts, radii):
    for (x, y), r in zip(pts, radii):
        circle(ctx, SHADE, x, y, r)
    # the lit side faces the upper left whatever way the tail turns
    for (x, y), r in zip(pts, radii):
        circle(ctx, GREEN, x - 0.35 * r, y - 0.35 * r, r * 0.7)
    for (x, y), r in zip(pts, radii):
        circle(ctx, LIGHT, x - 0.5 * r, y - 0.5 * r, r * 0.3)


def draw_tail_root(ctx, k):
    """The tail's root drawn again over the rump, so the body runs on into the tail without a seam."""
    pts = tail_points(k)
    n = len(pts)
    keep = [i for i in range(n) if ROOT_X0 <= pts[i][0] <= ROOT_X1 and i / (n - 1) < 0.45]
    tail_fill(ctx, [pts[i] for i in keep], [tail_radius(i / (n - 1)) for i in keep])


ROOT_X0, ROOT_X1 = 74.0, 81.0  # the rump's back end, where the tail leaves it


def draw_tail(ctx, k):
    pts = tail_points(k)
    n = len(pts)
    radii = [tail_radius(i / (n - 1)) for i in range(n)]
    nrm = normals_of(pts)
    for (x, y), r in zip(pts, radii):
        circle(ctx, OUTLINE, x, y, r + 0.9)
    tail_fill(ctx, pts, radii)
    # a crest of small ridges along the top, each lit on its upper left and shaded on its lower right
    for i in range(8, n - 6, 6):
        (x, y), r, (nx, ny) = pts[i], radii[i], nrm[i]
        cx, cy = x + nx * r * 0.8, y + ny * r * 0.8
        sz = 0.55 + 0.2 * r
        circle(ctx, DEEP, cx + 0.45, cy + 0.45, sz)
        circle(ctx, LIGHT, cx - 0.25, cy - 0.25, sz * 0.8)


def scute(ctx, x, y, size=1.0, lit=LIGHT):
    """One ridge of a scute row: a low keel lit on its upper left, its shadow to the lower right."""
    fill_ellipse(ctx, DEEP, x + 0.6, y + 0.7, 1.9 * size, 1.1 * size)
    fill_ellipse(ctx, SHADE, x + 0.2, y + 0.2, 1.8 * size, 1.0 * size)
    fill_ellipse(ctx, lit, x - 0.3, y - 0.3, 1.3 * size, 0.6 * size)


def body_path(ctx, g=0.0):
    """The body lying flat: a long low back, nearly level, rounding down at the shoulders and rump
    to a belly that spreads on the ground; g grows it all round."""
    ctx.move_to(36.0 - g, 38.0)
    ctx.curve_to(36.0 - g, 31.0 - g, 40.0, 27.5 - g, 47.0, 27.0 - g)
    ctx.curve_to(55.0, 26.4 - g, 66.0, 26.6 - g, 72.0, 28.0 - g)
    ctx.curve_to(77.0 + g, 29.2 - g, 79.5 + g, 33.0, 79.0 + g, 39.0)
    ctx.curve_to(78.5 + g, 44.5 + g, 74.0, 46.5 + g, 66.0, 46.8 + g)
    ctx.curve_to(56.0, 47.2 + g, 42.0, 47.0 + g, 38.0, 45.0 + g)
    ctx.curve_to(36.5 - g, 43.5 + g, 36.0 - g, 41.0, 36.0 - g, 38.0)
    ctx.close_path()


def draw_body(ctx):
    body_path(ctx, 0.9)
    set_rgb(ctx, OUTLINE)
    ctx.fill()
    body_path(ctx)
    set_rgb(ctx, SHADE)
    ctx.fill()
    ctx.save()
    body_path(ctx)
    ctx.clip()
    # the broad back lit from the upper left, the flank turning down into shade, the belly
    # spreading cream on the ground
    fill_ellipse(ctx, GREEN, 56.0, 33.5, 22.0, 8.5)
    fill_ellipse(ctx, LIGHT, 52.0, 29.0, 16.0, 2.6)
    fill_ellipse(ctx, BELLY_SHADE, 59.0, 48.0, 22.0, 3.4)
    fill_ellipse(ctx, BELLY, 56.0, 47.8, 17.0, 2.2)
    ctx.restore()
    # rows of scutes along the back from the neck to the rump, in step, smaller towards the flank
    # the top row stands up out of the back's outline, a serrated ridge
    for row, (v, size, lit) in enumerate(((26.5, 1.05, LIGHT), (30.6, 0.95, LIGHT), (34.4, 0.85, GREEN))):
        for x in np.arange(44.0, 76.0, 4.6):
            y = v + 0.004 * (x - 58.0) ** 2 * (1.0 if row else 0.6)
            scute(ctx, x + row * 1.0, y, size, lit)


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
    """A leg splayed out sideways low: from the shoulder out to a bent elbow, then down to a broad
    flat foot on the ground; side is -1 for a leg out to the left, +1 to the right. A hind leg
    grows out of a rounded thigh of radius hip on the flank."""
    fx, fy = foot
    if hip:
        hx, hy = shoulder
        fill_ellipse(ctx, OUTLINE, hx, hy, hip + 0.9, hip * 0.7 + 0.9, 0.3)
        fill_ellipse(ctx, SHADE, hx, hy, hip, hip * 0.7, 0.3)
        fill_ellipse(ctx, GREEN, hx - 0.8, hy - 0.8, hip * 0.72, hip * 0.48, 0.3)
        fill_ellipse(ctx, LIGHT, hx - 1.8, hy - 1.6, hip * 0.35, hip * 0.16, 0.3)
    fill_ellipse(ctx, OUTLINE, fx + side * 1.0, fy + 0.6, 4.6, 2.6)
    limb(ctx, [shoulder, elbow, foot], width, [(OUTLINE, 1.0 + 2.0 / width, 0, 0)])
    fill_ellipse(ctx, SHADE, fx + side * 1.0, fy + 0.5, 3.7, 1.8)
    limb(ctx, [shoulder, elbow, foot], width, [(SHADE, 1.0, 0, 0), (GREEN, 0.62, -0.5, -0.6)])
    fill_ellipse(ctx, GREEN, fx + side * 0.6, fy - 0.1, 2.8, 1.1)
    limb(ctx, [shoulder, elbow], width, [(LIGHT, 0.28, -0.9, -1.2)])
    FEET.append((fx + side * 1.0, fy + 2.0 + DY, side))


# the head in a three-quarter front view: the skull sits low behind, the snout runs from it
# towards the viewer and down to the left, tapering to the nostril knob at its tip
SKULL = (41.0, 29.5, 8.5, 5.2, -0.25)
SNOUT_TOP = [(31.0, 26.0), (46.5, 28.5), (19.0, 41.6), (13.4, 39.6)]  # the flat top, base to tip
JAW = [(15.0, 43.8), (46.0, 35.6)]  # the jaw line from the tip back to the corner of the mouth
CHIN = [(46.0, 35.6), (47.0, 39.0), (19.0, 46.6), (14.4, 44.8)]  # the lower jaw under it


def snout_path(ctx):
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = SNOUT_TOP
    ctx.move_to(ax, ay)
    ctx.line_to(bx, by)
    ctx.line_to(JAW[1][0] + 1.0, JAW[1][1])
    ctx.line_to(JAW[0][0] + 2.0, JAW[0][1] + 0.2)
    ctx.curve_to(13.0, 44.0, 11.6, 41.0, dx, dy)
    ctx.close_path()


def chin_path(ctx):
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = CHIN
    ctx.move_to(ax, ay)
    ctx.curve_to(47.5, 36.8, 47.8, 38.2, bx, by)
    ctx.line_to(cx, cy)
    ctx.curve_to(16.5, 47.0, 14.0, 46.4, dx, dy)
    ctx.line_to(JAW[0][0], JAW[0][1])
    ctx.close_path()


def draw_head(ctx):
    sx, sy, srx, sry, st = SKULL
    # outlines of every part first, so they join without seams between them
    chin_path(ctx)
    set_rgb(ctx, OUTLINE)
    ctx.set_line_width(1.8)
    ctx.stroke_preserve()
    ctx.fill()
    snout_path(ctx)
    ctx.stroke_preserve()
    ctx.fill()
    fill_ellipse(ctx, OUTLINE, sx, sy, srx + 0.9, sry + 0.9, st)
    for ex, ey, r in EYE_BUMPS:
        fill_ellipse(ctx, OUTLINE, ex, ey, r + 0.9, r * 0.8 + 0.9)
    # the neck: the skull grows out of the body's front without a seam
    fill_ellipse(ctx, SHADE, 46.5, 33.0, 7.0, 6.0)
    fill_ellipse(ctx, GREEN, 46.0, 31.0, 6.0, 3.6)
    # the lower jaw: its side green in shade under the teeth, the cream underside showing below
    chin_path(ctx)
    set_rgb(ctx, BELLY_SHADE)
    ctx.fill()
    ctx.save()
    chin_path(ctx)
    ctx.clip()
    fill_ellipse(ctx, BELLY, 30.0, 44.0, 17.0, 1.6, -0.27)
    fill_ellipse(ctx, SHADE, 31.5, 39.6, 18.0, 2.2, -0.27)
    ctx.restore()
    # the skull, low and flat
    fill_ellipse(ctx, SHADE, sx, sy, srx, sry, st)
    fill_ellipse(ctx, GREEN, sx - 0.8, sy - 1.0, srx - 1.2, sry - 1.4, st)
    # the snout: its side towards the viewer in shade down to the jaw line, its flat top lit,
    # brightest along the left edge where it turns to the light, darker towards the tip's right
    snout_path(ctx)
    set_rgb(ctx, SHADE)
    ctx.fill()
    ctx.save()
    polygon(ctx, SNOUT_TOP)
    ctx.clip()
    fill_ellipse(ctx, GREEN, 30.0, 33.0, 20.0, 9.0, -0.45)
    fill_ellipse(ctx, LIGHT, 26.0, 32.0, 13.0, 2.6, -0.72)
    fill_ellipse(ctx, SHINE, 24.0, 33.0, 5.0, 0.7, -0.72)
    # a few raised bumps along the snout's top, each with its small shadow
    for bx, by in ((36.0, 30.0), (30.5, 33.5), (40.5, 29.8), (25.5, 36.8)):
        fill_ellipse(ctx, SHADE, bx + 0.5, by + 0.5, 0.9, 0.6)
    ctx.restore()
    # the nostril knob at the tip, two dark nostrils on it
    fill_ellipse(ctx, OUTLINE, 15.8, 39.6, 3.4, 2.4)
    fill_ellipse(ctx, SHADE, 15.8, 39.8, 2.6, 1.7)
    fill_ellipse(ctx, GREEN, 15.4, 39.2, 2.0, 1.2)
    fill_ellipse(ctx, LIGHT, 14.8, 38.8, 1.0, 0.5)
    # the eyes sit back on top of the skull behind the snout, in raised bumps
    for ex, ey, r in EYE_BUMPS:
        fill_ellipse(ctx, SHADE, ex, ey, r, r * 0.8)
        fill_ellipse(ctx, GREEN, ex - 0.4, ey - 0.5, r * 0.75, r * 0.55)
        fill_ellipse(ctx, LIGHT, ex - 1.0, ey - 1.4, r * 0.4, r * 0.2)


EYE_BUMPS = [(36.0, 24.6, 3.6), (46.0, 24.2, 3.0)]  # the near eye bigger than the far one


# the whole figure drawn this far up, so it sits centred on its two cells
DY = -3


def draw_wani(ctx, k):
    FEET.clear()
    ctx.translate(0, DY)
    draw_tail(ctx, k)
    # the far front leg, out to the right behind the head
    leg(ctx, (52.0, 42.0), (57.5, 45.5), (55.5, 49.5), 1, 4.6)
    draw_body(ctx)
    draw_tail_root(ctx, k)
    # the near hind leg, out to the lower right of the body
    leg(ctx, (71.0, 41.5), (78.5, 45.5), (77.0, 49.5), 1, 5.2, hip=4.2)
    # the near front leg, splayed out to the left under the head
    leg(ctx, (36.0, 42.0), (26.0, 46.2), (27.5, 50.0), -1)
    draw_head(ctx)


# the eyes: top-left pixel of each eye's white (w wide, 3 high) under a dark lid
EYES = [(34, 23 + DY, 4), (45, 23 + DY, 3)]


def jaw_row(x):
    (x0, y0), (x1, y1) = JAW
    return int(round(y0 + (y1 - y0) * (x - x0) / (x1 - x0))) + DY


def set_details(sprite, mask):
    """The parts that must sit on exact pixels: the jaw line with its teeth, the eyes, the claws."""
    out, m = sprite.copy(), mask.copy()
    xa, xb = int(round(JAW[0][0])) + 1, int(round(JAW[1][0]))
    for x in range(xa, xb + 1):
        out[jaw_row(x), x] = OUTLINE
    # the teeth show with the mouth shut, a zigzag along the side of the snout: upper ones hang
    # over the lower lip, lower ones stand up over the upper lip between them
    for i, x in enumerate(range(xa + 2, xb - 3, 2)):
        y = jaw_row(x)
        if i % 2 == 0:
            out[y + 1, x] = TOOTH
        else:
            out[y - 1, x] = TOOTH
    for x, y, w in EYES:
        out[y : y + 3, x : x + w] = EYE_WHITE
        out[y, x] = SHADE  # almond: the corners rounded off
        out[y + 2, x] = SHADE
        out[y : y + 3, x + w // 2] = PUPIL  # an upright slit
        out[y - 1, x : x + w] = DEEP  # the heavy brow over it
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
