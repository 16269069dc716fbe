// Elliptical arcs: construction (axes, circles, sweeps, polyline bulges), evaluation, and the closed-form
// answers to the curve operations.
#include "curves/CEllipArc.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "curves/C3Vector.h"
#include "curves/CAffine.h"
#include "curves/CCache.h"
#include "curves/CCurveVisitor.h"
#include "curves/CEllipse.h"
#include "curves/CEllipseMath.h"
#include "curves/CExtents.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoEquations.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CLine.h"
#include "curves/CLinearFunction.h"
#include "curves/CMappedCurve.h"
#include "curves/CPlane.h"
#include "curves/CPointArray.h"
#include "curves/CPolynomial.h"
#include "curves/CRay.h"
#include "curves/CRealArray.h"
#include "curves/CTransform.h"
#include "curves/CXYPullBack.h"

namespace {

constexpr double kMaxReducedAngle = 1000.0;
constexpr double kFullTurn = 2.0 * kGeoExactPi;
constexpr double kHalfPi = kGeoPi / 2.0;
constexpr double kVisitSpan = kGeoTwoPi - 1e-9;  // spans above this are full ellipses to visitors
constexpr double kTwoVertexSweep = 6.2821853071796;
constexpr double kEdgeOnDirection = 0.0003;  // a direction this close to the plane projects nothing
constexpr double kViewAxisTol = 1e-9;
constexpr int32_t kFullTessellation = 100;
constexpr double kArcPerKnot = 64.0;               // tolerances of arc length per knot interval
constexpr double kCubicErrorFactor = 5.0 / 384.0;  // cubic interpolation error per R h^4
constexpr double kClampedExtraKnots = 3.0;         // a clamped vector of n intervals holds n + 3 knots

// Reduces an angle by whole turns; beyond 1000 radians the angle is replaced by 0 and the status is -1.
int32_t reduceAngle(double t, double* reduced) {
  if (std::fabs(t) <= kMaxReducedAngle) {
    *reduced = std::fmod(t, kGeoTwoPi);
    return kGeoOk;
  }
  *reduced = 0.0;
  return kGeoNotSupported;
}

// The semi-axes of a conjugate pair: the point at t is centre + u cos(t - shift) + v sin(t - shift).
struct PrincipalAxes {
  C3Point u;
  C3Point v;
  double shift = 0.0;
};

PrincipalAxes principalAxes(const C3Point& u, const C3Point& v) {
  const double uv = u.dot(v);
  if (uv == 0.0) return {u, v, 0.0};
  const double theta = std::atan2(2.0 * uv, u.dot(u) - v.dot(v)) / 2.0;
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  return {u * c + v * s, v * c - u * s, theta};
}

// The angle of the arc's point nearest to `point`: both ends and every stationary angle of the distance
// that lies on the arc, compared by their distances in the ellipse's own frame (the point's height over
// the plane adds the same to each).
double nearestAngleOnEllipse(const CEllipArc& arc, const C3Point& point) {
  const PrincipalAxes axes = principalAxes(arc.firstAxis(), arc.secondAxis());
  const double a = axes.u.length();
  const double b = axes.v.length();
  const C3Point w = point - arc.centre();
  const double x = w.dot(axes.u) / a;
  const double y = w.dot(axes.v) / b;
  auto squared = [&](double t) {
    const double dx = a * std::cos(t - axes.shift) - x;
    const double dy = b * std::sin(t - axes.shift) - y;
    return dx * dx + dy * dy;
  };
  const double start = arc.startParam();
  const double end = arc.endParam();
  double best = start;
  double bestSquared = squared(start);
  auto offer = [&](double t) {
    const double d = squared(t);
    if (d < bestSquared) {
      bestSquared = d;
      best = t;
    }
  };
  offer(end);
  double angles[kMaxEllipseStationary];
  const int32_t count = ellipseStationaryAngles(a, b, x, y, angles);
  for (int32_t i = 0; i < count; ++i) {
    double t = angles[i] + axes.shift;
    t += kFullTurn * std::ceil((start - t) / kFullTurn);  // the first turn of the arc
    if (t >= start && t <= end) offer(t);
  }
  return best;
}

}  // namespace

CEllipArc::CEllipArc() = default;

CEllipArc::CEllipArc(const C3Point& centre, double a, double b, double rotation, int32_t* status)
    : m_start(0.0),
      m_end(kGeoTwoPi),
      m_centre(centre),
      m_u(a * std::cos(rotation), a * std::sin(rotation), 0.0),
      m_v(-b * std::sin(rotation), b * std::cos(rotation), 0.0) {
  if (status != nullptr) *status = kGeoOk;
}

CEllipArc::CEllipArc(const C3Point& centre, const C3Point& firstAxis, const C3Point& secondAxis, double start,
                     double end)
    : m_start(start), m_end(end), m_centre(centre), m_u(firstAxis), m_v(secondAxis) {}

