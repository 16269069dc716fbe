#!/usr/bin/python3
"""Writes Stamp.dxf, the standard stamp the express-tools plug-in's stamp command places from
"blk\\Stamp.dwg": a red seal 40 units across with its base point at the centre, a double ring, a
star and the text "已审核" in the big font gbcbig.shx.

The DWG file beside it is this drawing written as AC1015 by `tarvo-host convert Stamp.dxf Stamp.dwg`;
run this script and that command again after a change.

Usage: make_stamp.py
"""
import math
import pathlib
import sys

import ezdxf

HERE = pathlib.Path(__file__).resolve().parent / "files"


def main():
    doc = ezdxf.new("R2000")
    doc.styles.new("STAMP", dxfattribs={"font": "txt.shx", "bigfont": "gbcbig.shx"})
    msp = doc.modelspace()
    red = {"color": 1}
    msp.add_circle((0, 0), 20, dxfattribs=red)
    msp.add_circle((0, 0), 18.5, dxfattribs=red)
    star = [(6 * math.sin(math.radians(144 * i)), 6 + 6 * math.cos(math.radians(144 * i))) for i in range(5)]
    msp.add_lwpolyline(star, close=True, dxfattribs=red)
    text = msp.add_text("已审核", dxfattribs={"color": 1, "height": 6, "style": "STAMP"})
    text.set_placement((0, -9), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    doc.header["$INSBASE"] = (0, 0, 0)
    doc.saveas(HERE / "Stamp.dxf")
    return 0


if __name__ == "__main__":
    sys.exit(main())
