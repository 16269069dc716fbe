#!/usr/bin/env python3
"""Writes tarvolanguage.json, the control's language file, from the texts the sources look up by key:
every call that names a key ("ID_..." or u"ID_...") followed by its Chinese default text and its
English text. The file holds the member "en" with those English texts; Chinese is the control's own
language (it never reads a "zh" member), and a key the sources give no English text for is left out
(the control then shows its default text).

Usage: make_language_file.py SOURCE_ROOT OUT.json

The control reads the file byte for byte in the ANSI code page (GBK). A text whose GBK bytes hold a
backslash as the second byte of a character would read as an escape there; such a key is left out so
that the file always reads as written. The first call of a key decides its texts.
"""
import json
import re
import sys
from pathlib import Path

CALL = re.compile(r'u?"(ID[A-Z]*_[A-Za-z0-9_]+)"\s*,\s*u"((?:[^"\\]|\\.)*)"(?:\s*,\s*u"((?:[^"\\]|\\.)*)")?')
FOLDERS = ("base", "control", "curves", "drawing", "dwgbridge", "geometry", "platform", "plugins")
# A third text with Chinese in it is a description, not the English text.
CJK = re.compile("[\u2e80-\u9fff\uff00-\uffef]")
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
    seen, english = set(), {}
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*.cpp")):
            if "fuzz" in path.parts:
                continue
            for key, text, english_text in CALL.findall(path.read_text(encoding="utf-8", errors="replace")):
                try:
                    safe = reads_back(unescape(text)) and reads_back(unescape(english_text))
                except UnicodeEncodeError:
                    continue
                if key not in seen and safe:
                    seen.add(key)
                    if english_text and not CJK.search(english_text):
                        english[key] = unescape(english_text)
    if not english:
        sys.exit("no English texts found in the sources")
    table = {"en": dict(sorted(english.items()))}
    Path(sys.argv[2]).write_bytes(json.dumps(table, ensure_ascii=False, indent=1).replace("\n", "\r\n").encode("gbk"))


if __name__ == "__main__":
    main()
