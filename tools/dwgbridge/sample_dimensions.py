#!/usr/bin/python3
"""Writes what an independent DXF reader (python3-ezdxf) sees of the dimensions of every DXF of the shared
samples' MANIFEST.tsv, for the bridge's dimension tests, one tab-separated line each:

  C file count                                              (dimensions of every type in all layouts and blocks)
  D file handle kind measurement name=x,y,z ...             (one dimension)

`kind` is the program's class of the dimension ("rotated", "aligned", "angular2", "diametric", "radial",
"angular3", "ordinateX", "ordinateY", "arc"); the points carry the program's names of the defining points (the
file's group codes mapped as the kit reads them), then "text" for the text position; `measurement` is the
value the file stores (group 42), "-" when it stores none. A rotated dimension adds "rotation=angle", an
arc-length dimension "arcStartParam=value arcEndParam=value".

Usage: tools/dwgbridge/sample_dimensions.py <testdata folder> [> tests/dwgbridge/data/sample_dimensions.tsv]
"""
import math
import sys

import ezdxf
from ezdxf import recover

# DXF dimension type (low three bits) -> kind and (program name, ezdxf attribute) of its defining points.
LINEAR = [("xLine1Point", "defpoint2"), ("xLine2Point", "defpoint3"), ("dimLinePoint", "defpoint")]
KINDS = {
    0: ("rotated", LINEAR),
    1: ("aligned", LINEAR),
    2: ("angular2", [("xLine1Start", "defpoint2"), ("xLine1End", "defpoint3"), ("xLine2Start", "defpoint4"),
                     ("xLine2End", "defpoint"), ("arcPoint", "defpoint5")]),
    3: ("diametric", [("chordPoint", "defpoint4"), ("farChordPoint", "defpoint")]),
    4: ("radial", [("center", "defpoint"), ("chordPoint", "defpoint4")]),
    5: ("angular3", [("xLine1Point", "defpoint2"), ("xLine2Point", "defpoint3"), ("centerPoint", "defpoint4"),
                     ("arcPoint", "defpoint")]),
    6: ("ordinate", [("origin", "defpoint"), ("definingPoint", "defpoint2"), ("leaderEndPoint", "defpoint3")]),
}
ARC = [("arcPoint", "defpoint"), ("xLine1Point", "defpoint2"), ("xLine2Point", "defpoint3"), ("centerPoint", "defpoint4"),
       ("leader1Point", "leader_point1"), ("leader2Point", "leader_point2")]
TYPES = ("DIMENSION", "ARC_DIMENSION")


def point(value):
    x, y, z = (tuple(value) + (0.0, 0.0, 0.0))[:3]
    return ",".join(repr(float(c)) for c in (x, y, z))


def dimension_line(name, dimension):
    raw = dimension.dxf.get("dimtype", 0)
    kind, points = ("arc", ARC) if dimension.dxftype() == "ARC_DIMENSION" else KINDS[raw & 7]
    if kind == "ordinate":
        kind += "X" if raw & 64 else "Y"
    measurement = dimension.dxf.get("actual_measurement")
    fields = ["D", name, str(dimension.dxf.handle).upper(), kind, "-" if measurement is None else repr(measurement)]
    fields += [label + "=" + point(dimension.dxf.get(attribute, (0.0, 0.0, 0.0))) for label, attribute in points]
    fields.append("text=" + point(dimension.dxf.get("text_midpoint", (0.0, 0.0, 0.0))))
    if kind == "rotated":
        fields.append("rotation=" + repr(math.radians(dimension.dxf.get("angle", 0.0))))
    if kind == "arc":
        fields.append("arcStartParam=" + repr(dimension.dxf.get("start_angle", 0.0)))
        fields.append("arcEndParam=" + repr(dimension.dxf.get("end_angle", 0.0)))
    return fields


def main():
    root = sys.argv[1]
    with open(root + "/MANIFEST.tsv", encoding="utf-8") as manifest:
        rows = [line.rstrip("\n").split("\t") for line in manifest][1:]
    out = []
    for row in rows:
        name, mode, types = row[0], row[2], row[-1]
        if not name.endswith(".dxf") or not any(kind + ":" in types for kind in TYPES):
            continue
        path = root + "/" + name
        doc = recover.readfile(path)[0] if mode == "recover" else ezdxf.readfile(path)
        seen = {}
        for block in doc.blocks:
            for entity in block:
                if entity.dxftype() in TYPES:
                    seen[entity.dxf.handle] = entity
        out.append("\t".join(["C", name, str(len(seen))]))
        out.extend("\t".join(dimension_line(name, dimension)) for dimension in seen.values())
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
