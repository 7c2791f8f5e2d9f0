#!/usr/bin/env python3
"""Writes logo_min.png, the small picture printed and exported diagrams carry
in their corner: a binary eutectic sketched in the program's blue."""
import os
import struct
import zlib

W, H = 96, 64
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


def png(pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "logo_min.png"), "wb") as f:
    f.write(png(img))
