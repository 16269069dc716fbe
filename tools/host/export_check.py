#!/usr/bin/env python3
"""The exports of tarvo-host render, checked by independent readers: for every drawing given, the PDF
of its model space (the bridge's PDF export, as Tarvo::ExprotPdf reaches it) passes `qpdf --check`, has
one page of the size asked for (pdfinfo), shows the drawing's ink where the PNG render of the same
window shows it (pdftoppm at 72 dpi against `render --window EXTENTS`, ink within 2 pixels both ways),
holds the drawing's single-line texts as text (pdftotext, ezdxf reading the DXF), and with the colour
policies "mono" and "grayscale" holds no colour; with --layouts it has a page for the model and then for
every paper layout (ezdxf's count; the read gives an empty one its viewports). The BMP, JPEG and PNG pictures of the same render are
decoded by Pillow and agree with each other.

usage: export_check.py HOST WORK [--wine] FILE...
HOST is tarvo-host (or tarvo-host.exe with --wine, run through `wine` in the environment given). Prints
one line per check and ends with "export check: N passed, N failed"; the exit status is 1 when a check
failed.
"""
import os
import re
import subprocess
import sys

REACH = 2
AGREE = 0.95
SIZE = (640, 400)


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


def ink(path):
    """Dark pixels of a picture as a boolean numpy array, rows top down (Pillow decodes it)."""
    import numpy
    from PIL import Image
    with Image.open(path) as image:
        rgb = numpy.asarray(image.convert("RGB"), dtype=numpy.int16)
    return rgb.min(axis=2) < 200


def colourful(path):
    """Pixels whose channels differ by more than a rounding."""
    import numpy
    from PIL import Image
    with Image.open(path) as image:
        rgb = numpy.asarray(image.convert("RGB"), dtype=numpy.int16)
    return int(((rgb.max(axis=2) - rgb.min(axis=2)) > 8).sum())


def ink_share(a, b, reach):
    """The share of a's ink that has b's ink within `reach` pixels (1.0 when a has none)."""
    import numpy
    height, width = min(a.shape[0], b.shape[0]), min(a.shape[1], b.shape[1])
    a, b = a[:height, :width], b[:height, :width]
    near = numpy.zeros_like(b)
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            near |= numpy.roll(numpy.roll(b, dy, axis=0), dx, axis=1)
    total = int(a.sum())
    return 1.0 if total == 0 else float((a & near).sum()) / total


class Host:
    def __init__(self, program, wine):
        self.program = program
        self.wine = wine

    def path(self, path):
        if not self.wine:
            return path
        return subprocess.run(["winepath", "-w", path], capture_output=True, text=True).stdout.strip()

    def run(self, *args):
        command = (["wine", self.program] if self.wine else [self.program]) + list(args)
        return subprocess.run(command, capture_output=True, text=True, errors="replace", timeout=600)


def extents(host, drawing):
    result = host.run("info", host.path(drawing))
    found = re.search(r"extents: \(([-\d.e+]+), ([-\d.e+]+)\) - \(([-\d.e+]+), ([-\d.e+]+)\)", result.stdout)
    return [float(found.group(i)) for i in range(1, 5)] if found else None


def pdf_pages(pdf):
    result = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True)
    size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", result.stdout)
    pages = re.search(r"Pages:\s+(\d+)", result.stdout)
    return (int(pages.group(1)) if pages else 0,
            (round(float(size.group(1))), round(float(size.group(2)))) if size else (0, 0))


def raster(pdf, stem):
    subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", pdf, stem], capture_output=True)
    return stem + ".png"


def dxf_facts(drawing):
    """(single-line texts of the model space, paper layouts) as ezdxf reads them."""
    try:
        import ezdxf
        doc = ezdxf.readfile(drawing)
    except Exception:
        return None, None
    texts = []
    for entity in doc.modelspace().query("TEXT"):
        # Aligned and fitted texts (3, 5) are laid out piece by piece, and their search text with them.
        if entity.dxf.halign in (3, 5):
            continue
        text = entity.plain_text().strip()
        if re.fullmatch(r"[A-Za-z0-9][A-Za-z0-9 .,:_-]{2,}", text):
            texts.append(text)
    # Every paper layout is drawn: one without entities in the file gets its viewports when it is read.
    # An R12 file has no layouts of its own (ezdxf and the reader each make theirs): not counted.
    drawn = None if doc.dxfversion == "AC1009" else sum(1 for layout in doc.layouts if layout.name != "Model")
    return texts, drawn


