"""The title picture: diagonal bands, the game's name in copper capitals, the click prompt.

The strip from y = 300 down is the meadow the mouse parade walks through, and the top 20 rows hold
nothing that matters because the key bar darkens them.
"""

import math
import random

import cairo
import numpy as np
from PIL import Image

from common import (
    HEAVY_SERIF,
    SS,
    append_raw_path,
    bevel_planes,
    fitted_text_path,
    mix,
    paint_layer,
    path_coverage,
    set_rgb,
    surface_to_image,
)

W, H = 500, 380
FLOOR_Y = 300

BLUE = (60, 100, 188)
LIGHT_BLUE = (146, 190, 234)
GREY_GREEN = (146, 172, 148)
BAND_COLOURS = [BLUE, LIGHT_BLUE, GREY_GREEN, LIGHT_BLUE]
SLOPE = 0.62  # band edges rise this much per pixel to the right
BAND_W = 64.0

RULE_BLUE = (26, 58, 168)
RULE_LIGHT = (120, 160, 240)
TEXT_DARK = (46, 22, 10)
RED = (230, 30, 28)
RED_DARK = (96, 6, 6)

NAME_BOX = (53, 67, 445, 151)
CLICK_BOX = (212, 194, 310, 219)


def draw_bands(ctx):
    # each band is a parallelogram whose edges rise to the right; a soft light edge on its top
    u_min = 0 + SLOPE * 0 - BAND_W
    u_max = FLOOR_Y + SLOPE * W + BAND_W
    k = 0
    u = u_min
    while u < u_max:
        col = BAND_COLOURS[k % len(BAND_COLOURS)]
        # the band holds the points with u <= y + SLOPE * x < u + BAND_W
        pts = [(0, u), (W, u - SLOPE * W), (W, u + BAND_W - SLOPE * W), (0, u + BAND_W)]
        grad = cairo.LinearGradient(0, u, SLOPE * BAND_W / (1 + SLOPE**2), u + BAND_W / (1 + SLOPE**2))
        lo = tuple(max(0, c - 22) / 255 for c in col)
        hi = tuple(min(255, c + 12) / 255 for c in col)
        grad.add_color_stop_rgb(0.0, *hi)
        grad.add_color_stop_rgb(1.0, *lo)
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        ctx.set_source(grad)
        ctx.fill()
        # a thin pale line along the band's upper edge
        ctx.move_to(0, u + 0.8)
        ctx.line_to(W, u + 0.8 - SLOPE * W)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.set_line_width(1.2)
        ctx.stroke()
        u += BAND_W
        k += 1


def draw_floor(ctx):
    """The parade's path: a dark kerb under the bands; the ground itself is laid in by floor_texture."""
    ctx.rectangle(0, FLOOR_Y - 2, W, 1)
    set_rgb(ctx, (44, 62, 110), 0.45)
    ctx.fill()
    ctx.rectangle(0, FLOOR_Y - 1, W, 1)
    set_rgb(ctx, (50, 68, 112))
    ctx.fill()


