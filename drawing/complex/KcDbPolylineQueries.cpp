// KcDbPolyline: the curve queries. Each one collects the vertices into a geometry-library polyline
// (KcGePolyline2d) and asks it; object snap, sample points and area work on the collected vertices.
#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/entities/KcDbGeCurveQueries_p.h"
#include "drawing/runtime/KvGeometryUtils.h"

#include "base/KvMath.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeInterval.h"
#include "geometry/KcGePolyline2d.h"
#include "geometry/KcGeTol.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

//! Tolerances smaller than these are taken as none: points are compared exactly, arcs are not flattened.
constexpr double kLeastPointTol = 1e-8;
constexpr double kLeastArcTol = 1e-7;

constexpr double kFarAway = 1e10;

KcGePoint3d lift(const KcGePoint2d& p) { return KcGePoint3d(p.x, p.y, 0.0); }

//! An angle brought into [0, 2 pi) (2 pi itself stays).
double intoTurn(double a) {
  if (a > KvBase::k2PI) {
    return std::fmod(a, KvBase::k2PI);
  }
  if (a < 0.0) {
    return std::fmod(a, KvBase::k2PI) + KvBase::k2PI;
  }
  return a;
}

}  // namespace

//! Start and end angle of an arc measured from the x axis, each in [0, 2 pi).
void polylineArcAngles(const KcGeCircArc2d& arc, double& start, double& end) {
  polylineArcAngles(
      KcGeCircArc2d::Values{arc.center(), arc.radius(), arc.startAng(), arc.endAng(), arc.refVec(), arc.isClockWise()},
      start, end);
}

void polylineArcAngles(const KcGeCircArc2d::Values& arc, double& start, double& end) {
  const double r = arc.refVec.angle();
  if (arc.clockWise) {
    start = intoTurn(r - arc.endAng);
    end = intoTurn(r - arc.startAng);
  } else {
    start = intoTurn(r + arc.startAng);
    end = intoTurn(r + arc.endAng);
  }
}

bool KcDbPolylineImp::collectVertices(KcArray<KcGePoint2d>& points, KcGeKnotVector& bulges, double arcTol,
                                      double pointTol) const {
  if (!m_head || !m_head->next) {
    return false;
  }
  KcGeTol tol;
  if (pointTol > kLeastPointTol) {
    tol.setEqualPoint(pointTol);
    tol.setEqualVector(pointTol);
  }
  const auto add = [&](double x, double y, double bulge) {
    const KcGePoint2d p(x, y);
    if (points.length() > 0 && p.isEqualTo(points.last(), tol)) {
      bulges[bulges.length() - 1] = bulge;
      return;
    }
    points.append(p);
    bulges.append(bulge);
  };
  for (const PolylineVertex* v = m_head; v; v = v->next) {
    const PolylineVertex* next = segmentEnd(v);
    if (v->kind == kVertexPlain || v->kind == kVertexWidths || (v->hasBulge() && !next)) {
      add(v->x, v->y, 0.0);
    } else if (v->hasBulge()) {
      const bool same =
          KvT::IsEqual(v->x, next->x, KvBase::kDblEpsilon) && KvT::IsEqual(v->y, next->y, KvBase::kDblEpsilon);
      add(v->x, v->y, same ? 0.0 : v->bulge);
    }
  }
  if (m_closed) {
    add(m_head->x, m_head->y, 0.0);
  }
  if (arcTol > kLeastArcTol && points.length() >= 2) {
    for (int i = 0; i + 1 < points.length(); ++i) {
      if (std::fabs(bulges[i]) <= KvBase::kDblEpsilon) {
        continue;
      }
      const KcGeCircArc2d arc(points[i], points[i + 1], bulges[i], false);
      double s = 0.0, e = 0.0;
      polylineArcAngles(arc, s, e);
      if (std::fabs(s - e) < arcTol) {
        bulges[i] = 0.0;
      }
    }
  }
  return points.length() >= 2;
}

namespace {

//! The antipode of the arc's middle point on its circle; false when the arc does not evaluate.
bool antipode(const KcGeCircArc2d& arc, KcGePoint2d& out) {
  KcGeInterval interval;
  arc.getInterval(interval);
  bool ok = false;
  const KcGePoint2d mid =
      arc.evalPoint(interval.lowerBound() + (interval.upperBound() - interval.lowerBound()) * 0.5, &ok);
  if (!ok) {
    return false;
  }
  KcGeVector2d toCentre = arc.center() - mid;
  const double len = toCentre.length();
  if (!(len > 0.0)) {
    return false;
  }
  out = arc.center() + toCentre * (arc.radius() / len);
  return true;
}

KcGeVector2d unitFrom(const KcGePoint2d& from, const KcGePoint2d& to) {
  KcGeVector2d v = to - from;
  const double len = v.length();
  return len > 0.0 ? v / len : KcGeVector2d(0.0, 0.0);
}

}  // namespace

