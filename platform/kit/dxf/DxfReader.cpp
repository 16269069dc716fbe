// The DXF reader (ASCII and binary, AC1009 to AC1032): sections, header variables, tables, blocks,
// entities and objects into a kit database. Handles are kept; references to objects that come later in
// the file take the object's stub at once and are filled when the object arrives. Classes the kit does not
// model keep their groups as raw data.
#include "kit/dxf/DxfReader_p.h"

namespace kitdxf::reading {

void Reader::runInto() {
  rememberBlocks();
  const Group g = m_tok.need();
  if (g.code != 0) bad(g, "Group 0 expected");
  const std::string type(g.text);
  if (OdDbEntity::cast(m_into)) {
    readEntity(type, OdDbObjectId());
  } else if (OdDbSymbolTableRecord::cast(m_into)) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(m_into->ownerId().openObject(OdDb::kForWrite));
    if (!table) throw OdError(eInvalidInput, u"The record is in no table");
    readRecord(type, table.get());
  } else {
    readNamedObject(type);
  }
  if (!m_intoRead) throw OdError(eNotThatKindOfClass, u"The group chain names another kind of object");
  finishNames();
  finishObjects();
  finishXData();
}

OdDbDatabasePtr Reader::run() {
  Group g;
  bool sawEof = false;
  while (nextGroup(g)) {
    if (g.code != 0 || (g.text != "EOF" && g.text != "SECTION")) {
      if (m_recover) continue;  // stray groups between sections
      fail(g, m_tok.binary(), g.code != 0 ? "Group 0 expected" : "SECTION expected");
    }
    if (g.text == "EOF") {
      sawEof = true;
      break;
    }
    readSection();
  }
  if (!sawEof && !m_recover && !m_sawSection) {
    Group none;
    fail(none, m_tok.binary(), "No section in file");
  }
  finish();
  if (m_recover) repair();
  return m_db;
}

void Reader::readSection() {
  Group name;
  if (m_recover) {
    if (!nextGroup(name)) return;  // the data ends after "SECTION"
  } else {
    name = m_tok.need();
  }
  if (name.code != 2) {
    if (!m_recover) fail(name, m_tok.binary(), "Section name expected");
    m_tok.pushBack();
    return;
  }
  const std::string section(name.text);
  std::function<void()> read;
  if (section == "HEADER") {
    read = [this] {
      readHeader();
      if (m_sawVersion && m_version < OdDb::vAC1012) reserveFileHandles();
    };
  } else if (section == "CLASSES")
    read = [this] { readClasses(); };
  else if (section == "TABLES")
    read = [this] { readTables(); };
  else if (section == "BLOCKS")
    read = [this] { readBlocks(); };
  else if (section == "ENTITIES")
    read = [this] { readEntities(); };
  else if (section == "OBJECTS")
    read = [this] { readObjects(); };
  else if (section == "THUMBNAILIMAGE")
    read = [this] { readThumbnail(); };
  else if (section == "ACDSDATA")
    read = [this] { readAcdsData(); };
  else if (m_recover)
    read = [this] { skipSection(); };
  else
    fail(name, m_tok.binary(), "Unknown section");
  if (!m_recover) {
    read();
    return;
  }
  for (;;) {
    try {
      read();
      return;
    } catch (const OdError& e) {
      if (e.code() != eBadDxfSequence) throw;
      ++m_damagedSections;
      const bool more = m_tok.skipToObject();
      odTrace(u"DXF recovery: %ls section damaged (%ls); %ls\n", OdString::fromUtf8(section).c_str(),
              e.description().c_str(), more ? u"read on at the next object" : u"the rest of the data is lost");
      if (!more) return;
    }
  }
}

void Reader::repair() {
  struct Report : OdDbAuditInfo {
    void printError(const OdString& name, const OdString& value, const OdString& validation,
                    const OdString& fix) override {
      if (++shown <= 20) {
        odTrace(u"DXF recovery: %ls: %ls (expected %ls) -> %ls\n", name.c_str(), value.c_str(), validation.c_str(),
                fix.c_str());
      }
    }
    void printInfo(const OdString& info) override { odTrace(u"DXF recovery: %ls\n", info.c_str()); }
    int shown = 0;
  } report;
  report.setFixErrors(true);
  m_db->auditDatabase(&report);
  if (m_skippedObjects) odTrace(u"DXF recovery: %u damaged objects left out\n", m_skippedObjects);
  if (m_damagedSections) odTrace(u"DXF recovery: %u damaged places between objects passed over\n", m_damagedSections);
  if (m_nonFinite) odTrace(u"DXF recovery: %u non-finite numbers read as 0\n", m_nonFinite);
  if (m_droppedXData) odTrace(u"DXF recovery: the extended data of %u objects left out\n", m_droppedXData);
}

