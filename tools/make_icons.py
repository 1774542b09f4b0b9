#!/usr/bin/env python3
"""Draws the product icon and writes it as RGBA PNGs into icons/.

The mark: a rounded square in a night-blue to teal gradient carrying a pale
"C" whose upper end grows an amber beak, with an eye inside the ring, so the
letter doubles as the head of a corvid. Standard library only; the output is
deterministic, so re-running it leaves the files unchanged.

    python3 tools/make_icons.py            # writes icons/*.png
"""
import math
import os
import struct
import sys
import zlib

SIZES = {"32x32.png": 32, "128x128.png": 128, "128x128@2x.png": 256}
SUPERSAMPLE = 4

TOP = (34, 38, 92)
BOTTOM = (18, 118, 136)
MARK = (246, 241, 230)
BEAK = (245, 176, 65)
EYE = (24, 28, 60)

# Geometry in unit coordinates (0..1, y downwards).
INSET, CORNER = 0.04, 0.22
CX, CY, OUTER, INNER = 0.46, 0.52, 0.31, 0.185
GAP_DEGREES = 42  # half-opening of the C, centred on the right
BEAK_TRIANGLE = ((0.688, 0.316), (0.905, 0.405), (0.600, 0.398))  # base on the upper end of the C
EYE_CENTRE, EYE_RADIUS = (0.565, 0.318), 0.036


def inside_rounded_square(x, y):
    lo, hi = INSET, 1.0 - INSET
    if x < lo or x > hi or y < lo or y > hi:
        return False
    cx = min(max(x, lo + CORNER), hi - CORNER)
    cy = min(max(y, lo + CORNER), hi - CORNER)
    return (x - cx) ** 2 + (y - cy) ** 2 <= CORNER ** 2


def inside_c(x, y):
    dx, dy = x - CX, y - CY
    r = math.hypot(dx, dy)
    if r < INNER or r > OUTER:
        return False
    angle = math.degrees(math.atan2(-dy, dx))  # 0 = right, counter-clockwise
    return abs(angle) > GAP_DEGREES


def inside_triangle(x, y, tri):
    (x1, y1), (x2, y2), (x3, y3) = tri
    d1 = (x - x2) * (y1 - y2) - (x1 - x2) * (y - y2)
    d2 = (x - x3) * (y2 - y3) - (x2 - x3) * (y - y3)
    d3 = (x - x1) * (y3 - y1) - (x3 - x1) * (y - y1)
    negative = d1 < 0 or d2 < 0 or d3 < 0
    positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (negative and positive)


def inside_eye(x, y):
    ex, ey = EYE_CENTRE
    return (x - ex) ** 2 + (y - ey) ** 2 <= EYE_RADIUS ** 2


def sample(x, y):
    """Colour and alpha (0 or 1) of one point."""
    if not inside_rounded_square(x, y):
        return (0, 0, 0), 0.0
    if inside_eye(x, y):
        return EYE, 1.0
    if inside_triangle(x, y, BEAK_TRIANGLE):
        return BEAK, 1.0
    if inside_c(x, y):
        return MARK, 1.0
    t = y
    return tuple(round(a + (b - a) * t) for a, b in zip(TOP, BOTTOM)), 1.0


def render(size):
    rows = []
    n = SUPERSAMPLE
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(n):
                for sx in range(n):
                    colour, alpha = sample((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    r += colour[0] * alpha
                    g += colour[1] * alpha
                    b += colour[2] * alpha
                    a += alpha
            if a == 0:
                row += bytes(4)
            else:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / (n * n))))
        rows.append(bytes(row))
    return rows


def png_bytes(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    out_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons")
    os.makedirs(out_dir, exist_ok=True)
    for name, size in SIZES.items():
        path = os.path.join(out_dir, name)
        with open(path, "wb") as f:
            f.write(png_bytes(size, render(size)))
        print(f"wrote {os.path.normpath(path)} ({size}x{size})", file=sys.stderr)


if __name__ == "__main__":
    main()
