// The DXF writer's TABLES section: the nine symbol tables and their records, written by the classes of
// DxfSymbolRecords_p.h.
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

// The names are more than labels: table() compares them and record() chooses the record class by
// them, so each must match its table id.
void Writer::writeTables() {
  section("TABLES");
  table("VPORT", m_db->getViewportTableId());
  table("LTYPE", m_db->getLinetypeTableId());
  table("LAYER", m_db->getLayerTableId());
  table("STYLE", m_db->getTextStyleTableId());
  table("VIEW", m_db->getViewTableId());
  table("UCS", m_db->getUCSTableId());
  table("APPID", m_db->getRegAppTableId());
  table("DIMSTYLE", m_db->getDimStyleTableId());
  table("BLOCK_RECORD", m_db->getBlockTableId());
  endsec();
}

void Writer::table(const char* name, OdDbObjectId id) {
  OdDbSymbolTablePtr t = OdDbSymbolTable::cast(id.openObject());
  if (!t) return;
  // Live records are gathered first because their number is written ahead of them.
  std::vector<OdDbObjectId> records;
  for (const OdDbObjectId& r : t->recordIds()) {
    if (!r.isErased()) records.push_back(r);
  }
  m_out.raw(0, "TABLE");
  m_out.raw(2, name);
  m_out.handle(5, id);
  // Passing false leaves out the reactors and the extension dictionary, so only the owner is
  // written for the table itself.
  objectHead(*t, false);
  m_out.raw(100, "AcDbSymbolTable");
  m_out.integer(70, static_cast<std::int64_t>(records.size()));
  // Dimension styles have a subclass section of their own that repeats the count. With three live
  // styles, groups 70 and 71 both hold 3.
  if (std::strcmp(name, "DIMSTYLE") == 0) {
    m_out.raw(100, "AcDbDimStyleTable");
    m_out.integer(71, static_cast<std::int64_t>(records.size()));
  }
  for (const OdDbObjectId& r : records) {
    OdDbObjectPtr o = r.openObject();
    record(name, *OdDbSymbolTableRecord::cast(o), id);
  }
  m_out.raw(0, "ENDTAB");
}

// The table name is also the record's type name. writeOne() calls this directly, so nothing here
// may rely on table() having run.
void Writer::record(const char* table, const OdDbSymbolTableRecord& r, const OdDbObjectId& tableId) {
  m_out.raw(0, table);
  visitDxfSymbolRecord(table, [&]<class Class>(Class) {
    // The code depends on the class because DXF gives the handle of a DIMSTYLE record in group
    // 105, not 5.
    m_out.handle(dxfHandleCode<Class>(), r.objectId());
    objectHead(r, true, tableId);
    m_out.raw(100, "AcDbSymbolTableRecord");
    recordByTable<Class>(r);
    return true;
  });
  xdata(r);
}

}  // namespace kitdxf::writing
