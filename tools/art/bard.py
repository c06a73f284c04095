"""The bird: a white goose in side view facing right, standing on one yellow leg.

From frame 0 to 3 the near wing comes down from raised high to folded on the body. Under the foot
the mask carries a flat ellipse of checkerboard pixels where the sprite is black: a half-dark
shadow on the ground.
"""

import math

import numpy as np

from common import (
    bezier_points,
    circle,
    cut_sprite,
    reduce_palette,
    fill_ellipse,
    fill_polygon,
    polygon,
    render,
    set_rgb,
    strip,
)

WHITE = (250, 250, 246)
SHADE = (206, 212, 224)
DEEP = (160, 168, 188)
BEAK = (252, 214, 44)
BEAK_SHADE = (222, 180, 22)  # a darker yellow, not orange
LEG = (250, 210, 46)
LEG_SHADE = (214, 172, 24)
WEB = (226, 150, 26)  # the darker orange-yellow line of web between two toes
COOL = (184, 192, 212)  # the shadow side of the white feathers
QUILL = (120, 128, 156)  # the dark line between two flight feathers
EYE = (16, 16, 24)
OUTLINE = (42, 48, 70)

SHOULDER = (33.0, 45.0)
LEG_X = 33.0  # the one standing leg, under the middle of the shadow
# wing angle (degrees, 0 = pointing back to the left, positive = raised) and length
# even steps of about 25 degrees, so the lockstep animation folds the wing instead of jerking it
# and no two frames look alike; raised, it sweeps back behind the neck
WINGS = [(48, 31.0), (32, 29.0), (16, 27.0), (0, 25.0)]
# how deep the notches between neighbouring feather tips cut, outermost first: only the two at the
# wing's tip stay open, shallow enough that no speck of ground shows through them at 1x; the others
# are closed, the feathers parted there by their quill lines alone
NOTCHES = (2.2, 1.8, 0.0, 0.0)

# where the rows of feather edges lie along the wing, as fractions of its length from the shoulder
SCALLOP_ROWS = (0.4, 0.62)

RAISED = 30  # from this wing angle up a dark line parts the wing's front edge from the neck

# neck: a gentle S that flows out of the breast forward, bends back and comes forward again under
# the head; broad at its root so it grows out of the breast, slim under the head
NECK = bezier_points((38.0, 46.0), (51.5, 38.0), (34.5, 30.0), (45.5, 17.0), 16)
NECK_RADII = [4.1 + 3.5 * (1.0 - i / 16) ** 1.6 for i in range(17)]

# the tail: one pointed tuft, tipped a little up, the same in every frame (only the wing moves)
TAIL = bezier_points((19.0, 39.0), (14.0, 36.6), (10.5, 35.0), (7.6, 33.2), 6)[:-1] + \
    bezier_points((7.6, 33.2), (8.6, 39.5), (11.5, 46.5), (18.0, 51.5), 6)

# the ground shadow: rows 77-89, x 15-52 of each frame
SHADOW_CX, SHADOW_CY, SHADOW_RX, SHADOW_RY = 33.5, 83.0, 19.0, 6.5


def shadow_pixels(w=64, h=96):
    y, x = np.mgrid[0:h, 0:w]
    inside = ((x - SHADOW_CX) / SHADOW_RX) ** 2 + ((y - SHADOW_CY) / SHADOW_RY) ** 2 <= 1.0
    return inside & ((x + y) % 2 == 0)


def wing_tips(L):
    """The flight feathers' rounded tips, outermost first, in the wing's own frame."""
    return [(-L, -2.5), (-L * 0.88, 1.4), (-L * 0.75, 3.6), (-L * 0.62, 5.0), (-L * 0.5, 5.6)]


def wing_outline(ctx, L):
    """The wing's outline as the current path, in its own frame (the shoulder at the origin, the
    wing along -x): a rounded front edge on top, the flight feathers ending in their tips."""
    ctx.move_to(2.5, -1.0)
    ctx.curve_to(-L * 0.3, -10.5, -L * 0.75, -9.5, -L, -2.5)
    tips = wing_tips(L)
    for i in range(1, len(tips)):
        (x0, y0), (x1, y1) = tips[i - 1], tips[i]
        ctx.line_to(x0 + (x1 - x0) * 0.55, y0 + NOTCHES[i - 1])
        ctx.line_to(x1, y1)
    ctx.curve_to(-L * 0.35, 6.0, -L * 0.1, 6.0, 2.5, 3.5)
    ctx.close_path()


