// OdGeNurbCurve2d: a (rational) B-spline over [first knot, last knot], evaluated by de Boor's scheme
// in homogeneous coordinates. The periodic flag is only stored: the file formats carry clamped data.
// A default curve has no data; it evaluates to the origin over [0, 0]. Entity kind 36.
#pragma once

#include "kit/OdGeKnotVector.h"
#include "kit/OdGeSplineEnt2d.h"

class KVKITCORE_API OdGeNurbCurve2d : public OdGeSplineEnt2d {
 public:
  static constexpr int kMaxDegree = 25;

  OdGeNurbCurve2d() = default;
  //! As set().
  OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                  const OdGeDoubleArray& weights = OdGeDoubleArray(), bool isPeriodic = false);
  ~OdGeNurbCurve2d() override;

  using OdGeCurve2d::closestPointTo;
  using OdGeCurve2d::getSamplePoints;

  OdGe::EntityId type() const override { return OdGe::kNurbCurve2d; }
  OdGeEntity2d* copy() const override;
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  //! The control points are transformed (exact for every affine map).
  OdGeNurbCurve2d& transformBy(const OdGeMatrix2d& matrix) override;

  void getInterval(OdGeInterval& interval) const override;
  OdGePoint2d evalPoint(double param) const override;
  OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const override;
  //! 64 seeds per knot span and both end points, refined by Newton steps.
  OdGePoint2d closestPointTo(const OdGePoint2d& point, double& param,
                             const OdGeTol& tol = OdGeContext::gTol) const override;
  //! Adaptive Gauss–Legendre per knot span to a relative 1e-10.
  double length(double fromParam, double toParam, const OdGeTol& tol = OdGeContext::gTol) const override;
  //! Every knot span in the range is bisected until the midpoint lies within approxEps of the chord
  //! (depth <= 16; 3 levels when approxEps <= 0); knot values are always samples.
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                       OdGeDoubleArray& params) const override;
  OdGeBoundBlock2d orthoBoundBlock() const override;

  int degree() const override { return m_degree; }
  int numControlPoints() const override { return static_cast<int>(m_controlPoints.length()); }
  OdGePoint2d controlPointAt(int index) const override;
  int numKnots() const override { return m_knots.length(); }
  double knotAt(int index) const override { return m_knots[index]; }
  //! 1 when the curve has no weights.
  double weightAt(int index) const;
  const OdGeKnotVector& knots() const noexcept { return m_knots; }

  //! Weights were given (they take part in evaluation even when all equal).
  bool isRational() const noexcept { return !m_weights.isEmpty(); }
  bool isPeriodic() const noexcept { return m_periodic; }

  //! Checks: 1 <= degree <= 25, at least degree + 1 control points, knots = control points + degree + 1
  //! and non-decreasing within the knot tolerance, weights empty or one per point and all > 0; else an
  //! eInvalidInput geometry failure with the curve unchanged.
  OdGeNurbCurve2d& set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool isPeriodic = false);
  //! The definition; the output arrays are replaced. `weights` is empty for a non-rational curve.
  void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                         OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const;

 private:
  bool hasData() const noexcept { return !m_controlPoints.isEmpty(); }
  //! The distinct knot values inside [from, to], with from and to themselves.
  OdGeDoubleArray breakParams(double from, double to) const;

  int m_degree = 0;
  OdGeKnotVector m_knots;
  OdGePoint2dArray m_controlPoints;
  OdGeDoubleArray m_weights;
  bool m_periodic = false;
};
