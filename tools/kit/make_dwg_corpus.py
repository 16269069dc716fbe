#!/usr/bin/env python3
"""Writes small DWG files of our own for the DWG reader's fuzz corpus (platform/kit/fuzz/corpus/dwg).

The files are built from the format's published description: a file header with its section locators,
the header variables (every value in the AC1015 order, read from platform/kit/dwg/DwgHeaderAC1015_p.h),
a classes section, a few objects (tables, a named-objects dictionary, entities of the decoded kinds) and
the object map. The same drawing is written in AC1012 and AC1014 form too (header variables of
platform/kit/dwg/DwgHeaderAC1014_p.h, the older object layouts: every value in full, the data's size after
the common data, no plot styles or line weights). The same drawing is written in AC1018 form too: its object layouts (header variables of
platform/kit/dwg/DwgHeaderAC1018_p.h) in the paged container (enciphered second header, compressed data
pages, section map and page map), and its sections alone in the AC1021 container (Reed-Solomon coded
second header and pages, the AC1021 LZ77 variant's literal runs; the object layouts stay AC1018's, so
the container reads and the header variables then refuse the drawing). usage: make_dwg_corpus.py OUT_FOLDER
"""
import math
import os
import re
import struct
import sys
import zlib

VERSION = 1015  # the layout being written: 1014, 1015 or 1018

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


class Bits:
    def __init__(self):
        self.bits = []

    def b(self, v):
        self.bits.append(1 if v else 0)

    def n(self, v, count):
        for i in range(count - 1, -1, -1):
            self.bits.append((v >> i) & 1)

    def rc(self, v):
        self.n(v & 0xFF, 8)

    def raw(self, data):
        for c in data:
            self.rc(c)

    def rs(self, v):
        self.raw(struct.pack('<H', v & 0xFFFF))

    def rl(self, v):
        self.raw(struct.pack('<I', v & 0xFFFFFFFF))

    def rd(self, v):
        self.raw(struct.pack('<d', v))

    def bs(self, v):
        if v == 0:
            self.n(2, 2)
        elif v == 256:
            self.n(3, 2)
        elif 0 < v < 256:
            self.n(1, 2)
            self.rc(v)
        else:
            self.n(0, 2)
            self.rs(v)

    def bl(self, v):
        if v == 0:
            self.n(2, 2)
        elif 0 < v < 256:
            self.n(1, 2)
            self.rc(v)
        else:
            self.n(0, 2)
            self.rl(v)

    def bd(self, v):
        if v == 1.0:
            self.n(1, 2)
        elif v == 0.0:
            self.n(2, 2)
        else:
            self.n(0, 2)
            self.rd(v)

    def h(self, code, value):
        data = value.to_bytes(8, 'big').lstrip(b'\0')
        self.rc((code << 4) | len(data))
        self.raw(data)

    def tv(self, text):
        data = text.encode('latin-1')
        self.bs(len(data))
        self.raw(data)

    def tobytes(self):
        bits = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(int(''.join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))


def crc16(data, seed):
    crc = seed
    for byte in data:
        x = (crc ^ byte) & 0xFF
        for _ in range(8):
            x = (x >> 1) ^ 0xA001 if x & 1 else x >> 1
        crc = (crc >> 8) ^ x
    return crc


def ms(size):
    out = b''
    while size >= 0x8000:
        out += struct.pack('<H', (size & 0x7FFF) | 0x8000)
        size >>= 15
    return out + struct.pack('<H', size)


def mc(value, signed):
    out = bytearray()
    negative = signed and value < 0
    value = abs(value)
    limit = 0x40 if signed else 0x80
    while value >= limit:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    out.append(value | (0x40 if negative else 0))
    return bytes(out)


SENTINELS = {
    'header': (bytes.fromhex('CF7B1F23FDDE38A95F7C68B84E6D335F'), bytes.fromhex('3084E0DC0221C756A0839747B192CCA0')),
    'classes': (bytes.fromhex('8DA1C4B8C4A9F8C5C0DCF45FE7CFB68A'), bytes.fromhex('725E3B473B56073A3F230BA018304975')),
}
FILE_HEADER_END = bytes.fromhex('95A04E2899821AE55E41E05F9D3A4D00')

# Handles of the objects the file holds.
H = dict(block_control=1, layer_control=2, style_control=3, ltype_control=5, view_control=6, ucs_control=7,
         vport_control=8, appid_control=9, dimstyle_control=0xA, nod=0xC, layer0=0x10, style=0x11, appid=0x12,
         bylayer=0x14, byblock=0x15, continuous=0x16, model=0x1F, paper=0x20, line=0x30, circle=0x31, text=0x32,
         lwpoly=0x33, proxy=0x34, polyline=0x35, vertex1=0x36, vertex2=0x37, vertex3=0x38, seqend=0x39, hatch=0x3A,
         dimension=0x3B, spline=0x3C, ole=0x3D)


def header_rows():
    if VERSION <= 1015:
        table = 'DwgHeaderAC1014_p.h' if VERSION < 1015 else 'DwgHeaderAC1015_p.h'
        return re.findall(r'X\((\w+), (\w+)\)', open(os.path.join(ROOT, 'platform/kit/dwg', table)).read())
    rows = re.findall(r'X\((\w+), (\w+), (\d+), (\d+)\)',
                      open(os.path.join(ROOT, 'platform/kit/dwg/DwgHeaderAC1018_p.h')).read())
    return [(kind, name) for kind, name, first, last in rows if int(first) <= VERSION <= int(last)]


