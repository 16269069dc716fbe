#!/usr/bin/python3
"""Writes what an independent DXF reader (python3-ezdxf) sees of the multi-line texts and hatches in the
model space of every DXF of the shared samples' MANIFEST.tsv, one tab-separated line per entity, for the
bridge's converter tests:

  M file handle x y z height contents      (multi-line texts: insertion point, char height, the text
                                            with the DXF caret codes decoded: "^" and a character from
                                            "@" to "_" is that control character, "^ " is "^";
                                            control characters and backslashes written as \\xHH)
  H file handle loops area touching areas  (hatches with the normal +Z: boundary paths; the area of the
                                            paths flattened to 1e-4, nested even-odd: a path inside
                                            an odd number of others is a hole; 1 when two paths share
                                            boundary points, where nesting is a matter of rule, else 0;
                                            the area of each path, ascending, comma-separated)

Usage: tools/dwgbridge/sample_mtext_hatch.py <testdata folder> > tests/dwgbridge/data/sample_mtext_hatch.tsv
"""
import csv
import os
import sys

import ezdxf
from ezdxf import path, recover


def num(value):
    return repr(round(float(value), 9))


def polygon_area(points):
    area = 0.0
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        area += x1 * y2 - x2 * y1
    return area / 2.0


def inside(point, polygon):
    x, y = point
    result = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


def caret_decoded(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "^" and i + 1 < len(text) and (text[i + 1] == " " or "@" <= text[i + 1] <= "_"):
            out.append("^" if text[i + 1] == " " else chr(ord(text[i + 1]) - 64))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def escaped(text):
    return "".join(c if ord(c) >= 32 and c != "\\" else "\\x%02x" % ord(c) for c in text)


def hatch_polygons(hatch):
    polygons = []
    for boundary in path.from_hatch(hatch):
        points = [(v.x, v.y) for v in boundary.flattening(1e-4)]
        if len(points) > 1 and points[0] == points[-1]:
            points.pop()
        if len(points) >= 3:
            polygons.append(points)
    return polygons


def nested_area(polygons):
    total = 0.0
    for i, polygon in enumerate(polygons):
        # The middle of the first edge stands for the path (a vertex may touch another path).
        probe = ((polygon[0][0] + polygon[1][0]) / 2, (polygon[0][1] + polygon[1][1]) / 2)
        depth = sum(1 for j, other in enumerate(polygons) if j != i and inside(probe, other))
        total += (-1 if depth % 2 else 1) * abs(polygon_area(polygon))
    return total


def touching(polygons):
    """Two paths share a vertex (within 1e-6)."""
    def key(point):
        return (round(point[0] / 1e-6), round(point[1] / 1e-6))
    seen = {}
    for i, polygon in enumerate(polygons):
        for point in polygon:
            owner = seen.setdefault(key(point), i)
            if owner != i:
                return True
    return False


def main(root):
    with open(os.path.join(root, "MANIFEST.tsv"), newline="") as manifest:
        rows = list(csv.DictReader(manifest, delimiter="\t"))
    seen = set()
    for row in rows:
        name = row["file"]
        if not name.endswith(".dxf") or name in seen:
            continue
        seen.add(name)
        types = row["types"]
        if "MTEXT" not in types and "HATCH" not in types:
            continue
        full = os.path.join(root, name)
        doc = recover.readfile(full)[0] if row["mode"] == "recover" else ezdxf.readfile(full)
        for entity in doc.modelspace():
            kind = entity.dxftype()
            if kind == "MTEXT":
                at = entity.dxf.insert
                text = escaped(caret_decoded(entity.text))
                print("\t".join(["M", name, entity.dxf.handle, num(at.x), num(at.y), num(at.z),
                                 num(entity.dxf.char_height), text]))
            elif kind == "HATCH" and tuple(entity.dxf.extrusion) == (0, 0, 1):
                polygons = hatch_polygons(entity)
                areas = ",".join(num(abs(polygon_area(p))) for p in sorted(polygons, key=lambda p: abs(polygon_area(p))))
                print("\t".join(["H", name, entity.dxf.handle, str(len(entity.paths)), num(nested_area(polygons)),
                                 "1" if touching(polygons) else "0", areas]))


if __name__ == "__main__":
    main(sys.argv[1])
