#!/usr/bin/env python3
"""Where the points of a drawing lie along its one curve, as the independent reader ezdxf sees them.

Usage: curve_stations.py DRAWING.dxf

The drawing holds one curve (LINE, ARC, CIRCLE, LWPOLYLINE, SPLINE or ELLIPSE) and POINT entities. The
curve is sampled densely by ezdxf's own geometry (arcs and circles by their angles, a polyline through
ezdxf's explode into lines and arcs, splines and ellipses by their construction tools); every point is
projected onto the sampled curve.
Prints "length L" for the curve, then one line "station S offset D" per point in file order: S the
length along the curve to the nearest place, D the point's distance from it.
"""
import math
import sys

import ezdxf

CURVES = {"LINE", "ARC", "CIRCLE", "LWPOLYLINE", "SPLINE", "ELLIPSE"}
# The largest distance of the sampling from the true curve.
SAGITTA = 1e-6
# Samples of an arc or circle.
ARC_SAMPLES = 20000


def arc_run(center, radius, start, end):
    """Counter-clockwise from start to end (degrees)."""
    sweep = (end - start) % 360.0 or 360.0
    return [(center.x + radius * math.cos(math.radians(start + sweep * i / ARC_SAMPLES)),
             center.y + radius * math.sin(math.radians(start + sweep * i / ARC_SAMPLES))) for i in range(ARC_SAMPLES + 1)]


def dense(entity):
    kind = entity.dxftype()
    dxf = entity.dxf
    if kind == "LINE":
        return [(dxf.start.x, dxf.start.y), (dxf.end.x, dxf.end.y)]
    if kind == "ARC":
        return arc_run(dxf.center, dxf.radius, dxf.start_angle, dxf.end_angle)
    if kind == "CIRCLE":
        return arc_run(dxf.center, dxf.radius, 0.0, 360.0)
    if kind == "LWPOLYLINE":
        run = []
        for part in entity.virtual_entities():
            piece = dense(part)
            if part.dxftype() == "ARC" and run and math.dist(run[-1], piece[0]) > math.dist(run[-1], piece[-1]):
                piece.reverse()  # a clockwise segment: ezdxf's arc runs counter-clockwise
            run += piece if not run else piece[1:]
        return run
    vertices = entity.construction_tool().flattening(SAGITTA)
    return [(v.x, v.y) for v in vertices]


def project(run, cumulative, p):
    best = (math.inf, 0.0)
    for i in range(len(run) - 1):
        (ax, ay), (bx, by) = run[i], run[i + 1]
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length2))
        qx, qy = ax + t * dx, ay + t * dy
        d = math.hypot(p[0] - qx, p[1] - qy)
        if d < best[0]:
            best = (d, cumulative[i] + t * math.sqrt(length2))
    return best


def main():
    doc = ezdxf.readfile(sys.argv[1])
    msp = doc.modelspace()
    curves = [e for e in msp if e.dxftype() in CURVES]
    if len(curves) != 1:
        print(f"expected one curve, found {len(curves)}")
        return 1
    run = dense(curves[0])
    cumulative = [0.0]
    for (ax, ay), (bx, by) in zip(run, run[1:]):
        cumulative.append(cumulative[-1] + math.hypot(bx - ax, by - ay))
    print(f"length {cumulative[-1]:.9f}")
    for point in msp.query("POINT"):
        location = point.dxf.location
        offset, station = project(run, cumulative, (location.x, location.y))
        print(f"station {station:.9f} offset {offset:.9f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