def cmc(w, index):
    """A colour: an index before AC1018; then also an RGB value whose top byte says how (0xC0 by layer,
    0xC1 by block, 0xC3 an index) and a byte of name flags."""
    w.bs(index)
    if VERSION >= 1018:
        method = 0xC0 if index == 256 else 0xC1 if index == 0 else 0xC3
        w.rl(0) if False else w.bl((method << 24) | (index & 0xFF))
        w.rc(0)


def bt(w, v):
    """A thickness: from AC1015 a bit says it is zero."""
    if VERSION >= 1015 and v == 0.0:
        w.b(True)
    else:
        if VERSION >= 1015:
            w.b(False)
        w.bd(v)


def be(w):
    """The extrusion (0,0,1): from AC1015 one bit."""
    if VERSION >= 1015:
        w.b(True)
    else:
        w.bd(0.0), w.bd(0.0), w.bd(1.0)


def header_section():
    rows = header_rows()
    handles = {'_BLOCK_CONTROL': 'block_control', '_LAYER_CONTROL': 'layer_control', '_STYLE_CONTROL': 'style_control',
               '_LINETYPE_CONTROL': 'ltype_control', '_VIEW_CONTROL': 'view_control', '_UCS_CONTROL': 'ucs_control',
               '_VPORT_CONTROL': 'vport_control', '_APPID_CONTROL': 'appid_control',
               '_DIMSTYLE_CONTROL': 'dimstyle_control', '_DICT_NAMED_OBJECTS': 'nod', '_PAPER_SPACE': 'paper',
               '_MODEL_SPACE': 'model', '_BYLAYER': 'bylayer', '_BYBLOCK': 'byblock', '_CONTINUOUS': 'continuous',
               'CLAYER': 'layer0', 'TEXTSTYLE': 'style', 'CELTYPE': 'bylayer'}
    w = Bits()
    for kind, name in rows:
        if kind == 'CMC':
            cmc(w, 256 if name == 'CECOLOR' else 0)
        elif kind == 'RC':
            w.rc(0)
        elif kind == 'BLL':
            w.n(0, 3)
        elif kind == 'B':
            w.b(name in ('FILLMODE', 'REGENMODE', 'PSLTSCALE', 'TILEMODE', 'USRTIMER'))
        elif kind == 'BS':
            w.bs({'LUNITS': 2, 'LUPREC': 4, 'MAXACTVP': 64, 'CECOLOR': 256, 'SPLINETYPE': 6, 'SURFTYPE': 6,
                  'SURFTAB1': 6, 'SURFTAB2': 6, 'ISOLINES': 4, 'TEXTQLTY': 50, 'TSTACKSIZE': 70, 'TSTACKALIGN': 1,
                  'SHADEDGE': 3, 'SHADEDIF': 70, 'DIMATFIT': 3, 'DIMLUNIT': 2, 'DIMALTU': 2, 'DIMDSEP': 46,
                  'ATTMODE': 1, 'SPLINESEGS': 8, 'SURFU': 6, 'SURFV': 6, 'TREEDEPTH': 3020}.get(name, 0))
        elif kind == 'BL':
            w.bl(0x2A1D if name == '_FLAGS' else 0)
        elif kind == 'BD':
            w.bd({'LTSCALE': 1.0, 'TEXTSIZE': 0.2, 'CELTSCALE': 1.0, 'DIMSCALE': 1.0, 'DIMTXT': 0.18,
                  'DIMASZ': 0.18, 'DIMALTF': 25.4, 'DIMLFAC': 1.0, 'DIMTFAC': 1.0, 'DIMGAP': 0.09,
                  'FACETRES': 0.5, 'CMLSCALE': 1.0, 'SKETCHINC': 0.1}.get(name, 0.0))
        elif kind == 'TV':
            w.tv('')
        elif kind == 'H':
            w.h(5, H[handles[name]] if name in handles else (0x40 if name == '_HANDSEED' else 0))
        elif kind == 'P3':
            w.bd(0.0), w.bd(0.0), w.bd(0.0)
        elif kind == 'P2':
            w.rd(0.0), w.rd(0.0)
        elif kind == 'DATE':
            w.bl(2461000), w.bl(0)
    return w.tobytes()


def classes_section():
    w = Bits()
    if VERSION >= 1018:
        w.bs(500), w.rc(0), w.rc(0), w.b(True)  # the highest class number
    w.bs(500), w.bs(0), w.tv('ObjectDBX Classes'), w.tv('AcDbKitProbe'), w.tv('KITPROBE'), w.b(False), w.bs(0x1F2)
    if VERSION >= 1018:
        w.bl(1), w.bs(0), w.bs(0), w.bl(0), w.bl(0)  # objects of the class, versions, two zeros
    return w.tobytes()


def sentinel_section(name, data):
    start, end = SENTINELS[name]
    body = struct.pack('<I', len(data)) + data
    return start + body + struct.pack('<H', crc16(body, 0xC0C1)) + end


