#!/usr/bin/env python3
"""Writes the installer control's pictures: toolbox.bmp, the 16 x 15 toolbox bitmap (a box with an
arrow into it on the toolbox's grey), and about.ico, the About box icon in two sizes (32 x 32 and
16 x 16, 32-bit with alpha): a blue disc with a white downward arrow, what the library does.

Usage: make_icons.py OUT_FOLDER
"""
import struct
import sys
from pathlib import Path

GREY = (192, 192, 192)
BLUE = (40, 90, 180)


def arrow(x, y, size):
    """True inside a downward arrow centred in a square of `size`."""
    u, v = x / size, y / size
    shaft = 0.42 <= u <= 0.58 and 0.2 <= v <= 0.6
    head = 0.55 <= v <= 0.8 and abs(u - 0.5) <= (0.8 - v) * 1.1
    return shaft or head


def toolbox(x, y):
    if y >= 11 and 2 <= x <= 13 and (y == 14 or x in (2, 13)):
        return (0, 0, 0)
    return (0, 0, 128) if arrow(x, y, 15) else GREY


def icon_pixel(x, y, size):
    c = (size - 1) / 2
    if (x - c) ** 2 + (y - c) ** 2 > (size / 2 - 0.5) ** 2:
        return (0, 0, 0, 0)
    return (255, 255, 255, 255) if arrow(x, y, size) else BLUE + (255,)


def bmp(width, height, pixel):
    rows = b""
    for y in reversed(range(height)):
        row = b"".join(bytes(reversed(pixel(x, y))) for x in range(width))
        rows += row + b"\0" * ((4 - len(row) % 4) % 4)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 54) + info + rows


def icon_image(size):
    pixels = b""
    for y in reversed(range(size)):
        for x in range(size):
            r, g, b, a = icon_pixel(x, y, size)
            pixels += bytes((b, g, r, a))
    mask = b"\0" * (((size + 31) // 32) * 4 * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def ico(sizes):
    images = [icon_image(size) for size in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "toolbox.bmp").write_bytes(bmp(16, 15, toolbox))
    (out / "about.ico").write_bytes(ico((32, 16)))


if __name__ == "__main__":
    main()
