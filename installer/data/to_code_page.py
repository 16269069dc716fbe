#!/usr/bin/env python3
"""Writes a text file of the installation as the control reads it: the source's UTF-8 text in the
Chinese ANSI code page (GBK) with CR LF line ends.

Usage: to_code_page.py SOURCE OUT
"""
import sys
from pathlib import Path


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    text = Path(sys.argv[1]).read_text(encoding="utf-8").replace("\r\n", "\n")
    Path(sys.argv[2]).write_bytes(text.replace("\n", "\r\n").encode("gbk"))


if __name__ == "__main__":
    main()
