#!/usr/bin/python3
"""Reads every DXF sample of the shared test data with `kitdump --counts` and compares the counts with the
sample manifest (what ezdxf 0.18 sees in each file). Where the two readers differ by design, the
difference is explained from what ezdxf itself reports on the file and printed; anything else fails.

usage: check_samples.py KITDUMP [TESTDATA]

Explained differences (each checked, not assumed):
- layers: ezdxf adds the layer "Defpoints" to every document it loads; the kit adds a layer for every
  layer name that entities use but the file does not define (ezdxf keeps such names dangling).
- blocks: ezdxf adds its arrow blocks ("_CLOSEDFILLED" ...) when it upgrades an AC1012/AC1014 file.
- R12 files with more than one paper-space block ("*Paper_Space0" ...): ezdxf drops the extra ones, the kit
  keeps every block the file defines.
- duplicate handles: ezdxf keeps one object per handle and drops the others; the kit keeps every object
  (a repeated handle is replaced by a fresh one).
Every sample that reads is also written back (`kitdump --write`): as AC1015, or as AC1032 for older samples
(whose text AC1015's code page may not hold); ezdxf must read the written file strictly, and every object's
owner must be an object of that file (what the version cannot carry is left out with everything it owns).
Exit status 1 on an unexplained difference or a file that does not read."""
import os
import subprocess
import sys
import tempfile

import ezdxf
from ezdxf import recover

kitdump = sys.argv[1]
root = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.environ.get("KV_SHARED_DIR", "../shared"), "testdata")
runner = os.environ.get("KIT_RUNNER", "").split()
rows = [l.rstrip("\n").split("\t") for l in open(os.path.join(root, "MANIFEST.tsv"), encoding="utf-8")]
head, rows = rows[0], rows[1:]


def count_types(text):
    return dict((k, int(v)) for k, v in (t.split(":") for t in text.split(",") if t))


def handles_in_file(path):
    """Handles of entities and objects as the file has them (repeats kept)."""
    from ezdxf.lldxf.tagger import ascii_tags_loader, binary_tags_loader
    from ezdxf.lldxf.validator import is_binary_dxf_file
    data = open(path, "rb").read()
    if is_binary_dxf_file(path):
        tags = binary_tags_loader(data)
    else:
        import io
        tags = ascii_tags_loader(io.StringIO(data.decode("cp1252", errors="replace")))
    seen, previous = [], None
    try:
        for t in tags:
            if t.code == 5 and not (previous is not None and previous.code == 9):
                seen.append(t.value)
            previous = t
    except Exception:
        pass
    return seen


