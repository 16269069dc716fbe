#!/usr/bin/env python3
"""Writes a big font (the two-byte GB2312 characters of a Chinese shape font) from the outlines of a
TrueType font, Debian's Droid Sans Fallback by default (fonts-droid-fallback): each glyph's contours,
their curves cut into short lines, drawn as strokes on a square grid of CELL units.

Usage: make_big_font.py SOURCE.ttf OUT.shx NAME CELL

The output, as the kernel's shape-font reader takes it: the header text ending in 0x1A; the 16-bit
sizes of the index (twice) and the count of escape ranges; the range 0x81..0xFE; the index, one
entry of code, 16-bit length and 32-bit offset a shape; then the definitions (a name, NUL, shape
bytes). Shape 0 is the font's own: height above the baseline CELL, below 0, modes 0, width CELL.
Shape bytes: 2 pen up, 1 pen down, 8 one displacement (dx, dy signed bytes), 9 displacements up to
(0, 0), 0 end. A glyph starts at its cell's lower left corner and ends at its lower right one.
"""
import struct
import sys


class TrueType:
    """The few tables a glyph's outline needs: head, cmap (format 4), loca and glyf."""

    def __init__(self, data):
        self.data = data
        count = struct.unpack_from(">H", data, 4)[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units = struct.unpack_from(">H", data, head + 18)[0]
        self.long_loca = struct.unpack_from(">h", data, head + 50)[0] == 1
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        data, base = self.data, self.tables["cmap"][0]
        count = struct.unpack_from(">H", data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", data, base + 4 + 8 * i)
            at = base + offset
            if platform == 3 and encoding == 1 and struct.unpack_from(">H", data, at)[0] == 4:
                return self._read_format4(at)
        raise ValueError("no Unicode BMP character map (format 4)")

    def _read_format4(self, at):
        data = self.data
        segments = struct.unpack_from(">H", data, at + 6)[0] // 2
        ends = at + 14
        starts = ends + 2 * segments + 2
        deltas = starts + 2 * segments
        ranges = deltas + 2 * segments
        table = {}
        for s in range(segments):
            end, start = struct.unpack_from(">H", data, ends + 2 * s)[0], struct.unpack_from(">H", data, starts + 2 * s)[0]
            delta = struct.unpack_from(">h", data, deltas + 2 * s)[0]
            offset = struct.unpack_from(">H", data, ranges + 2 * s)[0]
            for code in range(start, min(end, 0xFFFE) + 1):
                if offset == 0:
                    glyph = (code + delta) & 0xFFFF
                else:
                    glyph = struct.unpack_from(">H", data, ranges + 2 * s + offset + 2 * (code - start))[0]
                    glyph = (glyph + delta) & 0xFFFF if glyph else 0
                if glyph:
                    table[code] = glyph
        return table

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            start, end = struct.unpack_from(">II", self.data, loca + 4 * glyph)
        else:
            start, end = (2 * v for v in struct.unpack_from(">HH", self.data, loca + 2 * glyph))
        return self.tables["glyf"][0] + start, end - start

    def contours(self, glyph, depth=0):
        """The glyph's contours as lists of (x, y, on-curve) points in font units."""
        at, length = self._glyph_range(glyph)
        if length == 0 or depth > 4:
            return []
        data = self.data
        count = struct.unpack_from(">h", data, at)[0]
        if count < 0:
            return self._composite(at + 10, depth)
        ends = struct.unpack_from(f">{count}H", data, at + 10)
        points = ends[-1] + 1 if count else 0
        at += 10 + 2 * count
        at += 2 + struct.unpack_from(">H", data, at)[0]  # instructions
        flags = []
        while len(flags) < points:
            flag = data[at]
            at += 1
            repeat = 1
            if flag & 8:
                repeat += data[at]
                at += 1
            flags += [flag] * repeat
        coords = []
        for short, same in ((2, 16), (4, 32)):
            value, values = 0, []
            for flag in flags[:points]:
                if flag & short:
                    step = data[at]
                    at += 1
                    value += step if flag & same else -step
                elif not flag & same:
                    value += struct.unpack_from(">h", data, at)[0]
                    at += 2
                values.append(value)
            coords.append(values)
        out, first = [], 0
        for end in ends:
            out.append([(coords[0][i], coords[1][i], bool(flags[i] & 1)) for i in range(first, end + 1)])
            first = end + 1
        return out

    def _composite(self, at, depth):
        data, out = self.data, []
        while True:
            flags, glyph = struct.unpack_from(">HH", data, at)
            at += 4
            if flags & 1:
                dx, dy = struct.unpack_from(">hh", data, at)
                at += 4
            else:
                dx, dy = struct.unpack_from(">bb", data, at)
                at += 2
            scale = (1.0, 0.0, 0.0, 1.0)
            if flags & 8:
                s = struct.unpack_from(">h", data, at)[0] / 16384
                scale, at = (s, 0.0, 0.0, s), at + 2
            elif flags & 0x40:
                sx, sy = (v / 16384 for v in struct.unpack_from(">hh", data, at))
                scale, at = (sx, 0.0, 0.0, sy), at + 4
            elif flags & 0x80:
                scale, at = tuple(v / 16384 for v in struct.unpack_from(">hhhh", data, at)), at + 8
            if not flags & 2:
                dx = dy = 0  # point matching is not used by the fonts this reads
            a, b, c, d = scale
            for contour in self.contours(glyph, depth + 1):
                out.append([(a * x + c * y + dx, b * x + d * y + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                return out


def flatten(contour, steps=3):
    """A closed contour's points along its lines and quadratic curves, the first repeated last."""
    n = len(contour)
    if n < 2:
        return []
    # Start at a point on the curve (the middle of two off-curve points when there is none).
    start = next((i for i, p in enumerate(contour) if p[2]), None)
    if start is None:
        (x0, y0, _), (x1, y1, _) = contour[0], contour[1]
        ring, origin = contour, ((x0 + x1) / 2, (y0 + y1) / 2)
    else:
        ring, origin = contour[start:] + contour[:start], contour[start][:2]
    points, current, control = [origin], origin, None
    for x, y, on in ring[1:] + [(origin[0], origin[1], True)]:
        if on:
            if control is None:
                points.append((x, y))
            else:
                points += curve(current, control, (x, y), steps)
                control = None
            current = (x, y)
        elif control is None:
            control = (x, y)
        else:
            middle = ((control[0] + x) / 2, (control[1] + y) / 2)
            points += curve(current, control, middle, steps)
            current, control = middle, (x, y)
    return points


def curve(p0, p1, p2, steps):
    out = []
    for i in range(1, steps + 1):
        t = i / steps
        u = 1 - t
        out.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0], u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return out


def shape_bytes(contours, font, cell):
    """The strokes of a glyph's contours on the cell grid (baseline at the font's descent)."""
    scale = cell / font.units
    descent = font.units * 0.12  # the lower part of an ideograph's em square
    out = bytearray()
    x = y = 0
    for contour in contours:
        grid = []
        for px, py in flatten(contour):
            gx = max(0, min(cell, round(px * scale)))
            gy = max(0, min(cell, round((py + descent) * scale)))
            if not grid or grid[-1] != (gx, gy):
                grid.append((gx, gy))
        if len(grid) < 3:
            continue
        sx, sy = grid[0]
        out += b"\x02\x08" + struct.pack("bb", sx - x, sy - y)
        x, y = sx, sy
        moves = []
        for gx, gy in grid[1:]:
            moves.append(struct.pack("bb", gx - x, gy - y))
            x, y = gx, gy
        out += b"\x01\x09" + b"".join(moves) + b"\x00\x00"
    out += b"\x02\x08" + struct.pack("bb", cell - x, -y) + b"\x00"
    return bytes(out)


def gb2312_characters():
    """(GB code, character) of the two-byte GB2312 characters, rows 0xA1 to 0xF7."""
    for lead in range(0xA1, 0xF8):
        for trail in range(0xA1, 0xFF):
            try:
                char = bytes([lead, trail]).decode("gb2312")
            except UnicodeDecodeError:
                continue
            yield (lead << 8) | trail, char


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    source, target, name, cell = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    if not 8 <= cell <= 100:
        sys.exit("CELL must lie between 8 and 100 so that every move fits a byte")
    with open(source, "rb") as f:
        font = TrueType(f.read())
    shapes = [(0, name.encode("ascii") + b"\x00" + bytes([cell, 0, 0, cell, 0]))]
    for code, char in gb2312_characters():
        glyph = font.cmap.get(ord(char))
        if glyph:
            shapes.append((code, b"\x00" + shape_bytes(font.contours(glyph), font, cell)))
    header = b"Tarvo bigfont 1.0\r\n\x1a" + struct.pack("<HHH", len(shapes), len(shapes), 1) + struct.pack("<HH", 0x81, 0xFE)
    offset = len(header) + 8 * len(shapes)
    index, bodies = bytearray(), bytearray()
    for code, body in shapes:
        if len(body) > 0xFFFF:
            sys.exit(f"shape {code:#x} is too long")
        index += struct.pack("<HHI", code, len(body), offset + len(bodies))
        bodies += body
    with open(target, "wb") as f:
        f.write(header + index + bodies)


if __name__ == "__main__":
    main()
