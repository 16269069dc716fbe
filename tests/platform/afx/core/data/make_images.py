#!/usr/bin/env python3
"""Writes the image fixtures of the GDI+ stand-in tests: small, valid files of known pixel sizes.

BMP 3 x 2, PNG 17 x 9, JPEG 5 x 7 (baseline, grey), GIF 4 x 3 and a 2 x 2 TIFF (a format the
stand-in does not read). They are kept once, in the image-header fuzz corpus of the class layer and of
the kit; the output is deterministic.
"""
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[5]
CORPORA = [ROOT / "platform/afx/core/fuzz/corpus/imageheader", ROOT / "platform/kit/fuzz/corpus/imageheader"]


def bmp(width, height):
    row = bytes([0x20, 0x40, 0x80] * width)
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def png(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + b"".join(bytes([x * 15 % 256, y * 28 % 256, 0x80]) for x in range(width))
                   for y in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def jpeg(width, height):
    # One grey component, one 8 x 8 block per MCU, every coefficient zero (a flat mid-grey picture):
    # each block is the DC code of category 0 ("00") and the AC end-of-block code ("1010").
    def segment(marker, data):
        return bytes([0xFF, marker]) + struct.pack(">H", len(data) + 2) + data

    app0 = segment(0xE0, b"JFIF\0" + bytes([1, 1, 0]) + struct.pack(">HH", 1, 1) + b"\0\0")
    dqt = segment(0xDB, bytes([0]) + bytes([1] * 64))
    sof0 = segment(0xC0, bytes([8]) + struct.pack(">HH", height, width) + bytes([1, 1, 0x11, 0]))
    # Standard luminance DC table (class 0, id 0) and AC table (class 1, id 0).
    dc_counts = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
    dc_values = list(range(12))
    ac_counts = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D]
    ac_values = bytes.fromhex(
        "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a"
        "3435363738393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a9293"
        "9495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6"
        "e7e8e9eaf1f2f3f4f5f6f7f8f9fa")
    dht = segment(0xC4, bytes([0x00] + dc_counts + dc_values) + bytes([0x10] + ac_counts) + ac_values)
    sos = segment(0xDA, bytes([1, 1, 0x00, 0, 63, 0]))
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    bits = "001010" * blocks
    bits += "1" * (-len(bits) % 8)
    data = bytearray()
    for i in range(0, len(bits), 8):
        byte = int(bits[i:i + 8], 2)
        data.append(byte)
        if byte == 0xFF:
            data.append(0)  # byte stuffing
    return b"\xFF\xD8" + app0 + dqt + sof0 + dht + sos + bytes(data) + b"\xFF\xD9"


def gif(width, height):
    # Two-colour palette, every pixel colour 0. LZW with minimum code size 2 (clear 4, end 5); a clear
    # code before every second pixel keeps all codes 3 bits wide.
    codes = []
    for i in range(width * height):
        if i % 2 == 0:
            codes.append(4)
        codes.append(0)
    codes.append(5)
    acc = nbits = 0
    out = bytearray()
    for code in codes:
        acc |= code << nbits
        nbits += 3
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8
    if nbits:
        out.append(acc & 0xFF)
    header = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0) + bytes([0, 0, 0, 255, 255, 255])
    image = b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0) + bytes([2, len(out)]) + bytes(out) + b"\0"
    return header + image + b"\x3B"


def tiff(width, height):
    pixels = bytes([0x80] * (width * height))
    entries = [(256, 3, 1, width), (257, 3, 1, height), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
               (273, 4, 1, 8), (277, 3, 1, 1), (278, 3, 1, height), (279, 4, 1, len(pixels))]
    ifd_at = 8 + len(pixels)
    ifd = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        ifd += struct.pack("<HHII", tag, kind, count, value)
    ifd += struct.pack("<I", 0)
    return b"II*\0" + struct.pack("<I", ifd_at) + pixels + ifd


for name, data in [("tiny_3x2.bmp", bmp(3, 2)), ("sample_17x9.png", png(17, 9)), ("tiny_5x7.jpg", jpeg(5, 7)),
                   ("tiny_4x3.gif", gif(4, 3)), ("tiny_2x2.tif", tiff(2, 2))]:
    for corpus in CORPORA:
        (corpus / name).write_bytes(data)
