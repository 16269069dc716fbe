// KcDbCurve: the defaults of the curve interface and the signed-distance offset.
#include "drawing/entities/KcDbCurve.h"

#include "drawing/database/KcDbObjectImp.h"

#include "geometry/KcGeContext.h"

#include <cmath>

// Supplies the fallback answers for curves that do not implement a query, and builds one working
// operation, the signed offset, on top of the virtual queries. Reading and writing pass straight
// to KcDbEntity, as this class has no fields of its own to store. The defaults report failure, so
// a caller must test the status before using a result. getOffsetCurves starts to work for a
// derived curve once that class overrides getStartParam, getStartPoint, getFirstDeriv by parameter
// and getOffsetCurvesEx.
KCRX_DEFINE_MEMBERS(KcDbCurve, KcDbEntity, KcRxFamily::create<KcDbCurve>)

KcDbCurve::KcDbCurve() = default;
KcDbCurve::~KcDbCurve() = default;

Kcad::ErrorStatus KcDbCurve::dwgInFields(KcDbDwgFiler* filer) { return KcDbEntity::dwgInFields(filer); }

Kcad::ErrorStatus KcDbCurve::dwgOutFields(KcDbDwgFiler* filer) const { return KcDbEntity::dwgOutFields(filer); }

Kcad::ErrorStatus KcDbCurve::getStartParam(double&) const { return Kcad::eNothingDone; }
Kcad::ErrorStatus KcDbCurve::getEndParam(double&) const { return Kcad::eNothingDone; }
Kcad::ErrorStatus KcDbCurve::getStartPoint(KcGePoint3d&) const { return Kcad::eNothingDone; }
Kcad::ErrorStatus KcDbCurve::getEndPoint(KcGePoint3d&) const { return Kcad::eNothingDone; }
Kcad::ErrorStatus KcDbCurve::getPointAtParam(double, KcGePoint3d&) const { return Kcad::eNothingDone; }
Kcad::ErrorStatus KcDbCurve::getParamAtPoint(const KcGePoint3d&, double&) const { return Kcad::eNothingDone; }
Kcad::ErrorStatus KcDbCurve::getDistAtParam(double, double&) const { return Kcad::eNothingDone; }
Kcad::ErrorStatus KcDbCurve::getParamAtDist(double, double&) const { return Kcad::eNothingDone; }
Kcad::ErrorStatus KcDbCurve::getDistAtPoint(const KcGePoint3d&, double&) const { return Kcad::eNothingDone; }
Kcad::ErrorStatus KcDbCurve::getPointAtDist(double, KcGePoint3d&) const { return Kcad::eNothingDone; }
Kcad::ErrorStatus KcDbCurve::getFirstDeriv(const KcGePoint3d&, KcGeVector3d&) const { return Kcad::eNothingDone; }
Kcad::ErrorStatus KcDbCurve::getFirstDeriv(double, KcGeVector3d&) const { return Kcad::eNothingDone; }

Kcad::ErrorStatus KcDbCurve::getClosestPointTo(const KcGePoint3d& given, const KcGeVector3d&, KcGePoint3d& closest,
                                               bool extend) const {
  // Goes back through the virtual overload without a direction, so a derived class serves both
  // forms by overriding that one.
  return getClosestPointTo(given, closest, extend);
}

Kcad::ErrorStatus KcDbCurve::getClosestPointTo(const KcGePoint3d&, KcGePoint3d&, bool) const {
  return Kcad::eNothingDone;
}

Kcad::ErrorStatus KcDbCurve::getOffsetCurvesEx(double, KcArray<void*>&, KcGePoint3d) const {
  readCheck();
  return Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbCurve::getSplitCurves(const KcArray<KcGePoint3d>&, KcArray<void*>&) const {
  readCheck();
  return Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbCurve::getSplitCurves(const KcArray<double>&, KcArray<void*>&) const {
  readCheck();
  return Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbCurve::getArea(double&) const {
  readCheck();
  return Kcad::eNothingDone;
}

Kcad::ErrorStatus KcDbCurve::extend(bool, const KcGePoint3d&) { return Kcad::eNotProvidedByBase; }
Kcad::ErrorStatus KcDbCurve::getSecondDeriv(const KcGePoint3d&, KcGeVector3d&) const {
  return Kcad::eNotProvidedByBase;
}
Kcad::ErrorStatus KcDbCurve::getSecondDeriv(double, KcGeVector3d&) const { return Kcad::eNotProvidedByBase; }
Kcad::ErrorStatus KcDbCurve::InnerGetSamplePoints(double, KcArray<KcGePoint3d>&, KcArray<double>&) const {
  return Kcad::eNothingDone;
}

Kcad::ErrorStatus KcDbCurve::getOffsetCurves(double dist, KcArray<void*>& curves) const {
  readCheck();
  double startParam = 0.0;
  // The base getStartParam fails, so a curve without parameters stops here before anything is
  // made.
  if (getStartParam(startParam) != Kcad::eOk) {
    return Kcad::eInvalidInput;
  }
  KcGeVector3d tangent;
  // A tangent shorter than the point tolerance has no dependable direction to turn into a side.
  if (getFirstDeriv(startParam, tangent) != Kcad::eOk || tangent.length() < KcGeContext::gTol.equalPoint()) {
    return Kcad::eInvalidInput;
  }
  // The tangent turned a quarter turn anticlockwise points left of the direction of travel; a
  // positive distance offsets to the right. The side point carries the side and the distance its
  // size, so the offset is made at |dist|: a signed distance handed on would move the curve away
  // from the side point and put -d and +d on the same side.
  KcGeVector3d side(-tangent.y, tangent.x, 0.0);
  // A tangent of (1, 0) gives the side (0, 1), kept for a distance of -2 and flipped to (0, -1)
  // for +2. A distance of 0 keeps the left side.
  if (dist > 0.0) {
    side = KcGeVector3d(-side.x, -side.y, 0.0);
  }
  side.normalize();
  KcGePoint3d start;
  getStartPoint(start);
  // One unit from the start whatever the distance: from (5, 5) with +2 it is (5, 4), and 2 goes on
  // separately. An override must therefore take only the side from this point, not the size.
  const KcGePoint3d sidePoint(start.x + side.x, start.y + side.y, start.z + side.z);
  return getOffsetCurvesEx(std::fabs(dist), curves, sidePoint);
}