def draw_wing(ctx, angle_deg, length, flat=None, edge=None):
    """The near wing in its own frame: it runs from the shoulder along -x, rotated up by angle.
    With flat, only its outline is filled in that colour (its shade on the body); with edge
    (colour, width), only its leading edge is stroked."""
    ctx.save()
    ctx.translate(*SHOULDER)
    ctx.rotate(math.radians(angle_deg))
    L = length
    wing_outline(ctx, L)
    path = ctx.copy_path()
    if edge:
        # only the leading edge, stroked in the given colour and width
        ctx.new_path()
        ctx.move_to(2.5, -1.0)
        ctx.curve_to(-L * 0.3, -10.5, -L * 0.75, -9.5, -L, -2.5)
        set_rgb(ctx, edge[0])
        ctx.set_line_width(edge[1])
        ctx.stroke()
        ctx.restore()
        return
    if flat:
        set_rgb(ctx, flat)
        ctx.fill()
        ctx.restore()
        return
    set_rgb(ctx, SHADE)
    ctx.fill()
    ctx.append_path(path)
    ctx.clip()
    # the wing's underside turned away from the light, a cool grey under the white coverts, the
    # same band in every frame, so the wing keeps one look as it folds
    ctx.rectangle(-L - 4, 1.5, L + 10, 8)
    set_rgb(ctx, COOL)
    ctx.fill()
    # lit coverts along the leading edge, shaded flight feathers behind
    ctx.move_to(3.0, -2.0)
    ctx.curve_to(-L * 0.3, -9.5, -L * 0.62, -8.0, -L * 0.66, -2.6)
    ctx.curve_to(-L * 0.45, 0.5, -L * 0.2, 1.5, 3.0, 1.0)
    ctx.close_path()
    set_rgb(ctx, WHITE)
    ctx.fill()
    # rows of overlapping feathers, each feather's rounded edge lying over the next row back:
    # scallops bulging towards the wing's tip, every row set half a feather down from the last
    r = 2.3
    set_rgb(ctx, DEEP)
    ctx.set_line_width(1.0)
    for row, f in enumerate(SCALLOP_ROWS):
        y = -10.0 + row * r
        while y < 7.5:
            cx = -L * f + 0.3 * y
            ctx.new_sub_path()
            ctx.arc(cx, y, r, math.pi * 0.6, math.pi * 1.4)
            y += 1.7 * r
    ctx.stroke()
    # the tips of the flight feathers darker, a line along the wing's end
    ctx.rectangle(-L - 4, -12, L * 0.2 + 4, 24)
    ctx.clip()
    ctx.append_path(path)
    set_rgb(ctx, QUILL)
    ctx.set_line_width(1.8)
    ctx.stroke()
    ctx.restore()


def wing_rim(ctx, angle_deg, length):
    """A thin mid-grey line round the wing where it lies over the bird (not over the ground, where
    the outline parts them), in every frame: it parts the wing from the white body under it, so
    the wing reads as one piece turning about the shoulder."""
    ctx.save()
    figure_path(ctx)
    ctx.clip()
    ctx.translate(*SHOULDER)
    ctx.rotate(math.radians(angle_deg))
    wing_outline(ctx, length)
    set_rgb(ctx, DEEP)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.restore()


# the foot, set on the pixel grid where the leg (its back edge darker) meets the ground: three toes
# fanned forward, the far one highest, each ending in its own step of the front edge, and between
# each two a line of web in a darker orange-yellow. O outline, S leg shade, Y leg, W web.
FOOT_X, FOOT_Y = 26, 70
FOOT = [
    ".....OSYOOOOO",
    "....OSSYYYYYYOO",
    "..OOSSYWWWWYYYYOO",
    ".OSSYYYYYYWWWYYYYOO",
    "OSYYYYYYYYYYYYYYYYYO",
    "OOOOOOOOOOOOOOOOOOOO",
]