def check_drawing(checks, host, drawing, work, index):
    name = os.path.basename(drawing)
    stem = os.path.join(work, "%02d" % index)
    size = "%dx%d" % SIZE
    pdf = stem + ".pdf"
    result = host.run("render", host.path(drawing), "-o", host.path(pdf), "--size", size)
    if not checks.check(result.returncode == 0 and os.path.exists(pdf), name + ": render -o x.pdf " +
                        (result.stderr.strip().splitlines() or [""])[-1]):
        return
    qpdf = subprocess.run(["qpdf", "--check", pdf], capture_output=True, text=True)
    checks.check(qpdf.returncode == 0, name + ": qpdf --check")
    pages, points = pdf_pages(pdf)
    checks.check(pages == 1 and points == SIZE, "%s: model only, one page of %s points (%d, %s)" %
                 (name, size, pages, points))
    box = extents(host, drawing)
    if box:
        png = stem + "-render.png"
        window = ",".join("%.17g" % v for v in box)
        host.run("render", host.path(drawing), "-o", host.path(png), "--size", size, "--window", window)
        page = ink(raster(pdf, stem + "-page"))
        picture = ink(png)
        share_page, share_picture = ink_share(page, picture, REACH), ink_share(picture, page, REACH)
        checks.check(min(share_page, share_picture) >= AGREE,
                     "%s: the page's ink where render's is: %.3f and %.3f (ink %d / %d)" %
                     (name, share_page, share_picture, int(page.sum()), int(picture.sum())))
    texts, drawn = dxf_facts(drawing) if drawing.lower().endswith(".dxf") else (None, None)
    if texts:
        # Each word of a text is found as a word (pdftotext may set words far apart on lines of their own).
        words = set(subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout.split())
        missing = [t for t in texts if not set(t.split()) <= words]
        checks.check(not missing, "%s: pdftotext finds %d texts%s" %
                     (name, len(texts), (", not " + repr(missing[:3])) if missing else ""))
    for policy in ("mono", "grayscale"):
        out = "%s-%s.pdf" % (stem, policy)
        host.run("render", host.path(drawing), "-o", host.path(out), "--size", size, "--colour-policy", policy)
        coloured = colourful(raster(out, "%s-%s" % (stem, policy))) if os.path.exists(out) else -1
        checks.check(coloured == 0, "%s: %s page without colour (%d coloured pixels)" % (name, policy, coloured))
    if drawn is not None:
        out = stem + "-layouts.pdf"
        host.run("render", host.path(drawing), "-o", host.path(out), "--size", size, "--layouts")
        pages, _ = pdf_pages(out)
        checks.check(pages == 1 + drawn, "%s: --layouts: the model and %d drawn layouts (%d pages)" %
                     (name, drawn, pages))


def check_pictures(checks, host, drawing, work):
    """PNG, BMP and JPEG of one render, decoded by Pillow: the same picture (JPEG within its blur)."""
    from PIL import Image
    name = os.path.basename(drawing)
    inks = {}
    for extension in ("png", "bmp", "jpg"):
        out = os.path.join(work, "picture." + extension)
        result = host.run("render", host.path(drawing), "-o", host.path(out), "--size", "321x200")
        if not checks.check(result.returncode == 0 and os.path.exists(out), name + ": render -o x." + extension):
            return
        with Image.open(out) as image:
            expected = {"png": "PNG", "bmp": "BMP", "jpg": "JPEG"}[extension]
            checks.check(image.format == expected and image.size == (321, 200),
                         "%s: x.%s is %s %s (Pillow: %s %s)" % (name, extension, expected, (321, 200), image.format,
                                                                image.size))
            if extension == "bmp":
                with open(out, "rb") as f:
                    head = f.read(54)
                bits = int.from_bytes(head[28:30], "little")
                length = int.from_bytes(head[2:6], "little")
                checks.check(head[:2] == b"BM" and bits == 24 and length == os.path.getsize(out) and
                             int.from_bytes(head[10:14], "little") == 54,
                             "%s: BMP of 24 bits, 54 header bytes, its length in the header" % name)
        inks[extension] = ink(out)
    import numpy
    checks.check(bool(numpy.array_equal(inks["png"], inks["bmp"])), name + ": BMP and PNG hold the same pixels")
    share = ink_share(inks["png"], inks["jpg"], 1)
    checks.check(share >= AGREE, "%s: JPEG ink where PNG's is (%.3f)" % (name, share))


def main():
    args = sys.argv[1:]
    wine = "--wine" in args
    args = [a for a in args if a != "--wine"]
    if len(args) < 3:
        print(__doc__)
        return 2
    host, work, drawings = Host(args[0], wine), args[1], args[2:]
    os.makedirs(work, exist_ok=True)
    checks = Checks()
    for index, drawing in enumerate(drawings):
        check_drawing(checks, host, drawing, work, index)
    check_pictures(checks, host, drawings[0], work)
    print("export check: %d passed, %d failed" % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
