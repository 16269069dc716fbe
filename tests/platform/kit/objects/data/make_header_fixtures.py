#!/usr/bin/python3
"""Writes the hand-made image fixtures of the header-reader tests into the header reader's fuzz corpus,
where they are kept (run once; the outputs are committed).

progressive_33x21.jpg: JFIF at 300 dots per inch, an Exif segment before a progressive frame header.
phys_40x25.png: a complete PNG with a pHYs chunk of 10000 pixels per metre.
topdown_7x5.bmp: a 32-bit BMP stored top-down (negative height), 3780 pixels per metre.
"""
import struct
import zlib
from pathlib import Path

CORPUS = Path(__file__).resolve().parents[5] / "platform/kit/fuzz/corpus/imageheader"

def jpeg():
    out = b"\xff\xd8"
    out += b"\xff\xe0" + struct.pack(">H", 16) + b"JFIF\x00" + bytes([1, 2, 1]) + struct.pack(">HH", 300, 300) + b"\x00\x00"
    exif = b"Exif\x00\x00" + b"\x00" * 600
    out += b"\xff\xe1" + struct.pack(">H", len(exif) + 2) + exif
    out += b"\xff\xff"  # fill byte before the next marker
    out += b"\xff\xc2" + struct.pack(">HBHHB", 11, 8, 21, 33, 1) + bytes([1, 0x11, 0])
    out += b"\xff\xda" + struct.pack(">H", 8) + bytes([1, 1, 0, 0, 63, 0]) + b"\x00" * 16
    out += b"\xff\xd9"
    return out

def png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + b"\x00\x00\xff" * 40 for _ in range(25))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 40, 25, 8, 2, 0, 0, 0))
            + chunk(b"pHYs", struct.pack(">IIB", 10000, 10000, 1)) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))

def bmp():
    w, h = 7, 5
    pixels = b"\x00\xff\x00\xff" * (w * h)
    header = struct.pack("<IiiHHIIiiII", 40, w, -h, 1, 32, 0, len(pixels), 3780, 3780, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)) + header + pixels

for name, data in (("progressive_33x21.jpg", jpeg()), ("phys_40x25.png", png()), ("topdown_7x5.bmp", bmp())):
    with open(CORPUS / name, "wb") as f:
        f.write(data)
