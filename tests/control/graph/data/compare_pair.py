#!/usr/bin/python3
"""Drawings for the drawing comparison's tests, made and judged by ezdxf (not by the product).

  compare_pair.py pair FOLDER      writes first.dxf and second.dxf (an edited copy keeping the
                                   handles) and edits.tsv: per edited entity of the first drawing its
                                   handle and the kind of difference the comparison must find (0 for
                                   edits that must count as identical)
  compare_pair.py edit SOURCE BASE EDITED
                                   the sample drawing saved again unchanged (BASE) and an edited copy
                                   (EDITED): of the model space's lines, circles, arcs, polylines,
                                   texts, points, ellipses, splines and block references every third
                                   one moved, every fifth one erased, every fourth one recoloured
  compare_pair.py diff FIRST SECOND
                                   prints, per compared entity of the first drawing's model space that
                                   differs from the entity of its handle in the second, "HANDLE\tKIND"
                                   (9 when the handle is gone), judged from the DXF data alone
"""
import math
import sys

import ezdxf

GEOMETRY, COLOR, LINETYPE, LAYER, ERASED, TEXT, STYLE = 2, 3, 4, 8, 9, 10, 11
SAME = 0


def pair(folder):
    doc = ezdxf.new("R2000")
    doc.layers.add("WALLS")
    doc.styles.add("OTHER", font="txt.shx")
    doc.linetypes.add("DASHED", pattern=[10.0, 6.0, -4.0], description="Dashed __ __ __")
    msp = doc.modelspace()
    # The cases, each on a cell of its own 100 units apart so no neighbour matches.
    cells = iter((x * 100.0, y * 100.0) for y in range(30) for x in range(30))
    cases = {}

    def at():
        return next(cells)

    def line(name, **attribs):
        x, y = at()
        cases[name] = msp.add_line((x, y), (x + 40, y + 20), dxfattribs=attribs)

    line("moved")
    line("erased")
    line("recoloured", color=1)
    line("layer")
    line("linetype")
    line("swapped")
    x, y = at()
    cases["style"] = msp.add_text("Tarvo", dxfattribs={"insert": (x, y), "height": 5})
    x, y = at()
    cases["content"] = msp.add_text("before", dxfattribs={"insert": (x, y), "height": 5})
    x, y = at()
    cases["escape"] = msp.add_text("A\\U+4E2DB", dxfattribs={"insert": (x, y), "height": 5})
    x, y = at()
    cases["width"] = msp.add_lwpolyline([(x, y, 0, 0, 0), (x + 30, y, 0, 0, 0), (x + 30, y + 30, 0, 0, 0)],
                                        format="xyseb")
    for name in ("*U5", "*U7"):
        block = doc.blocks.new(name=name)
        block.add_circle((0, 0), 3)
        block.add_line((-3, 0), (3, 0))
    door = doc.blocks.new(name="DOOR")
    door.add_line((0, 0), (10, 0))
    door.add_arc((0, 0), 10, 0, 90)
    x, y = at()
    cases["anonymous"] = msp.add_blockref("*U5", (x, y))
    x, y = at()
    cases["door"] = msp.add_blockref("DOOR", (x, y))
    x, y = at()
    hatch = msp.add_hatch(color=2)
    path = hatch.paths.add_edge_path()
    path.add_line((x, y), (x + 20, y))
    path.add_arc((x + 10, y), 10, 0, 180, ccw=True)
    cases["hatch"] = hatch
    x, y = at()
    cases["untouched"] = msp.add_circle((x, y), 7)
    many = []
    for _ in range(150):
        x, y = at()
        many.append(msp.add_circle((x + 50, y + 50), 4))
    doc.saveas(f"{folder}/first.dxf")

    # The edited copy: the same drawing read back, so the handles stay.
    doc2 = ezdxf.readfile(f"{folder}/first.dxf")
    by = doc2.entitydb
    get = lambda name: by[cases[name].dxf.handle]
    get("moved").dxf.start = get("moved").dxf.start + (5, 0, 0)
    get("moved").dxf.end = get("moved").dxf.end + (5, 0, 0)
    doc2.modelspace().delete_entity(get("erased"))
    get("recoloured").dxf.color = 5
    get("layer").dxf.layer = "WALLS"
    get("linetype").dxf.linetype = "DASHED"
    s, e = get("swapped").dxf.start, get("swapped").dxf.end
    get("swapped").dxf.start, get("swapped").dxf.end = e, s
    get("style").dxf.style = "OTHER"
    get("content").dxf.text = "after"
    get("escape").dxf.text = "A\u4e2dB"
    points = list(get("width").get_points("xyseb"))
    points[1] = (points[1][0], points[1][1], 0, 2.5, 0)
    get("width").set_points(points, format="xyseb")
    get("anonymous").dxf.name = "*U7"
    doc2.blocks.rename_block("DOOR", "door")
    get("door").dxf.name = "door"
    edge = get("hatch").paths[0].edges[1]
    edge.start_angle += 360
    edge.end_angle += 360
    for circle in many:
        moved = by[circle.dxf.handle]
        moved.dxf.center = moved.dxf.center + (0, 1, 0)
    doc2.saveas(f"{folder}/second.dxf")

    kinds = {"moved": GEOMETRY, "erased": ERASED, "recoloured": COLOR, "layer": LAYER, "linetype": LINETYPE,
             "swapped": SAME, "style": STYLE, "content": TEXT, "escape": SAME, "width": GEOMETRY,
             "anonymous": SAME, "door": GEOMETRY, "hatch": SAME, "untouched": SAME}
    with open(f"{folder}/edits.tsv", "w", encoding="utf-8") as out:
        for name, kind in kinds.items():
            out.write(f"{cases[name].dxf.handle}\t{kind}\t{name}\n")
        for circle in many:
            out.write(f"{circle.dxf.handle}\t{GEOMETRY}\tmany\n")


