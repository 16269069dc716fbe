#!/usr/bin/env python3
"""The real printer under Wine: a private print server (cupsd on a Unix socket under the work folder,
one queue whose back end turns the job's PostScript into PDF with ghostscript) that Wine lists as a
printer through CUPS_SERVER. tarvo-host.exe prints shared sample drawings on it; every page, rendered by
pdftoppm, must agree with `tarvo-host.exe render --window` of the same window inside the printer's
printable area (ink within 2 pixels, both ways); the title is where pdftotext -bbox finds it; the paper
is found by its exact name only; and the Windows test program's real-printer tests (several windows on
one page of one job, printing into a caller's device context, the print dialog's and the batch print
dialog's jobs, each page of those agreeing with the render of the window asked for) print through
the same queue. The server
stops at the end and the prefix's printer list is left as it was found.

usage: print_check.py --bin BUILD/win64/bin --work FOLDER [--keep] [--batch]
Needs WINEPREFIX (a prefix of this checkout), KV_SHARED_DIR (the shared samples), a display (xvfb-run),
cupsd, lpadmin, ghostscript, pdftoppm, pdftotext and pdfinfo. Prints one line per check and ends with
"print check: N passed, N failed"; the exit status is 1 when a check failed or the server did not run.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time

# Pixels per inch of the pictures compared (the printer's own resolution is scaled to this).
DPI = 100
# Ink within this many pixels of the other picture's ink counts as agreeing.
REACH = 2
# The share of ink that must agree, both ways.
AGREE = 0.95
SAMPLES = ["dxf/hatches_1.dxf", "dxf/colors.dxf", "dxf/clockwise_arcs_hatch.dxf", "dwg/2000_Arc.dwg",
           "dwg/2000_Spline.dwg"]
A4_POINTS = (595, 842)
A3_POINTS = (842, 1191)

BACKEND = """#!/bin/sh
# The print check's back end: the job's PostScript into a PDF file in the folder of its device URI.
if [ $# -eq 0 ]; then echo 'file pdfout:/ "Print check" "PDF out"'; exit 0; fi
out="${DEVICE_URI#pdfout:}"
if [ -n "$6" ]; then in="$6"; else in=-; fi
ps2pdf "$in" "$out/job-$1.pdf.part" >/dev/null 2>&1 && mv "$out/job-$1.pdf.part" "$out/job-$1.pdf"
"""


# The PDF driver of the batch conversion: each job by ps2pdf to "<Folder>\\<document name>.pdf", the
# folder read from the driver data in the registry of the prefix its device URI names (a Windows path
# turned into the prefix's own or onto the root through its drive links).
DRIVER_BACKEND = r"""#!/usr/bin/python3
import os, subprocess, sys
if len(sys.argv) == 1:
    print('file pdfdriver:/ "PDF driver" "PDF driver"')
    sys.exit(0)
prefix = os.environ.get("DEVICE_URI", "")[len("pdfdriver:"):]
key = r"HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Print\Printers\Foxit PDF Printer\PrinterDriverData"
env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all")
env.pop("DISPLAY", None)
# This Wine keeps its server's socket under TMPDIR, which the print server sets for its back ends:
# the running server, which holds the driver data just written, is found under the check's own.
WINE_TMPDIR = @TMPDIR@
env.pop("TMPDIR", None)
if WINE_TMPDIR:
    env["TMPDIR"] = WINE_TMPDIR
query = subprocess.run(["wine", "reg", "query", key, "/v", "Folder"], env=env, capture_output=True, text=True,
                       errors="replace", timeout=120)
folder = ""
for line in query.stdout.splitlines():
    parts = line.strip().split(None, 2)
    if len(parts) == 3 and parts[0] == "Folder" and parts[1] == "REG_SZ":
        folder = parts[2].strip()
if len(folder) < 3 or folder[1] != ":":
    sys.stderr.write("ERROR: no driver folder (%s | %s)\n" % (query.stdout.strip()[-300:].replace("\n", " "), query.stderr.strip()[-300:].replace("\n", " ")))
    sys.exit(1)
drive = os.path.realpath(os.path.join(prefix, "dosdevices", folder[0].lower() + ":"))
target = os.path.join(drive, *[p for p in folder[3:].split("\\") if p])
title = "".join("_" if c in '/\\' else c for c in sys.argv[3]) or "job"
source = sys.argv[6] if len(sys.argv) > 6 else "-"
part = os.path.join(target, title + ".pdf.part")
if subprocess.run(["ps2pdf", source, part], stdin=sys.stdin, capture_output=True).returncode != 0:
    sys.exit(1)
os.replace(part, os.path.join(target, title + ".pdf"))
"""
# The drawings of the batch and what each PDF is named after.
BATCH_PDFS = ["A.pdf", "b.pdf", "plan two.pdf"]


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


class PrivateCups:
    """cupsd in the foreground on a socket of its own; everything it writes stays under `root`."""

    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.socket = os.path.join(self.root, "cups.sock")
        self.out = os.path.join(self.root, "out")
        self.process = None

    def _write(self, name, text, mode=0o644):
        path = os.path.join(self.root, name)
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, mode)
        return path

    def start(self):
        for sub in ("conf", "spool/tmp", "cache", "state", "logs", "out", "bin/backend"):
            os.makedirs(os.path.join(self.root, sub), exist_ok=True)
        for sub in ("filter", "daemon", "notifier", "monitor", "cgi-bin", "driver"):
            source = os.path.join("/usr/lib/cups", sub)
            link = os.path.join(self.root, "bin", sub)
            if os.path.exists(source) and not os.path.lexists(link):
                os.symlink(source, link)
        # Owned by root and private: cupsd runs such a back end as root, as it runs cups-pdf.
        self._write("bin/backend/pdfout", BACKEND, 0o700)
        tmpdir = os.environ.get("TMPDIR", "")
        self._write("bin/backend/pdfdriver", DRIVER_BACKEND.replace("@TMPDIR@", repr(tmpdir)), 0o700)
        self._write("conf/cupsd.conf", "\n".join([
            "Listen " + self.socket, "LogLevel warn", "WebInterface No", "Browsing Off", "DefaultAuthType None",
            "<Location />", "  Order allow,deny", "  Allow all", "</Location>",
            "<Policy default>", "  <Limit All>", "    Order deny,allow", "  </Limit>", "</Policy>", ""]))
        self._write("conf/cups-files.conf", "\n".join([
            "ServerRoot " + os.path.join(self.root, "conf"), "ServerBin " + os.path.join(self.root, "bin"),
            "RequestRoot " + os.path.join(self.root, "spool"), "TempDir " + os.path.join(self.root, "spool/tmp"),
            "CacheDir " + os.path.join(self.root, "cache"), "StateDir " + os.path.join(self.root, "state"),
            "ErrorLog " + os.path.join(self.root, "logs/error_log"),
            "AccessLog " + os.path.join(self.root, "logs/access_log"),
            "PageLog " + os.path.join(self.root, "logs/page_log"), "FileDevice No", ""]))
        log = open(os.path.join(self.root, "logs/cupsd.out"), "w")
        self.process = subprocess.Popen(
            ["cupsd", "-f", "-c", os.path.join(self.root, "conf/cupsd.conf"), "-s",
             os.path.join(self.root, "conf/cups-files.conf")], stdout=log, stderr=subprocess.STDOUT)
        for _ in range(100):
            if os.path.exists(self.socket):
                return True
            if self.process.poll() is not None:
                return False
            time.sleep(0.1)
        return False

    def env(self):
        env = dict(os.environ)
        env["CUPS_SERVER"] = self.socket
        return env

    def add_queue(self, name, device=None):
        result = subprocess.run(["lpadmin", "-p", name, "-E", "-v", device or "pdfout:" + self.out, "-m", "raw"],
                                env=self.env(), capture_output=True, text=True)
        return result.returncode == 0

    def idle(self, timeout=120):
        """True once no job waits or prints."""
        end = time.time() + timeout
        while time.time() < end:
            result = subprocess.run(["lpstat", "-o"], env=self.env(), capture_output=True, text=True)
            if result.returncode == 0 and not result.stdout.strip():
                return True
            time.sleep(0.5)
        return False

    def pdfs(self):
        return sorted((f for f in os.listdir(self.out) if f.endswith(".pdf")),
                      key=lambda f: int(re.sub(r"\D", "", f) or 0))

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def wine(args, env, timeout=300):
    env = dict(env)
    env.setdefault("WINEDEBUG", "-all")
    return subprocess.run(["wine"] + args, env=env, capture_output=True, text=True, errors="replace",
                          timeout=timeout)


def printers_in_prefix(env):
    """The printers the prefix's registry lists."""
    key = r"HKLM\System\CurrentControlSet\Control\Print\Printers"
    result = wine(["reg", "query", key], env, 120)
    names = set()
    for line in result.stdout.splitlines():
        line = line.strip()
        if line.upper().startswith(key.upper() + "\\"):
            names.add(line[len(key) + 1:])
    return names


def forget_printer(env, name):
    """Takes a printer Wine entered from CUPS out of the prefix again."""
    for key, value in ((r"HKLM\System\CurrentControlSet\Control\Print\Printers\\" + name, None),
                       (r"HKCU\Software\Microsoft\Windows NT\CurrentVersion\Devices", name),
                       (r"HKCU\Software\Microsoft\Windows NT\CurrentVersion\PrinterPorts", name)):
        args = ["reg", "delete", key.replace("\\\\", "\\"), "/f"] if value is None else ["reg", "delete", key, "/v",
                                                                                          value, "/f"]
        wine(args, env, 120)


def read_png(path):
    """The ink of a picture (dark pixels) as a boolean array, rows top down."""
    import matplotlib.image
    pixels = matplotlib.image.imread(path)
    if pixels.dtype.kind == "f":
        pixels = pixels * 255
    rgb = pixels[..., :3] if pixels.ndim == 3 else pixels[..., None]
    return rgb.min(axis=2) < 200


def ink_share(a, b, reach):
    """The share of a's ink that has b's ink within `reach` pixels (1.0 when a has none), and a's ink."""
    import numpy
    height = min(a.shape[0], b.shape[0])
    width = min(a.shape[1], b.shape[1])
    a, b = a[:height, :width], b[:height, :width]
    near = numpy.zeros_like(b)
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            shifted = numpy.roll(numpy.roll(b, dy, axis=0), dx, axis=1)
            near |= shifted
    total = int(a.sum())
    return (1.0 if total == 0 else float((a & near).sum()) / total), total


def page_points(pdf):
    result = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True)
    found = re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", result.stdout)
    pages = re.search(r"Pages:\s+(\d+)", result.stdout)
    size = (round(float(found.group(1))), round(float(found.group(2)))) if found else (0, 0)
    return size, int(pages.group(1)) if pages else 0


