// The DXF writer's polylines and meshes: POLYLINE with its vertices (DxfPolylines_p.h, DxfMeshes_p.h), and
// the SEQEND that ends a sequence.
#include "kit/dxf/DxfMeshes_p.h"
#include "kit/dxf/DxfPolylines_p.h"
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

// Writes both kinds of mesh as a POLYLINE, its vertices and a SEQEND. An owner that is not a
// polygon mesh is cast to a polyface mesh unchecked, so callers must pass one of these two.
void Writer::meshEntity(const OdDbVertexOwner& owner, bool paper) {
  const OdDbPolygonMesh* grid = OdDbPolygonMesh::cast(&owner).get();
  entityHead(owner, "POLYLINE", paper);
  if (grid)
    writeDxfGroups<DxfPolylineData>(m_out, DxfPolygonMesh::kGroups, DxfPolygonMesh::capture(*grid), m_version);
  else
    writeDxfGroups<DxfPolylineData>(m_out, DxfPolyFaceMesh::kGroups,
                                    DxfPolyFaceMesh::capture(static_cast<const OdDbPolyFaceMesh&>(owner)), m_version);
  xdata(owner);
  // The first argument is an empty tag whose type chooses the name, the rows and the capture
  // function for the vertex.
  const auto vertex = [&]<class Class>(Class, const auto& v) {
    entityHead(v, Class::kName, paper);
    writeDxfGroups<DxfMeshVertexData>(m_out, Class::kGroups, Class::capture(v), m_version);
    xdata(v);
  };
  for (const OdDbObjectId& id : owner.vertexIds()) {
    if (id.isErased()) continue;
    OdDbObjectPtr o = id.openObject();
    // Face records exist in polyface meshes only. The name v stays in scope in the last branch, so
    // a vertex whose owner is no grid reaches it and is written as a polyface vertex.
    if (const OdDbFaceRecord* f = OdDbFaceRecord::cast(o).get())
      vertex(DxfFaceRecord{}, *f);
    else if (const OdDb3dPolylineVertex* v = OdDb3dPolylineVertex::cast(o).get(); v && grid)
      vertex(DxfPolygonMeshVertex{}, *v);
    else if (v)
      vertex(DxfPolyFaceMeshVertex{}, *v);
  }
  seqend(owner, paper);
}

// Ends the vertex list of an owner. The marker takes a fresh handle, names the polyline and not
// the block as its owner, and repeats the owner's layer, with "0" as the fallback.
void Writer::seqend(const OdDbEntity& owner, bool paper) {
  m_out.raw(0, "SEQEND");
  m_out.handle(5, fresh());
  m_out.handle(330, owner.objectId());
  m_out.raw(100, "AcDbEntity");
  // Group 67 is written only for paper space; its absence means model space.
  if (paper) m_out.integer(67, 1);
  m_out.raw(8, nameBytes(owner.layerId(), "0"));
}

// p3 is the owner seen as a 3D polyline. When it is null the owner is cast to a 2D polyline
// unchecked, so the caller must have settled which of the two it is.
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
    DxfVertexData d = Class::capture(v);
    // capture() sees the vertex alone, so the default widths of a 2D polyline are added here for
    // the vertex rows to use.
    if (!p3) {
      d.polylineStartWidth = static_cast<const OdDb2dPolyline&>(owner).defaultStartWidth();
      d.polylineEndWidth = static_cast<const OdDb2dPolyline&>(owner).defaultEndWidth();
    }
    writeDxfGroups<DxfVertexData>(m_out, Class::kGroups, d, m_version);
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
