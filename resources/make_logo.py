#!/usr/bin/env python3
"""Writes logo_min.png, the small picture printed and exported diagrams carry
in their corner: a binary eutectic sketched in the program's blue."""
import os
import struct
import zlib

# Wide and flat: the logo sits in the corner beside the titles, and at the
# sizes the diagrams draw it (four letters wide) a taller picture would reach
# down over the subtitle.
W, H = 96, 28
BLUE = (0x1f, 0x4e, 0x8c)
RED = (0xb0, 0x30, 0x30)
GREY = (0x60, 0x60, 0x60)
img = [[(255, 255, 255) for _ in range(W)] for _ in range(H)]


def plot(x, y, c):
    if 0 <= x < W and 0 <= y < H:
        img[y][x] = c


def line(x0, y0, x1, y1, c, width=1):
    n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
    for i in range(n + 1):
        t = i / n
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        for dx in range(width):
            for dy in range(width):
                plot(int(round(x)) + dx, int(round(y)) + dy, c)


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


def png(pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "logo_min.png"), "wb") as f:
    f.write(png(img))
