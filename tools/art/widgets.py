"""The direction button (a grey diamond that seems to spin) and the red cursor pointer."""

import numpy as np

from common import cut_sprite, fill_polygon, render, strip

MID = (132, 134, 142)
LIGHT = (206, 208, 216)
PALE = (170, 172, 182)
DARK = (78, 80, 92)
DARKEST = (54, 56, 66)
BOT_OUTLINE = (30, 30, 38)

C = 32.0  # centre of a 64 x 64 frame


def diamond(hw, hh):
    return [(C, C - hh), (C + hw, C), (C, C + hh), (C - hw, C)]


def draw_flat(ctx):
    fill_polygon(ctx, MID, diamond(31.6, 31.6))
    # a faint rim so the flat face still reads as a raised button
    fill_polygon(ctx, PALE, diamond(28.0, 28.0))
    fill_polygon(ctx, MID, diamond(26.6, 26.6))


def draw_halves_lr(ctx):
    hw, hh = 17.0, 31.6
    fill_polygon(ctx, LIGHT, [(C, C - hh), (C, C + hh), (C - hw, C)])
    fill_polygon(ctx, DARK, [(C - 0.3, C - hh), (C + hw, C), (C - 0.3, C + hh)])


def draw_halves_ud(ctx):
    hw, hh = 31.6, 19.0
    fill_polygon(ctx, LIGHT, [(C - hw, C), (C, C - hh), (C + hw, C)])
    fill_polygon(ctx, DARK, [(C - hw, C - 0.3), (C + hw, C - 0.3), (C, C + hh)])


def draw_quarters(ctx):
    h = 21.0
    top, right, bottom, left = (C, C - h), (C + h, C), (C, C + h), (C - h, C)
    o = 0.3  # overlap so anti-aliased seams do not leave dark cracks
    fill_polygon(ctx, LIGHT, [(C + o, C + o), left, top])
    fill_polygon(ctx, PALE, [(C - o, C + o), top, right])
    fill_polygon(ctx, DARKEST, [(C - o, C - o), right, bottom])
    fill_polygon(ctx, MID, [(C + o, C - o), bottom, left])


def make_bot():
    sprites, masks = [], []
    for draw in (draw_flat, draw_halves_lr, draw_halves_ud, draw_quarters):
        s, m = cut_sprite(render(64, 64, draw), BOT_OUTLINE)
        sprites.append(s)
        masks.append(m)
    return strip(sprites), strip(masks)


RED = (232, 40, 32)
RED_LIGHT = (255, 104, 88)
RED_DARK = (160, 12, 12)
CUR_SIZES = [32, 25, 19, 13]  # legs of the right triangle whose right angle is the tip (31, 31)


def make_cur():
    y, x = np.mgrid[0:32, 0:32]
    dx, dy = 31 - x, 31 - y  # distance from the tip along each axis
    sprites, masks = [], []
    for k, size in enumerate(CUR_SIZES):
        fig = dx + dy <= size - 1
        sprite = np.zeros((32, 32, 3), dtype=np.uint8)
        if k == 0:
            sprite[fig] = RED
            sprite[fig & (dx + dy >= size - 2)] = RED_DARK
        else:
            # lit upper-right half and shaded lower-left half, split along the line through the tip
            sprite[fig & (dx <= dy)] = RED_LIGHT
            sprite[fig & (dx > dy)] = RED_DARK
        mask = np.full((32, 32, 3), 255, dtype=np.uint8)
        mask[fig] = 0
        sprites.append(sprite)
        masks.append(mask)
    return strip(sprites), strip(masks)


def make():
    bot, bot_m = make_bot()
    cur, cur_m = make_cur()
    return {"BOT": bot, "BOT_M": bot_m, "CUR": cur, "CUR_M": cur_m}
