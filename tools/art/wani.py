"""The crocodile: lying flat on its belly, its head facing the viewer at the left, the body going
back to the right behind it, the tail lifting frame by frame.

Seen from the front a crocodile's head is wide, flat and low: the snout comes straight at the
viewer as a broad wedge, its flat top lit from the upper left and narrowing to the front, the
nostril knob with its two nostrils at the front of the top, the mouth a long line straight across
the front with the white teeth interlocking in a zigzag though the mouth is shut, the cream lower
jaw under it. The eyes sit raised on top of the head behind the snout, small, under heavy brows.
The body lies long, low and flat behind, its back lit along the top with rows of ridged scutes,
its flank in shade, a cream belly on the ground. The legs are short and splayed out sideways,
each foot with white claws. Only the tail moves: 0 straight out to the right, 1 slightly raised,
2 raised steeply, 3 curled upright, in even steps, always the same length and taper.
"""

import math

import numpy as np

from common import (
    circle,
    cut_sprite,
    fill_ellipse,
    polygon,
    reduce_palette,
    render,
    set_rgb,
    strip,
)

# a teal green, bluer than the yellow-green grass so it leaves it, still plainly green; the
# outline and the lower side dark enough that the figure also parts from the grass by brightness
GREEN = (44, 150, 108)
SHADE = (22, 98, 80)
DEEP = (10, 56, 52)
LIGHT = (112, 198, 140)
SHINE = (178, 230, 176)  # the brightest glint on the lit top of the snout and the back
BELLY = (236, 226, 170)
BELLY_SHADE = (184, 180, 124)
EYE_WHITE = (250, 248, 236)
TOOTH = EYE_WHITE
CLAW = EYE_WHITE
OUTLINE = (6, 24, 28)
PUPIL = OUTLINE

# the tail: where it leaves the rump and its radius along it. Its base, TAIL_BASE pixels from the
# root, lies straight and tapers the same way in every frame; only the part beyond it lifts and
# curls, so the base never jumps from frame to frame
TAIL_ROOT = (64.0, 41.0)
TAIL_BASE = 9.0
BASE_REACH = 28.5  # the base tapers as if the whole tail were this long
TAIL_STEP = 0.5  # pixels between points of the centre line


def base_radius(d):
    return 0.5 + 6.6 * (1.0 - d / BASE_REACH) ** 0.9


def tail_radius(d, length):
    """Radius at distance d from the root: the base's taper, then on to a point at the tip."""
    if d <= TAIL_BASE:
        return base_radius(d)
    u = (d - TAIL_BASE) / (length - TAIL_BASE)
    return 0.5 + (base_radius(TAIL_BASE) - 0.5) * (1.0 - u) ** 0.9


# each pose: how far the tail turns up just beyond its base, how far it bends on along its length
# (the curled one rolls over at its end), and its length on the picture: lying out to the right it
# runs away from the viewer and looks shorter than raised
TAIL_POSES = [
    (0.0, 0.0, 1.0, 28.5),
    (27.0, 22.0, 1.0, 31.5),
    (44.0, 30.0, 1.2, 35.5),
    (66.0, 160.0, 2.4, 39.0),
]


def tail_points(k):
    """Centre line of the tail in pose k (0..3) with the distance of each point from the root:
    level along the base, then turning up, bending on further along its length."""
    lift, bend, power, length = TAIL_POSES[k]
    lift, bend = math.radians(lift), math.radians(bend)
    x, y = TAIL_ROOT
    pts, dist = [(x, y)], [0.0]
    n = int(round(length / TAIL_STEP))
    ds = length / n
    rest = length - TAIL_BASE
    for i in range(n):
        d = (i + 0.5) * ds
        u = max(0.0, (d - TAIL_BASE) / rest)
        a = lift * min(1.0, u / 0.22) + bend * max(0.0, (u - 0.12) / 0.88) ** power
        x += math.cos(a) * ds
        y -= math.sin(a) * ds
        pts.append((x, y))
        dist.append((i + 1) * ds)
    return pts, dist, length


