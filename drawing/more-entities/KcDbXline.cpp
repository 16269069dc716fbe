// KcDbXline and KcDbRay: accessors, drawing, the record, and the construction line's curve queries
// through its stand-in line.
#include "drawing/more-entities/KcDbXline.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include "geometry/KcGeContext.h"

#include <memory>

namespace {

//! Half the length of the construction line's stand-in, in direction lengths.
constexpr double kReach = 1e6;
//! The second point of drawing, transforming and offsetting, in direction lengths.
constexpr double kSecondPoint = 100.0;

// Used by both the construction line and the ray, so a change here alters both records. The order,
// base then direction, must mirror writeLineFields.
Kcad::ErrorStatus readLineFields(KcDbDwgFiler* filer, KcGePoint3d& base, KcGeVector3d& dir) {
  filer->readPoint3d(&base);
  filer->readVector3d(&dir);
  return Kcad::eOk;
}

void writeLineFields(KcDbDwgFiler* filer, const KcGePoint3d& base, const KcGeVector3d& dir) {
  filer->writePoint3d(base);
  filer->writeVector3d(dir);
}

}  // namespace

// --- Construction line -----------------------------------------------------------------------------

KCRX_DEFINE_MEMBERS(KcDbXline, KcDbCurve, KcRxFamily::create<KcDbXline>)

KcDbXline::KcDbXline() = default;
KcDbXline::~KcDbXline() = default;

KcGePoint3d KcDbXline::basePoint() const {
  readCheck();
  return m_basePoint;
}
Kcad::ErrorStatus KcDbXline::setBasePoint(const KcGePoint3d& point) {
  writeCheck(KvWrite::kUndoRedraw);
  m_basePoint = point;
  return Kcad::eOk;
}
KcGeVector3d KcDbXline::unitDir() const {
  readCheck();
  return m_unitDir;
}
// The vector is stored as given, without normalizing. Since kReach and kSecondPoint multiply it, a
// direction of length 2 puts the ends of longLine 2,000,000 units from the base point.
Kcad::ErrorStatus KcDbXline::setUnitDir(const KcGeVector3d& direction) {
  writeCheck(KvWrite::kUndoRedraw);
  m_unitDir = direction;
  return Kcad::eOk;
}

bool KcDbXline::worldDraw(KcGiWorldDraw* worldDraw) {
  // The line is given by two points on it, so the second only fixes the direction: base (1,2,0)
  // with direction (1,0,0) passes (101,2,0).
  worldDraw->geometry().xline(m_basePoint, m_basePoint + m_unitDir * kSecondPoint);
  return true;
}

Kcad::ErrorStatus KcDbXline::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbCurve::dwgInFields(filer);
  // The base class part comes first in the record. If it fails, its status is returned and the
  // base point and direction keep their old values.
  return status != Kcad::eOk ? status : readLineFields(filer, m_basePoint, m_unitDir);
}

Kcad::ErrorStatus KcDbXline::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbCurve::dwgOutFields(filer);
  // Same order as dwgInFields; after a failure in the base class part, neither point nor direction
  // is written.
  if (status == Kcad::eOk) {
    writeLineFields(filer, m_basePoint, m_unitDir);
  }
  return status;
}

// Builds a new line on each call, so it reflects the current fields, and the caller owns it. The
// base point is its middle, not its start: base (0,0,0) with direction (1,0,0) runs from
// (-1000000,0,0) to (1000000,0,0).
KcDbLine* KcDbXline::longLine() const {
  return new KcDbLine(m_basePoint - m_unitDir * kReach, m_basePoint + m_unitDir * kReach);
}

Kcad::ErrorStatus KcDbXline::intersectWith(const KcDbEntity* other, KcDb::Intersect mode, KcArray<KcGePoint3d>& points,
                                           int thisMarker, int otherMarker, int) const {
  readCheck();
  // The temporary line is freed on return; the results outlive it because they go into the
  // caller's array.
  const std::unique_ptr<KcDbLine> line(longLine());
  return line->intersectWith(other, mode, points, thisMarker, otherMarker, 15);
}

Kcad::ErrorStatus KcDbXline::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  // The second point must be taken from the old base point, before that is transformed. Carrying
  // two points through the matrix lets a translation cancel out of the direction while a rotation
  // stays: base (1,0,0) with direction (1,0,0), turned 90 degrees about z, gives points (0,1,0)
  // and (0,101,0), hence direction (0,1,0).
  KcGePoint3d q = m_basePoint + m_unitDir * kSecondPoint;
  m_basePoint.transformBy(matrix);
  q.transformBy(matrix);
  m_unitDir = (q - m_basePoint) / kSecondPoint;
  return Kcad::eOk;
}

// Each query asks the stand-in line the same question.
#define KV_XLINE_ASK(CALL)                          \
  readCheck();                                      \
  const std::unique_ptr<KcDbLine> line(longLine()); \
  return line->CALL;

