// Four-point entities: the filled solid and the trace (points in the object coordinate system of the
// normal, stored order) and the 3D face (WCS vertices with per-edge visibility).
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

//! [SOLID]
class KVKITDB_API OdDbSolid : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbSolid)
  KIT_RX_DECLARE_CREATE(OdDbSolid)

 public:
  ~OdDbSolid() override;
  //! Index outside 0–3 throws OdError(eInvalidIndex).
  void getPointAt(int index, OdGePoint3d& point) const;
  void setPointAt(int index, const OdGePoint3d& point);
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const noexcept { return m_thickness; }
  void setThickness(double thickness);

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbSolid();

 private:
  OdGePoint3d m_points[4];
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};

//! [TRACE] the same storage as a solid.
class KVKITDB_API OdDbTrace : public OdDbSolid {
  KIT_RX_DECLARE_MEMBERS(OdDbTrace)
  KIT_RX_DECLARE_CREATE(OdDbTrace)

 public:
  ~OdDbTrace() override;

 protected:
  OdDbTrace();
};

//! [3DFACE]
class KVKITDB_API OdDbFace : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbFace)
  KIT_RX_DECLARE_CREATE(OdDbFace)

 public:
  ~OdDbFace() override;
  //! Index outside 0–3 throws OdError(eInvalidIndex).
  void getVertexAt(int index, OdGePoint3d& point) const;
  void setVertexAt(int index, const OdGePoint3d& point);
  //! Edge i runs from vertex i to vertex i + 1 (edge 3 back to vertex 0); index outside 0–3 throws.
  bool isEdgeVisibleAt(int index) const;
  void makeEdgeVisibleAt(int index);
  void makeEdgeInvisibleAt(int index);
  //! The DXF 70 flag word: bit i set = edge i invisible.
  OdUInt16 invisibleEdgeFlags() const noexcept { return m_invisible; }

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbFace();

 private:
  OdGePoint3d m_vertices[4];
  OdUInt16 m_invisible = 0;
};

using OdDbSolidPtr = OdSmartPtr<OdDbSolid>;
using OdDbTracePtr = OdSmartPtr<OdDbTrace>;
using OdDbFacePtr = OdSmartPtr<OdDbFace>;