CEllipArc::CEllipArc(const C3Point& centre, double radius, int32_t* status) {
  int32_t result = kGeoNotSupported;
  if (std::fabs(radius) > kGeoPointTol) {
    m_end = kGeoTwoPi;
    m_centre = centre;
    m_u = C3Point(radius, 0.0, 0.0);
    m_v = C3Point(0.0, radius, 0.0);
    result = kGeoOk;
  }
  if (status != nullptr) *status = result;
}

CEllipArc::CEllipArc(double radius, const C3Point& centre, double startAngle, double sweep, int32_t* status) {
  int32_t result = kGeoTooSmall;
  if (std::fabs(radius) > kGeoPointTol) {
    m_start = startAngle;
    m_end = startAngle + sweep;
    m_centre = centre;
    m_u = C3Point(radius, 0.0, 0.0);
    m_v = C3Point(0.0, radius, 0.0);
    if (m_end < m_start) flipParameters();
    result = kGeoOk;
  }
  if (status != nullptr) *status = result;
}

CEllipArc::CEllipArc(const C3Point& p0, const C3Point& p1, double bulge, int32_t* status, const C3Point* normal) {
  const double sweep = 4.0 * std::atan(std::fabs(bulge));
  int32_t result = kGeoInvalidArgument;
  if (sweep >= kGeoParamTol && sweep <= kVisitSpan) {
    const C3Point n(normal);
    const C3Point half = (p0 - p1) / 2.0;
    const C3Point across = n.cross(half);
    m_u = half + across * ((1.0 - bulge * bulge) / (2.0 * bulge));
    m_centre = p0 - m_u;
    m_v = n.cross(m_u);
    if (bulge < 0.0) m_v = m_v.negated();
    m_start = 0.0;
    m_end = sweep;
    result = kGeoOk;
  }
  if (status != nullptr) *status = result;
}

CEllipArc::CEllipArc(const CEllipArc& other)
    : CCurve(other),
      m_start(other.m_start),
      m_end(other.m_end),
      m_centre(other.m_centre),
      m_u(other.m_u),
      m_v(other.m_v) {}

CEllipArc::~CEllipArc() = default;

CCurve* CEllipArc::clone() const { return new (std::nothrow) CEllipArc(*this); }

double CEllipArc::startParam() const { return m_start; }

double CEllipArc::endParam() const { return m_end; }

double CEllipArc::period() const { return kGeoTwoPi; }

int32_t CEllipArc::evaluateDerivatives(double t, int32_t n, C3Point* out) const {
  if (n < 0) return kGeoInvalidArgument;
  double angle = 0.0;
  const int32_t status = reduceAngle(t, &angle);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const C3Point radial = m_u * c + m_v * s;
  const C3Point along = m_v * c - m_u * s;
  out[0] = m_centre + radial;
  // Derivatives cycle with period four: along, -radial, -along, radial.
  for (int32_t k = 1; k <= n; ++k) {
    switch (k % 4) {
      case 1:
        out[k] = along;
        break;
      case 2:
        out[k] = radial.negated();
        break;
      case 3:
        out[k] = along.negated();
        break;
      default:
        out[k] = radial;
        break;
    }
  }
  return status;
}

int32_t CEllipArc::evaluateTangent(double t, C3Point* point, C3Point* derivative) const {
  double angle = 0.0;
  const int32_t status = reduceAngle(t, &angle);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  *point = m_centre + m_u * c + m_v * s;
  *derivative = m_v * c - m_u * s;
  return status;
}

int32_t CEllipArc::evaluatePoint(double t, C3Point* point) const {
  double angle = 0.0;
  const int32_t status = reduceAngle(t, &angle);
  *point = m_centre + m_u * std::cos(angle) + m_v * std::sin(angle);
  return status;
}

int32_t CEllipArc::typeCode() const { return kEllipArcType; }

int32_t CEllipArc::cost() const { return 4; }

int32_t CEllipArc::isPlanar() const { return 1; }

int32_t CEllipArc::canTransformInPlace() const { return 1; }

int32_t CEllipArc::addToExtents(int32_t, int32_t skipStart, CExtents* extents, const CTransform* transform) const {
  CEllipArc copy(*this);
  if (transform != nullptr) {
    const int32_t status = copy.transformBy(*transform);
    if (status != kGeoOk) return status;
  }
  C3Point p;
  if (skipStart == 0 && copy.getStartPoint(&p) == kGeoOk) extents->addPoint(p);
  if (copy.getEndPoint(&p) == kGeoOk) extents->addPoint(p);
  // Coordinate k is C_k + U_k cos t + V_k sin t: extreme at atan2(V_k, U_k) and half a turn on. A
  // coordinate whose two components vanish is constant, and the end points already carry it.
  const double components[3][2] = {{copy.m_u.x, copy.m_v.x}, {copy.m_u.y, copy.m_v.y}, {copy.m_u.z, copy.m_v.z}};
  for (const auto& axis : components) {
    if (std::fabs(axis[0]) <= kGeoParamTol && std::fabs(axis[1]) <= kGeoParamTol) continue;
    const double extreme = std::atan2(axis[1], axis[0]);
    for (double t : {extreme, extreme + kGeoPi}) {
      if (copy.normalizeParam(&t) != 0 && copy.evaluatePoint(t, &p) == kGeoOk) extents->addPoint(p);
    }
  }
  return kGeoOk;
}