def edit(source, base, target):
    ezdxf.readfile(source).saveas(base)
    doc = ezdxf.readfile(base)
    msp = doc.modelspace()
    edited = ("LINE", "CIRCLE", "ARC", "LWPOLYLINE", "TEXT", "POINT", "ELLIPSE", "SPLINE", "INSERT")
    curves = [e for e in msp if e.dxftype() in edited]
    for index, entity in enumerate(curves):
        if index % 5 == 2:
            msp.delete_entity(entity)
        elif index % 3 == 1:
            entity.translate(3.5, -2.25, 0)
        elif index % 4 == 3:
            entity.dxf.color = 6 if entity.dxf.color != 6 else 4
    doc.saveas(target)


COMPARED = {"LINE", "LWPOLYLINE", "ARC", "CIRCLE", "ELLIPSE", "INSERT", "POINT", "SPLINE", "TEXT", "MTEXT", "HATCH"}


def close(a, b):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return abs(a - b) < 1e-7
    try:
        return all(abs(p - q) < 1e-7 for p, q in zip(a, b, strict=True))
    except TypeError:
        return a == b


def diff(first, second):
    a, b = ezdxf.readfile(first), ezdxf.readfile(second)
    common = ("color", "layer", "linetype")
    for entity in a.modelspace():
        if entity.dxftype() not in COMPARED or entity.dxf.get("invisible", 0):
            continue
        layer = a.layers.get(entity.dxf.layer)
        if layer is not None and (layer.is_off() or layer.is_frozen()):
            continue
        other = b.entitydb.get(entity.dxf.handle)
        if other is None or not other.is_alive or other.dxftype() != entity.dxftype():
            print(f"{entity.dxf.handle}\t{ERASED}")
            continue
        kind = SAME
        for name, k in zip(common, (COLOR, LAYER, LINETYPE)):
            if entity.dxf.get(name) != other.dxf.get(name):
                kind = k
                break
        own = {n: v for n, v in entity.dxfattribs().items() if n not in common + ("handle", "owner")}
        theirs = {n: v for n, v in other.dxfattribs().items() if n not in common + ("handle", "owner")}
        geometry_differs = own.keys() != theirs.keys() or not all(close(own[n], theirs[n]) for n in own)
        if entity.dxftype() == "LINE" and geometry_differs:
            swapped = close(own["start"], theirs["end"]) and close(own["end"], theirs["start"])
            geometry_differs = not swapped
        if entity.dxftype() == "LWPOLYLINE" and not geometry_differs:
            geometry_differs = not all(close(p, q) for p, q in zip(entity.get_points(), other.get_points()))
        if geometry_differs and kind == SAME:
            kind = GEOMETRY
        elif geometry_differs:
            kind = GEOMETRY
        if kind != SAME:
            print(f"{entity.dxf.handle}\t{kind}")


def main(argv):
    if len(argv) == 3 and argv[1] == "pair":
        pair(argv[2])
    elif len(argv) == 5 and argv[1] == "edit":
        edit(argv[2], argv[3], argv[4])
    elif len(argv) == 4 and argv[1] == "diff":
        diff(argv[2], argv[3])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
