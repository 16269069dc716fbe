// OdGeCircArc2d: the circular arc point(t) = c + r(cos t·ref + sin t·perp), perp = ref turned +90°
// (−90° when clockwise), t in [startAng, endAng] with startAng <= endAng <= startAng + 2π. Entity
// kind 10.
#pragma once

#include "kit/OdGeCurve2d.h"

#include <numbers>

class OdGeLinearEnt2d;

class KVKITCORE_API OdGeCircArc2d : public OdGeCurve2d {
 public:
  //! The unit circle about the origin.
  OdGeCircArc2d() noexcept = default;
  //! The full circle; a negative radius is an eInvalidInput geometry failure.
  OdGeCircArc2d(const OdGePoint2d& center, double radius);
  //! An end angle below the start is raised by whole turns; a sweep beyond one turn is cut to one turn.
  //! A negative radius or a zero reference vector is an eInvalidInput geometry failure.
  OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAng, double endAng,
                const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  //! The arc from `startPoint` through `point` to `endPoint`; collinear or coincident points are an
  //! eInvalidInput geometry failure.
  OdGeCircArc2d(const OdGePoint2d& startPoint, const OdGePoint2d& point, const OdGePoint2d& endPoint);
  //! The arc of a polyline segment: included angle 4·atan(bulge), counter-clockwise from start to end
  //! for a positive bulge. |bulge| <= 1e-12 or coincident points are an eInvalidInput geometry failure;
  //! `bulgeFlag` is accepted and read like false.
  OdGeCircArc2d(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double bulge, bool bulgeFlag);
  ~OdGeCircArc2d() override;

  using OdGeCurve2d::closestPointTo;
  using OdGeCurve2d::getSamplePoints;

  OdGe::EntityId type() const override { return OdGe::kCircArc2d; }
  OdGeEntity2d* copy() const override;
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  //! Centre and reference vector are transformed; the radius is scaled by matrix.scale() (a
  //! non-uniform scale keeps the arc circular); a mirror flips the sense.
  OdGeCircArc2d& transformBy(const OdGeMatrix2d& matrix) override;

  void getInterval(OdGeInterval& interval) const override;
  OdGePoint2d evalPoint(double param) const override;
  OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const override;
  OdGePoint2d closestPointTo(const OdGePoint2d& point, double& param,
                             const OdGeTol& tol = OdGeContext::gTol) const override;
  double length(double fromParam, double toParam, const OdGeTol& tol = OdGeContext::gTol) const override;
  //! n = ⌈sweep / (2·acos(1 − eps/r))⌉ equal steps (⌈sweep / (π/4)⌉ when eps <= 0 or eps >= r), at least 1.
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                       OdGeDoubleArray& params) const override;
  OdGeBoundBlock2d orthoBoundBlock() const override;

  //! The points on both the arc and the linear entity (count 0, 1 or 2); a tangent within tol counts once.
  bool intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  //! The points on both arcs; circles touching within tol meet once, coincident circles never.
  bool intersectWith(const OdGeCircArc2d& arc, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;

  OdGePoint2d center() const noexcept { return m_center; }
  double radius() const noexcept { return m_radius; }
  double startAng() const noexcept { return m_startAng; }
  double endAng() const noexcept { return m_endAng; }
  OdGeVector2d refVec() const noexcept { return m_refVec; }
  bool isClockWise() const noexcept { return m_clockWise; }
  OdGePoint2d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint2d endPoint() const { return evalPoint(m_endAng); }

  OdGeCircArc2d& setCenter(const OdGePoint2d& center) noexcept;
  //! A negative radius is an eInvalidInput geometry failure.
  OdGeCircArc2d& setRadius(double radius);
  //! As the constructor: the end is raised by whole turns to lie at or above the start.
  OdGeCircArc2d& setAngles(double startAng, double endAng);
  OdGeCircArc2d& set(const OdGePoint2d& center, double radius, double startAng, double endAng,
                     const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);

 private:
  //! The unit vector of angle π/2: ref turned by a quarter in the arc's sense.
  OdGeVector2d perpVec() const noexcept { return m_clockWise ? -m_refVec.perpVector() : m_refVec.perpVector(); }
  //! The arc angle of a direction, in [startAng, startAng + 2π).
  double angleOf(const OdGeVector2d& v) const noexcept;
  bool containsAngle(double angle, double tolerance) const noexcept;

  OdGePoint2d m_center;
  double m_radius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = 2.0 * std::numbers::pi;
  OdGeVector2d m_refVec{1.0, 0.0};
  bool m_clockWise = false;
};
