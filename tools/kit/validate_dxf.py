#!/usr/bin/python3
"""Validation of the kit's DXF reader and writer against the independent ezdxf library.

usage: validate_dxf.py KITDUMP WORKDIR [--runner CMD] [--versions 23,25,...] [--quick]

1. Writer: every fixture (tables, blocks, entities) in every version (AC1015 to AC1032), ASCII and binary, is
   written by `kitdump --write`; ezdxf must read it strictly and its audit must report no error and no fix
   (beyond the allow-list below); $ACADVER is the version asked for; $HANDSEED is above every handle; every
   header variable, table record, block and entity value the kit holds (`kitdump --check`) must be what
   ezdxf sees in the file.
2. Round trip: the kit reads its own file back and `kitdump --check` equals the fixture's.
3. Header set: the header variable names and group codes of each version equal those of the reference file
   ezdxf writes, except for a reviewed allow-list with a reason each.
4. Reader: reference files written by ezdxf (every version, ASCII and binary, a few entities of each kind)
   are read by the kit; what the kit sees equals what ezdxf sees.
AC1009 (R12) carries less than the model: there ezdxf's view of the kit's file is compared with the kit's
own reading of it, everything the version carries must come back unchanged, and the converted entities
must arrive as their AC1009 forms (lightweight polylines, ellipses and splines as POLYLINE, MTEXT as one
TEXT per paragraph); paper-space viewports keep their frame and view, which ezdxf's entities do not take in
from the file, so their tags are compared.
Exit status 1 on any difference; every difference is printed."""
import math
import os
import re
import subprocess
import sys

import ezdxf
from ezdxf import colors
import ezdxf.math
import ezdxf.render.forms
import ezdxf.render.mleader
from ezdxf.acis import api as acis

VERSIONS = {16: "AC1009", 23: "AC1015", 25: "AC1018", 27: "AC1021", 29: "AC1024", 31: "AC1027", 33: "AC1032"}
EZDXF_NAMES = {16: "R12", 23: "R2000", 25: "R2004", 27: "R2007", 29: "R2010", 31: "R2013", 33: "R2018"}
FIXTURES = ["tables", "blocks", "entities", "dictionaries", "annotations"]
# Audit findings that are properties of a fixture, not faults of the writer.
ALLOWED_AUDIT = {("blocks", "Invalid block reference cycle detected in block \"Loop\".")}
# Differences between the header variable set the kit writes and the one of the reference file ezdxf writes
# for the same version (name and group codes), each with the reason it is accepted.
HEADER_SET_ALLOWED = {
    "$DIMTFILLCLR": "a colour: the DXF reference gives group 62, ezdxf's reference header writes 70; both read either",
}
# The definition points (after the first) each DIMENSION kind uses. ezdxf's AC1009 DIMENSION holds all of
# groups 13 to 16 whatever the kind (its own AC1009 files write the unused ones as zeros), so the comparison
# takes only the points of the kind.
DIMENSION_POINTS = {0: ("defpoint2", "defpoint3"), 1: ("defpoint2", "defpoint3"),
                    2: ("defpoint2", "defpoint3", "defpoint4", "defpoint5"), 3: ("defpoint4",), 4: ("defpoint4",),
                    5: ("defpoint2", "defpoint3", "defpoint4"), 6: ("defpoint2", "defpoint3")}
# Header variables ezdxf reads in a form that cannot be compared with the model's value.
HEADER_SKIP = {
    "$FINGERPRINTGUID", "$VERSIONGUID",  # ezdxf puts fresh identifiers in every document it loads
}


def num(v):
    v = float(v)
    if not math.isfinite(v):
        return "nan"
    if abs(v) >= 1e15:
        return "%.9g" % v
    r = math.copysign(math.floor(abs(v) * 1e9 + 0.5), v) / 1e9
    if r == 0:
        r = 0.0
    s = "%.9f" % r
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pt(p):
    p = tuple(p) + (0.0, 0.0, 0.0)
    return "(%s,%s,%s)" % (num(p[0]), num(p[1]), num(p[2]))


def color(e):
    if e.dxf.hasattr("true_color"):
        r, g, b = colors.int2rgb(e.dxf.true_color)
        return "rgb(%d,%d,%d)" % (r, g, b)
    return str(e.dxf.get("color", 256))


def unescape(s):
    """Characters beyond the file's code page travel as \\U+XXXX; ezdxf keeps the escape in its strings."""
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), s)


def fnv1a(data):
    """32-bit FNV-1a of bytes, as `kitdump --check` prints it."""
    h = 0x811C9DC5
    for b in data:
        h = ((h ^ b) * 0x01000193) & 0xFFFFFFFF
    return h


