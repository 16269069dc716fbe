// The DXF writer's polylines and meshes: POLYLINE with its vertices, and the SEQEND that ends a sequence.
#include "kit/dxf/DxfPolylines_p.h"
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
  seqend(owner, paper);
}

void Writer::seqend(const OdDbEntity& owner, bool paper) {
  m_out.raw(0, "SEQEND");
  m_out.handle(5, fresh());
  m_out.handle(330, owner.objectId());
  m_out.raw(100, "AcDbEntity");
  if (paper) m_out.integer(67, 1);
  m_out.raw(8, nameBytes(owner.layerId(), "0"));
}

void Writer::polylineEntity(const OdDbVertexOwner& owner, const OdDb3dPolyline* p3, bool paper) {
  entityHead(owner, "POLYLINE", paper);
  if (p3)
    writeDxfGroups<DxfPolylineData>(m_out, Dxf3dPolyline::kGroups, Dxf3dPolyline::capture(*p3), m_version);
  else
    writeDxfGroups<DxfPolylineData>(m_out, Dxf2dPolyline::kGroups,
                                    Dxf2dPolyline::capture(static_cast<const OdDb2dPolyline&>(owner)), m_version);
  xdata(owner);
  const auto vertex = [&]<class Class>(Class, const typename Class::Entity& v) {
    entityHead(v, Class::kName, paper);
    writeDxfGroups<DxfVertexData>(m_out, Class::kGroups, Class::capture(v), m_version);
    xdata(v);
  };
  for (const OdDbObjectId& id : owner.vertexIds()) {
    if (id.isErased()) continue;
    OdDbObjectPtr o = id.openObject();
    if (const OdDb2dVertex* v = OdDb2dVertex::cast(o).get())
      vertex(Dxf2dVertex{}, *v);
    else if (const OdDb3dPolylineVertex* v3 = OdDb3dPolylineVertex::cast(o).get())
      vertex(Dxf3dVertex{}, *v3);
  }
  seqend(owner, paper);
}

}  // namespace kitdxf::writing
