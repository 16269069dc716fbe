// The DXF writer (ASCII and binary, AC1015 to AC1032): header variables, classes, tables, blocks,
// entities, objects and the thumbnail of a kit database. Every object keeps its handle; the block begin
// and end markers, which the model does not hold, take fresh handles above the database's.
#include "kit/dxf/DxfWriter_p.h"

#include "kit/dxf/DxfSummaryInfo_p.h"

namespace kitdxf::writing {

// collect() must come first: it settles what is left out and which objects are added, and it can
// refuse the drawing before any section is written. The later steps follow the order of the
// sections in the file.
void Writer::run() {
  // fresh() hands out handles starting from the database's seed, so new markers and objects do not
  // collide with existing handles. The database's own seed is not changed here.
  m_nextHandle = m_db->handseed().value();
  collect();
  writeHeader();
  writeClasses();
  writeTables();
  writeBlocks();
  writeEntities();
  writeObjects();
  writeAcdsData();
  if (m_thumbnail) writeThumbnail();
  m_out.raw(0, "EOF");
  m_out.flush();
}

// Writes a single object without sections. collect() does not run, so the seed and the two spaces
// are set here, nothing is classified and no standard objects are planned. A symbol table produces
// no output.
void Writer::writeOne(const OdDbObject& o) {
  m_nextHandle = m_db->handseed().value();
  m_modelSpace = m_db->getModelSpaceId();
  m_paperSpace = m_db->getPaperSpaceId();
  if (const OdDbProxyEntity* p = OdDbProxyEntity::cast(&o).get()) noteProxyClass(*p);
  if (const OdDbEntity* e = OdDbEntity::cast(&o).get()) {
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(e->ownerId().openObject());
    entity(o.objectId(), owner && isPaperBlock(*owner));  // as the file's BLOCKS or ENTITIES section
  } else if (const OdDbSymbolTableRecord* r = OdDbSymbolTableRecord::cast(&o).get()) {
    const char* table = recordTableName(*r);
    // Thrown before any group of the record is written.
    if (!table) throw OdError(eNotImplementedYet, u"No DXF groups for this kind of record");
    record(table, *r, r->ownerId());
  } else if (!OdDbSymbolTable::cast(&o)) {
    namedObject(o.objectId());
  }
  m_out.flush();
}

// Gives the DXF table name for a record's class, or null when no row matches. The test is
// isKindOf, so a class derived from one in the table gets its base's name.
const char* Writer::recordTableName(const OdDbSymbolTableRecord& r) {
  struct Row {
    // The rows store the desc functions and not their results, so that the table can be a
    // constant; each is called when a record is compared.
    OdRxClass* (*desc)();
    const char* name;
  };
  static constexpr Row kRows[] = {
      {&OdDbViewportTableRecord::desc, "VPORT"},     {&OdDbLinetypeTableRecord::desc, "LTYPE"},
      {&OdDbLayerTableRecord::desc, "LAYER"},        {&OdDbTextStyleTableRecord::desc, "STYLE"},
      {&OdDbViewTableRecord::desc, "VIEW"},          {&OdDbUCSTableRecord::desc, "UCS"},
      {&OdDbRegAppTableRecord::desc, "APPID"},       {&OdDbDimStyleTableRecord::desc, "DIMSTYLE"},
      {&OdDbBlockTableRecord::desc, "BLOCK_RECORD"},
  };
  for (const Row& row : kRows) {
    if (r.isKindOf(row.desc())) return row.name;
  }
  return nullptr;
}

void Writer::collect() {
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(m_db->getBlockTableId().openObject());
  if (!blocks) throw OdError(eNullObjectPointer, u"The database has no block table");
  for (const OdDbObjectId& id : blocks->recordIds()) {
    if (id.isErased()) continue;
    m_blocks.push_back(id);
    // Inserts with attributes end with a marker that takes a handle as well.
    OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
    for (const OdDbObjectId& e : b->entityIds()) {
      OdDbObjectPtr o = e.openObject();
      OdDbBlockReference* r = OdDbBlockReference::cast(o).get();
      if ((r && !r->attributeIds().empty()) || OdDb2dPolyline::cast(o) || OdDb3dPolyline::cast(o) ||
          OdDbPolyFaceMesh::cast(o) || OdDbPolygonMesh::cast(o)) {
        ++m_sequenceEnds;
      }
    }
  }
  m_modelSpace = m_db->getModelSpaceId();
  m_paperSpace = m_db->getPaperSpaceId();
  // From AC1032 on, the columns of a text are embedded in the text. This has to run before
  // classify(), whose last step then also leaves out whatever the absorbed column texts own.
  if (m_version >= OdDb::vAC1032) collectLinkedColumns();
  classify();
  // The summary information travels as the xrecord "DWGPROPS" of the named-objects dictionary.
  m_summary = oddbGetSummaryInfo(m_db);
  // Zero stays the sign for no summary information; writeObjects() and namedObject() both test it.
  if (DxfSummaryInfoObject::holdsAny(*m_summary)) m_summaryHandle = fresh();
  planStandardObjects();
}

// Finds texts whose xdata names further texts as their columns, and moves those into the left-out
// set so that they are not written a second time as entities of their own.
void Writer::collectLinkedColumns() {
  for (const OdDbObjectId& blockId : m_blocks) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject());
    for (const OdDbObjectId& id : block->entityIds()) {
      OdDbMTextPtr text = OdDbMText::cast(id.openObject());
      // A text that was already taken as a column is passed over and does not start a group.
      if (text.isNull() || id.isErased() || m_leftOut.count(id)) continue;
      OdResBufPtr chain = text->xData();
      DxfMTextColumns columns;
      if (!linkedMTextColumns(chain.get(), columns)) continue;
      LinkedColumns linked{columns, {}};
      for (const std::uint64_t handle : columns.linked) {
        const OdDbObjectId column = m_db->getOdDbObjectId(OdDbHandle(handle));
        OdDbMTextPtr other = OdDbMText::cast(column.openObject());
        // Only another text of the same block that no text took already is a column of this one.
        if (other.isNull() || column == id || column.isErased() || other->ownerId() != blockId ||
            m_leftOut.count(column)) {
          continue;
        }
        linked.texts.push_back(column);
        // Entering the set at once makes the first claim win: if two texts name the same column,
        // the one that comes first in the block gets it.
        m_leftOut.insert(column);
      }
      // The group is stored even if no column text was accepted. The key alone tells xdata() to
      // drop the column groups of this text.
      m_linkedColumns.emplace(id, std::move(linked));
    }
  }
}

