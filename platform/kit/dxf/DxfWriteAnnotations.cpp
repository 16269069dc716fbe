// The DXF writer's annotations: dimensions, leaders, multilines, ACIS bodies, OLE frames, proxies,
// helices, tables and arc-aligned texts.
#include "kit/dxf/DxfAcisEntities_p.h"
#include "kit/dxf/DxfAnnotations_p.h"
#include "kit/dxf/DxfTableEntity_p.h"
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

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
    entityHead(*ml2, "MULTILEADER", paper);
    m_out.raw(100, "AcDbMLeader");
    writeRawSkippingMarkers(ml2->rawData());
  } else if (OdDbPolyFaceMesh::cast(&e) || OdDbPolygonMesh::cast(&e)) {
    meshEntity(static_cast<const OdDbVertexOwner&>(e), paper);
    return true;
  } else
    return false;
  xdata(e);
  return true;
}

void Writer::dimensionEntity(const OdDbDimension& d, bool paper) {
  const auto* rotated = OdDbRotatedDimension::cast(&d).get();
  const auto* aligned = OdDbAlignedDimension::cast(&d).get();
  const auto* angular2 = OdDb2LineAngularDimension::cast(&d).get();
  const auto* angular3 = OdDb3PointAngularDimension::cast(&d).get();
  const auto* diametric = OdDbDiametricDimension::cast(&d).get();
  const auto* radial = OdDbRadialDimension::cast(&d).get();
  const auto* ordinate = OdDbOrdinateDimension::cast(&d).get();
  const auto* arc = OdDbArcDimension::cast(&d).get();
  const auto* large = OdDbRadialDimensionLarge::cast(&d).get();
  int type = 0;
  OdGePoint3d definition;
  if (rotated)
    definition = rotated->dimLinePoint();
  else if (aligned) {
    type = 1;
    definition = aligned->dimLinePoint();
  } else if (angular2) {
    type = 2;
    definition = angular2->xLine2End();
  } else if (diametric) {
    type = 3;
    definition = diametric->farChordPoint();
  } else if (radial) {
    type = 4;
    definition = radial->center();
  } else if (angular3) {
    type = 5;
    definition = angular3->arcPoint();
  } else if (ordinate) {
    type = 6 | (ordinate->isUsingXAxis() ? 64 : 0);
    definition = ordinate->origin();
  } else if (arc) {
    type = m_version >= OdDb::vAC1032 ? 8 : 5;
    definition = arc->arcPoint();
  } else if (large) {
    type = 9;
    definition = large->center();
  }
  entityHead(d, arc ? "ARC_DIMENSION" : large ? "LARGE_RADIAL_DIMENSION" : "DIMENSION", paper);
  m_out.raw(100, "AcDbDimension");
  if (m_version >= OdDb::vAC1024) m_out.integer(280, 0);
  m_out.text(2, recordName(d.dimBlockId(), ""));
  m_out.point(10, definition);
  m_out.point(11, d.textPosition());
  if (d.dimBlockPosition() != OdGePoint3d::kOrigin) m_out.point(12, d.dimBlockPosition());
  m_out.integer(70, type | 32 | (d.isUsingDefaultTextPosition() ? 0 : 128));
  m_out.integer(71, d.textAttachment());
  m_out.integer(72, d.textLineSpacingStyle());
  m_out.real(41, d.textLineSpacingFactor());
  if (!d.dimensionText().isEmpty()) m_out.text(1, d.dimensionText());
  if (d.textRotation() != 0) m_out.real(53, d.textRotation() * kRadToDeg);
  if (d.horizontalRotation() != 0) m_out.real(51, d.horizontalRotation() * kRadToDeg);
  normal(d.normal());
  m_out.text(3, styleName(d.dimensionStyle(), u"Standard"));
  if (rotated || aligned) {
    m_out.raw(100, "AcDbAlignedDimension");
    m_out.point(13, rotated ? rotated->xLine1Point() : aligned->xLine1Point());
    m_out.point(14, rotated ? rotated->xLine2Point() : aligned->xLine2Point());
    if (rotated) m_out.real(50, rotated->rotation() * kRadToDeg);
    const double oblique = rotated ? rotated->oblique() : aligned->oblique();
    if (oblique != 0) m_out.real(52, oblique * kRadToDeg);
    if (rotated) m_out.raw(100, "AcDbRotatedDimension");
  } else if (angular2) {
    m_out.raw(100, "AcDb2LineAngularDimension");
    m_out.point(13, angular2->xLine1Start());
    m_out.point(14, angular2->xLine1End());
    m_out.point(15, angular2->xLine2Start());
    m_out.point(16, angular2->arcPoint());
  } else if (diametric) {
    m_out.raw(100, "AcDbDiametricDimension");
    m_out.point(15, diametric->chordPoint());
    m_out.real(40, diametric->leaderLength());
  } else if (radial) {
    m_out.raw(100, "AcDbRadialDimension");
    m_out.point(15, radial->chordPoint());
    m_out.real(40, radial->leaderLength());
  } else if (angular3) {
    m_out.raw(100, "AcDb3PointAngularDimension");
    m_out.point(13, angular3->xLine1Point());
    m_out.point(14, angular3->xLine2Point());
    m_out.point(15, angular3->centerPoint());
  } else if (ordinate) {
    m_out.raw(100, "AcDbOrdinateDimension");
    m_out.point(13, ordinate->definingPoint());
    m_out.point(14, ordinate->leaderEndPoint());
  } else if (arc) {
    m_out.raw(100, "AcDbArcDimension");
    m_out.point(13, arc->xLine1Point());
    m_out.point(14, arc->xLine2Point());
    m_out.point(15, arc->centerPoint());
    m_out.real(40, arc->arcStartParam());
    m_out.real(41, arc->arcEndParam());
    m_out.integer(70, arc->isPartial() ? 1 : 0);
    m_out.integer(71, arc->hasLeader() ? 1 : 0);
    m_out.point(16, arc->leader1Point());
    m_out.point(17, arc->leader2Point());
  } else if (large) {
    m_out.raw(100, "AcDbRadialDimensionLarge");
    m_out.point(13, large->chordPoint());
    m_out.point(14, large->overrideCenter());
    m_out.point(15, large->jogPoint());
    m_out.real(40, large->jogAngle());
  }
}

