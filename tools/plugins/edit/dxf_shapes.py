#!/usr/bin/env python3
"""The arcs, circles, polylines and construction lines of a DXF drawing's model space, as the
independent reader ezdxf sees them.

Usage: dxf_shapes.py DRAWING.dxf

One line per entity, in file order:
  ARC cx cy r start end            (angles in degrees, counter-clockwise)
  CIRCLE cx cy r
  XLINE bx by dx dy                (the direction as stored)
  LWPOLYLINE closed n length area  then n lines "V x y start_width end_width bulge"
A polyline's segments are turned into arcs by ezdxf (bulge_to_arc): an arc's length is its radius
times its sweep, and the area is the shoelace area of the outline with every arc sampled at
ARC_SAMPLES points on it, positive counter-clockwise.
"""
import math
import sys

import ezdxf
from ezdxf.math import Vec2, bulge_to_arc

ARC_SAMPLES = 20000


def polyline_measures(entity):
    vertices = [Vec2(x, y) for x, y, b in entity.get_points("xyb")]
    bulges = [b for x, y, b in entity.get_points("xyb")]
    count = len(vertices) if entity.closed else len(vertices) - 1
    length = 0.0
    outline = []
    for i in range(count):
        a, b, bulge = vertices[i], vertices[(i + 1) % len(vertices)], bulges[i]
        if bulge == 0.0 or a.isclose(b):
            length += (b - a).magnitude
            outline.append(a)
            continue
        centre, start, end, radius = bulge_to_arc(a, b, bulge)
        sweep = (end - start) % (2 * math.pi)
        length += radius * sweep
        run = [centre + Vec2.from_angle(start + sweep * k / ARC_SAMPLES, radius) for k in range(ARC_SAMPLES + 1)]
        if bulge < 0:
            run.reverse()  # ezdxf's arc runs counter-clockwise, from b to a
        outline.extend(run[:-1])
    area = 0.0
    if entity.closed and outline:
        ring = outline + [outline[0]]
        area = sum(p.x * q.y - q.x * p.y for p, q in zip(ring, ring[1:])) / 2.0
    return length, area


def main():
    doc = ezdxf.readfile(sys.argv[1])
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "ARC":
            c = e.dxf.center
            print(f"ARC {c.x:.12g} {c.y:.12g} {e.dxf.radius:.12g} {e.dxf.start_angle:.12g} {e.dxf.end_angle:.12g}")
        elif kind == "CIRCLE":
            c = e.dxf.center
            print(f"CIRCLE {c.x:.12g} {c.y:.12g} {e.dxf.radius:.12g}")
        elif kind == "XLINE":
            b, d = e.dxf.start, e.dxf.unit_vector
            print(f"XLINE {b.x:.12g} {b.y:.12g} {d.x:.12g} {d.y:.12g}")
        elif kind == "LWPOLYLINE":
            length, area = polyline_measures(e)
            vertices = list(e.get_points("xyseb"))
            print(f"LWPOLYLINE {int(e.closed)} {len(vertices)} {length:.12g} {area:.12g}")
            for x, y, s, w, b in vertices:
                print(f"V {x:.12g} {y:.12g} {s:.12g} {w:.12g} {b:.12g}")


if __name__ == "__main__":
    main()