def title_box(pdf, word):
    """(xMin, yMin, xMax, yMax) in points of the first word `word` pdftotext -bbox finds, or None."""
    result = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True)
    for found in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                             result.stdout):
        if found.group(5) == word:
            return tuple(float(found.group(i)) for i in range(1, 5))
    return None


def crop(ink, left, top, width, height):
    return ink[top:top + height, left:left + width].copy()


def compare_page(checks, env, host, pdf, caps, margins_mm, drawing, window, base, name, title_at=None):
    """The page's clip rectangle (the margins inside the page the device reports, as the print road
    computes it) against `tarvo-host render --window` of the printed window at the same size: the ink
    must agree both ways. A title above the drawing is left out of the page's ink. The page's ink, or
    None when the render failed."""
    phys_w, phys_h, off_x, off_y, res_x, res_y, ppi, size_x, size_y = caps
    left_mm, top_mm, right_mm, bottom_mm = margins_mm
    q = res_x / size_x
    clip = (int(q * left_mm), int(q * top_mm), int(q * size_x - q * right_mm), int(q * size_y - q * bottom_mm))
    scale = DPI / ppi
    subprocess.run(["pdftoppm", "-r", str(DPI), "-png", "-singlefile", pdf, base + "-page"], check=False)
    left, top = round((off_x + clip[0]) * scale), round((off_y + clip[1]) * scale)
    width, height = round((clip[2] - clip[0]) * scale), round((clip[3] - clip[1]) * scale)
    rendered = wine([host, "render", drawing, "-o", base + "-render.png", "--size", "%dx%d" % (width, height),
                     "--window", ",".join(str(v) for v in window)], env)
    if not checks.check(rendered.returncode == 0 and os.path.exists(base + "-page.png"),
                        "%s: rendered the same window (%dx%d)" % (name, width, height)):
        return None
    page_rows = read_png(base + "-page.png")
    printed_rows = crop(page_rows, left, top, width, height)
    if title_at is not None:
        points = 72.0 / DPI
        ty1, ty2 = round(title_at[1] / points) - top, round(title_at[3] / points) - top
        printed_rows[max(0, ty1 - 2):max(0, ty2 + 3), :] = False
    render_rows = read_png(base + "-render.png")
    # A line lying on the window's edge is half inside: whether its pixels fall in the first row or
    # just outside depends on the last bit of each side's rounding, so the band along the edges
    # counts on neither side.
    for rows in (printed_rows, render_rows):
        rows[:REACH, :] = False
        rows[-REACH:, :] = False
        rows[:, :REACH] = False
        rows[:, -REACH:] = False
    forward, ink_a = ink_share(printed_rows, render_rows, REACH)
    backward, ink_b = ink_share(render_rows, printed_rows, REACH)
    checks.check(forward >= AGREE and backward >= AGREE and ink_a > 0 and ink_b > 0,
                 "%s: page and picture agree: %.3f of %d printed pixels near the picture's ink, %.3f of %d the other way"
                 % (name, forward, ink_a, backward, ink_b))
    return page_rows


