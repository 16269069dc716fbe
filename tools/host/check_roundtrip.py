#!/usr/bin/python3
"""Every sample drawing through the product's own path and back: `tarvo-host convert` reads it through the
drawing library's file entry point (the DWG bridge and the kit behind it) and saves it as DWG of every version
the kit writes (AC1015, AC1018 and AC1032, the newest) and as DXF; each written file is then read strictly by the kit (`kitdump`, which must not fall back to recovery),
the DXF by ezdxf (strict) and the DWG by LibreDWG (tools/kit/validate_dwg.mjs --written: no error code,
the same entities with their handles, layers and colours as the kit reads).

Per file the written drawings must hold what the kit reads from the source: the entity count per type over
the layouts, the model space's count, the layers, the blocks and the handles of the layouts' entities.
A difference passes only when it is named:
- by the audit `tarvo-host convert` prints ("audit: <what>: <count>"): a type whose count changed by n needs
  an audit line naming that type with n (what the read or the write could not carry as it was);
- or by the exception table (file<TAB>check<TAB>reason; check is "types", "model", "layers", "blocks",
  "handles", "ezdxf", "libredwg", or a written kind's "dwg2000:check", "dwg2004:check", "dwg2018:check", "dxf:check"), for faults of the other program or features it lacks.

usage: check_roundtrip.py TARVO_HOST KITDUMP VALIDATE_DWG OUT_FOLDER [--table FILE] [--summary] SAMPLE...
Prints one line per sample and written version ("ok", or "DIFF" with what differs) and the figures; exit
status 1 when any difference is neither audited nor listed, 0 otherwise.
"""
import os
import re
import subprocess
import sys

args = sys.argv[1:]
table_file = None
if "--table" in args:
    at = args.index("--table")
    table_file = args[at + 1]
    del args[at:at + 2]
host, kitdump, validator, out_root = args[:4]
samples = args[4:]
runner = os.environ.get("KIT_RUNNER", "").split()

