#!/usr/bin/env python3
"""The curves of a DXF drawing's model space as the independent reader ezdxf reads them, sampled
densely by ezdxf's geometry (arcs, circles and ellipses by their angles, a polyline through
ezdxf's explode into lines and arcs, splines by their construction tool) and measured with shapely (GEOS).

Usage:
  curve_checks.py curves DRAWING.dxf
      one line per curve, in file order:
      CURVE kind layer linetype colour ltscale length sx sy ex ey closed
  curve_checks.py offset DRAWING.dxf SX SY
      the first curve is the source, the others its copies; one line per copy:
      COPY kind least most side_to_copy side_to_source
      (least and most: the smallest and largest distance from the source of about 2000 points
      spread along the copy (samples and chord midpoints);
      the last two: the distance of the side point (SX, SY) from the copy and from the source)
  curve_checks.py split SOURCE.dxf RESULT.dxf X1 Y1 [X2 Y2 ...]
      SOURCE holds one open curve; shapely cuts its sampled line where the points project onto it.
      PIECE i length                       for each of shapely's pieces, in order along the curve
      MATCH kind piece hausdorff           for each curve of RESULT: the piece nearest to it (the
                                           Hausdorff distance over points spread along both)
"""
import math
import sys

import ezdxf
from shapely.geometry import LineString, Point
from shapely.ops import substring

CURVES = {"LINE", "ARC", "CIRCLE", "ELLIPSE", "SPLINE", "LWPOLYLINE"}
# The largest distance of a spline's sample chords from the curve.
SAGITTA = 1e-6
# Samples of an arc, circle or ellipse.
ARC_SAMPLES = 5000
# Points of a sampled curve measured against another.
PROBES = 1000


def curves(file):
    return [e for e in ezdxf.readfile(file).modelspace() if e.dxftype() in CURVES]


def arc_run(center, radius, start, end):
    """Counter-clockwise from start to end (degrees)."""
    sweep = (end - start) % 360.0 or 360.0
    return [(center.x + radius * math.cos(math.radians(start + sweep * i / ARC_SAMPLES)),
             center.y + radius * math.sin(math.radians(start + sweep * i / ARC_SAMPLES)))
            for i in range(ARC_SAMPLES + 1)]


def run_of(entity):
    kind, dxf = entity.dxftype(), entity.dxf
    if kind == "LINE":
        return [(dxf.start.x, dxf.start.y), (dxf.end.x, dxf.end.y)]
    if kind == "ARC":
        return arc_run(dxf.center, dxf.radius, dxf.start_angle, dxf.end_angle)
    if kind == "CIRCLE":
        return arc_run(dxf.center, dxf.radius, 0.0, 360.0)
    if kind == "LWPOLYLINE":
        run = []
        for part in entity.virtual_entities():
            piece = run_of(part)
            if part.dxftype() == "ARC" and run and math.dist(run[-1], piece[0]) > math.dist(run[-1], piece[-1]):
                piece.reverse()  # a clockwise segment: ezdxf's arc runs counter-clockwise
            run += piece if not run else piece[1:]
        return run
    if kind == "ELLIPSE":
        tool = entity.construction_tool()
        sweep = (tool.end_param - tool.start_param) % (2 * math.pi) or 2 * math.pi
        params = [tool.start_param + sweep * i / ARC_SAMPLES for i in range(ARC_SAMPLES + 1)]
        return [(v.x, v.y) for v in tool.vertices(params)]
    return [(v.x, v.y) for v in entity.construction_tool().flattening(SAGITTA)]


def sampled(entity):
    return LineString(run_of(entity))


def cmd_curves(file):
    for e in curves(file):
        line = sampled(e)
        (sx, sy), (ex, ey) = line.coords[0], line.coords[-1]
        closed = 1 if e.dxftype() == "CIRCLE" or (e.dxftype() == "LWPOLYLINE" and e.closed) else 0
        print(f"CURVE {e.dxftype()} {e.dxf.layer} {e.dxf.get('linetype', 'BYLAYER')} {e.dxf.get('color', 256)} "
              f"{e.dxf.get('ltscale', 1.0):.12g} {line.length:.9f} {sx:.9f} {sy:.9f} {ex:.9f} {ey:.9f} {closed}")


def probes(line, count=PROBES):
    """About `count` points spread along the sampled line: its samples and their chords' midpoints."""
    coords = list(line.coords)
    step = max(1, len(coords) // count)
    picked = coords[::step] + [coords[-1]]
    middles = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2) for a, b in zip(coords[::step], coords[1::step])]
    return [Point(c) for c in picked + middles]


def cmd_offset(file, sx, sy):
    found = curves(file)
    source = sampled(found[0])
    side = Point(sx, sy)
    for e in found[1:]:
        copy = sampled(e)
        distances = [source.distance(p) for p in probes(copy)]
        print(f"COPY {e.dxftype()} {min(distances):.9f} {max(distances):.9f} {side.distance(copy):.9f} "
              f"{side.distance(source):.9f}")


def spread(a, b):
    """The larger of the farthest probe of either line from the other (Hausdorff on the probes)."""
    return max(max(b.distance(p) for p in probes(a)), max(a.distance(p) for p in probes(b)))


def cmd_split(source_file, result_file, numbers):
    source = sampled(curves(source_file)[0])
    cuts = sorted(source.project(Point(numbers[i], numbers[i + 1])) for i in range(0, len(numbers), 2))
    marks = [0.0] + cuts + [source.length]
    pieces = [substring(source, a, b) for a, b in zip(marks, marks[1:]) if b - a > 1e-9]
    for i, piece in enumerate(pieces):
        print(f"PIECE {i} {piece.length:.9f}")
    for e in curves(result_file):
        line = sampled(e)
        distances = [spread(line, piece) for piece in pieces]
        best = min(range(len(pieces)), key=lambda i: distances[i])
        print(f"MATCH {e.dxftype()} {best} {distances[best]:.9f}")


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "curves":
        cmd_curves(args[0])
    elif command == "offset":
        cmd_offset(args[0], float(args[1]), float(args[2]))
    elif command == "split":
        cmd_split(args[0], args[1], [float(a) for a in args[2:]])
    else:
        print(f"unknown command {command}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
