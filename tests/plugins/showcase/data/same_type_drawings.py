# Drawings for the same-type searches, written with ezdxf. The sample lies on layer "SAMPLE"; each
# repetition a search must find lies on its own layer "FOUND<n>"; everything on "NOT" must not be found.
# usage: python3 same_type_drawings.py CASE FILE.dxf
#   lines    a line; its copies moved, drawn the other way, or with an end moved by less than 10;
#            a copy turned by 90 degrees and a longer line are not
#   circles  a circle; circles of its radius anywhere, not of another radius
#   labelled a rectangle with the text "A" above; copies with "A" (text or multi-line text) nearby,
#            not a copy labelled "B", nor one whose "A" is far away, nor a bare copy
#   pair     two lines 10 apart, each inside the window of the other; a copy of both is found, a
#            copy of the first alone is not
#   blocks   a reference of block "B" labelled "A1"; references of "B" labelled "A1" nearby, not one labelled "a1", nor one whose "A1" is too far, nor a
#            reference of another block labelled "A1"
import sys

import ezdxf


def rect(msp, x, y, layer):
    return msp.add_lwpolyline([(x, y), (x + 20, y), (x + 20, y + 10), (x, y + 10)], close=True,
                              dxfattribs={"layer": layer})


def main():
    case, path = sys.argv[1], sys.argv[2]
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    if case == "lines":
        msp.add_line((0, 0), (50, 0), dxfattribs={"layer": "SAMPLE"})
        msp.add_line((100, 100), (150, 100), dxfattribs={"layer": "FOUND1"})
        msp.add_line((350, 40), (300, 40), dxfattribs={"layer": "FOUND2"})  # the other way
        msp.add_line((0, 300), (50, 305), dxfattribs={"layer": "FOUND3"})  # the end 5 off
        msp.add_line((200, 0), (200, 50), dxfattribs={"layer": "NOT"})  # turned
        msp.add_line((0, 400), (50, 420), dxfattribs={"layer": "NOT"})  # the end 20 off
        msp.add_line((0, 500), (80, 500), dxfattribs={"layer": "NOT"})
    elif case == "circles":
        msp.add_circle((0, 0), 5, dxfattribs={"layer": "SAMPLE"})
        msp.add_circle((300, 200), 5, dxfattribs={"layer": "FOUND1"})
        msp.add_circle((-100, 50), 5, dxfattribs={"layer": "FOUND2"})
        msp.add_circle((50, 50), 5.001, dxfattribs={"layer": "NOT"})
    elif case == "labelled":
        rect(msp, 0, 0, "SAMPLE")
        msp.add_text("A", height=3, dxfattribs={"layer": "SAMPLE", "insert": (8, 13)})
        rect(msp, 100, 0, "FOUND1")
        msp.add_text("A", height=3, dxfattribs={"layer": "FOUND1", "insert": (108, 13)})
        rect(msp, 200, 0, "FOUND2")
        msp.add_mtext("A", dxfattribs={"layer": "FOUND2", "insert": (208, 14), "char_height": 3})
        rect(msp, 300, 0, "NOT")
        msp.add_text("B", height=3, dxfattribs={"layer": "NOT", "insert": (308, 13)})
        rect(msp, 400, 0, "NOT")
        msp.add_text("A", height=3, dxfattribs={"layer": "NOT", "insert": (408, 200)})
        rect(msp, 500, 0, "NOT")
    elif case == "pair":
        msp.add_line((0, 0), (30, 0), dxfattribs={"layer": "SAMPLE"})
        msp.add_line((0, 10), (15, 10), dxfattribs={"layer": "SAMPLE"})
        msp.add_line((100, 0), (130, 0), dxfattribs={"layer": "FOUND1"})
        msp.add_line((100, 10), (115, 10), dxfattribs={"layer": "FOUND1"})
        msp.add_line((300, 0), (330, 0), dxfattribs={"layer": "NOT"})
    elif case == "blocks":
        for name in ("B", "C"):
            doc.blocks.new(name).add_circle((0, 0), 5)
        # The radius: the reference's extents diagonal (10 * sqrt 2) times 1.5, about 21.2.
        msp.add_blockref("B", (0, 0), dxfattribs={"layer": "SAMPLE"})
        msp.add_text("A1", height=2.5, dxfattribs={"layer": "SAMPLE", "insert": (6, 0)})
        msp.add_blockref("B", (100, 0), dxfattribs={"layer": "FOUND1"})
        msp.add_text("A1", height=2.5, dxfattribs={"layer": "FOUND1", "insert": (106, 0)})
        msp.add_blockref("B", (200, 0), dxfattribs={"layer": "FOUND2"})
        msp.add_text("A1", height=2.5, dxfattribs={"layer": "FOUND2", "insert": (190, 8)})
        msp.add_blockref("B", (300, 0), dxfattribs={"layer": "NOT"})
        msp.add_text("a1", height=2.5, dxfattribs={"layer": "NOT", "insert": (306, 0)})
        msp.add_blockref("B", (400, 0), dxfattribs={"layer": "NOT"})
        msp.add_text("A1", height=2.5, dxfattribs={"layer": "NOT", "insert": (400, 30)})
        msp.add_blockref("C", (500, 0), dxfattribs={"layer": "NOT"})
        msp.add_text("A1", height=2.5, dxfattribs={"layer": "NOT", "insert": (506, 0)})
    else:
        sys.exit(f"unknown case {case}")
    doc.saveas(path)


main()