def check_sample(checks, cups, env, host, sample, queue, work, index):
    name = os.path.basename(sample)
    title = "Plan%d" % index
    before = set(cups.pdfs())
    result = wine([host, "print", sample, "--printer", queue, "--paper", "A4", "--title", title], env)
    printed = checks.check(result.returncode == 0, "%s: printed (%s)" % (name, (result.stderr or "").strip()[-200:]))
    window = re.search(r"window: (\S+) (\S+) (\S+) (\S+)", result.stdout)
    page = re.search(r"page: (\d+) (\d+) (\d+) (\d+) (\d+) (\d+) (\d+) (\d+) (\d+)", result.stdout)
    if not printed or not window or not page:
        return
    cups.idle()
    new = [f for f in cups.pdfs() if f not in before]
    if not checks.check(len(new) == 1, "%s: one job reached the queue (%d)" % (name, len(new))):
        return
    pdf = os.path.join(cups.out, new[0])
    size, pages = page_points(pdf)
    checks.check(pages == 1 and abs(min(size) - A4_POINTS[0]) <= 2 and abs(max(size) - A4_POINTS[1]) <= 2,
                 "%s: one A4 page (%d pages of %s points)" % (name, pages, size))
    caps = [int(v) for v in page.groups()]
    phys_w, phys_h, off_x, off_y, res_x, res_y, ppi, size_x, size_y = caps
    # The print's margins: the printer's unprintable borders inside the page the device reports.
    per_mm = ppi / 25.4
    left_mm, top_mm = off_x / per_mm, off_y / per_mm
    right_mm = (phys_w - res_x) / per_mm - left_mm
    bottom_mm = (phys_h - res_y) / per_mm - top_mm
    title_at = title_box(pdf, title)
    page_rows = compare_page(checks, env, host, pdf, caps, (left_mm, top_mm, right_mm, bottom_mm), sample,
                             window.groups(), os.path.join(work, "sample%d" % index), name, title_at)
    if page_rows is None:
        return
    if checks.check(title_at is not None, "%s: pdftotext finds the title" % name) and title_at is not None:
        page_width = page_rows.shape[1] * 72.0 / DPI
        middle = (title_at[0] + title_at[2]) / 2
        mm = 72 / 25.4
        checks.check(abs(middle - page_width / 2) < 3 * mm and title_at[1] < off_y / ppi * 72 + 15 * mm,
                     "%s: the title is at the top centre (%.1f, %.1f points)" % (name, middle, title_at[1]))


