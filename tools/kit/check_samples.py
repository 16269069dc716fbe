#!/usr/bin/python3
"""Reads every DXF sample of the shared test data with kitdump --counts and compares the counts with the
sample manifest (what ezdxf sees). Usage: check_samples.py KITDUMP [TESTDATA]. Exit status 1 on a
difference or a file that does not read."""
import os, subprocess, sys

kitdump = sys.argv[1]
root = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.environ.get("KV_SHARED_DIR", "../shared"), "testdata")
runner = os.environ.get("KIT_RUNNER", "").split()
rows = [l.rstrip("\n").split("\t") for l in open(os.path.join(root, "MANIFEST.tsv"), encoding="utf-8")]
head, rows = rows[0], rows[1:]
bad = 0
for row in rows:
    rec = dict(zip(head, row))
    if not rec["file"].endswith(".dxf"):
        continue
    path = os.path.join(root, rec["file"])
    p = subprocess.run(runner + [kitdump, "--counts", path], capture_output=True, text=True)
    if p.returncode != 0:
        print(f"FAIL {rec['file']}: {p.stderr.strip()}")
        bad += 1
        continue
    got = dict(l.split(" ", 1) if " " in l else (l, "") for l in p.stdout.splitlines())
    want = {"modelspace": rec["modelspace"], "all_entities": rec["all_entities"], "blocks": rec["blocks"],
            "layers": rec["layers"], "types": rec.get("types", "")}
    diffs = [f"{k}: kit {got.get(k, '').strip()} ezdxf {v}" for k, v in want.items() if got.get(k, "").strip() != v]
    if diffs:
        print(f"DIFF {rec['file']}: " + "; ".join(diffs))
        bad += 1
    else:
        print(f"ok   {rec['file']}" + ("  (recovery)" if p.stderr else ""))
sys.exit(1 if bad else 0)
