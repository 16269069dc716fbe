// KcDbLine: the straight segment between a start and an end point. Its parametric queries work on
// the segment projected onto the XY plane (z ignored).
#pragma once

#include "drawing/entities/KcDbCurve.h"

class KVARX52_API KcDbLine : public KcDbCurve {
 public:
  KCRX_DECLARE_MEMBERS(KcDbLine);

  KcDbLine();
  KcDbLine(const KcGePoint3d& start, const KcGePoint3d& end);
  ~KcDbLine() override;

  KcGePoint3d startPoint() const;
  KcGePoint3d endPoint() const;
  Kcad::ErrorStatus setStartPoint(const KcGePoint3d& point);
  Kcad::ErrorStatus setEndPoint(const KcGePoint3d& point);

  //! One line primitive from the start to the end point.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

  //! Start, end, midpoint.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! The first index only: 0 the start, 1 the end, 2 both points; any other index changes nothing
  //! and gives 3; an empty array gives 0.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   const KcGeMatrix3d& view, KcArray<KcGePoint3d>& points,
                                   KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus Mirror(KcGePoint3d p1, KcGePoint3d p2) override;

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
  Kcad::ErrorStatus getClosestPointTo(const KcGePoint3d& given, KcGePoint3d& closest,
                                      bool extend = false) const override;
  //! 157 for a line of zero length.
  Kcad::ErrorStatus getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const override;
  Kcad::ErrorStatus getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const override;
  Kcad::ErrorStatus getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const override;
  Kcad::ErrorStatus extend(bool fromStart, const KcGePoint3d& toPoint) override;
  Kcad::ErrorStatus InnerGetSamplePoints(double precision, KcArray<KcGePoint3d>& points,
                                         KcArray<double>& params) const override;

  //! The unchecked points, for drawing loops that hold the entity open already.
  const KcGePoint3d& rawStart() const { return m_start; }
  const KcGePoint3d& rawEnd() const { return m_end; }

 private:
  KcGePoint3d m_start;
  KcGePoint3d m_end;
};