def entity_line(where, e):
    t = e.dxftype()
    if hasattr(e, "xtags") and not e.DXFATTRIBS.get("layer"):
        # Classes ezdxf keeps as bare tags: the common values from the entity's own subclass.
        tags = e.xtags.get_subclass("AcDbEntity")
        common = " layer=%s color=%s" % (tags.get_first_value(8, "0"), tags.get_first_value(62, 256))
    else:
        common = " layer=%s color=%s" % (e.dxf.get("layer", "0"), color(e))
    if t == "LINE":
        return f"{where} LINE{common} start={pt(e.dxf.start)} end={pt(e.dxf.end)}"
    # The kit's circles and arcs keep their centre in world coordinates; the file holds it in the
    # entity's own (object) coordinates.
    if t == "ARC":
        return (f"{where} ARC{common} center={pt(e.ocs().to_wcs(e.dxf.center))} radius={num(e.dxf.radius)} "
                f"start={num(e.dxf.start_angle)} end={num(e.dxf.end_angle)} extrusion={pt(e.dxf.extrusion)}")
    if t == "CIRCLE":
        return f"{where} CIRCLE{common} center={pt(e.ocs().to_wcs(e.dxf.center))} radius={num(e.dxf.radius)} extrusion={pt(e.dxf.extrusion)}"
    if t == "POINT":
        return f"{where} POINT{common} at={pt(e.dxf.location)}"
    if t == "ELLIPSE":
        return (f"{where} ELLIPSE{common} center={pt(e.dxf.center)} major={pt(e.dxf.major_axis)} "
                f"ratio={num(e.dxf.ratio)} start={num(e.dxf.start_param)} end={num(e.dxf.end_param)}")
    if t in ("TEXT", "ATTDEF", "ATTRIB"):
        valign = e.dxf.get("valign", 0)
        return (f"{where} {t}{common} text=\"{unescape(e.dxf.text)}\" height={num(e.dxf.height)} style={e.dxf.get('style', 'Standard')} "
                f"at={pt(e.dxf.insert)} rotation={num(e.dxf.get('rotation', 0))} halign={e.dxf.get('halign', 0)} valign={valign}")
    if t == "MTEXT":
        return (f"{where} MTEXT{common} text=\"{unescape(e.text)}\" height={num(e.dxf.char_height)} style={e.dxf.get('style', 'Standard')} "
                f"at={pt(e.dxf.insert)} attachment={e.dxf.get('attachment_point', 1)}")
    if t == "LWPOLYLINE":
        points = "".join("(%s,%s,%s,%s,%s)" % (num(x), num(y), num(s), num(w), num(b))
                         for x, y, s, w, b in e.get_points("xyseb"))
        return f"{where} LWPOLYLINE{common} closed={1 if e.closed else 0} points={points}"
    if t == "INSERT":
        scale = (e.dxf.get("xscale", 1), e.dxf.get("yscale", 1), e.dxf.get("zscale", 1))
        return (f"{where} INSERT{common} block={e.dxf.name} at={pt(e.dxf.insert)} scale={pt(scale)} "
                f"rotation={num(e.dxf.get('rotation', 0))} attribs={len(e.attribs)}")
    if t == "HATCH":
        return f"{where} HATCH{common} pattern={e.dxf.pattern_name} solid={e.dxf.solid_fill} loops={len(e.paths)}"
    if t in ("SPLINE", "HELIX"):
        if len(e.fit_points):
            return f"{where} {t}{common} degree={e.dxf.degree} fit=" + "".join(pt(p) for p in e.fit_points)
        control = "".join(pt(p) for p in e.control_points)
        knots = "".join(num(k) + ";" for k in e.knots)
        return f"{where} {t}{common} degree={e.dxf.degree} control={control} knots={knots}"
    if t == "ACAD_TABLE":
        tags = e.xtags.get_subclass("AcDbBlockReference")
        return f"{where} ACAD_TABLE{common} block={tags.get_first_value(2)} at={pt(tags.get_first_value(10))}"
    if t == "ARCALIGNEDTEXT":
        tags = e.xtags.get_subclass("AcDbArcAlignedText")
        return (f"{where} ARCALIGNEDTEXT{common} text=\"{unescape(tags.get_first_value(1))}\" "
                f"style={tags.get_first_value(7)} center={pt(tags.get_first_value(10))} "
                f"radius={num(tags.get_first_value(40))} "
                f"angles={num(tags.get_first_value(50))},{num(tags.get_first_value(51))}")
    if t in ("IMAGE", "WIPEOUT"):
        d = e.dxf
        clip = "".join(pt(p) for p in e.boundary_path)
        return (f"{where} {t}{common} def={1 if d.get('image_def_handle', '0') not in ('0', None) else 0} "
                f"at={pt(d.insert)} u={pt(d.u_pixel)} v={pt(d.v_pixel)} size={pt(d.image_size)} display={d.flags} "
                f"adjust={d.brightness},{d.contrast},{d.fade} clip={d.clipping_boundary_type}{clip}")
    if t == "VIEWPORT":
        d = e.dxf
        ucs = e.doc.entitydb.get(d.ucs_handle) if d.get("ucs_handle", "0") not in ("0", None) else None
        return (f"{where} VIEWPORT{common} center={pt(d.center)} size={num(d.width)}x{num(d.height)} "
                f"status={1 if d.status != 0 else 0} id={d.id} view={pt(d.view_center_point)} "
                f"snapbase={pt(d.snap_base_point)} snap={pt(d.snap_spacing)} grid={pt(d.grid_spacing)} "
                f"direction={pt(d.view_direction_vector)} target={pt(d.view_target_point)} "
                f"lens={num(d.perspective_lens_length)} clip={num(d.front_clip_plane_z_value)},"
                f"{num(d.back_clip_plane_z_value)} height={num(d.view_height)} snapangle={num(d.snap_angle)} "
                f"twist={num(d.view_twist_angle)} circle={d.circle_zoom} flags={d.flags} "
                f"plotstyle=\"{d.get('plot_style_name', '')}\" render={d.render_mode} "
                f"ucs={pt(d.ucs_origin)}{pt(d.ucs_x_axis)}{pt(d.ucs_y_axis)} "
                f"frozen={','.join(sorted(e.frozen_layers))} ucsname={ucs.dxf.name if ucs else ''}")
    if t == "POLYLINE" and (e.is_2d_polyline or e.is_3d_polyline):
        if e.is_3d_polyline:
            vs = "".join(pt(v.dxf.location) for v in e.vertices)
        else:
            vs = "".join("(%s,%s,%s)" % (num(v.dxf.location[0]), num(v.dxf.location[1]), num(v.dxf.get("bulge", 0)))
                         for v in e.vertices)
        return f"{where} POLYLINE{common} 3d={1 if e.is_3d_polyline else 0} closed={1 if e.is_closed else 0} vertices={vs}"
    if t in ("DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION"):
        d = e.dxf
        kind = ""
        codes = {"ARC_DIMENSION": ("defpoint2", "defpoint3", "defpoint4", "leader_point1", "leader_point2"),
                 "LARGE_RADIAL_DIMENSION": ("chord_point", "override_center", "jog_point")}.get(t)
        if t == "DIMENSION":
            k = d.dimtype & 15
            kind = " kind=" + (str(k) if k != 6 else ("6x" if d.dimtype & 64 else "6y"))
            codes = DIMENSION_POINTS.get(k, ("defpoint2", "defpoint3", "defpoint4", "defpoint5"))
        points = pt(d.defpoint) + "".join(pt(d.get(n)) for n in codes if d.hasattr(n))
        return (f"{where} {t}{common}{kind} block={d.geometry} style={d.get('dimstyle', 'Standard')} "
                f"text=\"{unescape(d.get('text', ''))}\" textpos={pt(d.text_midpoint)} "
                f"usertext={1 if d.dimtype & 128 else 0} points={points}")
    if t == "LEADER":
        return (f"{where} LEADER{common} style={e.dxf.dimstyle} arrow={e.dxf.has_arrowhead} "
                f"vertices={''.join(pt(v) for v in e.vertices)}")
    if t == "TOLERANCE":
        return (f"{where} TOLERANCE{common} style={e.dxf.dimstyle} at={pt(e.dxf.insert)} "
                f"text=\"{unescape(e.dxf.content)}\" direction={pt(e.dxf.x_axis_vector)}")
    if t == "SHAPE":
        return (f"{where} SHAPE{common} name={e.dxf.name} at={pt(e.dxf.insert)} size={num(e.dxf.size)} "
                f"rotation={num(e.dxf.get('rotation', 0))}")
    if t == "MLINE":
        return (f"{where} MLINE{common} style={e.dxf.style_name} scale={num(e.dxf.scale_factor)} "
                f"justification={e.dxf.justification} closed={1 if e.is_closed else 0} "
                f"vertices={''.join(pt(v.location) for v in e.vertices)}")
    if t in ("REGION", "3DSOLID", "BODY"):
        # The ACIS bytes as we hold them: the text lines each ending with a line break up to AC1024,
        # the ACDSDATA record's bytes from AC1027 on.
        if e.has_binary_data:
            data = bytes(e.sab)
        else:
            data = "".join(line + "\n" for line in e.sat).encode("utf-8", "surrogateescape")
        return f"{where} {t}{common} acis={len(data)}:{fnv1a(data):08x}"
    if t == "OLE2FRAME":
        tags = e.acdb_ole2frame
        return (f"{where} OLE2FRAME{common} upleft={pt(tags.get_first_value(10))} "
                f"lowright={pt(tags.get_first_value(11))} bytes={len(e.binary_data())}")
    if t == "ACAD_PROXY_ENTITY":
        return f"{where} ACAD_PROXY_ENTITY{common} graphics={len(e.proxy_graphic or b'')}"
    if t == "POLYLINE" and e.is_poly_face_mesh:
        faces = sum(1 for v in e.vertices if v.dxf.flags & 128 and not v.dxf.flags & 64)
        return f"{where} POLYLINE{common} mesh=faces vertices={len(e.vertices) - faces} faces={faces}"
    if t == "POLYLINE" and e.is_polygon_mesh:
        return (f"{where} POLYLINE{common} mesh=grid m={e.dxf.m_count} n={e.dxf.n_count} "
                f"vertices={''.join(pt(v.dxf.location) for v in e.vertices)}")
    return f"{where} {t}{common}"