int32_t CEllipArc::length(double* length) const {
  double radius = 0.0;
  if (isCircular(&radius)) {
    *length = std::fabs(m_end - m_start) * radius;
    return kGeoOk;
  }
  const PrincipalAxes axes = principalAxes(m_u, m_v);
  const double a = axes.u.length();
  const double b = axes.v.length();
  if (ellipseArcLength(a, b, m_start - axes.shift, m_end - axes.shift, length)) return kGeoOk;
  return CCurve::length(length);
}

int32_t CEllipArc::addAreaIntegral(double* sum, const C3Point* normal) const {
  const C3Point n(normal);
  *sum += C3Point::tripleProduct(m_u, m_v, n) * (m_end - m_start) +
          C3Point::tripleProduct(m_centre, m_u, n) * (std::cos(m_end) - std::cos(m_start)) +
          C3Point::tripleProduct(m_centre, m_v, n) * (std::sin(m_end) - std::sin(m_start));
  return kGeoOk;
}

int32_t CEllipArc::closestPointTo(const C3Point& point, C3Point* closest, double* param, double* distance, double,
                                  double excluded) const {
  *distance = kGeoInfinity;
  *param = 0.0;
  const C3Point w = point - m_centre;
  const double a = m_u.dot(m_u);
  const double b = m_v.dot(m_v);
  double angle = m_start;
  int32_t status = kGeoOk;
  if (std::fabs(a) <= kGeoParamTol || std::fabs(b) <= kGeoParamTol) {
    *closest = m_centre;
    *distance = C3Point::distance(point, m_centre);
  } else {
    const double x = w.dot(m_u) / a;
    const double y = w.dot(m_v) / b;
    const double bound = (a + b) * kGeoParamTol;
    if (std::fabs(a - b) <= bound && std::fabs(m_u.dot(m_v)) <= bound) {
      // A circle: the angle of the point is exact. At the centre every point is equally near.
      angle = std::atan2(y, x);
      if (std::fabs(x) <= kGeoParamTol && std::fabs(y) <= kGeoParamTol) angle = (m_start + m_end) / 2.0;
      if (normalizeParam(&angle) == 0) return kGeoNothingToDo;
      status = evaluatePoint(angle, closest);
      if (status != kGeoOk) return status;
      *distance = C3Point::distance(point, *closest);
    } else {
      // The distance to an ellipse can have two basins on one arc: every stationary angle on the arc
      // and both ends are compared.
      const double span = m_end - m_start;
      if (!std::isfinite(span) || !(span > 0.0)) return kGeoNothingToDo;
      angle = nearestAngleOnEllipse(*this, point);
      status = evaluatePoint(angle, closest);
      if (status != kGeoOk) return status;
      *distance = C3Point::distance(point, *closest);
    }
  }
  *param = angle;
  return std::fabs(angle - excluded) <= kGeoParamTol ? kGeoNothingToDo : kGeoOk;
}

int32_t CEllipArc::hitTest(const C3Point& point, const C3Point& viewDirection, double tolerance, double* param) const {
  CEllipArc arc(*this);
  C3Point view = viewDirection;
  if (view.normalize() != kGeoOk) return 0;
  C3Point target = point;
  if (!view.isEqualTo(C3Point(0.0, 0.0, 1.0), kViewAxisTol)) {
    CAffine toView;
    if (toView.setToInverse(CAffine(view)) != kGeoOk) return 0;
    toView.transformPoint(point, &target);
    if (arc.transformBy(toView) != kGeoOk) return 0;
  }
  CRealArray seeds;
  if (arc.getSampleParams(&seeds, nullptr, nullptr) != kGeoOk) return 0;
  // The XY solver only reads the target's x and y; the projection onto the arc's plane keeps them and
  // fails only for an arc seen edge-on, which is then searched from the point as it is.
  const CPlane plane(arc.m_centre, arc.m_u.cross(arc.m_v), &arc.m_u);
  C3Point onPlane;
  if (plane.projectAlong(target, C3Point(0.0, 0.0, 1.0), &onPlane, false) == kGeoOk) target = onPlane;
  const double squaredTolerance = tolerance * tolerance;
  CXYPullBack solver(&arc, target, squaredTolerance);
  double best = kGeoMaxDouble;
  for (int32_t i = 0; i < seeds.count(); ++i) {
    if (solver.solve(seeds[i]) != kGeoOk) continue;
    if (solver.squaredDistance() < best) {
      best = solver.squaredDistance();
      *param = solver.param();
    }
  }
  return squaredTolerance > best ? 1 : 0;
}

