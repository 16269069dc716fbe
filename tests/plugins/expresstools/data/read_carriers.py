# What ezdxf sees of the block references of a DXF file's model space: per reference one line with the
# extended-data applications it carries, then the types of the entities of its block, in order.
# usage: python3 read_carriers.py FILE.dxf
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for insert in doc.modelspace().query("INSERT"):
    apps = sorted(insert.xdata.data.keys()) if insert.xdata else []
    parts = [e.dxftype() for e in doc.blocks.get(insert.dxf.name)]
    print("INSERT apps=" + ",".join(apps) + " parts=" + ",".join(parts))
