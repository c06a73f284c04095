"""The elephant's face as an icon: the desktop icons at every size and the window's 16-grey ICON.

One face, designed on a 64-unit square and drawn straight at each size from 48 px up, so every
size gets its own anti-aliasing instead of a blurred shrink of a big picture. At 24 and 32 px
smoothing only smears, so there the face is set on the pixel grid in bolder shapes and flat
colours, its eyes and the curl of its trunk placed by hand; the 16 px face and its glint-less eyes
are set pixel by pixel. Every size is treated alike at its edge: one grey round the whole figure,
darker lines only inside it, and nothing outside it, so the face sits on a light panel and a dark
one without a fringe. The window icon is the 32 px pixel face in greys. The light comes from the
upper left.
"""

import math

import cairo
import numpy as np
from PIL import Image

from common import rgb, set_rgb, surface_to_image

OUTLINE = (26, 26, 36)  # the pixel faces' lines inside the figure: between ear and head, round the tusks
DRAWN_OUTLINE = (50, 52, 66)  # the drawn faces' lines inside the figure
# the figure's own edge at every size: a grey between dark and mid, so the face holds on a light
# panel by its edge and on a dark one by the lighter greys just inside it; no halo outside it
EDGE = (74, 76, 94)
GREY = (150, 154, 168)
GREY_LIGHT = (198, 202, 214)
GREY_SHADE = (104, 108, 124)
EAR_IN = (214, 150, 162)
EAR_IN_SHADE = (170, 108, 124)
EAR_RIM = (100, 104, 120)
TUSK = (255, 254, 246)
TUSK_SHADE = (206, 198, 176)
EYE = (10, 10, 16)
CURL_HOLLOW = (82, 86, 102)

DESKTOP_SIZES = (16, 24, 32, 48, 64, 128, 256)


HEAD_CY = 22.5  # the head's centre, high in the square, so the trunk hangs long below it
EYE_Y = 21.0


def _ellipse(ctx, cx, cy, rx, ry, turn=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(turn)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def _ear_path(ctx, s, grow=0.0):
    """One ear: a broad rounded flap behind the side of the head, its top tipped outwards."""
    ctx.new_path()
    _ellipse(ctx, 32 + s * 19.0, 23.5, 12.5 + grow, 14.5 + grow, s * 0.15)


def _ear_in_path(ctx, s):
    """The lighter hollow inside the ear, towards its outer edge."""
    ctx.new_path()
    _ellipse(ctx, 32 + s * 21.5, 24.5, 5.4, 8.2, s * 0.15)


def _head_path(ctx, grow=0.0):
    ctx.new_path()
    _ellipse(ctx, 32, HEAD_CY, 15.5 + grow, 17.5 + grow)


# the trunk's middle line from its root to the tip, which curls out to the right and up
TRUNK_LINE = [(32.0, 33.0), (31.9, 41.0), (31.4, 47.5), (31.3, 53.0), (32.3, 57.8), (35.6, 60.6),
              (39.8, 60.4), (42.6, 57.4), (42.8, 53.6), (41.2, 50.8)]


def _spline(points, per=12):
    """Points along a Catmull-Rom curve through the given points."""
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = (np.array(q) for q in pts[i - 1 : i + 3])
        for k in range(per):
            t = k / per
            out.append(0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t
                              + (3 * p1 - p0 - 3 * p2 + p3) * t ** 3))
    out.append(np.array(points[-1]))
    return out


def _trunk_path(ctx, root=5.2, tip=2.2):
    """The trunk as a closed outline round its middle line, root half-width to tip half-width."""
    line = _spline(TRUNK_LINE)
    n = len(line)
    left, right = [], []
    for i, p in enumerate(line):
        d = line[min(i + 1, n - 1)] - line[max(i - 1, 0)]
        nx, ny = -d[1], d[0]
        ln = math.hypot(nx, ny) or 1.0
        w = root + (tip - root) * (i / (n - 1)) ** 0.8
        left.append((p[0] + nx / ln * w, p[1] + ny / ln * w))
        right.append((p[0] - nx / ln * w, p[1] - ny / ln * w))
    ctx.new_path()
    ctx.move_to(*left[0])
    for q in left[1:]:
        ctx.line_to(*q)
    # a round tip
    end = line[-1]
    d = line[-1] - line[-2]
    ang = math.atan2(d[1], d[0])
    ctx.arc_negative(end[0], end[1], tip, ang + math.pi / 2, ang - math.pi / 2)
    for q in reversed(right):
        ctx.line_to(*q)
    ctx.close_path()


