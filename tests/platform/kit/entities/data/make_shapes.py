#!/usr/bin/env python3
"""Writes three_shapes.shx: a small compiled shape file (three shapes) for the shape entity tests, kept
once in the shape-index fuzz corpus (with a truncated copy)."""
import struct
from pathlib import Path

SHAPES = [(1, b"BOX", bytes([0x14, 0x10, 0x1C, 0x18, 0])), (130, b"ARROW", bytes([0x01, 0x14, 0])),
          (255, b"DOT", bytes([0]))]

def build(shapes):
    header = b"KV test shapes 1.0\r\n\x1a"
    defs = [name + b"\0" + spec for _, name, spec in shapes]
    numbers = [number for number, _, _ in shapes]
    out = header + struct.pack("<HHH", min(numbers), max(numbers), len(shapes))
    out += b"".join(struct.pack("<HH", n, len(d)) for n, d in zip(numbers, defs))
    return out + b"".join(defs)

if __name__ == "__main__":
    data = build(SHAPES)
    here = Path(__file__).parent
    corpus = here.parents[4] / "platform/kit/fuzz/corpus/shapeindex"
    corpus.mkdir(parents=True, exist_ok=True)
    (corpus / "three_shapes.shx").write_bytes(data)
    (corpus / "truncated.shx").write_bytes(data[:-3])
