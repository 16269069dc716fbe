// Curve queries of the 2D handles. Arcs, elliptical arcs, segments and polylines are converted to a
// curve-library curve for each query (no conversion is cached), so that parameters and distances follow
// the curve library's conventions; NURBS curves are converted for the distance queries only; lines and
// rays are answered by the geometry kernel. A kernel error ends here: each query gives its fall-back value instead.
#include "geometry/KcGeCurve2d.h"

#include "geometry/KcGeCurveConvert_p.h"
#include "geometry/KcGeEntity2dImp.h"
#include "geometry/KcGeKit_p.h"
#include "geometry/KcGePolyline2d.h"
#include "geometry/MyGeCurve2d.h"
#include "geometry/MyGePolyline2d.h"

#include "base/KvMath.h"

#include "curves/CControlPoints.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CLine.h"
#include "curves/CNURBS.h"
#include "curves/CRealArray.h"

#include "base/KvConstants.h"
#include "kit/OdError.h"

#include <algorithm>
#include <cmath>
#include <memory>

MyGeCurve2d::~MyGeCurve2d() = default;

namespace kvge {

namespace {
// Sweeps this close to a whole turn are full circles (the angles of a kernel circle carry rounding).
constexpr double kFullTurnTol = 1e-9;
}  // namespace

void absoluteArcAngles(const OdGeCircArc2d& arc, double* start, double* end) {
  const double ref = kc(arc.refVec()).angle();
  double s = arc.isClockWise() ? ref - arc.endAng() : ref + arc.startAng();
  double e = arc.isClockWise() ? ref - arc.startAng() : ref + arc.endAng();
  auto wrap = [](double a) {
    if (a > KvBase::k2PI) {
      return std::fmod(a, KvBase::k2PI);
    }
    if (a < 0.0) {
      return std::fmod(a, KvBase::k2PI) + KvBase::k2PI;
    }
    return a;
  };
  // A full turn keeps its sweep: wrapping both of its angles separately would bring the end back onto
  // the start (any full circle not starting at angle 0, such as a rotated one) and leave an empty arc.
  const bool fullTurn = arc.endAng() - arc.startAng() >= KvBase::k2PI - kFullTurnTol;
  s = wrap(s);
  e = fullTurn ? s + KvBase::k2PI : wrap(e);
  if (s > e) {
    e += KvBase::k2PI;
  }
  *start = s;
  *end = e;
}

std::unique_ptr<CCurve> arcToGeo(const OdGeCircArc2d& arc) {
  double s = 0.0;
  double e = 0.0;
  absoluteArcAngles(arc, &s, &e);
  int32_t status = kGeoOk;
  const C3Point centre(arc.center().x, arc.center().y, 0.0);
  auto curve = std::make_unique<CEllipArc>(arc.radius(), centre, s, e - s, &status);
  return status == kGeoOk ? std::move(curve) : nullptr;
}

}  // namespace kvge

namespace {

constexpr double kTolerance = 1e-9;
constexpr double kNoExclusion = 1e30;

void setOk(bool* ok, bool value) {
  if (ok) {
    *ok = value;
  }
}

KcGePoint2d toPoint(const C3Point& p) { return {p.x, p.y}; }

KcGeBoundBlock2d boxOf(const OdGePoint2d& a, const OdGePoint2d& b) {
  return KcGeBoundBlock2d(new OdGeBoundBlock2d(a, b));
}

}  // namespace

KcGeCurve2d::~KcGeCurve2d() = default;

CCurve* KcGeCurve2d::toGeoCurve() const {
  switch (m_pImp->id()) {
    case KcGe::kCircArc2d:
      return kvge::arcToGeo(m_pImp->GetOdGeCircArc2d()).release();
    case KcGe::kEllipArc2d: {
      const OdGeEllipArc2d& arc = m_pImp->GetOdGeEllipArc2d();
      const OdGeVector2d u = arc.majorAxis() * arc.majorRadius();
      const OdGeVector2d v = arc.minorAxis() * arc.minorRadius();
      return new CEllipArc(C3Point(arc.center().x, arc.center().y, 0.0), C3Point(u.x, u.y, 0.0), C3Point(v.x, v.y, 0.0),
                           arc.startAng(), arc.endAng());
    }
    case KcGe::kLineSeg2d: {
      const OdGeLineSeg2d& seg = m_pImp->GetOdGeLineSeg2d();
      return new CLine(C3Point(seg.startPoint().x, seg.startPoint().y, 0.0),
                       C3Point(seg.endPoint().x, seg.endPoint().y, 0.0));
    }
    case KcGe::kPolyline2d:
      return static_cast<const KcGePolyline2d*>(this)->m_pPolyline->clone();
    default:
      return nullptr;
  }
}

