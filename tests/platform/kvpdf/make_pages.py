#!/usr/bin/python3
"""Draws the PDF import's test pages with cairo (python3-cairo) and ghostscript, and writes beside them
what each page holds, in PDF page space (points, y up), computed here from the drawing's own numbers.

    make_pages.py FOLDER

writes FOLDER/cairo-pages.pdf (two pages), FOLDER/cairo-objstm.pdf (the same through qpdf, its objects
packed in object streams with a cross-reference stream), FOLDER/gs-page.pdf (PostScript through
ghostscript's pdfwrite) and FOLDER/<name>.tsv for each: one entity a line,

    page  kind  tolerance  numbers...

line: x1 y1 x2 y2; circle: cx cy r; arc: cx cy r start end (radians, counter-clockwise);
polyline: closed count (x y bulge)...; spline: count (x y)... (its control points); hatch: r g b area;
text: r g b x y height rotation and the text after a tab. Colours are 0-255; black is -1 -1 -1 (by
layer). The tolerance is what the numbers printed in the file allow: cairo prints three
decimals, so geometry on those decimals is exact (1e-6), an arc at other angles only within 1e-3;
ghostscript rounds to its 720 dpi grid.
"""
import json
import math
import subprocess
import sys

import cairo

W1, H1 = 400.0, 300.0
W2, H2 = 200.0, 100.0


def flip(height, x, y):
    return x, height - y


def cairo_arc_ccw(height, cx, cy, r, a1, a2):
    """cairo's arc from a1 to a2 (clockwise on the page, y down) seen in PDF space (y up): the
    counter-clockwise arc from -a2 to -a1."""
    x, y = flip(height, cx, cy)
    return x, y, r, (-a2) % (2 * math.pi), (-a1) % (2 * math.pi)


def cap_height(pdf):
    """The height of capitals in thousandths of the font size: the first font descriptor's CapHeight as
    qpdf reads the file when it is at most the em, else 700 (cairo writes its glyph box's height,
    which may pass the em)."""
    data = json.loads(subprocess.run(["qpdf", "--json=2", pdf], check=True, capture_output=True).stdout)
    for obj in data["qpdf"][1].values():
        value = obj.get("value") if isinstance(obj, dict) else None
        if isinstance(value, dict) and value.get("/Type") == "/FontDescriptor":
            cap = float(value["/CapHeight"])
            return cap if 0 < cap <= 1000 else 700.0
    raise SystemExit("no font descriptor in " + pdf)