def normals_of(pts):
    """Unit normals on the upper side of a path that runs to the right (its back)."""
    out = []
    n = len(pts)
    for i in range(n):
        (x0, y0), (x1, y1) = pts[max(0, i - 1)], pts[min(n - 1, i + 1)]
        d = math.hypot(x1 - x0, y1 - y0) or 1.0
        out.append(((y1 - y0) / d, -(x1 - x0) / d))
    return out


def tail_fill(ctx, pts, radii, lit=True):
    for (x, y), r in zip(pts, radii):
        circle(ctx, SHADE, x, y, r)
    # the lit side faces the upper left whatever way the tail turns
    for (x, y), r in zip(pts, radii):
        circle(ctx, GREEN, x - 0.35 * r, y - 0.35 * r, r * 0.7)
    if lit:
        for (x, y), r in zip(pts, radii):
            circle(ctx, LIGHT, x - 0.5 * r, y - 0.5 * r, r * 0.3)


def draw_tail_root(ctx, k):
    """The tail's base drawn again over the rump, so the body runs on into the tail without a seam."""
    pts, dist, length = tail_points(k)
    keep = [i for i in range(len(pts)) if 2.0 <= dist[i] <= TAIL_BASE]
    tail_fill(ctx, [pts[i] for i in keep], [tail_radius(dist[i], length) for i in keep], lit=False)


def draw_tail(ctx, k):
    pts, dist, length = tail_points(k)
    n = len(pts)
    radii = [tail_radius(d, length) for d in dist]
    nrm = normals_of(pts)
    for (x, y), r in zip(pts, radii):
        circle(ctx, OUTLINE, x, y, r + 0.9)
    tail_fill(ctx, pts, radii)
    # a row of scutes along the top, standing out of its outline, each lit on its upper left and
    # shaded on its lower right, smaller towards the tip; set at fixed distances from the root, so
    # those along the base stay put
    d = 6.5
    while d < length - 4.0:
        i = min(n - 1, int(round(d / (length / (n - 1)))))
        (x, y), r, (nx, ny) = pts[i], radii[i], nrm[i]
        cx, cy = x + nx * r * 0.85, y + ny * r * 0.85
        sz = 0.5 + 0.22 * r
        circle(ctx, OUTLINE, cx + nx * 0.4, cy + ny * 0.4, sz + 0.6)
        circle(ctx, DEEP, cx + 0.4, cy + 0.4, sz)
        circle(ctx, LIGHT, cx - 0.25, cy - 0.25, sz * 0.75)
        d += 2.5


# the body lies low and flat: its cream belly rests on the ground between the legs, its back only a
# little above the head and sloping down into the tail
LOW, RISE = 4.5, -1.5


def body_path(ctx, g=0.0):
    """The body lying flat behind the head: low at the neck, a long nearly level back, rounding
    down at the rump to a belly that spreads on the ground; g grows it all round."""
    lo, hi, mid = LOW + g, RISE + g, (LOW - RISE) / 2.0
    ctx.move_to(38.0 - g, 40.0 + mid)
    ctx.curve_to(38.0 - g, 33.0 - hi, 42.0, 30.0 - hi, 49.0, 29.4 - hi)
    ctx.curve_to(55.0, 29.2 - hi, 60.0, 30.2 - hi, 65.0, 32.0 - hi)
    ctx.curve_to(69.5 + g, 33.4 - hi, 72.0 + g, 35.5 + mid, 71.5 + g, 39.5 + mid)
    ctx.curve_to(71.0 + g, 44.5 + lo, 67.0, 46.6 + lo, 60.0, 46.9 + lo)
    ctx.curve_to(54.0, 47.2 + lo, 44.0, 47.0 + lo, 40.0, 45.5 + lo)
    ctx.curve_to(38.5 - g, 44.0 + lo, 38.0 - g, 42.0 + mid, 38.0 - g, 40.0 + mid)
    ctx.close_path()


