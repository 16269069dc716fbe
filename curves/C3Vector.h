// A three-component CVector, convertible to and from the plain C3Point.
#pragma once

#include <cstdint>
#include <memory>

#include "curves/C3Point.h"
#include "curves/CVector.h"

class C3Vector : public CVector {
 public:
  // (0, 0, 0). *status (optional) receives kGeoOk or kGeoOutOfMemory; on kGeoOutOfMemory the vector is empty.
  explicit C3Vector(int32_t* status = nullptr);
  C3Vector(double x, double y, double z, int32_t* status = nullptr);
  explicit C3Vector(const C3Point& point, int32_t* status = nullptr);
  ~C3Vector() override;

  double x() const { return component(0); }
  double y() const { return component(1); }
  double z() const { return component(2); }
  C3Point toPoint() const { return {x(), y(), z()}; }

  // A negated copy; null when memory runs out.
  std::unique_ptr<C3Vector> negated() const;
  // A new vector this x other over the first three components; null when memory runs out.
  std::unique_ptr<C3Vector> cross(const CVector& other) const;
};

// The point reached from p along v.
C3Point operator+(const C3Vector& v, const C3Point& p);