// Sorts every live object into one of three outcomes: written, left out with a note, or refused. A
// left-out object does not stop the save, while one refused class stops it before any output.
void Writer::classify() {
  // A set, so that each class is named once in the message however many objects it has.
  std::set<std::string> refused;
  const std::size_t n = m_db->numObjects();
  for (std::size_t i = 0; i < n; ++i) {
    const OdDbObjectId id = m_db->objectIdAt(i);
    if (id.isNull() || id.isErased()) continue;
    OdDbObjectPtr o = id.openObject();
    if (!o) continue;
    if (const OdDbProxyEntity* p = OdDbProxyEntity::cast(o).get()) noteProxyClass(*p);
    if (const OdDbMLeader* leader = OdDbMLeader::cast(o).get()) {
      // The kit keeps a multileader's data as read; one made in memory has none a file could hold.
      if (m_version < OdDb::vAC1021) {
        leaveOut(id, "OdDbMLeader (DXF carries multileaders from AC1021 on)");
      } else if (leader->rawData().isEmpty()) {
        refused.insert("OdDbMLeader (made without the data of a file)");
      }
      continue;
    }
    if (const OdDbAcisEntity* acis = OdDbAcisEntity::cast(o).get()) {
      // Binary ACIS data (as files from AC1027 on hold it) has no text form without the modeler's
      // schema; before AC1027 the entity carries text only.
      if (m_version < OdDb::vAC1027 && isBinaryAcis(acis->acisData())) {
        leaveOut(id, std::string(o->isA()->name().toUtf8().view()) +
                         " (binary ACIS data, which DXF carries from AC1027 on)");
      }
      continue;
    }
    if (const OdDbUnsupportedEntity* raw = OdDbUnsupportedEntity::cast(o).get()) {
      // The data is tried out before the save, as an entity that cannot be read back could make
      // the whole file unreadable.
      if (!rawEntityReads(*raw)) {
        leaveOut(id,
                 utf8Of(raw->dxfName()) + " entities whose data does not read (damaged in the file they came from)");
      }
      continue;
    }
    // Must come before the writable() test, which accepts these raw objects in any version.
    if (leftOutOfVersion(*o)) {
      leaveOut(id,
               utf8Of(OdDbUnsupportedObject::cast(o)->dxfName()) + " (a kind of object this version does not define)");
      continue;
    }
    if (!writable(*o)) {
      refused.insert(std::string(o->isA()->name().toUtf8().view()));
    } else if (ownerMissing(*o)) {
      leaveOut(id, "objects whose owner is missing (lost from the file they came from)");
    }
  }
  // All refused classes are reported together, joined as "A, B", and not just the first one met.
  if (!refused.empty()) {
    std::string list;
    for (const std::string& c : refused) list += (list.empty() ? "" : ", ") + c;
    throw OdError(eNotImplementedYet, OdString::fromUtf8("DXF writing does not carry these classes yet: " + list));
  }
  // Runs after the loop because an owner may come later in the database than the objects it owns,
  // so the left-out set must be complete first.
  leaveOutDependents();
}