def _curl_hollow(ctx):
    ctx.new_path()
    _ellipse(ctx, 37.4, 55.0, 3.6, 4.6)


def _tusk_path(ctx, s):
    ctx.new_path()
    ctx.move_to(32 + s * 6.0, 35.5)
    ctx.curve_to(32 + s * 8.0, 41.5, 32 + s * 10.0, 46.0, 32 + s * 14.0, 48.0)
    ctx.curve_to(32 + s * 12.2, 44.0, 32 + s * 11.6, 39.5, 32 + s * 11.2, 34.0)
    ctx.close_path()


def _lit_fill(ctx, light, base, shade, x0, y0, x1, y1):
    """A fill lit from the upper left: light at (x0, y0), shade at (x1, y1)."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgb(0.0, *rgb(light))
    g.add_color_stop_rgb(0.45, *rgb(base))
    g.add_color_stop_rgb(1.0, *rgb(shade))
    ctx.set_source(g)


def _outlined(ctx, path, fill, ow):
    """Stroke the outline twice as wide as wanted, then fill over its inner half."""
    path(ctx)
    set_rgb(ctx, DRAWN_OUTLINE)
    ctx.set_line_width(2 * ow)
    ctx.stroke_preserve()
    fill()
    ctx.fill()


def draw_face(ctx, size, grey=False, brow_lift=0.0):
    """The face in a size x size square; ow is one outline pixel in design units. brow_lift raises
    the brows (in design units) where the pixels are few and a brow close over the eye reads stern."""
    k = size / 64.0
    ctx.scale(k, k)
    ow = max(1.0, size / 40.0) / k  # one pixel at small sizes, a little more when big
    small = size < 32
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    for s in (-1, 1):
        cx = 32 + s * 19.0
        _outlined(ctx, lambda c, s=s: _ear_path(c, s),
                  lambda: _lit_fill(ctx, GREY_LIGHT, GREY, GREY_SHADE, cx - 12, 8, cx + 10, 40), ow)
        # a rim inside the ear's edge, the flap's thickness: catching the light on the upper left,
        # in shade on the lower right, never as dark as the edge, so the ear holds on a dark panel
        ctx.save()
        _ear_path(ctx, s)
        ctx.clip()
        _ear_path(ctx, s)
        _lit_fill(ctx, GREY_LIGHT, GREY, EAR_RIM, cx - 12, 9, cx + 12, 38)
        ctx.set_line_width(2 * ow + 1.6)
        ctx.stroke()
        ctx.restore()
        # the lighter hollow of the ear
        _ear_in_path(ctx, s)
        _lit_fill(ctx, EAR_IN, EAR_IN, EAR_IN_SHADE, cx + s * 2 - 6, 16, cx + s * 2 + 6, 34)
        ctx.fill()

    # the head over the ears; its outline is the dark line between ear and head
    # head and trunk share one light, so the trunk grows out of the face without a seam
    def skin():
        _lit_fill(ctx, GREY_LIGHT, GREY, GREY_SHADE, 18, 10, 46, 60)

    _outlined(ctx, _head_path, skin, ow)
    if not small:
        # a soft gleam on the crown
        ctx.save()
        ctx.translate(26, 12.5)
        ctx.rotate(-0.5)
        ctx.scale(6.0, 3.2)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        set_rgb(ctx, GREY_LIGHT, 0.8)
        ctx.fill()

    for s in (-1, 1):
        _outlined(ctx, lambda c, s=s: _tusk_path(c, s),
                  lambda: _lit_fill(ctx, TUSK, TUSK, TUSK_SHADE, 32 + s * 6, 36, 32 + s * 14, 48), ow * 0.8)

    # the inside of the curl, in the trunk's own shade: a thin slit of panel there reads as a crack
    _curl_hollow(ctx)
    set_rgb(ctx, CURL_HOLLOW)
    ctx.fill()
    _outlined(ctx, _trunk_path, skin, ow)
    # the trunk grows out of the face: paint over its outline at the root
    ctx.rectangle(32 - 5.2 + ow, 29, 2 * (5.2 - ow), 6)
    skin()
    ctx.fill()
    if not small:
        set_rgb(ctx, GREY_SHADE)
        ctx.set_line_width(max(ow * 0.8, 0.9))
        for y, x, hw in ((42, 31.9, 3.8), (46.5, 31.6, 3.4), (51, 31.3, 3.0)):
            ctx.move_to(x - hw, y)
            ctx.curve_to(x - hw * 0.4, y + 1.2, x + hw * 0.4, y + 1.2, x + hw, y - 0.2)
        ctx.stroke()

    # eyes: dark, with a glint up and left towards the light
    er = {16: 4.4, 24: 3.6}.get(size, 3.5 if size < 64 else 2.9)
    ey = EYE_Y
    for s in (-1, 1):
        ex = 32 + s * 7.6
        ctx.arc(ex, ey, er, 0, 2 * math.pi)
        set_rgb(ctx, EYE)
        ctx.fill()
        gr = max(1.0 / k * 0.75, er * 0.36)
        ctx.arc(ex - er * 0.35, ey - er * 0.38, gr, 0, 2 * math.pi)
        set_rgb(ctx, (255, 255, 255))
        ctx.fill()
        if not small:
            set_rgb(ctx, GREY_SHADE)
            ctx.set_line_width(ow * 0.9)
            by = ey - brow_lift
            ctx.move_to(ex - 4.2, by - 4.6 - s * 0.2)
            ctx.curve_to(ex - 1.5, by - 6.4, ex + 1.5, by - 6.4, ex + 4.2, by - 4.6 + s * 0.2)
            ctx.stroke()


# The smallest icon is set pixel by pixel: a drawn face that small only smears.
# o outline, g grey, l lit grey, h the crown's gleam, s shaded grey (and the ears' dark rim),
# p pink inner ear, e eye, t tusk
FACE_16 = [
    "................",
    "......oooo......",
    "..oo.ollggo.oo..",
    ".ollolhhgggollo.",
    "olppolhgggsoppso",
    "olppoleggesoppso",
    "olppogggggsoppso",
    "osssogggggsossso",
    ".ooootggggtoooo.",
    "....otoggoto....",
    ".....ooggoo.....",
    "......oggo..oo..",
    "......oggo.oggo.",
    "......ogggoggso.",
    "......oggggsso..",
    ".......oooooo...",
]
PIXEL_COLOURS = {"o": OUTLINE, "g": GREY, "l": GREY_LIGHT, "h": (232, 234, 242), "s": GREY_SHADE,
                 "p": EAR_IN, "e": EYE, "t": TUSK}
def edged(a):
    """The figure's outermost pixels (4-neighbour of a transparent one) take the edge grey."""
    solid = a[:, :, 3] >= 128
    p = np.pad(solid, 1, constant_values=False)
    inner = p[:-2, 1:-1] & p[2:, 1:-1] & p[1:-1, :-2] & p[1:-1, 2:]
    edge = solid & ~inner
    a[edge, :3] = EDGE
    return a