def check_paper_names(checks, cups, env, host, sample, queue):
    """A paper differing from the driver's name only in letter case is not found: the default paper."""
    sizes = {}
    for paper in ("A3", "a3", None):
        before = set(cups.pdfs())
        args = [host, "print", sample, "--printer", queue] + (["--paper", paper] if paper else [])
        result = wine(args, env)
        cups.idle()
        new = [f for f in cups.pdfs() if f not in before]
        sizes[paper] = page_points(os.path.join(cups.out, new[0]))[0] if result.returncode == 0 and new else None
    checks.check(sizes["A3"] is not None and abs(min(sizes["A3"]) - A3_POINTS[0]) <= 2,
                 "paper A3 prints on A3 (%s)" % (sizes["A3"],))
    checks.check(sizes["a3"] is not None and sizes["a3"] == sizes[None] and sizes["a3"] != sizes["A3"],
                 "paper a3 is not the driver's A3: the default paper (%s, default %s)" % (sizes["a3"], sizes[None]))


def check_bad_input(checks, cups, env, host, sample, queue):
    """An unknown printer and a window too small print nothing and say why."""
    for args, reason in ((["--printer", queue + "_none"], "连接打印机通信失败..."),
                         (["--printer", queue, "--window", "5,0,5,10"], "打印的范围太小,不能进行打印")):
        before = set(cups.pdfs())
        result = wine([host, "print", sample] + args, env)
        cups.idle()
        new = [f for f in cups.pdfs() if f not in before]
        checks.check(result.returncode == 1 and reason in result.stderr and not new,
                     "%s: nothing printed, the reason told (%s)" % (" ".join(args), result.stderr.strip()[-120:]))


