#!/usr/bin/env python3
"""The independent reader's view of a drawing's layer table, for the layer dialog's tests: one line
per layer, tab-separated: name, colour as r,g,b, off, frozen, locked, plotted (0 or 1) and the
linetype's name. Usage: layer_table.py DRAWING.dxf OUTPUT.txt (the output appears whole, renamed into
place at the end; a drawing ezdxf cannot read gives a line starting with "error")."""
import os
import re
import sys

import ezdxf
from ezdxf import colors


def colour(layer):
    true_color = layer.dxf.get("true_color")
    r, g, b = colors.int2rgb(true_color) if true_color is not None else colors.aci2rgb(abs(layer.dxf.color))
    return f"{r},{g},{b}"


def name(layer):
    """The name with the DXF's \\U+XXXX escapes of characters outside the file's code page decoded."""
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), layer.dxf.name)


def main(path, out):
    try:
        doc = ezdxf.readfile(path)
        with open(path, "rb") as f:
            has_defpoints = b"defpoints" in f.read().lower()
        lines = []
        for layer in doc.layers:
            # ezdxf adds a Defpoints layer that the file lacks: only the file's own layers count.
            if layer.dxf.name.lower() == "defpoints" and not has_defpoints:
                continue
            flags = [layer.is_off(), layer.is_frozen(), layer.is_locked(), bool(layer.dxf.get("plot", 1))]
            lines.append("\t".join([name(layer), colour(layer)] + [str(int(f)) for f in flags] +
                                   [layer.dxf.linetype]))
        text = "\n".join(lines) + "\n"
    except Exception as error:  # the test shows what went wrong
        text = f"error {error}\n"
    # Written aside and renamed: the caller waits for the file to appear whole.
    with open(out + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(out + ".part", out)


main(sys.argv[1], sys.argv[2])
