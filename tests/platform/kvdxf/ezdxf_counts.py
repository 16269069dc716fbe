#!/usr/bin/python3
"""Reads each DXF file named on the command line with ezdxf (strictly) and prints one line per file: the
path, a tab, and the number of model-space entities, or "error" and the reason."""
import sys

import ezdxf

for path in sys.argv[1:]:
    try:
        doc = ezdxf.readfile(path)
        print(f"{path}\t{len(doc.modelspace())}")
    except Exception as error:  # every failure of the reader is the answer for that file
        print(f"{path}\terror {type(error).__name__}: {error}")