def draw_body(ctx):
    body_path(ctx, 0.9)
    set_rgb(ctx, OUTLINE)
    ctx.fill()
    body_path(ctx)
    set_rgb(ctx, DEEP)
    ctx.fill()
    ctx.save()
    body_path(ctx)
    ctx.clip()
    # the broad back lit from the upper left, a lighter band along its ridge, the flank turning
    # down into shade and darker still low down, the belly spreading cream on the ground
    fill_ellipse(ctx, SHADE, 55.0, 37.0 + LOW / 2.0, 18.0, 8.0 + LOW / 2.0)
    fill_ellipse(ctx, GREEN, 54.0, 34.0 - RISE / 2.0, 17.0, 5.4 + RISE / 2.0)
    # the light from the upper left catches the top edge of the back as one band from neck to rump
    ctx.save()
    ctx.rectangle(0, 0, 69.0, 36.0 - RISE)
    ctx.clip()
    ctx.translate(0.0, 0.4)
    body_path(ctx, -0.2)
    set_rgb(ctx, LIGHT)
    ctx.set_line_width(3.2)
    ctx.stroke()
    ctx.restore()
    fill_ellipse(ctx, SHADE, 42.0, 41.0, 5.0, 4.0)  # the neck in half shade, no dark pit by the head
    fill_ellipse(ctx, GREEN, 47.0, 39.5, 4.0, 2.6)  # the flank over the front leg, no muddy pit round it
    fill_ellipse(ctx, BELLY_SHADE, 56.0, 47.6 + LOW, 18.0, 4.2)
    fill_ellipse(ctx, BELLY, 55.0, 48.6 + LOW, 10.0, 2.0)  # a darker cream than the jaw's
    ctx.restore()


def draw_scutes(ctx):
    """A few scutes on the flank, drawn over the tail's base so they run on to the rump."""
    # each a lit pixel on top with its shadow under it, set on whole pixels so they stay crisp at
    # 1x; the ridge itself is the serrated top edge of the back (set_details)
    for x in range(50, 64, 5):
        y = int(round(36.0 - RISE + 0.004 * (x - 50.0) ** 2))
        ctx.rectangle(x, y, 1, 1)
        set_rgb(ctx, LIGHT)
        ctx.fill()
        ctx.rectangle(x, y + 1, 1, 1)
        set_rgb(ctx, DEEP)
        ctx.fill()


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


def leg(ctx, shoulder, elbow, foot, side, width=5.0):
    """A short leg splayed out sideways low: from the shoulder out to the elbow, then down to a
    broad flat foot on the ground; side is -1 for a leg out to the left, +1 to the right."""
    fx, fy = foot
    fill_ellipse(ctx, OUTLINE, fx + side * 1.0, fy + 0.6, 4.6, 2.6)
    limb(ctx, [shoulder, elbow, foot], width, [(OUTLINE, 1.0 + 2.0 / width, 0, 0)])
    fill_ellipse(ctx, SHADE, fx + side * 1.0, fy + 0.5, 3.7, 1.8)
    limb(ctx, [shoulder, elbow, foot], width, [(SHADE, 1.0, 0, 0), (GREEN, 0.62, -0.5, -0.6)])
    fill_ellipse(ctx, GREEN, fx + side * 0.6, fy - 0.1, 2.8, 1.1)
    limb(ctx, [shoulder, elbow], width, [(LIGHT, 0.32, -0.6, -1.2)])
    FEET.append((fx + side * 1.0, fy + 2.0 + DY, side))


