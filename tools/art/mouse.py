"""The mouse: a plump light-brown ball seen from the front, hopping in four frames.

Frame 0 crouches with the feet spread, 1 rises on bent legs, 2 stands tall on straight legs and
3 is in the air with the legs crossed. The feet rest on y = 55 in frames 0-2; in frame 3 the ears
touch the top of the frame. The figure keeps within x 13-52 so that the title parade, which shows
only the top-left 63 x 63 of a frame, never cuts it.
"""

import math

from common import (
    circle,
    cut_sprite,
    reduce_palette,
    ellipse,
    fill_ellipse,
    render,
    set_rgb,
    stroke_line,
    strip,
)

FUR = (208, 160, 104)
FUR_SHADE = (160, 112, 66)
BELLY = (246, 226, 190)
EAR_IN = (236, 146, 150)
FEET = (86, 50, 26)  # dark brown, a clear step lighter than the outline so legs and feet read as brown
FEET_LIGHT = (132, 88, 52)
LEG_SHADE = (70, 40, 20)
EYE = (22, 12, 8)
NOSE = (214, 84, 96)
MOUTH = (96, 52, 28)
CHEEK = (240, 150, 140)
OUTLINE = (42, 20, 10)  # dark enough to hold the tan fur off the orange-brown covered ground
RIM_LIGHT = (246, 226, 190)

CX = 32.5

# body centre y, half width, half height, leg pose
POSES = [
    dict(cy=41.0, rx=18.6, ry=12.8, legs="spread"),  # squashed by the landing: wider and lower
    dict(cy=34.0, rx=16.6, ry=15.2, legs="bent"),
    dict(cy=29.0, rx=15.2, ry=17.6, legs="straight"),
    dict(cy=20.4, rx=16.0, ry=15.8, legs="crossed"),
]


# the jump's legs (from the hip under the belly to the ankle, relative to the belly's middle and
# bottom), back leg first: each crosses to the other side
CROSSED_LEGS = (((-5.4, -2.0), (5.4, 8.0)), ((5.4, -2.0), (-5.4, 8.0)))


def foot(ctx, x, y, rx=4.8, ry=2.6, angle=0.0):
    fill_ellipse(ctx, FEET, x, y, rx, ry, angle)
    fill_ellipse(ctx, FEET_LIGHT, x - 1.0, y - 0.9, rx * 0.5, ry * 0.4, angle)


def leg(ctx, pts, width=4.4):
    """A leg two pixels of brown wide inside its outline: a darker back, a lit stripe towards the
    light on the left."""
    stroke_line(ctx, LEG_SHADE, pts, width)
    stroke_line(ctx, FEET, [(x - 0.5, y) for x, y in pts], width * 0.55)