def floor_texture(arr):
    """Trodden earth for the parade, lit from the upper left like the game's ground, darker at the
    front edge and in the shade of the kerb."""
    import ground

    rng = random.Random(4411)
    h = H - FLOOR_Y
    height = np.zeros((h, W))
    for gw, gh, weight in [(40, 5, 1.6), (120, 12, 0.8), (250, 40, 0.5), (500, 80, 0.35)]:
        height += weight * (ground.value_noise(W, h, gw, gh, rng) - 0.5)
    for _ in range(260):
        cx, cy, r = rng.random() * W, rng.random() * h, 0.6 + rng.random() ** 2 * 2.2
        y, x = np.ogrid[0:h, 0:W]
        d = ((x - cx) / (r * 1.3)) ** 2 + ((y - cy) / r) ** 2
        height = np.maximum(height, np.where(d < 1, r * 0.8 * np.sqrt(np.clip(1 - d, 0, 1)), -9))
    gy, gx = np.gradient(height)
    n = np.dstack([-gx, -gy, np.ones_like(height)])
    n /= np.linalg.norm(n, axis=2, keepdims=True)
    lit = np.clip(n @ ground.SUN, 0, 1) / ground.SUN[2]
    # the grey-green of the game's ground, mossier in places; the light only moves it within a
    # narrow range, so the floor stays one calm surface under the parade
    tone = ground.value_noise(W, h, 9, 3, rng)
    earth = np.array([122.0, 136.0, 112.0]) + np.array([-10.0, 4.0, -6.0]) * tone[:, :, None]
    rgb = earth * (0.8 + 0.3 * np.clip(lit, 0, 1.3))[:, :, None]
    fade = np.linspace(1.0, 0.86, h)[:, None, None]  # further forward, further from the light
    kerb = np.ones(h)
    kerb[:4] = (0.6, 0.72, 0.84, 0.94)  # the kerb's shadow: three rows, fading
    kerb = kerb[:, None, None]
    grain = np.array([[rng.random() for _ in range(W)] for _ in range(h)]) - 0.5
    rgb = rgb * fade * kerb + grain[:, :, None] * 6
    # the mice's track: paler, dustier earth where their feet fall, the whole width of the strip
    # its edges wander a little and are firm, as a trodden path's are; its upper lip catches the light
    wear = 0.8 + 0.4 * ground.value_noise(W, 1, 25, 1, rng)
    wander = 4.0 * (ground.value_noise(W, 1, 14, 1, rng) - 0.5)
    half = TRACK_HALF * (0.85 + 0.3 * ground.value_noise(W, 1, 11, 1, rng))
    rows = np.arange(h)[:, None] - TRACK_Y - wander
    track = np.exp(-((rows / half) ** 4)) * wear
    # the dust keeps the ground's relief and grain
    dust = np.array(TRACK_DUST) * (0.84 + 0.22 * np.clip(lit, 0, 1.3))[:, :, None] + grain[:, :, None] * 7
    rgb = rgb + (dust - rgb) * np.clip(0.72 * track, 0, 0.85)[:, :, None]
    rows = rows + half
    lip = np.exp(-((rows / 0.8) ** 2)) * (0.6 + 0.4 * wear)
    rgb = rgb + (np.array(TRACK_LIP) - rgb) * (0.55 * lip)[:, :, None]
    out = arr.astype(float).copy()
    out[FLOOR_Y:] = rgb
    return np.clip(out, 0, 255).astype(np.uint8)


TRACK_Y = 53  # rows below the kerb where the parade's feet fall
TRACK_HALF = 6.5  # half the path's width
TRACK_DUST = (206, 184, 138)  # warm, dry dust, still within the ground's grey-green family
TRACK_LIP = (226, 214, 172)
GRASS_DARK = (44, 78, 40)
GRASS = (86, 132, 58)
GRASS_LIGHT = (150, 196, 84)
FLOWERS = ((255, 255, 244), (255, 222, 64), (250, 160, 190))


def spread(rng, x0, x1, step):
    """Places along x0..x1 about step apart, each shaken within its own stretch: even, never in rows."""
    xs, x = [], x0
    while x < x1:
        xs.append(x + rng.random() * step * 0.8)
        x += step
    return xs


def tuft(ctx, rng, x, y, size):
    """A clump of blades from one root, lit on the left, the darker ones behind."""
    blades = sorted(((rng.random() - 0.5) * 1.6, rng.random()) for _ in range(5 + int(size)))
    for lean, shade in sorted(blades, key=lambda b: b[1]):
        length = size * (0.6 + 0.5 * rng.random())
        tip = (x + lean * size * 0.9, y - length)
        ctx.move_to(x - 1.0, y)
        ctx.curve_to(x - 0.5, y - length * 0.5, tip[0] - lean * 0.8, tip[1] + length * 0.3, *tip)
        ctx.curve_to(tip[0] - lean * 0.4, tip[1] + length * 0.3, x + 0.6, y - length * 0.5, x + 1.0, y)
        ctx.close_path()
        c = mix(GRASS_DARK, GRASS_LIGHT, shade * (0.6 if lean > 0 else 1.0))
        set_rgb(ctx, c)
        ctx.fill()