void Reader::loadObject() {
  m_obj.clear();
  Group g;
  while (m_tok.next(g)) {
    if (g.code == 0) {
      m_tok.pushBack();
      break;
    }
    m_obj.push_back(g);
  }
  m_used.assign(m_obj.size(), false);
  m_at = 0;
}

void Reader::skipSection() {
  Group g;
  while (m_tok.next(g)) {
    if (g.code == 0 && g.text == "ENDSEC") return;
  }
  Group end;
  end.where = m_tok.position();
  bad(end, "Missing ENDSEC");
}

void Reader::readAppGroup(Common& c, const Group& open, std::string* raw) {
  const std::string_view name = open.text;
  const bool reactors = name == "{ACAD_REACTORS";
  const bool xdict = name == "{ACAD_XDICTIONARY";
  if (!reactors && !xdict && raw) keepRaw(*raw, open);
  Group g;
  while (objNext(g)) {
    if (g.code == 102) {
      if (!reactors && !xdict && raw) keepRaw(*raw, g);
      return;
    }
    if (reactors && g.code == 330)
      c.reactors.push_back(handleOf(g));
    else if (xdict && g.code == 360)
      c.xdict = handleOf(g);
    else if (!reactors && !xdict && raw)
      keepRaw(*raw, g);
  }
  if (!m_recover) bad(open, "Unclosed application group");
}

void Reader::readXData(Common& c, Group g) {
  if (!c.xdata) c.xdataWhere = g.where;
  // Extended data runs to the next group 0.
  for (;;) {
    OdResBufPtr rb = OdResBuf::newRb(g.code);
    switch (groupKind(g.code)) {
      case GroupKind::Double:
        if (g.code >= 1010 && g.code <= 1013) {
          rb->setPoint3d(point(g));
        } else {
          rb->setDouble(parseDouble(g));
        }
        break;
      case GroupKind::Int16:
        rb->setInt16(static_cast<OdInt16>(parseInt(g)));
        break;
      case GroupKind::Int32:
        rb->setInt32(static_cast<OdInt32>(parseInt(g)));
        break;
      case GroupKind::Binary: {
        std::string bytes;
        appendBinary(g, bytes);
        OdBinaryData data;
        data.resize(static_cast<unsigned>(bytes.size()));
        if (!bytes.empty()) std::memcpy(data.asArrayPtr(), bytes.data(), bytes.size());
        rb->setBinaryChunk(data);
        break;
      }
      default:
        if (g.code == 1005) {
          rb->setHandle(OdDbHandle(handleOf(g)));
        } else {
          rb->setString(str(g));
        }
        break;
    }
    if (c.xdataLast) {
      c.xdataLast->setNext(rb.get());
    } else {
      c.xdata = rb;
    }
    c.xdataLast = rb;
    if (!objNext(g)) return;
    if (g.code < 1000) {
      if (m_recover) continue;  // the object's extended data is left out at the end (applyXData)
      char handle[24];
      std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(c.handle));
      bad(g, (std::string("Group in the extended data of object ") + handle).c_str());
    }
  }
}

OdDbObjectId Reader::add(OdDbObject* object, Common& c) {
  OdDbObjectId id;
  if (m_into) {
    // The object a chain is read into is resident already; no other object may come of the chain.
    if (object != m_into || m_intoRead) {
      throw OdError(eNotImplementedYet, u"This kind of object is not changed through its group chain");
    }
    m_intoRead = true;
    id = object->objectId();
  } else if (c.handle) {
    try {
      id = m_db->addOdDbObject(object, OdDbObjectId(), OdDbHandle(c.handle));
    } catch (const OdError& e) {
      if (e.code() != eHandleInUse) throw;  // a repeated handle: the object takes a fresh one below
    }
  }
  if (id.isNull()) {
    m_renumbered = true;
    id = m_db->addOdDbObject(object);
  }
  for (std::uint64_t r : c.reactors) {
    if (r) object->addPersistentReactor(idOf(r));
  }
  if (c.xdict) object->setExtensionDictionary(idOf(c.xdict));
  if (c.xdata) m_xdata.push_back({id, c.xdata, c.xdataWhere});
  return id;
}