def obj(type_, handle, data_fn, handle_fn, entity=False, entmode=2, owner=None):
    """One object: type, the bit size of its data, its handle, no extended data, common data, own data and
    the handle stream."""
    def body(handle_bits):
        w = Bits()
        w.bs(type_)
        if VERSION >= 1015:
            w.rl(handle_bits)
        w.h(0, handle)
        w.bs(0)  # no extended data
        if entity:
            w.b(False)  # no graphics
            if VERSION < 1015:
                w.rl(handle_bits)  # before AC1015 after the common data
            w.n(entmode, 2)
            w.bl(0)  # reactors
            if VERSION < 1015:
                w.b(True)  # linetype by layer
            if VERSION >= 1018:
                w.b(True)  # no extension dictionary
            else:
                w.b(True)  # no links: neighbours are handle +-1
            w.bs(256)  # colour by layer (from AC1018 with flags in its high bits: none)
            w.bd(1.0)
            if VERSION >= 1015:
                w.n(0, 2), w.n(0, 2)  # linetype and plot style by layer
            w.bs(0)  # visible
            if VERSION >= 1015:
                w.rc(29)  # line weight by layer
        else:
            if VERSION < 1015:
                w.rl(handle_bits)
            w.bl(0)
            if VERSION >= 1018:
                w.b(True)  # no extension dictionary
        data_fn(w)
        return w

    size = len(body(0).bits)
    w = body(size)
    assert len(w.bits) == size
    h = Bits()
    xdict = VERSION < 1018  # from AC1018 a flag says there is none
    if entity:
        if entmode == 0:
            h.h(4, owner or H['model'])
        if xdict:
            h.h(3, 0)  # extension dictionary
        h.h(5, H['layer0'])
    else:
        h.h(4, 0)
        if xdict:
            h.h(3, 0)
    handle_fn(h)
    data = Bits()
    data.bits = w.bits + h.bits
    raw = data.tobytes()
    out = ms(len(raw)) + raw
    return out + struct.pack('<H', crc16(out, 0xC0C1))


def nothing(_w):
    pass


def objects():
    items = []

    def control(handle, entries, extra=()):
        def data(w):
            w.bl(len(entries))

        def handles(h):
            for e in entries:
                h.h(2, e)
            for e in extra:
                h.h(3, e)
        return handle, obj({1: 0x30, 2: 0x32, 3: 0x34, 5: 0x38, 6: 0x3C, 7: 0x3E, 8: 0x40, 9: 0x42, 0xA: 0x44}[handle],
                           handle, data, handles)

    items.append(control(H['block_control'], [], (H['model'], H['paper'])))
    items.append(control(H['layer_control'], [H['layer0']]))
    items.append(control(H['style_control'], [H['style']]))
    items.append(control(H['ltype_control'], [H['continuous']], (H['byblock'], H['bylayer'])))
    for c in ('view_control', 'ucs_control', 'vport_control', 'dimstyle_control'):
        items.append(control(H[c], []))
    items.append(control(H['appid_control'], [H['appid']]))

    def record(name, own, handles_after=nothing):
        def data(w):
            w.tv(name), w.b(False), w.bs(0), w.b(False)
            own(w)

        def handles(h):
            h.h(5, 0)
            handles_after(h)
        return data, handles

    def layer_flags(w):
        if VERSION >= 1015:
            w.bs(16)
        else:
            w.b(False), w.b(True), w.b(False), w.b(False)  # frozen, on, frozen in new viewports, locked

    def layer_handles(h):
        if VERSION >= 1015:
            h.h(5, 0)  # plot style
        h.h(5, H['continuous'])
    d, h = record('0', lambda w: (layer_flags(w), cmc(w, 7)), layer_handles)
    items.append((H['layer0'], obj(0x33, H['layer0'], d, h)))
    d, h = record('Standard', lambda w: (w.b(False), w.b(False), w.bd(0.0), w.bd(1.0), w.bd(0.0), w.rc(0),
                                          w.bd(0.2), w.tv('txt'), w.tv('')))
    items.append((H['style'], obj(0x35, H['style'], d, h)))
    d, h = record('ACAD', lambda w: w.rc(0))
    items.append((H['appid'], obj(0x43, H['appid'], d, h)))
    for name, key in (('ByLayer', 'bylayer'), ('ByBlock', 'byblock'), ('Continuous', 'continuous')):
        d, h = record(name, lambda w: (w.tv(''), w.bd(0.0), w.rc(65), w.rc(0), w.raw(bytes(256))))
        items.append((H[key], obj(0x39, H[key], d, h)))
    for name, key in (('*Model_Space', 'model'), ('*Paper_Space', 'paper')):
        first, last = (H['line'], H['proxy']) if key == 'model' else (0, 0)
        owned = [H[k] for k in ('line', 'circle', 'text', 'lwpoly', 'proxy')] if key == 'model' else []

        def own(w, owned=owned):
            w.b(False), w.b(False), w.b(False), w.b(False)
            if VERSION >= 1015:
                w.b(True)  # loaded
            if VERSION >= 1018:
                w.bl(len(owned))  # from AC1018 the block lists its entities
            w.bd(0.0), w.bd(0.0), w.bd(0.0), w.tv('')
            if VERSION >= 1015:
                w.rc(0), w.tv(''), w.bl(0)  # no inserts, description, preview

        def after(h, first=first, last=last, owned=owned):
            h.h(3, 0)  # the BLOCK entity
            if VERSION >= 1018:
                for e in owned:
                    h.h(4, e)
            else:
                h.h(4, first), h.h(4, last)
            h.h(3, 0)  # the ENDBLK entity
            if VERSION >= 1015:
                h.h(5, 0)  # the layout
        d, h = record(name, own, after)
        items.append((H[key], obj(0x31, H[key], d, h)))

    def nod_data(w):
        w.bl(0)
        if VERSION == 1014:
            w.rc(0)
        if VERSION >= 1015:
            w.bs(1), w.rc(0)
    items.append((H['nod'], obj(0x2A, H['nod'], nod_data, nothing)))

    def line(w):
        if VERSION < 1015:
            for c in (1.0, 2.0, 0.0, 4.0, 2.0, 0.0):
                w.bd(c)
        else:
            w.b(True), w.rd(1.0), w.n(3, 2), w.rd(4.0), w.rd(2.0), w.n(0, 2)
        bt(w, 0.0), be(w)
    items.append((H['line'], obj(0x13, H['line'], line, nothing, entity=True)))

    def circle(w):
        w.bd(5.0), w.bd(5.0), w.bd(0.0), w.bd(2.5), bt(w, 0.0), be(w)
    items.append((H['circle'], obj(0x12, H['circle'], circle, nothing, entity=True)))

    def text(w):
        if VERSION < 1015:  # every value in full
            w.bd(0.0), w.rd(1.0), w.rd(2.0), w.rd(1.0), w.rd(2.0), be(w), bt(w, 0.0), w.bd(0.0), w.bd(0.5)
            w.bd(2.5), w.bd(1.0)
        else:
            w.rc(0xFF - 0x08 - 0x20), w.rd(1.0), w.rd(2.0), w.b(True), w.b(True), w.rd(0.5), w.rd(2.5)
        w.tv('corpus'), w.bs(0), w.bs(0), w.bs(0)
    items.append((H['text'], obj(0x01, H['text'], text, lambda h: h.h(5, H['style']), entity=True)))

    def lwpoly(w):
        w.bs(16 | 512), w.bl(3), w.bl(3)
        if VERSION < 1015:  # every point in full
            w.rd(0.0), w.rd(0.0), w.rd(10.0), w.rd(0.0), w.rd(10.0), w.rd(10.0)
        else:
            w.rd(0.0), w.rd(0.0), w.n(3, 2), w.rd(10.0), w.n(3, 2), w.rd(0.0), w.n(3, 2), w.rd(10.0), w.n(3, 2), w.rd(10.0)
        w.bd(0.5), w.bd(0.0), w.bd(0.0)
    items.append((H['lwpoly'], obj(0x4D, H['lwpoly'], lwpoly, nothing, entity=True)))

    def proxy(w):
        w.raw(b'kit proxy data')
    items.append((H['proxy'], obj(500, H['proxy'], proxy, nothing, entity=True)))
    items += decoded_kinds()
    return items