def ink_extent(pdf, work, name):
    """The width and height in pixels of a page's ink."""
    import numpy
    base = os.path.join(work, name)
    subprocess.run(["pdftoppm", "-r", "50", "-png", "-singlefile", pdf, base], check=False)
    ink = read_png(base + ".png")
    ys, xs = numpy.nonzero(ink)
    return (int(xs.max() - xs.min()), int(ys.max() - ys.min())) if len(xs) else (0, 0)


def red_share(pdf, work, name):
    """The share of a page's pixels that are pure enough red."""
    import numpy
    base = os.path.join(work, name)
    subprocess.run(["pdftoppm", "-r", "50", "-png", "-singlefile", pdf, base], check=False)
    import matplotlib.image
    pixels = matplotlib.image.imread(base + ".png")
    if pixels.dtype.kind == "f":
        pixels = pixels * 255
    red = (pixels[..., 0] > 200) & (pixels[..., 1] < 80) & (pixels[..., 2] < 80)
    return float(red.mean())


def read_job_record(folder):
    """What the print-dialog tests wrote down: the page's device values, the margins in millimetres
    and each job's window, in the queue's order."""
    caps, margins, jobs = None, None, []
    path = os.path.join(folder, "jobs.txt")
    if not os.path.exists(path):
        return caps, margins, jobs
    with open(path) as f:
        for line in f:
            key, _, values = line.partition(":")
            numbers = [float(v) for v in values.split()]
            if key == "page":
                caps = [int(v) for v in numbers]
            elif key == "margins":
                margins = [v / 100 for v in numbers]
            elif key == "job":
                jobs.append(numbers)
    return caps, margins, jobs


