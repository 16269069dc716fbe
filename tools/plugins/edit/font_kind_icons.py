#!/usr/bin/env python3
"""Writes the font list's icon strip (48 x 16, 24-bit, pure green where it is clear) into
plugins/edit/win/res/font-kinds.bmp: image 0 a TrueType family (a double T), image 1 a shape font
(a stroked A), image 2 a big font (a boxed cross)."""
import os
import struct

W, H = 48, 16
GREEN = (0, 255, 0)


def main():
    px = [[GREEN] * W for _ in range(H)]

    def put(x, y, colour):
        if 0 <= x < W and 0 <= y < H:
            px[y][x] = colour

    def line(x0, y0, x1, y1, colour):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), colour)

    grey, blue, red = (64, 64, 64), (0, 0, 192), (192, 0, 0)
    # 0: two overlapping T's.
    for dx, dy, colour in ((1, 2, (128, 128, 128)), (5, 5, grey)):
        line(dx, dy, dx + 8, dy, colour)
        line(dx + 4, dy, dx + 4, dy + 9, colour)
    # 1: an A of strokes.
    line(16 + 2, 14, 16 + 7, 1, blue)
    line(16 + 7, 1, 16 + 12, 14, blue)
    line(16 + 4, 9, 16 + 10, 9, blue)
    # 2: a box with a cross.
    for x0, y0, x1, y1 in ((34, 2, 45, 2), (34, 13, 45, 13), (34, 2, 34, 13), (45, 2, 45, 13), (34, 7, 45, 7),
                           (39, 2, 39, 13)):
        line(x0, y0, x1, y1, red)

    rows = []
    for y in reversed(range(H)):
        row = b"".join(bytes((b, g, r)) for (r, g, b) in px[y])
        rows.append(row + b"\0" * ((4 - len(row) % 4) % 4))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "..", "plugins", "edit", "win", "res", "font-kinds.bmp")
    with open(out, "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    main()