def ezdxf_check(doc, header_names):
    """What ezdxf sees, in the line format of `kitdump --check`."""
    lines = []
    for name, kit_value in header_names:
        if name in HEADER_SKIP:
            continue
        if name not in doc.header:
            lines.append(f"HEADER {name} <missing>")
            continue
        v = doc.header[name]
        if kit_value.startswith("("):
            s = pt(v)
        elif kit_value.startswith('"'):
            s = '"%s"' % v
        elif isinstance(v, float):
            s = num(v)
        else:
            s = str(v)
        lines.append(f"HEADER {name} {s}")
    for layer in doc.layers:
        c = layer.dxf.color
        col = "rgb(%d,%d,%d)" % colors.int2rgb(layer.dxf.true_color) if layer.dxf.hasattr("true_color") else str(abs(c))
        flags = layer.dxf.flags
        lines.append(f"LAYER {layer.dxf.name} color={col} off={1 if c < 0 else 0} frozen={flags & 1} "
                     f"locked={1 if flags & 4 else 0} linetype={layer.dxf.linetype} lineweight={layer.dxf.get('lineweight', -3)}")
    for lt in doc.linetypes:
        tags = lt.pattern_tags.tags if lt.pattern_tags else []
        dashes = ",".join(num(t.value) for t in tags if t.code == 49)
        length = next((t.value for t in tags if t.code == 40), 0.0)
        lines.append(f"LTYPE {lt.dxf.name} length={num(length)} dashes={dashes}")
    for st in doc.styles:
        lines.append(f"STYLE {st.dxf.name} font=\"{st.dxf.get('font', '')}\" bigfont=\"{st.dxf.get('bigfont', '')}\" "
                     f"height={num(st.dxf.get('height', 0))} width={num(st.dxf.get('width', 1))}")
    for app in doc.appids:
        lines.append(f"APPID {app.dxf.name}")
    for block in doc.blocks:
        lines.append(f"BLOCK {block.name} base={pt(block.block.dxf.base_point)}")
        for e in block:
            lines.append(entity_line("IN " + block.name, e))
        record = block.block_record
        if record.has_extension_dict and "ACAD_SORTENTS" in record.get_extension_dict():
            table = record.get_extension_dict()["ACAD_SORTENTS"].table
            entities = list(block)
            keys = sorted((int(table.get(e.dxf.handle, e.dxf.handle), 16), i) for i, e in enumerate(entities))
            lines.append(f"DRAWORDER {block.name} " + ",".join(str(i) for _, i in keys))
    named_objects(doc, doc.rootdict, "", lines, 0)
    return sorted(lines)


