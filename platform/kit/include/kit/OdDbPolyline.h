// Polylines: the lightweight polyline (2D vertices in the OCS of its normal at one elevation, with
// bulges and widths), the 2D and 3D polylines with vertex objects, and the polyface and polygon meshes.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGeArrays.h"
#include "kit/OdGePoint2d.h"

#include <vector>

//! [LWPOLYLINE]
class KVKITDB_API OdDbPolyline : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbPolyline)
  KIT_RX_DECLARE_CREATE(OdDbPolyline)

 public:
  ~OdDbPolyline() override;

  unsigned int numVerts() const noexcept { return unsigned(m_vertices.size()); }
  //! Index out of range throws OdError(eInvalidIndex) in every vertex accessor.
  void getPointAt(unsigned int index, OdGePoint2d& point) const;
  //! The vertex in WCS (OCS point at the elevation).
  void getPointAt(unsigned int index, OdGePoint3d& point) const;
  void setPointAt(unsigned int index, const OdGePoint2d& point);
  double getBulgeAt(unsigned int index) const;
  void setBulgeAt(unsigned int index, double bulge);
  void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  //! A negative width is stored as 0 (no width of its own).
  void setWidthsAt(unsigned int index, double startWidth, double endWidth);
  OdInt32 getVertexIdentifierAt(unsigned int index) const;
  //! Inserts before `index` (numVerts() appends); an index beyond numVerts() is eInvalidIndex.
  void addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge = 0.0, double startWidth = -1.0,
                   double endWidth = -1.0, OdInt32 vertexIdentifier = 0);
  void removeVertexAt(unsigned int index);
  //! With `reuse` keeps the first `numVerts` vertices; without, drops them all and makes room for
  //! `numVerts` new ones (a reader that knows the count appends without growing the storage).
  void reset(bool reuse, unsigned int numVerts);
  //! Some vertex width is not 0.
  bool hasWidth() const noexcept;
  bool hasBulges() const noexcept;
  //! The width of every segment (DXF 43).
  double getConstantWidth() const noexcept { return m_constantWidth; }
  //! Sets every vertex width too; a negative width is stored as 0.
  void setConstantWidth(double width);
  bool isClosed() const noexcept { return m_closed; }
  void setClosed(bool closed) noexcept { m_closed = closed; }
  double elevation() const noexcept { return m_elevation; }
  void setElevation(double elevation);
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const noexcept { return m_thickness; }
  void setThickness(double thickness);

  //! From an OdDb2dPolyline whose vertices are all plain (type 0) and which is not curve- or
  //! spline-fitted: copies closed flag, elevation, normal, thickness, widths, bulges and common
  //! properties; with transferId (the source must be resident) this polyline also takes over the
  //! source's handle, owner, extended data and extension dictionary, so it replaces the source in its
  //! block, and the source's vertices are erased. Anything else: eNotApplicable, nothing changed.
  OdResult convertFrom(OdDbEntity* source, bool transferId = true);

  //! Exact, with the extremes of bulge arcs; eNotApplicable without vertices.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  //! eNotApplicable for a matrix that is not a similarity in the polyline's plane.
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbPolyline();

 private:
  struct Vertex {
    OdGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    OdInt32 identifier = 0;
  };
  const Vertex& vertex(unsigned int index) const;
  Vertex& vertex(unsigned int index);

  std::vector<Vertex> m_vertices;
  bool m_closed = false;
  double m_constantWidth = 0.0;
  double m_elevation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};

namespace OdDb {
enum Vertex2dType : int { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Poly2dType : int { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Vertex3dType : int { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
enum Poly3dType : int { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
enum PolyMeshType : int { kSimpleMesh = 0, kQuadSurfaceMesh = 5, kCubicSurfaceMesh = 6, kBezierSurfaceMesh = 8 };
}  // namespace OdDb

//! [VERTEX] of a 2D polyline: position in the polyline's OCS (z ignored).
class KVKITDB_API OdDb2dVertex : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDb2dVertex)
  KIT_RX_DECLARE_CREATE(OdDb2dVertex)

 public:
  ~OdDb2dVertex() override;
  OdDb::Vertex2dType vertexType() const noexcept { return m_type; }
  //! Outside 0–3 → plain vertex.
  void setVertexType(OdDb::Vertex2dType type);
  const OdGePoint3d& position() const noexcept { return m_position; }
  void setPosition(const OdGePoint3d& position);
  double bulge() const noexcept { return m_bulge; }
  void setBulge(double bulge);
  double startWidth() const noexcept { return m_startWidth; }
  void setStartWidth(double width);
  double endWidth() const noexcept { return m_endWidth; }
  void setEndWidth(double width);
  bool isTangentUsed() const noexcept { return m_tangentUsed; }
  double tangent() const noexcept { return m_tangent; }
  void setTangent(double angle);
  void useTangent() noexcept { m_tangentUsed = true; }
  void ignoreTangent() noexcept { m_tangentUsed = false; }
  OdInt32 vertexIdentifier() const noexcept { return m_identifier; }
  void setVertexIdentifier(OdInt32 id) noexcept { m_identifier = id; }

