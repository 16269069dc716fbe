"""Writes a drawing of two tables made of texts with ezdxf and prints the rows a reader must find.

Usage: table_drawing.py OUT.dxf
The header table has the header line A X B C (units A, B, C) at y = 0 and rows below it; the
window table holds multi-line and single-line texts (aligned middle left) in three columns 30 wide from x = 200, under a
title of another height. Every letter and digit of the text style's font "squares" is a 4 by 4
square with advance 6 in a height of 8. Printed lines:
  head CELL|CELL|CELL      one per row of the header table (units A, B, C)
  window X1 Y1 X2 Y2 W1 W2 W3
  row CELL|CELL|CELL       one per row of the window table, top first
"""
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment


def main(out):
    doc = ezdxf.new("R2010")
    doc.styles.get("Standard").dxf.font = "squares.shx"
    msp = doc.modelspace()
    h = 2.5

    def text(x, y, s, height=h, middle=False):
        t = msp.add_text(s, dxfattribs={"height": height, "insert": (x, y)})
        if middle:  # the window reader rows texts by their alignment points
            t.set_placement((x, y), align=TextEntityAlignment.MIDDLE_LEFT)

    headers = ["A", "X", "B", "C"]
    for i, name in enumerate(headers):
        text(20 * i, 0, name)
    rows = [["a1", "x1", "b1", "c1"], ["a2", "", "b2", "c2"], ["a3", "x3", "", "c3"]]
    for r, row in enumerate(rows):
        for i, cell in enumerate(row):
            if cell:
                text(20 * i, -5 * (r + 1), cell)
    # Six header heights below the last row: a stray text that is not part of the table.
    text(0, -5 * len(rows) - 6 * h, "zz")
    for row in rows:
        print("head " + "|".join([row[0], row[2], row[3]]))

    x0, y0 = 200.0, 0.0
    widths = [30.0, 30.0, 30.0]
    text(x0 + 2, y0 + 40, "Title", 5.0, True)
    cells = [[["n1"], ["q1"], ["m1"]], [["n2"], ["left", "rt"], ["m2"]], [["n3"], [], ["m3"]]]
    for r, row in enumerate(cells):
        y = y0 + 30 - 8 * r
        for k, parts in enumerate(row):
            for p, part in enumerate(parts):
                x = x0 + sum(widths[:k]) + 2 + 12 * p
                if k == 2:
                    msp.add_mtext(part, dxfattribs={"char_height": h, "insert": (x, y), "attachment_point": 4})
                else:
                    text(x, y, part, middle=True)
    print("window %g %g %g %g %s" % (x0, y0, x0 + sum(widths), y0 + 50, " ".join("%g" % w for w in widths)))
    for row in cells:
        print("row " + "|".join(" ".join(parts) for parts in row))
    doc.saveas(out)


if __name__ == "__main__":
    main(sys.argv[1])
