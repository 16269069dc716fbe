# Drawings for the picture-frame searches and the sheet cut, written with ezdxf.
# usage: python3 frame_drawings.py CASE FILE.dxf
#   titles: the title block "TB" (a 180 x 56 rectangle with the attributes "fd_qrw_th" and
#     "fd_qrw_tzmc") at (1000, 0) as "A-01" / "Plan" inside two borders on "QRW_PICTURE_FRAME_LAYER"
#     (lower-right corners 5 and 15 units outside the block's), with a line across the outer border at
#     y 100, a circle and the text "sheet"; "..\x" / "Escape" at (3000, 0) in one border; in "Layout1"
#     "B-02" / 'Say "hi" \ back'; and two references that are no title blocks (only "fd_qrw_th"; the
#     tags in capitals).
#   rectangles: on "FRAMES" nested rectangles (only the outer counts), two sharing an edge, one drawn
#     clockwise from its upper-left corner, an open four-vertex one, one whose corner is one bit off,
#     a five-vertex one, and a rectangle on another layer.
#   sizes: a 420.5 x 297 and a 421 x 297 rectangle, a 420 x 297 one turned by 10 degrees, a 420 x 297
#     block reference, and one on a layer that is off.
import math
import sys

import ezdxf

case, path = sys.argv[1], sys.argv[2]
doc = ezdxf.new("R2010")
msp = doc.modelspace()


def title_block(tags):
    block = doc.blocks.new("TB" if tags[0].islower() else "TBCAPS")
    block.add_lwpolyline([(0, 0), (180, 0), (180, 56), (0, 56)], close=True)
    for i, tag in enumerate(tags):
        block.add_attdef(tag, (10, 10 + 20 * i), dxfattribs={"height": 3})
    return block.name


def place(block, at, values, layout=msp):
    reference = layout.add_blockref(block, at)
    for tag, value in values.items():
        reference.add_attrib(tag, value, (at[0] + 10, at[1] + 10), dxfattribs={"height": 3})


def border(low, high):
    msp.add_lwpolyline([low, (high[0], low[1]), high, (low[0], high[1])], close=True,
                       dxfattribs={"layer": "QRW_PICTURE_FRAME_LAYER"})


if case == "titles":
    tb = title_block(["fd_qrw_th", "fd_qrw_tzmc"])
    caps = title_block(["FD_QRW_TH", "FD_QRW_TZMC"])
    place(tb, (1000, 0), {"fd_qrw_th": "A-01", "fd_qrw_tzmc": "Plan"})
    border((600, -5), (1185, 400))
    border((590, -15), (1195, 410))
    msp.add_line((700, 100), (1300, 100), dxfattribs={"layer": "CONTENT"})
    msp.add_circle((800, 200), 50, dxfattribs={"layer": "CONTENT"})
    msp.add_text("sheet", height=10, dxfattribs={"insert": (700, 300), "layer": "CONTENT"})
    place(tb, (3000, 0), {"fd_qrw_th": "..\\x", "fd_qrw_tzmc": "Escape"})
    border((2600, -10), (3190, 400))
    place(tb, (0, 1000), {"fd_qrw_th": "C-03"})
    place(caps, (0, 2000), {"FD_QRW_TH": "D-04", "FD_QRW_TZMC": "Caps"})
    place(tb, (10, 10), {"fd_qrw_th": "B-02", "fd_qrw_tzmc": 'Say "hi" \\ back'}, doc.layouts.get("Layout1"))
elif case == "rectangles":
    def rect(points, layer="FRAMES", close=True):
        msp.add_lwpolyline(points, close=close, dxfattribs={"layer": layer})
    rect([(0, 0), (100, 0), (100, 80), (0, 80)])            # outer
    rect([(10, 10), (90, 10), (90, 70), (10, 70)])          # inside it: dropped
    rect([(200, 0), (300, 0), (300, 80), (200, 80)])        # shares the edge x = 300
    rect([(300, 0), (400, 0), (400, 80), (300, 80)])
    rect([(500, 80), (600, 80), (600, 0), (500, 0)])        # clockwise from the upper-left corner
    rect([(700, 0), (800, 0), (800, 80), (700, 80)], close=False)
    rect([(900, 0), (1000, 0), (1000, 80), (math.nextafter(900, 0), 80)])  # one bit off
    rect([(1100, 0), (1200, 0), (1200, 80), (1150, 90), (1100, 80)])
    rect([(1300, 0), (1400, 0), (1400, 80), (1300, 80)], layer="OTHER")
elif case == "sizes":
    def rect(x, w, h, layer="0"):
        msp.add_lwpolyline([(x, 0), (x + w, 0), (x + w, h), (x, h)], close=True, dxfattribs={"layer": layer})
    rect(0, 420.5, 297)
    rect(1000, 421, 297)
    c, s = math.cos(math.radians(10)), math.sin(math.radians(10))
    msp.add_lwpolyline([(2000 + x * c - y * s, x * s + y * c) for x, y in [(0, 0), (420, 0), (420, 297), (0, 297)]],
                       close=True)
    sheet = doc.blocks.new("SHEET")
    sheet.add_line((0, 0), (420, 297))
    msp.add_blockref("SHEET", (3000, 0))
    doc.layers.add("HIDDEN").off()
    rect(4000, 420, 297, layer="HIDDEN")
doc.saveas(path)
