#!/usr/bin/env python3
"""Writes logo_min.png, the small picture printed and exported diagrams carry
in their corner: a binary eutectic sketched in the program's blue."""
import os

from pngdraw import Canvas

W, H = 96, 64
BLUE = (0x1f, 0x4e, 0x8c)
RED = (0xb0, 0x30, 0x30)
GREY = (0x60, 0x60, 0x60)
img = Canvas(W, H)
plot, line = img.plot, img.line

# Frame.
line(6, 4, 6, 58, GREY)
line(6, 58, 90, 58, GREY)
line(90, 4, 90, 58, GREY)
line(6, 4, 90, 4, GREY)
# Liquidus: from each melting point down to the eutectic.
line(6, 12, 46, 38, BLUE, 2)
line(90, 8, 46, 38, BLUE, 2)
# Eutectic line.
line(16, 38, 80, 38, RED, 2)
# Solvus curves of the two terminal solutions.
for y in range(38, 58):
    plot(int(6 + 10 * (1 - (y - 38) / 20.0) ** 2), y, BLUE)
    plot(int(90 - 10 * (1 - (y - 38) / 20.0) ** 2), y, BLUE)
# Solidus.
line(6, 12, 16, 38, BLUE)
line(90, 8, 80, 38, BLUE)

img.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "logo_min.png"))
