#!/usr/bin/env python3
"""Draws Melodeck's emblem: a white eighth note over three faint staff lines on a rounded square
that shades from a light to a deep blue, anti-aliased by supersampling. Written as an RGBA PNG."""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 256
SAMPLES = 4  # per axis
RADIUS = 56
TOP = (0x5B, 0x8A, 0xFF)
BOTTOM = (0x2C, 0x58, 0xC9)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def in_rounded_square(x, y):
    cx = min(max(x, RADIUS), SIZE - RADIUS)
    cy = min(max(y, RADIUS), SIZE - RADIUS)
    return (x - cx) ** 2 + (y - cy) ** 2 <= RADIUS ** 2


def in_head(x, y):
    # An ellipse turned 22 degrees, as a note head sits.
    cx, cy, rx, ry, a = 104.0, 178.0, 36.0, 26.0, math.radians(-22)
    dx, dy = x - cx, y - cy
    u = dx * math.cos(a) + dy * math.sin(a)
    v = -dx * math.sin(a) + dy * math.cos(a)
    return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0


def in_stem(x, y):
    return 126.0 <= x <= 138.0 and 58.0 <= y <= 172.0


def in_flag(x, y):
    # A quarter ring that leaves the stem's top and curls down to the right.
    cx, cy = 138.0, 118.0
    d = math.hypot(x - cx, y - cy)
    if not (48.0 <= d <= 62.0):
        return False
    angle = math.degrees(math.atan2(y - cy, x - cx))
    return -90.0 <= angle <= 10.0 and x >= cx


def in_staff(x, y):
    return 40.0 <= x <= 216.0 and any(abs(y - line) <= 2.5 for line in (96.0, 136.0, 176.0))


def pixel(px, py):
    shape = note = staff = 0
    n = SAMPLES * SAMPLES
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES
            y = py + (sy + 0.5) / SAMPLES
            if not in_rounded_square(x, y):
                continue
            shape += 1
            if in_head(x, y) or in_stem(x, y) or in_flag(x, y):
                note += 1
            elif in_staff(x, y):
                staff += 1
    if shape == 0:
        return (0, 0, 0, 0)
    t = py / (SIZE - 1)
    base = [TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3)]
    white = (note + staff * 0.28) / shape
    rgb = [round(base[i] + (255 - base[i]) * white) for i in range(3)]
    return (*rgb, round(255 * shape / n))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets/Textures/Logo"
    out.mkdir(parents=True, exist_ok=True)
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            row.extend(pixel(px, py))
        rows.append(row)
    (out / "Melodeck Logo.png").write_bytes(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
