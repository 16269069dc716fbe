// KcDbEllipse: the elliptical arc of a centre, a rotation (major axis from +X), two radii and a
// start and an end angle (polar angles from the major axis; 0 to 2 pi is the full ellipse), in a
// plane parallel to XY. Curve queries ask the geometry library's 2D elliptical arc. A normal of -Z
// marks an ellipse seen from below: its angles run mirrored.
#pragma once

#include "base/KvConstants.h"
#include "drawing/entities/KcDbCurve.h"

class KcGeEllipArc2d;

class KVARX52_API KcDbEllipse : public KcDbCurve {
 public:
  KCRX_DECLARE_MEMBERS(KcDbEllipse);

  //! The unit circle: radii 1, angles 0 to 2 pi.
  KcDbEllipse();
  KcDbEllipse(const KcGePoint3d& center, const KcGeVector3d& unitNormal, const KcGeVector3d& majorAxis,
              double radiusRatio, double startAngle = 0.0, double endAngle = KvConst::kTwoPi);
  ~KcDbEllipse() override;

  KcGePoint3d center() const;
  Kcad::ErrorStatus setCenter(const KcGePoint3d& center);
  double startAngle() const;
  double endAngle() const;
  Kcad::ErrorStatus setStartAngle(double angle);
  Kcad::ErrorStatus setEndAngle(double angle);
  KcGeVector3d majorAxis() const;
  KcGeVector3d minorAxis() const;
  //! Minor over major radius; 1 when the major radius is 0.
  double radiusRatio() const;
  Kcad::ErrorStatus setRadiusRatio(double ratio);
  //! Rotation and major radius from the vector; the minor radius stays.
  Kcad::ErrorStatus setMajorAxis(const KcGeVector3d& axis);
  //! Minor radius from the vector, rotation a quarter turn clockwise of it; the major radius stays.
  Kcad::ErrorStatus setMinorAxis(const KcGeVector3d& axis);
  double rotation() const;
  double majorRadius() const;
  double minorRadius() const;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! One grip, the centre.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  //! The intersections of the ellipse's sampled polyline with the other entity (another ellipse's
  //! polyline likewise); an extended elliptical arc is met as its whole ellipse, as an extended arc is met
  //! as its circle. 3 with itself.
  using KcDbEntity::intersectWith;
  Kcad::ErrorStatus intersectWith(const KcDbEntity* other, KcDb::Intersect mode, KcArray<KcGePoint3d>& points,
                                  int thisMarker = 0, int otherMarker = 0, int extendFlags = 0xF) const override;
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
  //! Both radii grow (side point outside) or shrink by the distance; 157 when the side point has
  //! no foot or an inward offset would not leave a positive minor radius.
  Kcad::ErrorStatus getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const override;
  Kcad::ErrorStatus InnerGetSamplePoints(double precision, KcArray<KcGePoint3d>& points,
                                         KcArray<double>& params) const override;
  //! Elliptical arcs (normal +Z) between neighbouring parameters in ascending order, the ends
  //! included; 3, nothing appended, when a parameter has no point.
  Kcad::ErrorStatus getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const override;
  //! Each point taken to its parameter on the ellipse, then split as above.
  Kcad::ErrorStatus getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const override;

 private:
  bool isReversed() const;
  //! The geometry library's arc of the data (as not reversed when `plain`).
  KcGeEllipArc2d geArc(bool plain = false) const;

  KcGePoint3d m_center;
  double m_rotation = 0.0;
  double m_majorRadius = 1.0;
  double m_minorRadius = 1.0;
  double m_startAngle = 0.0;
  double m_endAngle = KvConst::kTwoPi;
};