# the head seen from the front: wide, flat and low, its middle at HX
HX = 28.5
MOUTH_Y = 43.6  # the mouth line straight across the front of the snout
CORNER = ((13.0, 41.4), (44.8, 41.4))  # the corners of the mouth, at the head's two sides
FRONT = (21.0, 36.0)  # the front of the snout from x to x, where the mouth runs straight
TOP_PLANE = [(16.0, 34.8), (41.0, 34.8), (34.5, 41.0), (22.5, 41.0)]  # the snout's flat top


def head_path(ctx):
    """The upper head: the skull low and wide, the snout's sides sloping down to the mouth."""
    (lx, ly), (rx, ry) = CORNER
    ctx.move_to(lx, ly)
    ctx.curve_to(12.4, 37.6, 13.6, 33.4, 18.0, 32.2)
    ctx.curve_to(23.0, 31.0, 34.0, 30.4, 40.0, 29.8)
    ctx.curve_to(45.0, 29.4, 46.4, 38.0, rx, ry)
    ctx.curve_to(43.0, 43.0, 41.0, MOUTH_Y, FRONT[1], MOUTH_Y)
    ctx.line_to(FRONT[0], MOUTH_Y)
    ctx.curve_to(16.0, MOUTH_Y, 14.0, 43.0, lx, ly)
    ctx.close_path()


def jaw_path(ctx):
    """The lower jaw under the mouth line, its cream underside resting on the ground."""
    (lx, ly), (rx, ry) = CORNER
    ctx.move_to(lx, ly)
    ctx.curve_to(14.0, 43.0, 16.0, MOUTH_Y, FRONT[0], MOUTH_Y)
    ctx.line_to(FRONT[1], MOUTH_Y)
    ctx.curve_to(41.0, MOUTH_Y, 43.0, 43.0, rx, ry)
    ctx.curve_to(45.2, 44.0, 42.5, 46.9, 38.0, 47.0)
    ctx.line_to(19.0, 47.0)
    ctx.curve_to(15.0, 46.9, 12.6, 44.0, lx, ly)
    ctx.close_path()


EYE_BUMPS = [(23.5, 32.8), (33.5, 32.8)]  # raised on top of the head behind the snout


# the head lowered with the body, so its jaw too rests on the ground
HEAD_DY = 4


