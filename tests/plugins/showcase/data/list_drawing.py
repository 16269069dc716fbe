# What a DXF file holds, as ezdxf reads it: the layouts by name, then every entity of every layout
# (type, handle, layer and its defining points), one line each, in file order.
# usage: python3 list_drawing.py FILE.dxf
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
print("layouts", ",".join(sorted(doc.layouts.names())))
for layout in doc.layouts:
    for e in layout:
        points = [f"{v.x:.6f},{v.y:.6f}" for key in ("start", "end", "center", "location", "insert")
                  if e.dxf.hasattr(key) for v in [e.dxf.get(key)]]
        print(layout.name, e.dxftype(), e.dxf.handle, e.dxf.layer, *points)
