# A drawing of sheets for the sheet queries, written with ezdxf: four-vertex polylines on "图框", each
# with a title block on that layer whose texts lie at fixed offsets from its insertion point.
# usage: python3 sheet_drawings.py all FILE.dxf
#   sheet 0, (0, 0)-(84100, 59400): title block at (10000, 10000), drawing number "S/01" 100 from its
#     place and "FAR" 1500 from it, project lead "Lead", designer "Des"; a table of 3 columns by 2 rows
#     on "图框" (rows printed bottom up as "row CELL|CELL|CELL").
#   sheet 1, (100000, 0)-(184100, 59400): a title block without texts.
#   not sheets: a five-vertex polyline on "图框", a four-vertex one on "OTHER".
import sys

import ezdxf

LAYER = "图框"
NUMBER = (54636.343, 16471.993)
LEAD = (35070.692, 10381.04)
DESIGNER = (35070.692, 2238.687)

doc = ezdxf.new("R2010")
msp = doc.modelspace()
block = doc.blocks.new("TK")
block.add_lwpolyline([(0, 0), (1000, 0), (1000, 500), (0, 500)], close=True)


def sheet(x0):
    msp.add_lwpolyline([(x0, 0), (x0 + 84100, 0), (x0 + 84100, 59400), (x0, 59400)], close=True,
                       dxfattribs={"layer": LAYER})
    msp.add_blockref("TK", (x0 + 10000, 10000), dxfattribs={"layer": LAYER})


def text(value, base, offset, shift=0.0):
    msp.add_text(value, height=250, dxfattribs={"insert": (base[0] + offset[0] + shift, base[1] + offset[1])})


sheet(0)
text("S/01", (10000, 10000), NUMBER, 100)
text("FAR", (10000, 10000), NUMBER, 1500)
text("Lead", (10000, 10000), LEAD)
text("Des", (10000, 10000), DESIGNER)
rows = []
xs = [20000, 23000, 26000, 29000]
ys = [30000, 31000, 32000]
for y in ys:
    msp.add_line((xs[0], y), (xs[-1], y), dxfattribs={"layer": LAYER})
for x in xs:
    msp.add_line((x, ys[0]), (x, ys[-1]), dxfattribs={"layer": LAYER})
for r in range(2):
    cells = []
    for c in range(3):
        value = f"C{r}{c}"
        msp.add_text(value, height=250).set_placement(((xs[c] + xs[c + 1]) / 2, (ys[r] + ys[r + 1]) / 2),
                                                      align=ezdxf.enums.TextEntityAlignment.MIDDLE)
        cells.append(value)
    rows.append(cells)
sheet(100000)
msp.add_lwpolyline([(0, 70000), (100, 70000), (100, 70100), (50, 70150), (0, 70100)], close=True,
                   dxfattribs={"layer": LAYER})
msp.add_lwpolyline([(0, 80000), (100, 80000), (100, 80100), (0, 80100)], close=True, dxfattribs={"layer": "OTHER"})
doc.saveas(sys.argv[2])
for cells in rows:
    print("row " + "|".join(cells))
