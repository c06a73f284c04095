"""The elephant's face as an icon: the desktop icons at every size and the window's 16-grey ICON.

One face, designed on a 64-unit square and drawn straight at each target size, so every size
gets its own anti-aliasing instead of a blurred shrink of a big picture. Below 32 px the face
drops the details that would only smear (ear veins, brows, trunk wrinkles) and its outline stays
one whole pixel wide. The light comes from the upper left.
"""

import math

import cairo
import numpy as np
from PIL import Image

from common import rgb, set_rgb, surface_to_image

OUTLINE = (26, 26, 36)
GREY = (150, 154, 168)
GREY_LIGHT = (198, 202, 214)
GREY_SHADE = (104, 108, 124)
EAR_IN = (214, 150, 162)
EAR_IN_SHADE = (170, 108, 124)
TUSK = (255, 254, 246)
TUSK_SHADE = (206, 198, 176)
EYE = (10, 10, 16)

DESKTOP_SIZES = (16, 24, 32, 48, 64, 128, 256)


def _ear_path(ctx, s):
    """One ear: a broad flap hanging from beside the crown, its lower edge wavy."""
    cx = 32 + s * 19.5
    ctx.new_path()
    ctx.move_to(32 + s * 10, 14)
    ctx.curve_to(32 + s * 22, 4.5, cx + s * 13.5, 10, cx + s * 12, 26)
    ctx.curve_to(cx + s * 11, 36, cx + s * 8, 44, cx + s * 1, 46)
    ctx.curve_to(cx - s * 4, 47, 32 + s * 13, 44, 32 + s * 11, 38)
    ctx.close_path()


def _head_path(ctx):
    ctx.new_path()
    ctx.save()
    ctx.translate(32, 27.5)
    ctx.scale(15.5, 17.5)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def _trunk_path(ctx):
    """The trunk as a closed outline: wide at the root, hanging down, the tip curling out right."""
    ctx.new_path()
    ctx.move_to(26.5, 34)
    ctx.curve_to(26.5, 44, 27.5, 52, 28.5, 57.5)
    ctx.curve_to(29.5, 62, 37.5, 62.5, 39.5, 58.0)
    ctx.curve_to(40.2, 56.2, 38.8, 54.2, 36.6, 55.0)
    ctx.curve_to(35.2, 55.6, 34.8, 56.6, 34.0, 56.0)
    ctx.curve_to(33.6, 51, 35.5, 44, 37.5, 34)
    ctx.close_path()


def _tusk_path(ctx, s):
    ctx.new_path()
    ctx.move_to(32 + s * 6.0, 39.5)
    ctx.curve_to(32 + s * 8.5, 44.5, 32 + s * 10.5, 48.5, 32 + s * 14.5, 50.0)
    ctx.curve_to(32 + s * 12.5, 46.5, 32 + s * 11.5, 42.0, 32 + s * 11.0, 37.5)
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
    set_rgb(ctx, OUTLINE)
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
        cx = 32 + s * 19.5
        _outlined(ctx, lambda c, s=s: _ear_path(c, s),
                  lambda: _lit_fill(ctx, GREY_LIGHT, GREY, GREY_SHADE, cx - 12, 8, cx + 10, 46), ow)
        # the pink inside of the ear, kept towards the head
        ctx.save()
        ctx.translate(cx - s * 2.0, 27)
        ctx.rotate(s * 0.18)
        ctx.scale(7.0, 12.5)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        _lit_fill(ctx, EAR_IN, EAR_IN, EAR_IN_SHADE, cx - 6, 16, cx + 6, 40)
        ctx.fill()

    # the head over the ears; its outline is the dark line between ear and head
    # head and trunk share one light, so the trunk grows out of the face without a seam
    def skin():
        _lit_fill(ctx, GREY_LIGHT, GREY, GREY_SHADE, 18, 10, 46, 60)

    _outlined(ctx, _head_path, skin, ow)
    if not small:
        # a soft gleam on the crown
        ctx.save()
        ctx.translate(26, 17)
        ctx.rotate(-0.5)
        ctx.scale(6.0, 3.2)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        set_rgb(ctx, GREY_LIGHT, 0.8)
        ctx.fill()

    for s in (-1, 1):
        _outlined(ctx, lambda c, s=s: _tusk_path(c, s),
                  lambda: _lit_fill(ctx, TUSK, TUSK, TUSK_SHADE, 32 + s * 6, 38, 32 + s * 14, 50), ow * 0.8)

    _outlined(ctx, _trunk_path, skin, ow)
    # the trunk grows out of the face: paint over its outline at the root
    ctx.rectangle(26.5 + ow, 30, 11 - 2 * ow, 6)
    skin()
    ctx.fill()
    if not small:
        set_rgb(ctx, GREY_SHADE)
        ctx.set_line_width(max(ow * 0.8, 0.9))
        for y in (41, 45.5, 50):
            ctx.move_to(28.2, y)
            ctx.curve_to(30.5, y + 1.2, 33, y + 1.2, 35.4, y - 0.2)
        ctx.stroke()

    # eyes: dark, with a glint up and left towards the light
    er = {16: 4.4, 24: 3.6}.get(size, 2.9)
    ey = 27.0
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


