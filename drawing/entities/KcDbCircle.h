// KcDbCircle: the full circle of a centre and a radius in a plane parallel to XY. Its parameter is
// the angle in radians counter-clockwise from +X, from 0 to 2 pi; every curve query works on the
// circle projected onto the XY plane.
#pragma once

#include "drawing/entities/KcDbCurve.h"

class KVARX52_API KcDbCircle : public KcDbCurve {
 public:
  KCRX_DECLARE_MEMBERS(KcDbCircle);

  //! Radius 1 at the origin.
  KcDbCircle();
  //! The normal becomes the entity normal.
  KcDbCircle(const KcGePoint3d& center, const KcGeVector3d& normal, double radius);
  ~KcDbCircle() override;

  KcGePoint3d center() const;
  Kcad::ErrorStatus setCenter(const KcGePoint3d& center);
  double radius() const;
  //! Stored as given (zero and negative radii are kept).
  Kcad::ErrorStatus setRadius(double radius);

  //! One circle primitive about the entity normal.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

  //! +X, -X, +Y, -Y quadrant points, then the centre unless the radius is 0.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! The first index only: 4 moves the centre, 0-3 drag a quadrant point (changing the radius); any
  //! other index is refused with 3; an empty array gives 0.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  //! The radius follows the matrix's scale along X.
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
  //! Inside the circle the radius shrinks (to radius * 1e-6 at most down), outside it grows.
  Kcad::ErrorStatus getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const override;
  //! Arcs, through the arc from 0 to 2 pi.
  Kcad::ErrorStatus getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const override;
  Kcad::ErrorStatus getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const override;
  Kcad::ErrorStatus getArea(double& area) const override;
  Kcad::ErrorStatus InnerGetSamplePoints(double precision, KcArray<KcGePoint3d>& points,
                                         KcArray<double>& params) const override;

 private:
  double m_radius = 1.0;
  KcGePoint3d m_center;
};
