#!/usr/bin/env python3
"""Writes the three hatch-pattern files from one table of patterns: kv.pat in inches (the English
drawings' file), kviso.pat in millimetres (the metric one: every length times 25.4) and kvuser.pat,
the user's file, which starts with two patterns of its own.

Usage: make_patterns.py OUT_FOLDER

Each pattern is "*NAME, description" and its lines "angle, x, y, dx, dy[, dash...]" (CR LF line ends,
plain ASCII, as the kit's pattern reader takes them).
"""
import sys
from pathlib import Path

# Lengths in inches.
PATTERNS = (
    ("SOLID", "Solid fill", [(45, 0, 0, 0, 0.125)]),
    ("LINE", "Parallel horizontal lines", [(0, 0, 0, 0, 0.125)]),
    ("NET", "Horizontal / vertical grid", [(0, 0, 0, 0, 0.125), (90, 0, 0, 0, 0.125)]),
    ("ANSI31", "Iron, brick, stone masonry", [(45, 0, 0, 0, 0.125)]),
    ("ANSI32", "Steel", [(45, 0, 0, 0, 0.375), (45, 0.176777, 0, 0, 0.375)]),
    ("ANSI37", "Lead, zinc, magnesium", [(45, 0, 0, 0, 0.125), (135, 0, 0, 0, 0.125)]),
    ("DASH", "Dashed lines", [(0, 0, 0, 0.125, 0.125, 0.125, -0.125)]),
    ("DOTS", "A series of dots", [(0, 0, 0, 0.03125, 0.0625, 0, -0.0625)]),
    ("BRICK", "Brick or masonry-type surface",
     [(0, 0, 0, 0, 0.25), (90, 0, 0, 0.25, 0.25, 0.25, -0.25), (90, 0.25, 0, 0.25, 0.25, -0.25, 0.25)]),
    ("CROSS", "A series of crosses",
     [(0, 0, 0, 0.25, 0.25, 0.125, -0.375), (90, 0.0625, -0.0625, 0.25, 0.25, 0.125, -0.375)]),
    ("EARTH", "Earth or ground",
     [(0, 0, 0, 0.25, 0.25, 0.25, -0.25), (0, 0, 0.09375, 0.25, 0.25, 0.25, -0.25),
      (0, 0, 0.1875, 0.25, 0.25, 0.25, -0.25), (90, 0.03125, 0.21875, 0.25, 0.25, 0.25, -0.25),
      (90, 0.125, 0.21875, 0.25, 0.25, 0.25, -0.25), (90, 0.21875, 0.21875, 0.25, 0.25, 0.25, -0.25)]),
)
USER = (
    ("KV_GRID", "Tarvo square grid of dashes", [(0, 0, 0, 0, 0.5, 0.375, -0.125), (90, 0, 0, 0, 0.5, 0.375, -0.125)]),
    ("KV_STRIPES", "Tarvo wide diagonal stripes", [(45, 0, 0, 0, 0.5), (45, 0.0625, 0, 0, 0.5)]),
)


def number(value):
    text = f"{value:.6f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def text(patterns, scale, title):
    lines = [f";; {title}"]
    for name, description, rows in patterns:
        lines.append(f"*{name}, {description}")
        for angle, *lengths in rows:
            lines.append(", ".join([number(angle)] + [number(v * scale) for v in lengths]))
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "kv.pat").write_bytes(text(PATTERNS, 1, "Hatch patterns, lengths in inches"))
    (out / "kviso.pat").write_bytes(text(PATTERNS, 25.4, "Hatch patterns, lengths in millimetres"))
    (out / "kvuser.pat").write_bytes(text(USER, 1, "The user's hatch patterns, lengths in drawing units"))


if __name__ == "__main__":
    main()