// Tests raw entity data by building a small drawing text around it and running the reader on that.
// The result is false only when the reader throws an error other than a user break.
bool Writer::rawEntityReads(const OdDbUnsupportedEntity& e) const {
  // Only the kinds the reader parses structurally can fail to read again; others it keeps raw as read.
  const OdString& name = e.dxfName();
  if (name != OdString(u"HATCH") && name != OdString(u"SPLINE") && name != OdString(u"POLYLINE")) return true;
  // The shortest frame the test needs: a header with the target version, then an ENTITIES section
  // with one entity of handle 1 on layer 0.
  std::string file = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n";
  file += versionTag(m_version);
  file += "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\n" + utf8Of(e.dxfName()) + "\n5\n1\n100\nAcDbEntity\n8\n0\n";
  const OdBinaryData& raw = e.rawData();
  // The raw groups are appended unchanged and the end of the section follows directly, so the data
  // has to end with a line break.
  file.append(reinterpret_cast<const char*>(raw.asArrayPtr()), raw.size());
  file += "0\nENDSEC\n0\nEOF\n";
  try {
    odDxfReadDatabase(m_db->appServices(), file, false);
    return true;
  } catch (const OdError& error) {
    // A user break says nothing about the data, so it is passed on and not counted as a failed
    // read.
    if (error.code() == eUserBreak) throw;
    return false;
  }
}

// Extends the left-out set to everything below its members, so that no object is written whose
// owner is not in the file.
void Writer::leaveOutDependents() {
  if (m_leftOut.empty()) return;
  std::size_t dependents = 0;
  std::map<OdDbObjectId, bool> known;
  const std::size_t n = m_db->numObjects();
  for (std::size_t i = 0; i < n; ++i) {
    const OdDbObjectId id = m_db->objectIdAt(i);
    if (id.isNull() || id.isErased() || m_leftOut.count(id)) continue;
    if (ownedByLeftOut(id, known)) {
      // The set grows during the pass, but the answers in known stay right: an object added here
      // was already found to be owned by something left out.
      m_leftOut.insert(id);
      ++dependents;
    }
  }
  if (dependents) noteLeftOut(std::to_string(dependents) + " objects owned by what was left out");
}

// Follows the owners upward until one is left out, one has a known answer, or the chain ends. If A
// belongs to B and B to a left-out C, the chain is A, B and both get true. A later object owned by
// B then stops after one step.
bool Writer::ownedByLeftOut(OdDbObjectId id, std::map<OdDbObjectId, bool>& known) const {
  std::vector<OdDbObjectId> chain;
  std::set<OdDbObjectId> onChain;
  bool owned = false;
  for (;;) {
    OdDbObjectPtr o = id.openObject();
    if (!o) break;
    chain.push_back(id);
    onChain.insert(id);
    const OdDbObjectId owner = o->ownerId();
    // The second test ends the walk when owners form a loop, which would otherwise never finish.
    if (owner.isNull() || onChain.count(owner)) break;
    if (m_leftOut.count(owner)) {
      owned = true;
      break;
    }
    if (const auto k = known.find(owner); k != known.end()) {
      owned = k->second;
      break;
    }
    id = owner;
  }
  // Everything on the chain hangs from the same end, so one answer holds for all of it. Storing it
  // keeps long chains from being walked again for each object.
  for (const OdDbObjectId& c : chain) known[c] = owned;
  return owned;
}

