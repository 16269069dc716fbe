#!/usr/bin/env python3
"""Compares tarvo-host's pictures with an independent renderer: ezdxf's drawing add-on (Debian
python3-ezdxf with python3-matplotlib) draws the same DXF's model space over the same window (the one
tarvo-host prints after "window:"). Ink is every pixel that is not the white background; for each file it
reports the share of our ink within 2 pixels of ezdxf's ink ("ours near theirs") and the reverse.

Usage: compare_ezdxf.py HOST OUT_DIR [--floor F] [--table TSV] [--wine] FILE.dxf...
  HOST     the tarvo-host program (tarvo-host.exe with --wine, run through `wine` in the environment given)
  --floor  the share both directions must reach (default 0: report only)
  --table  exceptions: lines "file<TAB>reason"; such files are reported but not held to the floor
Exit status 1 when a file below the floor is not an exception, or a render fails.

       compare_ezdxf.py --own-window OUT_DIR FILE.dxf...
  ezdxf's picture of each file over the extents ezdxf itself finds (with a margin): "file<TAB>ink
  pixels" a line, to check that it draws nothing of a file where the table says so.

       compare_ezdxf.py --changed CHANGES HOST OUT_DIR FILE.dxf...
  Both pictures of a copy of each file that ezdxf changed, over the window of our picture of the file
  itself: "file<TAB>ours near theirs<TAB>theirs near ours<TAB>pixels ezdxf's pictures of the file and
  the copy differ in" a line, to check an exception's reason. CHANGES, joined by commas: "no-texts"
  (every TEXT, MTEXT, ATTRIB and ATTDEF removed, in blocks too), "no-clips" (the references' spatial
  filters removed), "no-clip-frames" ($XCLIPFRAME 0), "no-wipeout-frames" (the wipeout variables'
  frame 0).
"""
import argparse
import os
import subprocess
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import ezdxf  # noqa: E402
from ezdxf import recover  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.config import Configuration  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402

WIDTH, HEIGHT, REACH = 640, 400, 2


def windows_path(path):
    return subprocess.run(["winepath", "-w", path], capture_output=True, text=True).stdout.strip()