CNURBS* KcGeCurve2d::toGeoNurbs() const {
  if (m_pImp->id() != KcGe::kNurbCurve2d) {
    return nullptr;
  }
  const OdGeNurbCurve2d& nurbs = m_pImp->GetOdGeNurbCurve2d();
  int degree = 0;
  bool rational = false;
  bool periodic = false;
  OdGeKnotVector odKnots;
  OdGePoint2dArray odPoints;
  OdGeDoubleArray odWeights;
  nurbs.getDefinitionData(degree, rational, periodic, odKnots, odPoints, odWeights);
  const int32_t n = static_cast<int32_t>(odPoints.length());
  if (degree < 1 || degree > 9 || n < 2 || n >= odKnots.length()) {
    return nullptr;
  }
  KcArray<double> knots;
  for (int i = 0; i < odKnots.length(); ++i) {
    knots.append(odKnots[i]);
  }
  while (knots.length() < n + 4) {
    knots.append(0.0);
  }
  // The curve library keeps one knot per control point; the knot at index n sets the period.
  int32_t status = kGeoOk;
  auto cKnots = std::make_unique<CKnots>(degree, n, &status);
  if (status != kGeoOk) {
    return nullptr;
  }
  for (int32_t i = 0; i <= n; ++i) {
    cKnots->setAt(i, knots[i]);
  }
  auto cPoints = std::make_unique<CControlPoints>(n, &status);
  if (status != kGeoOk) {
    return nullptr;
  }
  const bool weighted = rational && static_cast<int32_t>(odWeights.length()) == n;
  std::unique_ptr<CRealArray> cWeights;
  if (weighted) {
    cWeights = std::make_unique<CRealArray>(n, &status);
    if (status != kGeoOk) {
      return nullptr;
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    const double w = weighted ? odWeights[i] : 1.0;
    cPoints->setAt(i, C3Point(odPoints[i].x * w, odPoints[i].y * w, 0.0));
    if (weighted) {
      cWeights->setAt(i, w);
    }
  }
  auto curve = std::make_unique<CNURBS>(cKnots.release(), cPoints.release(), cWeights.release(), &status);
  return status == kGeoOk ? curve.release() : nullptr;
}

KcGePoint2d KcGeCurve2d::evalPoint(double t, bool* ok) const {
  setOk(ok, false);
  if (const MyGeCurve2d c(toGeoCurve()); c) {
    C3Point p;
    if (c->evaluatePoint(t, &p) != kGeoOk) {
      return KcGePoint2d::kOrigin;
    }
    setOk(ok, true);
    return toPoint(p);
  }
  try {
    const KcGePoint2d p = InnerEvalPoint(t);
    setOk(ok, true);
    return p;
  } catch (const OdError&) {
    return KcGePoint2d::kOrigin;
  }
}

KcGePoint2d KcGeCurve2d::InnerEvalPoint(double t) const { return kvge::kc(m_pImp->GetOdGeCurve2d().evalPoint(t)); }

double KcGeCurve2d::paramOf(const KcGePoint2d& point, const KcGeTol&, bool* ok) const {
  setOk(ok, false);
  if (const MyGeCurve2d c(toGeoCurve()); c) {
    C3Point closest;
    double param = 0.0;
    double distance = 0.0;
    const bool found =
        c->closestPointTo(kvge::c3(point), &closest, &param, &distance, kTolerance, kNoExclusion) == kGeoOk;
    setOk(ok, found);
    return param;
  }
  try {
    const double param = m_pImp->GetOdGeCurve2d().paramOf(kvge::od(point), kvge::kernelTol());
    setOk(ok, true);
    return param;
  } catch (const OdError&) {
    return 0.0;
  }
}

double KcGeCurve2d::distanceTo(const KcGePoint2d& point, const KcGeTol&, bool* ok) const {
  setOk(ok, false);
  MyGeCurve2d c(m_pImp->id() == KcGe::kNurbCurve2d ? toGeoNurbs() : toGeoCurve());
  if (c) {
    C3Point closest;
    double param = 0.0;
    double distance = 0.0;
    if (c->closestPointTo(kvge::c3(point), &closest, &param, &distance, kTolerance, kNoExclusion) != kGeoOk) {
      return 0.0;
    }
    double along = 0.0;
    if (c->distanceAtParam(param, &along) != kGeoOk) {
      return 0.0;
    }
    setOk(ok, true);
    return along;
  }
  if (m_pImp->id() == KcGe::kNurbCurve2d) {
    return 0.0;
  }
  try {
    const double d = m_pImp->GetOdGeCurve2d().distanceTo(kvge::od(point), kvge::kernelTol());
    setOk(ok, true);
    return d;
  } catch (const OdError&) {
    return 0.0;
  }
}

double KcGeCurve2d::paramOfDis(double length, bool* ok) const {
  setOk(ok, false);
  const MyGeCurve2d c(toGeoCurve());
  if (!c) {
    return 0.0;
  }
  double param = 0.0;
  const bool done = c->paramAtDistance(length, &param) == kGeoOk;
  setOk(ok, done);
  return done ? param : 0.0;
}

double KcGeCurve2d::distanceOfParam(double t, bool* ok) const {
  setOk(ok, false);
  if (const MyGeCurve2d c(toGeoCurve()); c) {
    double distance = 0.0;
    const bool done = c->distanceAtParam(t, &distance) == kGeoOk;
    setOk(ok, done);
    return done ? distance : 0.0;
  }
  try {
    const OdGeCurve2d& curve = m_pImp->GetOdGeCurve2d();
    OdGeInterval interval;
    curve.getInterval(interval);
    interval.setTolerance(KvConst::kIntervalTol);
    const double d = curve.length(interval.lowerBound(), t, kvge::kernelTol());
    setOk(ok, true);
    return d;
  } catch (const OdError&) {
    return 0.0;
  }
}

KcGeVector2d KcGeCurve2d::getFirstDeriv(double t, bool* ok) const {
  setOk(ok, false);
  if (const MyGeCurve2d c(toGeoCurve()); c) {
    C3Point p;
    C3Point d;
    if (c->evaluateTangent(t, &p, &d) != kGeoOk) {
      return KcGeVector2d::kIdentity;
    }
    setOk(ok, true);
    return {d.x, d.y};
  }
  try {
    OdGeVector2dArray derivatives;
    m_pImp->GetOdGeCurve2d().evalPoint(t, 1, derivatives);
    if (derivatives.length() < 1) {
      return KcGeVector2d::kIdentity;
    }
    setOk(ok, true);
    return kvge::kc(derivatives[0]);
  } catch (const OdError&) {
    return KcGeVector2d::kIdentity;
  }
}

KcGePoint2d KcGeCurve2d::closestPointTo(const KcGePoint2d& point, const KcGeTol&, bool* ok) const {
  setOk(ok, false);
  MyGeCurve2d c(m_pImp->id() == KcGe::kNurbCurve2d ? toGeoNurbs() : toGeoCurve());
  if (c) {
    C3Point closest;
    double param = 0.0;
    double distance = 0.0;
    if (c->closestPointWithEnds(kvge::c3(point), &closest, &param, &distance, 0) != kGeoOk) {
      return KcGePoint2d::kOrigin;
    }
    setOk(ok, true);
    return toPoint(closest);
  }
  try {
    const KcGePoint2d p = kvge::kc(m_pImp->GetOdGeCurve2d().closestPointTo(kvge::od(point), kvge::kernelTol()));
    setOk(ok, true);
    return p;
  } catch (const OdError&) {
    return KcGePoint2d::kOrigin;
  }
}

bool KcGeCurve2d::getPointAtDist_NurbCurve2d(double length, KcGePoint2d& point) const {
  const MyGeCurve2d c(toGeoNurbs());
  if (!c) {
    return false;
  }
  double param = 0.0;
  C3Point p;
  if (c->paramAtDistance(length, &param) != kGeoOk || c->evaluatePoint(param, &p) != kGeoOk) {
    return false;
  }
  point = toPoint(p);
  return true;
}

bool KcGeCurve2d::hasStartPoint(KcGePoint2d& point) const { return hasEndPointAt(true, point); }

bool KcGeCurve2d::hasEndPoint(KcGePoint2d& point) const { return hasEndPointAt(false, point); }

bool KcGeCurve2d::hasEndPointAt(bool start, KcGePoint2d& point) const {
  if (const MyGeCurve2d c(toGeoCurve()); c) {
    C3Point p;
    if ((start ? c->getStartPoint(&p) : c->getEndPoint(&p)) != kGeoOk) {
      return false;
    }
    point = toPoint(p);
    return true;
  }
  try {
    OdGePoint2d p;
    const OdGeCurve2d& kernel = m_pImp->GetOdGeCurve2d();
    if (!(start ? kernel.hasStartPoint(p) : kernel.hasEndPoint(p))) {
      return false;
    }
    point = kvge::kc(p);
    return true;
  } catch (const OdError&) {
    return false;
  }
}

bool KcGeCurve2d::isOn(const KcGePoint2d& point, const KcGeTol& tol) const {
  bool ok = false;
  const KcGePoint2d closest = closestPointTo(point, tol, &ok);
  return ok && point.distanceTo(closest) < tol.equalPoint();
}

void KcGeCurve2d::getInterval(KcGeInterval& interval) const {
  if (const MyGeCurve2d c(toGeoCurve()); c) {
    interval.set(c->startParam(), c->endParam());
    return;
  }
  InnerGetInterval(interval);
}

void KcGeCurve2d::InnerGetInterval(KcGeInterval& interval) const {
  try {
    OdGeInterval odInterval;
    m_pImp->GetOdGeCurve2d().getInterval(odInterval);
    interval = kvge::kc(odInterval);
  } catch (const OdError&) {
    interval.set(0.0, 0.0);
  }
}

void KcGeCurve2d::InnerGetSamplePoints(double approxEps, KcArray<KcGePoint2d>& points, KcArray<double>& params) const {
  try {
    OdGeInterval interval;
    m_pImp->GetOdGeCurve2d().getInterval(interval);
    interval.setTolerance(KcGeContext::gTol.equalPoint());
    InnerGetSamplePoints(interval.lowerBound(), interval.upperBound(), approxEps, points, params);
  } catch (const OdError&) {
    // Nothing to sample.
  }
}

void KcGeCurve2d::InnerGetSamplePoints(double from, double to, double approxEps, KcArray<KcGePoint2d>& points,
                                       KcArray<double>& params) const {
  try {
    OdGePoint2dArray odPoints;
    OdGeDoubleArray odParams;
    m_pImp->GetOdGeCurve2d().getSamplePoints(from, to, approxEps, odPoints, odParams);
    for (OdGePoint2dArray::size_type i = 0; i < odPoints.length(); ++i) {
      points.append(kvge::kc(odPoints[i]));
    }
    for (OdGeDoubleArray::size_type i = 0; i < odParams.length(); ++i) {
      params.append(odParams[i]);
    }
  } catch (const OdError&) {
    // A kernel error appends nothing.
  }
}

KcGeBoundBlock2d KcGeCurve2d::orthoBoundBlock() const {
  switch (m_pImp->id()) {
    case KcGe::kLineSeg2d: {
      const OdGeLineSeg2d& seg = m_pImp->GetOdGeLineSeg2d();
      return boxOf(seg.startPoint(), seg.endPoint());
    }
    case KcGe::kCircArc2d: {
      const OdGeCircArc2d& arc = m_pImp->GetOdGeCircArc2d();
      double s = 0.0;
      double e = 0.0;
      kvge::absoluteArcAngles(arc, &s, &e);
      const OdGePoint2d c = arc.center();
      const double r = arc.radius();
      auto at = [&](double a) { return OdGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a)); };
      OdGeBoundBlock2d* box = new OdGeBoundBlock2d(at(s), at(s));
      // Every quarter-turn angle strictly inside the sweep is an extreme of x or y.
      for (double a = s + (KvBase::kPIDiv2 - std::fmod(s, KvBase::kPIDiv2)); a < e; a += KvBase::kPIDiv2) {
        box->extend(at(a));
      }
      box->extend(at(e));
      return KcGeBoundBlock2d(box);
    }
    case KcGe::kEllipArc2d: {
      const OdGeEllipArc2d& arc = m_pImp->GetOdGeEllipArc2d();
      try {
        return KcGeBoundBlock2d(new OdGeBoundBlock2d(arc.orthoBoundBlock()));
      } catch (...) {
        return boxOf(arc.center(), arc.center());
      }
    }
    case KcGe::kNurbCurve2d: {
      const OdGeNurbCurve2d& nurbs = m_pImp->GetOdGeNurbCurve2d();
      try {
        OdGePoint2dArray coarse;
        nurbs.getSamplePoints(5, coarse);
        OdGeBoundBlock2d coarseBox;
        for (OdGePoint2dArray::size_type i = 0; i < coarse.length(); ++i) {
          if (i == 0) {
            coarseBox.set(coarse[0], coarse[0]);
          } else {
            coarseBox.extend(coarse[i]);
          }
        }
        const OdGeVector2d size = coarseBox.maxPoint() - coarseBox.minPoint();
        const double larger = std::max(size.x, size.y);
        OdGeInterval interval;
        nurbs.getInterval(interval);
        OdGePoint2dArray fine;
        OdGeDoubleArray params;
        nurbs.getSamplePoints(interval.lowerBound(), interval.upperBound(), larger / 50.0, fine, params);
        if (fine.isEmpty()) {
          return KcGeBoundBlock2d(new OdGeBoundBlock2d(coarseBox));
        }
        auto* box = new OdGeBoundBlock2d(fine[0], fine[0]);
        for (OdGePoint2dArray::size_type i = 1; i < fine.length(); ++i) {
          box->extend(fine[i]);
        }
        return KcGeBoundBlock2d(box);
      } catch (const OdError&) {
        return KcGeBoundBlock2d();
      }
    }
    default:
      return KcGeBoundBlock2d();
  }
}