def decoded_kinds():
    """Entities of the further decoded kinds, after the block's chain (the reader takes them in handle order):
    a 2D polyline with three vertices and its end marker, a hatch bounded by two lines and an arc, a linear
    dimension, a spline and an OLE frame (an entity of a fixed type the reader keeps raw)."""
    items = []

    def polyline(w):
        w.bs(1), w.bs(0), w.bd(0.0), w.bd(0.0), bt(w, 0.0), w.bd(0.0), be(w)  # closed, no widths
        if VERSION >= 1018:
            w.bl(3)  # the vertices it owns

    def polyline_handles(h):
        # before AC1018 the first and last vertex, then every vertex
        for key in ('vertex1', 'vertex3') if VERSION < 1018 else ('vertex1', 'vertex2', 'vertex3'):
            h.h(4, H[key])
        h.h(3, H['seqend'])
    items.append((H['polyline'], obj(0x0F, H['polyline'], polyline, polyline_handles, entity=True)))
    for key, (x, y, bulge) in (('vertex1', (0.0, 0.0, 0.5)), ('vertex2', (10.0, 0.0, 0.0)),
                               ('vertex3', (10.0, 5.0, 0.0))):
        def vertex(w, x=x, y=y, bulge=bulge):
            w.rc(0), w.bd(x), w.bd(y), w.bd(0.0), w.bd(0.0), w.bd(0.0), w.bd(bulge), w.bd(0.0)
        items.append((H[key], obj(0x0A, H[key], vertex, nothing, entity=True, entmode=0, owner=H['polyline'])))
    items.append((H['seqend'], obj(0x06, H['seqend'], nothing, nothing, entity=True, entmode=0,
                                   owner=H['polyline'])))

    def hatch(w):
        if VERSION >= 1018:  # no gradient
            w.bl(0), w.bl(0), w.bd(0.0), w.bd(0.0), w.bl(0), w.bd(0.0), w.bl(0), w.tv('')
        w.bd(0.0), w.bd(0.0), w.bd(0.0), w.bd(1.0), w.tv('SOLID'), w.b(True), w.b(False)
        w.bl(1), w.bl(1), w.bl(3)  # one external loop of three edges
        w.rc(1), w.rd(0.0), w.rd(0.0), w.rd(10.0), w.rd(0.0)
        # the arc from (10,0) through (15,5) to (10,10), counter-clockwise
        w.rc(2), w.rd(10.0), w.rd(5.0), w.bd(5.0), w.bd(1.5 * math.pi), w.bd(0.5 * math.pi), w.b(True)
        w.rc(1), w.rd(10.0), w.rd(10.0), w.rd(0.0), w.rd(0.0)
        w.bl(0)  # no boundary objects
        w.bs(0), w.bs(1)  # normal style, predefined pattern
        w.bl(1), w.rd(1.0), w.rd(1.0)  # one seed point
    items.append((H['hatch'], obj(0x4E, H['hatch'], hatch, nothing, entity=True)))

    def dimension(w):
        w.bd(0.0), w.bd(0.0), w.bd(1.0), w.rd(5.0), w.rd(7.0), w.bd(0.0), w.rc(1), w.tv(''), w.bd(0.0), w.bd(0.0)
        w.bd(1.0), w.bd(1.0), w.bd(1.0), w.bd(0.0)
        if VERSION >= 1015:
            w.bs(5), w.bs(1), w.bd(1.0), w.bd(10.0)  # attachment, line spacing, measurement
        w.rd(0.0), w.rd(0.0)
        for p in ((0.0, 0.0, 0.0), (10.0, 0.0, 0.0), (10.0, 6.0, 0.0)):  # extension lines, dimension line
            for c in p:
                w.bd(c)
        w.bd(0.0), w.bd(0.0)
    items.append((H['dimension'], obj(0x15, H['dimension'], dimension, lambda h: (h.h(5, 0), h.h(5, 0)),
                                      entity=True)))

    def spline(w):
        w.bl(1), w.bl(3), w.b(False), w.b(False), w.b(False), w.bd(1e-10), w.bd(1e-10), w.bl(8), w.bl(4), w.b(False)
        for k in (0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0):
            w.bd(k)
        for p in ((0.0, 0.0), (1.0, 2.0), (3.0, 2.0), (4.0, 0.0)):
            w.bd(p[0]), w.bd(p[1]), w.bd(0.0)
    items.append((H['spline'], obj(0x24, H['spline'], spline, nothing, entity=True)))

    def ole_frame(w):
        w.bs(2)  # embedded
        if VERSION >= 1015:
            w.bs(0)  # model-space tile mode
        w.bl(len(OLE_DATA)), w.raw(OLE_DATA)
        if VERSION >= 1015:
            w.rc(0)
    items.append((H['ole'], obj(0x4A, H['ole'], ole_frame, nothing, entity=True)))
    return items