Kcad::ErrorStatus KcDbXline::getStartParam(double& param) const {
    KV_XLINE_ASK(getStartParam(param))} Kcad::ErrorStatus KcDbXline::getEndParam(double& param) const {
    KV_XLINE_ASK(getEndParam(param))} Kcad::ErrorStatus KcDbXline::getStartPoint(KcGePoint3d& point) const {
    KV_XLINE_ASK(getStartPoint(point))} Kcad::ErrorStatus KcDbXline::getEndPoint(KcGePoint3d& point) const {
    KV_XLINE_ASK(getEndPoint(point))} Kcad::ErrorStatus KcDbXline::getPointAtParam(double param,
                                                                                   KcGePoint3d& point) const {
    KV_XLINE_ASK(getPointAtParam(param, point))} Kcad::ErrorStatus KcDbXline::getParamAtPoint(const KcGePoint3d& point,
                                                                                              double& param) const {
    KV_XLINE_ASK(getParamAtPoint(point, param))} Kcad::ErrorStatus KcDbXline::getDistAtParam(double param,
                                                                                             double& dist) const {
    KV_XLINE_ASK(getDistAtParam(param, dist))} Kcad::ErrorStatus KcDbXline::getParamAtDist(double dist,
                                                                                           double& param) const {
    KV_XLINE_ASK(getParamAtDist(dist, param))} Kcad::ErrorStatus KcDbXline::getDistAtPoint(const KcGePoint3d& point,
                                                                                           double& dist) const {
    KV_XLINE_ASK(getDistAtPoint(point, dist))} Kcad::ErrorStatus KcDbXline::getPointAtDist(double dist,
                                                                                           KcGePoint3d& point) const {
    KV_XLINE_ASK(getPointAtDist(dist, point))} Kcad::ErrorStatus KcDbXline::getFirstDeriv(const KcGePoint3d& point,
                                                                                          KcGeVector3d& deriv) const {
    KV_XLINE_ASK(getFirstDeriv(point, deriv))} Kcad::ErrorStatus KcDbXline::getFirstDeriv(double param,
                                                                                          KcGeVector3d& deriv) const {
    KV_XLINE_ASK(getFirstDeriv(param, deriv))} Kcad::ErrorStatus KcDbXline::getClosestPointTo(const KcGePoint3d& given,
                                                                                              KcGePoint3d& closest,
                                                                                              bool) const {
    KV_XLINE_ASK(getClosestPointTo(given, closest, true))} Kcad::ErrorStatus
    KcDbXline::getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const {KV_XLINE_ASK(
        getSplitCurves(points, curves))} Kcad::ErrorStatus KcDbXline::getSplitCurves(const KcArray<double>& params,
                                                                                     KcArray<void*>& curves) const {
        KV_XLINE_ASK(getSplitCurves(params, curves))}
#undef KV_XLINE_ASK

Kcad::ErrorStatus KcDbXline::getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const {
  readCheck();
  const KcDbLine segment(m_basePoint, m_basePoint + m_unitDir * kSecondPoint);
  KcArray<void*> made;
  segment.getOffsetCurvesEx(dist, made, sidePoint);
  if (made.isEmpty()) {
    return Kcad::eInvalidInput;
  }
  // The caller's array may already hold curves, so success is judged by growth, not by whether it
  // is empty.
  const int before = curves.length();
  if (KcDbLine* first = KcDbLine::cast(static_cast<KcDbCurve*>(made[0]))) {
    auto* offset = new KcDbXline;
    offset->m_basePoint = first->startPoint();
    // Normalizing brings the offset segment, about 100 direction lengths long, back to a unit
    // direction.
    offset->m_unitDir = (first->endPoint() - first->startPoint()).normal(KcGeContext::gTol);
    // The pointer is converted to KcDbCurve* before it becomes void*, the same type this method
    // casts back to when reading such arrays. The new object is left to the caller.
    curves.append(static_cast<KcDbCurve*>(offset));
  }
  // Frees every intermediate curve, including the first, so this must follow the copying of its
  // end points above.
  for (int i = 0; i < made.length(); ++i) {
    delete static_cast<KcDbCurve*>(made[i]);
  }
  return curves.length() > before ? Kcad::eOk : Kcad::eInvalidInput;
}

// --- Ray -------------------------------------------------------------------------------------------

KCRX_DEFINE_MEMBERS(KcDbRay, KcDbCurve, KcRxFamily::create<KcDbRay>)

KcDbRay::KcDbRay() = default;
KcDbRay::~KcDbRay() = default;

KcGePoint3d KcDbRay::basePoint() const {
  readCheck();
  return m_basePoint;
}
Kcad::ErrorStatus KcDbRay::setBasePoint(const KcGePoint3d& point) {
  writeCheck(KvWrite::kUndoRedraw);
  m_basePoint = point;
  return Kcad::eOk;
}
KcGeVector3d KcDbRay::unitDir() const {
  readCheck();
  return m_unitDir;
}
Kcad::ErrorStatus KcDbRay::setUnitDir(const KcGeVector3d& direction) {
  writeCheck(KvWrite::kUndoRedraw);
  m_unitDir = direction;
  return Kcad::eOk;
}

bool KcDbRay::worldDraw(KcGiWorldDraw* worldDraw) {
  // Unlike the construction line, the ray passes its direction itself, not a second point; the
  // base point is where it starts.
  worldDraw->geometry().ray(m_basePoint, m_unitDir);
  return true;
}

Kcad::ErrorStatus KcDbRay::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbCurve::dwgInFields(filer);
  // Same two fields in the same order as the construction line, again read only after the base
  // class part succeeds.
  return status != Kcad::eOk ? status : readLineFields(filer, m_basePoint, m_unitDir);
}

Kcad::ErrorStatus KcDbRay::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbCurve::dwgOutFields(filer);
  // The ray's own fields follow only a successful base class part; otherwise that part's status is
  // returned as it is.
  if (status == Kcad::eOk) {
    writeLineFields(filer, m_basePoint, m_unitDir);
  }
  return status;
}