def draw_head(ctx):
    ctx.save()
    ctx.translate(0, HEAD_DY)
    # outlines of every part first, so they join without seams between them
    set_rgb(ctx, OUTLINE)
    ctx.set_line_width(1.8)
    jaw_path(ctx)
    ctx.stroke_preserve()
    ctx.fill()
    ctx.save()
    ctx.rectangle(0, 0, 40.0, 64.0)
    ctx.clip()
    head_path(ctx)
    ctx.stroke()
    ctx.restore()
    for ex, ey in EYE_BUMPS:
        fill_ellipse(ctx, OUTLINE, ex, ey, 3.9, 3.0)
    # the lower jaw: a green lip along the mouth, the cream underside below
    jaw_path(ctx)
    set_rgb(ctx, BELLY_SHADE)
    ctx.fill()
    ctx.save()
    jaw_path(ctx)
    ctx.clip()
    fill_ellipse(ctx, BELLY, HX - 2.0, 46.0, 12.0, 1.8)
    fill_ellipse(ctx, SHADE, HX, MOUTH_Y - 0.6, 17.0, 1.6)
    ctx.restore()
    # the upper head in shade; the snout's left side turned to the light, its right side away
    head_path(ctx)
    set_rgb(ctx, SHADE)
    ctx.fill()
    ctx.save()
    head_path(ctx)
    ctx.clip()
    fill_ellipse(ctx, GREEN, HX + 2.0, 32.2, 16.0, 2.4)  # the skull behind, between the eyes
    fill_ellipse(ctx, LIGHT, HX + 1.0, 30.6, 12.0, 0.9)  # its top, lit like the back it runs into
    fill_ellipse(ctx, GREEN, 44.0, 33.0, 3.0, 2.2)  # the neck, no edge where the head meets the body
    ctx.restore()
    # the snout's flat top coming at the viewer, lit from the upper left, narrowing to the front
    polygon(ctx, TOP_PLANE)
    set_rgb(ctx, LIGHT)
    ctx.fill()
    ctx.save()
    polygon(ctx, TOP_PLANE)
    ctx.clip()
    fill_ellipse(ctx, GREEN, 41.0, 38.0, 8.0, 5.0)
    # the shine along the flat top, widest at the back and narrowing towards the front
    polygon(ctx, [(18.5, 35.2), (31.0, 35.2), (28.6, 36.4), (22.6, 38.6)])
    set_rgb(ctx, SHINE)
    ctx.fill()
    # a few raised bumps across the top, each with its small shadow
    for bx, by in ((31.5, 36.4), (35.5, 36.2), (29.0, 38.2)):
        fill_ellipse(ctx, SHADE, bx + 0.5, by + 0.5, 0.9, 0.5)
    ctx.restore()
    # the rim where the flat top meets the front and the sides, a dark edge
    ctx.set_line_width(0.7)
    set_rgb(ctx, SHADE)
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = TOP_PLANE
    ctx.move_to(bx, by)
    ctx.line_to(cx, cy)
    ctx.line_to(dx, dy)
    ctx.stroke()
    # the nostril knob at the front of the top
    fill_ellipse(ctx, SHADE, HX + 0.3, 40.0, 3.2, 1.6)
    fill_ellipse(ctx, GREEN, HX, 39.6, 2.6, 1.2)
    fill_ellipse(ctx, SHINE, HX - 0.9, 39.1, 1.2, 0.5)
    # the eyes in raised bumps on top, heavy brow ridges over them lit on the upper left
    for ex, ey in EYE_BUMPS:
        fill_ellipse(ctx, SHADE, ex, ey, 3.1, 2.3)
        fill_ellipse(ctx, GREEN, ex - 0.5, ey - 0.7, 2.4, 1.3)
        fill_ellipse(ctx, LIGHT, ex - 1.2, ey - 1.6, 1.3, 0.5)
    # a soft shadow behind the jaw where the head turns into the neck, no hard edge: the top of
    # the head runs on into the back
    ctx.set_line_cap(1)
    set_rgb(ctx, SHADE)
    ctx.set_line_width(1.2)
    ctx.move_to(45.6, 34.0)
    ctx.curve_to(46.6, 36.0, 46.8, 38.0, 45.6, 41.0)
    ctx.stroke()
    ctx.restore()


# the whole figure drawn this far up, so it sits centred on its two cells
DY = -3


def draw_wani(ctx, k):
    FEET.clear()
    ctx.translate(0, DY)
    draw_tail(ctx, k)
    draw_body(ctx)
    draw_tail_root(ctx, k)
    draw_scutes(ctx)
    # the near hind leg, short and splayed out sideways like the front ones
    leg(ctx, (60.0, 46.5), (66.0, 47.0), (65.0, 49.6), 1, 4.8)
    # the front legs splayed out to either side of the head
    leg(ctx, (46.0, 44.6), (50.5, 46.6), (49.5, 49.6), 1, 4.6)
    leg(ctx, (18.0, 46.5), (14.5, 47.0), (17.0, 49.6), -1)
    draw_head(ctx)


def mouth_row(x):
    """The row of the mouth line at column x: straight across the front, up to the corners."""
    (lx, ly), (rx, ry) = CORNER
    x0, x1 = FRONT
    if x < x0:
        y = ly + (MOUTH_Y - ly) * ((x - lx) / (x0 - lx)) ** 0.6
    elif x > x1:
        y = ry + (MOUTH_Y - ry) * ((rx - x) / (rx - x1)) ** 0.6
    else:
        y = MOUTH_Y
    return int(math.floor(y)) + DY + HEAD_DY


