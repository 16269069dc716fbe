// KcGeNurbCurve2d: the 2D NURBS handle (entity id 36). The definition lives in the kernel curve; the fit
// data (the points the curve was fitted through, end tangents, fit tolerance) in a record of its own,
// because the kernel curve is rebuilt from control points.
#pragma once

#include "geometry/KcArray.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGeSplineEnt2d.h"
#include "geometry/KcGeTol.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KvGeExport.h"

#include <cstdint>

class KcGeNurbCurve2dImp;

class KVGE52_API KcGeNurbCurve2d : public KcGeSplineEnt2d {
 public:
  //! An empty curve without fit data.
  KcGeNurbCurve2d();
  //! Adopts the kernel curve (ownership passes to the handle), or a default one for null.
  explicit KcGeNurbCurve2d(void* kernelObject);
  KcGeNurbCurve2d(const KcGeNurbCurve2d& other);
  KcGeNurbCurve2d& operator=(const KcGeNurbCurve2d& other);
  ~KcGeNurbCurve2d() override;

  //! The kernel curve, the fit points (as points) and the tangents (linear part) are transformed.
  KcGeNurbCurve2d& transformBy(const KcGeMatrix2d& matrix);
  //! The definition; knots, control points and weights are appended to the caller's arrays.
  void getDefinitionData(int32_t& degree, bool& rational, bool& periodic, KcArray<double>& knots,
                         KcArray<KcGePoint2d>& controlPoints, KcArray<double>& weights, double& knotTolerance) const;
  //! Sets the kernel curve (knot tolerance 1e-9); the fit data is not touched. Data the kernel refuses
  //! leaves the curve unchanged.
  KcGeNurbCurve2d& set(int32_t degree, const KcArray<double>& knots, const KcArray<KcGePoint2d>& controlPoints,
                       const KcArray<double>& weights, bool periodic = false);
  //! A uniform B-spline (degree min(count − 1, 3)) with the points as its control polygon; false for
  //! fewer than 3 points.
  bool set(const KcArray<KcGePoint2d>& points);
  //! The fit points (replacing the array's contents), the fit tolerance in both members of `tol`,
  //! whether both tangents are given, and the tangents; true with at least 2 fit points.
  bool getFitData(KcArray<KcGePoint2d>& points, KcGeTol& tol, bool& tangentsGiven, KcGeVector2d& startTangent,
                  KcGeVector2d& endTangent) const;
  //! Stores the fit data; with `build` the curve is first rebuilt as the clamped cubic through the points
  //! (a failed fit leaves curve and fit data unchanged).
  KcGeNurbCurve2d& setFitData(const KcArray<KcGePoint2d>& points, const KcGeVector2d& startTangent,
                              const KcGeVector2d& endTangent, const KcGeTol& tol, bool closed, bool build);

 private:
  KcGeNurbCurve2dImp* m_pNurbImp = nullptr;
};