# The OLE frame's data: the reader keeps it as it stands.
OLE_DATA = b'kit OLE frame bytes'



def object_map(placed):
    page = b''
    last_handle = last_offset = 0
    for handle, offset in sorted(placed):
        page += mc(handle - last_handle, False) + mc(offset - last_offset, True)
        last_handle, last_offset = handle, offset
    body = struct.pack('>H', len(page) + 2) + page
    out = body + struct.pack('>H', crc16(body, 0xC0C1))
    empty = struct.pack('>H', 2)
    return out + empty + struct.pack('>H', crc16(empty, 0xC0C1))


def second_header(at):
    """The second file header after the object map: its sentinels around RL size and data; the data starts
    with the header's own address and the version tag."""
    w = Bits()
    w.bl(at)
    for c in b'AC%d' % min(VERSION, 1015):
        w.rc(c)
    data = w.tobytes()
    return (bytes.fromhex('D47B21CE28939FBF53244009123CAA01') + struct.pack('<I', len(data) + 4) + data +
            bytes.fromhex('2B84DE31D76C6040ACDBBFF6EDC355FE'))


def drawing():
    header = sentinel_section('header', header_section())
    classes = sentinel_section('classes', classes_section())
    locators_at = 0x19
    count = 5
    start = locators_at + count * 9 + 2 + 16
    header_at = start
    classes_at = header_at + len(header)
    body = header + classes
    placed = []
    for handle, data in objects():
        placed.append((handle, start + len(body)))
        body += data
    omap = object_map(placed)
    map_at = start + len(body)
    body += omap
    body += second_header(start + len(body))
    template_at = start + len(body)
    body += b'\0\0\1\0'
    fh = bytearray(b'AC%d' % VERSION + bytes([0, 0, 0, 0, 0, 15, 1]))
    fh += struct.pack('<I', 0) + b'\x1f\x08' + struct.pack('<H', 30) + struct.pack('<I', count)
    locs = [(0, header_at, len(header)), (1, classes_at, len(classes)), (2, map_at, len(omap)), (3, 0, 0),
            (4, template_at, 4)]
    for number, seeker, size in locs:
        fh += struct.pack('<BII', number, seeker, size)
    fh += struct.pack('<H', crc16(bytes(fh), 0) ^ 0x3CC4)
    fh += FILE_HEADER_END
    assert len(fh) == start
    return bytes(fh) + body


# ---- the paged container of AC1018 ----

def compress(data):
    """The LZ77 variant: a first literal run, then copies (near: 0x40-0xFF; up to 16 KiB back: 0x20-0x3F)
    each followed by up to three literals in its own bits or by a literal run, and the end code 0x11."""
    out = bytearray()

    def literal_length(count):
        if count <= 0x12:
            out.append(count - 3)
        else:
            out.append(0)
            long_length(count - 0x12)

    def long_length(v):
        while v > 0xFF:
            out.append(0)
            v -= 0xFF
        out.append(v)

    at = start = 0
    pending = None  # (length, distance) of the copy whose literals are not yet written
    while at < len(data):
        best = (0, 0)
        if pending is not None or at - start >= 4:
            for d in range(1, min(at, 0x4000) + 1):
                n = 0
                while at + n < len(data) and n < 200 and data[at + n] == data[at + n - d]:
                    n += 1
                if n > best[0]:
                    best = (n, d)
        if best[0] < 3:
            at += 1
            continue
        flush(out, data, start, at, pending, literal_length, long_length)
        pending = best
        at += best[0]
        start = at
    flush(out, data, start, len(data), pending, literal_length, long_length)
    out += b'\x11\x00\x00'
    return bytes(out)