def set_details(sprite, mask):
    """The parts that must sit on exact pixels: the mouth line with its teeth, the nostrils, the
    eyes, the claws."""
    out, m = sprite.copy(), mask.copy()
    xa, xb = int(math.ceil(CORNER[0][0])) + 1, int(math.floor(CORNER[1][0])) - 1
    for x in range(xa, xb + 1):
        out[mouth_row(x), x] = OUTLINE
    # the teeth show with the mouth shut, interlocking: upper ones hang over the lower lip, lower
    # ones stand up over the upper lip between them; the gum under the line is dark so the
    # upper teeth show against it and the row reads as a zigzag
    for x in range(xa + 1, xb):
        out[mouth_row(x) + 1, x] = DEEP
    for i, x in enumerate(range(xa + 1, xb, 2)):
        y = mouth_row(x)
        if i % 2 == 0:
            out[y + 1, x] = TOOTH
            out[y, x] = TOOTH
        else:
            out[y - 1, x] = TOOTH
            out[y, x] = TOOTH
    ny = int(math.floor(39.6)) + DY + HEAD_DY
    for x in (int(HX) - 2, int(HX) + 2):
        out[ny, x] = OUTLINE
        out[ny - 1, x] = LIGHT
    for ex, ey in EYE_BUMPS:
        x, y = int(round(ex)) - 2, int(math.floor(ey)) + DY + HEAD_DY - 1
        left = ex < HX
        # a raised ridge round the eye: its top edge catching the light, its lower edge in shade,
        # dark at the sides, standing out of the head's outline
        for bx in range(x - 1, x + 4):
            out[y - 2, bx] = OUTLINE
            out[y - 1, bx] = LIGHT
            out[y + 3, bx] = DEEP
            m[y - 2 : y + 4, bx] = 0
        for bx in (x - 2, x + 4):
            out[y - 1 : y + 3, bx] = OUTLINE
            m[y - 1 : y + 3, bx] = 0
        out[y : y + 3, x - 1] = SHADE if left else DEEP
        out[y : y + 3, x + 3] = DEEP
        # a white eye three pixels square, its dark pupil on the side towards the snout's middle,
        # a glint at the pupil's upper left
        out[y : y + 3, x : x + 3] = EYE_WHITE
        px = x + 1 if left else x
        out[y + 1 : y + 3, px : px + 2] = PUPIL
        out[y + 1, px] = EYE_WHITE
    # a dark line where the belly and the jaw rest on the ground, between the feet
    solid = m.max(axis=2) == 0 if m.ndim == 3 else m == 0
    lows = {x: int(np.nonzero(solid[:, x])[0].max()) for x in range(12, 72) if solid[:, x].any()}
    ground = max(set(lows.values()), key=list(lows.values()).count)
    for x, y in lows.items():
        if y == ground:
            out[y + 1, x] = OUTLINE
            m[y + 1, x] = 0
    # a small serration in the top edge of the back, each ridge a lit pixel standing out of the
    # outline with a dark one behind it, running on into the ridges along the tail
    for x in range(47, 70, 3):
        t = int(np.nonzero(solid[:, x])[0].min())
        out[t - 1, x] = OUTLINE
        m[t - 1, x] = 0
        out[t, x] = LIGHT
        out[t + 1, x + 1] = SHADE
    # the claws hook down from the toes: each grows out of the foot itself, no dark gap between
    for fx, fy, side in FEET:
        y = int(round(fy)) - 1
        x0 = int(round(fx)) - 2
        for x in range(x0, x0 + 5, 2):
            out[y : y + 2, x] = CLAW
            m[y : y + 2, x] = 0
            out[y - 1, x] = SHADE
            m[y - 1, x] = 0
            for yy, xx in ((y + 2, x), (y, x - 1), (y, x + 1), (y + 1, x - 1), (y + 1, x + 1)):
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
    keep = (OUTLINE, TOOTH, DEEP)
    sheet = reduce_palette(strip(sprites), strip(masks), keep=keep)
    return {"WANI": sheet, "WANI_M": strip(masks)}
