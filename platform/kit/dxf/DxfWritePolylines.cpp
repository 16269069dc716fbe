// The DXF writer's polylines and meshes: POLYLINE with its vertices and SEQEND.
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

void Writer::meshEntity(const OdDbVertexOwner& owner, bool paper) {
  const OdDbPolygonMesh* grid = OdDbPolygonMesh::cast(&owner).get();
  entityHead(owner, "POLYLINE", paper);
  m_out.raw(100, grid ? "AcDbPolygonMesh" : "AcDbPolyFaceMesh");
  m_out.integer(66, 1);
  m_out.point(10, OdGePoint3d::kOrigin);
  if (grid) {
    m_out.integer(70, 16 | (grid->isMClosed() ? 1 : 0) | (grid->isNClosed() ? 32 : 0) |
                          (grid->polyMeshType() != OdDb::kSimpleMesh ? 4 : 0));
    m_out.integer(71, grid->mSize());
    m_out.integer(72, grid->nSize());
    const int smooth = grid->polyMeshType() == OdDb::kQuadSurfaceMesh     ? 5
                       : grid->polyMeshType() == OdDb::kCubicSurfaceMesh  ? 6
                       : grid->polyMeshType() == OdDb::kBezierSurfaceMesh ? 8
                                                                          : 0;
    if (smooth) m_out.integer(75, smooth);
  } else {
    const auto* faces = static_cast<const OdDbPolyFaceMesh*>(&owner);
    m_out.integer(70, 64);
    m_out.integer(71, faces->numVertices());
    m_out.integer(72, faces->numFaces());
  }
  xdata(owner);
  for (const OdDbObjectId& id : owner.vertexIds()) {
    if (id.isErased()) continue;
    OdDbObjectPtr o = id.openObject();
    if (const OdDbFaceRecord* f = OdDbFaceRecord::cast(o).get()) {
      entityHead(*f, "VERTEX", paper);
      m_out.raw(100, "AcDbFaceRecord");
      m_out.point(10, OdGePoint3d::kOrigin);
      m_out.integer(70, 128);
      for (int i = 0; i < 4; ++i) {
        if (f->getVertexAt(i) != 0) m_out.integer(71 + i, f->getVertexAt(i));
      }
      xdata(*f);
    } else if (const OdDb3dPolylineVertex* v = OdDb3dPolylineVertex::cast(o).get()) {
      entityHead(*v, "VERTEX", paper);
      m_out.raw(100, "AcDbVertex");
      m_out.raw(100, grid ? "AcDbPolygonMeshVertex" : "AcDbPolyFaceMeshVertex");
      m_out.point(10, v->position());
      m_out.integer(70, grid ? 64 : 128 | 64);
      xdata(*v);
    }
  }
  m_out.raw(0, "SEQEND");
  m_out.handle(5, fresh());
  m_out.handle(330, owner.objectId());
  m_out.raw(100, "AcDbEntity");
  if (paper) m_out.integer(67, 1);
  m_out.raw(8, nameBytes(owner.layerId(), "0"));
}

void Writer::polylineEntity(const OdDbVertexOwner& owner, const OdDb3dPolyline* p3, bool paper) {
  const OdDb2dPolyline* p2 = p3 ? nullptr : static_cast<const OdDb2dPolyline*>(&owner);
  entityHead(owner, "POLYLINE", paper);
  m_out.raw(100, p3 ? "AcDb3dPolyline" : "AcDb2dPolyline");
  m_out.integer(66, 1);
  m_out.point(10, OdGePoint3d(0.0, 0.0, p2 ? p2->elevation() : 0.0));
  int flags = p3 ? 8 : 0;
  int smooth = 0;
  if (p2) {
    if (p2->isClosed()) flags |= 1;
    if (p2->polyType() == OdDb::k2dFitCurvePoly) flags |= 2;
    if (p2->polyType() == OdDb::k2dQuadSplinePoly || p2->polyType() == OdDb::k2dCubicSplinePoly) flags |= 4;
    smooth = p2->polyType() == OdDb::k2dQuadSplinePoly ? 5 : p2->polyType() == OdDb::k2dCubicSplinePoly ? 6 : 0;
    if (p2->thickness() != 0) m_out.real(39, p2->thickness());
  } else {
    if (p3->isClosed()) flags |= 1;
    if (p3->polyType() != OdDb::k3dSimplePoly) flags |= 4;
    smooth = p3->polyType() == OdDb::k3dQuadSplinePoly ? 5 : p3->polyType() == OdDb::k3dCubicSplinePoly ? 6 : 0;
  }
  m_out.integer(70, flags);
  if (p2 && p2->defaultStartWidth() != 0) m_out.real(40, p2->defaultStartWidth());
  if (p2 && p2->defaultEndWidth() != 0) m_out.real(41, p2->defaultEndWidth());
  if (smooth) m_out.integer(75, smooth);
  if (p2) normal(p2->normal());
  xdata(owner);
  for (const OdDbObjectId& id : owner.vertexIds()) {
    if (id.isErased()) continue;
    OdDbObjectPtr o = id.openObject();
    if (const OdDb2dVertex* v = OdDb2dVertex::cast(o).get()) {
      entityHead(*v, "VERTEX", paper);
      m_out.raw(100, "AcDbVertex");
      m_out.raw(100, "AcDb2dVertex");
      m_out.point(10, v->position());
      if (v->startWidth() != 0) m_out.real(40, v->startWidth());
      if (v->endWidth() != 0) m_out.real(41, v->endWidth());
      if (v->bulge() != 0) m_out.real(42, v->bulge());
      int vf = 0;
      if (v->vertexType() == OdDb::k2dCurveFitVertex) vf |= 1;
      if (v->isTangentUsed()) vf |= 2;
      if (v->vertexType() == OdDb::k2dSplineFitVertex) vf |= 8;
      if (v->vertexType() == OdDb::k2dSplineCtlVertex) vf |= 16;
      m_out.integer(70, vf);
      if (v->isTangentUsed()) m_out.real(50, v->tangent() * kRadToDeg);
      xdata(*v);
    } else if (const OdDb3dPolylineVertex* v3 = OdDb3dPolylineVertex::cast(o).get()) {
      entityHead(*v3, "VERTEX", paper);
      m_out.raw(100, "AcDbVertex");
      m_out.raw(100, "AcDb3dPolylineVertex");
      m_out.point(10, v3->position());
      int vf = 32;
      if (v3->vertexType() == OdDb::k3dFitVertex) vf |= 8;
      if (v3->vertexType() == OdDb::k3dControlVertex) vf |= 16;
      m_out.integer(70, vf);
      xdata(*v3);
    }
  }
  m_out.raw(0, "SEQEND");
  m_out.handle(5, fresh());
  m_out.handle(330, owner.objectId());
  m_out.raw(100, "AcDbEntity");
  if (paper) m_out.integer(67, 1);
  const OdString layer = recordName(owner.layerId(), "");
  m_out.text(8, layer.isEmpty() ? OdString(u"0") : layer);
}

}  // namespace kitdxf::writing