exceptions = {}
if table_file:
    for line in open(table_file, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        name, check, reason = line.rstrip("\n").split("\t", 2)
        exceptions[(name, check)] = reason


def run(cmd):
    p = subprocess.run(runner + cmd, capture_output=True, text=True, errors="replace")
    return p.returncode, p.stdout, p.stderr


def counts(path, recover=False):
    """What the kit reads: (counts, error); counts None when it cannot read the file (or needed recovery when
    not asked for it)."""
    code, out, err = run([kitdump, "--counts"] + (["--recover"] if recover else []) + [path])
    if code != 0:
        return None, err.strip() or f"status {code}"
    if not recover and "needed recovery" in err:
        return None, "the strict read failed: " + err.strip()
    got = {}
    for line in out.splitlines():
        key, _, value = line.partition(" ")
        got[key] = value.strip()
    got["types"] = dict((k, int(v)) for k, v in (t.split(":") for t in got.get("types", "").split(",") if t))
    code, out, err = run([kitdump, "--entities"] + (["--recover"] if recover else []) + [path])
    got["handles"] = set(m.group(1) for m in re.finditer(r"^([0-9A-F]+) \S+ layer=", out, re.M))
    code, out, err = run([kitdump] + (["--recover"] if recover else []) + [path])
    got["paper blocks"] = len(re.findall(r'record OdDbBlockTableRecord "\*Paper_Space', out, re.I))
    return got, None


# The kit's class names in the DWG writer's report, by the DXF names the dumps count.
KIT_CLASSES = {"OdDbArcDimension": "ARC_DIMENSION", "OdDbRadialDimensionLarge": "LARGE_RADIAL_DIMENSION", "OdDb3dSolid": "3DSOLID",
               "OdDbRegion": "REGION", "OdDbBody": "BODY"}
RAW_CLASSES = {"OdDbUnsupportedEntity", "OdDbProxyEntity"}


def audit_of(stderr):
    """The audit lines of a convert: what -> count. The DWG writer's "does not carry X (N objects): left out"
    becomes "X left out"."""
    found = {}
    for line in stderr.splitlines():
        m = re.match(r"audit: .*does not carry (\S+)(?: ([A-Z][A-Z0-9_]*))?.*\((\d+) objects?\): left out$", line)
        if m:
            # A raw entity is named by its class and the kind the file gave it: the kind counts.
            kind = m.group(2) if m.group(1) in RAW_CLASSES and m.group(2) else None
            what = (kind or KIT_CLASSES.get(m.group(1), m.group(1))) + " left out"
            found[what] = found.get(what, 0) + int(m.group(3))
            continue
        m = re.match(r"audit: (.*): (\d+)$", line)
        if m:
            found[m.group(1)] = int(m.group(2))
    return found


def names(what, type_name):
    return re.match(re.escape(type_name) + r"\b", what) is not None


def audited(audit, type_name, difference):
    """Whether the audit accounts for a change of `difference` (source less written) in the count of
    `type_name`: entities of the type left out or written as another type, less those made of it."""
    lost = sum(n for what, n in audit.items() if names(what, type_name) and ("left out" in what or " as INSERT" in what))
    made = sum(n for what, n in audit.items() if (what.startswith(type_name + " made") or
                                                  f" as {type_name} " in what))
    return lost - made == difference


def renewed_of(audit):
    """How many entities the audit says lost their handle: left out, or written as another entity."""
    return sum(n for what, n in audit.items() if "left out" in what or " as INSERT" in what)


def anonymous_blocks_made(audit):
    return sum(n for what, n in audit.items() if "of an anonymous block" in what or " block made " in what)


def compare(name, kind, source, written, audit):
    """The unexplained differences of one written file."""
    problems = []

    def differ(check, text):
        if (name, check) not in exceptions and (name, f"{kind}:{check}") not in exceptions:
            problems.append(text)

    for t in sorted(set(source["types"]) | set(written["types"])):
        a, b = source["types"].get(t, 0), written["types"].get(t, 0)
        if a != b and not audited(audit, t, a - b):
            differ("types", f"{t} {a} -> {b}")
    left_out = sum(n for what, n in audit.items() if "left out" in what)
    # The copies of an insert with rows and columns are entities of their own once read.
    copies = sum(n for what, n in audit.items() if "made of a copy of" in what)
    if source.get("modelspace") != written.get("modelspace"):
        changed = int(source.get("modelspace", 0)) - int(written.get("modelspace", 0))
        if changed < -copies or changed > left_out:
            differ("model", f"model space {source.get('modelspace')} -> {written.get('modelspace')}")
    if source.get("layers") != written.get("layers"):
        differ("layers", f"layers {source.get('layers')} -> {written.get('layers')}")
    if written["paper blocks"] != source["paper blocks"]:
        differ("blocks", f"paper-space blocks {source['paper blocks']} -> {written['paper blocks']}")
    if int(source.get("blocks", 0)) + anonymous_blocks_made(audit) != int(written.get("blocks", 0)):
        differ("blocks", f"blocks {source.get('blocks')} -> {written.get('blocks')}")
    # Entities left out or written as another entity lose their handle; the others keep theirs.
    lost = source["handles"] - written["handles"]
    if len(lost) > renewed_of(audit):
        differ("handles", f"{len(lost)} handles lost (first {sorted(lost)[:3]})")
    return problems


def ezdxf_problems(path, source, audit):
    try:
        import ezdxf
        doc = ezdxf.readfile(path)
    except Exception as e:  # noqa: BLE001 - any failure of the independent reader is the finding
        return [f"ezdxf cannot read it: {str(e)[:160]}"]
    handles = set()
    for layout in doc.layouts:
        for e in layout:
            handles.add(e.dxf.handle.upper())
    lost = source["handles"] - handles
    if len(lost) <= renewed_of(audit):
        return []
    return [f"ezdxf misses {len(lost)} of the source's entity handles (first {sorted(lost)[:3]})"]


# The written kinds: a folder each, with the options of the convert.
KINDS = {"dwg2000": ["--version", "AC1015"], "dwg2004": ["--version", "AC1018"], "dwg2018": ["--version", "AC1032"],
         "dxf": []}
for kind in KINDS:
    os.makedirs(os.path.join(out_root, kind), exist_ok=True)
results = {}
figures = {"samples": 0, "ezdxf": 0, "libredwg": 0, "whole": 0}
for kind in KINDS:
    figures[f"{kind} strict"] = 0
written_dwg = {}
for sample in samples:
    name = os.path.basename(sample)
    stem = os.path.splitext(name)[0] + ("_dwg" if name.lower().endswith(".dwg") else "_dxf")
    source, error = counts(sample)
    if source is None:
        source, error = counts(sample, recover=True)
    if source is None:
        print(f"skip {name}: the kit does not read the source ({error})")
        continue
    figures["samples"] += 1
    problems = {}
    for kind, options in KINDS.items():
        out = os.path.join(out_root, kind, stem + (".dxf" if kind == "dxf" else ".dwg"))
        if os.path.exists(out):
            os.remove(out)
        cmd = [host, "convert", sample, out] + options
        code, _, err = run(cmd)
        audit = audit_of(err)
        if code != 0 or not os.path.exists(out):
            problems[kind] = [f"not written: {err.strip()[-300:]}"]
            continue
        written, error = counts(out)
        if written is None:
            problems[kind] = [f"the strict reread fails: {error[:300]}"]
            continue
        figures[f"{kind} strict"] += 1
        problems[kind] = compare(name, kind, source, written, audit)
        if kind == "dxf":
            ez = ezdxf_problems(out, source, audit)
            if not ez:
                figures["ezdxf"] += 1
            elif (name, "ezdxf") not in exceptions:
                problems[kind] += ez
        else:
            written_dwg[(kind, os.path.basename(out))] = name
    results[name] = problems

# LibreDWG over every DWG written, one file per process (validate_dwg.mjs).
libre = {}
for kind in KINDS:
    if kind == "dxf":
        continue
    p = subprocess.run(["node", validator, "--written", kitdump, os.path.join(out_root, kind)], capture_output=True,
                       text=True, errors="replace")
    current = None
    for line in p.stdout.splitlines():
        m = re.match(r"^(\S+\.dwg)\t(.*)$", line)
        if m:
            current = (kind, m.group(1))
            libre[current] = [] if re.search(r", 0 differences$", m.group(2)) else [m.group(2)]
        elif line.startswith("  ") and current:
            libre[current].append(line.strip())
for (kind, out), name in written_dwg.items():
    found = libre.get((kind, out))
    if found is None:
        found = ["LibreDWG gave no line for it"]
    if not found:
        figures["libredwg"] += 1
    elif (name, "libredwg") not in exceptions:
        results[name].setdefault(kind, []).extend("LibreDWG: " + f for f in found[:6])

bad = 0
for name, problems in results.items():
    unexplained = {k: v for k, v in problems.items() if v}
    if unexplained:
        bad += 1
        for kind, items in unexplained.items():
            print(f"DIFF {name} as {kind}: " + "; ".join(items))
    else:
        figures["whole"] += 1
        print(f"ok   {name}")
print("figures: " + ", ".join(f"{k} {v}" for k, v in figures.items()))
print("unexplained:", bad)
sys.exit(1 if bad else 0)