def render_ours(host, dxf, png, window=None, wine=False):
    if wine:
        cmd = ["wine", host, "render", windows_path(dxf), "-o", windows_path(png)]
    else:
        cmd = [host, "render", dxf, "-o", png]
    cmd += ["--size", f"{WIDTH}x{HEIGHT}", "--background", "white"]
    if window:
        cmd += ["--window", ",".join(repr(v) for v in window)]
    run = subprocess.run(cmd, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(run.stderr.strip() or f"exit status {run.returncode}")
    for line in run.stdout.splitlines():
        if line.startswith("window: "):
            return [float(v) for v in line.split()[1:5]]
    raise RuntimeError("no window line in the output")


def read_theirs(dxf):
    try:
        doc, _ = recover.readfile(dxf)
    except Exception:  # recover reads no binary DXF
        doc = ezdxf.readfile(dxf)
    return doc


def own_window(dxf):
    """The extents ezdxf finds of the model space, with a tenth more on each side."""
    from ezdxf import bbox

    box = bbox.extents(read_theirs(dxf).modelspace())
    if not box.has_data:
        return [-1.0, -1.0, 1.0, 1.0]
    margin = 0.1 * max(box.size.x, box.size.y, 1e-9)
    return [box.extmin.x - margin, box.extmin.y - margin, box.extmax.x + margin, box.extmax.y + margin]


def render_theirs(dxf, window, png):
    render_doc(read_theirs(dxf), window, png)


def render_doc(doc, window, png):
    msp = doc.modelspace()
    fig = plt.figure(figsize=(WIDTH / 100, HEIGHT / 100), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    ctx.set_current_layout(msp)
    properties = ctx.current_layout_properties
    properties.set_colors("#ffffff")
    # Its construction lines and rays are 20 drawing units long by default; unbounded lines cross the
    # window on screen, so they are made long enough to cross it from anywhere near it.
    span = (window[2] - window[0]) + (window[3] - window[1])
    config = Configuration.defaults().with_changes(infinite_line_length=10 * span)
    Frontend(ctx, MatplotlibBackend(ax), config=config).draw_layout(
        msp, finalize=False, layout_properties=properties
    )
    ax.set_xlim(window[0], window[2])
    ax.set_ylim(window[1], window[3])
    ax.set_axis_off()
    ax.set_facecolor("white")
    fig.savefig(png, dpi=100, facecolor="white")
    plt.close(fig)


def ink(png):
    image = plt.imread(png)[:, :, :3]
    if image.max() > 1.0:
        image = image / 255.0
    return (image < 0.9).any(axis=2)


def dilate(mask, reach):
    out = mask.copy()
    height, width = mask.shape
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            shifted = np.zeros_like(mask)
            ys, yd = (slice(0, height - dy), slice(dy, height)) if dy >= 0 else (slice(-dy, height), slice(0, height + dy))
            xs, xd = (slice(0, width - dx), slice(dx, width)) if dx >= 0 else (slice(-dx, width), slice(0, width + dx))
            shifted[yd, xd] = mask[ys, xs]
            out |= shifted
    return out


def near_share(a, b):
    """The share of a's ink within REACH pixels of b's ink (1 when a has none)."""
    count = a.sum()
    return 1.0 if count == 0 else float((a & dilate(b, REACH)).sum()) / float(count)


def read_exceptions(path):
    exceptions = {}
    if path:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    name, reason = line.rstrip("\n").split("\t", 1)
                    exceptions[name] = reason
    return exceptions


def own_window_ink(out, files):
    os.makedirs(out, exist_ok=True)
    for dxf in files:
        png = os.path.join(out, os.path.basename(dxf) + ".ezdxf-own.png")
        render_theirs(dxf, own_window(dxf), png)
        print(f"{os.path.basename(dxf)}\t{int(ink(png).sum())}", flush=True)
    return 0


TEXT_TYPES = {"TEXT", "MTEXT", "ATTRIB", "ATTDEF"}


def changed_copy(dxf, changes, copy):
    """Writes `copy`: the file as ezdxf reads it, with `changes` made; gives that drawing."""
    doc = read_theirs(dxf)
    spaces = list(doc.layouts_and_blocks())
    for space in spaces:
        for entity in list(space):
            if "no-texts" in changes and entity.dxftype() in TEXT_TYPES:
                space.delete_entity(entity)
            elif entity.dxftype() == "INSERT":
                if "no-texts" in changes:
                    for attrib in list(entity.attribs):
                        entity.attribs.remove(attrib)
                        doc.entitydb.delete_entity(attrib)
                if "no-clips" in changes and entity.has_extension_dict:
                    entity.get_extension_dict().dictionary.discard("ACAD_FILTER")
    if "no-clip-frames" in changes:
        doc.header["$XCLIPFRAME"] = 0
    if "no-wipeout-frames" in changes:
        doc.set_wipeout_variables(frame=0)
    doc.saveas(copy)
    return doc


def changed_shares(changes, host, out, files):
    os.makedirs(out, exist_ok=True)
    for dxf in files:
        name = os.path.basename(dxf)
        whole, copy = os.path.join(out, name + ".whole.png"), os.path.join(out, name + ".changed.dxf")
        ours, theirs = os.path.join(out, name + ".changed.ours.png"), os.path.join(out, name + ".changed.ezdxf.png")
        window = render_ours(host, dxf, whole)
        render_theirs(dxf, window, whole + ".ezdxf.png")
        render_doc(changed_copy(dxf, changes, copy), window, theirs)
        render_ours(host, copy, ours, window)
        a, b = ink(ours), ink(theirs)
        moved = int((ink(whole + ".ezdxf.png") != b).sum())
        print(f"{name}\t{near_share(a, b):.3f}\t{near_share(b, a):.3f}\t{moved}", flush=True)
    return 0


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--own-window":
        return own_window_ink(sys.argv[2], sys.argv[3:])
    if len(sys.argv) > 4 and sys.argv[1] == "--changed":
        return changed_shares(sys.argv[2].split(","), sys.argv[3], sys.argv[4], sys.argv[5:])
    parser = argparse.ArgumentParser()
    parser.add_argument("host")
    parser.add_argument("out")
    parser.add_argument("--floor", type=float, default=0.0)
    parser.add_argument("--table")
    parser.add_argument("--wine", action="store_true")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    exceptions = read_exceptions(args.table)
    os.makedirs(args.out, exist_ok=True)
    failed = 0
    print("file\tours near theirs\ttheirs near ours\tnote")
    for dxf in args.files:
        name = os.path.basename(dxf)
        ours, theirs = os.path.join(args.out, name + ".ours.png"), os.path.join(args.out, name + ".ezdxf.png")
        try:
            window = render_ours(args.host, dxf, ours, wine=args.wine)
            render_theirs(dxf, window, theirs)
        except Exception as error:  # a failed render is reported with its reason
            print(f"{name}\t-\t-\tfailed: {error}")
            failed += 1
            continue
        forward, backward = near_share(ink(ours), ink(theirs)), near_share(ink(theirs), ink(ours))
        note = exceptions.get(name, "")
        if min(forward, backward) < args.floor and not note:
            note = f"below the floor {args.floor}"
            failed += 1
        print(f"{name}\t{forward:.3f}\t{backward:.3f}\t{note}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