def flower(ctx, x, y, colour, size=1.0):
    for k in range(5):
        a = 2 * math.pi * k / 5 + size
        ctx.arc(x + size * math.cos(a), y + size * math.sin(a), 0.75 * size, 0, 2 * math.pi)
        ctx.new_sub_path()
    set_rgb(ctx, colour)
    ctx.fill()
    ctx.arc(x, y, 0.55 * size, 0, 2 * math.pi)
    set_rgb(ctx, (230, 150, 20) if colour != FLOWERS[1] else (170, 90, 10))
    ctx.fill()


def scatter_flowers(ctx, rng, x0, x1, row, depth):
    """Flowers in no order: lone ones and little clumps at uneven gaps, each its own size and colour,
    picked so that two neighbours are seldom alike and never in a run."""
    x, last = x0 + rng.random() * 20, None
    while x < x1:
        for _ in range(1 if rng.random() < 0.6 else 2 + int(rng.random() * 2)):
            colour = rng.choice([c for c in FLOWERS + FLOWERS[1:] if c != last] if rng.random() < 0.7 else FLOWERS)
            last = colour
            flower(ctx, x + rng.random() * 6, row + rng.random() * depth, colour, 0.7 + 0.6 * rng.random())
            x += 3 + rng.random() * 5
        x += 14 + rng.random() ** 1.5 * 60


def pebble(ctx, x, y, r):
    ctx.save()
    ctx.translate(x + 0.5, y + 0.5)
    ctx.scale(r * 1.4, r)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(0.16, 0.2, 0.12, 0.45)  # its shadow, to the lower right
    ctx.fill()
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(r * 1.4, r)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    g = cairo.LinearGradient(x - r, y - r, x + r, y + r)
    g.add_color_stop_rgb(0, 0.86, 0.84, 0.76)
    g.add_color_stop_rgb(1, 0.5, 0.5, 0.44)
    ctx.set_source(g)
    ctx.fill()


def draw_floor_life(ctx):
    """Grass along the kerb and the front edge, flowers in it, pebbles on the track: spread evenly
    along the whole strip, so the parade walks through the same meadow wherever it is."""
    rng = random.Random(5120)
    for x in spread(rng, -4, W, 6):  # the verge under the kerb
        tuft(ctx, rng, x, FLOOR_Y + 8 + rng.random() * 3, 7 + rng.random() * 4)
    for x in spread(rng, 4, W, 22):
        pebble(ctx, x, FLOOR_Y + TRACK_Y + (rng.random() - 0.5) * 14, 0.8 + rng.random() * 0.9)
    for x in spread(rng, 10, W, 34):  # lone tufts on the open ground between verge and track
        tuft(ctx, rng, x, FLOOR_Y + 26 + rng.random() * 12, 5 + rng.random() * 2)
    for x in spread(rng, -4, W, 6):  # the front verge, nearer and so taller
        tuft(ctx, rng, x, H + 2, 10 + rng.random() * 5)
    for x in spread(rng, 0, W, 37):  # a few taller tufts that rise over the kerb into the bands
        tuft(ctx, rng, x + rng.random() * 12, FLOOR_Y + 5 + rng.random() * 2, 12 + rng.random() * 5)
    scatter_flowers(ctx, rng, 0, W, FLOOR_Y + 2, 6)
    scatter_flowers(ctx, rng, 6, W, H - 11, 6)


