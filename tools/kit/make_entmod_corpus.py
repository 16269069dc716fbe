#!/usr/bin/env python3
"""Writes the seed chains of oddbEntMod's fuzz entry (platform/kit/fuzz/corpus/entmod).

Each file is the entry's input: one byte choosing the object (0 line, 1 circle, 2 text, 3 light-weight
polyline, 4 layer "0", 5 named-objects dictionary, 6 a layout), then the chain node by node: a two-byte
little-endian group code and its value by the code's kind (reals and integers 8 bytes, points 24, handles
and ids 8, texts a length byte and that many bytes of UTF-8). usage: make_entmod_corpus.py OUT_FOLDER
"""
import os
import struct
import sys


def kind(code):
    if 10 <= code <= 18 or 110 <= code <= 112 or code == 210 or 1010 <= code <= 1013:
        return "point"
    if 38 <= code <= 59 or 140 <= code <= 149 or 460 <= code <= 469 or 1040 <= code <= 1042:
        return "real"
    if (60 <= code <= 99 or 160 <= code <= 179 or 270 <= code <= 299 or 370 <= code <= 389
            or 400 <= code <= 409 or 420 <= code <= 429 or 440 <= code <= 459 or code in (1070, 1071)):
        return "int"
    if code in (5, 105, 1005) or 320 <= code <= 369 or 390 <= code <= 399 or code in (480, 481):
        return "handle"
    return "text"


def node(code, value=None):
    out = struct.pack("<h", code)
    k = kind(code)
    if k == "point":
        return out + struct.pack("<3d", *value)
    if k == "real":
        return out + struct.pack("<d", value)
    if k in ("int", "handle"):
        return out + struct.pack("<q", value)
    text = (value or "").encode("utf-8")
    return out + bytes([len(text)]) + text


XDATA = [(-3, ""), (1001, "ACAD"), (1000, "note"), (1070, 4)]
SEEDS = {
    "line": (0, [(0, "LINE"), (100, "AcDbEntity"), (8, "0"), (62, 3), (100, "AcDbLine"), (10, (1, 2, 0)),
                 (11, (4, 6, 0.5))] + XDATA),
    "circle": (1, [(0, "CIRCLE"), (100, "AcDbEntity"), (8, "Fresh"), (100, "AcDbCircle"), (10, (0, 0, 0)),
                   (40, 2.5)]),
    "text": (2, [(0, "TEXT"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbText"), (10, (1, 1, 0)), (40, 0.5),
                 (1, "Room"), (50, 30.0), (100, "AcDbText")]),
    "lwpolyline": (3, [(0, "LWPOLYLINE"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbPolyline"), (90, 2),
                       (70, 1), (10, (0, 0, 0)), (42, 0.5), (10, (3, 1, 0))]),
    "layer": (4, [(0, "LAYER"), (100, "AcDbSymbolTableRecord"), (100, "AcDbLayerTableRecord"), (2, "0"),
                  (70, 0), (62, 5), (6, "Continuous")] + XDATA),
    "dictionary": (5, [(0, "DICTIONARY"), (100, "AcDbDictionary"), (281, 1)]),
    "layout": (6, [(0, "LAYOUT"), (100, "AcDbPlotSettings"), (1, ""), (100, "AcDbLayout"), (1, "A<B"),
                   (70, 1), (71, 0)]),
    "wrongclass": (0, [(0, "CIRCLE"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbCircle"), (40, 1.0)]),
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, (target, chain) in SEEDS.items():
        data = bytes([target]) + b"".join(node(c, v) for c, v in chain)
        with open(os.path.join(sys.argv[1], name + ".bin"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