def face_16():
    a = np.zeros((16, 16, 4), dtype=np.uint8)
    for y, row in enumerate(FACE_16):
        assert len(row) == 16, row
        for x, ch in enumerate(row):
            if ch in PIXEL_COLOURS:
                a[y, x] = PIXEL_COLOURS[ch] + (255,)
    return Image.fromarray(edged(a), "RGBA")


def _raster(n, path):
    """A shape's pixels at n x n: filled without smoothing, so every pixel is wholly in or out."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, n, n)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    ctx.scale(n / 64.0, n / 64.0)
    path(ctx)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    surface.flush()
    return np.asarray(surface_to_image(surface))[:, :, 3] >= 128


def _shift(m, dx, dy):
    """m moved by (dx, dy); what comes in from the edge is empty."""
    out = np.zeros_like(m)
    h, w = m.shape
    out[max(dy, 0) : h + min(dy, 0), max(dx, 0) : w + min(dx, 0)] = m[
        max(-dy, 0) : h + min(-dy, 0), max(-dx, 0) : w + min(-dx, 0)
    ]
    return out


def _edge(m):
    """The pixels of m with a 4-neighbour outside it."""
    inner = _shift(m, 1, 0) & _shift(m, -1, 0) & _shift(m, 0, 1) & _shift(m, 0, -1)
    return m & ~inner


def _lit(m, light=1, shade=1):
    """Flat light on the upper left and shade on the lower right of a shape, as pixel rims:
    'l' where the pixel light steps up-left leaves the shape, 's' where shade steps down-right do."""
    lit = np.zeros_like(m)
    dark = np.zeros_like(m)
    for k in range(1, light + 1):
        lit |= m & ~_shift(m, k, k)
    for k in range(1, shade + 1):
        dark |= m & ~_shift(m, -k, -k)
    return lit & ~dark, dark


# hand-set eyes at the small sizes: top-left pixel and size of each dark eye, its glint top-left
EYES = {24: ((8, 7), (14, 7), 2, 2), 32: ((11, 9), (19, 9), 2, 3)}


# the small sizes take the same face in bolder shapes: a bigger head, thicker trunk, broader tusks;
# their ears sit a little lower and are tipped further out than the drawn face's, so on the pixel
# grid each ear's top is a short round cap with a notch between it and the head, not a flat shelf
SMALL_EAR = {24: (20.0, 26.0, 12.5, 13.5, 0.3), 32: (20.0, 25.0, 12.5, 14.5, 0.35)}
# the trunk's lower part set by hand on the pixel grid (outline included): two pixels wide inside
# its outline from under the cheeks to the tip, hanging from the head's middle, its end curled out
# to the right and up with a gap of background inside the curl; (first row, first column, rows)
TRUNK_CURL = {
    24: (16, 10, ["####......",
                  "####......",
                  "####...##.",
                  "####..####",
                  "####..####",
                  "##########",
                  ".########.",
                  "..######.."]),
    32: (22, 13, [  # three pixels wide inside at first, then two
        "#####......",
        "#####......",
        ".####...##.",
        ".####..####",
        ".####..####",
        ".####..####",
        ".##########",
        ".##########",
        "..########.",
        "...######.."]),
}


# touches by hand on the left ear (the right one is its mirror), (x, y, letter): at 24 px the
# ear's top would run flat into the head; a notch rounds its inner corner
EAR_TOUCH = {24: [(5, 5, ""), (5, 6, "o")], 32: []}


def _small_head(ctx):
    _head_path(ctx, grow=1.0)


def _small_ear(ctx, s, n=32):
    cx, cy, rx, ry, tilt = SMALL_EAR[n]
    ctx.new_path()
    _ellipse(ctx, 32 + s * cx, cy, rx, ry, s * tilt)


def _small_ear_in(ctx, s):
    _ear_in_path(ctx, s)


def _small_trunk(ctx):
    _trunk_path(ctx, root=6.0, tip=2.5)


def _small_trunk_mask(n):
    """The trunk at n px: the drawn root down to the hand-set curl, which takes over below."""
    y0, x0, rows = TRUNK_CURL[n]
    m = _raster(n, _small_trunk)
    m[y0:] = False
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch == "#":
                m[y0 + dy, x0 + dx] = True
    return m


def _small_tusk(ctx, s):
    ctx.new_path()
    ctx.move_to(32 + s * 6.5, 34.0)
    ctx.curve_to(32 + s * 7.0, 39.0, 32 + s * 8.5, 42.5, 32 + s * 12.5, 45.0)
    ctx.curve_to(32 + s * 13.0, 41.5, 32 + s * 13.3, 38.0, 32 + s * 13.0, 33.0)
    ctx.close_path()


def pixel_face(n):
    """The face set on the pixel grid at n = 24 or 32: bold shapes (a bigger head, a thicker trunk,
    broader tusks than the drawn face) each filled without smoothing in flat colours, one-pixel
    dark lines where parts overlap, a pixel rim of light on the upper left and of shade on the
    lower right, and the eyes placed by hand. Returns a map of colour letters ('' transparent)."""
    ears = [_raster(n, lambda c, s=s: _small_ear(c, s, n)) for s in (-1, 1)]
    ears_in = [_raster(n, lambda c, s=s: _small_ear_in(c, s)) for s in (-1, 1)]
    head = _raster(n, _small_head)
    tusks = [_raster(n, lambda c, s=s: _small_tusk(c, s)) for s in (-1, 1)]
    trunk = _small_trunk_mask(n)
    out = np.full((n, n), "", dtype=object)
    for ear, ear_in in zip(ears, ears_in):
        flap = ear & ~_edge(ear)
        out[ear] = "g"
        rim = _edge(flap)
        out[rim] = "s"  # the rim inside the outline: in shade, but lit along the top and left
        out[rim & ~_shift(flap, 1, 1) & _shift(flap, -1, -1)] = "l"
        out[ear_in & flap & ~_edge(flap)] = "p"  # the lighter hollow
        out[_edge(ear)] = "o"
    face = head | trunk
    lit, dark = _lit(face, 1, 1)
    out[face] = "g"
    out[lit & head] = "l"
    out[dark] = "s"
    # the trunk's shade down its right side, below the root
    root_y = int(round(37 * n / 64.0))
    below = np.arange(n)[:, None] >= root_y
    right = trunk & ~_shift(trunk, -1, 0)
    out[right & below] = "s"
    out[_edge(face)] = "o"
    for tusk in tusks:
        t = tusk & ~trunk
        tip = t & ~face
        out[t] = "t"
        # shade down the right-hand column where the tusk is two pixels wide
        out[tip & ~_shift(t, -1, 0) & _shift(t, 1, 0)] = "u"
        # the outline round the tusk where it stands out below the cheek
        ring = (_shift(tip, 1, 0) | _shift(tip, -1, 0) | _shift(tip, 0, 1)) & ~tip
        out[ring & ((out == "") | ~(face | ears[0] | ears[1]))] = "o"
    # tidy the silhouette: lone spurs go, a pinhole between two parts closes, and every pixel on
    # the figure's edge is outline
    filled = out != ""
    around = (_shift(filled, 1, 0).astype(int) + _shift(filled, -1, 0) + _shift(filled, 0, 1)
              + _shift(filled, 0, -1))
    out[filled & (around < 2)] = ""
    filled = out != ""
    pin = ~filled & ((_shift(filled, 1, 0) & _shift(filled, -1, 0)) | (_shift(filled, 0, 1) & _shift(filled, 0, -1)))
    pin[TRUNK_CURL[n][0] :] = False  # the curl's hollow stays open
    out[pin] = "o"
    out[_edge(out != "")] = "o"
    for x, y, ch in EAR_TOUCH[n]:
        out[y, x] = ch
        out[y, n - 1 - x] = ch
    # the crown's gleam
    hy0 = int(np.argmax(head.any(axis=1)))
    xs = np.nonzero(head[hy0 + 2])[0]
    gx = int(xs[0]) + max(2, len(xs) // 4)
    out[hy0 + 2, gx : gx + 2] = "h"
    out[hy0 + 3, gx - 1 : gx + 1] = "h"
    (lx, ly), (rx, ry), w, h = EYES[n]
    for ex, ey in ((lx, ly), (rx, ry)):
        out[ey : ey + h, ex : ex + w] = "e"
        out[ey, ex] = "w"
    return out


def _silhouette(ctx, size):
    """Every part's shape filled, without the outlines round them: the figure less its edge."""
    k = size / 64.0
    ctx.scale(k, k)
    set_rgb(ctx, (255, 255, 255))
    for path in ([lambda c, s=s: _ear_path(c, s) for s in (-1, 1)] + [_head_path, _trunk_path]
                 + [lambda c, s=s: _tusk_path(c, s) for s in (-1, 1)] + [_curl_hollow]):
        path(ctx)
        ctx.fill()