def floor_life(arr):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, W * SS, H * SS)
    ctx = cairo.Context(surf)
    ctx.scale(SS, SS)
    draw_floor_life(ctx)
    surf.flush()
    # reduced in premultiplied form, so the thin blades keep their colour at their edges
    big = np.asarray(surface_to_image(surf)).astype(np.float32) / 255.0
    pre = np.dstack([big[:, :, :3] * big[:, :, 3:4], big[:, :, 3]])
    small = np.dstack([np.asarray(Image.fromarray(pre[:, :, k], "F").resize((W, H), Image.LANCZOS)) for k in range(4)])
    a = np.clip(small[:, :, 3:4], 0, 1)
    out = arr.astype(float) * (1 - a) + np.clip(small[:, :, :3], 0, 1) * 255.0
    return np.clip(out, 0, 255).astype(np.uint8)


def dotted_rule(ctx, x0, x1, y):
    """A row of short dashes, each lit along its top edge like the letters."""
    for height, colour in ((2, RULE_BLUE), (1, RULE_LIGHT)):
        for x in range(x0, x1 - 2, 5):
            ctx.rectangle(x, y, 3, height)
        set_rgb(ctx, colour)
        ctx.fill()


# each letter a little turned (radians) and lifted (font units): the word bobs along, no two alike
TILTS = [-0.075, 0.035, -0.05, 0.065, -0.02, 0.055]
LIFTS = [3.5, -2.5, 1.0, -3.0, 2.5, -1.0]