def flush(out, data, start, end, pending, literal_length, long_length):
    count = end - start
    if pending is not None:
        n, d = pending
        lit = count if count <= 3 else 0
        if d <= 0x400 and n <= 14:
            out.append(((n + 1) << 4) | (((d - 1) & 3) << 2) | lit)
            out.append((d - 1) >> 2)
        else:
            if n <= 0x21:
                out.append(n + 0x1E)
            else:
                out.append(0x20)
                long_length(n - 0x21)
            out.append((((d - 1) & 0x3F) << 2) | lit)
            out.append((d - 1) >> 6)
        if count > 3:
            literal_length(count)
    elif count:
        literal_length(count)
    out += data[start:end]


def checksum(data, seed):
    """The pages' checksum: two running sums modulo 0xFFF1, as the reader checks it."""
    a, b = seed & 0xFFFF, seed >> 16
    for v in data:
        a = (a + v) % 0xFFF1
        b = (b + a) % 0xFFF1
    return (b << 16) | a


def encipher_header(plain):
    seed, out = 1, bytearray()
    for c in plain:
        seed = (seed * 0x343FD + 0x269EC3) & 0xFFFFFFFF
        out.append(c ^ ((seed >> 16) & 0xFF))
    return bytes(out)


def system_page(kind, data):
    packed = compress(data)
    head = struct.pack('<IIIII', kind, len(data), len(packed), 2, 0)
    total = checksum(packed, checksum(head, 0))
    return struct.pack('<IIIII', kind, len(data), len(packed), 2, total) + packed


def paged_drawing(sections):
    """sections: (name, bytes) in order; each becomes one compressed data page."""
    body = bytearray()
    address = 0x100
    pages = []  # (number, size)
    descriptions = b''
    for number, (name, data) in enumerate(sections, start=1):
        packed = compress(data)
        size = 32 + len(packed) + (-(32 + len(packed)) % 32)
        head = struct.pack('<8I', 0x4163043B, number, len(packed), size, 0, 0, 0, checksum(packed, 0))
        fields = list(struct.unpack('<8I', head))
        fields[6] = checksum(head, fields[7])
        mask = 0x4164536B ^ address
        body += struct.pack('<8I', *(f ^ mask for f in fields)) + packed + bytes(size - 32 - len(packed))
        pages.append((number, size))
        descriptions += struct.pack('<QIIIIIII', len(data), 1, 0x7400, 1, 2, number, 0, 0)[:32]
        descriptions += name.encode('ascii').ljust(64, b'\0')
        descriptions += struct.pack('<IIQ', number, len(packed), 0)
        address += size
    count = len(sections)
    section_map = struct.pack('<5I', count, 2, 0x7400, 0, count) + descriptions
    map_number = count + 1
    smap = system_page(0x4163003B, section_map)
    smap += bytes(-len(smap) % 32)
    pages.append((map_number, len(smap)))
    body += smap
    page_map_at = address + len(smap)
    page_map_number = count + 2
    # The page map lists itself: its size is known once written, so make it twice.
    for _ in range(2):
        entries = b''.join(struct.pack('<II', n, s) for n, s in pages + [(page_map_number, 0)])
        pmap = system_page(0x41630E3B, entries)
        pmap += bytes(-len(pmap) % 32)
        pages_with_map = pages + [(page_map_number, len(pmap))]
        entries = b''.join(struct.pack('<II', n, s) for n, s in pages_with_map)
        pmap = system_page(0x41630E3B, entries)
        pmap += bytes(-len(pmap) % 32)
    body += pmap
    second = bytearray(b'AcFssFcAJMB\0' + bytes(0x6C - 12))
    struct.pack_into('<III', second, 0x0C, 0, 0x6C, 4)
    struct.pack_into('<I', second, 0x28, page_map_number)
    struct.pack_into('<Q', second, 0x2C, 0x100 + len(body))
    struct.pack_into('<I', second, 0x40, len(pages_with_map))
    struct.pack_into('<III', second, 0x44, 0x20, 0x80, 0x40)
    struct.pack_into('<IQI', second, 0x50, page_map_number, page_map_at - 0x100, map_number)
    struct.pack_into('<II', second, 0x60, len(pages_with_map), 0)
    struct.pack_into('<I', second, 0x68, zlib.crc32(bytes(second)))
    fh = bytearray(b'AC1018' + bytes([0, 0, 0, 0, 0, 0, 3]))
    fh += struct.pack('<I', 0) + b'\x1f\x08' + struct.pack('<H', 30) + bytes(3)
    fh += struct.pack('<III', 0, 0, 0)  # not enciphered; summary information, VBA project
    fh += struct.pack('<II', 0, 0x80)
    fh = bytes(fh).ljust(0x80, b'\0') + encipher_header(bytes(second))
    return fh.ljust(0x100, b'\0') + bytes(body)


# ---- the AC1021 container ----

def gf_mul(a, b, primitive):
    r = 0
    while b:
        if b & 1:
            r ^= a
        a <<= 1
        if a & 0x100:
            a ^= primitive
        b >>= 1
    return r


def gf_pow(a, n, primitive):
    r = 1
    for _ in range(n):
        r = gf_mul(r, a, primitive)
    return r