def named_objects(doc, d, path, lines, depth):
    if depth > 8:
        return
    for key, o in d.items():
        if isinstance(o, str):
            o = doc.entitydb.get(o)
        if o is None:
            continue
        here = key if not path else path + "/" + key
        t = o.dxftype()
        lines.append(f"DICT {here} {t}")
        if t == "GROUP":
            name = "*" if o.dxf.get("unnamed", 0) else key
            lines.append(f"GROUP {name} description=\"{o.dxf.get('description', '')}\" selectable={o.dxf.get('selectable', 1)} members={len(o)}")
        elif t == "LAYOUT":
            block = doc.entitydb.get(o.dxf.block_record_handle)
            lines.append(f"LAYOUT {o.dxf.name} tab={o.dxf.taborder} block={block.dxf.name if block else ''}")
        elif t == "MLINESTYLE":
            lines.append(f"MLINESTYLE {o.dxf.name} elements={len(o.elements)}")
        elif t == "IMAGEDEF":
            lines.append(f"IMAGEDEF {key} file=\"{o.dxf.filename}\" size={pt(o.dxf.image_size)}")
        elif t == "WIPEOUTVARIABLES":
            lines.append(f"WIPEOUTVARIABLES {here} frame={o.dxf.get('frame', 0)}")
        elif t == "DICTIONARYVAR":
            lines.append(f"DICTIONARYVAR {here} schema={o.dxf.get('schema', 0)} value=\"{unescape(o.dxf.get('value', ''))}\"")
        elif t == "XRECORD":
            values = ""
            for tag in o.tags:
                c = tag.code
                if 40 <= c <= 59 or 140 <= c <= 149:
                    v = num(tag.value)
                elif 60 <= c <= 99 or 170 <= c <= 179 or 270 <= c <= 289:
                    v = str(int(tag.value))
                elif c <= 9 or 300 <= c <= 309:
                    v = '"%s"' % tag.value
                else:
                    v = "?"
                values += f" {c}={v}"
            lines.append(f"XRECORD {here}{values}")
        if t in ("DICTIONARY", "ACDBDICTIONARYWDFLT"):
            named_objects(doc, o, here, lines, depth + 1)


# The named objects each version requires (dictionary key: object type and the entries looked for), which
# the kit makes when a drawing lacks them (those of AC1015 on reading, the later ones on writing). ezdxf makes missing ones itself while loading, with handles
# from the file's $HANDSEED up: an object counts as the file's own only below that.
REQUIRED_OBJECTS = {
    23: {"ACAD_GROUP": (None, ()), "ACAD_LAYOUT": ("LAYOUT", ("Model",)), "ACAD_MLINESTYLE": ("MLINESTYLE", ("Standard",)),
         "ACAD_PLOTSETTINGS": (None, ()), "ACAD_PLOTSTYLENAME": ("ACDBPLACEHOLDER", ("Normal",))},
    25: {"ACAD_MATERIAL": ("MATERIAL", ("ByBlock", "ByLayer", "Global")), "ACAD_COLOR": (None, ()),
         "ACAD_TABLESTYLE": ("TABLESTYLE", ("Standard",))},
    27: {"ACAD_VISUALSTYLE": ("VISUALSTYLE", ("2dWireframe", "Wireframe", "Hidden", "Realistic", "Conceptual")),
         "ACAD_SCALELIST": ("SCALE", ()), "ACAD_MLEADERSTYLE": ("MLEADERSTYLE", ("Standard",))},
}


def required_objects(doc, version):
    """What the file lacks of the named objects its version requires (a list of findings)."""
    seed = int(doc.header["$HANDSEED"], 16)
    root = doc.rootdict
    found = []
    for since, dicts in REQUIRED_OBJECTS.items():
        if version < since:
            continue
        for key, (kind, names) in dicts.items():
            d = root.get(key)
            if d is None or int(d.dxf.handle, 16) >= seed:
                found.append(f"{key} missing")
                continue
            if d.dxf.owner != root.dxf.handle:
                found.append(f"{key} owned by {d.dxf.owner}")
            entries = [(n, doc.entitydb.get(o) if isinstance(o, str) else o) for n, o in d.items()]
            entries = [(n, o) for n, o in entries if o is not None]
            if kind == "SCALE" and not any(o.dxftype() == "SCALE" and int(o.dxf.handle, 16) < seed for _, o in entries):
                found.append(f"{key} holds no scale")
            for n in names:
                o = d.get(n)
                o = doc.entitydb.get(o) if isinstance(o, str) else o
                if o is None or int(o.dxf.handle, 16) >= seed:
                    found.append(f"{key}/{n} missing")
                elif o.dxftype() != kind or o.dxf.owner != d.dxf.handle:
                    found.append(f"{key}/{n} is {o.dxftype()} owned by {o.dxf.owner}")
    if version >= 27:
        material = doc.entitydb.get(doc.header.get("$CMATERIAL", "0"))
        if material is None or material.dxftype() != "MATERIAL" or int(material.dxf.handle, 16) >= seed:
            found.append("$CMATERIAL names no material of the file")
    return found


def required_handles(doc):
    """The handles of the required objects a document holds, by path."""
    found = {}
    for dicts in REQUIRED_OBJECTS.values():
        for key in dicts:
            d = doc.rootdict.get(key)
            if d is None:
                continue
            found[key] = d.dxf.handle
            for n, o in d.items():
                found[key + "/" + n] = o if isinstance(o, str) else o.dxf.handle
    return found


def acis_meshes(doc):
    """The vertices of the ACIS bodies of model space that ezdxf's ACIS reader understands."""
    found = []
    for e in doc.modelspace().query("3DSOLID REGION BODY"):
        try:
            bodies = acis.load(e.acis_data)
            meshes = [m for b in bodies for m in acis.mesh_from_body(b)]
        except Exception:  # the placeholder bodies hold bytes of no ACIS meaning
            continue
        found.append(sorted(tuple(round(c, 9) for c in v) for m in meshes for v in m.vertices))
    return sorted(found)


