"""Writes a street-like network with ezdxf and prints what networkx finds in ezdxf's reading of it.

Usage: street_drawing.py OUT.dxf SEED
A grid of 9 by 9 crossings 10 apart; each street is a line, a half-circle arc or a kinked polyline,
some are left out, and some lines stop 0.49 (they still meet, under the tolerance 0.5) or exactly 0.5
short of a crossing (they do not). Block references of "NODE" (a diagonal 0.4 long) stand at every
fourth crossing. The drawing is then read back with ezdxf and the graph built from the curves' ends
(street_paths.answer); the first printed line is the tolerance and the start street's first end,
then the answer for 50 random pairs of crossings.
"""
import math
import random
import sys

import ezdxf

import street_paths


def write(out, seed):
    rnd = random.Random(seed)
    doc = ezdxf.new("R2010")
    block = doc.blocks.new("NODE")
    block.add_line((-0.2, -0.2), (0.2, 0.2))
    msp = doc.modelspace()
    n, step = 9, 10.0
    for i in range(n):
        for j in range(n):
            if (i + j) % 4 == 1:
                msp.add_blockref("NODE", (i * step, j * step))
    displaced = set()
    for i in range(n):
        for j in range(n):
            for d in range(2):
                i2, j2 = i + (d == 0), j + (d == 1)
                if i2 >= n or j2 >= n or (rnd.random() < 0.12 and (i, j) != (0, 0)):
                    continue
                p = (i * step, j * step)
                q = [i2 * step, j2 * step]
                free = (i2 + j2) % 4 != 1 and (i2, j2) not in displaced
                pick = rnd.random()
                short = 0.0
                if free and pick < 0.08:
                    short = 0.49
                elif free and pick < 0.16:
                    short = 0.5
                if short:
                    displaced.add((i2, j2))
                    q[d] -= short
                shape = rnd.random()
                if (i, j, d) == (0, 0, 0) or short or shape < 0.5:
                    msp.add_line(p, tuple(q))
                elif shape < 0.75:
                    c = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
                    a0 = math.degrees(math.atan2(p[1] - c[1], p[0] - c[0]))
                    msp.add_arc(c, step / 2, a0, a0 + 180)
                else:
                    mid = ((p[0] + q[0]) / 2 + (2.0 if d == 1 else 0.0), (p[1] + q[1]) / 2 + (2.0 if d == 0 else 0.0))
                    msp.add_lwpolyline([p, mid, tuple(q)])
    doc.saveas(out)
    return rnd, n, step


def read(path):
    curves = []
    for e in ezdxf.readfile(path).modelspace():
        kind = e.dxftype()
        if kind == "LINE":
            a, b = e.dxf.start, e.dxf.end
            curves.append(((a.x, a.y), (b.x, b.y), math.hypot(b.x - a.x, b.y - a.y)))
        elif kind == "ARC":
            sweep = (e.dxf.end_angle - e.dxf.start_angle) % 360
            a, b = e.start_point, e.end_point
            curves.append(((a.x, a.y), (b.x, b.y), e.dxf.radius * math.radians(sweep)))
        elif kind == "LWPOLYLINE":
            pts = [(x, y) for x, y, *_ in e.get_points()]
            curves.append((pts[0], pts[-1], sum(math.dist(u, v) for u, v in zip(pts, pts[1:]))))
    return curves


def main(out, seed):
    rnd, n, step = write(out, seed)
    pairs = [((rnd.randrange(n) * step, rnd.randrange(n) * step), (rnd.randrange(n) * step, rnd.randrange(n) * step))
             for _ in range(50)]
    print("0.5 0 0")
    for a, b in pairs:
        print("%g %g %g %g" % (a[0], a[1], b[0], b[1]))
    street_paths.answer(0.5, read(out), (0.0, 0.0), pairs)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
