// Elliptical arcs: evaluation, and the queries that have no closed form (closest point, length).
#include "kit/OdGeEllipArc2d.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdGeMatrix2d.h"
#include "kit/curves/OdGeArcBox_p.h"
#include "kit/curves/OdGeCurveSolve_p.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Closest-point seeds: this many per quarter turn of the sweep.
constexpr int kSeedsPerQuarter = 64;

}  // namespace

OdGeEllipArc2d::OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                               double majorRadius, double minorRadius, double startAng, double endAng) {
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

OdGeEllipArc2d::~OdGeEllipArc2d() = default;

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                                    const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                    double startAng, double endAng) {
  // Everything is checked before anything is stored.
  if (!(majorRadius > 0.0) || !(minorRadius > 0.0) || majorAxis.isZeroLength() || minorAxis.isZeroLength() ||
      majorAxis.isParallelTo(minorAxis) || !std::isfinite(startAng) || !std::isfinite(endAng)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  if (endAng < startAng) {
    // Start 0 with end −5π gives ceil(2.5) = 3 turns, so the end becomes π. A plain single turn
    // would still leave it below the start.
    endAng += std::ceil((startAng - endAng) / kTwoPi) * kTwoPi;
  }
  m_center = center;
  // The axes are kept as unit vectors and the radii carry the size; the evaluations rebuild the
  // full semi-axes as axis times radius.
  m_majorAxis = majorAxis.normal();
  m_minorAxis = minorAxis.normal();
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  m_startAng = startAng;
  // Limiting the sweep to one turn also bounds the number of seeds closestPointTo has to evaluate.
  m_endAng = std::min(endAng, startAng + kTwoPi);
  return *this;
}

// The copy is allocated with new and handed over as a raw pointer, so the caller has to delete it.
OdGeEntity2d* OdGeEllipArc2d::copy() const { return new OdGeEllipArc2d(*this); }

bool OdGeEllipArc2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const {
  // The kind has to match before the static_cast below, which does no check of its own.
  if (other.type() != type()) {
    return false;
  }
  const auto& arc = static_cast<const OdGeEllipArc2d&>(other);
  // One tolerance serves both lengths and angles. Angles are compared as plain numbers, so 0 to π
  // and 2π to 3π differ although they trace the same points.
  const double e = tol.equalPoint();
  return m_center.isEqualTo(arc.m_center, tol) && m_majorAxis.isEqualTo(arc.m_majorAxis, tol) &&
         m_minorAxis.isEqualTo(arc.m_minorAxis, tol) && std::fabs(m_majorRadius - arc.m_majorRadius) <= e &&
         std::fabs(m_minorRadius - arc.m_minorRadius) <= e && std::fabs(m_startAng - arc.m_startAng) <= e &&
         std::fabs(m_endAng - arc.m_endAng) <= e;
}

OdGeEllipArc2d& OdGeEllipArc2d::transformBy(const OdGeMatrix2d& matrix) {
  KIT_FAULT_POINT("OdGeEllipArc2d::transformBy");
  // The full semi-axes are mapped, not the unit axes, so that any scaling shows up in their
  // lengths and can be read back as the new radii.
  const OdGeVector2d u = matrix * (m_majorAxis * m_majorRadius), v = matrix * (m_minorAxis * m_minorRadius);
  // A matrix that flattens the ellipse to a line or point is refused here, before any member
  // changes; it also keeps the divisions by the radii below away from zero.
  if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  // The angles need no change: a linear map takes u·cos t + v·sin t to the same sum of the mapped
  // axes, so each parameter still names the image of its old point. A shear can leave the axes
  // oblique, and the major radius may end up the smaller one: radii 2 and 1 stretched by 3 along
  // the minor axis become 2 and 3.
  m_center = matrix * m_center;
  m_majorRadius = u.length();
  m_minorRadius = v.length();
  m_majorAxis = u / m_majorRadius;
  m_minorAxis = v / m_minorRadius;
  return *this;
}

bool OdGeEllipArc2d::isCircular(const OdGeTol& tol) const noexcept {
  // Equal radii are not enough, because with oblique axes they still draw an ellipse; the axes
  // must be perpendicular too.
  return std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint() &&
         m_majorAxis.isPerpendicularTo(m_minorAxis, tol);
}

void OdGeEllipArc2d::getInterval(OdGeInterval& interval) const {
  interval = OdGeInterval(m_startAng, m_endAng, OdGeContext::gTol.equalPoint());
}

OdGePoint2d OdGeEllipArc2d::evalPoint(double param) const {
  // A parameter outside the sweep gives the nearer end in parameter value; it is not reduced by
  // whole turns.
  const double t = std::clamp(param, m_startAng, m_endAng);
  return m_center + m_majorAxis * (m_majorRadius * std::cos(t)) + m_minorAxis * (m_minorRadius * std::sin(t));
}

OdGePoint2d OdGeEllipArc2d::evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const {
  const double t = std::clamp(param, m_startAng, m_endAng);
  const OdGeVector2d u = m_majorAxis * m_majorRadius, v = m_minorAxis * m_minorRadius;
  // The offset from the centre is kept by itself because its negative is also the second
  // derivative: differentiating cos and sin twice only flips their sign.
  const OdGeVector2d radial = u * std::cos(t) + v * std::sin(t);
  // Old entries are dropped, so index 0 is the first derivative and index 1 the second. Nothing
  // beyond the second is produced.
  derivatives.clear();
  if (numDeriv >= 1) {
    derivatives.append(v * std::cos(t) - u * std::sin(t));
  }
  if (numDeriv >= 2) {
    derivatives.append(-radial);
  }
  return m_center + radial;
}

OdGePoint2d OdGeEllipArc2d::closestPointTo(const OdGePoint2d& point, double& param, const OdGeTol&) const {
  const double sweep = m_endAng - m_startAng;
  // A sweep of 4 radians is 2.55 quarters, rounded up to 3, giving 192 steps and 193 seeds. The
  // minimum of 1 keeps n above zero for an empty sweep, so the division in the loop holds.
  const int quarters = std::max(1, static_cast<int>(std::ceil(sweep / (0.5 * std::numbers::pi))));
  const int n = quarters * kSeedsPerQuarter;
  OdGeDoubleArray seeds;
  seeds.reserve(static_cast<OdGeDoubleArray::size_type>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    // The seeds must ascend, as closestParam uses neighbours as brackets. The last one is m_endAng
    // itself, so the true end takes part as a candidate.
    seeds.append(i == n ? m_endAng : m_startAng + sweep * i / n);
  }
  const OdGeVector2d u = m_majorAxis * m_majorRadius, v = m_minorAxis * m_minorRadius;
  // Supplies point, first and second derivative for the Newton steps; the second one enters the
  // slope in refine. The captures are by reference, which is fine while closestParam runs inside
  // this call.
  const kit::curves::JetFn jet = [&](double t) {
    const double c = std::cos(t), s = std::sin(t);
    return kit::curves::CurveJet{m_center + u * c + v * s, v * c - u * s, -(u * c + v * s)};
  };
  param = std::clamp(kit::curves::closestParam(jet, seeds, point), m_startAng, m_endAng);
  // Evaluating at the clamped parameter keeps the returned point and param in agreement.
  return evalPoint(param);
}

double OdGeEllipArc2d::length(double fromParam, double toParam, const OdGeTol&) const {
  double from = std::clamp(fromParam, m_startAng, m_endAng), to = std::clamp(toParam, m_startAng, m_endAng);
  // arcLength returns 0 unless its end lies above its start, so reversed parameters are swapped to
  // give the same positive length.
  if (from > to) {
    std::swap(from, to);
  }
  const OdGeVector2d u = m_majorAxis * m_majorRadius, v = m_minorAxis * m_minorRadius;
  // The integrand is the length of the first derivative, the same expression evalPoint stores at
  // index 0.
  return kit::curves::arcLength([&](double t) { return (v * std::cos(t) - u * std::sin(t)).length(); }, from, to);
}

void OdGeEllipArc2d::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                                     OdGeDoubleArray& params) const {
  const double from = std::clamp(fromParam, m_startAng, m_endAng), to = std::clamp(toParam, m_startAng, m_endAng);
  // The larger radius sets the sample count, and both are compared because transformBy can make
  // the minor one the larger.
  const int n = kit::curves::arcSampleSegments(std::fabs(to - from), std::max(m_majorRadius, m_minorRadius), approxEps);
  // The reserve counts existing entries too, since samples are appended and not written over them.
  points.reserve(points.length() + static_cast<OdGePoint2dArray::size_type>(n) + 1);
  params.reserve(params.length() + static_cast<OdGeDoubleArray::size_type>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    // When `to` is below `from` the step is negative and the samples descend; the last is still
    // exactly `to`.
    const double t = i == n ? to : from + (to - from) * i / n;
    points.append(evalPoint(t));
    params.append(t);
  }
}

OdGeBoundBlock2d OdGeEllipArc2d::orthoBoundBlock() const {
  KIT_FAULT_POINT("OdGeEllipArc2d::orthoBoundBlock");
  return kit::curves::ellipseArcBox(m_center, m_majorAxis * m_majorRadius, m_minorAxis * m_minorRadius, m_startAng,
                                    m_endAng);
}