def check_test_program(checks, cups, env, host, tests, queue, work):
    """The Windows test program's real-printer tests print through the queue."""
    before = set(cups.pdfs())
    env = dict(env)
    env["KV_PRINT_QUEUE"] = queue
    record = os.path.join(work, "record")
    os.makedirs(record, exist_ok=True)
    env["KV_PRINT_RECORD"] = "Z:" + record.replace("/", "\\")
    # The program's temporary folder outlives it: the print server may still be reading a job's spooled
    # files from it when the program ends.
    spool = os.path.join(work, "program-temp")
    os.makedirs(spool, exist_ok=True)
    env["KV_TEST_PROCESS_TEMP"] = "Z:" + spool.replace("/", "\\")
    result = wine([tests, "--gtest_filter=RealPrinterTest.*:PrintDialogWindowTest.*"], env, 600)
    tail = "\n".join(result.stdout.splitlines()[-6:])
    checks.check(result.returncode == 0 and "PASSED" in result.stdout and "[  SKIPPED ]" not in result.stdout,
                 "the test program's real-printer tests pass:\n" + tail)
    cups.idle()
    new = [f for f in cups.pdfs() if f not in before]
    pages = [page_points(os.path.join(cups.out, f))[1] for f in new]
    # Several windows on one page of one job; Print2 unrotated and with the twist; a page with the
    # control's image background; then the print dialog's print, a batch of three windows and the
    # two windows of a batch whose first job failed: ten jobs of one page.
    if not checks.check(len(new) == 10 and pages == [1] * 10,
                        "ten jobs of one page each reached the queue (%s)" % pages):
        return
    # Print2 of a box twice as wide as high: unrotated it is wider, with the view's quarter twist higher.
    flat = ink_extent(os.path.join(cups.out, new[1]), cups.root, "flat")
    turned = ink_extent(os.path.join(cups.out, new[2]), cups.root, "turned")
    checks.check(flat[0] > flat[1] and turned[1] > turned[0],
                 "Print2 unrotated %s, with the view's twist %s" % (flat, turned))
    # The red picture (8 by 4) fitted into the landscape page's printable area: its full width and half
    # of it high, so red over about 0.7 of the page, the drawing's black lines over it.
    red = red_share(os.path.join(cups.out, new[3]), cups.root, "image")
    checks.check(0.55 < red < 0.8, "the image background covers the page it fits (red share %.2f)" % red)
    # The dialog's print of the box (twice as wide as high), then the batch in list order: the box,
    # its left half (square) and its left quarter, which the portrait page's view shows 32.5 units
    # wide, so ink from the box's edge to the window's, 28.7 by 50.
    for index, (what, aspect) in enumerate([("the print dialog's page", 2.0), ("batch window 1", 2.0),
                                            ("batch window 2", 1.0), ("batch window 3", 28.7 / 50)]):
        w, h = ink_extent(os.path.join(cups.out, new[4 + index]), cups.root, "dialog%d" % index)
        checks.check(h > 0 and abs(w / h - aspect) < 0.15 * aspect,
                     "%s: ink %s x %s, as wide as %.1f times its height" % (what, w, h, aspect))
    # Each dialog page against the render of the window the test asked for, which it wrote down
    # with the drawing.
    caps, margins, jobs = read_job_record(record)
    if not checks.check(caps is not None and margins is not None and len(jobs) == 6,
                        "the tests wrote down the page and six jobs' windows (%d)" % len(jobs)):
        return
    names = ["the print dialog's page", "batch window 1", "batch window 2", "batch window 3",
             "the failed batch's window 2", "the failed batch's window 3"]
    for index, (what, window) in enumerate(zip(names, jobs)):
        compare_page(checks, env, host, os.path.join(cups.out, new[4 + index]), caps, margins,
                     os.path.join(record, "box.dwg"), window, os.path.join(cups.root, "job%d" % index), what)


