// Three-component vectors.
#include "curves/C3Vector.h"

#include <new>

#include "curves/CGeoStatus.h"

// Builds three-component vectors on the storage of CVector and computes through plain C3Point
// values. The other constructors delegate to the one taking x, y and z, which fills the components
// once the base exists.
C3Vector::C3Vector(int32_t* status) : C3Vector(0.0, 0.0, 0.0, status) {}

C3Vector::C3Vector(double x, double y, double z, int32_t* status) : CVector(3, status) {
  // Without three components there is no room for the writes below; the base has already reported
  // through status.
  if (m_count != 3) return;
  double* a = items();
  a[0] = x;
  a[1] = y;
  a[2] = z;
}

C3Vector::C3Vector(const C3Point& point, int32_t* status) : C3Vector(point.x, point.y, point.z, status) {}

C3Vector::~C3Vector() = default;

std::unique_ptr<C3Vector> C3Vector::negated() const {
  int32_t status = kGeoOk;
  std::unique_ptr<C3Vector> result(new (std::nothrow) C3Vector(-x(), -y(), -z(), &status));
  // Either the object or its components may fail to allocate; in the second case the unique_ptr
  // frees the object on return.
  if (!result || status != kGeoOk) return nullptr;
  return result;
}

std::unique_ptr<C3Vector> C3Vector::cross(const CVector& other) const {
  const C3Point c = toPoint().cross(C3Point(other.component(0), other.component(1), other.component(2)));
  int32_t status = kGeoOk;
  std::unique_ptr<C3Vector> result(new (std::nothrow) C3Vector(c, &status));
  if (!result || status != kGeoOk) return nullptr;
  return result;
}

C3Point operator+(const C3Vector& v, const C3Point& p) { return v.toPoint() + p; }
