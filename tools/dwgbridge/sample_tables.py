#!/usr/bin/python3
"""Writes what an independent DXF reader (python3-ezdxf) sees in the symbol tables of every DXF of the
shared samples' MANIFEST.tsv, one tab-separated line per record, for the bridge's table tests:

  L file name aci truecolor linetype lineweight frozen off locked plot   (layers; truecolor -1: none;
                                                                        plot "-": the file does not say)
  T file name count dash;dash;...                                      (linetypes)
  S file name font bigfont                                             (text styles)
  D file name dimscale dimtxt dimasz                                   (dimension styles)
  B file name                                                          (block records)

Only records the file defines are listed: what ezdxf adds while it loads (the layer "Defpoints", the
arrow blocks of an upgraded AC1012/AC1014 file) has a handle the file does not hold and is left out.

Usage: tools/dwgbridge/sample_tables.py <testdata folder> > tests/dwgbridge/data/sample_tables.tsv
"""
import re
import sys

import ezdxf
from ezdxf import recover
from ezdxf.lldxf.encoding import decode_dxf_unicode


def scan_tags(tags, handles, names):
    previous, kind = None, None
    try:
        for tag in tags:
            # Files with CR LF line ends keep the CR in the value; older files spell characters "\\U+hhhh".
            value = decode_dxf_unicode(str(tag.value).strip())
            if tag.code in (5, 105) and not (previous is not None and previous.code == 9):
                handles.add(value.upper())
            if tag.code == 0:
                kind = {"BLOCK_RECORD": "BLOCK"}.get(value, value)
            elif tag.code == 2 and kind in ("LAYER", "LTYPE", "STYLE", "DIMSTYLE", "BLOCK"):
                names.add((kind, value.upper()))
                kind = None
            previous = tag
    except Exception:
        pass


def defined_in_file(path):
    """Handles of the file's objects (dimension styles use code 105) and the names its table records and
    block definitions carry, by kind ("LAYER", "LTYPE", "STYLE", "DIMSTYLE", "BLOCK"); text files are
    scanned in the encoding of their header, as UTF-8 and as code page 1252."""
    from ezdxf.filemanagement import dxf_file_info
    from ezdxf.lldxf.tagger import ascii_tags_loader, binary_tags_loader
    from ezdxf.lldxf.validator import is_binary_dxf_file
    import io
    data = open(path, "rb").read()
    handles, names = set(), set()
    if is_binary_dxf_file(path):
        scan_tags(binary_tags_loader(data), handles, names)
    else:
        for encoding in {dxf_file_info(path).encoding, "utf-8", "cp1252"}:
            scan_tags(ascii_tags_loader(io.StringIO(data.decode(encoding, errors="replace"))), handles, names)
    return handles, names


def from_file(kind, entity, defined):
    """The file defines the record: by its handle or by its name."""
    handles, names = defined
    return str(entity.dxf.handle).upper() in handles or (kind, entity.dxf.name.upper()) in names


def num(value):
    return repr(round(float(value), 9))


def holds_plot_flags(path):
    """AC1015 and later files say whether a layer plots (code 290); for older ones ezdxf decides ("-")."""
    tag = re.search(rb"AC10\d\d", open(path, "rb").read(4000))
    return tag is None or tag.group(0) >= b"AC1015"


def layer_lines(doc, name, plots):
    for layer in doc.layers:
        raw = layer.dxf.get("color", 7)
        true_color = layer.dxf.get("true_color", -1)
        yield ["L", name, layer.dxf.name, str(abs(raw)), str(true_color), layer.dxf.get("linetype", "Continuous"),
               str(layer.dxf.get("lineweight", -3)), str(int(layer.is_frozen())), str(int(raw < 0)),
               str(int(layer.is_locked())), str(layer.dxf.get("plot", 1)) if plots else "-"], layer


def linetype_lines(doc, name):
    for linetype in doc.linetypes:
        tags = linetype.pattern_tags.tags if linetype.pattern_tags else []
        count = next((tag.value for tag in tags if tag.code == 73), 0)
        dashes = [num(tag.value) for tag in tags if tag.code == 49]
        yield ["T", name, linetype.dxf.name, str(count), ";".join(dashes)], linetype


def style_lines(doc, name):
    for style in doc.styles:
        yield ["S", name, style.dxf.name, style.dxf.get("font", ""), style.dxf.get("bigfont", "")], style


def dimstyle_lines(doc, name):
    for style in doc.dimstyles:
        yield ["D", name, style.dxf.name, num(style.dxf.get("dimscale", 1.0)), num(style.dxf.get("dimtxt", 0.18)),
               num(style.dxf.get("dimasz", 0.18))], style


def block_lines(doc, name):
    for block in doc.block_records:
        yield ["B", name, block.dxf.name], block


def main():
    root = sys.argv[1]
    with open(root + "/MANIFEST.tsv", encoding="utf-8") as manifest:
        rows = [line.rstrip("\n").split("\t") for line in manifest][1:]
    out = []
    for row in rows:
        name, mode = row[0], row[2]
        if not name.endswith(".dxf"):
            continue
        path = root + "/" + name
        doc = recover.readfile(path)[0] if mode == "recover" else ezdxf.readfile(path)
        defined = defined_in_file(path)
        kinds = {"L": "LAYER", "T": "LTYPE", "S": "STYLE", "D": "DIMSTYLE", "B": "BLOCK"}
        plots = holds_plot_flags(path)
        for lines in (lambda d, n: layer_lines(d, n, plots), linetype_lines, style_lines, dimstyle_lines, block_lines):
            out.extend("\t".join(fields) for fields, entity in lines(doc, name)
                       if from_file(kinds[fields[0]], entity, defined))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