// Lists the classes the writer accepts; derived classes pass through isKindOf. A non-entity class
// added here also needs a branch in namedObject(), or it passes classify() and is then merely
// counted as skipped.
bool Writer::writable(const OdDbObject& o) {
  if (o.isKindOf(OdDbSymbolTable::desc()) || o.isKindOf(OdDbSymbolTableRecord::desc())) return true;
  for (OdRxClass* c : {OdDbTable::desc(),
                       OdDbHelix::desc(),
                       OdDbArcAlignedText::desc(),
                       OdDbMLeader::desc(),
                       OdDbSpatialFilter::desc(),
                       OdDbDimension::desc(),
                       OdDbLeader::desc(),
                       OdDbFcf::desc(),
                       OdDbShape::desc(),
                       OdDbMline::desc(),
                       OdDbAcisEntity::desc(),
                       OdDbOle2Frame::desc(),
                       OdDbProxyEntity::desc(),
                       OdDbPolyFaceMesh::desc(),
                       OdDbPolygonMesh::desc(),
                       OdDbPolyFaceMeshVertex::desc(),
                       OdDbPolygonMeshVertex::desc(),
                       OdDbFaceRecord::desc(),
                       OdDbLine::desc(),
                       OdDbCircle::desc(),
                       OdDbPoint::desc(),
                       OdDbEllipse::desc(),
                       OdDbSolid::desc(),
                       OdDbFace::desc(),
                       OdDbRay::desc(),
                       OdDbXline::desc(),
                       OdDbText::desc(),
                       OdDbMText::desc(),
                       OdDbPolyline::desc(),
                       OdDbSpline::desc(),
                       OdDb2dPolyline::desc(),
                       OdDb3dPolyline::desc(),
                       OdDb2dVertex::desc(),
                       OdDb3dPolylineVertex::desc(),
                       OdDbSequenceEnd::desc(),
                       OdDbHatch::desc(),
                       OdDbBlockReference::desc(),
                       OdDbViewport::desc(),
                       OdDbRasterImage::desc(),
                       OdDbUnsupportedEntity::desc(),
                       OdDbDictionary::desc(),
                       OdDbXrecord::desc(),
                       OdDbPlotSettings::desc(),
                       OdDbMlineStyle::desc(),
                       OdDbPlaceHolder::desc(),
                       OdDbGroup::desc(),
                       OdDbRasterImageDef::desc(),
                       OdDbRasterVariables::desc(),
                       OdDbDictionaryVar::desc(),
                       OdDbSortentsTable::desc(),
                       OdDbWipeoutVariables::desc(),
                       OdDbUnsupportedObject::desc()}) {
    if (o.isKindOf(c)) return true;
  }
  return false;
}

// Collects the classes of proxy entities, one entry for each pair of DXF name and class name. Two
// proxies of one pair and one of another give two entries with counts 2 and 1. The description and
// flags are those of the first proxy met.
void Writer::noteProxyClass(const OdDbProxyEntity& p) {
  // Without a DXF name there is nothing to list the class under.
  if (p.originalDxfName().isEmpty()) return;
  for (ProxyClass& c : m_proxyClasses) {
    if (c.dxf == p.originalDxfName() && c.cpp == p.originalClassName()) {
      ++c.count;
      return;
    }
  }
  m_proxyClasses.push_back({p.originalDxfName(), p.originalClassName(), p.applicationDescription(), p.proxyFlags(), 1});
}

// Writes one result buffer. The group code alone decides how the value is fetched, so the code and
// the stored type must agree.
void Writer::resbuf(const OdResBuf& rb) {
  const int c = rb.restype();
  switch (groupKind(c)) {
    case GroupKind::Double:
      // Codes 10 to 17 and 1010 to 1013 hold a whole point in one buffer. Other real codes, such
      // as 40, hold a single number.
      if ((c >= 10 && c <= 17) || (c >= 1010 && c <= 1013))
        m_out.point(c, rb.getPoint3d());
      else
        m_out.real(c, rb.getDouble());
      return;
    case GroupKind::Int16:
    case GroupKind::Int32:
    case GroupKind::Int64:
    case GroupKind::Bool:
      m_out.integer(c, rb.getInt64());
      return;
    case GroupKind::Handle:
      // A buffer may hold a bare handle or an object id; the id is resolved against the database
      // being written.
      if (!rb.hasObjectId())
        m_out.handle(c, rb.getHandle().value());
      else
        m_out.handle(c, rb.getObjectId(m_db));
      return;
    case GroupKind::Binary: {
      const OdBinaryData& d = rb.getBinaryChunk();
      m_out.chunks(c, d.asArrayPtr(), d.size());
      return;
    }
    default:
      // Group 1005 is a handle in extended data but arrives here among the strings, so it is
      // picked out by its code.
      if (c == 1005)
        m_out.handle(c, rb.getHandle().value());
      else
        m_out.text(c, rb.getString());
      return;
  }
}