int32_t CEllipArc::tessellateRange(double from, double to, double tolerance, const CTransform* transform,
                                   CCache* receiver) const {
  const double radius = majorRadius();
  int32_t n = 1;
  if (!(radius < tolerance || radius < kGeoParamTol)) {
    const double alpha = std::acos(1.0 - tolerance / (2.0 * radius));
    n = 2.0 * alpha < kGeoParamTol ? kFullTessellation
                                   : static_cast<int32_t>(std::floor((to - from) / (2.0 * alpha))) + 1;
  }
  if (n < 1) n = 1;  // an empty or reversed range still delivers its two ends
  const double h = (to - from) / n;
  C3Point centre = m_centre;
  C3Point u = m_u;
  C3Point v = m_v;
  const bool mapAxes = transform != nullptr && transform->isAffine() != 0;
  if (mapAxes) {
    int32_t status = transform->transformPoint(m_centre, &centre);
    if (status == kGeoOk) status = transform->transformVector(m_u, &u);
    if (status == kGeoOk) status = transform->transformVector(m_v, &v);
    if (status != kGeoOk) return status;
  }
  // A map that is not affine cannot take the axes: its points are mapped one by one.
  auto deliver = [&](double c, double s, double t) {
    C3Point p = centre + u * c + v * s;
    if (transform != nullptr && !mapAxes) {
      const int32_t status = transform->transformPoint(p, &p);
      if (status != kGeoOk) return status;
    }
    return receiver->addPoint(p, t);
  };
  double c = std::cos(from);
  double s = std::sin(from);
  if (receiver->skipsFirstPoint() == 0) {
    const int32_t status = deliver(c, s, from);
    if (status != kGeoOk) return status;
  }
  const double ch = std::cos(h);
  const double sh = std::sin(h);
  for (int32_t k = 1; k < n; ++k) {
    const double next = c * ch - s * sh;
    s = s * ch + c * sh;
    c = next;
    const int32_t status = deliver(c, s, from + k * h);
    if (status != kGeoOk) return status;
  }
  return deliver(std::cos(to), std::sin(to), to);
}

int32_t CEllipArc::isClosed() const { return isFullEllipse() ? 1 : 0; }

int32_t CEllipArc::setInterval(double from, double to) {
  if (!(to - kGeoPointTol > from)) return kGeoNotSupported;
  m_start = from;
  m_end = to;
  return kGeoOk;
}

int32_t CEllipArc::setStartParam(double t) {
  if (!(t <= m_end)) return kGeoNotSupported;
  m_start = t;
  return kGeoOk;
}

int32_t CEllipArc::setEndParam(double t) {
  if (!(t >= m_start)) return kGeoNotSupported;
  m_end = t;
  return kGeoOk;
}

int32_t CEllipArc::reparametrize(double from, double to, CMappedCurve** out) const {
  double radius = 0.0;
  if (!isCircular(&radius)) return CCurve::reparametrize(from, to, out);
  *out = nullptr;
  std::unique_ptr<CRealFunction> map(new (std::nothrow) CLinearFunction(0.0, radius * (to - from), from, to));
  if (!map) return kGeoOutOfMemory;
  CMappedCurve* mapped = new (std::nothrow) CMappedCurve(this, map.get());
  if (mapped == nullptr) return kGeoOutOfMemory;
  map.release();  // now owned by the mapped curve
  *out = mapped;
  return kGeoOk;
}

int32_t CEllipArc::approximateByNURBS(double tolerance, CKnots** out) const {
  *out = nullptr;
  // Written to be false for a NaN tolerance too.
  if (!(std::fabs(tolerance) > kGeoParamTol)) return kGeoTooSmall;
  const double span = m_end - m_start;
  const double radius = majorRadius();
  if (!std::isfinite(span) || !std::isfinite(radius)) return kGeoInvalidArgument;
  // The counts are worked out in doubles: a small tolerance on a large arc asks for more intervals than
  // an int32_t holds.
  double count = radius * span / (kArcPerKnot * tolerance);
  if (count + kClampedExtraKnots > CKnots::kMaxKnots) {
    // About 64 tolerances of arc per interval is far finer than a cubic needs once the tolerance is
    // small, and would overflow the knot vector. Interpolating C + U cos t + V sin t (whose fourth
    // derivative is no longer than the larger semi-axis) with angle step h strays by at most about
    // 5/384 R h^4, so take the step that bound allows; when even that needs more knots than a vector
    // holds, the tolerance is out of reach of a cubic here.
    count = std::ceil(span * std::pow(kCubicErrorFactor * radius / std::fabs(tolerance), 0.25));
    if (!(count + kClampedExtraKnots <= CKnots::kMaxKnots)) return kGeoTooManyKnots;
  }
  int32_t n = count >= 1.0 ? static_cast<int32_t>(count) : 0;
  if (span > kHalfPi && n < 2) n = 2;
  if (n < 1) n = 1;
  const double h = span / n;
  int32_t status = kGeoOk;
  std::unique_ptr<CKnots> knots(new (std::nothrow) CKnots(3, 0, &status));
  if (!knots) return kGeoOutOfMemory;
  if (status != kGeoOk) return status;
  // A single step round the whole ellipse makes the knot vector periodic: one start knot.
  const int32_t multiplicity = std::fabs(h - kGeoTwoPi) <= kGeoParamTol ? 1 : 4;
  for (int32_t k = 0; k < multiplicity; ++k) status = status == kGeoOk ? knots->append(m_start) : status;
  for (int32_t k = 1; k < n; ++k) status = status == kGeoOk ? knots->append(m_start + k * h) : status;
  if (status != kGeoOk) return status;
  knots->setAt(knots->count(), m_end);  // the closing value: the knots' period
  *out = knots.release();
  return kGeoOk;
}

