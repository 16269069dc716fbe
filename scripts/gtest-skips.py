#!/usr/bin/env python3
"""Lists the skipped and disabled tests of one GoogleTest XML report with their reasons.

    gtest-skips.py LABEL REPORT.xml

Prints "skipped: LABEL Suite.Test: reason" per test, in the report's order; a missing or unreadable
report prints nothing (the counting reports it). A skip whose test gave no reason says so.
"""
import sys
import xml.etree.ElementTree as ElementTree


def reason_of(skipped):
    """The text the test gave to GTEST_SKIP: the message without its location and "Skipped" lines."""
    lines = (skipped.get("message") or skipped.text or "").splitlines()
    if lines and ":" in lines[0]:
        lines = lines[1:]
    if lines and lines[0].strip() == "Skipped":
        lines = lines[1:]
    text = " ".join(line.strip() for line in lines if line.strip())
    return text or "(the test gave no reason)"


def main(label, report):
    try:
        root = ElementTree.parse(report).getroot()
    except (OSError, ElementTree.ParseError):
        return 0
    for case in root.iter("testcase"):
        name = f"{case.get('classname')}.{case.get('name')}"
        skipped = case.find("skipped")
        if skipped is not None:
            print(f"skipped: {label} {name}: {reason_of(skipped)}")
        elif case.get("status") == "notrun":
            print(f"skipped: {label} {name}: disabled")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
