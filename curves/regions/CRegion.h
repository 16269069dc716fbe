// A set of loops (paths) that answers whether a point lies outside, on or inside it. Containment counts
// ray crossings over every loop alike, so a point inside a hole is outside the region.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CGeoObjectArray.h"

class CPath;

class CRegion : public CGeoObjectArray {
 public:
  enum : int32_t { kOutside = 0, kOnLoop = 1, kInside = 2 };

  CRegion();
  ~CRegion() override;

  CPath* pathAt(int32_t index) const;
  // *result kOutside, kOnLoop or kInside; always status 0. The tolerance is raised to at least 1e-6.
  // A point on a loop reads as inside when the crossing count over the loops is odd.
  int32_t contains(const C3Point& point, double tolerance, int32_t* result) const;
  // The parity of the crossings of a random ray from the point with every loop; another random ray is
  // tried when one passes an end point or touches a curve, up to `tries` rays. The last failure is
  // returned when every ray failed.
  int32_t crossingParity(const C3Point& point, int32_t tries, int32_t* parity) const;
};
