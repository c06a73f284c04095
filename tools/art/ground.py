"""Ground pictures: the grass cell tile (open and covered) and the photograph behind the field.

The cell tiles are repeated over the 10 x 10 field, so they are built periodic: the noise comes
from whole-number frequencies over the tile, every blade is drawn again one tile over in each
direction, and the 4x drawing is reduced with a whole-factor box filter.
"""

import math
import random

import cairo
import numpy as np
from PIL import Image

from common import SS, set_rgb, surface_to_image

TILE = 32
GRASS_MEAN = np.array([69.0, 111.0, 9.0])
EARTH_MEAN = np.array([132.0, 55.0, 0.0])


def periodic_noise(n, rng, falloff=1.6, lowest=1, highest=None):
    """n x n noise that wraps at its edges: an inverse FFT of random phases with a 1/f^a spectrum."""
    fy = np.fft.fftfreq(n)[:, None] * n
    fx = np.fft.fftfreq(n)[None, :] * n
    f = np.sqrt(fx * fx + fy * fy)
    amp = np.zeros_like(f)
    band = f >= lowest
    if highest is not None:
        band &= f <= highest
    amp[band] = 1.0 / f[band] ** falloff
    phase = np.array([[rng.random() for _ in range(n)] for _ in range(n)]) * 2 * np.pi
    field = np.real(np.fft.ifft2(amp * np.exp(1j * phase)))
    field -= field.min()
    return field / (field.max() or 1.0)


def grass_tile():
    """The open ground: green grass blades over a mottled green base, 32 x 32, seamless."""
    n = TILE * SS
    rng = random.Random(1201)
    base = periodic_noise(n, rng, falloff=1.3, lowest=1, highest=24)
    dark = np.array([38, 74, 6], dtype=float)
    light = np.array([92, 140, 22], dtype=float)
    rgb = dark[None, None, :] + (light - dark)[None, None, :] * base[:, :, None]

    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, n, n)
    ctx = cairo.Context(surf)
    ctx.set_source_rgba(0, 0, 0, 0)
    ctx.paint()
    ctx.scale(SS, SS)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    blade_colours = [(34, 70, 4), (52, 96, 8), (78, 128, 14), (104, 156, 26), (128, 176, 40)]
    blades = []
    for _ in range(150):
        x, y = rng.random() * TILE, rng.random() * TILE
        length = 3.0 + rng.random() * 4.0
        ang = math.radians(-90 + rng.uniform(-40, 40))
        bend = rng.uniform(-1.5, 1.5)
        width = 0.6 + rng.random() * 0.5
        col = blade_colours[rng.randrange(len(blade_colours))]
        blades.append((x, y, length, ang, bend, width, col))
    # darker blades first so the lit ones lie on top
    blades.sort(key=lambda b: sum(b[6]))
    for x, y, length, ang, bend, width, col in blades:
        for ox in (-TILE, 0, TILE):
            for oy in (-TILE, 0, TILE):
                x0, y0 = x + ox, y + oy
                x1, y1 = x0 + math.cos(ang) * length, y0 + math.sin(ang) * length
                mx, my = (x0 + x1) / 2 + bend, (y0 + y1) / 2
                ctx.move_to(x0, y0)
                ctx.curve_to(mx, my, mx, my, x1, y1)
                set_rgb(ctx, col)
                ctx.set_line_width(width)
                ctx.stroke()
    surf.flush()
    over = np.asarray(surface_to_image(surf), dtype=float)
    a = over[:, :, 3:4] / 255.0
    rgb = rgb * (1 - a) + over[:, :, :3] * a
    img = Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB")
    small = np.asarray(img.reduce(SS), dtype=float)  # box filter by a whole factor keeps the wrap exact
    return small


def match_mean(arr, target):
    """Shift each channel so the average lands on the target, keeping the texture."""
    out = arr.astype(float)
    for _ in range(4):  # clipping moves the mean a little; a few rounds settle it
        out = np.clip(out + (np.asarray(target) - out.mean(axis=(0, 1))), 0, 255)
    return out


def make_jimen():
    raw = grass_tile()
    # soften the texture a little so the pieces standing on it stay the loudest thing on the field
    raw = raw.mean(axis=(0, 1)) + 0.8 * (raw - raw.mean(axis=(0, 1)))
    grass = match_mean(raw, GRASS_MEAN)
    # covered ground: the same texture recoloured red-brown, by scaling the brightness of each pixel
    lum = grass @ np.array([0.3, 0.59, 0.11])
    v = lum / lum.mean()
    earth = np.clip(v[:, :, None] * EARTH_MEAN[None, None, :], 0, 255)
    earth = match_mean(earth, EARTH_MEAN)
    tile = np.concatenate([grass, earth], axis=1)
    return np.round(tile).astype(np.uint8)


