#!/usr/bin/env python3
"""Writes sample.dxf, the drawing tarvo-host shows when no drawing is named: a flange plate in the
DXF R12 form (no handles needed), on layers of their own colours, made of lines, arcs, circles,
a 2D polyline with bulges, solids, points and a title text. Run it again after a change and commit both files."""
import math
import os

out = []


def g(code, value):
    out.append(f"{code:>3}\n{value}\n")


def section(name):
    g(0, "SECTION")
    g(2, name)


def endsec():
    g(0, "ENDSEC")


def layer(name, colour, linetype="CONTINUOUS"):
    g(0, "LAYER")
    g(2, name)
    g(70, 0)
    g(62, colour)
    g(6, linetype)


def entity(kind, layer_name, colour=None):
    g(0, kind)
    g(8, layer_name)
    if colour is not None:
        g(62, colour)


def line(layer_name, a, b, colour=None):
    entity("LINE", layer_name, colour)
    g(10, a[0]); g(20, a[1]); g(30, 0.0)
    g(11, b[0]); g(21, b[1]); g(31, 0.0)


def circle(layer_name, c, r, colour=None):
    entity("CIRCLE", layer_name, colour)
    g(10, c[0]); g(20, c[1]); g(30, 0.0)
    g(40, r)


def arc(layer_name, c, r, start, end, colour=None):
    entity("ARC", layer_name, colour)
    g(10, c[0]); g(20, c[1]); g(30, 0.0)
    g(40, r)
    g(50, start)
    g(51, end)


def polyline(layer_name, vertices, closed):
    entity("POLYLINE", layer_name)
    g(66, 1)
    g(10, 0.0); g(20, 0.0); g(30, 0.0)
    g(70, 1 if closed else 0)
    for x, y, bulge in vertices:
        g(0, "VERTEX")
        g(8, layer_name)
        g(10, x); g(20, y); g(30, 0.0)
        if bulge:
            g(42, bulge)
    g(0, "SEQEND")
    g(8, layer_name)


def solid(layer_name, corners, colour=None):
    entity("SOLID", layer_name, colour)
    for i, (x, y) in enumerate(corners):
        g(10 + i, x); g(20 + i, y); g(30 + i, 0.0)


def text(layer_name, p, height, string):
    entity("TEXT", layer_name)
    g(10, p[0]); g(20, p[1]); g(30, 0.0)
    g(40, height)
    g(1, string)


def point(layer_name, p):
    entity("POINT", layer_name)
    g(10, p[0]); g(20, p[1]); g(30, 0.0)


section("HEADER")
g(9, "$ACADVER"); g(1, "AC1009")
g(9, "$EXTMIN"); g(10, -10.0); g(20, -10.0); g(30, 0.0)
g(9, "$EXTMAX"); g(10, 230.0); g(20, 150.0); g(30, 0.0)
endsec()

section("TABLES")
g(0, "TABLE"); g(2, "LTYPE"); g(70, 1)
g(0, "LTYPE"); g(2, "CONTINUOUS"); g(70, 0); g(3, "Solid line"); g(72, 65); g(73, 0); g(40, 0.0)
g(0, "ENDTAB")
g(0, "TABLE"); g(2, "LAYER"); g(70, 5)
layer("0", 7)
layer("OUTLINE", 7)
layer("HOLES", 5)
layer("CENTER", 1)
layer("FILL", 3)
g(0, "ENDTAB")
endsec()

section("ENTITIES")
# The plate: a rounded rectangle (quarter-circle corners as bulges of tan(22.5 degrees)).
r, w, h = 12.0, 140.0, 100.0
b = math.tan(math.radians(22.5))
polyline("OUTLINE", [
    (r, 0.0, 0.0), (w - r, 0.0, b), (w, r, 0.0), (w, h - r, b),
    (w - r, h, 0.0), (r, h, b), (0.0, h - r, 0.0), (0.0, r, b)], True)
# Bore and bolt holes.
cx, cy = w / 2, h / 2
circle("HOLES", (cx, cy), 25.0)
circle("HOLES", (cx, cy), 18.0)
for dx, dy in ((-45, -30), (45, -30), (45, 30), (-45, 30)):
    circle("HOLES", (cx + dx, cy + dy), 6.0)
    line("CENTER", (cx + dx - 9, cy + dy), (cx + dx + 9, cy + dy))
    line("CENTER", (cx + dx, cy + dy - 9), (cx + dx, cy + dy + 9))
# Centre lines of the bore and a pitch arc through the bolt holes.
line("CENTER", (cx - 35, cy), (cx + 35, cy))
line("CENTER", (cx, cy - 35), (cx, cy + 35))
arc("CENTER", (cx, cy), math.hypot(45, 30), 20.0, 160.0)
arc("CENTER", (cx, cy), math.hypot(45, 30), 200.0, 340.0)
# A key slot filled with solids, and a red mark by entity colour.
solid("FILL", [(cx - 4, cy + 18), (cx + 4, cy + 18), (cx - 4, cy + 24), (cx + 4, cy + 24)])
solid("FILL", [(w - 20, 8), (w - 8, 8), (w - 20, 14), (w - 8, 14)], colour=1)
# A title frame beside the plate with its points.
line("0", (160.0, 0.0), (220.0, 0.0))
line("0", (220.0, 0.0), (220.0, 40.0))
line("0", (220.0, 40.0), (160.0, 40.0))
line("0", (160.0, 40.0), (160.0, 0.0))
line("0", (160.0, 20.0), (220.0, 20.0), colour=4)
for p in ((170.0, 10.0), (190.0, 10.0), (210.0, 10.0)):
    point("0", p)
text("0", (164.0, 28.0), 4.0, "FLANGE PLATE")
endsec()
g(0, "EOF")

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "sample.dxf"), "w", newline="\r\n") as f:
    f.write("".join(out))
