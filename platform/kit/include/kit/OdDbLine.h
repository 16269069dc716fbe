// Straight entities: the line segment, the construction line (infinite both ways) and the ray.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

//! [LINE] end points in WCS; normal and thickness extrude it.
class KVKITDB_API OdDbLine : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbLine)
  KIT_RX_DECLARE_CREATE(OdDbLine)

 public:
  ~OdDbLine() override;
  const OdGePoint3d& startPoint() const noexcept { return m_start; }
  void setStartPoint(const OdGePoint3d& point);
  const OdGePoint3d& endPoint() const noexcept { return m_end; }
  void setEndPoint(const OdGePoint3d& point);
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  //! A zero vector is stored as +Z; others are stored normalised.
  void setNormal(const OdGeVector3d& normal);
  double thickness() const noexcept { return m_thickness; }
  void setThickness(double thickness);

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbLine();

 private:
  OdGePoint3d m_start;
  OdGePoint3d m_end;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};

//! The common part of the infinite lines: a base point and a unit direction.
class KVKITDB_API OdDbXline : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbXline)
  KIT_RX_DECLARE_CREATE(OdDbXline)

 public:
  ~OdDbXline() override;
  const OdGePoint3d& basePoint() const noexcept { return m_base; }
  void setBasePoint(const OdGePoint3d& point);
  const OdGeVector3d& unitDir() const noexcept { return m_direction; }
  //! Refuses a zero or non-finite vector (eInvalidInput); stores it normalised.
  void setUnitDir(const OdGeVector3d& direction);

  //! eNotApplicable: an infinite line has no box.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbXline();

 private:
  OdGePoint3d m_base;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
};

//! [RAY] starts at the base point and runs along the direction.
class KVKITDB_API OdDbRay : public OdDbXline {
  KIT_RX_DECLARE_MEMBERS(OdDbRay)
  KIT_RX_DECLARE_CREATE(OdDbRay)

 public:
  ~OdDbRay() override;

 protected:
  OdDbRay();
};

using OdDbLinePtr = OdSmartPtr<OdDbLine>;
using OdDbXlinePtr = OdSmartPtr<OdDbXline>;
using OdDbRayPtr = OdSmartPtr<OdDbRay>;