def draw_mouse(ctx, cy, rx, ry, legs):
    cx = CX
    bottom = cy + ry

    # legs behind the body
    if legs == "bent":
        for s in (-1, 1):
            leg(ctx, [(cx + s * 6, bottom - 3), (cx + s * 11.0, bottom + 1.2), (cx + s * 9.4, 53.0)])
    elif legs == "straight":
        for s in (-1, 1):
            leg(ctx, [(cx + s * 6, bottom - 3), (cx + s * 6.5, 53.0)])
    elif legs == "crossed":
        # crossed in the jump: a small X under the belly, each foot on the other side, ground
        # showing between the legs above and below the crossing; the back leg in shade, the
        # front one with a dark edge of its own where it crosses
        back, front = CROSSED_LEGS
        stroke_line(ctx, LEG_SHADE, [(cx + x, bottom + y) for x, y in back], 3.8)
        stroke_line(ctx, OUTLINE, [(cx + x, bottom + y) for x, y in front], 5.0)
        leg(ctx, [(cx + x, bottom + y) for x, y in front], 3.8)

    # ears sit on the shoulders of the ball, behind the head outline
    for s in (-1, 1):
        a = math.radians(40)
        ex = cx + s * rx * math.sin(a) * 0.98
        ey = cy - ry * math.cos(a) * 0.98 - 1.5
        circle(ctx, FUR_SHADE, ex, ey, 7.0)
        circle(ctx, FUR, ex - 0.4, ey - 0.4, 6.2)
        circle(ctx, EAR_IN, ex + s * 0.4, ey + 0.3, 4.0)

    # body: shade, base shifted towards the light (upper left); the sun's light is only the thin
    # rim along the outline (lit_rim), no pale patch on the cheek
    fill_ellipse(ctx, FUR_SHADE, cx, cy, rx, ry)
    fill_ellipse(ctx, FUR, cx - 1.4, cy - 1.3, rx - 1.6, ry - 1.6)
    fill_ellipse(ctx, BELLY, cx, cy + ry * 0.46, rx * 0.56, ry * 0.42)

    # face
    ey = cy - ry * 0.22
    for s in (-1, 1):
        ctx.save()
        ellipse(ctx, cx + s * 9.5, cy + ry * 0.12, 3.2, 2.0)
        set_rgb(ctx, CHEEK, 0.65)
        ctx.fill()
        ctx.restore()
        circle(ctx, EYE, cx + s * 5.6, ey, 2.3)
        circle(ctx, (255, 255, 255), cx + s * 5.6 - 0.7, ey - 0.8, 0.85)
    ny = cy + ry * 0.02
    fill_ellipse(ctx, NOSE, cx, ny, 2.1, 1.6)
    circle(ctx, (250, 170, 175), cx - 0.6, ny - 0.6, 0.6)
    # a smile: two small arcs meeting under the nose
    set_rgb(ctx, MOUTH)
    ctx.set_line_width(1.0)
    ctx.arc(cx - 2.3, ny + 2.0, 2.3, math.radians(10), math.radians(170))
    ctx.new_sub_path()
    ctx.arc(cx + 2.3, ny + 2.0, 2.3, math.radians(10), math.radians(170))
    ctx.stroke()
    # whiskers
    set_rgb(ctx, MOUTH, 0.8)
    ctx.set_line_width(0.6)
    for s in (-1, 1):
        for dy in (-1.2, 1.2):
            ctx.move_to(cx + s * 4.0, ny + dy * 0.5)
            ctx.line_to(cx + s * 11.5, ny + dy * 1.8)
        ctx.stroke()

    # little paws held on the belly
    for s in (-1, 1):
        px, py = cx + s * rx * 0.42, cy + ry * 0.42
        fill_ellipse(ctx, FUR_SHADE, px, py + 0.3, 3.2, 2.5)
        fill_ellipse(ctx, FUR, px - 0.3, py - 0.2, 2.5, 1.9)

    # feet in front
    if legs == "spread":
        foot(ctx, cx - 13.8, 53.1, 5.4, 2.8, 0.15)
        foot(ctx, cx + 13.8, 53.1, 5.4, 2.8, -0.15)
    elif legs == "bent":
        foot(ctx, cx - 10.2, 53.2)
        foot(ctx, cx + 10.2, 53.2)
    elif legs == "straight":
        foot(ctx, cx - 7.6, 53.2)
        foot(ctx, cx + 7.6, 53.2)
    else:
        for (x0, _), (x, y) in CROSSED_LEGS:
            foot(ctx, cx + x + (1.4 if x > 0 else -1.4), bottom + y + 1.0, 3.4, 2.2, -0.2 if x > 0 else 0.2)


def ground_shadow(half_width):
    """A flat dithered ellipse under the feet (rows 53-55), dark where the mask and sprite are both
    black: it settles the mouse on the ground, and shrinks while the mouse is in the air."""
    import numpy as np

    y, x = np.mgrid[0:64, 0:64]
    inside = (((x - CX) / half_width) ** 2 + ((y - 54.0) / 1.6) ** 2 <= 1.0) & (y <= 55)
    return inside & ((x + y) % 2 == 0)


def lit_rim(sprite, mask, cy, rx, ry):
    """A 1 px pale line just inside the outline on the upper left of the head, where the sun falls."""
    import numpy as np

    fig = (mask == 0).all(axis=2) & (sprite != 0).any(axis=2)
    p = np.pad(fig, 1, constant_values=False)
    inner = p[:-2, 1:-1] & p[2:, 1:-1] & p[1:-1, :-2] & p[1:-1, 2:]
    q = np.pad(inner, 1, constant_values=False)
    core = q[:-2, 1:-1] & q[2:, 1:-1] & q[1:-1, :-2] & q[1:-1, 2:]
    ring = inner & ~core
    y, x = np.mgrid[0 : fig.shape[0], 0 : fig.shape[1]]
    u, v = (x - CX) / rx, (y - cy) / ry
    out = sprite.copy()
    out[ring & (u + v < -0.85) & (v < -0.2)] = RIM_LIGHT
    return out


def make():
    sprites, masks = [], []
    for k, pose in enumerate(POSES):
        shadow = ground_shadow(11.0 if k == 3 else 17.0)
        s, m = cut_sprite(render(64, 64, draw_mouse, **pose), OUTLINE, extra_shadow=shadow)
        sprites.append(lit_rim(s, m, pose["cy"], pose["rx"], pose["ry"]))
        masks.append(m)
    sprite, mask = strip(sprites), strip(masks)
    return {"MOUSE": reduce_palette(sprite, mask, keep=(OUTLINE, RIM_LIGHT)), "MOUSE_M": mask}
