#!/usr/bin/env python3
"""Lists the model-space entities of a DXF file as the independent reader ezdxf sees them, one line each
(numbers with six decimals), for the property-editor plug-in's tests.

Usage: read_entities.py DRAWING.dxf
"""
import sys

import ezdxf


def number(value):
    return "%.6f" % value


def describe(entity):
    kind = entity.dxftype()
    d = entity.dxf
    if kind == "CIRCLE":
        return ["CIRCLE", number(d.center.x), number(d.center.y), number(d.radius)]
    if kind == "LINE":
        return ["LINE", number(d.start.x), number(d.start.y), number(d.end.x), number(d.end.y)]
    if kind == "INSERT":
        return ["INSERT", d.name, number(d.insert.x), number(d.insert.y), number(d.xscale), number(d.yscale),
                number(d.rotation)]
    if kind == "LWPOLYLINE":
        fields = ["LWPOLYLINE", "closed" if entity.closed else "open"]
        for x, y, start, end, _bulge in entity.get_points("xyseb"):
            fields.append(",".join(number(v) for v in (x, y, start, end)))
        return fields
    if kind == "TEXT":
        return ["TEXT", d.text, number(d.height), number(d.width), number(d.rotation)]
    return [kind]


def main():
    doc = ezdxf.readfile(sys.argv[1])
    for entity in doc.modelspace():
        print(" ".join(describe(entity)))


if __name__ == "__main__":
    main()