def check_pdf_batch(checks, cups, env, tests, queue, work):
    """The batch conversion on the PDF driver's queue: the test program makes the driver's printer (the
    name the batch seeks, which no queue can have, so a Wine printer on the queue's port) and its data
    key, converts a folder of drawings and takes both away; each PDF passes qpdf --check, has one page
    and ink."""
    prefix = env.get("WINEPREFIX", "")
    if not checks.check(bool(prefix) and cups.add_queue(queue, "pdfdriver:" + prefix),
                        "the PDF driver's queue " + queue):
        return
    out = os.path.join(work, "batch-out")
    os.makedirs(out, exist_ok=True)
    env = dict(env)
    env["KV_PDF_BATCH_QUEUE"] = queue
    env["KV_PDF_BATCH_OUT"] = "Z:" + out.replace("/", "\\")
    result = wine([tests, "--gtest_filter=TarvoConvertPdfTest.OnARealPdfDriver*"], env, 600)
    tail = "\n".join(result.stdout.splitlines()[-20:])
    checks.check(result.returncode == 0 and "[  PASSED  ] 1 test" in result.stdout,
                 "the batch converts the folder on the PDF driver:\n" + tail)
    for name in BATCH_PDFS:
        pdf = os.path.join(out, name)
        if not checks.check(os.path.exists(pdf), "batch: %s is there" % name):
            continue
        qpdf = subprocess.run(["qpdf", "--check", pdf], capture_output=True, text=True)
        checks.check(qpdf.returncode == 0, "batch: qpdf --check %s (%s)" % (name, (qpdf.stdout.strip().splitlines() or [""])[-1][:120]))
        size, pages = page_points(pdf)
        checks.check(pages == 1, "batch: %s has one page of %s points" % (name, size))
        ink = ink_extent(pdf, work, "batch-" + name.replace(" ", "_"))
        checks.check(ink[0] > 10 and ink[1] > 10, "batch: %s has ink over %s pixels" % (name, ink))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    parser.add_argument("--batch", action="store_true",
                        help="also the batch PDF conversion on a PDF driver's queue")
    options = parser.parse_args()
    checks = Checks()
    shared = os.environ.get("KV_SHARED_DIR", os.path.join(os.path.dirname(__file__), "../../../shared"))
    for tool in ("cupsd", "lpadmin", "lpstat", "ps2pdf", "pdftoppm", "pdftotext", "pdfinfo", "wine"):
        if shutil.which(tool) is None:
            print("print check: %s is missing (scripts/setup installs it)" % tool)
            return 1
    work = os.path.abspath(options.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    cups = PrivateCups(os.path.join(work, "cups"))
    queue = "kvprint_%d_%d" % (os.getpid(), int(time.time()))
    batch_queue = "kvpdf_%d_%d" % (os.getpid(), int(time.time()))
    env = cups.env()
    host = os.path.join(options.bin, "tarvo-host.exe")
    tests = os.path.join(options.bin, "Tarvo52_tests.exe")
    known = printers_in_prefix(env)
    try:
        if not checks.check(cups.start() and cups.add_queue(queue), "the private print server runs with queue " + queue):
            return 1
        for index, sample in enumerate(SAMPLES):
            path = os.path.join(shared, "testdata", sample)
            if checks.check(os.path.exists(path), "sample %s is there" % sample):
                check_sample(checks, cups, env, host, path, queue, work, index)
        check_paper_names(checks, cups, env, host, os.path.join(shared, "testdata", SAMPLES[0]), queue)
        check_bad_input(checks, cups, env, host, os.path.join(shared, "testdata", SAMPLES[0]), queue)
        if os.path.exists(tests):
            check_test_program(checks, cups, env, host, tests, queue, work)
            if options.batch:
                check_pdf_batch(checks, cups, env, tests, batch_queue, work)
    finally:
        cups.stop()
        # Wine drops a printer it took from CUPS once CUPS no longer has it, when winspool next loads:
        # the test program looks for it then.
        if os.path.exists(tests):
            gone_env = dict(env)
            gone_env["KV_PRINT_QUEUE_GONE"] = queue
            result = wine([tests, "--gtest_filter=RealPrinterGoneTest.*"], gone_env, 300)
            checks.check(result.returncode == 0 and "[  PASSED  ] 1 test" in result.stdout,
                         "the stopped queue is no longer listed")
        for name in (queue, batch_queue, "Foxit PDF Printer"):
            if name in printers_in_prefix(env) and name not in known:
                forget_printer(env, name)
        checks.check(printers_in_prefix(env) == known, "the prefix's printer list is as it was")
        if not options.keep and checks.failed == 0:
            shutil.rmtree(work, ignore_errors=True)
    print("print check: %d passed, %d failed" % (checks.passed, checks.failed))
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
