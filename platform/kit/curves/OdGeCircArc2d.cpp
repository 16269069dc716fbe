// Circular arcs: the constructions (centre and angles, three points, bulge), queries and the
// intersections with straight curves and with other arcs.
#include "kit/OdGeCircArc2d.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdGeLinearEnt2d.h"
#include "kit/OdGeMatrix2d.h"
#include "kit/curves/OdGeArcBox_p.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The bulge constructor refuses a bulge or a chord at or below this: no arc can be built from them.
constexpr double kDegenerateBulge = 1e-12;

// An angle in [0, 2π).
double normalizedAngle(double angle) noexcept {
  double a = std::fmod(angle, kTwoPi);
  if (a < 0.0) {
    a += kTwoPi;
  }
  return a >= kTwoPi ? 0.0 : a;
}

}  // namespace

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius) { set(center, radius, 0.0, kTwoPi); }

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAng, double endAng,
                             const OdGeVector2d& refVec, bool isClockWise) {
  set(center, radius, startAng, endAng, refVec, isClockWise);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& startPoint, const OdGePoint2d& point, const OdGePoint2d& endPoint) {
  const OdGeTol& tol = OdGeContext::gTol;
  const OdGeVector2d a = point - startPoint, b = endPoint - startPoint;
  const double longest = std::max({a.length(), b.length(), (endPoint - point).length()});
  const double cross = a.crossProduct(b);
  // Twice the triangle's area over its longest side is the height of the third point above that side.
  if (startPoint.isEqualTo(point, tol) || startPoint.isEqualTo(endPoint, tol) || point.isEqualTo(endPoint, tol) ||
      !(std::fabs(cross) / longest > tol.equalPoint())) {
    OdGeContext::raiseError(eInvalidInput);
  }
  // The circumcentre, relative to the start point.
  const double d = 2.0 * cross;
  const OdGeVector2d offset((b.y * a.lengthSqrd() - a.y * b.lengthSqrd()) / d,
                            (a.x * b.lengthSqrd() - b.x * a.lengthSqrd()) / d);
  m_center = startPoint + offset;
  m_radius = offset.length();
  m_refVec = OdGeVector2d::kXAxis;
  // Counter-clockwise when the middle point lies left of the start-to-end chord's turn.
  m_clockWise = cross < 0.0;
  m_startAng = 0.0;
  m_startAng = normalizedAngle(angleOf(startPoint - m_center));
  m_endAng = angleOf(endPoint - m_center);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double bulge, bool) {
  const double chord = startPoint.distanceTo(endPoint);
  if (!(std::fabs(bulge) > kDegenerateBulge) || !(chord > kDegenerateBulge)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  // The bulge t is the tangent of a quarter of the sweep, so the half sweep's tangent and sine follow
  // from it without trigonometry: tan(sweep/2) = 2t/(1 - t²), sin(sweep/2) = 2t/(1 + t²).
  const double t = std::fabs(bulge);
  const double sweep = 4.0 * std::atan(t);
  const OdGeVector2d left = (endPoint - startPoint).perpVector() / chord;
  // The centre lies (chord/2)·cot(sweep/2) left of the chord's midpoint for a counter-clockwise arc,
  // right for a clockwise one (negative beyond a half turn: the other side).
  const double quarterChordOverT = 0.25 * chord / t;
  const double offset = quarterChordOverT * ((1.0 - t) * (1.0 + t));
  m_clockWise = bulge < 0.0;
  m_center = startPoint + (endPoint - startPoint) * 0.5 + left * (m_clockWise ? -offset : offset);
  m_radius = quarterChordOverT * (1.0 + t * t);
  m_refVec = OdGeVector2d::kXAxis;
  m_startAng = 0.0;
  m_startAng = normalizedAngle(angleOf(startPoint - m_center));
  m_endAng = m_startAng + sweep;
}

OdGeCircArc2d::~OdGeCircArc2d() = default;

OdGeEntity2d* OdGeCircArc2d::copy() const { return new OdGeCircArc2d(*this); }

bool OdGeCircArc2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const {
  if (other.type() != type()) {
    return false;
  }
  const auto& arc = static_cast<const OdGeCircArc2d&>(other);
  const double e = tol.equalPoint();
  return m_center.isEqualTo(arc.m_center, tol) && std::fabs(m_radius - arc.m_radius) <= e &&
         std::fabs(m_startAng - arc.m_startAng) <= e && std::fabs(m_endAng - arc.m_endAng) <= e &&
         m_refVec.isEqualTo(arc.m_refVec, tol) && m_clockWise == arc.m_clockWise;
}

OdGeCircArc2d& OdGeCircArc2d::transformBy(const OdGeMatrix2d& matrix) {
  KIT_FAULT_POINT("OdGeCircArc2d::transformBy");
  const OdGeVector2d ref = matrix * m_refVec;
  if (ref.isZeroLength()) {
    OdGeContext::raiseError(eInvalidInput);
  }
  const double det = matrix.entry[0][0] * matrix.entry[1][1] - matrix.entry[0][1] * matrix.entry[1][0];
  m_center = matrix * m_center;
  m_refVec = ref.normal();
  m_radius *= matrix.scale();
  // A reflection reverses the sense in which the angles run.
  if (det < 0.0) {
    m_clockWise = !m_clockWise;
  }
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setCenter(const OdGePoint2d& center) noexcept {
  m_center = center;
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setRadius(double radius) {
  if (!(radius >= 0.0)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  m_radius = radius;
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setAngles(double startAng, double endAng) {
  if (!std::isfinite(startAng) || !std::isfinite(endAng)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  if (endAng < startAng) {
    endAng += std::ceil((startAng - endAng) / kTwoPi) * kTwoPi;
  }
  m_startAng = startAng;
  m_endAng = std::min(endAng, startAng + kTwoPi);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius, double startAng, double endAng,
                                  const OdGeVector2d& refVec, bool isClockWise) {
  // Everything is checked before anything is stored.
  if (!(radius >= 0.0) || refVec.isZeroLength() || !std::isfinite(startAng) || !std::isfinite(endAng)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  m_center = center;
  m_radius = radius;
  m_refVec = refVec.normal();
  m_clockWise = isClockWise;
  return setAngles(startAng, endAng);
}

double OdGeCircArc2d::angleOf(const OdGeVector2d& v) const noexcept {
  const double raw = std::atan2(v.dotProduct(perpVec()), v.dotProduct(m_refVec));
  return m_startAng + normalizedAngle(raw - m_startAng);
}

bool OdGeCircArc2d::containsAngle(double angle, double tolerance) const noexcept {
  const double fromStart = angle - m_startAng;
  return fromStart <= m_endAng - m_startAng + tolerance || fromStart >= kTwoPi - tolerance;
}

void OdGeCircArc2d::getInterval(OdGeInterval& interval) const {
  interval = OdGeInterval(m_startAng, m_endAng, OdGeContext::gTol.equalPoint());
}

OdGePoint2d OdGeCircArc2d::evalPoint(double param) const {
  const double t = std::clamp(param, m_startAng, m_endAng);
  return m_center + (m_refVec * std::cos(t) + perpVec() * std::sin(t)) * m_radius;
}

OdGePoint2d OdGeCircArc2d::evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const {
  const double t = std::clamp(param, m_startAng, m_endAng);
  const OdGeVector2d radial = (m_refVec * std::cos(t) + perpVec() * std::sin(t)) * m_radius;
  derivatives.clear();
  if (numDeriv >= 1) {
    derivatives.append((perpVec() * std::cos(t) - m_refVec * std::sin(t)) * m_radius);
  }
  if (numDeriv >= 2) {
    derivatives.append(-radial);
  }
  return m_center + radial;
}

OdGePoint2d OdGeCircArc2d::closestPointTo(const OdGePoint2d& point, double& param, const OdGeTol&) const {
  const OdGeVector2d v = point - m_center;
  if (v.lengthSqrd() == 0.0) {
    // Every point of the arc is as near as any other: the start.
    param = m_startAng;
    return evalPoint(param);
  }
  const double angle = angleOf(v);
  if (angle <= m_endAng) {
    param = angle;
  } else {
    param = point.distanceTo(evalPoint(m_startAng)) <= point.distanceTo(evalPoint(m_endAng)) ? m_startAng : m_endAng;
  }
  return evalPoint(param);
}

double OdGeCircArc2d::length(double fromParam, double toParam, const OdGeTol&) const {
  const double from = std::clamp(fromParam, m_startAng, m_endAng), to = std::clamp(toParam, m_startAng, m_endAng);
  return std::fabs(to - from) * m_radius;
}

void OdGeCircArc2d::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                                    OdGeDoubleArray& params) const {
  const double from = std::clamp(fromParam, m_startAng, m_endAng), to = std::clamp(toParam, m_startAng, m_endAng);
  const int n = kit::curves::arcSampleSegments(std::fabs(to - from), m_radius, approxEps);
  points.reserve(points.length() + static_cast<OdGePoint2dArray::size_type>(n) + 1);
  params.reserve(params.length() + static_cast<OdGeDoubleArray::size_type>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double t = i == n ? to : from + (to - from) * i / n;
    points.append(evalPoint(t));
    params.append(t);
  }
}

OdGeBoundBlock2d OdGeCircArc2d::orthoBoundBlock() const {
  return kit::curves::ellipseArcBox(m_center, m_refVec * m_radius, perpVec() * m_radius, m_startAng, m_endAng);
}

bool OdGeCircArc2d::intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTol& tol) const {
  numInt = 0;
  if (line.type() == OdGe::kPolyline2d) {
    return false;
  }
  const double e = tol.equalPoint();
  const double angleTol = m_radius > 0.0 ? e / m_radius : kTwoPi;
  const auto accept = [&](const OdGePoint2d& candidate) {
    if (line.distanceTo(candidate, tol) > e || !containsAngle(angleOf(candidate - m_center), angleTol)) {
      return;
    }
    (numInt == 0 ? p1 : p2) = candidate;
    ++numInt;
  };
  const OdGeVector2d d = line.direction();
  const double dd = d.lengthSqrd();
  if (dd == 0.0) {
    // A zero-length segment is a point: it meets the arc when it lies on it.
    if (std::fabs(line.pointOnLine().distanceTo(m_center) - m_radius) <= e) {
      accept(line.pointOnLine());
    }
    return numInt > 0;
  }
  const OdGePoint2d foot = line.pointOnLine() + d * ((m_center - line.pointOnLine()).dotProduct(d) / dd);
  const double h = foot.distanceTo(m_center);
  if (h > m_radius + e) {
    return false;
  }
  if (std::fabs(h - m_radius) <= e) {
    // Tangent within the tolerance: one contact point, on the circle.
    accept(h > 0.0 ? m_center + (foot - m_center) * (m_radius / h) : foot);
    return numInt > 0;
  }
  const OdGeVector2d along = d * (std::sqrt(m_radius * m_radius - h * h) / std::sqrt(dd));
  accept(foot - along);
  accept(foot + along);
  return numInt > 0;
}

bool OdGeCircArc2d::intersectWith(const OdGeCircArc2d& arc, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTol& tol) const {
  numInt = 0;
  const double e = tol.equalPoint();
  const OdGeVector2d between = arc.m_center - m_center;
  const double d = between.length();
  // Concentric circles have no isolated common points (coincident ones share a whole stretch).
  if (d <= e) {
    return false;
  }
  const double r1 = m_radius, r2 = arc.m_radius;
  if (d > r1 + r2 + e || d < std::fabs(r1 - r2) - e) {
    return false;
  }
  const auto accept = [&](const OdGePoint2d& candidate) {
    const double tol1 = r1 > 0.0 ? e / r1 : kTwoPi, tol2 = r2 > 0.0 ? e / r2 : kTwoPi;
    if (!containsAngle(angleOf(candidate - m_center), tol1) ||
        !arc.containsAngle(arc.angleOf(candidate - arc.m_center), tol2)) {
      return;
    }
    (numInt == 0 ? p1 : p2) = candidate;
    ++numInt;
  };
  const OdGeVector2d u = between / d;
  if (std::fabs(d - (r1 + r2)) <= e) {
    accept(m_center + u * r1);  // touching from outside
    return numInt > 0;
  }
  if (std::fabs(d - std::fabs(r1 - r2)) <= e) {
    accept(r1 >= r2 ? m_center + u * r1 : m_center - u * r1);  // touching from inside
    return numInt > 0;
  }
  const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
  const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
  const OdGePoint2d base = m_center + u * a;
  accept(base - u.perpVector() * h);
  accept(base + u.perpVector() * h);
  return numInt > 0;
}
