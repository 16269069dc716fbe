// OdGeCircArc3d: a circular arc in the plane of its normal, point(t) = c + r(cos t·ref + sin t·(n×ref)),
// t in [startAng, endAng]. Used to sample arcs given in 3D (arc-to-polyline tools, graphics primitives).
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGe.h"
#include "kit/OdGeArrays.h"
#include "kit/OdGeInterval.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

#include <numbers>

class KVKITCORE_API OdGeCircArc3d {
 public:
  //! The unit circle in the XY plane.
  OdGeCircArc3d() noexcept = default;
  //! `refVec` is projected into the plane and normalised; a zero normal, a reference vector along the
  //! normal or a negative radius is an eInvalidInput geometry failure. Angles as for the 2D arc.
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                double startAng, double endAng);
  virtual ~OdGeCircArc3d();

  OdGe::EntityId type() const noexcept { return OdGe::kCircArc3d; }
  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                     double startAng, double endAng);

  OdGePoint3d center() const noexcept { return m_center; }
  OdGeVector3d normal() const noexcept { return m_normal; }
  OdGeVector3d refVec() const noexcept { return m_refVec; }
  double radius() const noexcept { return m_radius; }
  double startAng() const noexcept { return m_startAng; }
  double endAng() const noexcept { return m_endAng; }

  void getInterval(OdGeInterval& interval) const;
  //! The point at t clamped to the interval.
  OdGePoint3d evalPoint(double param) const;
  //! As the 2D arc: n = ⌈sweep / (2·acos(1 − eps/r))⌉ equal steps (π/4 steps when eps <= 0 or
  //! eps >= r), at least 1; points and parameters appended, both ends included.
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                       OdGeDoubleArray& params) const;

 private:
  OdGePoint3d m_center;
  OdGeVector3d m_normal{0.0, 0.0, 1.0};
  OdGeVector3d m_refVec{1.0, 0.0, 0.0};
  double m_radius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = 2.0 * std::numbers::pi;
};
