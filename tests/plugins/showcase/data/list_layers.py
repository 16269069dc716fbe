# The layer names of a DXF file as ezdxf reads them, sorted, one a line.
# usage: python3 list_layers.py FILE.dxf
import sys

import ezdxf

for name in sorted(layer.dxf.name for layer in ezdxf.readfile(sys.argv[1]).layers):
    print(name)
