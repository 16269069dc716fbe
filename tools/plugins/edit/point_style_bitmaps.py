#!/usr/bin/env python3
"""Writes the point style dialog's 20 pictures (40 x 32, 24-bit, black on white) into
plugins/edit/win/res/pdmode/: the base shape (dot, nothing, plus, cross, stroke) with a circle
(+32) and a square (+64)."""
import math
import os
import struct
import sys

W, H = 40, 32
CX, CY = 20, 16


def shape(mode):
    px = [[1] * W for _ in range(H)]

    def put(x, y):
        if 0 <= x < W and 0 <= y < H:
            px[y][x] = 0

    def line(x0, y0, x1, y1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n))

    base = mode & 31
    if base == 0:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                put(CX + dx, CY + dy)
    elif base == 2:
        line(CX - 9, CY, CX + 9, CY)
        line(CX, CY - 9, CX, CY + 9)
    elif base == 3:
        line(CX - 7, CY - 7, CX + 7, CY + 7)
        line(CX - 7, CY + 7, CX + 7, CY - 7)
    elif base == 4:
        line(CX, CY, CX, CY - 9)
    if mode & 32:
        for k in range(360):
            a = math.radians(k)
            put(round(CX + 8 * math.cos(a)), round(CY + 8 * math.sin(a)))
    if mode & 64:
        line(CX - 10, CY - 10, CX + 10, CY - 10)
        line(CX + 10, CY - 10, CX + 10, CY + 10)
        line(CX + 10, CY + 10, CX - 10, CY + 10)
        line(CX - 10, CY + 10, CX - 10, CY - 10)
    return px


def write(path, px):
    row = (W * 3 + 3) & ~3
    data = bytearray()
    for y in range(H - 1, -1, -1):
        line = bytearray()
        for x in range(W):
            v = 255 if px[y][x] else 0
            line += bytes((v, v, v))
        data += line + bytes(row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def main():
    out = sys.argv[1]
    for mode in [0, 1, 2, 3, 4, 32, 33, 34, 35, 36, 64, 65, 66, 67, 68, 96, 97, 98, 99, 100]:
        write(os.path.join(out, "pdmode%d.bmp" % mode), shape(mode))


if __name__ == "__main__":
    main()
