// KcDbCurve: the curve interface of entities (parameters, points, distances, derivatives, closest
// points, offset and split). The base answers 291 to the queries, 20017 to extend and the second
// derivatives and 3 to offset and split, without touching its outputs.
#pragma once

#include "drawing/entities/KcDbEntity.h"

class KVARX52_API KcDbCurve : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbCurve);

  KcDbCurve();
  ~KcDbCurve() override;

  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

  virtual Kcad::ErrorStatus getStartParam(double& param) const;
  virtual Kcad::ErrorStatus getEndParam(double& param) const;
  virtual Kcad::ErrorStatus getStartPoint(KcGePoint3d& point) const;
  virtual Kcad::ErrorStatus getEndPoint(KcGePoint3d& point) const;
  virtual Kcad::ErrorStatus getPointAtParam(double param, KcGePoint3d& point) const;
  virtual Kcad::ErrorStatus getParamAtPoint(const KcGePoint3d& point, double& param) const;
  virtual Kcad::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Kcad::ErrorStatus getParamAtDist(double dist, double& param) const;
  virtual Kcad::ErrorStatus getDistAtPoint(const KcGePoint3d& point, double& dist) const;
  virtual Kcad::ErrorStatus getPointAtDist(double dist, KcGePoint3d& point) const;
  virtual Kcad::ErrorStatus getFirstDeriv(const KcGePoint3d& point, KcGeVector3d& deriv) const;
  virtual Kcad::ErrorStatus getFirstDeriv(double param, KcGeVector3d& deriv) const;
  //! The direction is ignored: the closest point without it.
  virtual Kcad::ErrorStatus getClosestPointTo(const KcGePoint3d& given, const KcGeVector3d& direction,
                                              KcGePoint3d& closest, bool extend = false) const;
  virtual Kcad::ErrorStatus getClosestPointTo(const KcGePoint3d& given, KcGePoint3d& closest,
                                              bool extend = false) const;
  //! New curves (not in a database, owned by the caller) at `dist` towards `sidePoint`.
  virtual Kcad::ErrorStatus getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const;
  virtual Kcad::ErrorStatus getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const;
  virtual Kcad::ErrorStatus getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const;
  virtual Kcad::ErrorStatus getArea(double& area) const;
  virtual Kcad::ErrorStatus extend(bool fromStart, const KcGePoint3d& toPoint);
  virtual Kcad::ErrorStatus getSecondDeriv(const KcGePoint3d& point, KcGeVector3d& deriv) const;
  virtual Kcad::ErrorStatus getSecondDeriv(double param, KcGeVector3d& deriv) const;
  virtual Kcad::ErrorStatus InnerGetSamplePoints(double precision, KcArray<KcGePoint3d>& points,
                                                 KcArray<double>& params) const;

  //! The offset at |dist| to the left of the start tangent for a negative distance and to the right
  //! for a positive one; the curve at |dist| on that side. 3 when the start tangent is missing or
  //! of zero length.
  Kcad::ErrorStatus getOffsetCurves(double dist, KcArray<void*>& curves) const;
};