 protected:
  OdDb2dVertex();

 private:
  OdDb::Vertex2dType m_type = OdDb::k2dVertex;
  OdGePoint3d m_position;
  double m_bulge = 0.0;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
  double m_tangent = 0.0;
  bool m_tangentUsed = false;
  OdInt32 m_identifier = 0;
};

//! The vertex list every heavy polyline shares.
class KVKITDB_API OdDbVertexOwner : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbVertexOwner)

 public:
  ~OdDbVertexOwner() override;
  OdDbObjectIteratorPtr vertexIterator() const;
  const std::vector<OdDbObjectId>& vertexIds() const noexcept { return m_vertices; }

 protected:
  OdDbVertexOwner();
  //! The polyline must be resident; a new vertex gets a handle, a resident one is taken over.
  OdDbObjectId appendOwnedVertex(OdDbEntity* vertex);
  void forEachSubEntity(const std::function<void(OdDbEntity&)>& visit) const override;

  std::vector<OdDbObjectId> m_vertices;
};

//! [POLYLINE 2D]
class KVKITDB_API OdDb2dPolyline : public OdDbVertexOwner {
  KIT_RX_DECLARE_MEMBERS(OdDb2dPolyline)
  KIT_RX_DECLARE_CREATE(OdDb2dPolyline)

 public:
  ~OdDb2dPolyline() override;
  OdDb::Poly2dType polyType() const noexcept { return m_type; }
  void setPolyType(OdDb::Poly2dType type);
  bool isClosed() const noexcept { return m_closed; }
  void makeClosed() noexcept { m_closed = true; }
  void makeOpen() noexcept { m_closed = false; }
  double elevation() const noexcept { return m_elevation; }
  void setElevation(double elevation);
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const noexcept { return m_thickness; }
  void setThickness(double thickness);
  double defaultStartWidth() const noexcept { return m_startWidth; }
  void setDefaultStartWidth(double width);
  double defaultEndWidth() const noexcept { return m_endWidth; }
  void setDefaultEndWidth(double width);
  OdDbObjectId appendVertex(OdDb2dVertex* vertex) { return appendOwnedVertex(vertex); }

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDb2dPolyline();

 private:
  OdDb::Poly2dType m_type = OdDb::k2dSimplePoly;
  bool m_closed = false;
  double m_elevation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
};

//! [VERTEX] of a 3D polyline (WCS).
class KVKITDB_API OdDb3dPolylineVertex : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDb3dPolylineVertex)
  KIT_RX_DECLARE_CREATE(OdDb3dPolylineVertex)

 public:
  ~OdDb3dPolylineVertex() override;
  const OdGePoint3d& position() const noexcept { return m_position; }
  void setPosition(const OdGePoint3d& position);
  OdDb::Vertex3dType vertexType() const noexcept { return m_type; }
  void setVertexType(OdDb::Vertex3dType type);
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDb3dPolylineVertex();

 private:
  OdGePoint3d m_position;
  OdDb::Vertex3dType m_type = OdDb::k3dSimpleVertex;
};

//! [POLYLINE 3D]
class KVKITDB_API OdDb3dPolyline : public OdDbVertexOwner {
  KIT_RX_DECLARE_MEMBERS(OdDb3dPolyline)
  KIT_RX_DECLARE_CREATE(OdDb3dPolyline)

 public:
  ~OdDb3dPolyline() override;
  OdDb::Poly3dType polyType() const noexcept { return m_type; }
  void setPolyType(OdDb::Poly3dType type);
  bool isClosed() const noexcept { return m_closed; }
  void makeClosed() noexcept { m_closed = true; }
  void makeOpen() noexcept { m_closed = false; }
  OdDbObjectId appendVertex(OdDb3dPolylineVertex* vertex) { return appendOwnedVertex(vertex); }
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDb3dPolyline();

 private:
  OdDb::Poly3dType m_type = OdDb::k3dSimplePoly;
  bool m_closed = false;
};

//! [VERTEX] of a polyface mesh: a position (WCS).
class KVKITDB_API OdDbPolyFaceMeshVertex : public OdDb3dPolylineVertex {
  KIT_RX_DECLARE_MEMBERS(OdDbPolyFaceMeshVertex)
  KIT_RX_DECLARE_CREATE(OdDbPolyFaceMeshVertex)

 public:
  ~OdDbPolyFaceMeshVertex() override;

 protected:
  OdDbPolyFaceMeshVertex();
};

//! [VERTEX] face record of a polyface mesh: up to four 1-based vertex indexes; a negative index makes the
//! edge that starts at that vertex invisible; 0 = unused.
class KVKITDB_API OdDbFaceRecord : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbFaceRecord)
  KIT_RX_DECLARE_CREATE(OdDbFaceRecord)

 public:
  ~OdDbFaceRecord() override;
  //! Index outside 0–3 throws OdError(eInvalidIndex).
  OdInt16 getVertexAt(int index) const;
  void setVertexAt(int index, OdInt16 vertexIndex);
  bool isEdgeVisibleAt(int index) const;

 protected:
  OdDbFaceRecord();

 private:
  OdInt16 m_indexes[4] = {0, 0, 0, 0};
};

