#!/usr/bin/env python3
"""Rewrites one benchmark program's section of the results file from a run's output.

    record_result.py RESULTS.md PROGRAM OUTPUT.txt [ARGUMENTS...]

The results file holds one section a program ("## PROGRAM"), each with the date, the machine, the
commit and the program's own output of its last run; a run replaces its program's section and keeps the
others, so the file always shows the latest figures of every program with where they were measured.
"""
import datetime
import os
import platform
import re
import subprocess
import sys


def machine():
    cpu = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as info:
            for line in info:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    load = "%.1f" % os.getloadavg()[0]
    return "%s, %d cores, load %s at the start" % (cpu, os.cpu_count() or 0, load)


def commit(root):
    try:
        head = subprocess.run(["git", "-C", root, "rev-parse", "--short", "HEAD"], capture_output=True,
                              text=True, check=True).stdout.strip()
        dirty = subprocess.run(["git", "-C", root, "status", "--porcelain", "--untracked-files=no"],
                               capture_output=True, text=True, check=True).stdout.strip()
        return head + (" with local changes" if dirty else "")
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def section(program, output, root, arguments):
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    body = output.rstrip("\n")
    given = " with `%s`" % " ".join(arguments) if arguments else ""
    return ("## %s\n\nRun%s %s on %s; commit %s.\n\n```\n%s\n```\n"
            % (program, given, when, machine(), commit(root), body))


def rewrite(text, program, new_section):
    pattern = re.compile(r"^## %s\n.*?(?=^## |\Z)" % re.escape(program), re.M | re.S)
    if pattern.search(text):
        return pattern.sub(lambda _: new_section + "\n", text, count=1)
    return text.rstrip("\n") + "\n\n" + new_section


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    results, program, output_file = sys.argv[1:4]
    with open(output_file, encoding="utf-8", errors="replace") as out:
        output = out.read()
    with open(results, encoding="utf-8") as res:
        text = res.read()
    root = os.path.dirname(os.path.abspath(results))
    with open(results + ".new", "w", encoding="utf-8") as res:
        res.write(rewrite(text, program, section(program, output, root, sys.argv[4:])))
    os.replace(results + ".new", results)


if __name__ == "__main__":
    main()