void Writer::leaderEntity(const OdDbLeader& l, bool paper) {
  entityHead(l, "LEADER", paper);
  m_out.raw(100, "AcDbLeader");
  m_out.text(3, styleName(l.dimensionStyle(), u"Standard"));
  m_out.integer(71, l.hasArrowHead() ? 1 : 0);
  m_out.integer(72, l.isSplined() ? 1 : 0);
  const bool annotated = !l.annotationObjId().isNull() && !l.annotationObjId().isErased();
  OdDbObjectPtr annotation = annotated ? l.annotationObjId().openObject() : OdDbObjectPtr();
  int creation = 3;
  if (OdDbMText::cast(annotation))
    creation = 0;
  else if (OdDbFcf::cast(annotation))
    creation = 1;
  else if (OdDbBlockReference::cast(annotation))
    creation = 2;
  m_out.integer(73, creation);
  m_out.integer(74, 0);
  m_out.integer(75, 0);
  m_out.real(40, 0.0);
  m_out.real(41, 0.0);
  m_out.integer(76, l.numVertices());
  for (int i = 0; i < l.numVertices(); ++i) m_out.point(10, l.vertexAt(i));
  if (annotated && creation != 3) m_out.handle(340, l.annotationObjId());
  m_out.vec(210, l.normal());
  m_out.vec(211, OdGeVector3d::kXAxis);
  m_out.vec(212, OdGeVector3d());
  m_out.vec(213, OdGeVector3d());
}

void Writer::mlineEntity(const OdDbMline& m, bool paper) {
  entityHead(m, "MLINE", paper);
  m_out.raw(100, "AcDbMline");
  OdDbObjectId style = m.style();
  OdDbMlineStylePtr s = style.isNull() ? OdDbMlineStylePtr() : OdDbMlineStyle::cast(style.openObject());
  if (!s) {
    // Without a style of its own a multiline draws with "Standard".
    OdDbDictionaryPtr styles = OdDbDictionary::cast(m_db->getMLStyleDictionaryId(false).openObject());
    if (styles) style = styles->getAt(u"Standard");
    s = style.isNull() ? OdDbMlineStylePtr() : OdDbMlineStyle::cast(style.openObject());
  }
  m_out.text(2, s ? s->name() : OdString(u"Standard"));
  m_out.handle(340, style);
  m_out.real(40, m.scale());
  m_out.integer(70, m.justification());
  const int n = m.numVertices();
  m_out.integer(
      71, (n > 0 ? 1 : 0) | (m.closedMline() ? 2 : 0) | (m.supressStartCaps() ? 4 : 0) | (m.supressEndCaps() ? 8 : 0));
  m_out.integer(72, n);
  OdMLSegmentArray first;
  if (n > 0) m.getParametersAt(0, first);
  const int elements = s ? s->numElements() : static_cast<int>(first.size());
  m_out.integer(73, elements);
  m_out.point(10, n > 0 ? m.vertexAt(0) : OdGePoint3d::kOrigin);
  m_out.vec(210, m.normal());
  for (int i = 0; i < n; ++i) {
    m_out.point(11, m.vertexAt(i));
    m_out.vec(12, m.axisAt(i));
    m_out.vec(13, m.miterAt(i));
    OdMLSegmentArray params;
    m.getParametersAt(i, params);
    for (int k = 0; k < elements; ++k) {
      const OdMLSegment* seg = k < static_cast<int>(params.size()) ? &params[k] : nullptr;
      m_out.integer(74, seg ? seg->m_SegParams.size() : 0);
      if (seg)
        for (double v : seg->m_SegParams) m_out.real(41, v);
      m_out.integer(75, seg ? seg->m_AreaFillParams.size() : 0);
      if (seg)
        for (double v : seg->m_AreaFillParams) m_out.real(42, v);
    }
  }
}

