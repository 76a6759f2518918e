#!/usr/bin/env python3
"""Prints the colour of one pixel of an 8-bit RGB or RGBA PNG as R,G,B.

usage: png_pixel.py PNG X Y   (X, Y from the top left)
"""
import struct
import sys
import zlib


def main():
    data = open(sys.argv[1], "rb").read()
    x, y = int(sys.argv[2]), int(sys.argv[3])
    width, _, depth, kind = struct.unpack(">IIBB", data[16:26])
    if depth != 8 or kind not in (2, 6):
        sys.exit("png_pixel: only 8-bit RGB or RGBA")
    size = 3 if kind == 2 else 4
    compressed, at = b"", 8
    while at < len(data):
        length, name = struct.unpack(">I4s", data[at:at + 8])
        if name == b"IDAT":
            compressed += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(compressed)
    stride = width * size
    previous = bytearray(stride)
    for r in range(y + 1):
        start = r * (stride + 1)
        method, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - size] if i >= size else 0
            b = previous[i]
            c = previous[i - size] if i >= size else 0
            if method == 1:
                line[i] = (line[i] + a) & 255
            elif method == 2:
                line[i] = (line[i] + b) & 255
            elif method == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif method == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
    print("%d,%d,%d" % tuple(previous[x * size:x * size + 3]))


if __name__ == "__main__":
    main()
