#!/usr/bin/env python3
"""Writes txt.shx, the stroke font tarvo-host ships in its "fonts" folder so that texts draw on a
machine without shape fonts (every missing font falls back to it): the Hershey simplex roman glyphs of
Debian's hershey-fonts-data (rowmans.jhf: characters 32 to 126 in order, then the degree sign) compiled
into a unicode shape font.

Usage: make_shape_font.py SOURCE.jhf OUT.shx [NAME]

The installer makes its other text fonts with it from other Hershey romans (NAME is the font's own
name, "Tarvo simplex (Hershey)" unless given).

A .jhf record is a 5-character number, a 3-character count of coordinate pairs, then the pairs as
characters relative to "R" (x right, y down); the first pair holds the glyph's left and right bounds,
" R" lifts the pen. Records may run over several lines.

The output: the header text ending in 0x1A; a 32-bit count of definitions (the font's own included),
the font's definition (16-bit length, name, NUL, height above and below the baseline, modes 0, NUL),
then for each character its code, 16-bit length and definition (an empty name, NUL, shape bytes). Shape
bytes: 2 pen up, 1 pen down, 8 one displacement (dx, dy signed bytes), 9 displacements up to (0, 0),
0 end. Each glyph starts with the pen at its left bound on the baseline and ends at its right bound,
which makes the advance.
"""
import struct
import sys

BASELINE = 9  # the y of the simplex roman baseline (capitals run from -12 to 9)
ABOVE = 21
BELOW = 7
FIRST_CODE = 32
LAST_CODE = 126
# Glyphs after the printable ASCII ones, by their Hershey number: the small circle is the degree sign.
EXTRA_CODES = {718: 0xB0}


def read_records(path):
    with open(path, encoding="ascii") as f:
        text = f.read().replace("\r", "").replace("\n", "")
    records, numbers, pos = [], [], 0
    while pos + 8 <= len(text):
        count = int(text[pos + 5:pos + 8])
        pairs = text[pos + 8:pos + 8 + 2 * count]
        if len(pairs) != 2 * count:
            raise ValueError(f"{path}: record {len(records)} runs past the end")
        numbers.append(text[pos:pos + 5].strip())
        records.append([(ord(pairs[i]) - ord("R"), ord(pairs[i + 1]) - ord("R")) for i in range(0, len(pairs), 2)])
        pos += 8 + 2 * count
    return records, numbers


def strokes_of(record):
    """The glyph's left and right bounds and its strokes as lists of (x, y) in font units, y up."""
    (left, right), rest = record[0], record[1:]
    strokes, current = [], []
    for x, y in rest:
        if (x, y) == (-50, 0):  # " R": pen up
            if current:
                strokes.append(current)
            current = []
            continue
        current.append((x - left, BASELINE - y))
    if current:
        strokes.append(current)
    return right - left, strokes


def displacement(dx, dy):
    if not (-127 <= dx <= 127 and -127 <= dy <= 127):
        raise ValueError(f"displacement ({dx}, {dy}) does not fit a byte")
    return struct.pack("bb", dx, dy)


def shape_bytes(advance, strokes):
    out = bytearray()
    x = y = 0
    for stroke in strokes:
        (sx, sy), rest = stroke[0], stroke[1:]
        out += b"\x02\x08" + displacement(sx - x, sy - y)
        x, y = sx, sy
        moves = []
        for px, py in rest:
            if (px, py) != (x, y):  # (0, 0) would end the run
                moves.append(displacement(px - x, py - y))
                x, y = px, py
        if moves:
            out += b"\x01\x09" + b"".join(moves) + b"\x00\x00"
    out += b"\x02\x08" + displacement(advance - x, -y) + b"\x00"
    return bytes(out)


def definition(name, body):
    return name.encode("ascii") + b"\x00" + body


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    name = sys.argv[3] if len(sys.argv) == 4 else "Tarvo simplex (Hershey)"
    records, numbers = read_records(sys.argv[1])
    if len(records) < LAST_CODE - FIRST_CODE + 1:
        sys.exit(f"{sys.argv[1]}: {len(records)} glyphs, fewer than the printable ASCII characters")
    codes = [FIRST_CODE + i for i in range(LAST_CODE - FIRST_CODE + 1)]
    codes += [EXTRA_CODES.get(int(n) if n.isdigit() else -1) for n in numbers[len(codes):]]
    shapes = []
    for code, record in zip(codes, records):
        if code is not None:
            advance, strokes = strokes_of(record)
            shapes.append((code, definition("", shape_bytes(advance, strokes))))
    info = definition(name, bytes([ABOVE, BELOW, 0, 0]))
    out = bytearray(b"Tarvo unifont 1.0\r\n\x1a")
    out += struct.pack("<IH", len(shapes) + 1, len(info)) + info
    for code, body in shapes:
        out += struct.pack("<HH", code, len(body)) + body
    with open(sys.argv[2], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
