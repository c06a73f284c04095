"""Shared drawing pipeline for the game's pictures.

Everything is drawn with cairo at SS times the final size and brought down frame by frame, so
neighbouring frames of a strip never bleed into each other. Sprites are cut out with a hard alpha
threshold and get their outline after that cut: a vector stroke drawn before the cut comes out
patchy at 1x.
"""

import io
import math

import cairo
import numpy as np
from PIL import Image

SS = 4  # supersampling factor: design in 1x pixel units, render at 4x

WHITE = (255, 255, 255)


def rgb(c):
    """cairo wants 0..1 floats; the palettes are written as 0..255 triples."""
    return tuple(v / 255.0 for v in c)


def set_rgb(ctx, c, alpha=1.0):
    r, g, b = rgb(c)
    if alpha >= 1.0:
        ctx.set_source_rgb(r, g, b)
    else:
        ctx.set_source_rgba(r, g, b, alpha)


def surface_to_image(surface):
    """cairo keeps premultiplied BGRA; its PNG writer undoes both, raw bytes would not."""
    buf = io.BytesIO()
    surface.write_to_png(buf)
    buf.seek(0)
    img = Image.open(buf)
    img.load()
    return img.convert("RGBA")


def draw_hires(w, h, draw, *args, **kwargs):
    """Run draw(ctx, ...) on a transparent SS x surface in 1x units; return the RGBA image."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w * SS, h * SS)
    ctx = cairo.Context(surface)
    ctx.scale(SS, SS)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    draw(ctx, *args, **kwargs)
    surface.flush()
    return surface_to_image(surface)


def downsample(img, w, h, resample=Image.LANCZOS):
    """Shrink in premultiplied form so transparent pixels do not darken the edges."""
    return img.convert("RGBa").resize((w, h), resample).convert("RGBA")


def render(w, h, draw, *args, **kwargs):
    return downsample(draw_hires(w, h, draw, *args, **kwargs), w, h)


def cut_sprite(rgba, outline, extra_shadow=None):
    """Turn one RGBA frame into (sprite, mask) arrays of uint8 RGB.

    The figure is where alpha >= 128. Its 4-connected border takes the outline colour (8-neighbour
    borders double up on diagonals). Outside the figure the sprite is exact black and the mask white.
    extra_shadow, if given, is a boolean array of pixels outside the figure that the mask also
    blackens (the sprite stays black there), which darkens the ground under a figure.
    """
    a = np.asarray(rgba, dtype=np.uint8)
    fig = a[:, :, 3] >= 128
    padded = np.pad(fig, 1, constant_values=False)
    inner = (
        padded[:-2, 1:-1] & padded[2:, 1:-1] & padded[1:-1, :-2] & padded[1:-1, 2:]
    )
    border = fig & ~inner
    sprite = crisp(a[:, :, :3], fig)
    if outline is not None:
        sprite[border] = outline
    sprite[~fig] = 0
    mask = np.full(sprite.shape, 255, dtype=np.uint8)
    mask[fig] = 0
    if extra_shadow is not None:
        mask[extra_shadow & ~fig] = 0
    return sprite, mask


def crisp(rgb, fig, amount=0.6):
    """Sharpen the figure a little after the shrink (eyes, whiskers and cheeks come out muddy
    without it). The ground outside is filled with the figure's own edge colours first, so the
    sharpening makes no halo along the outline."""
    from PIL import ImageFilter

    f = fig.astype(float)[:, :, None]
    c = rgb.astype(float)

    def box(x, r=2):
        p = np.pad(x, ((r, r), (r, r), (0, 0)), mode="edge")
        h, w = x.shape[:2]
        return sum(p[dy : dy + h, dx : dx + w] for dy in range(2 * r + 1) for dx in range(2 * r + 1))

    w = box(f)
    filled = np.where(f > 0, c, box(c * f) / np.maximum(w, 1e-6))
    img = Image.fromarray(np.clip(filled, 0, 255).astype(np.uint8), "RGB")
    sharp = np.asarray(img.filter(ImageFilter.UnsharpMask(radius=1.0, percent=int(amount * 100), threshold=2)))
    # never exact black inside the figure: that is how the mask's shadow pixels are told apart
    return np.where(f > 0, np.maximum(sharp, 2), rgb).astype(np.uint8)


def strip(frames):
    """Lay equally sized frames side by side, frame k at x = k * width."""
    return np.concatenate(frames, axis=1)


def save_rgb(arr_or_img, path):
    """24-bit RGB PNG, no alpha; Pillow writes no time stamp, so equal pixels give equal bytes."""
    if isinstance(arr_or_img, np.ndarray):
        img = Image.fromarray(arr_or_img.astype(np.uint8), "RGB")
    else:
        img = arr_or_img.convert("RGB")
    img.save(path, "PNG", optimize=False, compress_level=9)


# --- small cairo helpers used by several figures -------------------------------------------


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    if angle:
        ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def fill_ellipse(ctx, c, cx, cy, rx, ry, angle=0.0):
    ellipse(ctx, cx, cy, rx, ry, angle)
    set_rgb(ctx, c)
    ctx.fill()


def circle(ctx, c, cx, cy, r):
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    set_rgb(ctx, c)
    ctx.fill()


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def fill_polygon(ctx, c, pts):
    polygon(ctx, pts)
    set_rgb(ctx, c)
    ctx.fill()


def stroke_line(ctx, c, pts, width):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    set_rgb(ctx, c)
    ctx.set_line_width(width)
    ctx.stroke()


def bezier_points(p0, p1, p2, p3, n):
    """n + 1 points along a cubic Bezier, for limbs drawn as chains of discs."""
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        x = u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0]
        y = u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1]
        pts.append((x, y))
    return pts


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c1, c2))


# --- text -------------------------------------------------------------------------------------

HEAVY_SERIF = "URW Bookman"  # Demi at bold weight: its thick strokes hold a wide outline


def append_raw_path(ctx, raw):
    """Replays a path taken with copy_path_flat or copy_path onto another context."""
    for kind, pts in raw:
        if kind == cairo.PATH_MOVE_TO:
            ctx.move_to(*pts)
        elif kind == cairo.PATH_LINE_TO:
            ctx.line_to(*pts)
        elif kind == cairo.PATH_CURVE_TO:
            ctx.curve_to(*pts)
        else:
            ctx.close_path()


def fitted_text_path(ctx, text, box, family=HEAVY_SERIF, keep_aspect=False, shear=0.0, size=100.0,
                     tracking=0.0):
    """Leave the outline of text as the current path, stretched so its ink fills box (x0, y0, x1, y1).

    shear slants the letters (positive leans them to the right) before fitting. With keep_aspect
    the text keeps its proportions and is centred in the box. tracking adds that much space after
    every letter, in the font's units at size.
    """
    ctx.save()
    ctx.new_path()
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    if shear:
        ctx.transform(cairo.Matrix(1, 0, -shear, 1, 0, 0))
    if tracking:
        x = 0.0
        for ch in text:
            ctx.move_to(x, 0)
            ctx.text_path(ch)
            x += ctx.text_extents(ch).x_advance + tracking
    else:
        ctx.move_to(0, 0)
        ctx.text_path(text)
    ctx.restore()
    path = ctx.copy_path()
    ex0, ey0, ex1, ey1 = ctx.fill_extents()
    ctx.new_path()
    x0, y0, x1, y1 = box
    sx = (x1 - x0) / (ex1 - ex0)
    sy = (y1 - y0) / (ey1 - ey0)
    ox, oy = x0, y0
    if keep_aspect:
        s = min(sx, sy)
        ox += ((x1 - x0) - s * (ex1 - ex0)) / 2
        oy += ((y1 - y0) - s * (ey1 - ey0)) / 2
        sx = sy = s
    ctx.save()
    ctx.translate(ox, oy)
    ctx.scale(sx, sy)
    ctx.translate(-ex0, -ey0)
    ctx.append_path(path)
    ctx.restore()
    return ctx.copy_path()


def require_fonts():
    """fontconfig quietly substitutes a missing face; stop instead of drawing with a stranger."""
    import subprocess

    for family, want in ((HEAVY_SERIF, "URW Bookman"),):
        got = subprocess.run(
            ["fc-match", "-f", "%{family}", family + ":bold"], capture_output=True, text=True, check=True
        ).stdout
        if want not in got:
            raise SystemExit("font %r resolves to %r: install fonts-urw-base35" % (family, got))


def reduce_palette(sprite, mask, colours=16, keep=()):
    """Bring a sprite strip down to a few clean colours, the same set in every frame.

    After the shrink a figure holds thousands of near-equal colours that read as soft, muddy
    clusters at 1x. Only figure pixels (black in the mask, not black in the sprite) are touched;
    the colours in keep (the outline) stay exactly as they are and count towards the total."""
    fig = (mask == 0).all(axis=2) & (sprite != 0).any(axis=2)
    kept = np.zeros(fig.shape, dtype=bool)
    for c in keep:
        kept |= (sprite == np.asarray(c, dtype=np.uint8)).all(axis=2)
    pick = fig & ~kept
    px = sprite[pick]
    if len(px) == 0:
        return sprite
    row = Image.fromarray(px.reshape(1, -1, 3), "RGB")
    q = row.quantize(colors=colours - len(keep), method=Image.Quantize.MEDIANCUT, kmeans=4,
                     dither=Image.Dither.NONE)
    out = sprite.copy()
    # never exact black inside the figure: black in both pictures marks a ground shadow
    out[pick] = np.maximum(np.asarray(q.convert("RGB")).reshape(-1, 3), 2)
    return out


# --- hand-shaded lettering --------------------------------------------------------------------


def edge_facing(inside, reach):
    """For every pixel of a shape (a boolean array): how far it lies from the shape's edge, up to
    reach, and which way that nearest edge faces, a unit vector (x, y) pointing out of the shape.
    A bevel cut at that depth gives each stroke its own lit and shaded planes, mitred where two
    edges meet, as a sign painter shades a letter; deeper pixels get reach and no direction."""
    h, w = inside.shape
    r = int(math.ceil(reach))
    outside = np.pad(~inside, r, constant_values=True)
    dist = np.where(inside, float(reach), 0.0)
    nx = np.zeros((h, w))
    ny = np.zeros((h, w))
    open_ = inside.copy()  # pixels whose nearest edge is still to be found
    rings = {}
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            d2 = dx * dx + dy * dy
            if 0 < d2 <= reach * reach:
                rings.setdefault(d2, []).append((dx, dy))
    # nearest first; every offset at the same distance has its say in the direction
    for d2 in sorted(rings):
        sx = np.zeros((h, w))
        sy = np.zeros((h, w))
        hit = np.zeros((h, w), dtype=bool)
        for dx, dy in rings[d2]:
            o = outside[r + dy : r + dy + h, r + dx : r + dx + w] & open_
            sx += o * dx
            sy += o * dy
            hit |= o
        n = np.hypot(sx, sy)
        n = np.where(n > 0, n, 1.0)
        nx = np.where(hit, sx / n, nx)
        ny = np.where(hit, sy / n, ny)
        dist = np.where(hit, math.sqrt(d2), dist)
        open_ &= ~hit
    return dist, nx, ny


def box_blur(a, r):
    """The mean over a (2r + 1)-square round every pixel of a 2-D array, edges repeated."""
    p = np.pad(a, r, mode="edge")
    h, w = a.shape
    return sum(p[dy : dy + h, dx : dx + w] for dy in range(2 * r + 1) for dx in range(2 * r + 1)) / (2 * r + 1) ** 2


# light from above and a little from the left: tops catch the most of it, left sides less
PLANE_LIGHT = (-0.5, -0.866)


def bevel_planes(inside, reach):
    """Cut a shape (a boolean array at drawing resolution) in planes: 0 the flat face, and in a
    bevel reach wide round every stroke, by the way its edge faces, 1 tops, 2 left sides, 3 slants,
    4 right sides, 5 bottoms."""
    dist, nx, ny = edge_facing(inside, reach)
    # the edge's direction taken over a few neighbours, so the planes keep straight borders
    nx, ny = box_blur(nx, 3), box_blur(ny, 3)
    n = np.hypot(nx, ny)
    towards = (nx * PLANE_LIGHT[0] + ny * PLANE_LIGHT[1]) / np.maximum(n, 1e-6)  # +1: facing the light
    bevel = (dist < reach) & (n > 0.2)  # a hairline between two opposite edges stays face
    # the thresholds sit well between the facings of level and upright edges, so a straight edge
    # keeps one tone along its length
    return np.select(
        [~bevel, towards > 0.7, towards > 0.25, towards > -0.25, towards > -0.7], [0, 1, 2, 3, 4], default=5
    )


def path_coverage(path, w, h):
    """How much of every pixel of a w x h picture a path covers, drawn at SS times the size and cut
    to the path's extent: (alpha 0..1, x, y), x and y in drawing pixels."""
    surf = cairo.ImageSurface(cairo.FORMAT_A8, w * SS, h * SS)
    ctx = cairo.Context(surf)
    ctx.scale(SS, SS)
    ctx.append_path(path)
    ctx.fill()
    surf.flush()
    a = np.ndarray((h * SS, surf.get_stride()), dtype=np.uint8, buffer=surf.get_data())[:, : w * SS]
    ys, xs = np.nonzero(a)
    y0, y1 = max(ys.min() - 2, 0), ys.max() + 3
    x0, x1 = max(xs.min() - 2, 0), xs.max() + 3
    return a[y0:y1, x0:x1].astype(float) / 255.0, x0, y0


def paint_layer(ctx, alpha, rgb, x, y):
    """Paint colours made at drawing resolution (rgb 0..255, alpha 0..1) with their top left at
    drawing pixel (x, y), on a context scaled by SS."""
    h, w = alpha.shape
    argb = np.zeros((h, w, 4), dtype=np.uint8)
    argb[:, :, 2::-1] = np.round(rgb * alpha[:, :, None]).astype(np.uint8)  # BGRA, premultiplied
    argb[:, :, 3] = np.round(alpha * 255).astype(np.uint8)
    surf = cairo.ImageSurface.create_for_data(bytearray(argb.tobytes()), cairo.FORMAT_ARGB32, w, h, w * 4)
    ctx.save()
    ctx.scale(1 / SS, 1 / SS)
    pattern = cairo.SurfacePattern(surf)
    pattern.set_filter(cairo.FILTER_NEAREST)
    pattern.set_matrix(cairo.Matrix(x0=-x, y0=-y))
    ctx.set_source(pattern)
    ctx.paint()
    ctx.restore()