void Writer::acisEntity(const OdDbAcisEntity& a, bool paper) {
  const char* type = OdDbRegion::cast(&a) ? "REGION" : OdDbBody::cast(&a) ? "BODY" : "3DSOLID";
  entityHead(a, type, paper);
  const DxfAcisEntity::Data d = DxfAcisEntity::capture(a, std::strcmp(type, "3DSOLID") == 0, m_version);
  writeDxfGroups<DxfAcisEntity::Data>(m_out, DxfAcisEntity::kGroups, d, m_version);
  if (DxfAcisEntity::Data::inRecord(d) && a.acisData().size() != 0) {
    m_acisRecords.emplace_back(a.objectId().getHandle().value(), a.acisData());
  }
}

void Writer::oleEntity(const OdDbOle2Frame& o, bool paper) {
  entityHead(o, "OLE2FRAME", paper);
  m_out.raw(100, "AcDbOle2Frame");
  m_out.integer(70, 2);
  m_out.text(3, o.userType());
  OdRectangle3d r;
  o.position(r);
  m_out.point(10, r.upLeft);
  m_out.point(11, r.lowRight);
  m_out.integer(71, 2);
  m_out.integer(72, paper ? 1 : 0);
  const OdBinaryData& data = o.getItemHandler()->compoundDocument();
  m_out.integer(90, data.size());
  m_out.chunks(310, data.asArrayPtr(), data.size());
  m_out.raw(1, "OLE");
}

void Writer::proxyEntity(const OdDbProxyEntity& p, bool paper) {
  entityHead(p, "ACAD_PROXY_ENTITY", paper);
  m_out.raw(100, "AcDbProxyEntity");
  m_out.integer(90, 498);
  m_out.integer(91, proxyClassNumber(p));
  const OdBinaryData& graphics = p.graphicsData();
  m_out.integer(m_version >= OdDb::vAC1027 ? 160 : 92, graphics.size());
  m_out.chunks(310, graphics.asArrayPtr(), graphics.size());
  const OdBinaryData& data = p.entityData();
  m_out.integer(93, static_cast<std::int64_t>(data.size()) * 8);
  m_out.chunks(310, data.asArrayPtr(), data.size());
  m_out.integer(94, 0);
  m_out.integer(95, m_version >= OdDb::vAC1018 ? 0x1D : 0x17);
  m_out.integer(70, 0);
}

void Writer::helixDefaults(const OdDbHelix& h) {
  int degree = 3;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray control;
  OdGeDoubleArray knots, weights;
  double controlTol = 0, knotTol = 0;
  h.getNurbsData(degree, rational, closed, periodic, control, knots, weights, controlTol, knotTol);
  const OdGePoint3d start = control.isEmpty() ? OdGePoint3d::kOrigin : control[0];
  m_out.integer(90, 29);
  m_out.integer(91, 63);
  m_out.point(10, OdGePoint3d::kOrigin);
  m_out.point(11, start);
  m_out.vec(12, h.normal());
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
  if (!t.tableData().isEmpty()) writeRawSkippingMarkers(t.tableData());
}

void Writer::arcTextEntity(const OdDbArcAlignedText& t, bool paper) {
  entityHead(t, "ARCALIGNEDTEXT", paper);
  m_out.raw(100, "AcDbArcAlignedText");
  m_out.text(1, t.textString());
  m_out.text(7, styleName(t.textStyle(), u"Standard"));
  m_out.point(10, t.center());
  m_out.real(40, t.radius());
  m_out.real(50, t.startAngle() * kRadToDeg);
  m_out.real(51, t.endAngle() * kRadToDeg);
  if (!t.rawData().isEmpty()) {
    writeRawSkippingMarkers(t.rawData());
    return;
  }
  // Made in memory: height and spacing of a plain text along the arc.
  m_out.real(41, 1.0);
  m_out.real(42, 1.0);
  m_out.real(43, 0.0);
  m_out.real(44, 0.0);
  m_out.real(45, 0.0);
  m_out.real(46, 0.0);
  for (int c = 70; c <= 79; ++c) m_out.integer(c, c == 71 || c == 72 || c == 73 ? 1 : 0);
}

}  // namespace kitdxf::writing
