// KcGeCurve2d: the base of the 2D curve handles and their queries. Arcs, elliptical arcs, segments and
// polylines are answered by a curve of the curve library built for the query; NURBS curves use the
// curve library for the distance queries; lines and rays are left to the geometry kernel.
#pragma once

#include "geometry/KcArray.h"
#include "geometry/KcGeBoundBlock2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeEntity2d.h"
#include "geometry/KcGeInterval.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGeTol.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KvGeExport.h"

class CCurve;
class CNURBS;

class KVGE52_API KcGeCurve2d : public KcGeEntity2d {
 public:
  ~KcGeCurve2d() override;

  // Every query with an `ok` output sets it (when given) to false first, then to the outcome.

  //! The point at parameter t; (0, 0) on failure.
  KcGePoint2d evalPoint(double t, bool* ok = nullptr) const;
  //! The kernel's point at t.
  KcGePoint2d InnerEvalPoint(double t) const;
  //! The parameter of the closest point (the tolerance is not used).
  double paramOf(const KcGePoint2d& point, const KcGeTol& tol = KcGeContext::gTol, bool* ok = nullptr) const;
  //! Curve-library curves and NURBS: the length along the curve from its start to the closest point;
  //! lines and rays: the distance from the point to the curve.
  double distanceTo(const KcGePoint2d& point, const KcGeTol& tol = KcGeContext::gTol, bool* ok = nullptr) const;
  //! The parameter at a length along the curve; 0 and ok false for lines, rays and NURBS.
  double paramOfDis(double length, bool* ok = nullptr) const;
  //! The length along the curve from its start to parameter t.
  double distanceOfParam(double t, bool* ok = nullptr) const;
  //! The first derivative at t.
  KcGeVector2d getFirstDeriv(double t, bool* ok = nullptr) const;
  //! The closest point of the curve, end points included (the tolerance is not used).
  KcGePoint2d closestPointTo(const KcGePoint2d& point, const KcGeTol& tol = KcGeContext::gTol,
                             bool* ok = nullptr) const;
  //! NURBS curves only: the point at a length along the curve.
  bool getPointAtDist_NurbCurve2d(double length, KcGePoint2d& point) const;
  bool hasStartPoint(KcGePoint2d& point) const;
  bool hasEndPoint(KcGePoint2d& point) const;
  //! The closest point lies strictly nearer than tol.equalPoint.
  bool isOn(const KcGePoint2d& point, const KcGeTol& tol = KcGeContext::gTol) const;
  void getInterval(KcGeInterval& interval) const;
  //! The kernel's interval; both bounds 0 on a kernel error.
  void InnerGetInterval(KcGeInterval& interval) const;
  //! Appends the kernel's sample points of the whole interval and their parameters.
  void InnerGetSamplePoints(double approxEps, KcArray<KcGePoint2d>& points, KcArray<double>& params) const;
  //! Appends the kernel's sample points of [from, to] and their parameters; nothing on a kernel error.
  void InnerGetSamplePoints(double from, double to, double approxEps, KcArray<KcGePoint2d>& points,
                            KcArray<double>& params) const;
  //! The axis-aligned box of the curve.
  KcGeBoundBlock2d orthoBoundBlock() const;

 protected:
  explicit KcGeCurve2d(KcGe::EntityId id, void* kernelObject = nullptr) : KcGeEntity2d(id, kernelObject) {}
  KcGeCurve2d(const KcGeCurve2d& other) = default;
  KcGeCurve2d& operator=(const KcGeCurve2d& other) = default;

 private:
  friend class KcGeCurve2dAccess;
  //! The curve-library curve of an arc, elliptical arc, segment or polyline (owned by the caller);
  //! null for the other kinds.
  CCurve* toGeoCurve() const;
  //! The curve-library NURBS of a NURBS handle (owned by the caller); null otherwise or on failure.
  CNURBS* toGeoNurbs() const;
  //! hasStartPoint (`start` true) or hasEndPoint.
  bool hasEndPointAt(bool start, KcGePoint2d& point) const;
};
