#!/usr/bin/env python3
"""Writes the seed files of the .kvg reader's fuzz corpus: small containers laid out as README.md says
(plain, sealed with the password "fuzz", and one with a preview and objects)."""
import hashlib
import lzma
import os
import struct
import sys

from cryptography.hazmat.primitives.ciphers.aead import AESGCM


def text(value):
    units = value.encode("utf-16-le")
    return struct.pack("<I", len(units) // 2) + units


def blob(data):
    return struct.pack("<I", len(data)) + data


def chain(items):
    return struct.pack("<I", len(items)) + b"".join(items)


def item_text(code, value):
    return struct.pack("<hB", code, 1) + text(value)


def item_real(code, value):
    return struct.pack("<hd", code, value)


def item_id(code, low):
    return struct.pack("<hII", code, low, 0)


def body(objects):
    out = struct.pack("<IIII", 0x4247564B, 11, 0x2000, 0)
    out += blob(chain([])) + blob(chain([item_id(-8000, 0x10), item_real(1040, 2.5)]))
    out += struct.pack("<I", 5) + b"".join(text(t) for t in ["title", "", "author", "", ""])
    out += struct.pack("<I", len(objects))
    for handle, owner, place, filer, name, record, side in objects:
        out += struct.pack("<IIIIBB", handle, 0, owner, 0, place, filer) + text(name) + blob(record) + blob(side)
    return out


def header(flags, rounds, preview, stored, plain, salt=b"\0" * 16, nonce=b"\0" * 12, check=b"\0" * 16):
    head = "Tarvo File\0".encode("utf-16-le").ljust(64, b"\0")
    head += struct.pack("<IIIIQQ", 1, flags, rounds, len(preview), stored, plain) + salt + nonce + check + b"\0" * 4
    assert len(head) == 144
    return head


def plain_file(plain_body, preview=b""):
    packed = lzma.compress(plain_body, format=lzma.FORMAT_XZ, check=lzma.CHECK_CRC64)
    return header(0, 0, preview, len(packed), len(plain_body)) + preview + packed


def sealed_file(plain_body, password, rounds=10000):
    packed = lzma.compress(plain_body, format=lzma.FORMAT_XZ, check=lzma.CHECK_CRC64)
    salt, nonce = os.urandom(16), os.urandom(12)
    derived = hashlib.pbkdf2_hmac("sha256", password.encode("utf-8"), salt, rounds, 48)
    head = header(1, rounds, b"", len(packed) + 16, len(plain_body), salt, nonce, derived[32:48])
    return head + AESGCM(derived[:32]).encrypt(nonce, packed, head)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    line = ("KcDbLine", chain([item_text(1000, "x"), item_real(1040, 1.0), item_id(-8003, 0x10)]),
            chain([item_id(-8001, 0)]))
    objects = [(0x3000, 0x1F, 2, 1, line[0], line[1], line[2]), (0x3001, 0x0C, 0, 1, "Unknown", chain([]), chain([]))]
    dib = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, 0, 0, 0, 0, 0) + b"\x10" * 16
    seeds = {
        "empty.kvg": plain_file(body([])),
        "objects.kvg": plain_file(body(objects), dib),
        "sealed.kvg": sealed_file(body(objects), "fuzz"),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "container"))
