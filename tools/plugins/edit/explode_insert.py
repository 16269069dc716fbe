#!/usr/bin/env python3
"""The parts of the block references of a drawing as the independent reader ezdxf explodes them.

Usage: explode_insert.py DRAWING.dxf

For every INSERT of the model space, in file order, one line per part of ezdxf's explode (its virtual
entities): "LINE x1 y1 x2 y2", "CIRCLE cx cy r" or "ARC cx cy r start end" (angles in degrees, counter-
clockwise), each value with six decimals; other kinds print their type alone.
"""
import sys

import ezdxf


def describe(entity):
    kind = entity.dxftype()
    dxf = entity.dxf
    if kind == "LINE":
        return f"LINE {dxf.start.x:.6f} {dxf.start.y:.6f} {dxf.end.x:.6f} {dxf.end.y:.6f}"
    if kind == "CIRCLE":
        return f"CIRCLE {dxf.center.x:.6f} {dxf.center.y:.6f} {dxf.radius:.6f}"
    if kind == "ARC":
        return (f"ARC {dxf.center.x:.6f} {dxf.center.y:.6f} {dxf.radius:.6f} "
                f"{dxf.start_angle % 360:.6f} {dxf.end_angle % 360:.6f}")
    return kind


def main():
    doc = ezdxf.readfile(sys.argv[1])
    for insert in doc.modelspace().query("INSERT"):
        for part in insert.virtual_entities():
            print(describe(part))
    return 0


if __name__ == "__main__":
    sys.exit(main())
