#!/usr/bin/env python3
"""Writes the layer state strip (bitmap 4038): eight 16 x 16 pictures side by side, 24 bits per pixel,
pure green where they are transparent, in the order visible, off, unlocked, locked, thawed, frozen,
plotted, not plotted. Run from this folder; the output is checked in."""
import struct

GREEN = (0, 255, 0)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
YELLOW = (255, 220, 0)
DARK = (90, 90, 90)
BLUE = (0, 120, 255)
ORANGE = (255, 140, 0)
RED = (220, 0, 0)
WHITE = (255, 255, 255)


def blank():
    return [[GREEN] * 16 for _ in range(16)]


def disc(p, cx, cy, r, colour, outline=BLACK):
    for y in range(16):
        for x in range(16):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if d <= r * r:
                p[y][x] = outline if d > (r - 1) ** 2 else colour


def bulb(lit):
    p = blank()
    disc(p, 7.5, 6, 5, YELLOW if lit else GREY)
    for y in range(11, 15):
        for x in range(5, 11):
            p[y][x] = DARK if y % 2 else BLACK
    return p


def lock(closed):
    p = blank()
    for y in range(8, 15):
        for x in range(3, 13):
            p[y][x] = BLACK if y in (8, 14) or x in (3, 12) else YELLOW
    left, right = (5, 10) if closed else (9, 14)
    for y in range(2, 8):
        for x in (left, right):
            if closed or x == left or y >= 5:
                p[y][x] = BLACK
    for x in range(left, right + 1):
        p[2][x] = BLACK
    return p


def sun():
    p = blank()
    disc(p, 7.5, 7.5, 4, ORANGE)
    for i in range(1, 3):
        for x, y in ((7, i), (8, i), (7, 15 - i), (8, 15 - i), (i, 7), (i, 8), (15 - i, 7), (15 - i, 8)):
            p[y][x] = ORANGE
    return p


def snowflake():
    p = blank()
    for i in range(1, 15):
        p[i][7] = p[i][8] = BLUE
        p[7][i] = p[8][i] = BLUE
        p[i][i] = p[i][15 - i] = BLUE
    return p


def printer(plots):
    p = blank()
    for y in range(2, 6):
        for x in range(4, 12):
            p[y][x] = BLACK if y == 2 or x in (4, 11) else WHITE
    for y in range(6, 12):
        for x in range(1, 15):
            p[y][x] = BLACK if y in (6, 11) or x in (1, 14) else GREY
    for y in range(11, 15):
        for x in range(4, 12):
            p[y][x] = BLACK if y == 14 or x in (4, 11) else WHITE
    if not plots:
        for i in range(16):
            p[i][15 - i] = RED
            if i < 15:
                p[i][14 - i] = RED
    return p


def write(path, pictures):
    width, height = 16 * len(pictures), 16
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for picture in pictures:
            for x in range(16):
                r, g, b = picture[y][x]
                row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as out:
        out.write(header + info + pixels)


write("layerstates4038.bmp",
      [bulb(True), bulb(False), lock(False), lock(True), sun(), snowflake(), printer(True), printer(False)])
