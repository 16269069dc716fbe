// KcDbSpline: definition and fit data, the NURBS record, drawing, grips, snaps, edits and the curve
// queries of the spline.
#include "drawing/complex/KcDbSpline.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSplineImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvRecordLists_p.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/entities/KcDbGeCurveQueries_p.h"
#include "drawing/entities/KcDbSampledIntersect.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/graphics/KcGiWorldGeometryImpWithEcs.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvConstants.h"
#include "geometry/KcGeBoundBlock2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeInterval.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGeMatrix3d.h"
#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvGeometryTools.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

//! The golden-section search for an extreme parameter stops at this width relative to the parameter.
constexpr double kSearchPrecision = 1e-15;
//! Points and vectors of a spline this close are equal.
constexpr double kSplineTol = 1e-6;

constexpr double kIntersectSampling = 0.05;
constexpr double kSplitSampling = 0.01;

KcGePoint3d lift(const KcGePoint2d& p) { return KcGePoint3d(p.x, p.y, 0.0); }

//! Owns the curves a split hands out until they are released to the caller.
struct CurveList {
  KcArray<void*> items;
  ~CurveList() {
    for (int i = 0; i < items.length(); ++i) {
      delete static_cast<KcDbCurve*>(items[i]);
    }
  }
};

bool isFiniteValue(double v) { return std::isfinite(v); }

//! The direction leaving a spline at an end where its first derivative vanishes: its control polygon's
//! end leg (the first one of non-zero length). False when the control points all coincide.
bool controlEndLeg(const KcDbCurve& curve, bool atEnd, KcGeVector2d& outward) {
  const auto& spline = static_cast<const KcDbSpline&>(curve);
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  KcArray<KcGePoint3d> control;
  KcArray<double> knots, weights;
  double pointTol = 0.0, knotTol = 0.0;
  spline.getNurbsData(degree, rational, closed, periodic, control, knots, weights, pointTol, knotTol);
  const int n = control.length();
  for (int k = 1; k < n; ++k) {
    const KcGePoint3d& endPoint = control[atEnd ? n - 1 : 0];
    const KcGePoint3d& inner = control[atEnd ? n - 1 - k : k];
    const double len = std::hypot(endPoint.x - inner.x, endPoint.y - inner.y);
    if (len > kSplineTol) {
      outward = KcGeVector2d(endPoint.x - inner.x, endPoint.y - inner.y) / len;
      return true;
    }
  }
  return false;
}

//! The curve's box: the extremes of dense samples, each refined by a golden-section search between
//! its neighbouring samples. False for a curve without points.
bool curveBox(const KcGeCurve2d& curve, KcGePoint2d& lo, KcGePoint2d& hi) {
  KcGeInterval interval;
  curve.getInterval(interval);
  const double t0 = interval.lowerBound(), t1 = interval.upperBound();
  constexpr int kSamples = 256;
  std::vector<double> ts;
  std::vector<KcGePoint2d> ps;
  for (int i = 0; i <= kSamples; ++i) {
    const double t = i == kSamples ? t1 : t0 + (t1 - t0) * i / kSamples;
    bool ok = false;
    const KcGePoint2d p = curve.evalPoint(t, &ok);
    if (ok && std::isfinite(p.x) && std::isfinite(p.y)) {
      ts.push_back(t);
      ps.push_back(p);
    }
  }
  if (ps.empty()) {
    return false;
  }
  lo = hi = ps[0];
  // Axis 0 is x, 1 is y; sign +1 looks for the maximum, -1 for the minimum.
  for (int axis = 0; axis < 2; ++axis) {
    for (const double sign : {1.0, -1.0}) {
      auto value = [&](const KcGePoint2d& p) { return sign * (axis == 0 ? p.x : p.y); };
      std::size_t best = 0;
      for (std::size_t i = 1; i < ps.size(); ++i) {
        if (value(ps[i]) > value(ps[best])) best = i;
      }
      double extreme = value(ps[best]);
      double a = ts[best > 0 ? best - 1 : 0], b = ts[best + 1 < ts.size() ? best + 1 : best];
      const double g = 0.6180339887498949;
      double c = b - g * (b - a), d = a + g * (b - a);
      auto at = [&](double t) {
        bool ok = false;
        const KcGePoint2d p = curve.evalPoint(t, &ok);
        return ok ? value(p) : -1e300;
      };
      double fc = at(c), fd = at(d);
      for (int k = 0; k < 80 && b - a > kSearchPrecision * std::max(1.0, std::fabs(a)); ++k) {
        if (fc > fd) {
          b = d, d = c, fd = fc, c = b - g * (b - a), fc = at(c);
        } else {
          a = c, c = d, fc = fd, d = a + g * (b - a), fd = at(d);
        }
      }
      extreme = std::max({extreme, fc, fd});
      double& slot = axis == 0 ? (sign > 0 ? hi.x : lo.x) : (sign > 0 ? hi.y : lo.y);
      slot = sign * extreme;
    }
  }
  return true;
}

