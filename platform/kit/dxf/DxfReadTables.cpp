// The DXF reader's TABLES section: the nine symbol tables, their records read by the classes of
// DxfSymbolRecords_p.h, and the tables and records a drawing cannot do without when the file lacks them.
#include "kit/dxf/DxfReader_p.h"

namespace kitdxf::reading {

// Sends each TABLE head to readTable() and ends at ENDSEC; recovery also accepts records that
// stand outside a table. Whatever reads an object stops before the next group 0, so the loop is at
// the start of an object again. ensureStandardObjects() comes last: a layer "0" made earlier would
// turn the file's own "0" into a duplicate.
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
      // Pushed back, this record is the first object readTableRecords() sees; otherwise it would
      // be lost. `none` has handle 0, so a table made here takes a fresh handle.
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

// m_version starts as vAC1009, so m_sawVersion is tested too: a file that never names its version
// keeps its block records. A table the database already holds is returned as it is; the head's
// handle in `c` counts only for a new one.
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
        // The caller has to see this group itself: ENDSEC ends its loop, TABLE opens the next
        // table, SECTION and EOF go to sectionEnded().
        m_tok.pushBack();
        return;
      }
      bad(g, "Missing ENDTAB");
    }
    if (table && g.text != tableName) {
      // A record of another kind inside this table.
      if (!m_recover) bad(g, "Record of another table");
      // Null for this one record only. With LAYER, LTYPE, LAYER inside a LAYER table, the LTYPE is
      // passed over and tableNamed() finds the table again for the third.
      table = nullptr;
    }
    if (!table) {
      Common skip;
      // The groups are consumed though nothing is kept, because nextObject() expects a group 0
      // next. For an unknown table tableNamed() gives null again, so its records are passed over
      // up to ENDTAB.
      readObject(skip, false, [](const Group&, std::string_view) { return true; });
      table = tableNamed(tableName);
      continue;
    }
    recovering(g, [&] { readRecord(g.text, table); });
  }
}

// Looks up only what the database holds, where tableFor() would make a missing table. For an
// unknown name `id` stays null.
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
  // A record that a group chain is read into is in its table already, so only its name may change.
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
    // The counter gives KitDxf1, KitDxf2 and so on. The table accepts the record under that name
    // and the file's name is put back unchecked, so two records of one table can end up with the
    // same name.
    temporary.format(u"KitDxf%u", static_cast<unsigned>(++m_tempNames));
    record->setNameUnchecked(temporary);
    table->add(record);
    record->setNameUnchecked(name);
  }
}

// Asked before the class's own rows, so group 2 never reaches them. If it comes twice, the last
// one stays.
bool Reader::recordName(const Group& g, OdString& name) {
  if (g.code != 2) return false;
  name = str(g);
  return true;
}

bool Reader::dimStyleGroup(DxfDimStyleRecord::Data& d, const Group& g, bool& flagsRead) {
  if (g.code == 70) {
    // The first 70 is left to the ordinary rows; later ones go through kLaterFlagsGroup.
    // `flagsRead` belongs to one record and starts as false for the next.
    if (!flagsRead) {
      flagsRead = true;
      return false;
    }
    return tableGroup<DxfDimStyleRecord::Data>(DxfDimStyleRecord::kLaterFlagsGroup, d, g);
  }
  if (g.code < 5 || g.code > 7) return false;
  // Code 5 fills blockNames[0], 6 fills [1] and 7 fills [2]. Group 5 can be a name here because
  // DXF gives a dimension style's handle in group 105.
  d.blockNames[g.code - 5] = str(g);
  return true;
}

void Reader::readRecord(std::string_view type, OdDbSymbolTable* table) {
  if (visitDxfSymbolRecord(type, [&]<class Class>(Class) {
        readRecordByTable<Class>(table);
        return true;
      })) {
    return;
  }
  // No class took this type, so its groups are consumed and nothing is added. In a read into one
  // object m_intoRead then stays false and runInto() refuses the chain.
  Common skip;
  readObject(skip, false, [](const Group&, std::string_view) { return true; });
}

void Reader::recordRead(const OdDbBlockTableRecordPtr& r, const DxfBlockRecord::Data& d, const OdString& name) {
  if (!d.preview.empty()) m_previewBytes.push_back({r, d.preview});
  // Upper case makes "*Model_Space" and "*MODEL_SPACE" one key. The record has its objectId()
  // because addRecord() ran before; a repeated name replaces the earlier entry.
  const std::u16string key = upper(name);
  if (key == u"*MODEL_SPACE")
    m_db->setStandardObjectId(OdDbDatabase::kModelSpace, r->objectId());
  else if (key == u"*PAPER_SPACE")
    m_db->setStandardObjectId(OdDbDatabase::kPaperSpace, r->objectId());
  m_blocksByName[key] = r->objectId();
}

// Fills gaps only, so a second call adds nothing. The order matters: the linetypes precede layer
// "0", which points to Continuous, and the block table precedes the spaces, which open it.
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
    // Set for a linetype the file brought as well, since recordRead() registers only the two
    // spaces.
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
  // Set already when recordRead() met this space among the block records.
  if (!m_db->standardObjectId(which).isNull()) return;
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(m_db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  OdDbObjectId id = blocks->getAt(name);
  if (id.isNull()) {
    OdDbBlockTableRecordPtr r = OdDbBlockTableRecord::createObject();
    r->setName(name);
    id = blocks->add(r.get());
  }
  m_db->setStandardObjectId(which, id);
  // The same upper-case key as in recordRead(), so a look-up by name finds the space whether it
  // was read or made.
  m_blocksByName[upper(name)] = id;
}

}  // namespace kitdxf::reading
