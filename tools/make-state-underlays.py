#!/usr/bin/env python3
"""Draws the editor's mode underlays: a soft coloured band along the edges of the view, clear
inside, drawn 9-sliced (32-pixel borders) so the band keeps its width at any size."""
import struct
import sys
import zlib
from pathlib import Path

SIZE = 96
BAND = 22

COLOURS = {
    "Add State": (0x2E, 0x9E, 0x5B),
    "Delete State": (0xD6, 0x45, 0x45),
    "Insert State": (0x3A, 0x6F, 0xF7),
}


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def underlay(rgb):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y)
            if edge < 3:
                alpha = 0.85
            elif edge < BAND:
                t = (edge - 3) / (BAND - 3)
                alpha = 0.42 * (1 - t) ** 2
            else:
                alpha = 0.0
            row += [rgb[0], rgb[1], rgb[2], round(alpha * 255)]
        rows.append(row)
    return png(SIZE, SIZE, rows)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets/Textures/States"
    out.mkdir(parents=True, exist_ok=True)
    for name, rgb in COLOURS.items():
        (out / (name + ".png")).write_bytes(underlay(rgb))


if __name__ == "__main__":
    main()
