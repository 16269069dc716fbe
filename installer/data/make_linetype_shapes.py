#!/usr/bin/env python3
"""Writes ltypeshp.shx, the shape file of the complex linetypes' shapes: 130 TRACK1 (a cross tie),
131 ZIG (a zigzag), 132 BOX (a square), 133 CIRC1 (the circle of the fence line), 134 BAT (a batting
wave), each one unit across around the line with the pen ending where the shape's run ends.

Usage: make_linetype_shapes.py OUT.shx

The output, as the kernel's shape-font reader takes it: the header text ending in 0x1A; the 16-bit
first and last numbers and the count; the index (16-bit number and length a shape); then the
definitions (name, NUL, shape bytes) in index order. Shape bytes: 1 pen down, 2 pen up, 3 n divide
the vector lengths by n, 8 one displacement (dx, dy signed bytes), 9 displacements up to (0, 0), 10
an octant arc (radius, then the start octant and count of octants, 0 for a whole circle), 0 end.
"""
import struct
import sys

# Vectors in eighths of a unit.
SHAPES = (
    (130, "TRACK1", [3, 8, 2, 8, 0, -4, 1, 8, 0, 8, 2, 8, 8, -4]),
    (131, "ZIG", [3, 8, 1, 9, 2, 4, 4, -8, 2, 4, 0, 0]),
    (132, "BOX", [3, 8, 2, 8, 0, -4, 1, 9, 8, 0, 0, 8, -8, 0, 0, -8, 0, 0, 2, 8, 8, 4]),
    (133, "CIRC1", [3, 8, 2, 8, 4, 0, 1, 10, 4, 0x00, 2, 8, 4, 0]),
    (134, "BAT", [3, 8, 1, 9, 2, 4, 2, -4, 2, 4, 2, -4, 0, 0]),
)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    index, bodies = bytearray(), bytearray()
    for number, name, ops in SHAPES:
        body = name.encode("ascii") + b"\x00" + struct.pack(f"{len(ops)}b", *[v if v < 128 else v - 256 for v in ops]) + b"\x00"
        index += struct.pack("<HH", number, len(body))
        bodies += body
    out = b"Tarvo shapes 1.0\r\n\x1a" + struct.pack("<HHH", SHAPES[0][0], SHAPES[-1][0], len(SHAPES))
    with open(sys.argv[1], "wb") as f:
        f.write(out + index + bodies)


if __name__ == "__main__":
    main()