int32_t CEllipArc::transformBy(const CTransform& transform) {
  if (transform.isAffine() == 0) return kGeoNotSupported;
  C3Point centre;
  C3Point u;
  C3Point v;
  int32_t status = transform.transformPoint(m_centre, &centre);
  if (status == kGeoOk) status = transform.transformVector(m_u, &u);
  if (status == kGeoOk) status = transform.transformVector(m_v, &v);
  if (status != kGeoOk) return status;
  m_centre = centre;
  m_u = u;
  m_v = v;
  double shift = 0.0;
  if (makeAxesPerpendicular(&shift) != 0) {
    m_start -= shift;
    m_end -= shift;
  }
  return kGeoOk;
}

int32_t CEllipArc::reverse() {
  const double start = m_start;
  m_start = -m_end;
  m_end = -start;
  m_v = m_v.negated();
  return kGeoOk;
}

int32_t CEllipArc::getSelfIntersections(CRealArray*, double) const { return kGeoOk; }

int32_t CEllipArc::getPlanarSelfIntersections(CRealArray*, double, const C3Point&, const C3Point*) const {
  return kGeoNotSupported;
}

int32_t CEllipArc::translateBy(const C3Point& vector) {
  m_centre += vector;
  return kGeoOk;
}

int32_t CEllipArc::toNURBS(double, CCurve** out) const {
  *out = clone();
  return *out != nullptr ? kGeoOk : kGeoOutOfMemory;
}

int32_t CEllipArc::getOffsetCurve(double distance, CCurve** out, const C3Point* normal) const {
  double radius = 0.0;
  if (!isCircular(&radius)) return CCurve::getOffsetCurve(distance, out, normal);
  *out = nullptr;
  if (std::fabs(radius) <= kGeoPointTol) return kGeoZeroVector;
  // Positive distances offset to the left of the direction of travel: inwards on a counter-clockwise
  // arc.
  const double outward = C3Point::crossDot(m_u, m_v, normal) > 0.0 ? -distance : distance;
  const double scale = 1.0 + outward / radius;
  // An offset through the centre would turn the circle inside out.
  if (scale * radius <= kGeoPointTol) return kGeoOffsetFailure;
  std::unique_ptr<CEllipArc> copy(static_cast<CEllipArc*>(clone()));
  if (!copy) return kGeoOutOfMemory;
  copy->m_u *= scale;
  copy->m_v *= scale;
  *out = copy.release();
  return kGeoOk;
}

int32_t CEllipArc::acceptVisitor(CCurveVisitor* visitor) {
  return m_end - m_start <= kVisitSpan ? visitor->visitCurve(this) : kGeoOk;
}

int32_t CEllipArc::acceptKindVisitor(CCurveVisitor* visitor) {
  if (m_end - m_start <= kVisitSpan) return visitor->visitEllipticalArc(this);
  CEllipse ellipse(*this);
  return visitor->visitEllipse(&ellipse);
}

int32_t CEllipArc::checkOffsetDistance(double distance, int32_t, int32_t, const C3Point* normal) const {
  if (std::fabs(distance) < kGeoParamTol) return kGeoOk;
  if (distance * C3Point::tripleProduct(m_u, m_v, C3Point(normal)) < 0.0) return kGeoOk;  // outwards
  const double lu = m_u.length();
  const double lv = m_v.length();
  const double a = std::max(lu, lv);
  const double b = std::min(lu, lv);
  // The curvature a / b^2 peaks at the ends of the major axis.
  double major = lv > lu ? kHalfPi : 0.0;
  double opposite = major + kGeoPi;
  double curvature = 0.0;
  if (normalizeParam(&major) != 0 || normalizeParam(&opposite) != 0) {
    curvature = b * b < kGeoParamTol ? kGeoInfinity : a / (b * b);
  } else {
    double atStart = 0.0;
    double atEnd = 0.0;
    curvatureAt(m_start, &atStart, normal);
    curvatureAt(m_end, &atEnd, normal);
    curvature = std::max(std::fabs(atStart), std::fabs(atEnd));
  }
  return curvature > 1.0 / std::fabs(distance) ? kGeoOffsetFailure : kGeoOk;
}

