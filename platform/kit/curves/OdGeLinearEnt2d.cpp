// Lines, rays, segments and the geometry-less polyline holder.
#include "kit/OdGeLinearEnt2d.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdGeLine2d.h"
#include "kit/OdGeLineSeg2d.h"
#include "kit/OdGeMatrix2d.h"
#include "kit/OdGePolyline2d.h"
#include "kit/OdGeRay2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Evaluates, measures and intersects lines, rays and segments that share one form, a start point
// `m_point` plus an unnormalised `m_direction`, so parameter 0 is the first point and 1 the
// second. The derived types differ mainly in `set`, which fills the two fields, and in `range`,
// which tells the shared code where the parameter stops. Evaluation, length, sampling and closest
// point pass their parameters through `clampParam`, which asks `range`, so one body serves the
// three shapes. The polyline holder reuses the base with a zero direction and answers the
// geometric queries with constants.
OdGeLinearEnt2d::~OdGeLinearEnt2d() = default;

bool OdGeLinearEnt2d::isKindOf(OdGe::EntityId id) const {
  return id == OdGe::kLinearEnt2d || OdGeCurve2d::isKindOf(id);
}

bool OdGeLinearEnt2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const {
  // Equal types make the static_cast below valid. The points are compared in order, so a segment
  // and its reverse are unequal.
  if (other.type() != type()) {
    return false;
  }
  const auto& line = static_cast<const OdGeLinearEnt2d&>(other);
  // The defining points: p1 and p2 = p1 + direction, each within the point tolerance.
  return m_point.isEqualTo(line.m_point, tol) &&
         (m_point + m_direction).isEqualTo(line.m_point + line.m_direction, tol);
}

OdGeLinearEnt2d& OdGeLinearEnt2d::transformBy(const OdGeMatrix2d& matrix) {
  // Must be computed before m_point is overwritten, since it needs the old start. Taking the
  // direction as a difference of mapped points cancels the translation: moving (1,0)-(3,0) by
  // (5,0) gives (6,0)-(8,0), direction still (2,0).
  const OdGePoint2d p2 = matrix * (m_point + m_direction);
  m_point = matrix * m_point;
  m_direction = p2 - m_point;
  return *this;
}

// Limits a parameter only on the sides that `range` reports as bounded: 1.7 becomes 1 on a segment
// and stays 1.7 on a ray, while -2 becomes 0 on both and stays -2 on a line.
double OdGeLinearEnt2d::clampParam(double param) const noexcept {
  bool below = false, above = false;
  double lower = 0.0, upper = 0.0;
  range(below, lower, above, upper);
  if (below && param < lower) {
    return lower;
  }
  if (above && param > upper) {
    return upper;
  }
  return param;
}

void OdGeLinearEnt2d::getInterval(OdGeInterval& interval) const {
  bool below = false, above = false;
  double lower = 0.0, upper = 0.0;
  range(below, lower, above, upper);
  // Starts from a default interval, which is what an entity unbounded on both sides keeps.
  interval = OdGeInterval();
  if (below && above) {
    interval.set(lower, upper);
  } else if (below) {
    interval = OdGeInterval(true, lower);
  } else if (above) {
    interval = OdGeInterval(false, upper);
  }
  interval.setTolerance(OdGeContext::gTol.equalPoint());
}

OdGePoint2d OdGeLinearEnt2d::evalPoint(double param) const { return m_point + m_direction * clampParam(param); }

OdGePoint2d OdGeLinearEnt2d::evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const {
  derivatives.clear();
  // The first derivative is the full direction vector, not a unit one, and the second is zero.
  // Asking for more than two still yields two.
  if (numDeriv >= 1) {
    derivatives.append(m_direction);
  }
  if (numDeriv >= 2) {
    derivatives.append(OdGeVector2d());
  }
  return evalPoint(param);
}