def rs_word(data, primitive, parity):
    """A 255-byte word: `data` (255 - parity bytes) then parity; byte j is the coefficient of x^j and the
    word vanishes at a^1 ... a^parity. Computed on the reversed word (data as the high coefficients), whose
    roots are the inverses a^-1 ... a^-parity."""
    inverse = gf_pow(2, 254, primitive)
    g = [1]  # highest coefficient first
    for i in range(1, parity + 1):
        root = gf_pow(inverse, i, primitive)
        g = [a ^ gf_mul(b, root, primitive) for a, b in zip(g + [0], [0] + g)]
    remainder = list(data) + [0] * parity
    for k in range(len(data)):
        factor = remainder[k]
        if factor:
            for j in range(1, len(g)):
                remainder[k + j] ^= gf_mul(g[j], factor, primitive)
    return bytes(data) + bytes(remainder[len(data):])


def rs_encode(data, data_bytes, primitive, parity):
    words = max(1, -(-len(data) // data_bytes))
    padded = bytes(data).ljust(words * data_bytes, b'\0')
    coded = [rs_word(padded[w * data_bytes:(w + 1) * data_bytes], primitive, parity) for w in range(words)]
    return bytes(coded[w][j] for j in range(255) for w in range(words))


# The stored order of a literal run's last 1-31 bytes: pieces (source offset, kind) in output order;
# kinds 1-3 reversed, 4 and 8 in order, 16 as two swapped halves.
TAILS = {1: [(0, 1)], 2: [(0, 2)], 3: [(0, 3)], 4: [(0, 4)], 5: [(4, 1), (0, 4)], 6: [(5, 1), (1, 4), (0, 1)],
         7: [(5, 2), (1, 4), (0, 1)], 8: [(0, 8)], 9: [(8, 1), (0, 8)], 10: [(9, 1), (1, 8), (0, 1)],
         11: [(9, 2), (1, 8), (0, 1)], 12: [(8, 4), (0, 8)], 13: [(12, 1), (8, 4), (0, 8)],
         14: [(13, 1), (9, 4), (1, 8), (0, 1)], 15: [(13, 2), (9, 4), (1, 8), (0, 1)], 16: [(0, 16)],
         17: [(9, 8), (8, 1), (0, 8)], 18: [(17, 1), (1, 16), (0, 1)], 19: [(16, 3), (0, 16)],
         20: [(16, 4), (8, 8), (0, 8)], 21: [(20, 1), (16, 4), (8, 8), (0, 8)], 22: [(20, 2), (16, 4), (8, 8), (0, 8)],
         23: [(20, 3), (16, 4), (8, 8), (0, 8)], 24: [(16, 8), (0, 16)], 25: [(17, 8), (16, 1), (0, 16)],
         26: [(25, 1), (17, 8), (16, 1), (0, 16)], 27: [(25, 2), (17, 8), (16, 1), (0, 16)],
         28: [(24, 4), (16, 8), (8, 8), (0, 8)], 29: [(28, 1), (24, 4), (16, 8), (8, 8), (0, 8)],
         30: [(28, 2), (24, 4), (16, 8), (8, 8), (0, 8)], 31: [(30, 1), (26, 4), (18, 8), (10, 8), (2, 8), (0, 2)]}


def tail_order(n):
    order = []
    for at, kind in TAILS[n]:
        if kind < 4:
            order += [at + kind - 1 - i for i in range(kind)]
        elif kind == 16:
            order += [at + 8 + i for i in range(8)] + [at + i for i in range(8)]
        else:
            order += [at + i for i in range(kind)]
    return order


def compress21(data):
    """One literal run (at least 8 bytes): its length code, then its bytes in their stored order."""
    assert len(data) >= 8
    n = len(data)
    if n < 0x17:
        out = bytearray([n - 8])
    else:
        out = bytearray([0x0F])
        rest = n - 0x17
        if rest < 0xFF:
            out.append(rest)
        else:
            out.append(0xFF)
            rest -= 0xFF
            while rest >= 0xFFFF:
                out += struct.pack('<H', 0xFFFF)
                rest -= 0xFFFF
            out += struct.pack('<H', rest)
    whole = n // 32 * 32
    for at in range(0, whole, 32):
        for group in range(3, -1, -1):
            out += data[at + 8 * group:at + 8 * group + 8]
    tail = data[whole:]
    stored = bytearray(len(tail))
    if tail:
        for i, source in enumerate(tail_order(len(tail))):
            stored[source] = tail[i]
    return bytes(out + stored)


def page21(data, data_bytes, primitive, parity):
    coded = rs_encode(data, data_bytes, primitive, parity)
    return coded + bytes(-len(coded) % 32)


def ac1021_drawing(sections, maps=None):
    """sections: (name, bytes) in order; each becomes one stored data page of 251-byte words. `maps`, when
    given, gets the file places of the section map's and the page map's pages."""
    body = bytearray()
    pages = []  # (number, size)
    descriptions = b''
    for number, (name, data) in enumerate(sections, start=1):
        page = page21(data, 251, 0x11D, 4)
        body += page
        pages.append((number, len(page)))
        label = (name + '\0').encode('utf-16-le')
        descriptions += struct.pack('<8Q', len(data), 0xF800, 0, 0, len(label), 0, 4, 1) + label
        descriptions += struct.pack('<7Q', 0, len(data), number, len(data), len(data), 0, 0)
    map_number = len(sections) + 1
    section_map = compress21(descriptions)
    page = page21(section_map, 239, 0x169, 16)
    pages.append((map_number, len(page)))
    section_map_at = len(body)
    body += page
    page_map_at = len(body)
    page_map_number = map_number + 1
    for _ in range(2):  # the page map lists itself with its own size
        entries = b''.join(struct.pack('<qq', s, n) for n, s in pages + [(page_map_number, 0)])
        page = page21(compress21(entries), 239, 0x169, 16)
        entries = b''.join(struct.pack('<qq', s, n) for n, s in pages + [(page_map_number, len(page))])
        page_map = compress21(entries)
        page = page21(page_map, 239, 0x169, 16)
    body += page
    second = bytearray(0x110)
    struct.pack_into('<QQ', second, 0, 0x70, 0x480 + len(body))
    struct.pack_into('<Q', second, 0x18, 1)  # the page map's data once
    struct.pack_into('<QQ', second, 0x38, page_map_at, page_map_number)
    struct.pack_into('<QQQQ', second, 0x50, len(page_map), len(entries), len(pages) + 1, page_map_number)
    struct.pack_into('<QQQQ', second, 0x70, 0x20, 0x40, 0, 0xF800)
    struct.pack_into('<QQQ', second, 0x90, 4, 1, len(sections) + 1)
    struct.pack_into('<QQ', second, 0xB0, len(section_map), 0)
    struct.pack_into('<QQ', second, 0xC0, map_number, len(descriptions))
    struct.pack_into('<QQ', second, 0xD8, 1, 0)
    struct.pack_into('<Q', second, 0xE8, 0x60100)
    packed = compress21(bytes(second))
    coded = struct.pack('<QQQii', 0, 0, 0, len(packed), 0) + packed
    fh = bytearray(b'AC1021' + bytes([0, 0, 0, 0, 0, 0, 3]))
    fh += struct.pack('<I', 0) + b'\x1f\x08' + struct.pack('<H', 30) + bytes(3)
    fh += struct.pack('<III', 0, 0, 0)  # not enciphered; summary information, VBA project
    fh += struct.pack('<II', 0, 0x80)
    fh = bytes(fh).ljust(0x80, b'\0') + rs_encode(coded.ljust(3 * 239, b'\0'), 239, 0x169, 16)
    if maps is not None:
        maps += [0x480 + section_map_at, 0x480 + page_map_at]
    return fh.ljust(0x480, b'\0') + bytes(body)


def paged_sections():
    header = sentinel_section('header', header_section())
    classes = sentinel_section('classes', classes_section())
    body = b''
    placed = []
    for handle, data in objects():
        placed.append((handle, len(body)))
        body += data
    return [('AcDb:Header', header), ('AcDb:Classes', classes), ('AcDb:Handles', object_map(placed)),
            ('AcDb:AcDbObjects', body), ('AcDb:Template', b'\0\0\1\0')]


def paged():
    return paged_drawing(paged_sections())


def without_maps(data):
    """`data` (a paged file) with the page types of its page map and section map overwritten."""
    head, seed = bytearray(0x6C), 1
    for i in range(0x6C):
        seed = (seed * 0x343FD + 0x269EC3) & 0xFFFFFFFF
        head[i] = data[0x80 + i] ^ ((seed >> 16) & 0xFF)
    page_map = struct.unpack('<Q', bytes(head[0x54:0x5C]))[0] + 0x100
    section_map = data.find(struct.pack('<I', 0x4163003B), 0x100)
    damaged = bytearray(data)
    for at in (page_map, section_map):
        damaged[at:at + 4] = b'\xff\xff\xff\xff'
    return bytes(damaged)


def main():
    global VERSION
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    VERSION = 1018
    data = paged()
    with open(os.path.join(out, 'minimal_ac1018.dwg'), 'wb') as f:
        f.write(data)
    # Cut short (the maps, written last, are lost) and with both maps' page types broken: recovery walks
    # the file for the pages and takes the sections by their content.
    with open(os.path.join(out, 'minimal_ac1018_cut.dwg'), 'wb') as f:
        f.write(data[:len(data) * 9 // 10])
    with open(os.path.join(out, 'minimal_ac1018_maps_lost.dwg'), 'wb') as f:
        f.write(without_maps(data))
    maps = []
    coded = ac1021_drawing(paged_sections(), maps)
    with open(os.path.join(out, 'container_ac1021.dwg'), 'wb') as f:
        f.write(coded)
    # Cut short (this container keeps both maps at its end, with no copies) and with the first bytes of both
    # maps' code words changed: recovery finds the pages by their words and the sections by their content.
    with open(os.path.join(out, 'container_ac1021_cut.dwg'), 'wb') as f:
        f.write(coded[:len(coded) * 9 // 10])
    damaged = bytearray(coded)
    for at in maps:
        damaged[at:at + 16] = b'\xff' * 16
    with open(os.path.join(out, 'container_ac1021_maps_lost.dwg'), 'wb') as f:
        f.write(bytes(damaged))
    for VERSION in (1012, 1014):
        with open(os.path.join(out, 'minimal_ac%d.dwg' % VERSION), 'wb') as f:
            f.write(drawing())
    VERSION = 1015
    data = drawing()
    with open(os.path.join(out, 'minimal_ac1015.dwg'), 'wb') as f:
        f.write(data)
    # The same drawing cut short inside the objects and inside the object map.
    with open(os.path.join(out, 'minimal_ac1015_cut.dwg'), 'wb') as f:
        f.write(data[:len(data) * 2 // 3])


if __name__ == '__main__':
    main()
