#!/usr/bin/env python3
"""Writes tarvolanguage.json, the control's language file, from the texts the sources look up by key:
every call that names a key ("ID_..." or u"ID_...") followed by its Chinese default text (and, where
the call gives one, its English text). The file holds the member "zh" with the Chinese texts, a
table a host edits to change the control's words, and "en" with the English texts the sources give.

Usage: make_language_file.py SOURCE_ROOT OUT.json

The control reads the file byte for byte in the ANSI code page (GBK). A text whose GBK bytes hold a
backslash as the second byte of a character would read as an escape there; such a key is left out so
that the file always reads as written.
"""
import json
import re
import sys
from pathlib import Path

CALL = re.compile(r'u?"(ID[A-Z]*_[A-Za-z0-9_]+)"\s*,\s*u"((?:[^"\\]|\\.)*)"(?:\s*,\s*u"((?:[^"\\]|\\.)*)")?')
FOLDERS = ("base", "control", "curves", "drawing", "dwgbridge", "geometry", "platform", "plugins")
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'"}


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), text)


def reads_back(text):
    """False when a character of two GBK bytes ends in a backslash."""
    return all(ord(c) < 0x80 or b"\\" not in c.encode("gbk") for c in text)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root = Path(sys.argv[1])
    chinese, english = {}, {}
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*.cpp")):
            if "fuzz" in path.parts:
                continue
            for key, text, english_text in CALL.findall(path.read_text(encoding="utf-8", errors="replace")):
                text = unescape(text)
                try:
                    safe = reads_back(text)
                except UnicodeEncodeError:
                    continue
                if key not in chinese and safe:
                    chinese[key] = text
                    if english_text:
                        english[key] = unescape(english_text)
    table = {"zh": dict(sorted(chinese.items()))}
    if english:
        table["en"] = dict(sorted(english.items()))
    Path(sys.argv[2]).write_bytes(json.dumps(table, ensure_ascii=False, indent=1).replace("\n", "\r\n").encode("gbk"))


if __name__ == "__main__":
    main()