KcGePolyline2d* KcDbPolylineImp::makeGePolyline2d(bool extend, bool reverse, double arcTol, double pointTol) const {
  KcArray<KcGePoint2d> pts;
  KcGeKnotVector bl;
  if (!collectVertices(pts, bl, arcTol, pointTol)) {
    return nullptr;
  }
  std::vector<KcGePoint2d> p(pts.asArrayPtr(), pts.asArrayPtr() + pts.length());
  std::vector<double> b;
  for (int i = 0; i < bl.length(); ++i) {
    b.push_back(bl[i]);
  }
  if (reverse) {
    std::vector<KcGePoint2d> rp(p.rbegin(), p.rend());
    std::vector<double> rb;
    for (int i = static_cast<int>(b.size()) - 2; i >= 0; --i) {
      rb.push_back(-b[i]);
    }
    rb.push_back(0.0);
    p.swap(rp);
    b.swap(rb);
  }
  if (extend && !m_closed && p.size() >= 2) {
    bool inserted = false;
    if (KvT::IsZero(b[0], KvBase::kDblEpsilon)) {
      p[0] = p[0] + unitFrom(p[1], p[0]) * kFarAway;
    } else if (!p[0].isEqualTo(p[1])) {
      const KcGeCircArc2d arc(p[0], p[1], b[0], false);
      KcGePoint2d opposite;
      double bulge = 0.0;
      if (antipode(arc, opposite) && Kv::kcutCalcBulge(p[1], opposite, p[0], bulge)) {
        p.insert(p.begin(), p[1]);
        b.insert(b.begin(), bulge);
        inserted = true;
      }
    }
    const size_t n = b.size();
    if (KvT::IsZero(b[n - 2], KvBase::kDblEpsilon)) {
      p[n - 1] = p[n - 1] + unitFrom(p[n - 2], p[n - 1]) * kFarAway;
    } else if (n >= (inserted ? 4u : 3u) && !p[n - 2].isEqualTo(p[n - 1])) {
      const KcGeCircArc2d arc(p[n - 2], p[n - 1], b[n - 2], false);
      KcGePoint2d opposite;
      double bulge = 0.0;
      if (antipode(arc, opposite) && Kv::kcutCalcBulge(p[n - 1], opposite, p[n - 2], bulge)) {
        p.push_back(p[n - 2]);
        b[n - 1] = bulge;
        b.push_back(0.0);
      }
    }
  }
  KcArray<KcGePoint2d> outPoints;
  KcArray<double> outBulges;
  for (size_t i = 0; i < p.size(); ++i) {
    outPoints.append(p[i]);
    outBulges.append(b[i]);
  }
  return new KcGePolyline2d(KcGeKnotVector(outBulges), outPoints);
}

