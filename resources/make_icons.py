#!/usr/bin/env python3
"""Writes the tool-bar pictures: one SVG file per image index in icons/, and
icons.qrc that compiles them in. The SVG files are what the program uses; this
script is how they were drawn, kept so that the whole set can be redrawn in one
style (one stroke width, one small palette) when a picture changes.

Run from anywhere: python3 resources/make_icons.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "icons")

# One palette for every picture.
INK = "#2e3436"      # outlines and strokes
BLUE = "#3465a4"
LBLUE = "#b4cde9"
GREEN = "#4e9a06"
LGREEN = "#c5e8a0"
ORANGE = "#f57900"
YELLOW = "#fce94f"
RED = "#cc0000"
LRED = "#f3b1b1"
GREY = "#888a85"
LGREY = "#d3d7cf"
WHITE = "#ffffff"

SW = 2  # the stroke width of every outline, in the 32-unit picture


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            f'<g stroke-linejoin="round" stroke-linecap="round" stroke-width="{SW}">\n'
            f'{body}\n</g>\n</svg>\n')


def path(d, fill="none", stroke=INK, width=None, dash=None):
    w = f' stroke-width="{width}"' if width is not None else ""
    da = f' stroke-dasharray="{dash}"' if dash else ""
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}"{w}{da}/>'


def circle(cx, cy, r, fill="none", stroke=INK, width=None):
    w = f' stroke-width="{width}"' if width is not None else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}"{w}/>'


def rect(x, y, w, h, fill="none", stroke=INK, rx=0, width=None):
    sw = f' stroke-width="{width}"' if width is not None else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" stroke="{stroke}"{sw}/>'


# The composition triangle shared by the ternary buttons: apex up.
TRI = "M16 4 L29 27 L3 27 Z"


def arrow_head(x, y, dx, dy, color=INK, size=4.5):
    """A filled arrow head with its tip at (x, y) pointing along (dx, dy)."""
    import math
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy, ux
    bx, by = x - ux * size, y - uy * size
    a = (bx + px * size * 0.6, by + py * size * 0.6)
    b = (bx - px * size * 0.6, by - py * size * 0.6)
    return path(f"M{x:.2f} {y:.2f} L{a[0]:.2f} {a[1]:.2f} L{b[0]:.2f} {b[1]:.2f} Z", fill=color, stroke=color,
                width=1)


def letter_x(cx, cy, s, color=INK, width=None):
    return path(f"M{cx - s} {cy - s} L{cx + s} {cy + s} M{cx + s} {cy - s} L{cx - s} {cy + s}", stroke=color,
                width=width)


def letter_w(cx, cy, s, color=INK, width=None):
    return path(f"M{cx - s} {cy - s} L{cx - s / 2} {cy + s} L{cx} {cy - s / 3} L{cx + s / 2} {cy + s} "
                f"L{cx + s} {cy - s}", stroke=color, width=width)


def prism(face=LBLUE):
    """A triangular prism seen from the side: the 3D diagram."""
    return (path("M6 24 L16 29 L26 24 L26 9 L16 14 L6 9 Z", fill=face) +
            path("M16 14 L16 29", stroke=INK, width=1.5) +
            path("M6 9 L16 4 L26 9", stroke=INK, width=1.5, dash="2 2"))


ICONS = {}

# 0: open a file: an open folder.
ICONS[0] = ("open", path("M3 8 L3 26 L25 26 L29 13 L9 13 L6 22", fill=YELLOW) +
            path("M3 8 L3 6 L11 6 L13 8 L23 8 L23 13", fill="none"))
# 1: save: a floppy disk.
ICONS[1] = ("save", rect(4, 4, 24, 24, fill=BLUE, rx=2) + rect(9, 4, 14, 9, fill=WHITE) +
            rect(8, 18, 16, 10, fill=LGREY) + path("M18 6 L18 11", stroke=INK))
# 2: print: a printer with its sheet.
ICONS[2] = ("print", rect(9, 3, 14, 9, fill=WHITE) + rect(3, 11, 26, 12, fill=LGREY, rx=2) +
            rect(8, 18, 16, 11, fill=WHITE) + path("M11 22 L21 22 M11 26 L18 26", stroke=GREY, width=1.5) +
            circle(25, 15, 1, fill=GREEN, stroke=GREEN, width=1))

# 3: choose the diagram from the periodic table: its outline of cells.
cells = []
for (x, y) in [(3, 4), (3, 9), (8, 9), (3, 14), (8, 14), (3, 19), (8, 19), (25, 4), (25, 9), (20, 9), (15, 9),
               (25, 14), (20, 14), (15, 14), (13, 19), (18, 19), (23, 19)]:
    hot = (x, y) in [(3, 14), (20, 14)]
    cells.append(rect(x, y, 4.5, 4.5, fill=ORANGE if hot else LBLUE, stroke=INK, width=1))
ICONS[3] = ("periodic-table", "".join(cells) + rect(8, 25.5, 19, 3.5, fill=LGREY, stroke=INK, width=1))
# 4: the list of systems: entries with check marks.
rows = []
for i, y in enumerate([6, 15, 24]):
    rows.append(rect(3, y - 3.5, 7, 7, fill=WHITE, stroke=INK, width=1.5))
    if i != 1:
        rows.append(path(f"M4.5 {y} L6.5 {y + 2} L9.5 {y - 2.5}", stroke=GREEN, width=2))
    rows.append(path(f"M14 {y} L29 {y}", stroke=BLUE, width=3))
ICONS[4] = ("system-list", "".join(rows))

# 5: equilateral triangle.
ICONS[5] = ("ternary-equilateral", path(TRI, fill=LGREEN) +
            path("M9.5 15.5 L22.5 15.5 M16 27 L9.5 15.5 M16 27 L22.5 15.5", stroke=GREEN, width=1))
# 6: right-angled triangle with its right-angle mark.
ICONS[6] = ("ternary-right-angled", path("M4 4 L4 28 L28 28 Z", fill=LGREEN) +
            path("M4 22 L10 22 L10 28", stroke=INK, width=1.5))


def turned_triangle(clockwise):
    # A small triangle under an arc that turns one way.
    small = path("M16 12 L25 28 L7 28 Z", fill=LGREEN)
    if clockwise:
        arc = path("M6 11 A11 11 0 0 1 25 7", stroke=BLUE, width=2.5)
        head = arrow_head(28.5, 11, 0.6, 1, BLUE)
    else:
        arc = path("M26 11 A11 11 0 0 0 7 7", stroke=BLUE, width=2.5)
        head = arrow_head(3.5, 11, -0.6, 1, BLUE)
    return small + arc + head


# 7 and 9: turn the triangle right (clockwise) and left.
ICONS[7] = ("ternary-rotate-right", turned_triangle(True))
ICONS[9] = ("ternary-rotate-left", turned_triangle(False))
# 8: a sub-triangle inside the triangle.
ICONS[8] = ("ternary-sub-triangle", path(TRI, fill=WHITE) + path("M16 13 L22 24 L10 24 Z", fill=ORANGE))


def base_swap(top_shape):
    # The two ends of the base exchanged by two arrows.
    return (top_shape +
            circle(6, 26, 3, fill=BLUE) + circle(26, 26, 3, fill=RED) +
            path("M10 22 Q16 17 22 22", stroke=INK, width=1.5) + arrow_head(23.5, 23, 1, 0.8) +
            path("M22 30 Q16 31.5 10 30", stroke=INK, width=1.5) + arrow_head(8.5, 29.5, -1, -0.3))


# 10: swap the base components (binary and ternary).
ICONS[10] = ("swap-base", base_swap(path("M16 3 L23 15 L9 15 Z", fill=LGREEN, width=1.5)))
# 11: mole fraction / mass fraction.
ICONS[11] = ("mole-mass", letter_x(9, 10, 5, BLUE, 2.5) + path("M25 4 L7 28", stroke=GREY, width=1.5) +
             letter_w(22, 22, 6, RED, 2.5))
# 12: invert the base of the 3D diagram.
ICONS[12] = ("swap-base-3d", base_swap(path("M9 4 L9 15 L23 15 L23 4 L16 1.5 Z", fill=LBLUE, width=1.5)))


def three_discs(colors):
    return (circle(12, 12, 7.5, fill=colors[0]) + circle(20, 12, 7.5, fill=colors[1]) +
            circle(16, 20, 7.5, fill=colors[2]))


# 15 and 16: colour and black and white.
ICONS[15] = ("colour", three_discs([RED, GREEN, BLUE]).replace('fill="#', 'fill-opacity="0.85" fill="#'))
ICONS[16] = ("black-and-white", three_discs([WHITE, LGREY, INK]))

# 17: turn the 3D view: an orbit around the prism.
ICONS[17] = ("3d-rotate", prism() + path("M3 18 A13 6 0 0 0 29 18", stroke=BLUE, width=2.5) +
             arrow_head(29.5, 14.5, 0.2, -1, BLUE))
# 18: move the 3D view: four arrows.
ICONS[18] = ("3d-move", path("M16 5 L16 27 M5 16 L27 16", stroke=INK, width=2) +
             arrow_head(16, 2, 0, -1, BLUE) + arrow_head(16, 30, 0, 1, BLUE) +
             arrow_head(2, 16, -1, 0, BLUE) + arrow_head(30, 16, 1, 0, BLUE))
# 19: zoom: a magnifying glass.
ICONS[19] = ("3d-zoom", circle(13, 13, 9, fill=LBLUE) + path("M20 20 L28 28", stroke=INK, width=4) +
             path("M9 13 L17 13 M13 9 L13 17", stroke=INK, width=2))
# 20 and 30: the cut, off and on: a plane through the prism.
ICONS[20] = ("3d-cut-off", prism() + path("M2 19 L12 15 L30 15 L20 19 Z", fill="none", stroke=GREY, width=1.5,
                                          dash="2 2"))
ICONS[30] = ("3d-cut-on", prism() + path("M2 19 L12 15 L30 15 L20 19 Z", fill=LRED, stroke=RED, width=2))
# 21: the domains: coloured layers.
ICONS[21] = ("3d-domains", path("M16 20 L29 25 L16 30 L3 25 Z", fill=LBLUE) +
             path("M16 13 L29 18 L16 23 L3 18 Z", fill=LGREEN) +
             path("M16 6 L29 11 L16 16 L3 11 Z", fill=YELLOW))
# 22: the initial view: a house.
ICONS[22] = ("3d-home", path("M4 15 L16 4 L28 15", stroke=INK, width=2.5) +
             path("M7 13 L7 28 L25 28 L25 13", fill=LBLUE) + rect(13, 19, 6, 9, fill=WHITE))
# 23 and 24: start and stop the animation.
ICONS[23] = ("animation-start", path("M9 5 L26 16 L9 27 Z", fill=GREEN))
ICONS[24] = ("animation-stop", rect(7, 7, 18, 18, fill=RED, rx=1))
# 25 and 26: the projection: a box in perspective, a box in parallel projection.
ICONS[25] = ("projection-converging", path("M4 9 L28 9 L28 27 L4 27 Z", fill=LBLUE) +
             path("M11 14 L21 14 L21 21 L11 21 Z", fill=WHITE) +
             path("M4 9 L11 14 M28 9 L21 14 M28 27 L21 21 M4 27 L11 21", stroke=INK, width=1.5))
ICONS[26] = ("projection-orthographic", path("M4 12 L20 12 L20 28 L4 28 Z", fill=LBLUE) +
             path("M4 12 L12 4 L28 4 L20 12 M20 28 L28 20 L28 4", fill=LGREY))
# 28: rendering: a sphere half solid, half wire frame.
ICONS[28] = ("3d-rendering", path("M16 4 A12 12 0 0 0 16 28 Z", fill=BLUE) +
             path("M16 4 A12 12 0 0 1 16 28", stroke=INK) +
             path("M16 10 L26 10 M16 16 L28 16 M16 22 L26 22 M21 5 Q25 16 21 27", stroke=GREY, width=1))
# 29: lighting: a lamp.
ICONS[29] = ("3d-lighting", circle(16, 12, 8, fill=YELLOW) + rect(12, 20, 8, 5, fill=LGREY, width=1.5) +
             path("M13 28 L19 28", stroke=INK) +
             path("M3 6 L6 8 M29 6 L26 8 M3 16 L6 15 M29 16 L26 15", stroke=ORANGE, width=1.5))
# 31: the travelling camera.
ICONS[31] = ("3d-travelling", rect(3, 12, 18, 13, fill=LGREY, rx=2) + path("M21 16 L29 12 L29 25 L21 21 Z",
                                                                            fill=INK) +
             circle(8, 7, 4, fill=WHITE) + circle(17, 7, 4, fill=WHITE))
# 32 and 33: the 3D composition unit, mole and mass fraction (34 stands for mass too).
ICONS[32] = ("3d-unit-mole", prism(LGREY) + letter_x(16, 19, 5, BLUE, 3))
ICONS[33] = ("3d-unit-mass", prism(LGREY) + letter_w(16, 19, 6, RED, 3))
ICONS[34] = ICONS[33]
# 35: colouring: bands of a gradient.
ICONS[35] = ("3d-colouring", rect(4, 4, 6, 24, fill=BLUE, width=1) + rect(10, 4, 6, 24, fill=GREEN, width=1) +
             rect(16, 4, 6, 24, fill=YELLOW, width=1) + rect(22, 4, 6, 24, fill=RED, width=1))
# 36: iso-temperature lines: nested contours.
ICONS[36] = ("3d-iso-lines", path("M4 16 Q4 4 16 4 Q29 4 28 16 Q28 28 16 28 Q4 28 4 16 Z", fill=WHITE,
                                  stroke=BLUE) +
             path("M9 16 Q9 9 16 9 Q23 9 23 16 Q23 23 16 23 Q9 23 9 16 Z", fill="none", stroke=GREEN) +
             path("M13.5 16 Q13.5 13.5 16 13.5 Q18.5 13.5 18.5 16 Q18.5 18.5 16 18.5 Q13.5 18.5 13.5 16 Z",
                  fill=ORANGE, stroke=RED))

COUNT = 40  # the image lists' length; the indexes without a picture stay empty


def main():
    os.makedirs(OUT, exist_ok=True)
    for f in os.listdir(OUT):
        if f.endswith(".svg"):
            os.remove(os.path.join(OUT, f))
    entries = []
    for index in sorted(ICONS):
        name, body = ICONS[index]
        file = f"{index:02d}-{name}.svg"
        if index == 34:
            file = f"{index:02d}-3d-unit-mass-alt.svg"
        with open(os.path.join(OUT, file), "w", newline="\n") as fh:
            fh.write(svg(body))
        entries.append(f'    <file alias="icons/{index:02d}.svg">icons/{file}</file>')
    with open(os.path.join(HERE, "icons.qrc"), "w", newline="\n") as fh:
        fh.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n'
                 '  <!-- The tool-bar pictures by image index (make_icons.py). -->\n'
                 '  <qresource prefix="/">\n' + "\n".join(entries) + "\n  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
