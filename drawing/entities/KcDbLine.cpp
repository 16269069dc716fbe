// KcDbLine: record, drawing, grips, snaps and the curve queries of a line.
#include "drawing/entities/KcDbLine.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvConstants.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeInterval.h"
#include "geometry/KcGeLineSeg2d.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

using KvConst::kHalfPi;
constexpr double kDblEpsilon = KvConst::kZeroTol;
//! How far an extended line reaches beyond each end.
constexpr double kExtendLength = 1e11;

KcGePoint3d lift(const KcGePoint2d& p) { return KcGePoint3d(p.x, p.y, 0.0); }

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbLine, KcDbCurve, KcRxFamily::create<KcDbLine>)

KcDbLine::KcDbLine() = default;

KcDbLine::KcDbLine(const KcGePoint3d& start, const KcGePoint3d& end) : m_start(start), m_end(end) {}

KcDbLine::~KcDbLine() = default;

KcGePoint3d KcDbLine::startPoint() const {
  readCheck();
  return m_start;
}

KcGePoint3d KcDbLine::endPoint() const {
  readCheck();
  return m_end;
}

Kcad::ErrorStatus KcDbLine::setStartPoint(const KcGePoint3d& point) {
  writeCheck(KvWrite::kUndoRedraw);
  m_start = point;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::setEndPoint(const KcGePoint3d& point) {
  writeCheck(KvWrite::kUndoRedraw);
  m_end = point;
  return Kcad::eOk;
}

bool KcDbLine::worldDraw(KcGiWorldDraw* worldDraw) {
  worldDraw->geometry().line(m_start, m_end);
  return true;
}

Kcad::ErrorStatus KcDbLine::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbCurve::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->readPoint3d(&m_start);
  filer->readPoint3d(&m_end);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbCurve::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writePoint3d(m_start);
  filer->writePoint3d(m_end);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  points.append(m_start);
  points.append(m_end);
  points.append(KcGePoint3d((m_start.x + m_end.x) / 2, (m_start.y + m_end.y) / 2, (m_start.z + m_end.z) / 2));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  if (indices.isEmpty()) {
    return Kcad::eOk;
  }
  const int index = indices[0];
  if (index < 0 || index > 2) {
    return Kcad::eInvalidInput;  // no such grip: refused, not a success that moved nothing
  }
  if (index == 0 || index == 2) {
    m_start += offset;
  }
  if (index == 1 || index == 2) {
    m_end += offset;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  extents.set(m_end, m_start);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  m_start.transformBy(matrix);
  m_end.transformBy(matrix);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  writeCheck(KvWrite::kUndoRedraw);
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  const KcGeMatrix3d mirror = KcGeMatrix3d::mirroring(p1, p2);
  m_start.transformBy(mirror);
  m_end.transformBy(mirror);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d& pick, const KcGePoint3d& last,
                                           const KcGeMatrix3d&, KcArray<KcGePoint3d>& points, KcArray<int>&) const {
  readCheck();
  const KcGeLineSeg2d seg(m_start.convertXYPlanar2d(), m_end.convertXYPlanar2d());
  switch (mode) {
    case KcDb::kOsModeEnd:
      points.append(m_start);
      points.append(m_end);
      break;
    case KcDb::kOsModeMid:
      points.append(KcGePoint3d((m_start.x + m_end.x) / 2, (m_start.y + m_end.y) / 2, (m_start.z + m_end.z) / 2));
      break;
    case KcDb::kOsModePerp: {
      bool ok = false;
      const KcGePoint3d c = lift(seg.closestPointTo(last.convertXYPlanar2d(), KcGeContext::gTol, &ok));
      if (!ok) {
        break;
      }
      const double angle = (last - c).angleTo(m_start - m_end);
      if (std::fabs(angle - kHalfPi) <= kDblEpsilon) {
        points.append(c);
      }
      break;
    }
    case KcDb::kOsModeNear: {
      bool ok = false;
      const KcGePoint3d c = lift(seg.closestPointTo(pick.convertXYPlanar2d(), KcGeContext::gTol, &ok));
      if (ok) {
        points.append(c);
      }
      break;
    }
    default:
      break;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getStartParam(double& param) const {
  readCheck();
  KcGeInterval interval;
  KcGeLineSeg2d(m_start.convertXYPlanar2d(), m_end.convertXYPlanar2d()).getInterval(interval);
  param = interval.lowerBound();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getEndParam(double& param) const {
  readCheck();
  KcGeInterval interval;
  KcGeLineSeg2d(m_start.convertXYPlanar2d(), m_end.convertXYPlanar2d()).getInterval(interval);
  param = interval.upperBound();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getStartPoint(KcGePoint3d& point) const {
  readCheck();
  point = m_start;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getEndPoint(KcGePoint3d& point) const {
  readCheck();
  point = m_end;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getPointAtParam(double param, KcGePoint3d& point) const {
  readCheck();
  bool ok = false;
  const KcGePoint2d p = KcGeLineSeg2d(m_start.convertXYPlanar2d(), m_end.convertXYPlanar2d()).evalPoint(param, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  point = lift(p);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getParamAtPoint(const KcGePoint3d& point, double& param) const {
  readCheck();
  bool ok = false;
  const double t = KcGeLineSeg2d(m_start.convertXYPlanar2d(), m_end.convertXYPlanar2d())
                       .paramOf(point.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  param = t;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getDistAtParam(double param, double& dist) const {
  readCheck();
  bool ok = false;
  const double d = KcGeLineSeg2d(m_start.convertXYPlanar2d(), m_end.convertXYPlanar2d()).distanceOfParam(param, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  dist = d;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getParamAtDist(double dist, double& param) const {
  readCheck();
  bool ok = false;
  const double t = KcGeLineSeg2d(m_start.convertXYPlanar2d(), m_end.convertXYPlanar2d()).paramOfDis(dist, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  param = t;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getDistAtPoint(const KcGePoint3d& point, double& dist) const {
  readCheck();
  bool ok = false;
  const double d = KcGeLineSeg2d(m_start.convertXYPlanar2d(), m_end.convertXYPlanar2d())
                       .distanceTo(point.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  dist = d;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getPointAtDist(double dist, KcGePoint3d& point) const {
  readCheck();
  const KcGeLineSeg2d seg(m_start.convertXYPlanar2d(), m_end.convertXYPlanar2d());
  bool ok = false;
  const double t = seg.paramOfDis(dist, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  const KcGePoint2d p = seg.evalPoint(t, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  point = lift(p);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getFirstDeriv(double param, KcGeVector3d& deriv) const {
  readCheck();
  bool ok = false;
  const KcGeVector2d d =
      KcGeLineSeg2d(m_start.convertXYPlanar2d(), m_end.convertXYPlanar2d()).getFirstDeriv(param, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  deriv.x = d.x;
  deriv.y = d.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getFirstDeriv(const KcGePoint3d& point, KcGeVector3d& deriv) const {
  readCheck();
  const KcGeLineSeg2d seg(m_start.convertXYPlanar2d(), m_end.convertXYPlanar2d());
  bool ok = false;
  const double t = seg.paramOf(point.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  const KcGeVector2d d = seg.getFirstDeriv(t, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  deriv.x = d.x;
  deriv.y = d.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getClosestPointTo(const KcGePoint3d& given, KcGePoint3d& closest, bool extend) const {
  readCheck();
  KcGePoint2d a = m_start.convertXYPlanar2d();
  KcGePoint2d b = m_end.convertXYPlanar2d();
  if (extend) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len > 0.0) {
      const double ex = dx / len * kExtendLength;
      const double ey = dy / len * kExtendLength;
      a = KcGePoint2d(a.x - ex, a.y - ey);
      b = KcGePoint2d(b.x + ex, b.y + ey);
    }
  }
  bool ok = false;
  const KcGePoint2d c = KcGeLineSeg2d(a, b).closestPointTo(given.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  closest.x = c.x;
  closest.y = c.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const {
  readCheck();
  if (m_start.isEqualTo(m_end, KcGeContext::gTol)) {
    return Kcad::eCannotOffset;
  }
  KcGeVector3d n = (m_end - m_start).perpVector();
  if ((sidePoint - m_start).dotProduct(n) < 0.0) {
    n = -n;
  }
  const KcGeVector3d v = n.normal() * dist;
  auto* line = new KcDbLine(m_start + v, m_end + v);
  curves.append(line);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const {
  readCheck();
  std::set<double> ordered;
  for (int i = 0; i < params.length(); ++i) {
    ordered.insert(params[i]);
  }
  std::vector<KcGePoint3d> points;
  points.reserve(ordered.size() + 2);
  points.push_back(m_start);
  for (const double t : ordered) {
    KcGePoint3d p;
    if (getPointAtParam(t, p) != Kcad::eOk) {
      return Kcad::eInvalidInput;
    }
    points.push_back(p);
  }
  points.push_back(m_end);
  resbuf* xdata = GetEntityImp()->xData(nullptr);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    auto* line = new KcDbLine(points[i], points[i + 1]);
    if (xdata) {
      line->GetEntityImp()->setXData(xdata);
    }
    curves.append(line);
  }
  Kv::kcutRelRb(xdata);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const {
  readCheck();
  const KcGeLineSeg2d seg(m_start.convertXYPlanar2d(), m_end.convertXYPlanar2d());
  // Points are compared with the segment at a tolerance relative to the drawing's size, so that
  // computed points (intersections) count as on the line.
  const double size =
      std::max({1.0, std::fabs(m_start.x), std::fabs(m_start.y), std::fabs(m_end.x), std::fabs(m_end.y)});
  constexpr double kOnShare = 1e-9;
  const double onTolerance = kOnShare * size;
  KcArray<double> params;
  for (int i = 0; i < points.length(); ++i) {
    // The parameter of a point off the line is that of its foot: such a point names no place on
    // the line and is refused rather than split at silently.
    bool ok = false;
    const KcGePoint2d foot = seg.closestPointTo(points[i].convertXYPlanar2d(), KcGeContext::gTol, &ok);
    if (!ok || std::hypot(foot.x - points[i].x, foot.y - points[i].y) > onTolerance) {
      return Kcad::eInvalidInput;
    }
    double t = 0.0;
    if (getParamAtPoint(points[i], t) != Kcad::eOk) {
      return Kcad::eInvalidInput;
    }
    params.append(t);
  }
  return getSplitCurves(params, curves);
}

Kcad::ErrorStatus KcDbLine::extend(bool fromStart, const KcGePoint3d& toPoint) {
  writeCheck(KvWrite::kUndoRedraw);
  KcGePoint3d closest(0.0, 0.0, 0.0);
  if (getClosestPointTo(toPoint, closest, true) != Kcad::eOk) {
    return Kcad::eInvalidInput;
  }
  (fromStart ? m_start : m_end) = closest;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLine::InnerGetSamplePoints(double, KcArray<KcGePoint3d>& points, KcArray<double>& params) const {
  readCheck();
  points.append(m_start);
  points.append(m_end);
  double t = 0.0;
  getStartParam(t);
  params.append(t);
  getEndParam(t);
  params.append(t);
  return Kcad::eOk;
}
