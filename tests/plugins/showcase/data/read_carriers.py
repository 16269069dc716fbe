# What ezdxf sees of the block references of a DXF file's model space: per reference one line with the
# class name its extended data carries, then the types of the entities of its block, in order.
# usage: python3 read_carriers.py FILE.dxf
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for insert in doc.modelspace().query("INSERT"):
    names = []
    if insert.xdata and "TARVO_CUSTOM_ENTITY_CLASSNAME" in insert.xdata.data:
        names = [str(value) for code, value in insert.xdata.get("TARVO_CUSTOM_ENTITY_CLASSNAME") if code == 1000]
    data = insert.xdata is not None and "TARVO_CUSTOM_ENTITY_DATA" in insert.xdata.data
    parts = [e.dxftype() for e in doc.blocks.get(insert.dxf.name)]
    print("INSERT class=" + ",".join(names) + " data=" + str(data) + " parts=" + ",".join(parts))