def padded_face(size):
    """The face drawn with a clear margin of about 6% on each side, as desktop icons of 48 px
    and more expect; the small ones need every pixel. The outline round the whole figure takes
    the edge grey; the lines inside it stay dark."""
    inner = int(round(size * 0.88))
    pad = (size - inner) / 2.0
    layers = []
    for draw in (draw_face, _silhouette):
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
        ctx = cairo.Context(surface)
        ctx.translate(pad, pad)
        draw(ctx, inner)
        surface.flush()
        layers.append(np.asarray(surface_to_image(surface)).astype(float))
    face, body = layers
    a_out, a_in = face[:, :, 3], body[:, :, 3]
    ring = np.clip((a_out - a_in) / np.maximum(a_out, 1.0), 0.0, 1.0)
    face[:, :, :3] += ring[:, :, None] * (np.array(EDGE, float) - np.array(DRAWN_OUTLINE, float))
    return Image.fromarray(np.clip(np.round(face), 0, 255).astype(np.uint8), "RGBA")


PIXEL_RGB = {"o": OUTLINE, "g": GREY, "l": GREY_LIGHT, "s": GREY_SHADE, "p": EAR_IN, "e": EYE,
             "w": (255, 255, 255), "t": TUSK, "u": TUSK_SHADE, "h": (232, 234, 242)}