def letter_paths(ctx, box):
    """The name set letter by letter, each turned and lifted on its own, then all fitted together
    into box: one path per letter."""
    ctx.save()
    ctx.select_font_face(HEAVY_SERIF, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(100)
    raw, pen = [], 0.0
    for ch, tilt, lift in zip("SOFNAR", TILTS, LIFTS):
        ext = ctx.text_extents(ch)
        ctx.new_path()
        ctx.save()
        ctx.translate(pen + ext.x_advance / 2, -35 + lift)
        ctx.rotate(tilt)
        ctx.translate(-ext.x_advance / 2, 35)
        ctx.move_to(0, 0)
        ctx.text_path(ch)
        ctx.restore()
        raw.append(ctx.copy_path())
        pen += ext.x_advance - 3.0  # letters a little closer, overlapping at their serifs
    ctx.restore()
    ctx.new_path()
    for path in raw:
        ctx.append_path(path)
    ex0, ey0, ex1, ey1 = ctx.fill_extents()
    x0, y0, x1, y1 = box
    out = []
    for path in raw:
        ctx.new_path()
        ctx.save()
        ctx.translate(x0, y0)
        ctx.scale((x1 - x0) / (ex1 - ex0), (y1 - y0) / (ey1 - ey0))
        ctx.translate(-ex0, -ey0)
        ctx.append_path(path)
        ctx.restore()
        out.append(ctx.copy_path())
    ctx.new_path()
    return out


def peeking_mouse(ctx):
    """A mouse climbing up behind the last letters: only its head and paws show over the R."""
    import mouse

    ctx.push_group()
    ctx.save()
    ctx.translate(408, 24)
    ctx.rotate(0.14)
    ctx.scale(1.3, 1.3)
    ctx.translate(-mouse.CX, 0)
    mouse.draw_mouse(ctx, **mouse.POSES[2])
    ctx.restore()
    figure = ctx.pop_group()
    # a dark line round it, as round the letters and the rest of the cast
    set_rgb(ctx, TEXT_DARK)
    for k in range(12):
        a = 2 * math.pi * k / 12
        ctx.save()
        ctx.translate(1.3 * math.cos(a), 1.3 * math.sin(a))
        ctx.mask(figure)
        ctx.restore()
    ctx.set_source(figure)
    ctx.paint()


PAW_XS = (398.0, 417.0)  # where the mouse's front paws take hold of the top of the R


def top_edge(face, x):
    """The first row of a letter's face in column x, in 1x units."""
    col = face.alpha[:, int(round(x * SS)) - face.x]
    return (face.y + int(np.argmax(col >= 0.5))) / SS


def gripping_paws(ctx, letter, face):
    """The front paws hooked over the R's top edge, toes curled down its face, with the small
    shadow they throw onto the letter."""
    grips = [(x, top_edge(face, x)) for x in PAW_XS]
    ctx.save()
    ctx.new_path()
    ctx.append_path(letter)
    ctx.clip()
    for x, y in grips:
        g = cairo.RadialGradient(x + 1.2, y + 3.6, 0.5, x + 1.2, y + 3.6, 5.0)
        g.add_color_stop_rgba(0.0, 0.22, 0.09, 0.03, 0.8)
        g.add_color_stop_rgba(1.0, 0.22, 0.09, 0.03, 0.0)
        ctx.set_source(g)
        ctx.paint()
    ctx.restore()
    for x, y in grips:
        # the paw lies on the edge, half above it; its pink toes hang down over the face
        ctx.new_path()
        ctx.save()
        ctx.translate(x, y + 0.2)
        ctx.scale(3.8, 2.7)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        for k in (-1, 0, 1):
            ctx.new_sub_path()
            ctx.arc(x + k * 2.4, y + 2.7 - abs(k) * 0.4, 1.5, 0, 2 * math.pi)
        path = ctx.copy_path()
        set_rgb(ctx, TEXT_DARK)
        ctx.set_line_width(1.6)
        ctx.stroke_preserve()
        set_rgb(ctx, PAW)
        ctx.fill()
        # lit on the upper left like everything, the toes parted by short shade lines
        ctx.save()
        ctx.append_path(path)
        ctx.clip()
        ctx.new_path()
        ctx.arc(x - 1.3, y - 0.7, 2.1, 0, 2 * math.pi)
        set_rgb(ctx, PAW_LIGHT)
        ctx.fill()
        ctx.restore()
        set_rgb(ctx, PAW_SHADE)
        ctx.set_line_width(0.8)
        for k in (-1, 1):
            ctx.move_to(x + k * 1.2, y + 1.6)
            ctx.line_to(x + k * 1.2, y + 3.9)
        ctx.stroke()


PAW = (236, 164, 154)  # pink, as a mouse's hands are: they stand out on the copper
PAW_LIGHT = (255, 214, 202)
PAW_SHADE = (170, 92, 86)


def r_eye(path):
    """The closed inner contour of the last letter, the R: the smallest of its two contours."""
    subpaths, cur = [], []
    for kind, pts in path:
        if kind == cairo.PATH_MOVE_TO and cur:
            subpaths.append(cur)
            cur = []
        cur.append((kind, pts))
    subpaths.append(cur)

    def area(sp):
        xs = [p[i] for _, p in sp for i in range(0, len(p), 2)]
        ys = [p[i] for _, p in sp for i in range(1, len(p), 2)]
        return (max(xs) - min(xs)) * (max(ys) - min(ys)) if xs else 0

    contours = [sp for sp in subpaths if area(sp) > 0]  # text paths end with a bare move
    eye = min(contours[-2:], key=area)
    surf = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    ctx = cairo.Context(surf)
    append_raw_path(ctx, eye)
    return ctx.copy_path()


# The letters' copper in planes (see bevel_planes): face, tops, left sides, slants, right sides,
# bottoms; the tops catch the most light, the bottoms are deepest in shade
COPPER_PLANES = [
    (226, 140, 64),
    (255, 226, 156),
    (246, 184, 106),
    (206, 114, 50),
    (168, 80, 30),
    (118, 50, 18),
]
# a little variation from letter to letter, as if each was painted on its own: (warmth, lightness)
LETTER_MOODS = [(0.0, 0.0), (0.8, -0.03), (-0.7, 0.03), (0.5, -0.015), (-0.5, 0.025), (0.7, -0.025)]
SIDE_NEAR = (132, 62, 26)  # the letters' thickness, lighter next to the face
SIDE_FAR = (84, 36, 14)
BEVEL = 3.4  # px
OUTLINE = 4.0  # stroke width: two pixels of dark round every letter
DEPTH = 5


class Face:
    """One letter's face drawn at drawing resolution: its coverage and colours, placed at (x, y)."""

    def __init__(self, alpha, rgb, x, y):
        self.alpha, self.rgb, self.x, self.y = alpha, rgb, x, y

    def paint(self, ctx):
        paint_layer(ctx, self.alpha, self.rgb, self.x, self.y)


def letter_face(path, mood):
    """The letter's face cut in planes: a bevel BEVEL wide round every stroke takes the tone its
    edge faces, the flat middle the face colour."""
    alpha, x, y = path_coverage(path, W, H)
    plane = bevel_planes(alpha >= 0.5, BEVEL * SS)
    warmth, light = mood
    palette = np.array(COPPER_PLANES, dtype=float)
    palette = palette + np.array([12.0, -4.0, -14.0]) * warmth  # warmer: redder; cooler: more golden
    palette = np.clip(palette * (1 + light), 0, 255)
    return Face(alpha, palette[plane], x, y)


def draw_name(ctx):
    x0, y0, x1, y1 = NAME_BOX
    inset = OUTLINE / 2
    letters = letter_paths(ctx, (x0 + inset, y0 + inset, x1 - inset - DEPTH, y1 - inset - DEPTH))
    ctx.new_path()
    for p in letters:
        ctx.append_path(p)
    name = ctx.copy_path()
    # soft shadow on the backdrop
    ctx.save()
    ctx.translate(DEPTH + 3, DEPTH + 4)
    ctx.new_path()
    ctx.append_path(name)
    ctx.set_line_width(OUTLINE + 4)
    ctx.set_source_rgba(0.05, 0.08, 0.2, 0.3)
    ctx.stroke_preserve()
    ctx.fill()
    ctx.restore()
    peeking_mouse(ctx)
    # the letters are thick blocks: their sides step down to the lower right, away from the light,
    # inside one dark line round the whole block
    for width, layer in ((OUTLINE + 3.0, None), (OUTLINE, "side")):
        for i in range(DEPTH, 0, -1):
            ctx.save()
            ctx.translate(i, i)
            ctx.new_path()
            ctx.append_path(name)
            ctx.restore()
            set_rgb(ctx, TEXT_DARK if layer is None else mix(SIDE_NEAR, SIDE_FAR, (i - 1) / (DEPTH - 1)))
            ctx.set_line_width(width)
            ctx.stroke_preserve()
            ctx.fill()
    faces = [letter_face(p, mood) for p, mood in zip(letters, LETTER_MOODS)]
    # the small eye of the R would fill with a smear of stepped sides: one flat side colour there
    ctx.save()
    ctx.new_path()
    ctx.append_path(r_eye(letters[-1]))
    ctx.clip()
    set_rgb(ctx, mix(SIDE_NEAR, SIDE_FAR, 0.5))
    ctx.paint()
    ctx.restore()
    # each letter its own dark line and face, the later one over the earlier where serifs meet
    for p, face in zip(letters, faces):
        ctx.new_path()
        ctx.append_path(p)
        set_rgb(ctx, TEXT_DARK)
        ctx.set_line_width(OUTLINE)
        ctx.stroke()
        face.paint(ctx)
    gripping_paws(ctx, letters[-1], faces[-1])


def draw_click(ctx):
    # heavy letters set a little apart, so each stays open at 1x
    x0, y0, x1, y1 = CLICK_BOX
    path = fitted_text_path(ctx, "CLICK!!", (x0 + 2.0, y0 + 2.0, x1 - 2.0, y1 - 2.0), tracking=7.0)
    ctx.new_path()
    ctx.append_path(path)
    set_rgb(ctx, (255, 244, 230))
    ctx.set_line_width(4.0)
    ctx.stroke()
    ctx.append_path(path)
    set_rgb(ctx, RED_DARK)
    ctx.set_line_width(1.8)
    ctx.stroke_preserve()
    set_rgb(ctx, RED)
    ctx.fill()
    ctx.append_path(path)
    ctx.set_line_width(0.5)
    ctx.stroke()


def draw_header(ctx):
    """The bands fade to a pale sky under the key bar, so its letters read on the title too."""
    g = cairo.LinearGradient(0, 0, 0, 24)
    g.add_color_stop_rgba(0.0, 0.93, 0.96, 1.0, 0.85)
    g.add_color_stop_rgba(0.75, 0.93, 0.96, 1.0, 0.78)
    g.add_color_stop_rgba(1.0, 0.93, 0.96, 1.0, 0.0)
    ctx.rectangle(0, 0, W, 24)
    ctx.set_source(g)
    ctx.fill()


CALM = (150, 186, 228)  # the light blue the bands settle into behind the name
CALM_BOX = (66, 68, 434, 152)  # where the light blue is whole: behind the letters
CALM_REACH = (64.0, 34.0)  # px over which it thins out to nothing, across and down
CALM_STRENGTH = 0.86


def calm_weight(w, h, scale=1.0):
    """How much of the calm light blue lies over each pixel: whole behind the letters, thinning out
    smoothly over a wide reach round them, so its edge is nowhere a line."""
    x0, y0, x1, y1 = CALM_BOX
    ys, xs = (np.mgrid[0:h, 0:w] + 0.5) / scale
    dx = np.clip(np.abs(xs - (x0 + x1) / 2) - (x1 - x0) / 2, 0, None) / CALM_REACH[0]
    dy = np.clip(np.abs(ys - (y0 + y1) / 2) - (y1 - y0) / 2, 0, None) / CALM_REACH[1]
    t = np.clip(1 - np.hypot(dx, dy), 0, 1)
    return CALM_STRENGTH * t * t * (3 - 2 * t)


def calm_backdrop(ctx):
    """The bands fade to one even light blue behind the name, so no dark band crosses the letters
    and the name reads as one word."""
    w, h = W * SS, H * SS
    a = np.round(calm_weight(w, h, SS) * 255).astype(np.uint8)
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_A8, w)
    buf = np.zeros((h, stride), dtype=np.uint8)
    buf[:, :w] = a
    mask = cairo.ImageSurface.create_for_data(buf, cairo.FORMAT_A8, w, h, stride)
    ctx.save()
    ctx.identity_matrix()
    set_rgb(ctx, CALM)
    ctx.mask_surface(mask, 0, 0)
    ctx.restore()


def draw_title(ctx):
    draw_bands(ctx)
    draw_header(ctx)
    calm_backdrop(ctx)
    draw_floor(ctx)
    dotted_rule(ctx, 53, 262, 56)
    dotted_rule(ctx, 236, 445, 161)
    draw_name(ctx)
    draw_click(ctx)


def paper_grain(arr, seed=77):
    """A faint grain so the flat bands look printed rather than filled."""
    rng = random.Random(seed)
    noise = np.array([[rng.random() for _ in range(W)] for _ in range(H)]) - 0.5
    out = arr.astype(float) + noise[:, :, None] * 8.0
    return np.clip(out, 0, 255).astype(np.uint8)


def make():
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, W * SS, H * SS)
    ctx = cairo.Context(surf)
    ctx.scale(SS, SS)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    draw_title(ctx)
    surf.flush()
    img = surface_to_image(surf).convert("RGB").resize((W, H), Image.LANCZOS)
    return {"TITLE": floor_life(floor_texture(paper_grain(np.asarray(img))))}

