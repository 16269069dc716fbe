// The polyline adapter: every operation builds the segments one at a time, uses and drops them.
#include "geometry/MyGePolyline2d.h"

#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeCurveConvert_p.h"
#include "geometry/KcGeEntity2dImp.h"

#include "base/KvMath.h"

#include "base/KvConstants.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CLine.h"

#include <cmath>

namespace {

constexpr double kEps = KvConst::kZeroTol;

bool near(double a, double b) { return KvT::IsEqual(a, b, kEps); }

// The bulge of the arc through three points: tan(sweep / 4), negative for a clockwise arc; 0 when two
// of the points coincide.
double bulgeThroughPoints(const KcGePoint2d& p0, const KcGePoint2d& pm, const KcGePoint2d& p1) {
  const double tol = KcGeContext::gTol.equalPoint();
  auto same = [tol](const KcGePoint2d& a, const KcGePoint2d& b) {
    const double d = a.distanceTo(b);
    return KvT::IsZero(d, kEps) || d <= tol;
  };
  if (same(p0, pm) || same(pm, p1) || same(p0, p1)) {
    return 0.0;
  }
  const KcGeCircArc2d arc(p0, pm, p1);
  const double b = std::tan((arc.endAng() - arc.startAng()) / 4.0);
  return arc.isClockWise() ? -b : b;
}

//! The closest-point answer: kGeoYes when nothing was found, else the best point, parameter and
//! distance written where asked.
int32_t answerClosest(bool found, const C3Point& bestPoint, double bestParam, double bestDistance, C3Point* closest,
                      double* param, double* distance) {
  if (!found) {
    return kGeoYes;
  }
  if (closest) {
    *closest = bestPoint;
  }
  if (param) {
    *param = bestParam;
  }
  if (distance) {
    *distance = bestDistance;
  }
  return kGeoOk;
}

}  // namespace

MyGePolyline2d::MyGePolyline2d(const MyGePolyline2d& other)
    : CCurve(other), m_vertices(other.m_vertices), m_bulges(other.m_bulges) {}

MyGePolyline2d::~MyGePolyline2d() = default;

CCurve* MyGePolyline2d::clone() const { return new (std::nothrow) MyGePolyline2d(*this); }

std::unique_ptr<MyGePolyline2dCurveSeg> MyGePolyline2d::segmentAt(int32_t i) const {
  if (i < 0 || i + 1 >= m_vertices.length()) {
    return nullptr;
  }
  const KcGePoint2d p = m_vertices[i];
  const KcGePoint2d q = m_vertices[i + 1];
  const double b = bulgeAt(i);
  if (KvT::IsZero(b, kEps) || (near(p.x, q.x) && near(p.y, q.y))) {
    return std::make_unique<MyGePolyline2dCurveSeg>(std::make_unique<CLine>(kvge::c3(p), kvge::c3(q)), false);
  }
  const KcGeCircArc2d arc(p, q, b, false);
  std::unique_ptr<CCurve> inner = kvge::arcToGeo(KcGeEntity2dImp::of(arc)->GetOdGeCircArc2d());
  if (!inner) {
    return nullptr;
  }
  // The converted arc always runs counter-clockwise: a clockwise segment is walked backwards.
  C3Point start;
  inner->evaluatePoint(inner->startParam(), &start);
  const bool reversed = C3Point::distance(start, kvge::c3(q)) <= C3Point::distance(start, kvge::c3(p));
  return std::make_unique<MyGePolyline2dCurveSeg>(std::move(inner), reversed);
}

double MyGePolyline2d::spanOf(int32_t i) const {
  const auto seg = segmentAt(i);
  return seg ? seg->endParam() : 0.0;
}

double MyGePolyline2d::startParam() const { return 0.0; }

double MyGePolyline2d::endParam() const {
  double sum = 0.0;
  for (int32_t i = 0; i < segmentCount(); ++i) {
    sum += spanOf(i);
  }
  return sum;
}

