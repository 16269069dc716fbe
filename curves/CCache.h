// Receiver of tessellated points: curves deliver their points (and, for rays, the ray itself) to it.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CGeoObject.h"

class CCache : public CGeoObject {
 public:
  // Half-width of the working square that rays are clipped to.
  static constexpr double kSquareHigh = 32767.0;
  static constexpr double kSquareLow = -32768.0;

  CCache() = default;
  ~CCache() override;

  // Unused slot, kept so the receiver's operations keep their places: -1.
  virtual int32_t unused1();
  // Delivers the point where the ray from origin along direction leaves the working square, with
  // parameter 0. A direction component within 1e-9 of 0 counts as reaching the bound at 32767.
  virtual int32_t addRay(const C3Point& origin, const C3Point& direction);
  // kGeoNotSupported in the base: a receiver that keeps nothing.
  virtual int32_t addPoint(const C3Point& point, double param);
  // addPoint with parameter 0.
  virtual int32_t addPointOnly(const C3Point& point);
  virtual int32_t unused5();
  virtual int32_t unused6();
  // Nonzero when the first point of a tessellation is not to be delivered (1 in the base).
  virtual int32_t skipsFirstPoint() const;
};
