// MyGePolyline2d: the geometry of a KcGePolyline2d as a curve of the curve library, so that every
// curve-library algorithm runs on it. Vertices and per-segment bulges; a missing bulge counts as 0.
// The polyline parameter is the sum of the spans of the segments before a segment (a straight segment
// spans 1, an arc its included angle) plus the local parameter inside it. Private.
#pragma once

#include "geometry/KcArray.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/MyGePolyline2dCurveSeg.h"

#include "curves/CCurve.h"

#include <cstdint>
#include <memory>

class MyGePolyline2d : public CCurve {
 public:
  MyGePolyline2d() = default;
  MyGePolyline2d(const MyGePolyline2d& other);
  ~MyGePolyline2d() override;

  CCurve* clone() const override;
  double startParam() const override;
  double endParam() const override;
  double period() const override;
  int32_t evaluateTangent(double t, C3Point* point, C3Point* derivative) const override;
  int32_t evaluatePoint(double t, C3Point* point) const override;
  int32_t closestPointTo(const C3Point& point, C3Point* closest, double* param, double* distance, double tolerance,
                         double excluded) const override;
  int32_t closestPointWithEnds(const C3Point& point, C3Point* closest, double* param, double* distance,
                               int32_t skipStart) const override;
  int32_t distanceAtParam(double t, double* distance) const override;
  int32_t paramAtDistance(double distance, double* param) const override;

  //! The segment from vertex i to vertex i + 1; null when there is none.
  std::unique_ptr<MyGePolyline2dCurveSeg> segmentAt(int32_t i) const;
  int32_t segmentCount() const noexcept { return m_vertices.length() > 1 ? m_vertices.length() - 1 : 0; }
  double bulgeAt(int32_t i) const noexcept { return i < m_bulges.length() ? m_bulges[i] : 0.0; }

  //! The piece from parameter a to b as a new polyline; null when a > b.
  std::unique_ptr<MyGePolyline2d> subPolyline(double a, double b) const;

  KcArray<KcGePoint2d> m_vertices;
  KcArray<double> m_bulges;

 private:
  //! Where parameter t lies: the segment index and the local parameter in it. `preferNext` puts a
  //! parameter at a vertex on the following segment.
  bool locateParam(double t, bool preferNext, int32_t* segment, double* local) const;
  //! The span of segment i (0 when it cannot be built).
  double spanOf(int32_t i) const;
  //! The first segment that reaches parameter t (a vertex belongs to the segment it ends), with t in
  //! that segment's parameters; null when there is none.
  std::unique_ptr<MyGePolyline2dCurveSeg> segmentReaching(double t, double* local) const;
};