def max_file_handle(path, binary):
    """The largest handle in the file itself (ezdxf adds objects of its own on load)."""
    from ezdxf.lldxf.tagger import ascii_tags_loader, binary_tags_loader
    data = open(path, "rb").read()
    if binary:
        tags = binary_tags_loader(data)
    else:
        import io
        tags = ascii_tags_loader(io.StringIO(data.decode("utf-8" if b"AC1015" not in data[:200] else "cp1252", errors="replace")))
    top = 0
    previous = None
    for t in tags:
        if t.code in (5, 105) and not (previous is not None and previous.code == 9):
            try:
                top = max(top, int(t.value.strip(), 16))
            except ValueError:
                pass  # AC1009 dimension styles name their arrow blocks with group 5
        previous = t
    return top


VIEW_FIELDS = ("center", "size", "id", "view", "height", "twist", "frozen")


def view_fields(line):
    """The values of a VIEWPORT line that AC1009 carries and both readers see."""
    found = dict(re.findall(r" (\w+)=(\S*)", line))
    return line.split(" ")[1] + " VIEWPORT " + " ".join(f"{k}={found.get(k, '')}" for k in VIEW_FIELDS)


def r12_viewports(path, binary):
    """The AC1009 viewports of the file read from ezdxf's tags: the frame from the entity's groups, the view
    from its "MVIEW" extended data (ezdxf's entity layer does not take that data in)."""
    from ezdxf.lldxf.tagger import ascii_tags_loader, binary_tags_loader
    data = open(path, "rb").read()
    if binary:
        tags = list(binary_tags_loader(data))
    else:
        import io
        tags = list(ascii_tags_loader(io.StringIO(data.decode("cp1252", errors="replace").replace("\r\n", "\n"))))
    out = []
    i = 0
    while i < len(tags):
        if tags[i].code != 0 or tags[i].value != "VIEWPORT":
            i += 1
            continue
        group, xdata, i = {}, [], i + 1
        while i < len(tags) and tags[i].code != 0:
            t = tags[i]
            if t.code >= 1000:
                xdata.append(t)
            else:
                group.setdefault(t.code, t.value)
            i += 1
        values = [t.value for t in xdata]
        reals = [float(t.value) for t in xdata if t.code == 1040]
        frozen = sorted(t.value for t in xdata if t.code == 1003)
        where = "*Paper_Space" if str(group.get(67, "0")).strip() == "1" else "*Model_Space"
        if "MVIEW" not in values or len(reals) < 4:
            out.append(f"{where} VIEWPORT (no MVIEW data)")
            continue
        out.append(f"{where} VIEWPORT center={pt((float(group[10]), float(group[20]), float(group.get(30, 0))))} "
                   f"size={num(group[40])}x{num(group[41])} id={int(group[69])} "
                   f"view={pt((reals[2], reals[3]))} height={num(reals[1])} twist={num(reals[0])} "
                   f"frozen={','.join(frozen)}")
    return out


def header_codes(path):
    """Names of the HEADER variables of an ASCII file with the group codes of their values."""
    from ezdxf.lldxf.tagger import ascii_tags_loader
    import io
    data = open(path, "rb").read().decode("utf-8", errors="replace").replace("\r\n", "\n")
    out, name, inside = {}, None, False
    for t in ascii_tags_loader(io.StringIO(data)):
        if t.code == 2 and t.value == "HEADER":
            inside = True
        elif inside and t.code == 0:
            break
        elif inside and t.code == 9:
            name = t.value
            out[name] = []
        elif inside and name:
            out[name].append(t.code)
    return out


