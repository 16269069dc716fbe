// The 3D curve carriers: circular arcs (sampled for the arc tools), elliptical arcs and NURBS data.
#include "kit/OdGeCircArc3d.h"

#include "kit/OdGeEllipArc3d.h"
#include "kit/OdGeNurbCurve3d.h"
#include "kit/curves/OdGeArcBox_p.h"
#include "kit/curves/OdGeCurveSolve_p.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Raises the end by whole turns to the start or above and cuts the sweep to one turn.
void orderAngles(double startAng, double& endAng) {
  // Non-finite angles are turned away first: the turn count below would come out as infinity or
  // NaN and spoil the end angle.
  if (!std::isfinite(startAng) || !std::isfinite(endAng)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  if (endAng < startAng) {
    // Start 3π/2 with end π/2 gives ceil(π / 2π) = 1 turn, so the end becomes 5π/2 and the sweep
    // is π. Rounding up is what brings the end to the start or above in one step.
    endAng += std::ceil((startAng - endAng) / kTwoPi) * kTwoPi;
  }
  // An end equal to the start stays there, giving a zero sweep, while 0 to 5π is cut to 0 to 2π.
  endAng = std::min(endAng, startAng + kTwoPi);
}

}  // namespace

// ---- Circular arc ----

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                             double radius, double startAng, double endAng) {
  set(center, normal, refVec, radius, startAng, endAng);
}

OdGeCircArc3d::~OdGeCircArc3d() = default;

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                                  double radius, double startAng, double endAng) {
  // The negated comparison also rejects a NaN radius. A radius of zero is accepted here, unlike in
  // the elliptical arc below.
  if (normal.isZeroLength() || !(radius >= 0.0)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  const OdGeVector3d n = normal.normal();
  // Only the part of the reference vector in the arc's plane counts.
  const OdGeVector3d inPlane = refVec - n * refVec.dotProduct(n);
  // The remainder is zero when the reference vector is itself zero or runs along the normal;
  // neither gives a direction for angle zero.
  if (inPlane.isZeroLength()) {
    OdGeContext::raiseError(eInvalidInput);
  }
  // This is the last check and still comes before the first member is written. The angles are
  // by-value parameters, so raising the end changes only the local copy.
  orderAngles(startAng, endAng);
  m_center = center;
  m_normal = n;
  // Unit length matters: evalPoint builds its second axis as m_normal × m_refVec and multiplies by
  // the radius alone, so a longer vector would enlarge the arc.
  m_refVec = inPlane.normal();
  m_radius = radius;
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

void OdGeCircArc3d::getInterval(OdGeInterval& interval) const {
  interval = OdGeInterval(m_startAng, m_endAng, OdGeContext::gTol.equalPoint());
}

OdGePoint3d OdGeCircArc3d::evalPoint(double param) const {
  // Parameters are clamped, not wrapped: on an arc from 0 to π/2, parameter 2π yields the end
  // point and not the start. std::clamp needs ordered bounds, which orderAngles prepares.
  const double t = std::clamp(param, m_startAng, m_endAng);
  // Angles grow from the reference vector counterclockwise about the normal. With normal (0,0,1)
  // and reference (1,0,0), parameter π/2 lands at the centre plus (0, radius, 0).
  return m_center + (m_refVec * std::cos(t) + m_normal.crossProduct(m_refVec) * std::sin(t)) * m_radius;
}

void OdGeCircArc3d::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                                    OdGeDoubleArray& params) const {
  const double from = std::clamp(fromParam, m_startAng, m_endAng), to = std::clamp(toParam, m_startAng, m_endAng);
  // The count uses the absolute sweep, while the loop keeps the sign, so fromParam above toParam
  // yields samples in descending order.
  const int n = kit::curves::arcSampleSegments(std::fabs(to - from), m_radius, approxEps);
  for (int i = 0; i <= n; ++i) {
    // The last sample is `to` itself, free of rounding. Testing i == n first also avoids dividing
    // when n is 0.
    const double t = i == n ? to : from + (to - from) * i / n;
    // Samples are added behind whatever the arrays already hold, and both grow together, one
    // parameter per point.
    points.append(evalPoint(t));
    params.append(t);
  }
}

// ---- Elliptical arc ----

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                               double majorRadius, double minorRadius, double startAng, double endAng) {
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

OdGeEllipArc3d::~OdGeEllipArc3d() = default;

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAng, double endAng) {
  // Only parallel axes are refused; they need not be perpendicular. Both radii must be above zero,
  // and the negated form also catches NaN.
  if (!(majorRadius > 0.0) || !(minorRadius > 0.0) || majorAxis.isZeroLength() || minorAxis.isZeroLength() ||
      majorAxis.isParallelTo(minorAxis)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  orderAngles(startAng, endAng);
  m_center = center;
  // Only the direction of each axis vector is kept; the size comes from the radii, so evalPoint
  // can multiply the two directly.
  m_majorAxis = majorAxis.normal();
  m_minorAxis = minorAxis.normal();
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

// Oblique unit axes have a cross product shorter than 1, hence the final normalising. It has a
// direction because set refuses parallel axes.
OdGeVector3d OdGeEllipArc3d::normal() const noexcept { return m_majorAxis.crossProduct(m_minorAxis).normal(); }

OdGePoint3d OdGeEllipArc3d::evalPoint(double param) const {
  const double t = std::clamp(param, m_startAng, m_endAng);
  // The parameter is not the polar angle: with perpendicular axes and radii 4 and 2, parameter π/4
  // gives offsets 2.83 and 1.41, a direction about 26.6° from the major axis.
  return m_center + m_majorAxis * (m_majorRadius * std::cos(t)) + m_minorAxis * (m_minorRadius * std::sin(t));
}

// ---- NURBS data ----

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic) {
  set(degree, knots, controlPoints, weights, isPeriodic);
}

OdGeNurbCurve3d::~OdGeNurbCurve3d() = default;

OdGeNurbCurve3d& OdGeNurbCurve3d::set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool isPeriodic) {
  // The whole definition is checked together before any member is written, since the parts depend
  // on each other: degree 3 with 4 control points needs exactly 8 knots and either 0 or 4 weights.
  if (!kit::curves::isValidNurbsDefinition(degree, static_cast<int>(controlPoints.length()), knots, weights)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  m_degree = degree;
  m_knots = knots;
  m_controlPoints = controlPoints;
  m_weights = weights;
  // The flag is stored as given; the check above does not compare it with the knots or points.
  m_periodic = isPeriodic;
  return *this;
}

void OdGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const {
  degree = m_degree;
  rational = isRational();
  periodic = m_periodic;
  knots = m_knots;
  controlPoints = m_controlPoints;
  weights = m_weights;
}

OdGePoint3d OdGeNurbCurve3d::controlPointAt(int index) const {
  if (index < 0) {
    odThrowError(eInvalidIndex);
  }
  return m_controlPoints[static_cast<OdGePoint3dArray::size_type>(index)];
}

double OdGeNurbCurve3d::weightAt(int index) const {
  // The range test uses the point count passed here, so a bad index is reported even when
  // m_weights is empty.
  return kit::curves::nurbsWeightAt(m_weights, numControlPoints(), index);
}