Kcad::ErrorStatus KcDbPolylineImp::getOsnapPoints(KcDb::OsnapMode mode, const KcGePoint3d& pick,
                                                  const KcGePoint3d& last, KcArray<KcGePoint3d>& points) const {
  switch (mode) {
    case KcDb::kOsModeEnd:
      for (const PolylineVertex* v = m_head; v; v = v->next) {
        points.append(KcGePoint3d(v->x, v->y, 0.0));
      }
      break;
    case KcDb::kOsModeMid: {
      KcArray<KcGePoint2d> p;
      KcGeKnotVector b;
      if (!collectVertices(p, b, 0.0, 0.0)) {
        break;
      }
      for (int i = 0; i + 1 < p.length(); ++i) {
        const KcGePoint2d middle((p[i].x + p[i + 1].x) / 2, (p[i].y + p[i + 1].y) / 2);
        if (KvT::IsZero(b[i], KvBase::kDblEpsilon) || p[i].isEqualTo(p[i + 1])) {
          points.append(lift(middle));
          continue;
        }
        const KcGeCircArc2d arc(p[i], p[i + 1], b[i], false);
        KcGeInterval interval;
        arc.getInterval(interval);
        bool ok = false;
        const KcGePoint2d m = arc.evalPoint((interval.lowerBound() + interval.upperBound()) / 2, &ok);
        if (ok) {
          points.append(lift(m));
        }
      }
      break;
    }
    case KcDb::kOsModePerp:
    case KcDb::kOsModeNear: {
      std::unique_ptr<KcGePolyline2d> curve(makeGePolyline2d(false, false, 0.0, 0.0));
      if (!curve) {
        break;
      }
      const KcGePoint3d& from = mode == KcDb::kOsModeNear ? pick : last;
      bool ok = false;
      const KcGePoint2d c = curve->closestPointTo(from.convertXYPlanar2d(), KcGeContext::gTol, &ok);
      if (!ok) {
        break;
      }
      if (mode == KcDb::kOsModeNear) {
        points.append(lift(c));
        break;
      }
      const double t = curve->paramOf(c, KcGeContext::gTol, &ok);
      const KcGeVector2d d = ok ? curve->getFirstDeriv(t, &ok) : KcGeVector2d();
      if (ok &&
          KvT::IsEqual((last - lift(c)).angleTo(KcGeVector3d(d.x, d.y, 0.0)), KvBase::kPIDiv2, KvBase::kDblEpsilon)) {
        points.append(lift(c));
      }
      break;
    }
    default:
      break;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPolylineImp::samplePoints(double approx, KcArray<KcGePoint3d>& points) const {
  KcArray<KcGePoint2d> p;
  KcGeKnotVector b;
  if (!collectVertices(p, b, 0.0, 0.0)) {
    return Kcad::eNothingDone;
  }
  for (int k = 0; k < p.length(); ++k) {
    if (k == p.length() - 1 || KvT::IsZero(b[k], KvBase::kDblEpsilon)) {
      points.append(lift(p[k]));
      continue;
    }
    if (std::fabs(p[k].x - p[k + 1].x) <= KvBase::kDblEpsilon &&
        std::fabs(p[k].y - p[k + 1].y) <= KvBase::kDblEpsilon) {
      continue;
    }
    const KcGeCircArc2d arc(p[k], p[k + 1], b[k], false);
    KcArray<KcGePoint2d> samples;
    KcArray<double> params;
    arc.InnerGetSamplePoints(approx, samples, params);
    const int m = samples.length();
    if (m == 0) {
      continue;
    }
    if (samples[0].isEqualTo(p[k], KcGeContext::gTol)) {
      for (int i = 0; i <= m - 2; ++i) {
        points.append(lift(samples[i]));
      }
    } else {
      for (int i = m - 1; i >= 1; --i) {
        points.append(lift(samples[i]));
      }
    }
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPolylineImp::area(double& value) const {
  value = 0.0;
  KcArray<KcGePoint2d> p;
  KcGeKnotVector b;
  if (!collectVertices(p, b, 0.0, 0.0)) {
    return Kcad::eNothingDone;
  }
  const double y0 = p[0].y;
  double sum = 0.0;
  for (int i = 1; i < p.length(); ++i) {
    const double xi = p[i].x, yi = p[i].y, xp = p[i - 1].x, yp = p[i - 1].y;
    sum += ((yi - y0) + (yp - y0)) * ((xi - xp) * 0.5);
    const double bulge = b[i - 1];
    if (!KvT::IsZero(bulge, KvBase::kDblEpsilon)) {
      const double d = std::sqrt((xi - xp) * (xi - xp) + (yi - yp) * (yi - yp));
      const double r = d * (bulge + 1.0 / bulge) * 0.25;
      const double theta = 4.0 * std::atan(bulge);
      sum -= (theta - std::sin(theta)) * (r * (r * 0.5));
    }
  }
  value = std::fabs(sum);
  return Kcad::eOk;
}

// ---------------------------------------------------------------------------------------------
// The public queries.

namespace {

using CurvePtr = std::unique_ptr<KcGePolyline2d>;

}  // namespace

Kcad::ErrorStatus KcDbPolyline::getStartParam(double& param) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(false, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::startParam(*c, param) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getEndParam(double& param) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(false, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::endParam(*c, param) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getStartPoint(KcGePoint3d& point) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(false, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::startPoint(*c, point) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getEndPoint(KcGePoint3d& point) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(false, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::endPoint(*c, point) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getPointAtParam(double param, KcGePoint3d& point) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(false, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::pointAtParam(*c, param, point) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getParamAtPoint(const KcGePoint3d& point, double& param) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(false, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::paramAtPoint(*c, point, param) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getDistAtParam(double param, double& dist) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(false, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::distAtParam(*c, param, dist) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getParamAtDist(double dist, double& param) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(false, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::paramAtDist(*c, dist, param) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getDistAtPoint(const KcGePoint3d& point, double& dist) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(false, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::distAtPoint(*c, point, dist) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getPointAtDist(double dist, KcGePoint3d& point) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(false, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::pointAtDist(*c, dist, point) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getFirstDeriv(double param, KcGeVector3d& deriv) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(false, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::firstDeriv(*c, param, deriv) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getFirstDeriv(const KcGePoint3d& point, KcGeVector3d& deriv) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(false, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::firstDeriv(*c, point, deriv) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getClosestPointTo(const KcGePoint3d& given, KcGePoint3d& closest, bool extend) const {
  readCheck();
  const CurvePtr c(m_pImp->makeGePolyline2d(extend, false, 0.0, 0.0));
  return c ? KvGeCurveQuery::closestPoint(*c, given, closest) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolyline::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d& pick,
                                               const KcGePoint3d& last, const KcGeMatrix3d&,
                                               KcArray<KcGePoint3d>& points, KcArray<int>&) const {
  readCheck();
  return m_pImp->getOsnapPoints(mode, pick, last, points);
}

Kcad::ErrorStatus KcDbPolyline::getArea(double& area) const {
  readCheck();
  return m_pImp->area(area);
}

Kcad::ErrorStatus KcDbPolyline::InnerGetSamplePoints(double precision, KcArray<KcGePoint3d>& points,
                                                     KcArray<double>&) const {
  readCheck();
  return m_pImp->samplePoints(precision, points);
}
