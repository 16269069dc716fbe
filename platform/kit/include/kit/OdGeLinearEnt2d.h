// OdGeLinearEnt2d: the straight curves point(t) = pointOnLine + t·direction over a parameter range
// that the subclass fixes (line: all t, ray: t >= 0, segment: [0, 1]).
#pragma once

#include "kit/OdGeCurve2d.h"

class KVKITCORE_API OdGeLinearEnt2d : public OdGeCurve2d {
 public:
  ~OdGeLinearEnt2d() override;

  using OdGeCurve2d::closestPointTo;
  using OdGeCurve2d::getSamplePoints;

  bool isKindOf(OdGe::EntityId id) const override;
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGeLinearEnt2d& transformBy(const OdGeMatrix2d& matrix) override;

  void getInterval(OdGeInterval& interval) const override;
  OdGePoint2d evalPoint(double param) const override;
  OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const override;
  //! The foot of the perpendicular, clamped to the range; a zero-length segment answers its point.
  OdGePoint2d closestPointTo(const OdGePoint2d& point, double& param,
                             const OdGeTol& tol = OdGeContext::gTol) const override;
  double length(double fromParam, double toParam, const OdGeTol& tol = OdGeContext::gTol) const override;
  //! The two end points of the range.
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                       OdGeDoubleArray& params) const override;
  OdGeBoundBlock2d orthoBoundBlock() const override;

  //! The single point where both meet, within tol.equalPoint of both ranges; parallel entities (and
  //! the geometry-less polyline) never meet.
  virtual bool intersectWith(const OdGeLinearEnt2d& other, OdGePoint2d& point,
                             const OdGeTol& tol = OdGeContext::gTol) const;
  //! Both directions non-zero and parallel within tol.equalVector (either sense). Never throws.
  virtual bool isParallelTo(const OdGeLinearEnt2d& other, const OdGeTol& tol = OdGeContext::gTol) const;

  //! The point at parameter 0.
  OdGePoint2d pointOnLine() const noexcept { return m_point; }
  //! The parameter's derivative (not normalised: a segment's is end − start).
  OdGeVector2d direction() const noexcept { return m_direction; }

 protected:
  OdGeLinearEnt2d() = default;
  OdGeLinearEnt2d(const OdGePoint2d& point, const OdGeVector2d& direction) noexcept
      : m_point(point), m_direction(direction) {}
  OdGeLinearEnt2d(const OdGeLinearEnt2d&) = default;
  OdGeLinearEnt2d& operator=(const OdGeLinearEnt2d&) = default;

  //! The parameter range: lower/upper bound flags and values.
  virtual void range(bool& boundedBelow, double& lower, bool& boundedAbove, double& upper) const noexcept = 0;
  double clampParam(double param) const noexcept;

  OdGePoint2d m_point;
  OdGeVector2d m_direction{1.0, 0.0};
};
