// The DXF writer's annotations: dimensions, leaders, multilines, ACIS bodies, OLE frames (DxfOleFrames_p.h), proxies,
// helices, tables and arc-aligned texts.
#include "kit/dxf/DxfAcisEntities_p.h"
#include "kit/dxf/DxfAnnotations_p.h"
#include "kit/dxf/DxfDimensions_p.h"
#include "kit/dxf/DxfLeaders_p.h"
#include "kit/dxf/DxfOleFrames_p.h"
#include "kit/dxf/DxfTableEntity_p.h"
#include "kit/dxf/DxfWriter_p.h"

#include <type_traits>

namespace kitdxf::writing {

// Tries the annotation classes one after another and writes the match as an entityHead followed by
// the class's group table, filled from a captured copy of the entity. The result tells the caller
// whether the entity was written, so false means that no class here fits. Extended data is written
// once, at the end of annotationEntity, so the helpers it calls leave it out; meshes return before
// that point. The helpers share m_out and m_version, and acisEntity also queues body data in
// m_acisRecords. Tables and helices are not dispatched here: their callers reach tableEntity and
// helixDefaults directly.
bool Writer::annotationEntity(const OdDbEntity& e, bool paper) {
  if (const OdDbDimension* d = OdDbDimension::cast(&e).get())
    dimensionEntity(*d, paper);
  else if (const OdDbLeader* l = OdDbLeader::cast(&e).get())
    leaderEntity(*l, paper);
  else if (const OdDbFcf* f = OdDbFcf::cast(&e).get()) {
    entityHead(*f, DxfTolerance::kName, paper);
    DxfTolerance::Data frame = DxfTolerance::capture(*f);
    frame.style = styleName(f->dimensionStyle(), u"Standard");
    writeDxfGroups<DxfTolerance::Data>(m_out, DxfTolerance::kGroups, frame, m_version);
  } else if (const OdDbMline* ml = OdDbMline::cast(&e).get())
    mlineEntity(*ml, paper);
  else if (const OdDbAcisEntity* a = OdDbAcisEntity::cast(&e).get())
    acisEntity(*a, paper);
  else if (const OdDbOle2Frame* o = OdDbOle2Frame::cast(&e).get())
    oleEntity(*o, paper);
  else if (const OdDbProxyEntity* p = OdDbProxyEntity::cast(&e).get())
    proxyEntity(*p, paper);
  else if (const OdDbArcAlignedText* t = OdDbArcAlignedText::cast(&e).get())
    arcTextEntity(*t, paper);
  else if (const OdDbMLeader* ml2 = OdDbMLeader::cast(&e).get()) {
    entityHead(*ml2, DxfMLeader::kName, paper);
    writeDxfGroups<DxfMLeader::Data>(m_out, DxfMLeader::kGroups, DxfMLeader::capture(*ml2), m_version);
  } else if (OdDbPolyFaceMesh::cast(&e) || OdDbPolygonMesh::cast(&e)) {
    meshEntity(static_cast<const OdDbVertexOwner&>(e), paper);
    return true;
  } else
    return false;
  xdata(e);
  return true;
}

void Writer::dimensionEntity(const OdDbDimension& d, bool paper) {
  // The visitor calls the lambda with the matching kind, whose name, capture and rows are then
  // used; a false result means that no kind matched and nothing has been written yet.
  const bool known = visitDxfDimension(&d, [&]<class Kind>(Kind, const typename Kind::Entity& e) {
    DxfDimensionData data = Kind::capture(e);
    // Before AC1032 an arc dimension gets 5 in the low four bits, and the higher bits stay: 0x28
    // becomes 0x25.
    if (std::is_same_v<Kind, DxfArcDimension> && m_version < OdDb::vAC1032) data.flags = (data.flags & ~0x0F) | 5;
    entityHead(d, Kind::kName, paper);
    writeDxfGroups<DxfDimensionData>(m_out, Kind::kGroups, data, m_version);
    return true;
  });
  if (known) return;
  // A kind the format does not know: its common part.
  entityHead(d, DxfRotatedDimension::kName, paper);
  // Only the common rows are written, under the rotated dimension's entity name.
  writeDxfGroups<DxfDimensionData>(m_out, kDxfDimensionCommon, dxfDimensionCommon(d), m_version);
}

void Writer::leaderEntity(const OdDbLeader& l, bool paper) {
  entityHead(l, DxfLeader::kName, paper);
  writeDxfGroups<DxfLeader::Data>(m_out, DxfLeader::kGroups, DxfLeader::capture(l), m_version);
}

void Writer::mlineEntity(const OdDbMline& m, bool paper) {
  entityHead(m, DxfMline::kName, paper);
  writeDxfGroups<DxfMline::Data>(m_out, DxfMline::kGroups, DxfMline::capture(m), m_version);
}

void Writer::acisEntity(const OdDbAcisEntity& a, bool paper) {
  // Whatever is neither a region nor a body is written as a 3DSOLID, and the string comparison
  // below relies on that exact name.
  const char* type = OdDbRegion::cast(&a) ? "REGION" : OdDbBody::cast(&a) ? "BODY" : "3DSOLID";
  entityHead(a, type, paper);
  const DxfAcisEntity::Data d = DxfAcisEntity::capture(a, std::strcmp(type, "3DSOLID") == 0, m_version);
  writeDxfGroups<DxfAcisEntity::Data>(m_out, DxfAcisEntity::kGroups, d, m_version);
  // Data that belongs in a separate record is kept with the entity's handle for later; a body
  // without data queues nothing.
  if (DxfAcisEntity::Data::inRecord(d) && a.acisData().size() != 0) {
    m_acisRecords.emplace_back(a.objectId().getHandle().value(), a.acisData());
  }
}

void Writer::oleEntity(const OdDbOle2Frame& o, bool paper) {
  entityHead(o, DxfOleFrame::kName, paper);
  DxfOleFrameData d = DxfOleFrame::capture(o);
  // The space comes from the block being written, not from the captured frame.
  d.paperSpace = paper ? 1 : 0;
  writeDxfGroups<DxfOleFrameData>(m_out, DxfOleFrame::kGroups, d, m_version);
}

void Writer::proxyEntity(const OdDbProxyEntity& p, bool paper) {
  entityHead(p, "ACAD_PROXY_ENTITY", paper);
  m_out.raw(100, "AcDbProxyEntity");
  m_out.integer(90, 498);
  m_out.integer(91, proxyClassNumber(p));
  const OdBinaryData& graphics = p.graphicsData();
  // The group code of the graphics size depends on the version: 160 from AC1027 on, 92 before.
  m_out.integer(m_version >= OdDb::vAC1027 ? 160 : 92, graphics.size());
  m_out.chunks(310, graphics.asArrayPtr(), graphics.size());
  const OdBinaryData& data = p.entityData();
  // This size is in bits, unlike the graphics size above: 100 bytes give 800. The cast comes
  // before the multiplication so that the product is formed in 64 bits.
  m_out.integer(93, static_cast<std::int64_t>(data.size()) * 8);
  m_out.chunks(310, data.asArrayPtr(), data.size());
  m_out.integer(94, 0);
  m_out.integer(95, m_version >= OdDb::vAC1018 ? 0x1D : 0x17);
  m_out.integer(70, 0);
}

// Stands in for helix data the entity does not have. The only things taken from the entity are its
// normal and its first control point; the other NURBS values are fetched because the call returns
// them together.
void Writer::helixDefaults(const OdDbHelix& h) {
  int degree = 3;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray control;
  OdGeDoubleArray knots, weights;
  double controlTol = 0, knotTol = 0;
  h.getNurbsData(degree, rational, closed, periodic, control, knots, weights, controlTol, knotTol);
  // A spline without control points starts at the origin, which makes the radius below 0.
  const OdGePoint3d start = control.isEmpty() ? OdGePoint3d::kOrigin : control[0];
  m_out.integer(90, 29);
  m_out.integer(91, 63);
  m_out.point(10, OdGePoint3d::kOrigin);
  m_out.point(11, start);
  m_out.vec(12, h.normal());
  // The radius is the start point's distance from the z axis through the origin, to match the axis
  // point written above: a start of (3, 4, 7) gives 5.
  m_out.real(40, OdGeVector3d(start.x, start.y, 0).length());
  m_out.real(41, 1.0);
  m_out.real(42, 1.0);
  m_out.integer(290, 1);
  m_out.integer(280, 1);
}

void Writer::tableEntity(const OdDbTable& t, bool paper) {
  using Class = DxfTableEntity;
  entityHead(t, "ACAD_TABLE", paper);
  DxfInsertData d = Class::capture(t);
  d.name = recordName(t.blockTableRecord(), "");
  writeDxfGroups<DxfInsertData>(m_out, Class::kGroups, d, m_version);
  writeDxfGroups<Class::OwnData>(m_out, Class::kOwnGroups, Class::captureOwn(t), m_version);
  // Stored table groups go last, after the insert rows and the table's own rows.
  if (!t.tableData().isEmpty()) writeRawSkippingMarkers(t.tableData());
}

void Writer::arcTextEntity(const OdDbArcAlignedText& t, bool paper) {
  entityHead(t, DxfArcText::kName, paper);
  writeDxfGroups<DxfArcText::Data>(m_out, DxfArcText::kGroups, DxfArcText::capture(t), m_version);
}

}  // namespace kitdxf::writing