int32_t CEllipArc::paramOfTangentThroughPoint(const C3Point& point, double seed, double* param) const {
  const C3Point w = point - m_centre;
  int32_t count = 0;
  double roots[2] = {0.0, 0.0};
  const int32_t status = solveCosSin(C3Point::crossDot(w, m_v, nullptr), C3Point::crossDot(m_u, w, nullptr),
                                     C3Point::crossDot(m_v, m_u, nullptr), &count, &roots[0], &roots[1]);
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < count; ++i) roots[i] += kGeoTwoPi * std::round((seed - roots[i]) / kGeoTwoPi);
  if (count == 2 && std::fabs(roots[1] - seed) < std::fabs(roots[0] - seed)) std::swap(roots[0], roots[1]);
  for (int32_t i = 0; i < count; ++i) {
    double t = roots[i];
    if (normalizeParam(&t) != 0) {
      *param = t;
      return kGeoOk;
    }
  }
  return kGeoNothingToDo;
}

int32_t CEllipArc::perpendicularFrom(const C3Point& point, const C3Point* nearPoint, C3Point* foot,
                                     double* param) const {
  // Work on the principal axes, where the arc is x = a cos t, y = b sin t in its own frame; shift
  // converts the principal angle back to this arc's parameter.
  CEllipArc arc(*this);
  double shift = 0.0;
  if (arc.makeAxesPerpendicular(&shift) != 0) {
    arc.m_start -= shift;
    arc.m_end -= shift;
  }
  const double a = arc.m_u.length();
  const double b = arc.m_v.length();
  if (a <= kGeoParamTol || b <= kGeoParamTol) return kGeoNotSupported;
  const C3Point zAxis = arc.m_u.cross(arc.m_v) / (a * b);
  const CAffine toWorld(arc.m_centre, arc.m_u, arc.m_v, &zAxis);
  CAffine toLocal;
  int32_t status = toLocal.setToInverse(toWorld);
  if (status != kGeoOk) return status;
  C3Point q;
  toLocal.transformPoint(point, &q);
  const CEllipArc local(C3Point(), C3Point(a, 0.0, 0.0), C3Point(0.0, b, 0.0), arc.m_start, arc.m_end);
  bool haveNear = false;
  double nearAngle = 0.0;
  if (nearPoint != nullptr) {
    C3Point r;
    toLocal.transformPoint(*nearPoint, &r);
    C3Point found;
    double distance = 0.0;
    haveNear = local.closestPointWithEnds(r, &found, &nearAngle, &distance, 0) == kGeoOk;
  }

  // A foot at angle t satisfies g(t) = (a^2 - b^2) cos t sin t - a qx sin t + b qy cos t = 0. With
  // x = a cos t this is the quartic (x^2 - a^2)(c x - a^2 qx)^2 + a^2 b^2 qy^2 x^2 = 0, c = a^2 - b^2.
  const double c = a * a - b * b;
  auto residual = [&](double t) {
    return c * std::cos(t) * std::sin(t) - a * q.x * std::sin(t) + b * q.y * std::cos(t);
  };
  auto slope = [&](double t) { return c * std::cos(2.0 * t) - a * q.x * std::cos(t) - b * q.y * std::sin(t); };
  const double scale = std::max({a * a, a * std::fabs(q.x), b * std::fabs(q.y)});
  double candidates[8];
  int32_t count = 0;
  const double a2 = a * a;
  CPolynomial quartic(-a2 * a2 * a2 * q.x * q.x, 2.0 * a2 * a2 * c * q.x,
                      a2 * a2 * q.x * q.x - a2 * c * c + a2 * b * b * q.y * q.y, -2.0 * a2 * c * q.x, c * c);
  CRealArray roots;
  quartic.rootsInInterval(&roots, -a, a);
  for (int32_t i = 0; i < roots.count() && count < 4; ++i) {
    const double cosine = std::clamp(roots[i] / a, -1.0, 1.0);
    const double sine = std::sqrt(1.0 - cosine * cosine);
    double t = std::atan2(sine, cosine);
    if (std::fabs(residual(-t)) < std::fabs(residual(t))) t = -t;
    // The bisected root is only good to about 1e-6: polish the angle on g itself.
    for (int32_t k = 0; k < 3; ++k) {
      const double d = slope(t);
      if (std::fabs(d) <= kGeoParamTol * scale) break;
      t -= residual(t) / d;
    }
    if (std::fabs(residual(t)) <= kGeoPointTol * scale) candidates[count++] = t;
  }
  // On an axis the quartic's roots are double and may escape bisection: the axis ends are feet there.
  if (std::fabs(q.x) <= kGeoPointTol) {
    candidates[count++] = kHalfPi;
    candidates[count++] = kGeoThreeHalfPi;
  }
  if (std::fabs(q.y) <= kGeoPointTol) {
    candidates[count++] = 0.0;
    candidates[count++] = kGeoPi;
  }
  bool found = false;
  double best = kGeoMaxDouble;
  double bestAngle = 0.0;
  for (int32_t i = 0; i < count; ++i) {
    double t = candidates[i];
    if (local.normalizeParam(&t) == 0) continue;
    C3Point p;
    local.evaluatePoint(t, &p);
    double measure = 0.0;
    if (haveNear) {
      // Angles are compared round the circle: -0.01 and 2 pi - 0.01 are neighbours.
      measure = std::fmod(std::fabs(t - nearAngle), kGeoTwoPi);
      measure = std::min(measure, kGeoTwoPi - measure);
    } else {
      measure = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
    }
    if (measure < best) {
      best = measure;
      bestAngle = t;
      found = true;
    }
  }
  if (!found) return kGeoNothingToDo;
  C3Point p;
  local.evaluatePoint(bestAngle, &p);
  toWorld.transformPoint(p, foot);
  double t = bestAngle + shift;
  normalizeParam(&t);
  *param = t;
  return kGeoOk;
}

