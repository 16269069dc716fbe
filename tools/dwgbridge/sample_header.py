#!/usr/bin/python3
"""Writes what an independent DXF reader (python3-ezdxf) sees in the HEADER section of every DXF of the
shared samples' MANIFEST.tsv, for the bridge's header-variable tests: one tab-separated line per
numeric variable the file itself defines (what ezdxf adds while it loads is left out),

  H file name value            (integers and reals)
  H file name x;y[;z]          (points)

name without "$". Texts, handles and names are left out (the test checks those against the kit).

Usage: tools/dwgbridge/sample_header.py <testdata folder> > tests/dwgbridge/data/sample_header.tsv
"""
import re
import sys

import ezdxf
from ezdxf import recover


def num(value):
    return repr(float(value)) if isinstance(value, float) else str(value)


def defined_in_file(path):
    """The variable names of the file's own HEADER section."""
    text = open(path, "rb").read().decode("latin-1")
    end = text.find("ENDSEC")
    return set(re.findall(r"^\s*(\$[A-Z0-9_]+)\s*$", text[:end], re.MULTILINE))


def header_lines(doc, name, defined):
    for var in doc.header.varnames():
        if var not in defined:
            continue
        value = doc.header.get(var)
        if isinstance(value, bool) or isinstance(value, (int, float)):
            yield ["H", name, var[1:], num(value)]
        elif isinstance(value, tuple) and all(isinstance(v, (int, float)) for v in value) and len(value) in (2, 3):
            yield ["H", name, var[1:], ";".join(repr(float(v)) for v in value)]
        elif hasattr(value, "x") and hasattr(value, "y") and hasattr(value, "z"):
            yield ["H", name, var[1:], ";".join(repr(float(v)) for v in (value.x, value.y, value.z))]


def main():
    root = sys.argv[1]
    with open(root + "/MANIFEST.tsv", encoding="utf-8") as manifest:
        rows = [line.rstrip("\n").split("\t") for line in manifest][1:]
    out = []
    for row in rows:
        name, mode = row[0], row[2]
        if not name.endswith(".dxf"):
            continue
        path = root + "/" + name
        doc = recover.readfile(path)[0] if mode == "recover" else ezdxf.readfile(path)
        out.extend("\t".join(fields) for fields in header_lines(doc, name, defined_in_file(path)))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
