// KcDbSpline: the spline curve, one 2D NURBS curve in the XY plane (control points, knots, weights,
// periodic flag) with optional fit data (fit points, end tangents, fit tolerance) from which the curve
// is rebuilt when a fit point moves. Curve queries ask the NURBS curve; the z of 3D arguments is
// dropped and the z of 3D results is left as the caller had it.
#pragma once

#include "drawing/entities/KcDbCurve.h"

class KcDbSplineImp;
class KcGeNurbCurve2d;

class KVARX52_API KcDbSpline : public KcDbCurve {
 public:
  KCRX_DECLARE_MEMBERS(KcDbSpline);

  KcDbSpline();
  ~KcDbSpline() override;
  KcDbSpline(const KcDbSpline&) = delete;
  KcDbSpline& operator=(const KcDbSpline&) = delete;

  //! Control points are projected onto XY; `rational`, `closed` and the tolerances are not kept.
  //! eInvalidInput, with the curve unchanged, when the geometry library refuses the definition.
  Kcad::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                 const KcArray<KcGePoint3d>& controlPoints, const KcArray<double>& knots,
                                 const KcArray<double>& weights, double controlPtTol, double knotTol);
  //! Appends control points (z 0), knots and weights; `closed` is false and both tolerances get the
  //! definition's tolerance. 291 when no control point was appended.
  Kcad::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                 KcArray<KcGePoint3d>& controlPoints, KcArray<double>& knots, KcArray<double>& weights,
                                 double& controlPtTol, double& knotTol) const;
  //! Stores fit data (points and tangents projected onto XY, tolerance for points and vectors);
  //! with `rebuild` the curve is rebuilt through the points. `degree` is not used.
  Kcad::ErrorStatus setFitData(const KcArray<KcGePoint3d>& fitPoints, int degree, double fitTolerance,
                               const KcGeVector3d& startTangent, const KcGeVector3d& endTangent, bool closed = false,
                               bool rebuild = true);
  //! 291 without fit data; otherwise appends the fit points (z 0).
  Kcad::ErrorStatus getFitData(KcArray<KcGePoint3d>& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                               KcGeVector3d& startTangent, KcGeVector3d& endTangent) const;

  //! The implementation (its curve) for readers of the raw data.
  KcDbSplineImp* GetSplineImp() const { return m_pImp; }

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The fit points; 291 without fit points (a spline of control points only has no grips).
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! Moves the fit point of the first index and rebuilds the curve through the fit points; 291 when
  //! there is no such fit point.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  //! The intersections of the spline's sampled polyline (tolerance 0.05) with the other entity (another
  //! spline's polyline likewise); an extended spline goes on along its tangent ray at each end its
  //! extend bits allow.
  using KcDbEntity::intersectWith;
  Kcad::ErrorStatus intersectWith(const KcDbEntity* other, KcDb::Intersect mode, KcArray<KcGePoint3d>& points,
                                  int thisMarker = 0, int otherMarker = 0, int extendFlags = 0xF) const override;
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! End snaps: the start and end points that exist; near snap: the closest point of the curve.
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
  //! The extend flag is not used.
  Kcad::ErrorStatus getClosestPointTo(const KcGePoint3d& given, KcGePoint3d& closest,
                                      bool extend = false) const override;
  //! 157: splines are not offset.
  Kcad::ErrorStatus getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const override;
  //! Splines fitted through the pieces of the sampled polyline (tolerance 0.01) split at the points'
  //! projections; the pieces carry the spline's extended data.
  Kcad::ErrorStatus getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const override;
  //! Each parameter taken to its point, then split as above.
  Kcad::ErrorStatus getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const override;
  Kcad::ErrorStatus InnerGetSamplePoints(double precision, KcArray<KcGePoint3d>& points,
                                         KcArray<double>& params) const override;

 private:
  const KcGeNurbCurve2d& curve() const;
  //! Whether a curve was set (a new spline has no control points).
  bool isDefined() const;
  KcDbSplineImp* m_pImp;
};