OdGePoint2d OdGeLinearEnt2d::closestPointTo(const OdGePoint2d& point, double& param, const OdGeTol&) const {
  const double lengthSqrd = m_direction.lengthSqrd();
  // Projects onto the direction and clamps the result. For start (0,0), direction (2,0) and point
  // (3,4) this is 6 / 4 = 1.5: a line answers (3,0), a segment clamps to 1 and answers (2,0). A
  // zero direction skips the division.
  param = lengthSqrd > 0.0 ? clampParam((point - m_point).dotProduct(m_direction) / lengthSqrd) : clampParam(0.0);
  return evalPoint(param);
}

double OdGeLinearEnt2d::length(double fromParam, double toParam, const OdGeTol&) const {
  // Both ends are clamped before subtracting, so parts outside the entity add nothing: from -1 to
  // 0.5 on a segment of length 10 gives 5. The order of the ends does not matter.
  return std::fabs(clampParam(toParam) - clampParam(fromParam)) * m_direction.length();
}

// Two points describe a straight piece exactly, so the deviation argument is ignored. Results are
// appended in the order asked for, and existing array contents stay.
void OdGeLinearEnt2d::getSamplePoints(double fromParam, double toParam, double, OdGePoint2dArray& points,
                                      OdGeDoubleArray& params) const {
  const double from = clampParam(fromParam), to = clampParam(toParam);
  points.append(evalPoint(from)).append(evalPoint(to));
  params.append(from).append(to);
}

OdGeBoundBlock2d OdGeLinearEnt2d::orthoBoundBlock() const {
  bool below = false, above = false;
  double lower = 0.0, upper = 0.0;
  range(below, lower, above, upper);
  // An entity open on either side has no finite box, so the default block is returned.
  if (!below || !above) {
    return OdGeBoundBlock2d();
  }
  return OdGeBoundBlock2d(evalPoint(lower), evalPoint(upper));
}

bool OdGeLinearEnt2d::isParallelTo(const OdGeLinearEnt2d& other, const OdGeTol& tol) const {
  KIT_FAULT_POINT("OdGeLinearEnt2d::isParallelTo");
  // A polyline holder has a zero direction, which says nothing about parallelism.
  if (other.type() == OdGe::kPolyline2d) {
    return false;
  }
  return m_direction.isParallelTo(other.m_direction, tol);
}

// Writes `point` only when it returns true. Parallel entities give false, even when they overlap.
bool OdGeLinearEnt2d::intersectWith(const OdGeLinearEnt2d& other, OdGePoint2d& point, const OdGeTol& tol) const {
  if (other.type() == OdGe::kPolyline2d) {
    return false;
  }
  // The solution below is found on the unbounded carriers, so each candidate is tested against
  // both entities; this rejects a hit past the end of a segment or behind the start of a ray.
  const auto onBoth = [&](const OdGePoint2d& candidate) {
    return distanceTo(candidate, tol) <= tol.equalPoint() && other.distanceTo(candidate, tol) <= tol.equalPoint();
  };
  // Must be settled before the parallel test and the division, because a zero-length direction
  // gives neither a usable angle nor a usable cross product.
  const bool thisPoint = m_direction.isZeroLength(tol), otherPoint = other.m_direction.isZeroLength(tol);
  // A zero-length segment is a point: it meets the other entity when it lies on it.
  if (thisPoint || otherPoint) {
    const OdGePoint2d candidate = thisPoint ? m_point : other.m_point;
    if (!onBoth(candidate)) {
      return false;
    }
    point = candidate;
    return true;
  }
  if (isParallelTo(other, tol)) {
    return false;
  }
  const double denominator = m_direction.crossProduct(other.m_direction);
  // Crossing with the other direction eliminates the other parameter. For (0,0)+t(2,0) and
  // (1,-1)+s(0,2) the denominator is 4 and the numerator 2, so t = 0.5 and the point is (1,0).
  const double t = (other.m_point - m_point).crossProduct(other.m_direction) / denominator;
  const OdGePoint2d candidate = m_point + m_direction * t;
  if (!onBoth(candidate)) {
    return false;
  }
  point = candidate;
  return true;
}

// ---- Line ----

const OdGeLine2d OdGeLine2d::kXAxis{};
const OdGeLine2d OdGeLine2d::kYAxis{OdGePoint2d(0, 0), OdGePoint2d(0, 1)};

