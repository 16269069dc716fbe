// A plane: origin, unit normal N and unit in-plane x axis U (y axis V = N x U), with its world-to-plane
// map cached.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CAffine.h"
#include "curves/CSurface.h"

class CPlane : public CSurface {
 public:
  // The x axis defaults to the world x axis; an x direction along the normal is replaced by the world
  // y axis, and any other is made perpendicular to the normal.
  CPlane(const C3Point& origin, const C3Point& normal, const C3Point* xDirection);
  // Through the world origin, default x axis.
  explicit CPlane(const C3Point& normal);
  CPlane(const CPlane& other);
  CPlane& operator=(const CPlane&) = delete;
  ~CPlane() override;

  CSurface* clone() const override;
  int32_t typeCode() const override;  // 0
  // Origin as a point, N and U as vectors (not renormalised); drops the cached map.
  int32_t transformBy(const CTransform& transform) override;
  int32_t transformedCopy(const CTransform& transform, CSurface** out) const override;
  // origin + u U + v V.
  int32_t pointAt(double u, double v, C3Point* out) const override;
  int32_t projectPoint(const C3Point& point, C3Point* foot, C3Point* coordinates) const override;
  using CSurface::intersectLine;
  int32_t intersectLine(const C3Point& start, const C3Point& direction, double* value) const override;
  // kGeoNotSupported when the direction is parallel to the plane (|direction . N| <= 1e-9); otherwise the point
  // where the line through point along direction meets the plane (the orthogonal foot for a direction
  // within 5e-6 rad of N).
  int32_t projectAlong(const C3Point& point, const C3Point& direction, C3Point* out,
                       bool keepPlaneCoordinates) const override;
  // Projection of the vector's tip minus projection of the world origin.
  int32_t projectVectorAlong(const C3Point& vector, const C3Point& direction, C3Point* out,
                             bool keepPlaneCoordinates) const override;
  // Same type, origins within 1e-9 per coordinate, N and U exactly equal.
  int32_t isEqual(const CSurface& other) const override;
  double signedDistance(const C3Point& point) const override;

  // Copies the world-to-plane map, building the cache first. kGeoTooSmall for a degenerate frame.
  int32_t worldToPlane(CAffine* out) const;
  // Which coordinate plane this is: 0 XY (x along X), 1 YZ (x along Y), 2 ZX (x along Z), 3 any other
  // or not through the world origin.
  int32_t principalCase() const;

  const C3Point& origin() const { return m_origin; }
  const C3Point& normal() const { return m_normal; }
  const C3Point& xAxis() const { return m_xAxis; }
  C3Point yAxis() const;

 private:
  // The plane-to-world frame (origin; U, V, N).
  CAffine frame() const;
  int32_t buildCache() const;

  C3Point m_origin;
  C3Point m_normal;
  C3Point m_xAxis;
  mutable CAffine m_worldToPlane;
  mutable bool m_cacheValid = false;
};
