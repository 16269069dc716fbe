// KcDbArc: the circular arc of a centre, a radius and a start and an end angle (radians,
// counter-clockwise from +X). Angles given to the constructors and setters are reduced into
// [0, 2 pi]. An arc whose entity normal is -Z keeps its data as seen from +Z, mirrored about the
// vertical line through its centre; drawing, grips and extents map through that mirroring.
#pragma once

#include "base/KvConstants.h"
#include "drawing/entities/KcDbCurve.h"

class KcGeCircArc2d;

class KVARX52_API KcDbArc : public KcDbCurve {
 public:
  KCRX_DECLARE_MEMBERS(KcDbArc);

  //! Radius 1 at the origin, the quarter from angle 0 to pi / 2.
  KcDbArc();
  KcDbArc(const KcGePoint3d& center, double radius, double startAngle, double endAngle);
  //! The normal becomes the entity normal.
  KcDbArc(const KcGePoint3d& center, const KcGeVector3d& normal, double radius, double startAngle, double endAngle);
  ~KcDbArc() override;

  KcGePoint3d center() const;
  Kcad::ErrorStatus setCenter(const KcGePoint3d& center);
  double radius() const;
  Kcad::ErrorStatus setRadius(double radius);
  double startAngle() const;
  double endAngle() const;
  Kcad::ErrorStatus setStartAngle(double angle);
  Kcad::ErrorStatus setEndAngle(double angle);

  //! The bulge of the arc's start, middle and end points (0 when there is none).
  double calcBugle() const;
  //! The arc from the first point through the second to the third; 3 for equal or collinear points
  //! (the arc is left unchanged then).
  Kcad::ErrorStatus computeArc(KcGePoint3d first, KcGePoint3d second, KcGePoint3d third);
  //! Rewrites a -Z arc as the equivalent +Z arc, then sets the normal to +Z.
  Kcad::ErrorStatus correctMirror();

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

  //! Start, end and middle point.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! The first index: 0 start, 1 end, any other the middle point moves, and the arc is rebuilt
  //! through the three points (normal +Z). 3, with nothing changed, when the moved points are
  //! equal or collinear; an empty array gives 0.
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
  //! With `extend` the closest point of the full circle.
  Kcad::ErrorStatus getClosestPointTo(const KcGePoint3d& given, KcGePoint3d& closest,
                                      bool extend = false) const override;
  Kcad::ErrorStatus getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const override;
  //! Arcs between neighbouring parameters in ascending order (the arc's own ends included). On
  //! failure only the pieces this call made are deleted; the caller's earlier curves stay.
  Kcad::ErrorStatus getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const override;
  Kcad::ErrorStatus getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const override;
  Kcad::ErrorStatus InnerGetSamplePoints(double precision, KcArray<KcGePoint3d>& points,
                                         KcArray<double>& params) const override;

 protected:
  //! A clone rewritten as a +Z arc, owned by the caller; null when cloning fails.
  KcDbArc* createNoOcsObject() const;

 private:
  //! The geometry-library arc of the stored data (counter-clockwise, reference +X).
  KcGeCircArc2d geArc() const;
  //! Start, end and middle point (z = 0) of the stored data.
  void characteristicPoints(KcGePoint3d& s, KcGePoint3d& e, KcGePoint3d& q) const;
  //! The mirroring of a -Z arc's frame, or the identity.
  KcGeMatrix3d mirrorFrame() const;
  bool isMinusZ() const;
  //! The arc through three XY points into centre, radius and angles, stored only when all are had.
  bool rebuild(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3);
  //! The points appended by object snap for a +Z arc.
  void snapPoints(KcDb::OsnapMode mode, const KcGePoint3d& pick, const KcGePoint3d& last,
                  KcArray<KcGePoint3d>& points) const;

  double m_radius = 1.0;
  KcGePoint3d m_center;
  double m_startAngle = 0.0;
  double m_endAngle = KvConst::kHalfPi;
};

namespace Kv {
//! Brings a start angle into [0, 2 pi) (within 1e-10) and the end angle, when given, into the
//! same range and then not below the start. Infinite, NaN, subnormal or huge (beyond 1e6) angles
//! become 0 (an invalid start leaves the end untouched).
KVARX52_API void NormalizeAngles(double& startAngle, double* endAngle);
//! value lies in [-bound, bound].
KVARX52_API bool IsWithinBound(double value, double bound);
}  // namespace Kv