class Validator:
    def __init__(self, kitdump, work, runner):
        self.kitdump, self.work, self.runner = kitdump, work, runner
        self.failures = 0

    def kit(self, *args):
        p = subprocess.run(self.runner + [self.kitdump] + list(args), capture_output=True, text=True, encoding="utf-8")
        if p.returncode != 0:
            raise RuntimeError("kitdump %s: %s" % (" ".join(args), p.stderr.strip()))
        return p.stdout

    def fail(self, what, detail=""):
        self.failures += 1
        print("FAIL", what, detail)

    def diff(self, what, want, got):
        # ezdxf adds entries of its own to the named-objects dictionary of every document it loads: only
        # the kit's entries are looked for there.
        kit_dicts = {l for l in want if l.startswith("DICT ")}
        got = [l for l in got if not l.startswith("DICT ") or l in kit_dicts or
               any(k.split(" ")[1].split("/")[0] == l.split(" ")[1].split("/")[0] for k in kit_dicts)]
        want_set = {l for l in want if l.split(" ")[:1] != ["HEADER"] or l.split(" ")[1] not in HEADER_SKIP}
        got_set = {l for l in got if l.split(" ")[:1] != ["HEADER"] or l.split(" ")[1] not in HEADER_SKIP}
        # ezdxf makes the layer "Defpoints" when a document it loads has none.
        if not any(l.startswith("LAYER Defpoints ") for l in want_set):
            got_set = {l for l in got_set if not l.startswith("LAYER Defpoints ")}
        if want_set == got_set:
            return True
        self.fail(what)
        for l in sorted(want_set - got_set)[:15]:
            print("   kit  :", l)
        for l in sorted(got_set - want_set)[:15]:
            print("   other:", l)
        return False

    def writer(self, fixture, version, binary):
        name = f"{fixture}_{version}{'_bin' if binary else ''}.dxf"
        path = os.path.join(self.work, name)
        args = ["--write", path, str(version)] + (["--binary"] if binary else []) + ["--fixture", fixture]
        self.kit(*args)
        try:
            doc = ezdxf.readfile(path)
        except Exception as e:  # strict read failed
            self.fail(name, "ezdxf cannot read it: %s" % e)
            return
        auditor = doc.audit()
        issues = [(fixture, x.message) for x in auditor.errors + auditor.fixes]
        issues = [i for i in issues if i not in ALLOWED_AUDIT]
        if issues:
            self.fail(name, "audit: " + "; ".join(m for _, m in issues[:8]))
        if doc.dxfversion != VERSIONS[version]:
            self.fail(name, f"$ACADVER {doc.dxfversion}")
        missing = required_objects(doc, version)
        if missing:
            self.fail(name, "required objects: " + "; ".join(missing[:8]))
        seed = int(doc.header["$HANDSEED"], 16)
        top = max_file_handle(path, binary)
        if seed <= top:
            self.fail(name, f"$HANDSEED {seed:X} not above handle {top:X}")
        want = self.kit("--check", str(version), "--fixture", fixture).splitlines()
        if version == 16:
            ok = self.r12_subset(name, want, self.kit("--check", str(version), path).splitlines())
            want = self.kit("--check", str(version), path).splitlines()
            want = [l for l in want if not l.startswith(("DICT ", "LAYOUT ", "MLINESTYLE "))]
        headers = [(l.split(" ")[1], l.split(" ", 2)[2]) for l in want if l.startswith("HEADER ")]
        got = ezdxf_check(doc, headers)
        if version == 16:
            got = [l for l in got if not l.startswith(("DICT ", "LAYOUT ", "MLINESTYLE "))]
            # ezdxf's entities keep no view of AC1009 viewports: their tags are compared.
            views = sorted(view_fields(l) for l in want if l.startswith("IN ") and l.split(" ")[2] == "VIEWPORT")
            theirs = sorted(r12_viewports(path, binary))
            if views != theirs:
                ok = False
                self.fail(name + " (ezdxf's tags hold other viewports)", f"kit {views} ezdxf {theirs}")
            want = [l for l in want if not (l.startswith("IN ") and l.split(" ")[2] == "VIEWPORT")]
            got = [l for l in got if not (l.startswith("IN ") and l.split(" ")[2] == "VIEWPORT")]
            ok = self.diff(name + " (ezdxf sees other values)", want, got) and ok
            print("ok  " if ok and not issues else "done", name)
            return
        ok = self.diff(name + " (ezdxf sees other values)", want, got)
        # Round trip through the kit's own reader.
        back = self.kit("--check", str(version), path).splitlines()
        ok = self.diff(name + " (kit reads back other values)", want, back) and ok
        print("ok  " if ok and not issues else "done", name)

    # Entity kinds AC1009 converts (to POLYLINE or TEXT) and kinds it cannot carry.
    R12_CONVERTED = {"LWPOLYLINE": "POLYLINE", "ELLIPSE": "POLYLINE", "SPLINE": "POLYLINE", "MTEXT": "TEXT"}
    R12_KEPT = {"LINE", "ARC", "CIRCLE", "POINT", "TEXT", "ATTDEF", "ATTRIB", "INSERT", "POLYLINE", "SOLID", "TRACE",
                "3DFACE", "SHAPE", "DIMENSION"}

    def r12_subset(self, name, fixture, back):
        """What AC1009 carries comes back unchanged; converted entities arrive in their AC1009 form."""
        def kind(l):
            return l.split(" ")[2] if l.startswith("IN ") else None

        def layer(l):
            # No lineweights and no true colours in AC1009 layers.
            return re.sub(r" lineweight=\S+", "", l) if l.startswith("LAYER ") else l
        kept = {layer(l) for l in fixture
                if not l.startswith(("DICT ", "LAYOUT ", "MLINESTYLE ", "GROUP ", "XRECORD ", "IMAGEDEF ", "DRAWORDER ",
                                     "DICTIONARYVAR ", "WIPEOUTVARIABLES ", "LAYER "))
                and not re.match(r"(BLOCK|IN) \*Paper_Space\d", l)  # only the current paper layout
                and (kind(l) is None or kind(l) in self.R12_KEPT)}
        kept |= {layer(l) for l in fixture if l.startswith("LAYER ") and "rgb(" not in l}
        # Viewports of the current paper layout keep their frame and view (no UCS, plot style or render mode).
        kept |= {view_fields(l) for l in fixture if kind(l) == "VIEWPORT" and l.startswith("IN *Paper_Space ")}
        have = {layer(l) for l in back} | {view_fields(l) for l in back if kind(l) == "VIEWPORT"}
        ok = True
        missing = sorted(kept - have)
        if missing:
            ok = False
            self.fail(name + " (the kit's AC1009 copy lost values)")
            for l in missing[:15]:
                print("   kit  :", l)
        expect, got = {}, {}
        for l in fixture:
            k = kind(l)
            if k is None:
                continue
            where = l.split(" ")[1]
            if k in self.R12_KEPT or (k == "VIEWPORT" and where == "*Paper_Space"):
                expect[(where, k)] = expect.get((where, k), 0) + 1
            elif k in self.R12_CONVERTED:
                n = 1
                if k == "MTEXT":
                    n = re.search(r'text="(.*?)" height', l).group(1).count("\\P") + 1
                key = (where, self.R12_CONVERTED[k])
                expect[key] = expect.get(key, 0) + n
        for l in back:
            k = kind(l)
            if k is not None:
                got[(l.split(" ")[1], k)] = got.get((l.split(" ")[1], k), 0) + 1
        if expect != got:
            ok = False
            self.fail(name + " (AC1009 entity counts)", f"expected {sorted(expect.items())} got {sorted(got.items())}")
        return ok
    def header_set(self, version):
        """The kit's header variables and their group codes equal those of ezdxf's reference file of the
        version, except for the reviewed allow-list."""
        ours = os.path.join(self.work, f"header_{version}.dxf")
        theirs = os.path.join(self.work, f"header_ezdxf_{version}.dxf")
        self.kit("--write", ours, str(version), "--fixture", "tables")
        ezdxf.new(EZDXF_NAMES[version]).saveas(theirs)
        a, b = header_codes(theirs), header_codes(ours)
        differences = [f"{n} only in ezdxf's" for n in sorted(set(a) - set(b))]
        differences += [f"{n} only in the kit's" for n in sorted(set(b) - set(a))]
        differences += [f"{n} codes {a[n]} (ezdxf) and {b[n]} (kit)" for n in sorted(set(a) & set(b)) if a[n] != b[n]]
        differences = [d for d in differences if d.split(" ")[0] not in HEADER_SET_ALLOWED]
        if differences:
            self.fail(f"header set {version}", "; ".join(differences[:12]))
        else:
            print("ok   header set", version)

    def reader(self, version, binary):
        name = f"ezdxf_{version}{'_bin' if binary else ''}.dxf"
        path = os.path.join(self.work, name)
        doc = ezdxf.new(EZDXF_NAMES[version])
        doc.layers.add("Walls", color=3)
        doc.layers.add("Glass", color=5, linetype="DASHED") if "DASHED" in doc.linetypes else doc.layers.add("Glass", color=5)
        msp = doc.modelspace()
        if version == 16:
            self.r12_reference(doc, msp)
            doc.header["$DIMSTYLE"] = "Standard"  # ezdxf names "ISO-25", which its new documents lack
            doc.header["$LTSCALE"] = 2.5
            doc.saveas(path, fmt="bin" if binary else "asc")
            self.compare_reference(name, path, version, binary)
            return
        msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "Walls"})
        msp.add_circle((5, 5, 0), 2.5, dxfattribs={"color": 1})
        msp.add_arc((1, 2), 3, 15, 200)
        msp.add_point((3, 4, 5))
        msp.add_ellipse((0, 0), (4, 1, 0), 0.5, 0.25, 5.5)
        msp.add_text("Größe ∅ 20", dxfattribs={"height": 2.5, "insert": (1, 1), "rotation": 30})
        msp.add_mtext("Line one\\PLine two", dxfattribs={"char_height": 1.5, "insert": (2, 8), "attachment_point": 5})
        msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0, 0.2, 0.3, 0), (5, 5, 0, 0, 0)], format="xyseb", close=True)
        blk = doc.blocks.new("MARK", base_point=(1, 1))
        blk.add_line((0, 0), (1, 1))
        blk.add_attdef("TAG", (0, 0), dxfattribs={"height": 0.5})
        ins = msp.add_blockref("MARK", (20, 20), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 45})
        ins.add_attrib("TAG", "value", (20, 20))
        msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
        msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
        msp.add_xline((0, 0), (1, 1))
        msp.add_ray((0, 0), (0, 1))
        msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])
        msp.add_open_spline([(0, 0, 0), (2, 3, 0), (5, 1, 0), (7, 4, 0), (9, 0, 0)], degree=3)
        msp.add_polyline2d([(0, 0), (3, 1), (4, 5)], close=True)
        msp.add_polyline3d([(0, 0, 0), (3, 1, 2), (4, 5, 6)])
        hatch = msp.add_hatch(color=2)
        hatch.paths.add_polyline_path([(0, 0), (3, 0), (3, 3)], is_closed=True)
        pattern = msp.add_hatch(color=3)
        pattern.set_pattern_fill("ANSI31", scale=0.5)
        edges = pattern.paths.add_edge_path()
        edges.add_line((0, 0), (10, 0))
        edges.add_arc((10, 5), 5, -90, 90)
        edges.add_line((10, 10), (0, 10))
        edges.add_ellipse((0, 5), (0, -5), 0.5, 90, 270)
        # Dimensions with their blocks, a leader and a multiline as another program writes them.
        msp.add_linear_dim(base=(0, -5), p1=(0, -8), p2=(10, -8), dimstyle="Standard").render()
        msp.add_radius_dim(center=(20, -10), radius=3, angle=45, dimstyle="Standard").render()
        msp.add_leader([(30, -5), (34, -2), (38, -2)], dimstyle="Standard")
        msp.add_mline([(40, -5), (50, -5), (50, 0)])
        # ACIS bodies: text lines in the entity up to AC1024, bytes in the ACDSDATA section from AC1027 on.
        for i, kind in enumerate(("add_3dsolid", "add_region", "add_body")):
            body = getattr(msp, kind)()
            if version >= 31:
                body.sab = b"ACIS BinaryFile" + bytes(range(256)) * (i + 1)
            else:
                body.sat = ["700 0 1 0", "@8 ezdxf %d 12 ACIS 7.0 NT" % i, "body $-1 -1 $-1 $1 #", "x" * 300,
                            "End-of-ACIS-data"]
        # A real ACIS body (a cube), text up to AC1024 and binary from AC1027 on, which ezdxf's ACIS reader
        # must find unchanged in the kit's copy.
        cube = acis.body_from_mesh(ezdxf.render.forms.cube().translate(60, 0, 0))
        solid = msp.add_3dsolid()
        if version >= 31:
            solid.sab = acis.export_sab([cube])
        else:
            solid.sat = acis.export_sat([cube])
        if version >= 27:
            ml = msp.add_multileader_mtext("Standard")
            ml.set_content("Note", char_height=0.5)
            ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [ezdxf.math.Vec2(30, 10), ezdxf.math.Vec2(25, 5)])
            ml.build(insert=ezdxf.math.Vec2(32, 11))
        doc.header["$INSUNITS"] = 4
        doc.header["$DIMSTYLE"] = "Standard"  # ezdxf names "ISO-25", which its new documents lack
        doc.header["$LTSCALE"] = 2.5
        doc.saveas(path, fmt="bin" if binary else "asc")
        self.compare_reference(name, path, version, binary)

    @staticmethod
    def r12_reference(doc, msp):
        """Every entity kind AC1009 carries."""
        msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "Walls", "linetype": "DASHED"} if "DASHED" in doc.linetypes
                     else {"layer": "Walls"})
        msp.add_circle((5, 5, 0), 2.5, dxfattribs={"color": 1, "thickness": 2})
        msp.add_arc((1, 2), 3, 15, 200, dxfattribs={"extrusion": (0, 0, -1)})
        msp.add_point((3, 4, 5))
        msp.add_text("Größe ∅ 20", dxfattribs={"height": 2.5, "insert": (1, 1), "rotation": 30})
        msp.add_text("centred", dxfattribs={"height": 1, "insert": (4, 4), "align_point": (4, 4), "halign": 1, "valign": 2})
        blk = doc.blocks.new("MARK", base_point=(1, 1))
        blk.add_line((0, 0), (1, 1))
        blk.add_attdef("TAG", (0, 0), dxfattribs={"height": 0.5, "prompt": "Tag?"})
        ins = msp.add_blockref("MARK", (20, 20), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 45})
        ins.add_attrib("TAG", "value", (20, 20))
        msp.add_blockref("MARK", (30, 30))
        msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
        msp.add_trace([(0, 0), (2, 0), (0, 0.5), (2, 0.5)])
        msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
        msp.add_polyline2d([(0, 0, 0, 0, 0.5), (3, 1, 0, 0, 0), (4, 5, 0, 0, -1)], format="xyseb", close=True)
        msp.add_polyline3d([(0, 0, 0), (3, 1, 2), (4, 5, 6)])
        mesh = msp.add_polymesh(size=(2, 3))
        for m in range(2):
            for n in range(3):
                mesh.set_mesh_vertex((m, n), (m, n, m * n))
        face = msp.add_polyface()
        face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
        doc.layouts.get("Layout1").add_line((0, 0), (100, 50))
        msp.add_linear_dim(base=(3, 2), p1=(0, 0), p2=(3, 0)).render()

    def compare_reference(self, name, path, version, binary):
        doc = ezdxf.readfile(path)
        try:
            got = self.kit("--check", str(version), path).splitlines()
        except RuntimeError as e:
            self.fail(name, str(e))
            return
        headers = [(l.split(" ")[1], l.split(" ", 2)[2]) for l in got if l.startswith("HEADER ")]
        # Compare the header variables ezdxf wrote; the kit adds the ones the file lacks with defaults.
        headers = [(n, v) for n, v in headers if n in doc.header]
        got = [l for l in got if not l.startswith("HEADER ") or l.split(" ")[1] in doc.header]
        want = ezdxf_check(doc, headers)
        ok = self.diff(name + " (kit reads other values than ezdxf)", got, want)
        # The kit writes what it read (splines, polylines, hatches, raw classes): ezdxf reads that strictly,
        # audits it clean and sees the values the kit holds.
        again = os.path.join(self.work, "kit_" + name)
        self.kit("--write", again, str(version), *(["--binary"] if binary else []), path)
        try:
            doc2 = ezdxf.readfile(again)
        except Exception as e:
            self.fail("kit_" + name, "ezdxf cannot read it: %s" % e)
            return
        auditor = doc2.audit()
        if auditor.errors or auditor.fixes:
            self.fail("kit_" + name, "audit: " + "; ".join(x.message for x in (auditor.errors + auditor.fixes)[:8]))
            ok = False
        missing = required_objects(doc2, version)
        if missing:
            self.fail("kit_" + name, "required objects: " + "; ".join(missing[:8]))
            ok = False
        # ACIS bodies ezdxf understands in the reference file are the same bodies in the kit's copy.
        if version >= 23:
            theirs, ours = acis_meshes(doc), acis_meshes(doc2)
            if not theirs or ours != theirs:
                self.fail("kit_" + name, f"ACIS bodies: reference {len(theirs)}, kit's copy {len(ours)} readable or other")
                ok = False
        # The required objects the reference file has are the ones the kit's copy holds (same handles).
        seed = int(doc.header["$HANDSEED"], 16)
        theirs = {k: h for k, h in required_handles(doc).items() if int(h, 16) < seed}
        ours = required_handles(doc2)
        replaced = [k for k, h in theirs.items() if ours.get(k) != h]
        if replaced:
            self.fail("kit_" + name, "required objects not kept: " + ", ".join(sorted(replaced)[:8]))
            ok = False
        kit_lines = self.kit("--check", str(version), path).splitlines()
        headers2 = [(l.split(" ")[1], l.split(" ", 2)[2]) for l in kit_lines if l.startswith("HEADER ")]
        # Entries the kit added to the required dictionaries of the reference file are checked above.
        required = {k for v, dicts in REQUIRED_OBJECTS.items() if v > 23 for k in dicts}
        kit_set = set(kit_lines)
        seen = [l for l in ezdxf_check(doc2, headers2)
                if l in kit_set or not l.startswith("DICT ") or l.split(" ")[1].split("/")[0] not in required]
        ok = self.diff("kit_" + name + " (ezdxf sees other values in the kit's copy)", kit_lines, seen) and ok
        print("ok  " if ok else "done", name)


def main():
    args = sys.argv[1:]
    runner = []
    versions = list(VERSIONS)
    if "--runner" in args:
        i = args.index("--runner")
        runner = args[i + 1].split()
        del args[i:i + 2]
    if "--versions" in args:
        i = args.index("--versions")
        versions = [int(v) for v in args[i + 1].split(",")]
        del args[i:i + 2]
    kitdump, work = args[0], args[1]
    os.makedirs(work, exist_ok=True)
    v = Validator(kitdump, work, runner)
    for version in versions:
        v.header_set(version)
        for binary in (False, True):
            for fixture in FIXTURES:
                v.writer(fixture, version, binary)
            v.reader(version, binary)
    print("failures:", v.failures)
    sys.exit(1 if v.failures else 0)


if __name__ == "__main__":
    main()