# --- the photograph behind the field ---------------------------------------------------------

W, H = 500, 380
POTI_MEAN = (140.0, 151.0, 138.0)


def value_noise(w, h, gw, gh, rng, resample=Image.BICUBIC):
    grid = np.array([[rng.random() for _ in range(gw)] for _ in range(gh)], dtype=np.float32)
    img = Image.fromarray(grid, "F").resize((w, h), resample)
    return np.asarray(img, dtype=float)


def rough_ground():
    rng = random.Random(3380)
    v = np.zeros((H, W))
    for gw, gh, weight in [(6, 5, 0.9), (14, 11, 0.6), (36, 28, 0.45), (90, 70, 0.3), (250, 190, 0.22)]:
        v += weight * value_noise(W, H, gw, gh, rng)
    # streaks: noise stretched along one direction, turned a little off the horizontal
    big = value_noise(760, 760, 18, 160, rng)
    streak = Image.fromarray(big.astype(np.float32), "F").rotate(-24, resample=Image.BICUBIC)
    streak = np.asarray(streak, dtype=float)[190 : 190 + H, 130 : 130 + W]
    v += 0.55 * streak
    # fine grain, like gravel and film
    v += 0.35 * np.array([[rng.random() for _ in range(W)] for _ in range(H)])
    v -= v.min()
    v /= v.max()
    v = v**1.1

    hue = value_noise(W, H, 8, 6, rng)
    dark = np.array([80.0, 90.0, 80.0])
    light = np.array([196.0, 204.0, 188.0])
    # patches drift between a cool moss green and a dry olive, never towards pink
    moss = np.array([-8.0, 5.0, 0.0])
    olive = np.array([7.0, 4.0, -9.0])
    h = hue[:, :, None]
    rgb = dark + (light - dark) * v[:, :, None] + moss * h + olive * (1 - h)
    return rgb, rng


def draw_pebbles(ctx, rng):
    for _ in range(360):
        x, y = rng.random() * W, rng.random() * H
        r = 0.5 + rng.random() ** 3 * 2.6
        tone = 0.45 + rng.random() * 0.3
        ctx.save()
        ctx.translate(x + r * 0.35, y + r * 0.35)
        ctx.scale(r * 1.15, r)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(0.18, 0.2, 0.17, 0.5)
        ctx.fill()
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(r * 1.15, r)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(tone, tone * 1.03, tone * 0.96, 0.7)
        ctx.fill()


def draw_shed(ctx):
    """A small tin-roofed shed seen from above and a little from the front, its shadow to the right."""
    # shadow on the ground
    ctx.move_to(376, 300)
    ctx.line_to(452, 292)
    ctx.line_to(468, 312)
    ctx.line_to(470, 366)
    ctx.line_to(388, 370)
    ctx.close_path()
    ctx.set_source_rgba(0.1, 0.12, 0.1, 0.45)
    ctx.fill()
    # front wall with a door and a small window
    set_rgb(ctx, (118, 96, 72))
    ctx.move_to(372, 336)
    ctx.line_to(452, 330)
    ctx.line_to(452, 356)
    ctx.line_to(372, 362)
    ctx.close_path()
    ctx.fill()
    set_rgb(ctx, (88, 70, 52))
    ctx.set_line_width(0.8)
    for x in range(376, 452, 5):
        t = (x - 372) / 80.0
        ctx.move_to(x, 336 - 6 * t)
        ctx.line_to(x, 362 - 6 * t)
    ctx.stroke()
    set_rgb(ctx, (58, 44, 34))
    ctx.move_to(420, 335)
    ctx.line_to(434, 334)
    ctx.line_to(434, 357)
    ctx.line_to(420, 358)
    ctx.close_path()
    ctx.fill()
    set_rgb(ctx, (170, 180, 176))
    ctx.rectangle(386, 341, 12, 8)
    ctx.fill()
    set_rgb(ctx, (60, 50, 40))
    ctx.set_line_width(1.0)
    ctx.rectangle(386, 341, 12, 8)
    ctx.stroke()
    # corrugated roof, lit from the upper left, weathered
    ctx.move_to(368, 288)
    ctx.line_to(448, 280)
    ctx.line_to(456, 330)
    ctx.line_to(370, 338)
    ctx.close_path()
    set_rgb(ctx, (150, 156, 160))
    ctx.fill_preserve()
    set_rgb(ctx, (70, 72, 76))
    ctx.set_line_width(1.2)
    ctx.stroke()
    for i in range(1, 16):
        t = i / 16.0
        x0, y0 = 368 + 80 * t, 288 - 8 * t
        x1, y1 = 370 + 86 * t, 338 - 8 * t
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        set_rgb(ctx, (112, 118, 124) if i % 2 else (182, 188, 190))
        ctx.set_line_width(1.4)
        ctx.stroke()
    # a streak of rust
    ctx.move_to(400, 300)
    ctx.curve_to(404, 312, 402, 322, 406, 333)
    ctx.set_source_rgba(0.55, 0.33, 0.18, 0.5)
    ctx.set_line_width(3)
    ctx.stroke()
    # ridge
    ctx.move_to(369, 312)
    ctx.line_to(452, 304)
    set_rgb(ctx, (200, 204, 206))
    ctx.set_line_width(1.6)
    ctx.stroke()