// Writes the links of an object in a fixed order: reactors, extension dictionary, owner. Links to
// left-out objects are dropped. A null owner argument means the object's own owner.
void Writer::objectHead(const OdDbObject& o, bool reactorsAndXdict, const OdDbObjectId& owner) {
  if (reactorsAndXdict) {
    OdDbObjectIdArray reactors;
    for (const OdDbObjectId& r : o.getPersistentReactors()) {
      if (!isLeftOut(r)) reactors.append(r);
    }
    // When every reactor was filtered out, the group is omitted and not written with empty braces.
    if (!reactors.isEmpty()) {
      m_out.raw(102, "{ACAD_REACTORS");
      for (const OdDbObjectId& r : reactors) m_out.handle(330, r);
      m_out.raw(102, "}");
    }
    if (o.extensionDictionary().isValid() && !o.extensionDictionary().isErased() &&
        !isLeftOut(o.extensionDictionary())) {
      m_out.raw(102, "{ACAD_XDICTIONARY");
      m_out.handle(360, o.extensionDictionary());
      m_out.raw(102, "}");
    }
  }
  m_out.handle(330, owner.isNull() ? o.ownerId() : owner);
}

// Writes the extended data as it stands, except for a text that absorbed its columns: there the
// groups that describe the columns are dropped.
void Writer::xdata(const OdDbObject& o) {
  OdResBufPtr chain = o.xData();
  if (!m_linkedColumns.count(o.objectId())) {
    for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) resbuf(*rb);
    return;
  }
  // The column groups are embedded in the text itself.
  const std::vector<bool> columnGroups = mtextColumnGroups(chain.get());
  std::size_t i = 0;
  // The flags run parallel to the chain, so the index must advance for skipped buffers too.
  for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get(), ++i) {
    if (!columnGroups[i]) resbuf(*rb);
  }
}

}  // namespace kitdxf::writing

using namespace kitdxf::writing;

// Entry point for a whole drawing. AC1009 goes to a writer of its own; any other version needs a
// version tag, and without one the call fails before a Writer exists.
void odDxfWrite(OdDbDatabase* db, OdStreamBuf* stream, OdDb::DwgVersion version, bool binary, bool saveThumbnail,
                OdDbAuditInfo* audit) {
  if (!db || !stream) throw OdError(eNullObjectPointer);
  if (version == OdDb::vAC1009) {
    odDxfWriteR12(db, stream, binary, audit);
    return;
  }
  if (!versionTag(version)) {
    throw OdError(eNotImplementedYet, u"DXF is written in versions AC1009 and AC1015 to AC1032");
  }
  kitmem::orOutOfMemory(u"write the drawing", [&] {
    Writer writer(db, stream, version, binary, saveThumbnail);
    writer.run();
    // Reached only when run() did not throw, so the audit receives the left-out notes of a
    // completed save only.
    writer.reportLeftOut(audit);
  });
}

void odDxfWriteObject(const OdDbObject& object, OdStreamBuf* stream, OdDb::DwgVersion version) {
  OdDbDatabase* db = object.database();
  if (!db || !stream) throw OdError(eNullObjectId, u"The object is not in a database");
  // A version without a tag is moved to the nearest end of the range and not refused: below AC1015
  // it becomes AC1015, otherwise AC1032.
  if (!versionTag(version)) version = version < OdDb::vAC1015 ? OdDb::vAC1015 : OdDb::vAC1032;
  // A single object goes out in binary form and without a thumbnail.
  Writer writer(db, stream, version, true, false, true);
  writer.writeOne(object);
}

// Same as odDxfWrite() but with no audit, so notes about left-out objects have no audit to go to.
// The last argument is ignored.
void odDxfWriteDatabase(OdDbDatabase* db, OdStreamBuf* stream, OdDb::DwgVersion version, bool binary,
                        bool saveThumbnail, int) {
  odDxfWrite(db, stream, version, binary, saveThumbnail, nullptr);
}
