#!/usr/bin/env python3
"""Writes splash.png, the picture of the splash window and About box (720 x 540):
a 3D ternary diagram sketched as three stacked isothermal sections on the left,
the right part left white for the program's name, version and notice."""
import math
import os

from pngdraw import Canvas

W, H = 720, 540
WHITE = (255, 255, 255)
GREY = (0x70, 0x70, 0x70)
BLUE = (0x1f, 0x4e, 0x8c)
RED = (0xc0, 0x28, 0x28)
FILLS = [(0xd6, 0xe4, 0xf5), (0xf7, 0xdc, 0xc8), (0xdc, 0xf0, 0xd2)]
img = Canvas(W, H, WHITE)
line, fill = img.line, img.fill


def corner(level, k):
    """Corner k (A apex at the back, B left, C right) of the section at a level,
    in an oblique view: each level is lifted by 130 pixels."""
    base = [(270, 470), (40, 470), (390, 470)][k]
    return base[0], base[1] - 125 * level - (85 if k == 0 else 0)


def point(level, a, b, c):
    pts = [corner(level, k) for k in range(3)]
    return (a * pts[0][0] + b * pts[1][0] + c * pts[2][0], a * pts[0][1] + b * pts[1][1] + c * pts[2][1])


# Temperature axes at the three corners.
for k in range(3):
    x0, y0 = corner(0, k)
    x1, y1 = corner(2.4, k)
    line(x0, y0, x1, y1, GREY)

for level in range(3):
    # A liquid region shrinking with temperature going down, and its boundary.
    r = 0.08 + 0.06 * level
    blob = []
    for i in range(24):
        t = 2 * math.pi * i / 24
        a = 0.34 + r * math.cos(t)
        b = 0.33 + r * math.sin(t)
        blob.append(point(level, a, b, 1 - a - b))
    tri = [corner(level, k) for k in range(3)]
    fill(tri, FILLS[level])
    fill(blob, WHITE)
    for (x0, y0), (x1, y1) in zip(blob, blob[1:] + blob[:1]):
        line(x0, y0, x1, y1, RED, 2)
    for (x0, y0), (x1, y1) in zip(tri, tri[1:] + tri[:1]):
        line(x0, y0, x1, y1, BLUE, 2)

# A thin rule under the name, on the right.
line(441, 170, 690, 170, BLUE, 2)


img.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "splash.png"))
