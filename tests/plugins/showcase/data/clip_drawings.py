# A drawing for clipping to the window (0, 0)-(20, 20), written with ezdxf, and what goes through as
# shapely computes it. Every case lies on a layer of its own name.
# usage: python3 clip_drawings.py all FILE.dxf
# prints one line per case: "LAYER pieces=N length=L" for curves (the inside parts of the curve's
# polyline approximation, touching parts merged), "LAYER whole=0|1" for other entities, and for the
# block crossing the border its curves' figures under "BLOCK" (its inside text whole as "BLOCK whole=1").
#   LINE_HALF (-10, 5)-(10, 5), colour 3, linetype DASHED; CIRCLE_IN radius 5 at (10, 10); CIRCLE_AROUND
#   radius 50 at (10, 10); CIRCLE_CROSS radius 8 at (20, 10); ARC_CROSS radius 6 at (0, 10), -80 to 80
#   degrees; ZIGZAG a polyline crossing the top and bottom edges four times; SQUARE_CROSS the closed
#   square (15, 15)-(25, 25); SPLINE_CROSS a spline through (-5, 5), (10, 15), (25, 5); KEYS a polyline
#   crossing the corner (20, 20) so that the two border points have the parameters 1.00001 and 1.000019;
#   TEXT_IN, TEXT_HALF and TEXT_ANNO (annotative) texts (6 wide, to x 21 and 22, when half out); INSERT_IN a block wholly inside; BLOCK a block
#   reference at (0, 8) crossing the border holding a line from its start on the border, a circle
#   across the border and two texts (one inside).
import math
import sys

import ezdxf
from shapely.geometry import LineString, LinearRing, box
from shapely.ops import linemerge

doc = ezdxf.new("R2010", setup=True)
doc.appids.new("AcadAnnotative")
doc.styles.get("Standard").dxf.font = "two"  # the test's shape font: "A" 0.75 of the height wide
msp = doc.modelspace()
window = box(0, 0, 20, 20)
figures = []


def arc_points(cx, cy, r, a0, a1, n=2000):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
            for i in range(n + 1)]


def curve(name, points, closed=False):
    shape = LinearRing(points) if closed else LineString(points)
    inside = shape.intersection(window)
    parts = [] if inside.is_empty else [g for g in getattr(inside, "geoms", [inside]) if g.length > 0]
    merged = linemerge(parts) if parts else None
    count = 0 if merged is None else len(getattr(merged, "geoms", [merged]))
    figures.append(f"{name} pieces={count} length={inside.length:.6f}")


def L(name):
    return {"layer": name}


msp.add_line((-10, 5), (10, 5), dxfattribs={"layer": "LINE_HALF", "color": 3, "linetype": "DASHED"})
curve("LINE_HALF", [(-10, 5), (10, 5)])
msp.add_circle((10, 10), 5, dxfattribs=L("CIRCLE_IN"))
curve("CIRCLE_IN", arc_points(10, 10, 5, 0, 360)[:-1], closed=True)
msp.add_circle((10, 10), 50, dxfattribs=L("CIRCLE_AROUND"))
curve("CIRCLE_AROUND", arc_points(10, 10, 50, 0, 360)[:-1], closed=True)
msp.add_circle((20, 10), 8, dxfattribs=L("CIRCLE_CROSS"))
curve("CIRCLE_CROSS", arc_points(20, 10, 8, 0, 360)[:-1], closed=True)
msp.add_arc((0, 10), 6, -80, 80, dxfattribs=L("ARC_CROSS"))
curve("ARC_CROSS", arc_points(0, 10, 6, -80, 80))
zigzag = [(-2, 10), (3, 25), (6, -5), (9, 25), (12, 10)]
msp.add_lwpolyline(zigzag, dxfattribs=L("ZIGZAG"))
curve("ZIGZAG", zigzag)
square = [(15, 15), (25, 15), (25, 25), (15, 25)]
msp.add_lwpolyline(square, close=True, dxfattribs=L("SQUARE_CROSS"))
curve("SQUARE_CROSS", square, closed=True)
spline = msp.add_spline_control_frame([(-5, 5), (10, 15), (25, 5)], degree=2, dxfattribs=L("SPLINE_CROSS"))
curve("SPLINE_CROSS", [(v.x, v.y) for v in spline.construction_tool().flattening(0.001)])
# Down-right across the corner: in through the top edge 0.01 after the vertex, out through the right
# edge 0.019 after it, on a segment 1000 long (parameters 1.00001 and 1.000019).
d = (1 / math.sqrt(2), -1 / math.sqrt(2))
e = 0.009 / math.sqrt(2)
a = (20 - e - 0.01 * d[0], 20 - 0.01 * d[1])
keys = [(a[0], 25), a, (a[0] + 1000 * d[0], a[1] + 1000 * d[1])]
msp.add_lwpolyline(keys, dxfattribs=L("KEYS"))
curve("KEYS", keys)

msp.add_text("A", height=2, dxfattribs={"insert": (5, 12), "layer": "TEXT_IN"})
figures.append("TEXT_IN whole=1")
msp.add_text("AAAA", height=2, dxfattribs={"insert": (15, 2), "layer": "TEXT_HALF"})
figures.append("TEXT_HALF whole=0")
annotative = msp.add_text("AAAA", height=2, dxfattribs={"insert": (16, 6), "layer": "TEXT_ANNO"})
annotative.set_xdata("AcadAnnotative", [(1000, "AnnotativeData"), (1002, "{"), (1070, 1), (1070, 1), (1002, "}")])
figures.append("TEXT_ANNO whole=1")

small = doc.blocks.new("SMALL")
small.add_line((0, 0), (2, 2))
msp.add_blockref("SMALL", (4, 4), dxfattribs=L("INSERT_IN"))
figures.append("INSERT_IN whole=1")
parts = doc.blocks.new("PARTS")
parts.add_line((0, 0), (30, 0), dxfattribs=L("BLOCK"))
parts.add_circle((20, 5), 4, dxfattribs=L("BLOCK"))
parts.add_text("A", height=1, dxfattribs={"insert": (2, 2), "layer": "BLOCK"})
parts.add_text("A", height=1, dxfattribs={"insert": (28, 2), "layer": "BLOCK"})
msp.add_blockref("PARTS", (0, 8), dxfattribs=L("BLOCK_REF"))
line = LineString([(0, 8), (30, 8)]).intersection(window)
ring = LinearRing(arc_points(20, 13, 4, 0, 360)[:-1]).intersection(window)
figures.append(f"BLOCK pieces=2 length={line.length + ring.length:.6f}")
figures.append("BLOCK whole=1")
doc.saveas(sys.argv[2])
print("\n".join(figures))