def pixel_icon(n):
    letters = pixel_face(n)
    a = np.zeros((n, n, 4), dtype=np.uint8)
    for (y, x), ch in np.ndenumerate(letters):
        if ch:
            a[y, x] = PIXEL_RGB[ch] + (255,)
    return Image.fromarray(edged(a), "RGBA")


def desktop_icons():
    """name -> RGBA image: sofnar-16 ... sofnar-256."""
    out = {"sofnar-%d" % n: padded_face(n) for n in DESKTOP_SIZES if n >= 48}
    out["sofnar-16"] = face_16()
    out["sofnar-24"] = pixel_icon(24)
    out["sofnar-32"] = pixel_icon(32)
    return out


# the window icon's grey for each colour of the pixel face: black to white over sixteen steps
ICON_LEVEL = {"e": 0, "o": 2, "s": 6, "u": 11, "g": 9, "p": 11, "l": 12, "t": 15, "h": 14, "w": 15}


def window_icon():
    """The 32 x 32 window icon: the pixel face grey on black, in 16 greys that span black to white.
    Each part is also a step lighter towards the upper left and a step darker towards the lower
    right, as the light falls, so the broad grey areas take the in-between greys in clean bands."""
    letters = pixel_face(32)
    idx = np.zeros((32, 32), dtype=int)
    for (y, x), ch in np.ndenumerate(letters):
        if ch:
            idx[y, x] = ICON_LEVEL[ch]
    rows = np.arange(32)[:, None].repeat(32, axis=1)
    diag = rows + np.arange(32)[None, :]
    graded = np.isin(letters, ["g", "s", "p", "l"])
    idx[graded & (diag < 24)] += 1
    idx[graded & (diag > 40)] -= 1
    # the ears' flaps one step darker than the head, so the line between them reads on both sides;
    # their dark rim and light hollow keep their own greys
    ears = _raster(32, lambda c: (_small_ear(c, -1), c.fill(), _small_ear(c, 1)))
    head = _raster(32, lambda c: (_small_head(c), c.fill(), _small_trunk(c)))
    idx[ears & ~head & (letters == "g")] -= 1
    # lines inside the face near black; the face's own edge a dark grey, a step lighter on the
    # side of the light, so the head holds against the black and on a light or dark panel alike
    line = letters == "o"
    idx[line] = 1
    edge = line & ~_shift(letters != "", 1, 0) | line & ~_shift(letters != "", -1, 0)
    edge |= line & ~_shift(letters != "", 0, 1) | line & ~_shift(letters != "", 0, -1)
    idx[edge] = np.where(diag[edge] < 32, 5, 4)
    idx[line & ~edge & (rows >= 17)] = 2  # round the tusks and down the trunk
    idx[line & ~edge & ears & ~head] = 3  # between an ear's rim and the head
    levels = np.round(np.linspace(0, 255, 16))
    out = levels[np.clip(idx, 0, 15)].astype(np.uint8)
    return np.repeat(out[:, :, None], 3, axis=2)