void Reader::applyEntity(OdDbEntity* e, const Common& c) {
  // Without a layer group the entity is on layer "0". Names of records read already are set at once
  // (through a cache of the file's bytes); others wait for the end of the file.
  const OdDbObjectId layer = cachedRecord(m_layerCache, m_db->getLayerTableId(),
                                          c.layer.empty() ? std::string_view("0") : std::string_view(c.layer));
  if (!layer.isNull())
    e->setLayer(layer, false, true);
  else
    m_layerRefs.push_back({e, c.layer.empty() ? OdString(u"0") : decode(c.layer)});
  if (!c.linetype.empty()) {
    const OdDbObjectId linetype = cachedRecord(m_linetypeCache, m_db->getLinetypeTableId(), c.linetype);
    if (!linetype.isNull())
      e->setLinetype(linetype, false);
    else
      m_ltypeRefs.push_back({e, decode(c.linetype)});
  }
  OdCmColor color;
  if (c.hasTrueColor) {
    color.setRGB((c.trueColor >> 16) & 0xFF, (c.trueColor >> 8) & 0xFF, c.trueColor & 0xFF);
  } else if (c.hasColor) {
    const int index = std::abs(c.colorIndex);
    if (index <= 257) color.setColorIndex(static_cast<OdUInt16>(index));
  }
  if (!c.colorName.empty()) {
    const std::string& n = c.colorName;
    const auto dollar = n.find('$');
    if (dollar != std::string::npos) {
      color.setNames(decode(n.substr(dollar + 1)), decode(n.substr(0, dollar)));
    } else {
      color.setNames(decode(n));
    }
  }
  e->setColor(color, false);
  if (c.colorIndex < 0 && !c.hasTrueColor) {
    // A negative index marks a layer that is off; on entities it is a damaged value.
  }
  if (c.lineWeight >= -3 && c.lineWeight <= 211) e->setLineWeight(static_cast<OdDb::LineWeight>(c.lineWeight), false);
  if (c.ltscale > 0.0 && std::isfinite(c.ltscale)) e->setLinetypeScale(c.ltscale, false);
  e->setVisibility(c.visibility ? OdDb::kInvisible : OdDb::kVisible, false);
  if (c.hasTransparency) {
    const std::uint32_t method = c.transparency >> 24;
    if (method == 1)
      e->setTransparency(OdCmTransparency(OdCmTransparency::kByBlock), false);
    else if (method == 2)
      e->setTransparency(OdCmTransparency(static_cast<OdUInt8>(c.transparency & 0xFF)), false);
  }
}

void Reader::reserveFileHandles() {
  Tokenizer scan(m_source);
  Group g;
  std::uint64_t top = 0;
  try {
    while (scan.next(g)) {
      if (g.code != 5 && g.code != 105) continue;
      std::uint64_t h = 0;
      const char* b = g.text.data();
      auto [p, ec] = std::from_chars(b, b + g.text.size(), h, 16);
      if (ec == std::errc() && p == b + g.text.size() && h < (std::uint64_t(1) << 48)) top = std::max(top, h);
    }
  } catch (const OdError&) {
    // The damage is met again by the read itself.
  }
  if (top && OdDbHandle(top + 1) > m_db->handseed()) m_db->setHandseed(OdDbHandle(top + 1));
}

bool Reader::nextObject(Group& g) {
  if (!m_recover) {
    g = m_tok.need();
    if (g.code != 0) bad(g, "Group 0 expected");
    return true;
  }
  for (;;) {
    try {
      if (!m_tok.next(g)) return false;
      if (g.code == 0) return true;
    } catch (const OdError& e) {
      if (e.code() != eBadDxfSequence) throw;
      if (!m_tok.skipToObject()) return false;
    }
  }
}

std::string Reader::rebuildRaw() {
  std::string raw;
  bool inEntity = false;
  for (const Group& g : m_obj) {
    if (g.code == 100) inEntity = g.text == "AcDbEntity";
    if (g.code == 5 || g.code == 330 || g.code == 102 || g.code >= 1000 || (inEntity && g.code != 100)) continue;
    if (g.code == 100 && g.text == "AcDbEntity") continue;
    keepRaw(raw, g);
  }
  return raw;
}

}  // namespace kitdxf::reading

using namespace kitdxf::reading;

void odDxfReadInto(OdDbObject* object, std::string_view data) {
  if (!object || !object->database()) throw OdError(eNullObjectId, u"The object is not in a database");
  Reader reader(object, data);
  reader.runInto();
}

OdDbDatabasePtr odDxfReadDatabase(OdDbHostAppServices* services, const kitdxf::DxfSource& source, bool recover) {
  try {
    // Built inside: its own allocations may fail too, and a failed read frees it before the error is made.
    Reader reader(services, source, recover);
    return reader.run();
  } catch (const OdError& error) {
    // The file is damaged, or the stream could not give its bytes.
    if (error.code() == eBadDxfSequence || (source.stream && error.code() == eFileAccessErr)) throw;
    // A refusal of the database model (a record in the wrong table, a value out of range the reader
    // did not catch): the file is what is wrong.
    throw OdError(eBadDxfSequence, OdString(u"Invalid DXF data: ") + error.description());
  } catch (const std::bad_alloc&) {
    // The drawing does not fit the address space (a 32-bit process, a limit on the process): the read
    // fails as the kit's error, the partial database is gone.
    throw OdError(eFileAccessErr, OdString().format(u"Not enough memory to read the drawing (%llu bytes of DXF data)",
                                                    static_cast<unsigned long long>(source.size())));
  } catch (const std::length_error&) {
    throw OdError(eFileAccessErr, u"Not enough memory to read the drawing");
  }
}