def render_face(size, brow_lift=0.0):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    draw_face(ctx, size, brow_lift=brow_lift)
    surface.flush()
    return surface_to_image(surface)


# The smallest icon is set pixel by pixel: a drawn face that small only smears.
# o outline, g grey, l lit grey, s shaded grey, p pink inner ear, e eye, t tusk
FACE_16 = [
    "................",
    ".ooo.oooooo.ooo.",
    "ogppolllllgoppgo",
    "ogppollllggoppgo",
    "ogppolelleg" + "oppgo",
    "ogppolggggsoppgo",
    "oggpogggggsopggo",
    ".oggogggggsoggo.",
    "..ooootggotooo..",
    "....otogsoto....",
    ".....oogsoo.....",
    "......ogso......",
    "......ogsoo.....",
    "......oggso.....",
    ".......oooo.....",
    "................",
]
PIXEL_COLOURS = {"o": OUTLINE, "g": GREY, "l": GREY_LIGHT, "s": GREY_SHADE, "p": EAR_IN, "e": EYE,
                 "t": TUSK}
RIM = (208, 208, 216)  # a pale line round the outline, so the face holds on a dark panel


def with_rim(img):
    """Every transparent pixel beside the figure becomes the pale rim, fully opaque."""
    a = np.array(img.convert("RGBA"))
    solid = a[:, :, 3] >= 128
    p = np.pad(solid, 1, constant_values=False)
    near = p[:-2, 1:-1] | p[2:, 1:-1] | p[1:-1, :-2] | p[1:-1, 2:]
    rim = near & ~solid
    a[rim] = RIM + (255,)
    return Image.fromarray(a, "RGBA")


def face_16():
    a = np.zeros((16, 16, 4), dtype=np.uint8)
    for y, row in enumerate(FACE_16):
        assert len(row) == 16, row
        for x, ch in enumerate(row):
            if ch in PIXEL_COLOURS:
                a[y, x] = PIXEL_COLOURS[ch] + (255,)
    return with_rim(Image.fromarray(a, "RGBA"))


def _shape_mask(size, draw):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.scale(size / 64.0, size / 64.0)
    ctx.set_source_rgb(1, 1, 1)
    draw(ctx)
    surface.flush()
    return np.asarray(surface_to_image(surface))[:, :, 3] >= 128


def padded_face(size):
    """The face drawn with a clear margin of about 6% on each side, as desktop icons of 48 px
    and more expect; the small ones need every pixel."""
    inner = int(round(size * 0.88))
    pad = (size - inner) / 2.0
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.translate(pad, pad)
    draw_face(ctx, inner)
    surface.flush()
    return surface_to_image(surface)


def desktop_icons():
    """name -> RGBA image: sofnar-16 ... sofnar-256."""
    out = {"sofnar-%d" % n: (padded_face(n) if n >= 48 else render_face(n)) for n in DESKTOP_SIZES}
    out["sofnar-16"] = face_16()
    out["sofnar-24"] = with_rim(out["sofnar-24"])
    return out


def window_icon():
    """The 32 x 32 window icon: the face grey on black, in 16 greys that span black to white."""
    # the brows one pixel higher than on the desktop icon: over so few greys a brow that touches
    # the eye's row above reads as a frown, and the window icon should look as friendly as the big one
    img = render_face(32, brow_lift=2.0)
    black = Image.new("RGBA", img.size, (0, 0, 0, 255))
    grey = np.asarray(Image.alpha_composite(black, img).convert("L"), dtype=float)
    # 16 evenly spaced greys from black to white: the full range the palette allows
    levels = np.round(np.linspace(0, 255, 16))
    idx = np.clip(np.round(grey / 17.0), 0, 15).astype(int)
    # the ears a grey lighter than the head, so the dark line between them reads
    ears = _shape_mask(32, lambda c: (_ear_path(c, -1), c.fill(), _ear_path(c, 1), c.fill()))
    head = _shape_mask(32, lambda c: (_head_path(c), c.fill(), _trunk_path(c), c.fill()))
    lift = ears & ~head & (idx > 4)
    idx[lift] = np.minimum(idx[lift] + 1, 15)
    # eyes of two by two black pixels, the upper left one a white glint
    for ex in (11, 19):
        idx[13:15, ex : ex + 2] = 0
        idx[13, ex] = 15
    out = levels[idx].astype(np.uint8)
    return np.repeat(out[:, :, None], 3, axis=2)