//! The parameter at arc length `dist` from the start, by Newton steps on the curve's length function
//! kept inside a shrinking bracket; false when the distance lies beyond the curve or a length fails.
bool paramAtArcLength(const KcGeCurve2d& curve, double dist, double& param) {
  KcGeInterval interval;
  curve.getInterval(interval);
  double lo = interval.lowerBound(), hi = interval.upperBound();
  bool ok = false;
  const double total = curve.distanceOfParam(hi, &ok);
  if (!ok || !std::isfinite(dist) || dist < -KvConst::kZeroTol ||
      dist > total + KvConst::kZeroTol * std::max(1.0, total)) {
    return false;
  }
  double t = total > 0.0 ? lo + (hi - lo) * dist / total : lo;
  for (int step = 0; step < 100; ++step) {
    const double f = curve.distanceOfParam(t, &ok) - dist;
    if (!ok) {
      return false;
    }
    constexpr double kDistanceShare = 1e-12;  // of the whole length: the parameter is found
    if (std::fabs(f) <= kDistanceShare * std::max(1.0, total)) {
      break;
    }
    (f > 0.0 ? hi : lo) = t;
    const KcGeVector2d d = curve.getFirstDeriv(t, &ok);
    const double speed = ok ? d.length() : 0.0;
    double next = speed > 0.0 ? t - f / speed : 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) {
      next = 0.5 * (lo + hi);
    }
    if (next == t) {
      break;
    }
    t = next;
  }
  param = t;
  return true;
}

}  // namespace

// --- The NURBS record ------------------------------------------------------------------------------

