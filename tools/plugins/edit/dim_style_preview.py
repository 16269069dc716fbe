#!/usr/bin/python3
"""The dimension-style preview as ezdxf draws it, compared with a picture of ours.

Usage: dim_style_preview.py DRAWING.dxf STYLE WIDTH HEIGHT OURS.pgm text|notext [THEIRS.png]

Reads the style STYLE from the drawing, builds in its model space the preview's outline, circle and five
dimensions of that style (ezdxf renders the dimensions itself; with "notext" their texts are left out of
the pictures, for a picture of ours drawn without fonts), draws them with ezdxf's renderer into a
picture of WIDTH by HEIGHT pixels showing the same window of the drawing as ours (the outline's and the
circle's extents, reached out by 2.5 x DIMTXT x DIMSCALE along their diagonal, widened by a tenth of the
larger side, or of the smaller side when that is smaller still, and fitted centred) and prints, one line
each:
    ours X0 Y0 X1 Y1      the box of our ink (pixels that are not white in OURS, a binary PGM)
    theirs X0 Y0 X1 Y1    the box of ezdxf's ink
    near R A B            for R = 2 and 4: the share of our ink within R pixels of theirs, and of theirs
                          within R pixels of ours
"""

import logging
import math
import sys

import ezdxf
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.addons.drawing.properties import LayoutProperties  # noqa: E402
from PIL import Image  # noqa: E402

# A shape font of the style that matplotlib lacks falls back to its own font; no need to say so.
logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)

OUTLINE = [
    (-4.4993, 6.7093, 0),
    (1.1407, 6.7093, 0),
    (1.1407, 5.2535, 0),
    (6.4267, 5.2535, 0),
    (12.1038, -4.4307, 0),
    (0.1007, -4.4307, -0.1989),
    (-3.152, -3.0834, -0.1989),
    (-4.4993, 0.1693, 0),
]
RADIUS = 2.7246


def factor(value):
    return 1.0 if abs(value) <= 1e-10 else value


def build(doc, style, text):
    record = doc.dimstyles.get(style).dxf
    f = factor(record.dimtxt) * factor(record.dimscale)
    v = [(x * f, y * f) for x, y, _ in OUTLINE]
    msp = doc.modelspace()
    for entity in list(msp):
        msp.delete_entity(entity)
    msp.add_lwpolyline([(x * f, y * f, 0, 0, b) for x, y, b in OUTLINE], format="xyseb", close=True)
    msp.add_circle((0, 0), RADIUS * f)
    k = 1.2 * f

    def mid(a, b):
        return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)

    def offset(a, b):
        dx, dy = v[b][0] - v[a][0], v[b][1] - v[a][1]
        n = math.hypot(dx, dy)
        m = mid(v[a], v[b])
        return (m[0] - dy / n * k, m[1] + dx / n * k)

    slant = math.degrees(math.atan2(v[4][1] - v[3][1], v[4][0] - v[3][0]))
    dims = [
        msp.add_linear_dim(base=offset(0, 1), p1=v[0], p2=v[1], angle=0, dimstyle=style),
        msp.add_linear_dim(base=offset(7, 0), p1=v[7], p2=v[0], angle=90, dimstyle=style),
        msp.add_linear_dim(base=offset(3, 4), p1=v[3], p2=v[4], angle=slant, dimstyle=style),
    ]
    n = math.hypot(*v[6])
    dims.append(msp.add_radius_dim(center=(0, 0), radius=n,
                                   location=(v[6][0] * (1 + k / n), v[6][1] * (1 + k / n)), dimstyle=style))
    # ezdxf measures counter-clockwise from the first line to the second, taken as rays from the corner
    # (not by the arc point): the corner's own angle, between the slanted and the bottom edge, runs from
    # the ray towards vertex 3 to the ray towards vertex 5.
    dims.append(msp.add_angular_dim_2l(base=mid(mid(v[3], v[4]), mid(v[4], v[5])), line1=(v[4], v[5]),
                                       line2=(v[4], v[3]), dimstyle=style))
    for dim in dims:
        dim.render()
        if not text:
            block = doc.blocks.get(dim.dimension.dxf.geometry)
            for entity in [e for e in block if e.dxftype() in ("MTEXT", "TEXT")]:
                block.delete_entity(entity)
    return msp, f


def window(f, width, height):
    xs = [p[0] * f for p in OUTLINE] + [-RADIUS * f, RADIUS * f]
    ys = [p[1] * f for p in OUTLINE] + [-RADIUS * f, RADIUS * f]
    x0, y0, x1, y1 = min(xs), min(ys), max(xs), max(ys)
    d = math.hypot(x1 - x0, y1 - y0)
    rx, ry = 2.5 * f * (x1 - x0) / d, 2.5 * f * (y1 - y0) / d
    x0, y0, x1, y1 = x0 - rx, y0 - ry, x1 + rx, y1 + ry
    dx, dy = x1 - x0, y1 - y0
    margin = max(dx, dy) / 10
    if min(dx, dy) < margin:
        margin = min(dx, dy) / 10
    x0, y0, x1, y1 = x0 - margin, y0 - margin, x1 + margin, y1 + margin
    scale = min(width / (x1 - x0), height / (y1 - y0))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return cx - width / 2 / scale, cx + width / 2 / scale, cy - height / 2 / scale, cy + height / 2 / scale


def render(doc, msp, f, width, height):
    fig = plt.figure(figsize=(width / 100, height / 100), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    properties = LayoutProperties.from_layout(msp)
    properties.set_colors("#ffffff")  # colour 7 then draws black, as on our white ground
    Frontend(ctx, MatplotlibBackend(ax)).draw_layout(msp, finalize=True, layout_properties=properties)
    x0, x1, y0, y1 = window(f, width, height)
    ax.set_aspect("auto")
    ax.set_xlim(x0, x1)
    ax.set_ylim(y0, y1)
    ax.set_axis_off()
    fig.set_dpi(100)
    fig.set_size_inches(width / 100, height / 100)
    fig.canvas.draw()
    pixels = np.asarray(fig.canvas.buffer_rgba())[:, :, :3].astype(int)
    plt.close(fig)
    return pixels


def box(ink):
    ys, xs = np.nonzero(ink)
    if len(xs) == 0:
        return "-1 -1 -1 -1"
    return f"{xs.min()} {ys.min()} {xs.max()} {ys.max()}"


def grown(ink, r):
    out = np.zeros_like(ink)
    h, w = ink.shape
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            out[max(0, dy):h + min(0, dy), max(0, dx):w + min(0, dx)] |= \
                ink[max(0, -dy):h + min(0, -dy), max(0, -dx):w + min(0, -dx)]
    return out


def main():
    path, style, width, height, ours_path, text = sys.argv[1:7]
    width, height = int(width), int(height)
    doc = ezdxf.readfile(path)
    msp, f = build(doc, style, text == "text")
    pixels = render(doc, msp, f, width, height)
    if len(sys.argv) > 7:
        Image.fromarray(pixels.astype(np.uint8)).save(sys.argv[7])
    theirs = pixels.min(axis=2) < 160
    ours = np.asarray(Image.open(ours_path).convert("L")) < 128
    print("ours", box(ours))
    print("theirs", box(theirs))
    for r in (2, 4):
        a = (ours & grown(theirs, r)).sum() / max(1, ours.sum())
        b = (theirs & grown(ours, r)).sum() / max(1, theirs.sum())
        print(f"near {r} {a:.3f} {b:.3f}")


if __name__ == "__main__":
    main()
