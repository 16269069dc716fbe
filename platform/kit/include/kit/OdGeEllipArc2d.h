// OdGeEllipArc2d: the elliptical arc point(t) = c + a·cos t·A + b·sin t·B with unit axes A, B and the
// parametric angle t in [startAng, endAng] (the DXF convention). Clockwise when A×B < 0. Entity kind 16.
#pragma once

#include "kit/OdGeCurve2d.h"

#include <numbers>

class KVKITCORE_API OdGeEllipArc2d : public OdGeCurve2d {
 public:
  //! The unit circle about the origin.
  OdGeEllipArc2d() noexcept = default;
  //! Axes are normalised; a zero or parallel axis or a radius <= 0 is an eInvalidInput geometry failure.
  //! Angles as for circular arcs: the end is raised by whole turns, the sweep cut to one turn.
  OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                 double majorRadius, double minorRadius, double startAng = 0.0, double endAng = kFullTurn);
  ~OdGeEllipArc2d() override;

  static constexpr double kFullTurn = 2.0 * std::numbers::pi;

  using OdGeCurve2d::closestPointTo;
  using OdGeCurve2d::getSamplePoints;

  OdGe::EntityId type() const override { return OdGe::kEllipArc2d; }
  OdGeEntity2d* copy() const override;
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  //! Centre and the two scaled axes are transformed (exact for every affine map); a map that flattens
  //! an axis to zero is an eInvalidInput geometry failure.
  OdGeEllipArc2d& transformBy(const OdGeMatrix2d& matrix) override;

  void getInterval(OdGeInterval& interval) const override;
  OdGePoint2d evalPoint(double param) const override;
  OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const override;
  //! 64 seeds per quarter turn and both end points, refined by Newton steps.
  OdGePoint2d closestPointTo(const OdGePoint2d& point, double& param,
                             const OdGeTol& tol = OdGeContext::gTol) const override;
  //! Adaptive Gauss–Legendre to a relative 1e-10.
  double length(double fromParam, double toParam, const OdGeTol& tol = OdGeContext::gTol) const override;
  //! The circular-arc rule with the larger radius.
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                       OdGeDoubleArray& params) const override;
  OdGeBoundBlock2d orthoBoundBlock() const override;

  OdGeEllipArc2d& set(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                      double majorRadius, double minorRadius, double startAng = 0.0, double endAng = kFullTurn);

  OdGePoint2d center() const noexcept { return m_center; }
  OdGeVector2d majorAxis() const noexcept { return m_majorAxis; }
  OdGeVector2d minorAxis() const noexcept { return m_minorAxis; }
  double majorRadius() const noexcept { return m_majorRadius; }
  double minorRadius() const noexcept { return m_minorRadius; }
  double startAng() const noexcept { return m_startAng; }
  double endAng() const noexcept { return m_endAng; }
  OdGePoint2d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint2d endPoint() const { return evalPoint(m_endAng); }
  bool isClockWise() const noexcept { return m_majorAxis.crossProduct(m_minorAxis) < 0.0; }
  bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const noexcept;

 private:
  OdGePoint2d m_center;
  OdGeVector2d m_majorAxis{1.0, 0.0};
  OdGeVector2d m_minorAxis{0.0, 1.0};
  double m_majorRadius = 1.0;
  double m_minorRadius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = kFullTurn;
};
