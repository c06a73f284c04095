"""The title picture: diagonal bands, the game's name in copper capitals, the click prompt.

The strip from y = 300 down is a plain floor for the mouse parade, and the top 20 rows hold
nothing that matters because the key bar darkens them.
"""

import random

import cairo
import numpy as np
from PIL import Image

from common import SS, fitted_text_path, set_rgb, surface_to_image

W, H = 500, 380
FLOOR_Y = 300

BLUE = (60, 100, 188)
LIGHT_BLUE = (146, 190, 234)
GREY_GREEN = (146, 172, 148)
BAND_COLOURS = [BLUE, LIGHT_BLUE, GREY_GREEN, LIGHT_BLUE]
SLOPE = 0.62  # band edges rise this much per pixel to the right
BAND_W = 64.0

RULE_BLUE = (26, 58, 168)
COPPER_TOP = (250, 204, 140)
COPPER_MID = (214, 128, 60)
COPPER_LOW = (150, 70, 28)
COPPER_EDGE = (196, 112, 56)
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
    """A calm strip for the parade: a muted grey-green floor with a darker front edge."""
    grad = cairo.LinearGradient(0, FLOOR_Y, 0, H)
    grad.add_color_stop_rgb(0.0, 120 / 255, 140 / 255, 124 / 255)
    grad.add_color_stop_rgb(1.0, 88 / 255, 104 / 255, 94 / 255)
    ctx.rectangle(0, FLOOR_Y, W, H - FLOOR_Y)
    ctx.set_source(grad)
    ctx.fill()
    ctx.rectangle(0, FLOOR_Y - 2, W, 2)
    set_rgb(ctx, (44, 62, 110))
    ctx.fill()
    ctx.rectangle(0, FLOOR_Y, W, 1)
    set_rgb(ctx, (176, 196, 180))
    ctx.fill()


def dotted_rule(ctx, x0, x1, y):
    x = x0
    while x + 2 <= x1:
        ctx.rectangle(x, y, 2, 2)
        x += 5
    set_rgb(ctx, RULE_BLUE)
    ctx.fill()


def draw_name(ctx):
    stroke = 6.0
    x0, y0, x1, y1 = NAME_BOX
    inset = stroke / 2
    path = fitted_text_path(ctx, "SOFNAR", (x0 + inset, y0 + inset, x1 - inset - 3, y1 - inset - 3))
    # drop shadow
    ctx.save()
    ctx.translate(3, 3)
    ctx.new_path()
    ctx.append_path(path)
    ctx.set_line_width(stroke)
    ctx.set_source_rgba(0.05, 0.08, 0.2, 0.55)
    ctx.stroke_preserve()
    ctx.fill()
    ctx.restore()
    # dark outline, then the copper face
    ctx.new_path()
    ctx.append_path(path)
    set_rgb(ctx, TEXT_DARK)
    ctx.set_line_width(stroke)
    ctx.stroke_preserve()
    grad = cairo.LinearGradient(0, y0 + inset, 0, y1 - inset - 3)
    for t, c in [(0.0, COPPER_TOP), (0.42, COPPER_MID), (0.78, COPPER_LOW), (1.0, COPPER_EDGE)]:
        grad.add_color_stop_rgb(t, *(v / 255 for v in c))
    ctx.set_source(grad)
    ctx.fill()
    # a narrow shine along the upper part of the letters
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.rectangle(x0, y0 + 14, x1 - x0, 3)
    ctx.set_source_rgba(1, 0.95, 0.85, 0.45)
    ctx.fill()
    ctx.restore()


def draw_click(ctx):
    x0, y0, x1, y1 = CLICK_BOX
    path = fitted_text_path(ctx, "CLICK!!", (x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5), family="DejaVu Sans")
    ctx.new_path()
    ctx.append_path(path)
    set_rgb(ctx, (255, 244, 230))
    ctx.set_line_width(3.0)
    ctx.stroke_preserve()
    set_rgb(ctx, RED)
    ctx.fill()
    ctx.append_path(path)
    set_rgb(ctx, RED_DARK)
    ctx.set_line_width(0.7)
    ctx.stroke()


def draw_title(ctx):
    draw_bands(ctx)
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
    return {"TITLE": paper_grain(np.asarray(img))}

