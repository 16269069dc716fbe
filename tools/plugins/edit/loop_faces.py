#!/usr/bin/env python3
"""Checks hatch boundary loops against GEOS's polygonizer (shapely) over the segments they came from.

Usage: loop_faces.py CASES.txt

The file holds cases: "case N", then one "seg x1 y1 x2 y2" line per segment and at most one
"loop x1 y1 x2 y2 ..." line with the loop's vertices. The segments are noded (split where they cross)
and polygonized into faces. For every case one line:

    case N FACES HAS_LOOP SIMPLE OFF AREA INSIDE

FACES: the number of faces; HAS_LOOP: 1 when the case has a loop; SIMPLE: 1 when the loop is a valid
simple polygon; OFF: the largest distance of a loop edge's points from the segments; AREA: the loop's
area; INSIDE: the summed area of the faces whose representative point lies in the loop.
"""
import sys

from shapely.geometry import LineString, MultiLineString, Polygon
from shapely.ops import polygonize, unary_union


def report(number, segments, loop):
    noded = unary_union(MultiLineString(segments))
    faces = list(polygonize(noded))
    if loop is None:
        return f"case {number} {len(faces)} 0 0 0 0 0"
    polygon = Polygon(loop)
    simple = 1 if polygon.is_valid and polygon.exterior.is_simple else 0
    ring = LineString(loop + [loop[0]])
    # The ring's points, densely, against the segments: every edge must lie along them.
    steps = max(1, int(ring.length / 0.05))
    off = max(noded.distance(ring.interpolate(i / steps, normalized=True)) for i in range(steps + 1))
    inside = sum(f.area for f in faces if polygon.contains(f.representative_point()))
    return f"case {number} {len(faces)} 1 {simple} {off:.3e} {polygon.area:.9f} {inside:.9f}"


def main():
    cases = []
    with open(sys.argv[1], encoding="utf-8") as source:
        for line in source:
            words = line.split()
            if not words:
                continue
            if words[0] == "case":
                cases.append([int(words[1]), [], None])
            elif words[0] == "seg":
                x1, y1, x2, y2 = map(float, words[1:5])
                cases[-1][1].append(((x1, y1), (x2, y2)))
            elif words[0] == "loop":
                values = list(map(float, words[1:]))
                cases[-1][2] = list(zip(values[0::2], values[1::2]))
    for number, segments, loop in cases:
        print(report(number, segments, loop))


if __name__ == "__main__":
    main()
