# A drawing with paper layouts, written with ezdxf.
# usage: python3 layout_drawings.py all FILE.dxf
#   model space: a circle of radius 10 at (500, 500) (layer "RING") and a line from (550, 520) to
#   (550, 540) (layer "EDGE"); "Layout1": a 100 x 100 viewport centred at (100, 100) showing the
#   model 100 high around (500, 500) (paper units are model units), inside it a 20 x 20 one centred at
#   (140, 100) showing 20 around (900, 900), where a circle of radius 5 lies (layer "DEEP"), and a
#   line on "PAPER"; "Layout2":
#   nothing of its own.
import sys

import ezdxf

doc = ezdxf.new("R2010")
msp = doc.modelspace()
msp.add_circle((500, 500), 10, dxfattribs={"layer": "RING"})
msp.add_line((550, 520), (550, 540), dxfattribs={"layer": "EDGE"})
paper = doc.layouts.get("Layout1")
paper.reset_main_viewport()  # the overall viewport comes first
paper.add_viewport(center=(100, 100), size=(100, 100), view_center_point=(500, 500), view_height=100)
paper.add_viewport(center=(140, 100), size=(20, 20), view_center_point=(900, 900), view_height=20)
paper.add_line((0, 0), (30, 0), dxfattribs={"layer": "PAPER"})
msp.add_circle((900, 900), 5, dxfattribs={"layer": "DEEP"})
doc.layouts.new("Layout2")
doc.saveas(sys.argv[2])
