// Point and vector arithmetic with the library's tolerances.
#include "curves/C3Point.h"

#include <cmath>
#include <cstring>

#include "curves/CGeoConstants.h"
#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"

// Implements vector arithmetic and the planar sine, angle and collinearity tests built on it. A
// null normal or axis resolves to the z axis in this constructor; turnAbout and crossDot depend on
// that, and angleTo and isCollinear inherit it through crossDot. Tests on near-zero input answer
// with a status or a fixed result instead of dividing.
C3Point::C3Point(const C3Point* vector) : x(0.0), y(0.0), z(1.0) {
  if (vector != nullptr) *this = *vector;
}

C3Point C3Point::operator/(double s) const {
  const double r = 1.0 / s;
  return {x * r, y * r, z * r};
}

C3Point& C3Point::operator+=(const C3Point& b) {
  x += b.x;
  y += b.y;
  z += b.z;
  return *this;
}

C3Point& C3Point::operator-=(const C3Point& b) {
  x -= b.x;
  y -= b.y;
  z -= b.z;
  return *this;
}

C3Point& C3Point::operator*=(double s) {
  x *= s;
  y *= s;
  z *= s;
  return *this;
}

C3Point& C3Point::operator/=(double s) {
  const double r = 1.0 / s;
  return *this *= r;
}

C3Point C3Point::cross(const C3Point& b) const { return {y * b.z - z * b.y, b.x * z - b.z * x, x * b.y - y * b.x}; }

int32_t C3Point::normalize() {
  const double len = std::sqrt(x * x + y * y + z * z);
  // The raw root is used because length() already answers 0 below about 3.2e-8, which would reject
  // vectors that this 1e-9 limit accepts.
  if (len <= kGeoParamTol) return kGeoZeroVector;
  *this /= len;
  return kGeoOk;
}

void C3Point::turnAbout(const C3Point* axis) { *this = C3Point(axis).cross(*this); }

int32_t C3Point::isEqualTo(const C3Point& b) const { return isEqualTo(b, kGeoParamTol); }

int32_t C3Point::isEqualTo(const C3Point& b, double tolerance) const {
  return std::fabs(x - b.x) < tolerance && std::fabs(y - b.y) < tolerance && std::fabs(z - b.z) < tolerance ? 1 : 0;
}

void C3Point::rotateRandomly() {
  // c is the cosine, between -0.5 and 0.5, and s the positive sine, which keeps the turn between
  // 60 and 120 degrees; z is untouched.
  const double c = CGeoRandom::rand() / static_cast<double>(CGeoRandom::kMax) - 0.5;
  const double s = std::sqrt(1.0 - c * c);
  const double nx = c * x - s * y;
  const double ny = c * y + s * x;
  x = nx;
  y = ny;
}

int32_t C3Point::writeTo(uint8_t** cursor) const {
  const double values[3] = {x, y, z};
  std::memcpy(*cursor, values, sizeof(values));
  *cursor += sizeof(values);
  return kGeoOk;
}

double C3Point::tripleProduct(const C3Point& a, const C3Point& b, const C3Point& c) { return a.cross(b).dot(c); }

double C3Point::crossDot(const C3Point& a, const C3Point& b, const C3Point* normal) {
  return tripleProduct(a, b, C3Point(normal));
}

int32_t C3Point::angleTo(const C3Point& a, const C3Point& b, double* angle, const C3Point* normal) {
  const double sinTerm = crossDot(a, b, normal);
  const double cosTerm = a.dot(b);
  // Both terms grow with the lengths of a and b, so very short vectors end here too. Otherwise
  // atan2 needs no normalised input: (2, 0, 0) to (0, 3, 0) gives terms 6 and 0, hence pi/2.
  if (std::fabs(cosTerm) <= kGeoParamTol && std::fabs(sinTerm) <= kGeoParamTol) {
    *angle = 0.0;
    return kGeoZeroVector;
  }
  *angle = std::atan2(sinTerm, cosTerm);
  return kGeoOk;
}

int32_t C3Point::isCollinear(const C3Point& p, const C3Point& q, const C3Point& r, double tolerance) {
  const C3Point d = q - p;
  const double len = d.length();
  if (len <= tolerance) return 1;
  // In XY the cross product is len times the distance of r from the line, so scaling the limit by
  // len avoids a division. With p (0, 0), q (10, 0) and tolerance 0.01, r (5, 0.015) gives 0.15
  // against 0.2 and counts as collinear.
  return std::fabs(crossDot(d, r - p, nullptr)) <= 2.0 * tolerance * len ? 1 : 0;
}
