#!/usr/bin/env python3
"""Writes the installation's two pictures as RGBA PNG files:
- pen.png (32 x 32): the signature pen drawn beside the cursor, a dark slanted pen with its nib at
  the lower left corner (the stroke's point) on a transparent ground;
- Watermark.png (256 x 128): the watermark, a light grey frame with two diagonals, half transparent.

Usage: make_pictures.py OUT_FOLDER
"""
import struct
import sys
import zlib
from pathlib import Path


def png(width, height, pixel):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def pen(x, y):
    # Distance across and along the pen's axis, which runs from the nib (0, 31) up to the right.
    along = (x + (31 - y)) / 2 ** 0.5
    across = abs(x - (31 - y)) / 2 ** 0.5
    if along < 6 and across <= along * 0.5:
        return (40, 40, 40, 255)  # the nib
    if 6 <= along <= 42 and across <= 3.2:
        return (30, 60, 150, 255) if across <= 2.2 else (10, 20, 60, 255)
    return (0, 0, 0, 0)


def watermark(x, y):
    w, h = 256, 128
    border = x < 4 or y < 4 or x >= w - 4 or y >= h - 4
    diagonal = abs(x * h - y * w) <= 2 * w or abs(x * h - (h - 1 - y) * w) <= 2 * w
    return (160, 160, 160, 128) if border or diagonal else (0, 0, 0, 0)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "pen.png").write_bytes(png(32, 32, pen))
    (out / "Watermark.png").write_bytes(png(256, 128, watermark))


if __name__ == "__main__":
    main()