def paint_foot(sprite, mask):
    colours = {"O": OUTLINE, "S": LEG_SHADE, "Y": LEG, "W": WEB}
    for dy, line in enumerate(FOOT):
        for dx, ch in enumerate(line):
            if ch in colours:
                sprite[FOOT_Y + dy, FOOT_X + dx] = colours[ch]
                mask[FOOT_Y + dy, FOOT_X + dx] = 0


def draw_tail(ctx):
    """One pointed tuft, lit on its upper side, with a quill line down its middle."""
    fill_polygon(ctx, SHADE, TAIL)
    fill_polygon(ctx, WHITE, [(19.0, 40.0), (13.5, 37.8), (9.6, 35.2), (11.4, 40.6), (17.0, 45.0)])
    set_rgb(ctx, DEEP)
    ctx.set_line_width(0.9)
    ctx.move_to(9.2, 35.6)
    ctx.curve_to(11.0, 39.5, 13.5, 42.5, 17.0, 44.5)
    ctx.stroke()
    # a grey rim where it lies over the wing or the body
    ctx.save()
    ctx.new_path()
    ctx.rectangle(13.0, 0, 40, 96)
    ctx.clip()
    ctx.move_to(*TAIL[0])
    for p in TAIL[1:]:
        ctx.line_to(*p)
    set_rgb(ctx, DEEP)
    ctx.set_line_width(1.4)
    ctx.stroke()
    ctx.restore()


def draw_bard(ctx, wing_angle, wing_len):
    # one leg, straight down under the bird's weight (body, neck and head balance over it), the
    # other tucked up out of sight in the belly feathers as a resting goose holds it
    set_rgb(ctx, LEG_SHADE)
    ctx.rectangle(LEG_X - 2.0, 58.0, 4.0, 13.0)
    ctx.fill()
    # the lit front of the leg, its back edge left in the darker yellow
    set_rgb(ctx, LEG)
    ctx.rectangle(LEG_X, 58.0, 1.0, 13.0)
    ctx.fill()
    ctx.stroke()
    # the foot is set on the pixel grid after the cut (paint_foot)


    # neck: a thick S from the breast up to the head
    neck, radii = NECK, NECK_RADII
    # lit from the upper left: white there, a cool grey on the right and lower side
    for (x, y), r in zip(neck, radii):
        circle(ctx, COOL, x + 0.6, y + 0.3, r)
    for (x, y), r in zip(neck, radii):
        circle(ctx, SHADE, x - 0.3, y - 0.1, r * 0.86)
    for (x, y), r in zip(neck, radii):
        circle(ctx, WHITE, x - 1.1, y - 0.4, r * 0.6)

    # body, egg-shaped and tipped up at the tail
    fill_ellipse(ctx, COOL, 30.0, 49.5, 19.0, 12.2, -0.12)
    fill_ellipse(ctx, SHADE, 29.4, 48.4, 17.8, 10.8, -0.12)
    fill_ellipse(ctx, WHITE, 27.8, 46.6, 15.4, 8.4, -0.12)
    fill_ellipse(ctx, COOL, 31.0, 57.6, 12.0, 2.4, -0.05)
    fill_ellipse(ctx, SHADE, 39.6, 48.4, 5.6, 6.6)
    fill_ellipse(ctx, WHITE, 38.8, 46.6, 4.2, 5.0)

    # the thigh: a feathered bulge where the leg enters the body, so the leg is no pin
    fill_ellipse(ctx, COOL, LEG_X + 0.4, 61.4, 3.4, 2.6)
    fill_ellipse(ctx, SHADE, LEG_X - 0.2, 60.6, 2.4, 1.8)

    # head, beak and eye
    circle(ctx, SHADE, 46.5, 16.2, 6.9)
    circle(ctx, WHITE, 46.0, 15.5, 6.1)
    fill_polygon(ctx, BEAK_SHADE, [(50.0, 11.6), (57.0, 14.6), (61.2, 18.4), (57.0, 20.2), (50.0, 20.0)])
    fill_polygon(ctx, BEAK, [(50.2, 12.0), (57.0, 14.8), (60.2, 17.4), (50.2, 17.4)])
    circle(ctx, BEAK_SHADE, 51.0, 11.6, 2.0)  # the knob at the base of a goose's bill
    circle(ctx, BEAK, 50.7, 11.2, 1.4)
    set_rgb(ctx, BEAK_SHADE)
    ctx.set_line_width(0.7)
    ctx.move_to(51.0, 17.8)
    ctx.line_to(59.5, 18.0)
    ctx.stroke()
    circle(ctx, EYE, 47.4, 14.2, 1.7)
    circle(ctx, WHITE, 46.9, 13.6, 0.6)

    # the wing's shade on the body under it
    ctx.save()
    ctx.translate(29.2, 48.4)
    ctx.rotate(-0.12)
    ctx.scale(17.8, 10.8)
    ctx.arc(0, 0, 1.0, 0, 2 * math.pi)
    ctx.restore()
    ctx.clip()
    ctx.save()
    ctx.translate(0.6, 2.2)
    draw_wing(ctx, wing_angle, wing_len, flat=COOL)
    ctx.restore()
    ctx.reset_clip()

    def wing_edge_in_figure(edge):
        ctx.save()
        figure_path(ctx)
        ctx.clip()
        draw_wing(ctx, wing_angle, wing_len, edge=edge)
        ctx.restore()

    if wing_angle >= RAISED:
        # raised, the wing's front edge lies over the white neck: the neck behind it a step darker
        # and a thin blue-grey line along the edge keep the two apart
        wing_edge_in_figure((SHADE, 4.2))
    draw_wing(ctx, wing_angle, wing_len)
    wing_rim(ctx, wing_angle, wing_len)
    # the tail last, so the folded wing's tip slips under it and the tail keeps one shape
    # where the back of the neck runs into the back, its feathers lie over the wing's shoulder
    # in a curve instead of meeting the back at a corner
    fill_ellipse(ctx, WHITE, 37.4, 38.4, 3.0, 2.4, -0.7)
    draw_tail(ctx)