def draw_cairo(path):
    rows = []
    surface = cairo.PDFSurface(path, W1, H1)
    c = cairo.Context(surface)
    c.set_line_width(1)
    # A line on the printed decimals.
    c.move_to(10, 20)
    c.line_to(110.5, 20.25)
    c.stroke()
    rows.append((1, "line", 1e-6, *flip(H1, 10, 20), *flip(H1, 110.5, 20.25)))
    # A full circle.
    c.arc(200, 150, 50, 0, 2 * math.pi)
    c.stroke()
    rows.append((1, "circle", 1e-6, *flip(H1, 200, 150), 50))
    # A quarter arc, and one drawn the other way.
    c.new_sub_path()
    c.arc(60, 100, 30, 0, math.pi / 2)
    c.stroke()
    rows.append((1, "arc", 1e-6, *cairo_arc_ccw(H1, 60, 100, 30, 0, math.pi / 2)))
    c.new_sub_path()
    c.arc_negative(300, 80, 25, math.pi, math.pi / 2)
    c.stroke()
    # arc_negative from pi to pi/2 on the page is cairo's arc from pi/2 to pi.
    rows.append((1, "arc", 1e-6, *cairo_arc_ccw(H1, 300, 80, 25, math.pi / 2, math.pi)))
    # An arc at angles off the printed decimals.
    c.new_sub_path()
    c.arc(100, 200, 40, 0.3, 1.9)
    c.stroke()
    rows.append((1, "arc", 1e-3, *cairo_arc_ccw(H1, 100, 200, 40, 0.3, 1.9)))
    # A free curve: a spline whose control points are the curve's.
    c.move_to(20, 280)
    c.curve_to(60, 220, 120, 290, 150, 250)
    c.stroke()
    points = [flip(H1, 20, 280), flip(H1, 60, 220), flip(H1, 120, 290), flip(H1, 150, 250)]
    rows.append((1, "spline", 1e-6, 4, *[v for p in points for v in p]))
    # A slot: two lines and two half circles, closed; a polyline with bulges.
    c.move_to(250, 250)
    c.line_to(330, 250)
    c.arc(330, 265, 15, -math.pi / 2, math.pi / 2)
    c.line_to(250, 280)
    c.arc(250, 265, 15, math.pi / 2, 3 * math.pi / 2)
    c.close_path()
    c.set_source_rgb(0, 0, 1)
    c.stroke()
    # In PDF space the slot runs clockwise: each half circle has bulge -1.
    slot = [(250, 250, 0), (330, 250, -1), (330, 280, 0), (250, 280, -1)]
    rows.append((1, "polyline", 1e-6, 1, 4, *[v for x, y, b in slot for v in (*flip(H1, x, y), b)]))
    # Fills: a red rectangle and a green disc.
    c.rectangle(300, 200, 50, 40)
    c.set_source_rgb(1, 0, 0)
    c.fill()
    rows.append((1, "hatch", 1e-6, 255, 0, 0, 50 * 40))
    c.arc(40, 40, 20, 0, 2 * math.pi)
    c.set_source_rgb(0, 0.5, 0)
    c.fill()
    rows.append((1, "hatch", 1e-6, 0, 128, 0, math.pi * 20 * 20))
    # A text.
    c.set_source_rgb(0, 0, 0)
    c.select_font_face("DejaVu Sans")
    c.set_font_size(12)
    c.move_to(50, 250)
    c.show_text("Hello Tarvo")
    text_rows = [(1, 12.0, *flip(H1, 50, 250), 0.0, "Hello Tarvo")]
    surface.show_page()
    # The second page, of another size.
    surface.set_size(W2, H2)
    c.set_source_rgb(0, 0, 0)
    c.move_to(10, 10)
    c.line_to(190, 90)
    c.stroke()
    rows.append((2, "line", 1e-6, *flip(H2, 10, 10), *flip(H2, 190, 90)))
    c.move_to(20, 80)
    c.show_text("Page 2")
    text_rows.append((2, 12.0, *flip(H2, 20, 80), 0.0, "Page 2"))
    surface.finish()
    cap = cap_height(path) / 1000.0
    for page, size, x, y, rotation, text in text_rows:
        rows.append((page, "text", 1e-6, -1, -1, -1, x, y, size * cap, rotation, "\t" + text))
    return rows


def draw_ghostscript(ps_path, pdf_path):
    # PostScript's own space is PDF's (points, y up): the numbers below are the expected ones.
    with open(ps_path, "w") as ps:
        ps.write("%!PS\n<< /PageSize [300 200] >> setpagedevice\n1 setlinewidth\n"
                 "newpath 20 30 moveto 280 30 lineto stroke\n"
                 "newpath 150 100 60 0 90 arc stroke\n"
                 "newpath 100 100 moveto 140 100 lineto 140 160 lineto 100 160 lineto closepath stroke\n"
                 "showpage\n")
    subprocess.run(["gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=pdfwrite", "-o", pdf_path, ps_path],
                   check=True)
    grid = 0.06
    return [
        (1, "line", grid, 20, 30, 280, 30),
        (1, "arc", grid, 150, 100, 60, 0.0, math.pi / 2),
        (1, "polyline", grid, 1, 4, 100, 100, 0, 140, 100, 0, 140, 160, 0, 100, 160, 0),
    ]


def write_rows(path, rows):
    with open(path, "w") as out:
        for row in rows:
            out.write("\t".join(repr(v) if isinstance(v, float) else str(v) for v in row
                                if not (isinstance(v, str) and v.startswith("\t"))))
            tail = [v for v in row if isinstance(v, str) and v.startswith("\t")]
            out.write(tail[0] if tail else "")
            out.write("\n")


def main():
    folder = sys.argv[1]
    rows = draw_cairo(folder + "/cairo-pages.pdf")
    write_rows(folder + "/cairo-pages.tsv", rows)
    subprocess.run(["qpdf", "--object-streams=generate", "--compress-streams=y", folder + "/cairo-pages.pdf",
                    folder + "/cairo-objstm.pdf"], check=True)
    write_rows(folder + "/cairo-objstm.tsv", rows)
    write_rows(folder + "/gs-page.tsv", draw_ghostscript(folder + "/gs-page.ps", folder + "/gs-page.pdf"))


if __name__ == "__main__":
    main()