int32_t CEllipArc::countRayCrossings(const CRay& ray, int32_t* count) const {
  C3Point across = ray.direction();
  across.turnAbout(nullptr);
  const C3Point& origin = *ray.originRef();
  int32_t roots = 0;
  double angles[2] = {0.0, 0.0};
  const int32_t status =
      solveCosSin(across.dot(m_u), across.dot(m_v), across.dot(m_centre - origin), &roots, &angles[0], &angles[1]);
  if (status != kGeoOk) return status;
  if (roots == 1) return kGeoNothingToDo;  // the ray's line touches the arc: the caller picks another ray
  C3Point along = ray.direction();
  along.normalize();
  for (int32_t i = 0; i < roots; ++i) {
    double t = angles[i];
    if (normalizeParam(&t) == 0) continue;
    C3Point p;
    evaluatePoint(t, &p);
    if ((p - origin).dot(along) < -kGeoPointTol) continue;  // behind the ray's origin
    if (std::fabs(t - m_start) <= kGeoParamTol || std::fabs(t - m_end) <= kGeoParamTol) return kGeoNothingToDo;
    ++*count;
  }
  return kGeoOk;
}

int32_t CEllipArc::getBulgeVertices(CPointArray* vertices, CRealArray* bulges, int32_t* count) const {
  vertices->removeAll();
  bulges->removeAll();
  *count = 0;
  double radius = 0.0;
  if (!isCircular(&radius)) return kGeoNotSupported;
  const double sweep = m_end - m_start;
  if (sweep * radius <= kGeoPointTol) return kGeoOk;
  const double sign = C3Point::crossDot(m_u, m_v, nullptr) < 0.0 ? -1.0 : 1.0;
  // A bulge cannot describe a full turn: an almost full circle is split in two halves.
  const int32_t pieces = sweep > kTwoVertexSweep ? 2 : 1;
  const double bulge = sign * std::tan(sweep / (4.0 * pieces));
  for (int32_t i = 0; i < pieces; ++i) {
    C3Point p;
    evaluatePoint(m_start + i * sweep / pieces, &p);
    int32_t status = vertices->append(p);
    if (status == kGeoOk) status = bulges->append(bulge);
    if (status != kGeoOk) return status;
  }
  *count = pieces;
  return kGeoOk;
}

CCurve* CEllipArc::projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const {
  const C3Point along = direction != nullptr ? *direction : plane.normal().negated();
  if (direction != nullptr && std::fabs(plane.normal().dot(*direction)) <= kEdgeOnDirection) return nullptr;
  C3Point normal = m_u.cross(m_v);
  if (normal.normalize() != kGeoOk) return nullptr;
  C3Point unit = along;
  if (unit.normalize() != kGeoOk) return nullptr;
  const bool keep = flag != 0;
  const double facing = normal.dot(unit);
  if (std::fabs(facing) <= kGeoPointTol) {
    // Seen edge-on the arc is a segment, whose ends are where the tangent is parallel to the
    // direction (the tangent's component along normal x direction vanishes) or the arc's ends.
    const C3Point w = normal.cross(along);
    int32_t roots = 0;
    double angles[2] = {0.0, 0.0};
    if (solveCosSin(m_v.dot(w), -m_u.dot(w), 0.0, &roots, &angles[0], &angles[1]) != kGeoOk) roots = 0;
    double onArc[2];
    int32_t found = 0;
    for (int32_t i = 0; i < roots; ++i) {
      double t = angles[i];
      if (normalizeParam(&t) != 0) onArc[found++] = t;
    }
    if (found == 2 && onArc[1] < onArc[0]) std::swap(onArc[0], onArc[1]);
    C3Point ends[2];
    C3Point start;
    C3Point end;
    getStartPoint(&start);
    getEndPoint(&end);
    if (plane.projectAlong(start, along, &start, keep) != kGeoOk ||
        plane.projectAlong(end, along, &end, keep) != kGeoOk) {
      return nullptr;
    }
    if (found == 0) {
      ends[0] = start;
      ends[1] = end;
    } else {
      for (int32_t i = 0; i < found; ++i) {
        C3Point p;
        evaluatePoint(onArc[i], &p);
        if (plane.projectAlong(p, along, &ends[i], keep) != kGeoOk) return nullptr;
      }
      if (found == 1) {
        ends[1] = C3Point::distance(ends[0], start) > C3Point::distance(ends[0], end) ? start : end;
      }
    }
    CLine* line = new (std::nothrow) CLine(ends[0], ends[1]);
    if (line != nullptr) line->setFlagByte(flag);
    return line;
  }
  C3Point centre;
  C3Point tipU;
  C3Point tipV;
  if (plane.projectAlong(m_centre, along, &centre, keep) != kGeoOk ||
      plane.projectAlong(m_centre + m_u, along, &tipU, keep) != kGeoOk ||
      plane.projectAlong(m_centre + m_v, along, &tipV, keep) != kGeoOk) {
    return nullptr;
  }
  CEllipArc* arc = new (std::nothrow) CEllipArc(centre, tipU - centre, tipV - centre, m_start, m_end);
  if (arc == nullptr) return nullptr;
  arc->setFlagByte(flag);
  if (std::fabs(std::fabs(facing) - 1.0) > kGeoPointTol) {
    double shift = 0.0;
    if (arc->makeAxesPerpendicular(&shift) != 0 && arc->isClosed() == 0) {
      arc->m_start -= shift;
      arc->m_end -= shift;
    }
  }
  return arc;
}