def figure_path(ctx):
    """The neck, head and body as one path: what a line near the wing may darken without growing
    the figure."""
    ctx.new_path()
    for (x, y), r in zip(NECK, NECK_RADII):
        ctx.new_sub_path()
        ctx.arc(x + 0.6, y + 0.3, r, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc(46.5, 16.2, 6.9, 0, 2 * math.pi)
    ctx.new_sub_path()
    polygon(ctx, TAIL)
    ctx.save()
    ctx.translate(30.0, 49.5)
    ctx.rotate(-0.12)
    ctx.scale(19.0, 12.2)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1.0, 0, 2 * math.pi)
    ctx.restore()


YELLOWS = (BEAK, BEAK_SHADE, LEG, LEG_SHADE, WEB)
DRAWN = (WHITE, SHADE, DEEP, COOL, QUILL, EYE) + YELLOWS


def snap_yellows(sprite, mask):
    """The beak's and legs' pixels to their exact drawn yellows, so the reduction to sixteen
    colours cannot merge the near leg with the far one in its shade."""
    fig = (mask == 0).all(axis=2) & (sprite != 0).any(axis=2)
    fig &= (sprite != np.asarray(OUTLINE, dtype=np.uint8)).any(axis=2)
    pal = np.asarray(DRAWN, dtype=float)
    px = sprite[fig].astype(float)
    pick = ((px[:, None, :] - pal[None, :, :]) ** 2).sum(axis=2).argmin(axis=1)
    yellow = pick >= DRAWN.index(BEAK)
    out = sprite.copy()
    vals = out[fig]
    vals[yellow] = pal[pick[yellow]].astype(np.uint8)
    out[fig] = vals
    return out


def make():
    shadow = shadow_pixels()
    sprites, masks = [], []
    for angle, length in WINGS:
        s, m = cut_sprite(render(64, 96, draw_bard, angle, length), OUTLINE, extra_shadow=shadow)
        paint_foot(s, m)
        sprites.append(snap_yellows(s, m))
        masks.append(m)
    keep = (OUTLINE,) + YELLOWS
    return {"BARD": reduce_palette(strip(sprites), strip(masks), keep=keep), "BARD_M": strip(masks)}
