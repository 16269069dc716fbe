// The DWG reader's objects in handle order: each object's size, type and common data (extended data,
// reactors, the entity's graphics and properties, the handle stream), the decoder its class chooses, the
// raw form kept for classes without one, and the placing of objects and entities in the database.
#include "kit/dwg/DwgReader_p.h"

namespace kitdwg::reading {

//! Names of the object types with fixed numbers (below 500).
const char* fixedTypeName(unsigned type) {
  // Indexed by the type number itself, so each entry must stay at its place: TEXT is 1, LWPOLYLINE
  // 77 and LAYOUT 82. The empty strings hold the places of numbers without a name; dropping one
  // would rename the types after it.
  static const char* const kNames[] = {"",
                                       "TEXT",
                                       "ATTRIB",
                                       "ATTDEF",
                                       "BLOCK",
                                       "ENDBLK",
                                       "SEQEND",
                                       "INSERT",
                                       "MINSERT",
                                       "",
                                       "VERTEX_2D",
                                       "VERTEX_3D",
                                       "VERTEX_MESH",
                                       "VERTEX_PFACE",
                                       "VERTEX_PFACE_FACE",
                                       "POLYLINE_2D",
                                       "POLYLINE_3D",
                                       "ARC",
                                       "CIRCLE",
                                       "LINE",
                                       "DIMENSION_ORDINATE",
                                       "DIMENSION_LINEAR",
                                       "DIMENSION_ALIGNED",
                                       "DIMENSION_ANG3PT",
                                       "DIMENSION_ANG2LN",
                                       "DIMENSION_RADIUS",
                                       "DIMENSION_DIAMETER",
                                       "POINT",
                                       "3DFACE",
                                       "POLYLINE_PFACE",
                                       "POLYLINE_MESH",
                                       "SOLID",
                                       "TRACE",
                                       "SHAPE",
                                       "VIEWPORT",
                                       "ELLIPSE",
                                       "SPLINE",
                                       "REGION",
                                       "3DSOLID",
                                       "BODY",
                                       "RAY",
                                       "XLINE",
                                       "DICTIONARY",
                                       "OLEFRAME",
                                       "MTEXT",
                                       "LEADER",
                                       "TOLERANCE",
                                       "MLINE",
                                       "BLOCK_CONTROL",
                                       "BLOCK_HEADER",
                                       "LAYER_CONTROL",
                                       "LAYER",
                                       "STYLE_CONTROL",
                                       "STYLE",
                                       "",
                                       "",
                                       "LTYPE_CONTROL",
                                       "LTYPE",
                                       "",
                                       "",
                                       "VIEW_CONTROL",
                                       "VIEW",
                                       "UCS_CONTROL",
                                       "UCS",
                                       "VPORT_CONTROL",
                                       "VPORT",
                                       "APPID_CONTROL",
                                       "APPID",
                                       "DIMSTYLE_CONTROL",
                                       "DIMSTYLE",
                                       "VP_ENT_HDR_CONTROL",
                                       "VP_ENT_HDR",
                                       "GROUP",
                                       "MLINESTYLE",
                                       "OLE2FRAME",
                                       "DUMMY",
                                       "LONG_TRANSACTION",
                                       "LWPOLYLINE",
                                       "HATCH",
                                       "XRECORD",
                                       "ACDBPLACEHOLDER",
                                       "VBA_PROJECT",
                                       "LAYOUT"};
  // A number from 83 to 499 gives the same empty name as a gap in the table. That is no failure:
  // the empty name finds no decoder in `decodeKnown`, so the object ends in `keepRaw`.
  return type < std::size(kNames) ? kNames[type] : "";
}

//! Fixed types that are entities: the first 47 but the unused 9 and DICTIONARY, OLE2FRAME, LWPOLYLINE and
//! HATCH.
bool isFixedEntity(unsigned type) {
  // 0x4A, 0x4D and 0x4E are 74, 77 and 78 in the table of `fixedTypeName`. The answer picks the
  // layout `decodeObject` reads next, so a wrong one would misread the common data and the
  // handles, not just misfile the object.
  return (type >= 1 && type <= 47 && type != 9 && type != 42) || type == 0x4A || type == 0x4D || type == 0x4E;
}

// Reads the objects in the order of `m_map`, which must be filled before. In a strict read the
// first fault ends the whole read; in recovery it costs one object, which is counted and traced.
// Exceptions other than `DwgFault` leave the loop in both modes.
void Reader::readObjects() {
  m_handleOf.reserve(m_map.size());
  for (const auto& [handle, offset] : m_map) {
    try {
      readObject(handle, offset);
    } catch (const DwgFault& f) {
      if (!m_recover) throw;
      ++m_skippedObjects;
      odTrace(u"DWG recovery: object %llX left out (%ls at offset %llu: %ls)\n",
              static_cast<unsigned long long>(handle), OdString::fromUtf8(f.section).c_str(),
              static_cast<unsigned long long>(f.offset), OdString::fromUtf8(f.what).c_str());
    }
  }
}

// Measures the object at `offset`, checks its bounds and CRC, then hands its data to
// `decodeObject`. The bytes are: size, from AC1024 the handle stream's size, `size` bytes of data,
// two bytes of CRC. `offset` must lie below `m_objSize`, or the subtraction for `head` would wrap;
// both `readMapPages` and `findObjectsByWalking` add such offsets only.
void Reader::readObject(std::uint64_t handle, std::size_t offset) {
  const std::uint8_t* const data = m_objData;
  BitReader head(data + offset, m_objSize - offset);
  std::uint32_t size = 0;
  try {
    size = head.readMS();
    // Kept in a member for `splitHandles`, which needs it while this same object is decoded; the
    // next object overwrites it.
    m_handleStreamBits = m_version >= 1024 ? head.readMC() : 0;
  } catch (const BitOverrun&) {
    fail("objects", offset, "object size runs past the end of the data");
  }
  // `size` counts from here: neither the size fields nor the CRC are part of it.
  const std::size_t start = offset + head.bitPosition() / 8;
  // Written as subtractions so that no sum can overflow, and the second is reached only when the
  // first has shown that it cannot wrap. The 2 is the CRC: with 100 bytes left from `start`, a
  // size of 98 passes and 99 fails.
  if (size > m_objSize - start || m_objSize - start - size < 2) {
    fail("objects", offset, "object size " + std::to_string(size) + " runs past the end of the data");
  }
  // Low byte first, unlike the CRC of an object map page, which `readMapPages` takes high byte
  // first.
  const std::uint16_t stored = static_cast<std::uint16_t>(data[start + size] | (data[start + size + 1] << 8));
  // The CRC covers the size fields too, hence the start at `offset` and the length `start - offset
  // + size`. Recovery goes on to decode an object whose CRC differs, as its data may still be
  // readable.
  if (crc16(data + offset, start - offset + size, 0xC0C1) != stored && !m_recover) {
    fail("objects", start + size, "CRC mismatch of object " + hex(handle));
  }
  ObjectData o;
  o.offset = offset;
  // Bounded to the object's own data, so a decoder that reads too far gets a `BitOverrun` instead
  // of the CRC or the next object.
  BitReader bits(data + start, size);
  bits.setVersion(m_version);
  try {
    decodeObject(o, bits, size, handle);
  } catch (const BitOverrun& e) {
    // `o` is declared outside the try so that the message can name the type; the name is still
    // empty when the overrun comes before the type is looked up. `e.bit` counts from the start of
    // the data: bit 100 is reported as byte `start + 12`.
    fail("objects", start + e.bit / 8, "object " + hex(handle) + " (" + o.typeName + ") runs past its data");
  }
  // Asked once decoding is over, because the count grows as numbers are read. `xrecordChain` adds
  // what its own reader met to this one, so those are included.
  if (bits.nonFinite()) nonFiniteNumbers(bits, start, "object " + hex(handle) + " (" + o.typeName + ")");
}

//! NaN and infinities where numbers belong fail a strict read naming the place; recovery has read them
//! as 0 and says so.
void Reader::nonFiniteNumbers(const BitReader& r, std::size_t sectionStart, const std::string& where) {
  if (!m_recover) fail("objects", sectionStart + r.firstNonFiniteBit() / 8, "non-finite number in " + where);
  m_nonFinite += r.nonFinite();
  odTrace(u"DWG recovery: %u non-finite numbers in %ls read as 0\n", r.nonFinite(), OdString::fromUtf8(where).c_str());
}

// Upper-case digits without prefix or leading zeros: 255 gives "FF". Sixteen digits and the
// terminator are the longest result, well within the buffer.
std::string Reader::hex(std::uint64_t h) {
  char b[24];
  std::snprintf(b, sizeof b, "%llX", static_cast<unsigned long long>(h));
  return b;
}

// Splits the object into data, texts and handles, reads the part common to its kind, then lets the
// class's decoder go on from there. `bits` and `handles` advance side by side, so a field skipped
// in either shifts what the decoder reads after it.
void Reader::decodeObject(ObjectData& o, BitReader& bits, std::uint32_t size, std::uint64_t mapHandle) {
  const unsigned type = bits.readOT();
  // AC1015 to AC1021 store the data's size in bits after the type; AC1024 on the handle stream's size, at
  // the end; AC1012 and AC1014 the data's size after the common data (split below, once it is read).
  BitReader handles(bits.data(), size);
  // The 0 from AC1024 is a filler: `splitHandles` works out the place from `m_handleStreamBits`.
  // Before AC1015 the split has to wait, and `handles` must not be read until then.
  if (m_version >= 1015) splitHandles(bits, handles, size, m_version >= 1024 ? 0 : bits.readRL());
  BitReader strings;
  if (m_version >= 1021) {
    // The text stream is found backwards from the end of the data, so this must follow
    // `splitHandles`, which moves that end to the first handle. `strings` is copied before `bits`
    // is shortened and so keeps the farther end. `bits` then holds a pointer to this local, which
    // lives until the decoder has returned.
    strings = bits;
    const std::size_t stringsAt = bits.stringStreamStart(bits.endBit());
    strings.setBitPosition(stringsAt);
    bits.setEndBit(stringsAt);
    bits.setStringStream(&strings);
  }
  o.handle = bits.readH().value;
  // Recovery goes by the handle in the object, not the one in the map; relative handles and the
  // database entry below use `o.handle`.
  if (o.handle != mapHandle && !m_recover) {
    fail("objects", o.offset, "object map names " + hex(mapHandle) + " but the object is " + hex(o.handle));
  }
  readEed(o, bits);
  const ClassDef* cls = nullptr;
  if (type >= 500) {
    // Class numbers start at 500, so type 502 is the third entry of `m_classes`. Without a
    // declared class nothing tells an entity from an object, so this fails in recovery too, where
    // `readObjects` leaves the object out.
    if (type - 500 >= m_classes.size() || m_classes[type - 500].dxfName.empty()) {
      fail("objects", o.offset, "object " + hex(o.handle) + " of undeclared class " + std::to_string(type));
    }
    cls = &m_classes[type - 500];
    o.typeName = cls->dxfName;
    o.entity = cls->isEntity;
  } else {
    o.typeName = fixedTypeName(type);
    o.entity = isFixedEntity(type);
  }
  if (o.entity) {
    readEntityCommon(o, bits, handles, size);
  } else {
    if (m_version < 1015) splitHandles(bits, handles, size, bits.readRL());
    o.numReactors = bits.readBL();
    // A damaged count is stopped here, at 1,048,576, before a loop relies on it. It is thrown as
    // an overrun so that `readObject` reports it with the object's handle and type.
    if (o.numReactors < 0 || o.numReactors > 1 << 20) throw BitOverrun{bits.bitPosition()};
    readNewerObjectFlags(o, bits);
  }
  // The first bit of the class's own data. Decoders move `bits`, so `keepRaw` needs this to return
  // to it.
  const std::size_t dataStart = bits.bitPosition();
  if (o.entity) {
    // The common handles come first in the stream; once they are read, `handles` stands at the
    // class's own, where the decoder continues.
    readEntityHandles(o, handles);
  } else {
    o.owner = handles.readH().absolute(o.handle);
    readReactorsAndXdict(o, handles);
  }
  Decoded d{o, bits, handles};
  // A decoder sets `unread` to have the object kept raw after all. It must do so before it calls
  // `addObject`, since `keepRaw` adds an object under the same handle and a second use of a handle
  // is a fault.
  if (!decodeKnown(d) || d.unread) keepRaw(o, cls, bits, dataStart, size);
}

//! Ends the data where the handles start: `handleBits` into the object, or from AC1024 the handle stream's
//! size before its end.
void Reader::splitHandles(BitReader& bits, BitReader& handles, std::uint32_t size, std::size_t handleBits) {
  // The `min` keeps the subtraction from wrapping. For 100 bytes and 120 bits of handles the split
  // is at bit 680; a stream said to be larger than the object gives 0, which the next test refuses
  // because the type has already been read.
  if (m_version >= 1024)
    handleBits = std::size_t(size) * 8 - std::min<std::size_t>(m_handleStreamBits, std::size_t(size) * 8);
  if (handleBits > std::size_t(size) * 8 || handleBits < bits.bitPosition()) throw BitOverrun{bits.bitPosition()};
  handles.setBitPosition(handleBits);
  bits.setEndBit(handleBits);
}

// Reads blocks of size, application handle and bytes until a size of 0. The bytes are stored
// undecoded: `eedChain` looks names up in `m_recordNames`, and the records they come from may
// follow later in the map.
void Reader::readEed(ObjectData& o, BitReader& bits) {
  for (;;) {
    const std::uint16_t size = static_cast<std::uint16_t>(bits.readBS());
    if (!size) return;
    const std::uint64_t app = bits.readH().value;
    std::vector<std::uint8_t> bytes(size);
    if (std::size_t(size) * 8 > bits.bitsLeft()) throw BitOverrun{bits.bitPosition()};
    bits.readBytes(bytes.data(), size);
    o.eed.push_back({app, std::move(bytes)});
  }
}

//! AC1018 on: whether the extension dictionary's handle is left out; AC1027 on: binary data follows.
void Reader::readNewerObjectFlags(ObjectData& o, BitReader& bits) {
  // These bits lie between other fields, so even the one whose value is not used must be consumed,
  // or what follows would be read one bit off.
  if (m_version >= 1018) o.xdicMissing = bits.readB();
  if (m_version >= 1027) (void)bits.readB();
}

// Reads the entity's fields in file order, which differs by version. Several are flags that decide
// which handles `readEntityHandles` finds, so that method must run after this one.
void Reader::readEntityCommon(ObjectData& o, BitReader& bits, BitReader& handles, std::uint32_t objectSize) {
  o.hasGraphics = bits.readB();
  if (o.hasGraphics) {
    const std::uint64_t size = m_version >= 1024 ? bits.readBLL() : bits.readRL();
    // Dividing the bits left avoids `size * 8`, which could overflow for a 64-bit size. The test
    // also comes before the resize, so a false size allocates nothing.
    if (size > bits.bitsLeft() / 8) throw BitOverrun{bits.bitPosition()};
    o.graphics.resize(static_cast<std::size_t>(size));
    bits.readBytes(o.graphics.data(), o.graphics.size());
  }
  // In these versions the data's size follows the graphics; for objects that are no entities
  // `decodeObject` reads it right after the extended data.
  if (m_version < 1015) splitHandles(bits, handles, objectSize, bits.readRL());
  // 0 means the owner's handle is in the handle stream, 1 paper space and 2 model space;
  // `placeEntity` turns it into a block.
  o.entMode = bits.readBB();
  o.numReactors = bits.readBL();
  if (o.numReactors < 0 || o.numReactors > 1 << 20) throw BitOverrun{bits.bitPosition()};
  readNewerObjectFlags(o, bits);
  if (m_version < 1015) {
    readOlderEntityCommon(o, bits);
    return;
  }
  if (m_version < 1018) o.noLinks = bits.readB();  // later entities have no links to their neighbours
  if (m_version >= 1018) {
    const BitReader::EntityColor c = bits.readENC();
    o.color = c.index;
    o.rgb = c.rgb;
    o.colorBook = c.hasBookReference;
  } else {
    o.color = bits.readCMC();
  }
  o.ltscale = bits.readBD();
  // 0 leaves the linetype as it is, 1 is by block, 2 continuous, and 3 means that a handle follows
  // in the handle stream.
  o.ltFlags = bits.readBB();
  o.psFlags = bits.readBB();
  if (m_version >= 1021) {
    o.materialFlags = bits.readBB();
    (void)bits.readRC();  // shadow flags
  }
  if (m_version >= 1024) {
    // Kept only so that `readEntityHandles` knows how many handles to pass over.
    for (int i = 0; i < 3; ++i) o.visualStyles[i] = bits.readB();  // full, face and edge
  }
  o.invisible = bits.readBS();
  o.lineWeight = bits.readRC();
}

//! AC1012 and AC1014: a by-layer linetype is a flag (else the linetype's handle follows the layer's);
//! there are no plot styles and no line weights.
void Reader::readOlderEntityCommon(ObjectData& o, BitReader& bits) {
  // Put in terms of the later two-bit flag, so that `readEntityHandles` and `placeEntity` need no
  // case of their own: a set bit becomes 0, a clear one 3.
  o.ltFlags = bits.readB() ? 0 : 3;
  o.noLinks = bits.readB();
  o.color = bits.readCMC();
  o.ltscale = bits.readBD();
  o.invisible = bits.readBS();
}

void Reader::readReactorsAndXdict(ObjectData& o, BitReader& h) {
  // A handle takes at least 8 bits, so 20 reactors need 160. A larger count than the stream can
  // hold is refused before the loop.
  if (std::size_t(o.numReactors) * 8 > h.bitsLeft()) throw BitOverrun{h.bitPosition()};
  for (std::int32_t i = 0; i < o.numReactors; ++i) o.reactors.push_back(h.readH().absolute(o.handle));
  if (!o.xdicMissing) o.xdict = h.readH().absolute(o.handle);
}

// The order of the handles is fixed by the format and nothing marks which is which; presence
// follows from the flags of the common data alone. Handles of no use are still read, so that `h`
// ends at the first handle of the class's own.
void Reader::readEntityHandles(ObjectData& o, BitReader& h) {
  if (o.entMode == 0) o.owner = h.readH().absolute(o.handle);
  readReactorsAndXdict(o, h);
  if (m_version < 1015) {
    // The layer and linetype come before the neighbours.
    o.layer = h.readH().absolute(o.handle);
    if (o.ltFlags == 3) o.ltype = h.readH().absolute(o.handle);
  }
  if (m_version >= 1018) {
    // Entities are listed by their block; a book colour's object precedes the layer.
    if (o.colorBook) (void)h.readH();
  } else if (!o.noLinks) {
    o.prev = h.readH().absolute(o.handle);
    o.next = h.readH().absolute(o.handle);
  } else {
    // Without stored links the neighbours are the adjacent handles: for 0x50 they are 0x4F and
    // 0x51.
    o.prev = o.handle - 1;
    o.next = o.handle + 1;
  }
  // The older versions had their layer and linetype above; reading them again would take the
  // class's own handles.
  if (m_version < 1015) return;
  o.layer = h.readH().absolute(o.handle);
  if (o.ltFlags == 3) o.ltype = h.readH().absolute(o.handle);
  if (o.materialFlags == 3) (void)h.readH();
  if (o.psFlags == 3) o.plotStyle = h.readH().absolute(o.handle);
  for (bool style : o.visualStyles) {
    if (style) (void)h.readH();
  }
}

//! An object of a class the reader does not decode: its data and graphics are kept as they are.
void Reader::keepRaw(ObjectData& o, const ClassDef* cls, BitReader& bits, std::size_t dataStart, std::uint32_t size) {
  (void)size;
  OdBinaryData raw;
  const std::size_t endBit = bits.endBit();
  // A decoder that gave up may have moved the reader. The data need not start on a byte boundary;
  // the copy begins at this very bit, so its bytes are not those of the file shifted by whole
  // bytes.
  bits.setBitPosition(dataStart);
  const std::size_t bytes = (endBit - dataStart) / 8;
  raw.resize(static_cast<unsigned>(bytes));
  if (bytes) bits.readBytes(raw.asArrayPtr(), bytes);
  if (o.entity) {
    // Three outcomes: an entity of a declared class becomes a proxy with its class data and
    // graphics, an entity of a fixed type an unsupported entity, and anything else an unsupported
    // object, whether it has a class or not.
    if (cls) {
      OdDbProxyEntityPtr p = OdDbProxyEntity::createObject();
      p->setOriginalClass(OdString::fromUtf8(cls->className), OdString::fromUtf8(cls->dxfName),
                          OdString::fromUtf8(cls->application), cls->proxyFlags);
      p->setEntityData(raw);
      OdBinaryData g;
      g.resize(static_cast<unsigned>(o.graphics.size()));
      if (!o.graphics.empty()) std::memcpy(g.asArrayPtr(), o.graphics.data(), o.graphics.size());
      p->setGraphicsData(g);
      placeEntity(p.get(), o);
      return;
    }
    OdDbUnsupportedEntityPtr u = OdDbUnsupportedEntity::createObject();
    u->setDxfName(OdString::fromUtf8(dxfNameOf(o.typeName)));
    u->setRawData(raw);
    placeEntity(u.get(), o);
    return;
  }
  OdDbUnsupportedObjectPtr u = OdDbUnsupportedObject::createObject();
  u->setDxfName(OdString::fromUtf8(dxfNameOf(o.typeName)));
  u->setRawData(raw);
  addObject(u.get(), o);
}

// `rfind` from position 0 tests the beginning alone: "VERTEX_PFACE_FACE" becomes "VERTEX", while
// "ARC_DIMENSION" stays as it is.
std::string Reader::dxfNameOf(const std::string& typeName) {
  if (typeName.rfind("DIMENSION", 0) == 0) return "DIMENSION";
  if (typeName.rfind("POLYLINE", 0) == 0) return "POLYLINE";
  if (typeName.rfind("VERTEX", 0) == 0) return "VERTEX";
  return typeName;
}

// Adds the object under its own handle and without an owner. The owner and extended data are
// queued, as they may refer to objects that come later in the map. `o.eed` is moved out, so it
// must not be used after this call.
OdDbObjectId Reader::addObject(OdDbObject* object, ObjectData& o) {
  OdDbObjectId id;
  try {
    id = m_db->addOdDbObject(object, OdDbObjectId(), OdDbHandle(o.handle));
  } catch (const OdError& e) {
    // A repeated handle becomes a `DwgFault`, which recovery can answer by leaving out this one
    // object; other errors pass through unchanged.
    if (e.code() != eHandleInUse) throw;
    fail("objects", o.offset, "handle " + hex(o.handle) + " used twice");
  }
  for (std::uint64_t r : o.reactors) {
    if (r) object->addPersistentReactor(idOf(r));
  }
  if (o.xdict) object->setExtensionDictionary(idOf(o.xdict));
  // Entities are left out here because `placeEntity` queues them with their block in `m_entities`.
  if (!o.entity && o.owner) m_owners.push_back({id, o.owner});
  if (!o.eed.empty()) m_eed.push_back({id, std::move(o.eed)});
  return id;
}

// Adds the entity, sets what the common data gives directly, and queues the layer, linetype and
// block by handle, since their records may not have been read yet.
void Reader::placeEntity(OdDbEntity* e, ObjectData& o) {
  addObject(e, o);
  m_layers.push_back({e, o.layer});
  if (o.ltFlags == 1)
    m_ltypes.push_back({e, m_byBlock});
  else if (o.ltFlags == 2)
    m_ltypes.push_back({e, m_continuous});
  else if (o.ltFlags == 3)
    m_ltypes.push_back({e, o.ltype});
  OdCmColor color;
  const int index = std::abs(static_cast<int>(o.color));
  // An index above 257 is ignored and leaves the colour as constructed.
  if (index <= 257) color.setColorIndex(static_cast<OdUInt16>(index));
  // Comes after the index so that a true colour wins. The top byte must be 0xC2: 0xC2FF8000 gives
  // red 255, green 128, blue 0.
  if ((o.rgb >> 24) == 0xC2) color.setRGB((o.rgb >> 16) & 0xFF, (o.rgb >> 8) & 0xFF, o.rgb & 0xFF);
  e->setColor(color, false);
  e->setLineWeight(lineWeightOfIndex(o.lineWeight), false);
  // Zero, negative and non-finite scales are passed over, and the entity keeps the one it was
  // created with.
  if (o.ltscale > 0.0 && std::isfinite(o.ltscale)) e->setLinetypeScale(o.ltscale, false);
  e->setVisibility(o.invisible ? OdDb::kInvisible : OdDb::kVisible, false);
  const std::uint64_t block = o.entMode == 1 ? m_paperSpace : o.entMode == 2 ? m_modelSpace : o.owner;
  m_entities.push_back({e, block, o.handle, o.next});
}

// Finds the decoder by type name and runs it; false means that the table has none. Declared
// classes are looked up by their DXF name, so a class named like a fixed type gets the same
// decoder.
bool Reader::decodeKnown(Decoded& d) {
  using Decoder = void (Reader::*)(Decoded&);
  // Built once, at the first call. Where several names share a decoder it can tell them apart by
  // `d.o.typeName`, as `dictionary` does. Names given to `skipped` count as known, so leaving one
  // out of the table would send its objects to `keepRaw`.
  static const std::unordered_map<std::string, Decoder> kDecoders = {
      {"LINE", &Reader::line},
      {"CIRCLE", &Reader::circle},
      {"ARC", &Reader::arc},
      {"POINT", &Reader::point},
      {"ELLIPSE", &Reader::ellipse},
      {"TEXT", &Reader::textEntity},
      {"ATTRIB", &Reader::textEntity},
      {"ATTDEF", &Reader::textEntity},
      {"MTEXT", &Reader::mtext},
      {"LWPOLYLINE", &Reader::lwpolyline},
      {"INSERT", &Reader::insert},
      {"SOLID", &Reader::solid},
      {"TRACE", &Reader::solid},
      {"3DFACE", &Reader::face},
      {"RAY", &Reader::rayOrXline},
      {"XLINE", &Reader::rayOrXline},
      {"BLOCK", &Reader::skipped},
      {"ENDBLK", &Reader::skipped},
      {"SEQEND", &Reader::skipped},
      {"BLOCK_CONTROL", &Reader::control},
      {"LAYER_CONTROL", &Reader::control},
      {"STYLE_CONTROL", &Reader::control},
      {"LTYPE_CONTROL", &Reader::control},
      {"VIEW_CONTROL", &Reader::control},
      {"UCS_CONTROL", &Reader::control},
      {"VPORT_CONTROL", &Reader::control},
      {"APPID_CONTROL", &Reader::control},
      {"DIMSTYLE_CONTROL", &Reader::control},
      {"VP_ENT_HDR_CONTROL", &Reader::skipped},
      {"VP_ENT_HDR", &Reader::skipped},
      {"BLOCK_HEADER", &Reader::blockHeader},
      {"LAYER", &Reader::layer},
      {"STYLE", &Reader::style},
      {"LTYPE", &Reader::linetype},
      {"APPID", &Reader::appid},
      {"DIMSTYLE", &Reader::dimstyle},
      {"DICTIONARY", &Reader::dictionary},
      {"XRECORD", &Reader::xrecord},
      {"MINSERT", &Reader::insert},
      {"POLYLINE_2D", &Reader::polyline2d},
      {"POLYLINE_3D", &Reader::polyline3d},
      {"POLYLINE_PFACE", &Reader::polyfaceMesh},
      {"POLYLINE_MESH", &Reader::polygonMesh},
      {"VERTEX_2D", &Reader::vertex2d},
      {"VERTEX_3D", &Reader::vertex3d},
      {"VERTEX_MESH", &Reader::vertex3d},
      {"VERTEX_PFACE", &Reader::vertex3d},
      {"VERTEX_PFACE_FACE", &Reader::faceRecord},
      {"DIMENSION_ORDINATE", &Reader::dimension},
      {"DIMENSION_LINEAR", &Reader::dimension},
      {"DIMENSION_ALIGNED", &Reader::dimension},
      {"DIMENSION_ANG3PT", &Reader::dimension},
      {"DIMENSION_ANG2LN", &Reader::dimension},
      {"DIMENSION_RADIUS", &Reader::dimension},
      {"DIMENSION_DIAMETER", &Reader::dimension},
      {"ARC_DIMENSION", &Reader::dimension},
      {"SPLINE", &Reader::spline},
      {"SHAPE", &Reader::shape},
      {"VIEWPORT", &Reader::viewport},
      {"VPORT", &Reader::viewportRecord},
      {"VIEW", &Reader::viewRecord},
      {"UCS", &Reader::ucsRecord},
      {"GROUP", &Reader::group},
      {"MLINESTYLE", &Reader::mlineStyle},
      {"LAYOUT", &Reader::layout},
      {"PLOTSETTINGS", &Reader::plotSettings},
      {"IMAGE", &Reader::image},
      {"HATCH", &Reader::hatch},
      {"REGION", &Reader::acisEntity},
      {"3DSOLID", &Reader::acisEntity},
      {"BODY", &Reader::acisEntity},
      {"WIPEOUT", &Reader::image},
      {"TOLERANCE", &Reader::tolerance},
      {"LEADER", &Reader::leader},
      {"MLINE", &Reader::mline},
      {"DICTIONARYVAR", &Reader::dictionaryVar},
      {"ACDBPLACEHOLDER", &Reader::placeHolder},
      {"ACDBDICTIONARYWDFLT", &Reader::dictionary},
      {"WIPEOUTVARIABLES", &Reader::wipeoutVariables},
      {"RASTERVARIABLES", &Reader::rasterVariables},
      {"IMAGEDEF", &Reader::imageDef},
      {"SORTENTSTABLE", &Reader::sortentsTable},
      {"SPATIAL_FILTER", &Reader::spatialFilter},
  };
  auto it = kDecoders.find(d.o.typeName);
  if (it == kDecoders.end()) return false;
  (this->*(it->second))(d);
  return true;
}

}  // namespace kitdwg::reading
