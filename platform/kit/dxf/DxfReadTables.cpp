// The DXF reader's TABLES section: the nine symbol tables and their records, dimension-style fields, and
// the tables and records a drawing cannot do without when the file lacks them.
#include "kit/dxf/DxfReader_p.h"

namespace kitdxf::reading {

void Reader::readTables() {
  m_sawSection = true;
  Group g;
  while (nextObject(g)) {
    if (g.text == "ENDSEC") break;
    if (g.text == "TABLE") {
      readTable();
      continue;
    }
    if (!m_recover) bad(g, "TABLE expected");
    if (sectionEnded(g)) break;
    if (isTableName(g.text)) {
      // Records without their table's head ("0 TABLE", the name, handle and count): recovery reads them
      // into the table of their kind.
      odTrace(u"DXF recovery: %ls table without its TABLE head near %ls %u read\n", OdString::fromUtf8(g.text).c_str(),
              m_tok.binary() ? u"offset" : u"line", static_cast<unsigned>(g.where));
      m_tok.pushBack();
      Common none;
      const std::string tableName(g.text);
      readTableRecords(tableName, tableFor(tableName, none));
      continue;
    }
    recovering(g, [&] { bad(g, "TABLE expected"); });  // a stray object: reported and passed over
  }
  ensureStandardObjects();
}

OdDbSymbolTablePtr Reader::tableFor(const std::string& tableName, Common& c) {
  // R12 has no block record table: its blocks come from the BLOCKS section alone, and a table some
  // writers add anyway is passed over.
  if (tableName == "BLOCK_RECORD" && m_sawVersion && m_version < OdDb::vAC1012) return nullptr;
  if (tableName == "BLOCK_RECORD") return tableOf<OdDbBlockTable>(OdDbDatabase::kBlockTable, c);
  if (tableName == "LAYER") return tableOf<OdDbLayerTable>(OdDbDatabase::kLayerTable, c);
  if (tableName == "LTYPE") return tableOf<OdDbLinetypeTable>(OdDbDatabase::kLinetypeTable, c);
  if (tableName == "STYLE") return tableOf<OdDbTextStyleTable>(OdDbDatabase::kTextStyleTable, c);
  if (tableName == "DIMSTYLE") return tableOf<OdDbDimStyleTable>(OdDbDatabase::kDimStyleTable, c);
  if (tableName == "APPID") return tableOf<OdDbRegAppTable>(OdDbDatabase::kRegAppTable, c);
  if (tableName == "VPORT") return tableOf<OdDbViewportTable>(OdDbDatabase::kViewportTable, c);
  if (tableName == "VIEW") return tableOf<OdDbViewTable>(OdDbDatabase::kViewTable, c);
  if (tableName == "UCS") return tableOf<OdDbUCSTable>(OdDbDatabase::kUCSTable, c);
  return nullptr;
}

void Reader::readTableRecords(const std::string& tableName, OdDbSymbolTablePtr table) {
  Group g;
  while (nextObject(g)) {
    if (g.text == "ENDTAB") return;
    if (g.text == "ENDSEC" || g.text == "TABLE" || g.text == "SECTION" || g.text == "EOF") {
      if (m_recover) {
        m_tok.pushBack();
        return;
      }
      bad(g, "Missing ENDTAB");
    }
    if (table && g.text != tableName) {
      // A record of another kind inside this table.
      if (!m_recover) bad(g, "Record of another table");
      table = nullptr;
    }
    if (!table) {
      Common skip;
      readObject(skip, false, [](const Group&, std::string_view) { return true; });
      table = tableNamed(tableName);
      continue;
    }
    recovering(g, [&] { readRecord(g.text, table); });
  }
}

OdDbSymbolTablePtr Reader::tableNamed(const std::string& name) {
  OdDbObjectId id;
  if (name == "BLOCK_RECORD")
    id = m_sawVersion && m_version < OdDb::vAC1012 ? OdDbObjectId() : m_db->getBlockTableId();
  else if (name == "LAYER")
    id = m_db->getLayerTableId();
  else if (name == "LTYPE")
    id = m_db->getLinetypeTableId();
  else if (name == "STYLE")
    id = m_db->getTextStyleTableId();
  else if (name == "DIMSTYLE")
    id = m_db->getDimStyleTableId();
  else if (name == "APPID")
    id = m_db->getRegAppTableId();
  else if (name == "VPORT")
    id = m_db->getViewportTableId();
  else if (name == "VIEW")
    id = m_db->getViewTableId();
  else if (name == "UCS")
    id = m_db->getUCSTableId();
  return OdDbSymbolTable::cast(id.openObject(OdDb::kForWrite));
}

void Reader::addRecord(OdDbSymbolTable* table, OdDbSymbolTableRecord* record, Common& c, const OdString& name) {
  add(record, c);
  if (m_into) {
    if (record->getName() != name) record->setNameUnchecked(name);
    return;
  }
  record->setNameUnchecked(u"*KitDxfReading");
  try {
    record->setName(name);
    table->add(record);
    if (record->getName() != name) record->setNameUnchecked(name);  // "*U" stays "*U"
  } catch (const OdError&) {
    // A name the kit would refuse or a duplicate: the record keeps the file's name as it is.
    OdString temporary;
    temporary.format(u"KitDxf%u", static_cast<unsigned>(++m_tempNames));
    record->setNameUnchecked(temporary);
    table->add(record);
    record->setNameUnchecked(name);
  }
}

bool Reader::recordName(const Group& g, OdString& name) {
  if (g.code != 2) return false;
  name = str(g);
  return true;
}

void Reader::readRecord(std::string_view type, OdDbSymbolTable* table) {
  if (type == "LAYER") return readLayerRecord(table);
  if (type == "LTYPE") return readLinetypeRecord(table);
  if (type == "STYLE") return readRecordByTable<DxfTextStyleRecord>(table);
  if (type == "APPID") return readRegAppRecord(table);
  if (type == "DIMSTYLE") return readDimStyleRecord(table);
  if (type == "BLOCK_RECORD") return readBlockRecord(table);
  if (type == "VPORT") return readViewportRecord(table);
  if (type == "VIEW") return readRecordByTable<DxfViewRecord>(table);
  if (type == "UCS") return readRecordByTable<DxfUcsRecord>(table);
  Common skip;
  readObject(skip, false, [](const Group&, std::string_view) { return true; });
}

//! A layer: colour (true colour over the index), flags, linetype by name (resolved at the end).
void Reader::readLayerRecord(OdDbSymbolTable* table) {
  Common c;
  OdString name;
  OdDbLayerTableRecordPtr r = make<OdDbLayerTableRecord>();
  int color = 7;
  std::uint32_t rgb = 0;
  bool hasRgb = false;
  int flags = 0;
  std::string ltype;
  readObject(c, false, [&](const Group& g, std::string_view) {
    if (recordName(g, name)) return true;
    switch (g.code) {
      case 70:
        flags = static_cast<int>(parseInt(g));
        return true;
      case 62:
        color = static_cast<int>(parseInt(g));
        return true;
      case 420:
        rgb = static_cast<std::uint32_t>(parseInt(g));
        hasRgb = true;
        return true;
      case 6:
        ltype.assign(g.text);
        return true;
      case 290:
        r->setIsPlottable(parseInt(g) != 0);
        return true;
      case 370: {
        const int w = static_cast<int>(parseInt(g));
        if (w >= -3 && w <= 211) r->setLineWeight(static_cast<OdDb::LineWeight>(w));
        return true;
      }
      case 390:
      case 347:
      case 348:
        return true;
      default:
        return false;
    }
  });
  OdCmColor cm;
  if (hasRgb)
    cm.setRGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  else if (std::abs(color) >= 1 && std::abs(color) <= 255)
    cm.setColorIndex(static_cast<OdUInt16>(std::abs(color)));
  try {
    r->setColor(cm);
  } catch (const OdError&) {
  }
  r->setIsOff(color < 0);
  r->setIsFrozen(flags & 1);
  r->setVPDFLT(flags & 2);
  r->setIsLocked(flags & 4);
  addRecord(table, r.get(), c, name);
  if (!ltype.empty()) m_layerLtypes.push_back({r.get(), decode(ltype)});
}

//! A linetype with its dashes and their shapes or texts.
void Reader::readLinetypeRecord(OdDbSymbolTable* table) {
  Common c;
  OdString name;
  OdDbLinetypeTableRecordPtr r = make<OdDbLinetypeTableRecord>();
  int dash = -1;
  readObject(c, false, [&](const Group& g, std::string_view) {
    if (recordName(g, name)) return true;
    switch (g.code) {
      case 3:
        r->setComments(str(g));
        return true;
      case 72:
        return true;
      case 73:
        r->setNumDashes(static_cast<int>(std::clamp<std::int64_t>(parseInt(g), 0, 12)));
        return true;
      case 40:
        r->setPatternLength(parseDouble(g));
        return true;
      case 49:
        ++dash;
        if (dash < r->numDashes()) r->setDashLengthAt(dash, parseDouble(g));
        return true;
      case 74:
        return true;
      case 75:
        if (dash >= 0 && dash < r->numDashes()) r->setShapeNumberAt(dash, static_cast<OdUInt16>(parseInt(g)));
        return true;
      case 340:
        if (dash >= 0 && dash < r->numDashes()) r->setShapeStyleAt(dash, idOf(g));
        return true;
      case 46:
        if (dash >= 0 && dash < r->numDashes()) r->setShapeScaleAt(dash, parseDouble(g));
        return true;
      case 50:
        if (dash >= 0 && dash < r->numDashes()) r->setShapeRotationAt(dash, parseDouble(g) * kDegToRad);
        return true;
      case 44:
        if (dash >= 0 && dash < r->numDashes()) {
          OdGeVector2d o = r->shapeOffsetAt(dash);
          o.x = parseDouble(g);
          r->setShapeOffsetAt(dash, o);
        }
        return true;
      case 45:
        if (dash >= 0 && dash < r->numDashes()) {
          OdGeVector2d o = r->shapeOffsetAt(dash);
          o.y = parseDouble(g);
          r->setShapeOffsetAt(dash, o);
        }
        return true;
      case 9:
        if (dash >= 0 && dash < r->numDashes()) r->setTextAt(dash, str(g));
        return true;
      default:
        return false;
    }
  });
  addRecord(table, r.get(), c, name);
}

//! A text style or shape file.
//! An application.
void Reader::readRegAppRecord(OdDbSymbolTable* table) {
  Common c;
  OdString name;
  OdDbRegAppTableRecordPtr r = make<OdDbRegAppTableRecord>();
  readObject(c, false, [&](const Group& g, std::string_view) { return recordName(g, name) || g.code == 70; });
  addRecord(table, r.get(), c, name);
}

//! A dimension style: its variables are set once every table is read.
void Reader::readDimStyleRecord(OdDbSymbolTable* table) {
  Common c;
  OdString name;
  OdDbDimStyleTableRecordPtr r = make<OdDbDimStyleTableRecord>();
  r->setDefaults(OdDb::kEnglish);
  std::vector<std::pair<int, Group>> later;
  readObject(
      c, false,
      [&](const Group& g, std::string_view) {
        if (recordName(g, name)) return true;
        if (g.code == 70) return true;
        later.push_back({g.code, g});
        return true;
      },
      nullptr, 105);
  addRecord(table, r.get(), c, name);
  // Arrow blocks and linetypes come later in the file: the values are set at the end.
  for (auto& entry : later) m_dimStyleFields.push_back({r.get(), m_tok.keep(entry.second)});
}

//! A block record with its preview; model and paper space become the database's.
void Reader::readBlockRecord(OdDbSymbolTable* table) {
  Common c;
  OdString name;
  OdDbBlockTableRecordPtr r = make<OdDbBlockTableRecord>();
  std::string preview;
  readObject(c, false, [&](const Group& g, std::string_view) {
    if (recordName(g, name)) return true;
    switch (g.code) {
      case 340:
        r->setLayoutId(idOf(g));
        return true;
      case 70: {
        const auto u = parseInt(g);
        if (u >= 0 && u <= 24) r->setBlockInsertUnits(static_cast<OdDb::UnitsValue>(u));
        return true;
      }
      case 280:
        r->setExplodable(parseInt(g) != 0);
        return true;
      case 281:
        r->setBlockScaling(parseInt(g) ? OdDbBlockTableRecord::kUniform : OdDbBlockTableRecord::kAny);
        return true;
      case 310:
        appendBinary(g, preview);
        return true;
      default:
        return true;
    }
  });
  addRecord(table, r.get(), c, name);
  if (!preview.empty()) m_previewBytes.push_back({r, std::move(preview)});
  const std::u16string key = upper(name);
  if (key == u"*MODEL_SPACE")
    m_db->setStandardObjectId(OdDbDatabase::kModelSpace, r->objectId());
  else if (key == u"*PAPER_SPACE")
    m_db->setStandardObjectId(OdDbDatabase::kPaperSpace, r->objectId());
  m_blocksByName[key] = r->objectId();
}

//! A viewport, view or coordinate-system record.
void Reader::readViewportRecord(OdDbSymbolTable* table) {
  Common c;
  OdString name;
  OdDbViewportTableRecordPtr r = make<OdDbViewportTableRecord>();
  OdDbViewportTableRecord* vport = r.get();
  readObject(c, false, [&](const Group& g, std::string_view) {
    if (recordName(g, name)) return true;
    try {
      switch (g.code) {
        case 10: {
          const OdGePoint3d p = point(g);
          vport->setLowerLeftCorner(OdGePoint2d(p.x, p.y));
          return true;
        }
        case 11: {
          const OdGePoint3d p = point(g);
          vport->setUpperRightCorner(OdGePoint2d(p.x, p.y));
          return true;
        }
        case 12: {
          const OdGePoint3d p = point(g);
          vport->setCenterPoint(OdGePoint2d(p.x, p.y));
          return true;
        }
        case 13: {
          const OdGePoint3d p = point(g);
          vport->setSnapBase(OdGePoint2d(p.x, p.y));
          return true;
        }
        case 14: {
          const OdGePoint3d p = point(g);
          vport->setSnapIncrements(OdGeVector2d(p.x, p.y));
          return true;
        }
        case 15: {
          const OdGePoint3d p = point(g);
          vport->setGridIncrements(OdGeVector2d(p.x, p.y));
          return true;
        }
        case 16:
          vport->setViewDirection(vector(g));
          return true;
        case 17:
          vport->setTarget(point(g));
          return true;
        case 40:
          vport->setHeight(parseDouble(g));
          return true;
        case 41:
          m_vportAspect[vport] = parseDouble(g);
          return true;
        case 42:
          vport->setLensLength(parseDouble(g));
          return true;
        case 43:
          vport->setFrontClipDistance(parseDouble(g));
          return true;
        case 44:
          vport->setBackClipDistance(parseDouble(g));
          return true;
        case 50:
          vport->setSnapAngle(parseDouble(g) * kDegToRad);
          return true;
        case 51:
          vport->setViewTwist(parseDouble(g) * kDegToRad);
          return true;
        default:
          return true;
      }
    } catch (const OdError& e) {
      if (e.code() == eBadDxfSequence) throw;
    }
    return true;
  });
  auto it = m_vportAspect.find(vport);
  if (it != m_vportAspect.end()) {
    try {
      vport->setWidth(vport->height() * it->second);
    } catch (const OdError&) {
    }
  }
  addRecord(table, r.get(), c, name);
}

void Reader::dimStyleField(OdDbDimStyleTableRecord* r, const Group& g) {
  switch (g.code) {
#define KIT_DXF_DIMREC(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  case recordCode:                                                                               \
    typedSet<T>(g, [&](const auto& value) { r->set##Camel(value); });                            \
    return;
    KIT_DIM_VARS(KIT_DXF_DIMREC)
    KIT_DIM_RECORD_VARS(KIT_DXF_DIMREC)
#undef KIT_DXF_DIMREC
    default:
      return;
  }
}

void Reader::ensureStandardObjects() {
  Common none;
  tableOf<OdDbBlockTable>(OdDbDatabase::kBlockTable, none);
  OdDbLayerTablePtr layers = tableOf<OdDbLayerTable>(OdDbDatabase::kLayerTable, none);
  OdDbLinetypeTablePtr linetypes = tableOf<OdDbLinetypeTable>(OdDbDatabase::kLinetypeTable, none);
  tableOf<OdDbTextStyleTable>(OdDbDatabase::kTextStyleTable, none);
  tableOf<OdDbDimStyleTable>(OdDbDatabase::kDimStyleTable, none);
  tableOf<OdDbRegAppTable>(OdDbDatabase::kRegAppTable, none);
  tableOf<OdDbViewportTable>(OdDbDatabase::kViewportTable, none);
  tableOf<OdDbViewTable>(OdDbDatabase::kViewTable, none);
  tableOf<OdDbUCSTable>(OdDbDatabase::kUCSTable, none);
  auto linetype = [&](const char16_t* n, OdDbDatabase::StandardObject which) {
    OdDbObjectId id = linetypes->getAt(n);
    if (id.isNull()) {
      OdDbLinetypeTableRecordPtr r = OdDbLinetypeTableRecord::createObject();
      r->setName(n);
      id = linetypes->add(r.get());
    }
    m_db->setStandardObjectId(which, id);
  };
  linetype(u"ByBlock", OdDbDatabase::kLinetypeByBlock);
  linetype(u"ByLayer", OdDbDatabase::kLinetypeByLayer);
  linetype(u"Continuous", OdDbDatabase::kLinetypeContinuous);
  OdDbObjectId zero = layers->getAt(u"0");
  if (zero.isNull()) {
    OdDbLayerTableRecordPtr r = OdDbLayerTableRecord::createObject();
    r->setName(u"0");
    r->setLinetypeObjectId(m_db->getLinetypeContinuousId());
    zero = layers->add(r.get());
  }
  m_db->setStandardObjectId(OdDbDatabase::kLayerZero, zero);
  ensureSpace(u"*Model_Space", OdDbDatabase::kModelSpace);
  ensureSpace(u"*Paper_Space", OdDbDatabase::kPaperSpace);
}

void Reader::ensureSpace(const char16_t* name, OdDbDatabase::StandardObject which) {
  if (!m_db->standardObjectId(which).isNull()) return;
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(m_db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  OdDbObjectId id = blocks->getAt(name);
  if (id.isNull()) {
    OdDbBlockTableRecordPtr r = OdDbBlockTableRecord::createObject();
    r->setName(name);
    id = blocks->add(r.get());
  }
  m_db->setStandardObjectId(which, id);
  m_blocksByName[upper(name)] = id;
}

}  // namespace kitdxf::reading
