# A drawing for cutting to the window (0, 0)-(400, 300), written with ezdxf.
# usage: python3 cut_drawings.py all FILE.dxf
#   model space: a line from (100, 100) to (500, 100) across the border (layer "CROSS"), a circle of
#   radius 20 at (200, 200) and a point at (300, 250) inside (layer "IN"), a line from (600, 600) to
#   (700, 700) outside (layer "OUT"); PDMODE 3 and PDSIZE 1; a line in "Layout1" and one in the
#   layout "Extra".
import sys

import ezdxf

doc = ezdxf.new("R2010")
doc.header["$PDMODE"] = 3
doc.header["$PDSIZE"] = 1.0
msp = doc.modelspace()
msp.add_line((100, 100), (500, 100), dxfattribs={"layer": "CROSS"})
msp.add_circle((200, 200), 20, dxfattribs={"layer": "IN"})
msp.add_point((300, 250), dxfattribs={"layer": "IN"})
msp.add_line((600, 600), (700, 700), dxfattribs={"layer": "OUT"})
doc.layouts.get("Layout1").add_line((0, 0), (50, 50), dxfattribs={"layer": "PAPER"})
doc.layouts.new("Extra").add_line((0, 0), (60, 60), dxfattribs={"layer": "PAPER"})
doc.saveas(sys.argv[2])
