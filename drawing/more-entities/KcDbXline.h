// KcDbXline and KcDbRay: the construction line (infinite both ways) and the ray (infinite one way),
// each a base point and a direction. The direction is kept as given (not normalised). The construction
// line answers curve queries through a finite stand-in line from base - 1e6 dir to base + 1e6 dir;
// the ray keeps the curve base's answers (no curve queries, no transformation, no offset or split).
#pragma once

#include "drawing/entities/KcDbCurve.h"

class KcDbLine;

class KVARX52_API KcDbXline : public KcDbCurve {
 public:
  KCRX_DECLARE_MEMBERS(KcDbXline);

  //! Base (0, 0, 0), direction (1, 0, 0).
  KcDbXline();
  ~KcDbXline() override;

  KcGePoint3d basePoint() const;
  Kcad::ErrorStatus setBasePoint(const KcGePoint3d& point);
  KcGeVector3d unitDir() const;
  Kcad::ErrorStatus setUnitDir(const KcGeVector3d& direction);

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The stand-in line's intersections, extended at every end.
  using KcDbEntity::intersectWith;
  Kcad::ErrorStatus intersectWith(const KcDbEntity* other, KcDb::Intersect mode, KcArray<KcGePoint3d>& points,
                                  int thisMarker = 0, int otherMarker = 0, int extendFlags = 0xF) const override;
  //! Base and base + 100 dir transformed; the new direction is their difference / 100.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;

  Kcad::ErrorStatus getStartParam(double& param) const override;
  Kcad::ErrorStatus getEndParam(double& param) const override;
  Kcad::ErrorStatus getStartPoint(KcGePoint3d& point) const override;
  Kcad::ErrorStatus getEndPoint(KcGePoint3d& point) const override;
  Kcad::ErrorStatus getPointAtParam(double param, KcGePoint3d& point) const override;
  Kcad::ErrorStatus getParamAtPoint(const KcGePoint3d& point, double& param) const override;
  Kcad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Kcad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Kcad::ErrorStatus getDistAtPoint(const KcGePoint3d& point, double& dist) const override;
  Kcad::ErrorStatus getPointAtDist(double dist, KcGePoint3d& point) const override;
  Kcad::ErrorStatus getFirstDeriv(const KcGePoint3d& point, KcGeVector3d& deriv) const override;
  Kcad::ErrorStatus getFirstDeriv(double param, KcGeVector3d& deriv) const override;
  using KcDbCurve::getClosestPointTo;
  //! Always on the whole (extended) line.
  Kcad::ErrorStatus getClosestPointTo(const KcGePoint3d& given, KcGePoint3d& closest,
                                      bool extend = false) const override;
  //! One construction line parallel at `dist` towards `sidePoint`, with a unit direction.
  Kcad::ErrorStatus getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const override;
  //! Segments of the stand-in line.
  Kcad::ErrorStatus getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const override;
  Kcad::ErrorStatus getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const override;

 private:
  //! The finite stand-in, in no database; the caller deletes it.
  KcDbLine* longLine() const;

  KcGePoint3d m_basePoint;
  KcGeVector3d m_unitDir{1.0, 0.0, 0.0};
};

class KVARX52_API KcDbRay : public KcDbCurve {
 public:
  KCRX_DECLARE_MEMBERS(KcDbRay);

  //! Base (0, 0, 0), direction (1, 0, 0).
  KcDbRay();
  ~KcDbRay() override;

  KcGePoint3d basePoint() const;
  Kcad::ErrorStatus setBasePoint(const KcGePoint3d& point);
  KcGeVector3d unitDir() const;
  Kcad::ErrorStatus setUnitDir(const KcGeVector3d& direction);

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcGePoint3d m_basePoint;
  KcGeVector3d m_unitDir{1.0, 0.0, 0.0};
};
