#!/usr/bin/env python3
"""Draws the five pointer cursors of the editor as 32x32 RGBA pictures.

Usage: tools/draw-cursors.py [output folder]   (default assets/Textures/Cursors)

Every picture is painted from shapes in pixel coordinates (origin at the top left, y down) and
anti-aliased by 4x4 supersampling. The arrow's tip is at (3, 3) and the resize arrow is centred
on (16, 16), the hot spots the editor sets.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 32
SAMPLES = 4

BLACK = (31, 36, 48)
WHITE = (255, 255, 255)
PRIMARY = (58, 111, 247)
DANGER = (214, 69, 69)

ARROW = [(3, 3), (3, 24), (8, 19.3), (11, 27), (15.2, 25.3), (12.2, 18.2), (18.8, 18.2)]
DOUBLE_ARROW = [(3.5, 16), (10, 9.5), (10, 14), (22, 14), (22, 9.5), (28.5, 16), (22, 22.5), (22, 18), (10, 18),
                (10, 22.5)]


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / max(dx * dx + dy * dy, 1e-12)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def inside_polygon(px, py, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def polygon_edge_distance(px, py, points):
    return min(segment_distance(px, py, *points[i - 1], *points[i]) for i in range(len(points)))


def outlined_polygon(points, fill, outline=1.1):
    """A filled polygon with a white rim of `outline` pixels around it."""

    def paint(x, y):
        edge = polygon_edge_distance(x, y, points)
        if inside_polygon(x, y, points):
            return fill if edge > outline else WHITE
        return WHITE if edge <= outline else None

    return paint


def badge(cx, cy, radius, colour, mark):
    """A round badge with a white rim and a white mark drawn by `mark(x, y)`."""

    def paint(x, y):
        d = math.hypot(x - cx, y - cy)
        if d > radius + 1.2:
            return None
        if d > radius:
            return WHITE
        return WHITE if mark(x - cx, y - cy) else colour

    return paint


def plus(x, y):
    return (abs(x) <= 1.1 and abs(y) <= 3.6) or (abs(y) <= 1.1 and abs(x) <= 3.6)


def cross(x, y):
    u, v = (x + y) / math.sqrt(2), (x - y) / math.sqrt(2)
    return (abs(u) <= 1.0 and abs(v) <= 3.6) or (abs(v) <= 1.0 and abs(u) <= 3.6)


def question(x, y):
    # An arc over the top, a short stem and a dot.
    r = math.hypot(x, y + 1.8)
    angle = math.degrees(math.atan2(-(y + 1.8), x))
    on_arc = abs(r - 2.4) <= 0.95 and (angle >= -50 or angle <= -170)
    stem = segment_distance(x, y, 1.55, -0.1, 0.0, 1.3) <= 0.95
    dot = math.hypot(x, y - 3.9) <= 1.05
    return on_arc or stem or dot


def layers(*painters):
    def paint(x, y):
        colour = None
        for p in painters:
            c = p(x, y)
            if c is not None:
                colour = c
        return colour

    return paint


CURSORS = {
    "Normal": layers(outlined_polygon(ARROW, BLACK)),
    "Add": layers(outlined_polygon(ARROW, BLACK), badge(23.5, 23.5, 6.2, PRIMARY, plus)),
    "Delete": layers(outlined_polygon(ARROW, BLACK), badge(23.5, 23.5, 6.2, DANGER, cross)),
    "Resize": outlined_polygon(DOUBLE_ARROW, BLACK),
    "Help": layers(outlined_polygon(ARROW, BLACK), badge(23.5, 23.5, 6.2, PRIMARY, question)),
}


def render(paint):
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = paint(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = SAMPLES * SAMPLES
            if a == 0:
                row += bytes(4)
            else:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join("assets", "Textures", "Cursors")
    os.makedirs(folder, exist_ok=True)
    for name, paint in CURSORS.items():
        write_png(os.path.join(folder, name + " Cursor.png"), render(paint))


if __name__ == "__main__":
    main()
