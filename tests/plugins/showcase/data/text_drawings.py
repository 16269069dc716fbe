# A drawing for the text searches, written with ezdxf.
# usage: python3 text_drawings.py all FILE.dxf
#   texts "xABy" and "AB" (layer "HAS"), "ab" and, only inside the block "HOLDS", "zABz" (layer "NOT");
#   a closed 100 x 50 rectangle around the text "ROOM" at (50, 25), the text "LOOSE" outside any
#   boundary; the block "OUTER" holding a reference of "INNER", which holds the text "deep", referenced
#   at (500, 500) with "deep" at (500, 500) in the drawing's own coordinates.
import sys

import ezdxf

doc = ezdxf.new("R2010")
msp = doc.modelspace()
msp.add_text("xABy", height=2.5, dxfattribs={"layer": "HAS", "insert": (0, 100)})
msp.add_text("AB", height=2.5, dxfattribs={"layer": "HAS", "insert": (0, 110)})
msp.add_text("ab", height=2.5, dxfattribs={"layer": "NOT", "insert": (0, 120)})
doc.blocks.new("HOLDS").add_text("zABz", height=2.5, dxfattribs={"layer": "NOT"})
msp.add_blockref("HOLDS", (0, 130))
msp.add_lwpolyline([(0, 0), (100, 0), (100, 50), (0, 50)], close=True)
msp.add_text("ROOM", height=2.5, dxfattribs={"insert": (50, 25)})
msp.add_text("LOOSE", height=2.5, dxfattribs={"insert": (300, 25)})
doc.blocks.new("INNER").add_text("deep", height=2.5, dxfattribs={"insert": (0, 0)})
doc.blocks.new("OUTER").add_blockref("INNER", (10, 10))
msp.add_blockref("OUTER", (490, 490))
doc.saveas(sys.argv[2])
