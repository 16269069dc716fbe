// The DXF writer's TABLES section: the nine symbol tables and their records, with the dimension-style
// fields of the kit's table of variables.
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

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
  std::vector<OdDbObjectId> records;
  for (const OdDbObjectId& r : t->recordIds()) {
    if (!r.isErased()) records.push_back(r);
  }
  m_out.raw(0, "TABLE");
  m_out.raw(2, name);
  m_out.handle(5, id);
  objectHead(*t, false);
  m_out.raw(100, "AcDbSymbolTable");
  m_out.integer(70, static_cast<std::int64_t>(records.size()));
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

void Writer::record(const char* table, const OdDbSymbolTableRecord& r, const OdDbObjectId& tableId) {
  const std::string_view t(table);
  m_out.raw(0, table);
  m_out.handle(t == "DIMSTYLE" ? 105 : 5, r.objectId());
  objectHead(r, true, tableId);
  m_out.raw(100, "AcDbSymbolTableRecord");
  if (t == "LAYER") {
    const auto& l = static_cast<const OdDbLayerTableRecord&>(r);
    m_out.raw(100, "AcDbLayerTableRecord");
    m_out.text(2, l.getName());
    m_out.integer(70, (l.isFrozen() ? 1 : 0) | (l.VPDFLT() ? 2 : 0) | (l.isLocked() ? 4 : 0));
    int index = l.color().isByColor() ? OdCmEntityColor::lookUpACI(l.color().red(), l.color().green(), l.color().blue())
                                      : l.color().colorIndex();
    if (index < 1 || index > 255) index = 7;
    m_out.integer(62, l.isOff() ? -index : index);
    if (l.color().isByColor()) {
      m_out.integer(420, (l.color().red() << 16) | (l.color().green() << 8) | l.color().blue());
    }
    OdString lt = recordName(l.linetypeObjectId(), "");
    m_out.text(6, lt.isEmpty() ? OdString(u"Continuous") : lt);
    if (!l.isPlottable()) m_out.integer(290, 0);
    m_out.integer(370, l.lineWeight());
    m_out.handle(390, plotStyleNormal());
  } else if (t == "LTYPE") {
    const auto& l = static_cast<const OdDbLinetypeTableRecord&>(r);
    m_out.raw(100, "AcDbLinetypeTableRecord");
    m_out.text(2, l.getName());
    m_out.integer(70, 0);
    m_out.text(3, l.comments());
    m_out.integer(72, 65);
    m_out.integer(73, l.numDashes());
    m_out.real(40, l.patternLength());
    for (int i = 0; i < l.numDashes(); ++i) {
      m_out.real(49, l.dashLengthAt(i));
      const bool hasText = !l.textAt(i).isEmpty();
      const bool hasShape = l.shapeNumberAt(i) != 0 || hasText;
      int type = 0;
      if (hasShape) type |= l.shapeIsUcsOrientedAt(i) ? 1 : 0;
      if (hasText)
        type |= 2;
      else if (l.shapeNumberAt(i) != 0)
        type |= 4;
      m_out.integer(74, type);
      if (type != 0) {
        m_out.integer(75, hasText ? 0 : l.shapeNumberAt(i));
        m_out.handle(340, l.shapeStyleAt(i));
        m_out.real(46, l.shapeScaleAt(i));
        m_out.real(50, l.shapeRotationAt(i) * kRadToDeg);
        m_out.real(44, l.shapeOffsetAt(i).x);
        m_out.real(45, l.shapeOffsetAt(i).y);
        if (hasText) m_out.text(9, l.textAt(i));
      }
    }
  } else if (t == "STYLE") {
    recordByTable<DxfTextStyleRecord>(r);
  } else if (t == "APPID") {
    m_out.raw(100, "AcDbRegAppTableRecord");
    m_out.text(2, r.getName());
    m_out.integer(70, 0);
  } else if (t == "DIMSTYLE") {
    const auto& d = static_cast<const OdDbDimStyleTableRecord&>(r);
    m_out.raw(100, "AcDbDimStyleTableRecord");
    m_out.text(2, d.getName());
    m_out.integer(70, 0);
    dimStyleFields(d);
  } else if (t == "BLOCK_RECORD") {
    const auto& b = static_cast<const OdDbBlockTableRecord&>(r);
    m_out.raw(100, "AcDbBlockTableRecord");
    m_out.text(2, blockName(b));
    m_out.handle(340, b.getLayoutId());
    m_out.integer(70, b.blockInsertUnits());
    m_out.integer(280, b.explodable() ? 1 : 0);
    m_out.integer(281, b.blockScaling() == OdDbBlockTableRecord::kUniform ? 1 : 0);
    if (b.hasPreviewIcon()) {
      OdBinaryData icon;
      b.getPreviewIcon(icon);
      m_out.chunks(310, icon.asArrayPtr(), icon.size());
    }
  } else if (t == "VPORT") {
    const auto& v = static_cast<const OdDbViewportTableRecord&>(r);
    m_out.raw(100, "AcDbViewportTableRecord");
    m_out.text(2, v.getName());
    m_out.integer(70, 0);
    writeViewportRecordView(m_out, v);
    m_out.integer(281, 0);
    m_out.integer(65, 1);
    OdGePoint3d origin;
    OdGeVector3d x, y;
    v.getUcs(origin, x, y);
    m_out.point(110, origin);
    m_out.vec(111, x);
    m_out.vec(112, y);
    m_out.integer(79, 0);
    m_out.real(146, v.elevation());
  } else if (t == "VIEW") {
    recordByTable<DxfViewRecord>(r);
  } else if (t == "UCS") {
    recordByTable<DxfUcsRecord>(r);
  }
  xdata(r);
}

}  // namespace kitdxf::writing