double MyGePolyline2d::period() const { return 0.0; }

std::unique_ptr<MyGePolyline2dCurveSeg> MyGePolyline2d::segmentReaching(double t, double* local) const {
  double before = 0.0;
  for (int32_t i = 0; i < segmentCount(); ++i) {
    auto seg = segmentAt(i);
    if (!seg) {
      continue;
    }
    const double end = before + seg->endParam();
    if (end > t || near(end, t)) {
      *local = t - before;
      return seg;
    }
    before = end;
  }
  return nullptr;
}

int32_t MyGePolyline2d::evaluateTangent(double t, C3Point* point, C3Point* derivative) const {
  double local = 0.0;
  const auto seg = segmentReaching(t, &local);
  return seg ? seg->evaluateTangent(local, point, derivative) : kGeoYes;
}

int32_t MyGePolyline2d::evaluatePoint(double t, C3Point* point) const {
  double local = 0.0;
  const auto seg = segmentReaching(t, &local);
  return seg ? seg->evaluatePoint(local, point) : kGeoYes;
}

int32_t MyGePolyline2d::closestPointTo(const C3Point& point, C3Point* closest, double* param, double* distance,
                                       double /*tolerance*/, double /*excluded*/) const {
  bool found = false;
  double bestDistance = 0.0;
  double bestParam = 0.0;
  C3Point bestPoint;
  double before = 0.0;
  for (int32_t i = 0; i < segmentCount(); ++i) {
    const auto seg = segmentAt(i);
    if (!seg) {
      continue;
    }
    C3Point c;
    double u = 0.0;
    double d = 0.0;
    if (seg->closestPointTo(point, &c, &u, &d, kGeoParamTol, kGeoInfinity) == kGeoOk && (!found || d < bestDistance)) {
      found = true;
      bestDistance = d;
      bestParam = before + u;
      bestPoint = c;
      if (KvT::IsZero(d, kEps)) {
        break;
      }
    }
    before += seg->endParam();
  }
  return answerClosest(found, bestPoint, bestParam, bestDistance, closest, param, distance);
}

int32_t MyGePolyline2d::closestPointWithEnds(const C3Point& point, C3Point* closest, double* param, double* distance,
                                             int32_t skipStart) const {
  C3Point bestPoint;
  double bestParam = 0.0;
  double bestDistance = 1e30;
  bool found = closestPointTo(point, &bestPoint, &bestParam, &bestDistance, kGeoParamTol, kGeoInfinity) == kGeoOk;
  if (!found) {
    bestDistance = 1e30;
  }
  double before = 0.0;
  for (int32_t i = 0; i < m_vertices.length(); ++i) {
    if (i > 0) {
      before += spanOf(i - 1);
    }
    if (i == 0 && skipStart != 0) {
      continue;
    }
    const C3Point v = kvge::c3(m_vertices[i]);
    const double d = C3Point::distance(v, point);
    if (d < bestDistance) {
      found = true;
      bestDistance = d;
      bestPoint = v;
      bestParam = before;
    }
  }
  return answerClosest(found, bestPoint, bestParam, bestDistance, closest, param, distance);
}

int32_t MyGePolyline2d::distanceAtParam(double t, double* distance) const {
  double before = 0.0;
  double sum = 0.0;
  for (int32_t i = 0; i < segmentCount(); ++i) {
    const auto seg = segmentAt(i);
    if (!seg) {
      continue;
    }
    const double end = before + seg->endParam();
    if (end < t && !near(end, t)) {
      double len = 0.0;
      if (const int32_t status = seg->length(&len); status != kGeoOk) {
        return status;
      }
      sum += len;
      before = end;
      continue;
    }
    double d = 0.0;
    if (const int32_t status = seg->distanceAtParam(near(end, t) ? seg->endParam() : t - before, &d);
        status != kGeoOk) {
      return status;
    }
    *distance = sum + d;
    return kGeoOk;
  }
  return kGeoNothingToDo;
}