def written_back_faults(path, recover, version):
    """What is wrong with the sample written back in `version`: a strict read that fails, or owners the
    file does not hold."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "back.dxf")
        args = runner + [kitdump] + (["--recover"] if recover else []) + ["--write", out, version, path]
        p = subprocess.run(args, capture_output=True, text=True)
        if p.returncode != 0:
            return [f"written back as {version}: {p.stderr.strip()}"]
        try:
            back = ezdxf.readfile(out)
        except Exception as e:
            return [f"written back as {version}, ezdxf cannot read it: {e}"]
        handles = set(back.entitydb.keys())
        dangling = [f"{e.dxftype()}(#{e.dxf.handle}) owner {e.dxf.owner}" for e in back.entitydb.values()
                    if e.dxf.hasattr("owner") and e.dxf.owner not in ("0", None) and e.dxf.owner not in handles]
        return [f"written back as {version}: {len(dangling)} objects with owners the file lacks, first {dangling[0]}"] if dangling else []


bad = 0
for row in rows:
    rec = dict(zip(head, row))
    if not rec["file"].endswith(".dxf"):
        continue
    path = os.path.join(root, rec["file"])
    args = runner + [kitdump, "--counts"] + (["--recover"] if rec["mode"] == "recover" else []) + [path]
    p = subprocess.run(args, capture_output=True, text=True)
    if p.returncode != 0:
        print(f"FAIL {rec['file']}: {p.stderr.strip()}")
        bad += 1
        continue
    if rec["mode"] == "strict" and "needed recovery" in p.stderr:
        # kitdump falls back to a recovery read: a sample the manifest reads strictly must not need it.
        print(f"FAIL {rec['file']}: the strict read failed: {p.stderr.strip()}")
        bad += 1
        continue
    got = dict(l.split(" ", 1) if " " in l else (l, "") for l in p.stdout.splitlines())
    got = {k: v.strip() for k, v in got.items()}
    notes = []
    unexplained = []
    try:
        doc = ezdxf.readfile(path) if rec["mode"] == "strict" else recover.readfile(path)[0]
    except Exception as e:
        doc = None
        unexplained.append(f"ezdxf cannot read it now: {e}")
    if doc is not None:
        ezdxf_layers = {l.dxf.name.upper() for l in doc.layers}
        used = set()
        for block in doc.blocks:
            for e in block:
                try:
                    used.add(e.dxf.get("layer", "0").upper())
                except Exception:
                    pass
        import re
        tag = re.search(rb"AC10\d\d", open(path, "rb").read(4000))
        old = tag is not None and tag.group(0) in (b"AC1012", b"AC1014")
        arrow_blocks = [b.name for b in doc.blocks if b.name.startswith("_")] if old else []
        repeats = 0
        hs = handles_in_file(path)
        repeats = len(hs) - len(set(hs))
        # Layers.
        want_layers = int(rec["layers"])
        adjust = -1 if "DEFPOINTS" in ezdxf_layers else 0
        created = len(used - ezdxf_layers)
        if int(got["layers"]) != want_layers:
            if int(got["layers"]) == want_layers + adjust + created and (adjust or created):
                notes.append(f"layers {got['layers']} (ezdxf {want_layers}: its Defpoints; {created} made for used names)")
            else:
                # Defpoints may be in the file itself.
                if int(got["layers"]) == want_layers + created and created:
                    notes.append(f"layers {got['layers']} ({created} made for used names)")
                else:
                    unexplained.append(f"layers kit {got['layers']} ezdxf {want_layers}")
        # Blocks and the entities in them.
        arrow_entities = sum(len(doc.blocks.get(n)) for n in arrow_blocks)
        raw = open(path, "rb").read()
        extra_paper = len(set(re.findall(rb"\n\*Paper_Space\d+\r?\n", raw, re.I))) if rec["version"] == "AC1009" else 0
        if int(got["blocks"]) != int(rec["blocks"]):
            if arrow_blocks and int(got["blocks"]) == int(rec["blocks"]) - len(arrow_blocks):
                notes.append(f"blocks {got['blocks']} (ezdxf added {len(arrow_blocks)} arrow blocks)")
            elif extra_paper and int(got["blocks"]) == int(rec["blocks"]) + extra_paper:
                notes.append(f"blocks {got['blocks']} (ezdxf drops the R12 file's {extra_paper} extra paper-space blocks)")
            else:
                unexplained.append(f"blocks kit {got['blocks']} ezdxf {rec['blocks']}")
        for key in ("modelspace", "all_entities"):
            want = int(rec[key]) - (arrow_entities if key == "all_entities" else 0)
            if int(got[key]) == want:
                if want != int(rec[key]):
                    notes.append(f"{key} {got[key]} (arrow blocks)")
            elif repeats and int(got[key]) > want:
                notes.append(f"{key} {got[key]} (ezdxf {want}: {repeats} repeated handles it drops)")
            else:
                unexplained.append(f"{key} kit {got[key]} ezdxf {want}")
        kit_types, want_types = count_types(got.get("types", "")), count_types(rec.get("types", ""))
        if kit_types != want_types:
            if repeats and all(kit_types.get(k, 0) >= v for k, v in want_types.items()):
                notes.append(f"types {got.get('types')} (repeated handles)")
            else:
                unexplained.append(f"types kit {got.get('types')} ezdxf {rec.get('types')}")
    unexplained += written_back_faults(path, rec["mode"] == "recover", "AC1015" if rec["version"] >= "AC1015" else "AC1032")
    if unexplained:
        print(f"DIFF {rec['file']}: " + "; ".join(unexplained))
        bad += 1
    else:
        print(f"ok   {rec['file']}" + (" [" + "; ".join(notes) + "]" if notes else ""))
print("unexplained:", bad)
sys.exit(1 if bad else 0)
