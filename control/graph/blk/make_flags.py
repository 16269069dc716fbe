#!/usr/bin/python3
"""Writes the comparison's three marker drawings as DXF (ErrorFlag, ErrorFlagAdd, ErrorFlagErase).

The markers are 24 units tall with the foot of the pole at the origin, so a flag scaled by one
drawing pixel stands 24 pixels high. The DWG files beside them are these drawings written as AC1015
by `tarvo-host convert NAME.dxf NAME.dwg`; run this script and that command again after a change.
"""
import pathlib
import sys

import ezdxf

HERE = pathlib.Path(__file__).resolve().parent

# (file, colour, the sign drawn on the cloth)
MARKERS = (
    ("ErrorFlag", 1, None),
    ("ErrorFlagAdd", 3, "plus"),
    ("ErrorFlagErase", 6, "cross"),
)


def marker(name, colour, sign):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    attribs = {"color": colour}
    msp.add_line((0, 0), (0, 24), dxfattribs=attribs)
    msp.add_lwpolyline([(0, 24), (16, 20), (0, 14)], close=True, dxfattribs=attribs)
    msp.add_circle((0, 0), 1.5, dxfattribs=attribs)
    if sign == "plus":
        msp.add_line((4, 19), (10, 19), dxfattribs=attribs)
        msp.add_line((7, 16.5), (7, 21.5), dxfattribs=attribs)
    elif sign == "cross":
        msp.add_line((4, 16.5), (9, 21.5), dxfattribs=attribs)
        msp.add_line((4, 21.5), (9, 16.5), dxfattribs=attribs)
    doc.header["$INSBASE"] = (0, 0, 0)
    doc.saveas(HERE / f"{name}.dxf")


def main():
    for name, colour, sign in MARKERS:
        marker(name, colour, sign)
    return 0


if __name__ == "__main__":
    sys.exit(main())