int32_t MyGePolyline2d::paramAtDistance(double distance, double* param) const {
  double lengthBefore = 0.0;
  double spansBefore = 0.0;
  for (int32_t i = 0; i < segmentCount(); ++i) {
    const auto seg = segmentAt(i);
    if (!seg) {
      continue;
    }
    double len = 0.0;
    if (const int32_t status = seg->length(&len); status != kGeoOk) {
      return status;
    }
    const double end = lengthBefore + len;
    if (end > distance || near(end, distance)) {
      double u = 0.0;
      if (const int32_t status = seg->paramAtDistance(distance - lengthBefore, &u); status != kGeoOk) {
        return status;
      }
      *param = spansBefore + u;
      return kGeoOk;
    }
    lengthBefore = end;
    spansBefore += seg->endParam();
  }
  return kGeoNothingToDo;
}

bool MyGePolyline2d::locateParam(double t, bool preferNext, int32_t* segment, double* local) const {
  const int32_t n = segmentCount();
  if (n == 0) {
    return false;
  }
  double before = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double span = spanOf(i);
    const double end = before + span;
    if (i == 0 && near(t, before)) {
      *segment = 0;
      *local = 0.0;
      return true;
    }
    if (near(t, end)) {
      // At the vertex ending segment i: the start of a piece moves on to the next segment.
      if (preferNext && i + 1 < n) {
        *segment = i + 1;
        *local = 0.0;
      } else {
        *segment = i;
        *local = span;
      }
      return true;
    }
    if (t < end) {
      *segment = i;
      *local = t - before;
      return true;
    }
    before = end;
  }
  return false;
}

std::unique_ptr<MyGePolyline2d> MyGePolyline2d::subPolyline(double a, double b) const {
  int32_t sa = 0;
  int32_t sb = 0;
  double ua = 0.0;
  double ub = 0.0;
  if (a > b || !locateParam(a, true, &sa, &ua) || !locateParam(b, false, &sb, &ub)) {
    return nullptr;
  }
  auto piece = std::make_unique<MyGePolyline2d>();
  // One piece segment over [u0, u1] of source segment s, starting at its first vertex.
  auto addSegment = [&](int32_t s, double u0, double u1) -> bool {
    const auto seg = segmentAt(s);
    if (!seg) {
      return false;
    }
    C3Point p0;
    C3Point pm;
    C3Point p1;
    if (seg->evaluatePoint(u0, &p0) != kGeoOk || seg->evaluatePoint((u0 + u1) / 2.0, &pm) != kGeoOk ||
        seg->evaluatePoint(u1, &p1) != kGeoOk) {
      return false;
    }
    const bool whole = KvT::IsZero(u0, kEps) && near(u1, seg->endParam());
    double bulge = bulgeAt(s);
    if (!whole) {
      bulge = KvT::IsZero(bulge, kEps) ? 0.0 : bulgeThroughPoints(kvge::pt(p0), kvge::pt(pm), kvge::pt(p1));
    }
    piece->m_vertices.append(whole ? m_vertices[s] : kvge::pt(p0));
    piece->m_bulges.append(bulge);
    return true;
  };
  bool ok = true;
  if (sa == sb) {
    ok = addSegment(sa, ua, ub);
  } else {
    ok = addSegment(sa, ua, spanOf(sa));
    for (int32_t s = sa + 1; ok && s < sb; ++s) {
      ok = addSegment(s, 0.0, spanOf(s));
    }
    ok = ok && addSegment(sb, 0.0, ub);
  }
  if (!ok) {
    return nullptr;
  }
  const auto last = segmentAt(sb);
  C3Point end;
  if (!last || last->evaluatePoint(ub, &end) != kGeoOk) {
    return nullptr;
  }
  piece->m_vertices.append(near(ub, last->endParam()) ? m_vertices[sb + 1] : kvge::pt(end));
  piece->m_bulges.append(0.0);
  return piece;
}