OdGeLine2d::OdGeLine2d(const OdGePoint2d& p1, const OdGePoint2d& p2) { set(p1, p2); }

OdGeLine2d::~OdGeLine2d() = default;

OdGeEntity2d* OdGeLine2d::copy() const { return new OdGeLine2d(*this); }

OdGeLine2d& OdGeLine2d::set(const OdGePoint2d& p1, const OdGePoint2d& p2) {
  // Coincident points define no direction; the check precedes the assignments.
  if (p1.isEqualTo(p2)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  m_point = p1;
  m_direction = p2 - p1;
  return *this;
}

void OdGeLine2d::range(bool& boundedBelow, double& lower, bool& boundedAbove, double& upper) const noexcept {
  boundedBelow = boundedAbove = false;
  // The bounds mean nothing while both flags are false, but are set so that callers read defined
  // values.
  lower = upper = 0.0;
}

OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGeLine2d& line) { return mirroring(line.pointOnLine(), line.direction()); }

// ---- Ray ----

OdGeRay2d::OdGeRay2d(const OdGePoint2d& p1, const OdGePoint2d& p2) { set(p1, p2); }

OdGeRay2d::~OdGeRay2d() = default;

OdGeEntity2d* OdGeRay2d::copy() const { return new OdGeRay2d(*this); }

OdGeRay2d& OdGeRay2d::set(const OdGePoint2d& p1, const OdGePoint2d& p2) {
  if (p1.isEqualTo(p2)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  m_point = p1;
  m_direction = p2 - p1;
  return *this;
}

// Bounded only at the start: parameters below 0 clamp to the first point, and larger ones run on
// without limit.
void OdGeRay2d::range(bool& boundedBelow, double& lower, bool& boundedAbove, double& upper) const noexcept {
  boundedBelow = true;
  boundedAbove = false;
  lower = upper = 0.0;
}

// ---- Segment ----

OdGeLineSeg2d::OdGeLineSeg2d(const OdGePoint2d& p1, const OdGePoint2d& p2) noexcept { set(p1, p2); }

OdGeLineSeg2d::~OdGeLineSeg2d() = default;

OdGeEntity2d* OdGeLineSeg2d::copy() const { return new OdGeLineSeg2d(*this); }

// Unlike a line or ray, a segment accepts coincident points; `intersectWith` and `closestPointTo`
// handle the resulting zero direction.
OdGeLineSeg2d& OdGeLineSeg2d::set(const OdGePoint2d& p1, const OdGePoint2d& p2) noexcept {
  m_point = p1;
  m_direction = p2 - p1;
  return *this;
}

void OdGeLineSeg2d::range(bool& boundedBelow, double& lower, bool& boundedAbove, double& upper) const noexcept {
  boundedBelow = boundedAbove = true;
  lower = 0.0;
  upper = 1.0;
}

// ---- Polyline holder ----

OdGePolyline2d::OdGePolyline2d() noexcept : OdGeLinearEnt2d(OdGePoint2d(), OdGeVector2d()) {}

OdGePolyline2d::~OdGePolyline2d() = default;

OdGeEntity2d* OdGePolyline2d::copy() const { return new OdGePolyline2d(*this); }

// There is no geometry to compare, so two holders are equal whenever their types match.
bool OdGePolyline2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol&) const { return other.type() == type(); }

OdGePolyline2d& OdGePolyline2d::transformBy(const OdGeMatrix2d&) { return *this; }

bool OdGePolyline2d::intersectWith(const OdGeLinearEnt2d&, OdGePoint2d&, const OdGeTol&) const { return false; }

bool OdGePolyline2d::isParallelTo(const OdGeLinearEnt2d&, const OdGeTol&) const { return false; }

void OdGePolyline2d::range(bool& boundedBelow, double& lower, bool& boundedAbove, double& upper) const noexcept {
  boundedBelow = boundedAbove = true;
  // A single-value range clamps every ordinary parameter to 0.
  lower = upper = 0.0;
}