def draw_pole(ctx):
    """A tall wooden utility pole standing by the shed, with its long shadow across the ground."""
    # shadow first, falling to the lower left
    ctx.move_to(471, 300)
    ctx.line_to(424, 378)
    ctx.set_source_rgba(0.08, 0.1, 0.08, 0.45)
    ctx.set_line_width(4)
    ctx.stroke()
    # the post, slightly tapering, lit on its left side
    ctx.move_to(466.5, 30)
    ctx.line_to(472.5, 30)
    ctx.line_to(474.5, 302)
    ctx.line_to(465.0, 302)
    ctx.close_path()
    set_rgb(ctx, (92, 70, 50))
    ctx.fill()
    ctx.move_to(466.5, 30)
    ctx.line_to(469.0, 30)
    ctx.line_to(468.5, 302)
    ctx.line_to(465.0, 302)
    ctx.close_path()
    set_rgb(ctx, (140, 110, 80))
    ctx.fill()
    # cross-arm with three insulators near the top
    set_rgb(ctx, (84, 64, 46))
    ctx.rectangle(451, 44, 37, 5)
    ctx.fill()
    set_rgb(ctx, (130, 102, 74))
    ctx.rectangle(451, 44, 37, 2)
    ctx.fill()
    for ix in (455, 469.5, 484):
        set_rgb(ctx, (220, 226, 230))
        ctx.rectangle(ix - 2, 37, 4, 7)
        ctx.fill()
        set_rgb(ctx, (120, 130, 140))
        ctx.rectangle(ix, 37, 2, 7)
        ctx.fill()
    # wires running off the picture
    ctx.set_source_rgba(0.12, 0.12, 0.12, 0.8)
    ctx.set_line_width(0.8)
    for ix in (455, 469.5, 484):
        ctx.move_to(ix, 37)
        ctx.curve_to(ix + 8, 52, ix + 20, 56, 500, 50 + (ix - 455) * 0.4)
    ctx.stroke()
    # dark footing where the pole meets the ground
    ctx.save()
    ctx.translate(469.8, 302)
    ctx.scale(8, 2.6)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    set_rgb(ctx, (70, 62, 50))
    ctx.fill()


def make_poti():
    rgb, rng = rough_ground()
    base = Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB").resize((W * 2, H * 2), Image.BICUBIC)
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, W * 2, H * 2)
    # hand the noise over through a PNG round trip-free path: paint it as cairo's source
    arr = np.asarray(base.convert("RGBA"))
    bgra = np.ascontiguousarray(arr[:, :, [2, 1, 0, 3]])
    src = cairo.ImageSurface.create_for_data(memoryview(bgra), cairo.FORMAT_ARGB32, W * 2, H * 2)
    ctx = cairo.Context(surf)
    ctx.set_source_surface(src)
    ctx.paint()
    ctx.scale(2, 2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    draw_pebbles(ctx, rng)
    draw_shed(ctx)
    draw_pole(ctx)
    surf.flush()
    img = surface_to_image(surf).convert("RGB").resize((W, H), Image.LANCZOS)
    out = match_mean(np.asarray(img, dtype=float), POTI_MEAN)
    return np.round(out).astype(np.uint8)


def make():
    return {"JIMEN": make_jimen(), "POTI": make_poti()}
