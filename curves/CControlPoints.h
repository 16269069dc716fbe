// Control points of a NURBS curve. Every index wraps modulo the count, so -1 is the last point and
// count the first: periodic curves address their points without special cases.
#pragma once

#include <cstdint>
#include <memory>

#include "curves/CPointArray.h"

class CPlane;

class CControlPoints : public CPointArray {
 public:
  CControlPoints();
  // n points (0, 0, 0). *status (optional) receives kGeoOk or kGeoOutOfMemory.
  CControlPoints(int32_t n, int32_t* status);
  CControlPoints(const CPointArray& source, int32_t* status);
  ~CControlPoints() override;

  // i reduced into 0..count-1 (0 for an empty array).
  int32_t wrap(int32_t i) const;
  // The point at the wrapped index; (0, 0, 0) for an empty array.
  C3Point pointAt(int32_t i) const;
  // Stores at the wrapped index and returns it; -1 (nothing stored) for an empty array.
  int32_t setAt(int32_t i, const C3Point& point);
  // insertSlots at the wrapped index.
  int32_t makeRoomAt(int32_t i, int32_t n);
  // True when every point lies within 1e-6 (in direction) of one plane; fewer than four points, or
  // all on one line, are planar.
  bool isPlanar() const;
  // A copy projected onto the plane: along the direction when one is given, else onto a coordinate
  // plane by dropping a coordinate (with keepPlaneCoordinates: the in-plane coordinates as x, y), else
  // along the plane's negated normal. Null when memory runs out or a projection fails.
  std::unique_ptr<CControlPoints> projectedCopy(const CPlane& plane, const C3Point* direction,
                                                bool keepPlaneCoordinates) const;
};