//! [POLYLINE face mesh] vertices first, then face records.
class KVKITDB_API OdDbPolyFaceMesh : public OdDbVertexOwner {
  KIT_RX_DECLARE_MEMBERS(OdDbPolyFaceMesh)
  KIT_RX_DECLARE_CREATE(OdDbPolyFaceMesh)

 public:
  ~OdDbPolyFaceMesh() override;
  OdDbObjectId appendVertex(OdDbPolyFaceMeshVertex* vertex) { return appendOwnedVertex(vertex); }
  OdDbObjectId appendFaceRecord(OdDbFaceRecord* face) { return appendOwnedVertex(face); }
  OdInt16 numVertices() const;
  OdInt16 numFaces() const;
  //! One OdDbFace per face record; an index outside the vertices skips that record.
  OdResult explode(OdRxObjectPtrArray& parts) const override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbPolyFaceMesh();
};

//! [VERTEX] of a polygon mesh (WCS).
class KVKITDB_API OdDbPolygonMeshVertex : public OdDb3dPolylineVertex {
  KIT_RX_DECLARE_MEMBERS(OdDbPolygonMeshVertex)
  KIT_RX_DECLARE_CREATE(OdDbPolygonMeshVertex)

 public:
  ~OdDbPolygonMeshVertex() override;

 protected:
  OdDbPolygonMeshVertex();
};

//! [POLYLINE M×N] vertices row by row (M rows of N).
class KVKITDB_API OdDbPolygonMesh : public OdDbVertexOwner {
  KIT_RX_DECLARE_MEMBERS(OdDbPolygonMesh)
  KIT_RX_DECLARE_CREATE(OdDbPolygonMesh)

 public:
  ~OdDbPolygonMesh() override;
  OdDb::PolyMeshType polyMeshType() const noexcept { return m_type; }
  void setPolyMeshType(OdDb::PolyMeshType type) noexcept { m_type = type; }
  OdInt16 mSize() const noexcept { return m_m; }
  void setMSize(OdInt16 size) noexcept { m_m = size < 0 ? OdInt16(0) : size; }
  OdInt16 nSize() const noexcept { return m_n; }
  void setNSize(OdInt16 size) noexcept { m_n = size < 0 ? OdInt16(0) : size; }
  bool isMClosed() const noexcept { return m_mClosed; }
  void makeMClosed() noexcept { m_mClosed = true; }
  void makeMOpen() noexcept { m_mClosed = false; }
  bool isNClosed() const noexcept { return m_nClosed; }
  void makeNClosed() noexcept { m_nClosed = true; }
  void makeNOpen() noexcept { m_nClosed = false; }
  OdDbObjectId appendVertex(OdDbPolygonMeshVertex* vertex) { return appendOwnedVertex(vertex); }
  //! One OdDbFace per quad (closed directions wrap); eNotApplicable when M × N does not match the vertices.
  OdResult explode(OdRxObjectPtrArray& parts) const override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbPolygonMesh();

 private:
  OdDb::PolyMeshType m_type = OdDb::kSimpleMesh;
  OdInt16 m_m = 0;
  OdInt16 m_n = 0;
  bool m_mClosed = false;
  bool m_nClosed = false;
};

//! [SEQEND] closes the vertex or attribute list in files.
class KVKITDB_API OdDbSequenceEnd : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbSequenceEnd)
  KIT_RX_DECLARE_CREATE(OdDbSequenceEnd)

 public:
  ~OdDbSequenceEnd() override;

 protected:
  OdDbSequenceEnd();
};

using OdDbPolylinePtr = OdSmartPtr<OdDbPolyline>;
using OdDb2dVertexPtr = OdSmartPtr<OdDb2dVertex>;
using OdDb2dPolylinePtr = OdSmartPtr<OdDb2dPolyline>;
using OdDb3dPolylineVertexPtr = OdSmartPtr<OdDb3dPolylineVertex>;
using OdDb3dPolylinePtr = OdSmartPtr<OdDb3dPolyline>;
using OdDbPolyFaceMeshVertexPtr = OdSmartPtr<OdDbPolyFaceMeshVertex>;
using OdDbFaceRecordPtr = OdSmartPtr<OdDbFaceRecord>;
using OdDbPolyFaceMeshPtr = OdSmartPtr<OdDbPolyFaceMesh>;
using OdDbPolygonMeshVertexPtr = OdSmartPtr<OdDbPolygonMeshVertex>;
using OdDbPolygonMeshPtr = OdSmartPtr<OdDbPolygonMesh>;
using OdDbSequenceEndPtr = OdSmartPtr<OdDbSequenceEnd>;
