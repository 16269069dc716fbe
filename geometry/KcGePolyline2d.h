// KcGePolyline2d: the polyline handle with bulges (entity id 34). Its kernel polyline stays empty; the
// vertices and bulges live in a curve-library adapter that answers every query.
#pragma once

#include "geometry/KcArray.h"
#include "geometry/KcGeKnotVector.h"
#include "geometry/KcGeLinearEnt2d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KvGeExport.h"

#include <vector>

class MyGePolyline2d;

class KVGE52_API KcGePolyline2d : public KcGeLinearEnt2d {
 public:
  //! No vertices and no bulges.
  KcGePolyline2d();
  //! The vertices, all segments straight.
  explicit KcGePolyline2d(const KcArray<KcGePoint2d>& points);
  //! The vertices; the knot vector's values are the bulges (segment i from vertex i to i + 1).
  KcGePolyline2d(const KcGeKnotVector& bulges, const KcArray<KcGePoint2d>& points);
  KcGePolyline2d(const KcGePolyline2d& other);
  KcGePolyline2d& operator=(const KcGePolyline2d& other);
  ~KcGePolyline2d() override;

  //! Copies the vertices and the bulges out; always true.
  bool GetData(KcArray<KcGePoint2d>& points, KcArray<double>& bulges) const;
  //! The parallel curves at `distance` on the side of `sidePoint` (the other side when `reverseSide`),
  //! appended as new polylines owned by the caller. On failure every polyline in the vector (also any
  //! that was there before) is deleted, the vector emptied, and false returned.
  bool GetOffsetCurves(double distance, KcGePoint3d sidePoint, std::vector<KcGePolyline2d*>& curves,
                       bool reverseSide) const;
  //! The pieces between the parameters, in parameter order, appended and owned by the caller. On
  //! failure the pieces made so far are deleted, the vector emptied, and false returned.
  bool GetSplitCurves(const KcArray<double>& params, std::vector<KcGePolyline2d*>& curves) const;

 private:
  friend class KcGeCurve2d;
  friend class KcGePolylineOffset;

  MyGePolyline2d* m_pPolyline = nullptr;
};
