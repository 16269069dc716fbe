// Circles and circular arcs: centre in WCS, angles in the object coordinate system of the normal.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

//! [CIRCLE]
class KVKITDB_API OdDbCircle : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbCircle)
  KIT_RX_DECLARE_CREATE(OdDbCircle)

 public:
  ~OdDbCircle() override;
  const OdGePoint3d& center() const noexcept { return m_center; }
  void setCenter(const OdGePoint3d& center);
  double radius() const noexcept { return m_radius; }
  //! Negative → its absolute value, non-finite → 0.
  void setRadius(double radius);
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const noexcept { return m_thickness; }
  void setThickness(double thickness);

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  //! eNotApplicable for a matrix that does not keep the circle a circle (non-uniform in its plane).
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbCircle();

  OdGePoint3d m_center;
  double m_radius = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};

//! [ARC] counter-clockwise about the normal from the start to the end angle.
class KVKITDB_API OdDbArc : public OdDbCircle {
  KIT_RX_DECLARE_MEMBERS(OdDbArc)
  KIT_RX_DECLARE_CREATE(OdDbArc)

 public:
  ~OdDbArc() override;
  double startAngle() const noexcept { return m_startAngle; }
  //! Normalised to [0, 2π).
  void setStartAngle(double angle);
  double endAngle() const noexcept { return m_endAngle; }
  void setEndAngle(double angle);
  //! The start and end points in WCS.
  OdGePoint3d startPoint() const;
  OdGePoint3d endPoint() const;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbArc();

 private:
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};

using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;
using OdDbArcPtr = OdSmartPtr<OdDbArc>;