bool KcDbSplineImp::isValidDefinition(int degree, const KcArray<double>& knots, const KcArray<KcGePoint2d>& points,
                                      const KcArray<double>& weights) {
  if (degree < 1 || degree > 25 || points.length() < degree + 1 || knots.length() != points.length() + degree + 1) {
    return false;
  }
  if (!weights.isEmpty() && weights.length() != points.length()) {
    return false;
  }
  for (int i = 0; i < knots.length(); ++i) {
    if (!isFiniteValue(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) {
      return false;
    }
  }
  for (int i = 0; i < weights.length(); ++i) {
    if (!isFiniteValue(weights[i]) || weights[i] <= 0.0) {
      return false;
    }
  }
  for (int i = 0; i < points.length(); ++i) {
    if (!isFiniteValue(points[i].x) || !isFiniteValue(points[i].y)) {
      return false;
    }
  }
  return true;
}

Kcad::ErrorStatus KcDbSplineImp::dwgOutNurbs(KcDbDwgFiler* filer, const KcGeNurbCurve2d& curve) {
  std::int32_t degree = 0;
  bool rational = false, periodic = false;
  KcArray<double> knots, weights;
  KcArray<KcGePoint2d> points;
  double tolerance = 0.00001;
  curve.getDefinitionData(degree, rational, periodic, knots, points, weights, tolerance);
  KcArray<KcGePoint2d> fit;
  KcGeTol fitTol;
  bool tangents = false;
  KcGeVector2d startTangent, endTangent;
  if (!curve.getFitData(fit, fitTol, tangents, startTangent, endTangent)) {
    fit.setLogicalLength(0);
  }
  filer->writeInt(degree);
  filer->writeBoolean(rational);
  filer->writeBoolean(periodic);
  filer->writeDouble(tolerance);
  KvRecordLists::writeCount32(filer, knots.length());
  for (int i = 0; i < knots.length(); ++i) {
    filer->writeDouble(knots[i]);
  }
  KvRecordLists::writeCount32(filer, points.length());
  for (int i = 0; i < points.length(); ++i) {
    filer->writePoint2d(points[i]);
  }
  KvRecordLists::writeCount32(filer, weights.length());
  for (int i = 0; i < weights.length(); ++i) {
    filer->writeDouble(weights[i]);
  }
  KvRecordLists::writeCount32(filer, fit.length());
  for (int i = 0; i < fit.length(); ++i) {
    filer->writePoint2d(fit[i]);
  }
  filer->writeDouble(fitTol.equalPoint());
  filer->writeDouble(fitTol.equalVector());
  filer->writeBoolean(tangents);
  filer->writeVector2d(startTangent);
  filer->writeVector2d(endTangent);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSplineImp::dwgInNurbs(KcDbDwgFiler* filer, KcGeNurbCurve2d& curve) {
  int degree = 3;
  bool rational = false, periodic = false;
  double tolerance = 0.00001;
  filer->readInt(&degree);
  filer->readBoolean(&rational);
  filer->readBoolean(&periodic);
  filer->readDouble(&tolerance);
  KcArray<double> knots, weights;
  KcArray<KcGePoint2d> points, fit;
  KvRecordLists::Progress list1(filer);
  for (int i = 0, n = KvRecordLists::readCount32(filer, kMaxListCount); i < n && list1.next(); ++i) {
    double k = 0.0;
    filer->readDouble(&k);
    knots.append(k);
  }
  KvRecordLists::Progress list2(filer);
  for (int i = 0, n = KvRecordLists::readCount32(filer, kMaxListCount); i < n && list2.next(); ++i) {
    KcGePoint2d p;
    filer->readPoint2d(&p);
    points.append(p);
  }
  KvRecordLists::Progress list3(filer);
  for (int i = 0, n = KvRecordLists::readCount32(filer, kMaxListCount); i < n && list3.next(); ++i) {
    double w = 0.0;
    filer->readDouble(&w);
    weights.append(w);
  }
  const bool valid = isValidDefinition(degree, knots, points, weights);
  if (valid) {
    curve.set(degree, knots, points, weights, periodic);
  }
  KvRecordLists::Progress list4(filer);
  for (int i = 0, n = KvRecordLists::readCount32(filer, kMaxListCount); i < n && list4.next(); ++i) {
    KcGePoint2d p;
    filer->readPoint2d(&p);
    fit.append(p);
  }
  double pointTol = kSplineTol, vectorTol = kSplineTol;
  bool tangents = false;
  KcGeVector2d startTangent, endTangent;
  filer->readDouble(&pointTol);
  filer->readDouble(&vectorTol);
  filer->readBoolean(&tangents);
  filer->readVector2d(&startTangent);
  filer->readVector2d(&endTangent);
  if (valid && fit.length() > 1) {
    KcGeTol tol;
    tol.setEqualPoint(pointTol);
    tol.setEqualVector(vectorTol);
    // Stored only: the curve read from the control data stays as read.
    curve.setFitData(fit, startTangent, endTangent, tol, false, false);
  }
  return valid ? Kcad::eOk : Kcad::eInvalidInput;
}

// --- The spline ------------------------------------------------------------------------------------

KCRX_DEFINE_MEMBERS(KcDbSpline, KcDbCurve, KcRxFamily::create<KcDbSpline>)

KcDbSpline::KcDbSpline() : m_pImp(new KcDbSplineImp) {}

KcDbSpline::~KcDbSpline() { delete m_pImp; }

const KcGeNurbCurve2d& KcDbSpline::curve() const { return m_pImp->m_curve; }

bool KcDbSpline::isDefined() const {
  std::int32_t degree = 0;
  bool rational = false, periodic = false;
  KcArray<double> knots, weights;
  KcArray<KcGePoint2d> control;
  double tolerance = 0.0;
  curve().getDefinitionData(degree, rational, periodic, knots, control, weights, tolerance);
  return !control.isEmpty();
}

Kcad::ErrorStatus KcDbSpline::setNurbsData(int degree, bool, bool, bool periodic,
                                           const KcArray<KcGePoint3d>& controlPoints, const KcArray<double>& knots,
                                           const KcArray<double>& weights, double, double) {
  writeCheck(KvWrite::kUndoRedraw);
  KcArray<KcGePoint2d> flat;
  for (int i = 0; i < controlPoints.length(); ++i) {
    flat.append(controlPoints[i].convertXYPlanar2d());
  }
  if (!KcDbSplineImp::isValidDefinition(degree, knots, flat, weights)) {
    return Kcad::eInvalidInput;
  }
  m_pImp->m_curve.set(degree, knots, flat, weights, periodic);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                           KcArray<KcGePoint3d>& controlPoints, KcArray<double>& knots,
                                           KcArray<double>& weights, double& controlPtTol, double& knotTol) const {
  readCheck();
  std::int32_t d = 0;
  double tolerance = 0.0;
  KcArray<KcGePoint2d> flat;
  curve().getDefinitionData(d, rational, periodic, knots, flat, weights, tolerance);
  degree = d;
  closed = false;
  controlPtTol = knotTol = tolerance;
  for (int i = 0; i < flat.length(); ++i) {
    controlPoints.append(lift(flat[i]));
  }
  return controlPoints.isEmpty() ? Kcad::eNothingDone : Kcad::eOk;
}

Kcad::ErrorStatus KcDbSpline::setFitData(const KcArray<KcGePoint3d>& fitPoints, int, double fitTolerance,
                                         const KcGeVector3d& startTangent, const KcGeVector3d& endTangent, bool closed,
                                         bool rebuild) {
  writeCheck(KvWrite::kUndoRedraw);
  KcArray<KcGePoint2d> flat;
  for (int i = 0; i < fitPoints.length(); ++i) {
    flat.append(fitPoints[i].convertXYPlanar2d());
  }
  m_pImp->m_curve.setFitData(flat, KcGeVector2d(startTangent.x, startTangent.y),
                             KcGeVector2d(endTangent.x, endTangent.y), KcGeTol(fitTolerance), closed, rebuild);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSpline::getFitData(KcArray<KcGePoint3d>& fitPoints, int& degree, double& fitTolerance,
                                         bool& tangentsExist, KcGeVector3d& startTangent,
                                         KcGeVector3d& endTangent) const {
  readCheck();
  KcArray<KcGePoint2d> flat;
  KcGeTol tol;
  KcGeVector2d s, e;
  bool given = false;
  if (!curve().getFitData(flat, tol, given, s, e)) {
    return Kcad::eNothingDone;
  }
  for (int i = 0; i < flat.length(); ++i) {
    fitPoints.append(lift(flat[i]));
  }
  fitTolerance = tol.equalPoint();
  tangentsExist = given;
  startTangent = KcGeVector3d(s.x, s.y, 0.0);
  endTangent = KcGeVector3d(e.x, e.y, 0.0);
  std::int32_t d = 0;
  bool rational = false, periodic = false;
  KcArray<double> knots, weights;
  KcArray<KcGePoint2d> control;
  double knotTol = 0.0;
  curve().getDefinitionData(d, rational, periodic, knots, control, weights, knotTol);
  degree = d;
  return Kcad::eOk;
}

bool KcDbSpline::worldDraw(KcGiWorldDraw* worldDraw) {
  if (!worldDraw || !worldDraw->geometry().isKindOf(KcGiWorldGeometryImp::desc())) {
    return false;
  }
  return static_cast<KcGiWorldGeometryImp&>(worldDraw->geometry()).Spline(m_pImp);
}

bool KcDbSplineImp::drawToGraphUnits(GraphUnitOpt* builder, const KcGeMatrix3d* matrix) const {
  if (!builder) {
    return true;
  }
  std::vector<KcGePoint2d> points;
  KcGePoint2d lo, hi;
  builder->ToolDisperseNurbCurve(m_curve, points, lo, hi);
  if (matrix) {
    KcGeVector3d normal(0, 0, 1);
    double elevation = 0.0;
    const KcGeMatrix2d plane = matrix->convertToLocal(normal, elevation);
    for (KcGePoint2d& p : points) {
      p.transformBy(plane);
    }
  }
  if (points.size() >= 2) {
    builder->Lines(points, false, true);
  }
  return true;
}

// The sinks' spline step lives with the spline: the graphics layer knows splines only by name.
bool KcGiWorldGeometryImp::Spline(const KcDbSplineImp* imp) {
  if (!imp) {
    return false;
  }
  commit();
  return imp->drawToGraphUnits(m_pBuilder, nullptr);
}

bool KcGiWorldGeometryImpWithEcs::Spline(const KcDbSplineImp* imp) {
  if (!imp) {
    return false;
  }
  commit();
  return imp->drawToGraphUnits(m_pBuilder, &m_matrix);
}

Kcad::ErrorStatus KcDbSpline::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbCurve::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return KcDbSplineImp::dwgInNurbs(filer, m_pImp->m_curve);
}

Kcad::ErrorStatus KcDbSpline::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbCurve::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return KcDbSplineImp::dwgOutNurbs(filer, curve());
}

Kcad::ErrorStatus KcDbSpline::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  KcArray<KcGePoint2d> fit;
  KcGeTol tol;
  bool given = false;
  KcGeVector2d s, e;
  if (!curve().getFitData(fit, tol, given, s, e) || fit.isEmpty()) {
    return Kcad::eNothingDone;
  }
  for (int i = 0; i < fit.length(); ++i) {
    points.append(lift(fit[i]));
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSpline::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  KcArray<KcGePoint2d> fit;
  KcGeTol tol;
  bool given = false;
  KcGeVector2d s, e;
  if (indices.isEmpty() || !curve().getFitData(fit, tol, given, s, e) || indices[0] < 0 || indices[0] >= fit.length()) {
    return Kcad::eNothingDone;
  }
  fit[indices[0]] += KcGeVector2d(offset.x, offset.y);
  m_pImp->m_curve.setFitData(fit, s, e, tol, false, true);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSpline::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  KcDbObjectImp* own = GetImp();
  double* cache = m_pImp->m_extents;
  if (own->extentsCached()) {
    extents.set(KcGePoint3d(cache[0], cache[1], 0.0), KcGePoint3d(cache[2], cache[3], 0.0));
    return Kcad::eOk;
  }
  KcGePoint2d lo, hi;
  // The geometry library's box of a NURBS curve comes from a coarse sampling and can fall short of
  // the curve; the spline's box holds all of it.
  if (!curveBox(curve(), lo, hi)) {
    curve().orthoBoundBlock().getMinMaxPoints(lo, hi);
  }
  extents.set(lift(lo), lift(hi));
  cache[0] = lo.x;
  cache[1] = lo.y;
  cache[2] = hi.x;
  cache[3] = hi.y;
  own->setExtentsCached(true);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSpline::intersectWith(const KcDbEntity* other, KcDb::Intersect mode, KcArray<KcGePoint3d>& points,
                                            int thisMarker, int otherMarker, int extendFlags) const {
  readCheck();
  // A spline is not met with itself (its polyline would lie along its own copy).
  if (!other || other == this || mode < KcDb::kOnBothOperands || mode > KcDb::kExtendBoth) {
    return Kcad::eInvalidInput;
  }
  const bool thisExtended = mode == KcDb::kExtendThis || mode == KcDb::kExtendBoth;
  const bool argExtended = mode == KcDb::kExtendArg || mode == KcDb::kExtendBoth;
  const KcDbSampledCurve own{this, thisExtended, controlEndLeg};
  // Another spline is met through its samples too; any other entity whole.
  KcDbSampledCurve theirs{nullptr, argExtended, controlEndLeg};
  if (other->isA() == KcDbSpline::desc()) {
    theirs.curve = static_cast<const KcDbSpline*>(other);
  }
  return kcdbSampledIntersectWith(own, other, theirs, points, thisMarker, otherMarker, extendFlags);
}

Kcad::ErrorStatus KcDbSpline::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  KcGeVector3d z = KcGeVector3d::kZAxis;
  double elevation = 0.0;
  m_pImp->m_curve.transformBy(matrix.convertToLocal(z, elevation));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSpline::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  writeCheck(KvWrite::kUndoRedraw);
  p1.z = p2.z = 0.0;
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  KcGeVector3d z = KcGeVector3d::kZAxis;
  double elevation = 0.0;
  m_pImp->m_curve.transformBy(KcGeMatrix3d::mirroring(p1, p2).convertToLocal(z, elevation));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSpline::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d& pick, const KcGePoint3d&,
                                             const KcGeMatrix3d&, KcArray<KcGePoint3d>& points, KcArray<int>&) const {
  readCheck();
  KcGePoint2d p;
  switch (mode) {
    case KcDb::kOsModeEnd:
      // Only ends that exist: a spline without a curve adds no made-up point at the origin.
      if (isDefined() && curve().hasStartPoint(p)) points.append(lift(p));
      if (isDefined() && curve().hasEndPoint(p)) points.append(lift(p));
      break;
    case KcDb::kOsModeNear: {
      bool ok = false;
      p = curve().closestPointTo(pick.convertXYPlanar2d(), KcGeContext::gTol, &ok);
      if (ok) points.append(lift(p));
      break;
    }
    default:
      break;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSpline::getStartParam(double& param) const {
  readCheck();
  return KvGeCurveQuery::startParam(curve(), param);
}
Kcad::ErrorStatus KcDbSpline::getEndParam(double& param) const {
  readCheck();
  return KvGeCurveQuery::endParam(curve(), param);
}
Kcad::ErrorStatus KcDbSpline::getStartPoint(KcGePoint3d& point) const {
  readCheck();
  if (!isDefined()) return Kcad::eInvalidInput;
  return KvGeCurveQuery::startPoint(curve(), point);
}
Kcad::ErrorStatus KcDbSpline::getEndPoint(KcGePoint3d& point) const {
  readCheck();
  if (!isDefined()) return Kcad::eInvalidInput;
  return KvGeCurveQuery::endPoint(curve(), point);
}
Kcad::ErrorStatus KcDbSpline::getPointAtParam(double param, KcGePoint3d& point) const {
  readCheck();
  bool ok = false;
  const KcGePoint2d p = curve().evalPoint(param, &ok);
  if (!ok) return Kcad::eInvalidInput;
  point.x = p.x;
  point.y = p.y;
  return Kcad::eOk;
}
Kcad::ErrorStatus KcDbSpline::getParamAtPoint(const KcGePoint3d& point, double& param) const {
  readCheck();
  return KvGeCurveQuery::paramAtPoint(curve(), point, param);
}
Kcad::ErrorStatus KcDbSpline::getDistAtParam(double param, double& dist) const {
  readCheck();
  return KvGeCurveQuery::distAtParam(curve(), param, dist);
}
Kcad::ErrorStatus KcDbSpline::getParamAtDist(double dist, double& param) const {
  readCheck();
  return KvGeCurveQuery::paramAtDist(curve(), dist, param);
}
Kcad::ErrorStatus KcDbSpline::getDistAtPoint(const KcGePoint3d& point, double& dist) const {
  readCheck();
  return KvGeCurveQuery::distAtPoint(curve(), point, dist);
}
Kcad::ErrorStatus KcDbSpline::getFirstDeriv(const KcGePoint3d& point, KcGeVector3d& deriv) const {
  readCheck();
  return KvGeCurveQuery::firstDeriv(curve(), point, deriv);
}
Kcad::ErrorStatus KcDbSpline::getFirstDeriv(double param, KcGeVector3d& deriv) const {
  readCheck();
  return KvGeCurveQuery::firstDeriv(curve(), param, deriv);
}
Kcad::ErrorStatus KcDbSpline::getClosestPointTo(const KcGePoint3d& given, KcGePoint3d& closest, bool) const {
  readCheck();
  return KvGeCurveQuery::closestPoint(curve(), given, closest);
}

Kcad::ErrorStatus KcDbSpline::getPointAtDist(double dist, KcGePoint3d& point) const {
  readCheck();
  // The arc length inverted on the curve itself first: the curve library has no such walk for NURBS
  // curves, and the sampled polyline below is only as good as its sampling.
  double t = 0.0;
  if (paramAtArcLength(curve(), dist, t)) {
    bool ok = false;
    const KcGePoint2d at = curve().evalPoint(t, &ok);
    if (ok) {
      point.x = at.x;
      point.y = at.y;
      return Kcad::eOk;
    }
  }
  KcGePoint2d p;
  if (curve().getPointAtDist_NurbCurve2d(dist, p)) {
    point.x = p.x;
    point.y = p.y;
    return Kcad::eOk;
  }
  // Along the sampled polyline, then back onto the curve.
  KcArray<KcGePoint3d> samples;
  KcArray<double> params;
  InnerGetSamplePoints(kIntersectSampling, samples, params);
  if (samples.length() < 2) {
    return Kcad::eInvalidInput;
  }
  const std::unique_ptr<KcDbPolyline> pline = kcdbPolylineThrough(samples);
  KcGePoint3d on;
  if (pline->getPointAtDist(dist, on) != Kcad::eOk) {
    return Kcad::eInvalidInput;
  }
  return KvGeCurveQuery::closestPoint(curve(), on, point);
}

Kcad::ErrorStatus KcDbSpline::getOffsetCurvesEx(double, KcArray<void*>&, KcGePoint3d) const {
  readCheck();
  return Kcad::eCannotOffset;
}

Kcad::ErrorStatus KcDbSpline::InnerGetSamplePoints(double precision, KcArray<KcGePoint3d>& points,
                                                   KcArray<double>& params) const {
  readCheck();
  KcArray<KcGePoint2d> flat;
  if (isDefined()) {
    curve().InnerGetSamplePoints(precision, flat, params);
  }
  if (flat.length() > 4) {
    KvT::ProcNurbCurveDispersePoint(flat, flat.length() - 4);
    KvT::ProcNurbCurveDispersePoint(flat, 0);
  }
  for (int i = 0; i < flat.length(); ++i) {
    points.append(lift(flat[i]));
  }
  return points.isEmpty() ? Kcad::eNothingDone : Kcad::eOk;
}

Kcad::ErrorStatus KcDbSpline::getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const {
  readCheck();
  KcArray<KcGePoint3d> points;
  for (int i = 0; i < params.length(); ++i) {
    bool ok = false;
    const KcGePoint2d p = curve().evalPoint(params[i], &ok);
    if (!ok) {
      return Kcad::eInvalidInput;
    }
    points.append(lift(p));
  }
  return getSplitCurves(points, curves);
}

Kcad::ErrorStatus KcDbSpline::getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const {
  readCheck();
  curves.setLogicalLength(0);
  KcArray<KcGePoint3d> samples;
  KcArray<double> params;
  const Kcad::ErrorStatus sampled = InnerGetSamplePoints(kSplitSampling, samples, params);
  if (sampled != Kcad::eOk) {
    return sampled;
  }
  if (samples.length() < 2) {
    return Kcad::eInvalidInput;
  }
  const std::unique_ptr<KcDbPolyline> pline = kcdbPolylineThrough(samples);
  KcArray<KcGePoint3d> projected;
  for (int i = 0; i < points.length(); ++i) {
    KcGePoint3d on(0.0, 0.0, 0.0);
    if (pline->getClosestPointTo(points[i], on, false) != Kcad::eOk) {
      return Kcad::eInvalidInput;
    }
    projected.append(on);
  }
  // The pieces come in the polyline's order: take the split points in that order too, so that each
  // joint is made exact at its own point.
  std::vector<std::pair<double, KcGePoint3d>> along;
  for (int i = 0; i < projected.length(); ++i) {
    double d = 0.0;
    pline->getDistAtPoint(projected[i], d);
    along.emplace_back(d, projected[i]);
  }
  std::stable_sort(along.begin(), along.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int i = 0; i < projected.length(); ++i) {
    projected[i] = along[static_cast<std::size_t>(i)].second;
  }
  CurveList pieces;
  if (pline->getSplitCurves(projected, pieces.items) != Kcad::eOk) {
    return Kcad::eInvalidInput;
  }
  // Make the joints exact where each split point gave one cut.
  if (pieces.items.length() == projected.length() + 1) {
    for (int i = 0; i < projected.length(); ++i) {
      auto* before = KcDbPolyline::cast(static_cast<KcDbCurve*>(pieces.items[i]));
      auto* after = KcDbPolyline::cast(static_cast<KcDbCurve*>(pieces.items[i + 1]));
      if (before && before->numVerts() > 0) before->setPointAt(before->numVerts() - 1, projected[i]);
      if (after && after->numVerts() > 0) after->setPointAt(0, projected[i]);
    }
  }
  CurveList made;
  resbuf* xdata = GetEntityImp()->xData(nullptr);
  bool failed = false;
  for (int i = 0; i < pieces.items.length() && !failed; ++i) {
    const auto* piece = KcDbPolyline::cast(static_cast<KcDbCurve*>(pieces.items[i]));
    if (!piece) {
      failed = true;
      break;
    }
    KcArray<KcGePoint3d> vertices;
    for (unsigned int v = 0; v < piece->numVerts(); ++v) {
      KcGePoint3d p;
      piece->getPointAt(v, p);
      vertices.append(p);
    }
    auto* spline = new KcDbSpline;
    made.items.append(static_cast<KcDbCurve*>(spline));
    spline->setFitData(vertices, 3, KcGeContext::gTol.equalVector(), KcGeVector3d(), KcGeVector3d(), false, true);
    if (xdata) {
      spline->GetEntityImp()->setXData(xdata);
    }
  }
  Kv::kcutRelRb(xdata);
  if (failed || made.items.isEmpty()) {
    return Kcad::eInvalidInput;
  }
  for (int i = 0; i < made.items.length(); ++i) {
    curves.append(made.items[i]);
  }
  made.items.setLogicalLength(0);
  return Kcad::eOk;
}
