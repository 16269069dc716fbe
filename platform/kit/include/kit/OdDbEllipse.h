// [ELLIPSE]: centre, major axis and normal in WCS, the ratio of the minor to the major radius, and the
// start and end parameters (DXF 41 and 42: the point at t is centre + cos t·major + sin t·minor).
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

#include <numbers>

class KVKITDB_API OdDbEllipse : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbEllipse)
  KIT_RX_DECLARE_CREATE(OdDbEllipse)

 public:
  ~OdDbEllipse() override;

  //! Refuses (eInvalidInput, nothing stored) a ratio ≤ 0 or > 1, a zero major axis or normal, a major
  //! axis not perpendicular to the normal (|a·n| > 1e-9·|a|·|n|) and non-finite input. The normal is
  //! stored normalised.
  void set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis, double radiusRatio,
           double startAngle = 0.0, double endAngle = 2.0 * std::numbers::pi);
  const OdGePoint3d& center() const noexcept { return m_center; }
  void setCenter(const OdGePoint3d& center);
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  const OdGeVector3d& majorAxis() const noexcept { return m_majorAxis; }
  //! normal × major axis, scaled by the ratio.
  OdGeVector3d minorAxis() const noexcept;
  double radiusRatio() const noexcept { return m_ratio; }
  //! Refuses as set().
  void setRadiusRatio(double ratio);
  double startAngle() const noexcept { return m_startAngle; }
  void setStartAngle(double angle);
  double endAngle() const noexcept { return m_endAngle; }
  void setEndAngle(double angle);
  //! end − start is a whole turn (or none) within 1e-10.
  bool isClosed() const noexcept;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  //! eNotApplicable when the images of the axes are not perpendicular.
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbEllipse();

 private:
  OdGePoint3d m_center;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_majorAxis = OdGeVector3d::kXAxis;
  double m_ratio = 1.0;
  double m_startAngle = 0.0;
  double m_endAngle = 2.0 * std::numbers::pi;
};

using OdDbEllipsePtr = OdSmartPtr<OdDbEllipse>;