int32_t CEllipArc::distanceAtParam(double t, double* distance) const {
  double radius = 0.0;
  if (!isCircular(&radius)) return CCurve::distanceAtParam(t, distance);
  *distance = std::fabs(t - m_start) * radius;
  return kGeoOk;
}

int32_t CEllipArc::paramAtDistance(double distance, double* param) const {
  double radius = 0.0;
  if (!isCircular(&radius)) return CCurve::paramAtDistance(distance, param);
  *param = m_start + distance / radius;
  return kGeoOk;
}

void CEllipArc::flipParameters() {
  m_start = -m_start;
  m_end = -m_end;
  m_v = m_v.negated();
}

int32_t CEllipArc::quarterTurnAxes() {
  const C3Point u = m_u;
  m_u = m_v;
  m_v = u.negated();
  if (isClosed() == 0) {
    m_start -= kHalfPi;
    m_end -= kHalfPi;
  }
  return 1;
}

int32_t CEllipArc::angleOfPoint(const C3Point& point, double* angle) const {
  const C3Point w = point - m_centre;
  const double x = w.dot(m_u);
  const double y = w.dot(m_v);
  if (std::fabs(x) <= kGeoParamTol && std::fabs(y) <= kGeoParamTol) return kGeoNotSupported;
  *angle = std::atan2(y, x);
  return kGeoOk;
}

int32_t CEllipArc::normalFrame(C3Vector* normal) const {
  C3Point n = m_u.cross(m_v);
  const int32_t status = n.normalize();
  if (status != kGeoOk) return status;
  const C3Vector value(n);
  return normal->assign(value);
}

int32_t CEllipArc::makeAxesPerpendicular(double* angle) {
  *angle = 0.0;
  const double uv = m_u.dot(m_v);
  if (std::fabs(uv) <= kGeoParamTol) return 0;
  const double theta = std::atan2(2.0 * uv, m_u.dot(m_u) - m_v.dot(m_v)) / 2.0;
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  // Rotating the conjugate pair keeps every point: the point at t is now the point at t - theta.
  const C3Point u = m_u * c + m_v * s;
  const C3Point v = m_v * c - m_u * s;
  m_u = u;
  m_v = v;
  *angle = theta;
  return 1;
}

int32_t CEllipArc::isCoplanarWith(const CEllipArc& other) const {
  C3Point normal = m_u.cross(m_v);
  if (normal.normalize() != kGeoOk) return 0;
  CAffine toLocal;
  if (toLocal.setToInverse(CAffine(m_centre, m_u, m_v, &normal)) != kGeoOk) return 0;
  C3Point centre;
  C3Point u;
  C3Point v;
  toLocal.transformPoint(other.m_centre, &centre);
  toLocal.transformVector(other.m_u, &u);
  toLocal.transformVector(other.m_v, &v);
  return std::fabs(centre.z) <= kGeoPointTol && std::fabs(u.z) <= kGeoPointTol && std::fabs(v.z) <= kGeoPointTol ? 1
                                                                                                                 : 0;
}

int32_t CEllipArc::isInXYPlane() const {
  return std::fabs(m_centre.z) <= kGeoPointTol && std::fabs(m_u.z) <= kGeoPointTol && std::fabs(m_v.z) <= kGeoPointTol
             ? 1
             : 0;
}

bool CEllipArc::isFullEllipse() const { return std::fabs(m_end - m_start - kGeoTwoPi) <= kGeoParamTol; }

bool CEllipArc::isCircular(double* radius) const {
  const double lu = m_u.length();
  const double lv = m_v.length();
  if (radius != nullptr) *radius = std::max(lu, lv);
  // Equal lengths alone are not a circle: a sheared pair of equal conjugate axes is an ellipse.
  return std::fabs(lu - lv) <= kGeoPointTol && std::fabs(m_u.dot(m_v)) <= kGeoPointTol * lu * lv;
}

double CEllipArc::majorRadius() const { return std::max(m_u.length(), m_v.length()); }
