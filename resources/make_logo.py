#!/usr/bin/env python3
"""Writes logo_min.png, the small picture printed and exported diagrams carry
in their corner: a binary eutectic sketched in the program's blue."""
import os

from pngdraw import Canvas

# Wide and flat: the logo sits in the corner beside the titles, and at the
# sizes the diagrams draw it (four letters wide) a taller picture would reach
# down over the subtitle.
W, H = 96, 28
BLUE = (0x1f, 0x4e, 0x8c)
RED = (0xb0, 0x30, 0x30)
GREY = (0x60, 0x60, 0x60)
img = Canvas(W, H)
plot, line = img.plot, img.line

# Frame.
line(4, 2, 4, 25, GREY)
line(4, 25, 92, 25, GREY)
line(92, 2, 92, 25, GREY)
line(4, 2, 92, 2, GREY)
# Liquidus: from each melting point down to the eutectic.
line(4, 6, 46, 17, BLUE, 2)
line(91, 4, 46, 17, BLUE, 2)
# Eutectic line.
line(14, 17, 82, 17, RED, 2)
# Solvus curves of the two terminal solutions.
for y in range(17, 25):
    plot(int(4 + 10 * (1 - (y - 17) / 8.0) ** 2), y, BLUE)
    plot(int(92 - 10 * (1 - (y - 17) / 8.0) ** 2), y, BLUE)
# Solidus.
line(4, 6, 14, 17, BLUE)
line(91, 4, 82, 17, BLUE)

img.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "logo_min.png"))
