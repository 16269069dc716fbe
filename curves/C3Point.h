// The curve library's one point-and-vector value: three doubles, copied by value.
#pragma once

#include <cmath>
#include <cstdint>

class C3Point {
 public:
  static constexpr double kLengthSquaredFloor = 1e-15;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr C3Point() = default;
  constexpr C3Point(double px, double py, double pz) : x(px), y(py), z(pz) {}
  // A copy of *vector, or the z axis (0, 0, 1) for null: how optional normals are resolved.
  explicit C3Point(const C3Point* vector);

  C3Point operator+(const C3Point& b) const { return {x + b.x, y + b.y, z + b.z}; }
  C3Point operator-(const C3Point& b) const { return {x - b.x, y - b.y, z - b.z}; }
  C3Point operator*(double s) const { return {x * s, y * s, z * s}; }
  // Multiplies by the reciprocal, formed once; a zero divisor is the caller's to avoid.
  C3Point operator/(double s) const;
  C3Point& operator+=(const C3Point& b);
  C3Point& operator-=(const C3Point& b);
  C3Point& operator*=(double s);
  C3Point& operator/=(double s);

  C3Point negated() const { return {-x, -y, -z}; }
  double dot(const C3Point& b) const { return x * b.x + y * b.y + z * b.z; }
  C3Point cross(const C3Point& b) const;
  // 0 below a squared length of 1e-15, so round-off dust never counts as a direction.
  double length() const {
    const double squared = x * x + y * y + z * z;
    return squared < kLengthSquaredFloor ? 0.0 : std::sqrt(squared);
  }
  // Divides by the length; kGeoZeroVector and unchanged when the length is at most 1e-9.
  int32_t normalize();
  // In place: this becomes axis x this (null axis: the z axis, a quarter turn counter-clockwise in XY).
  void turnAbout(const C3Point* axis);
  // 1 when every component differs by strictly less than 1e-9 (or the given tolerance).
  int32_t isEqualTo(const C3Point& b) const;
  int32_t isEqualTo(const C3Point& b, double tolerance) const;
  // In XY, turns by a random angle between 60 and 120 degrees counter-clockwise (CGeoRandom).
  void rotateRandomly();
  // Copies the 24 bytes to *cursor and advances it. Returns 0.
  int32_t writeTo(uint8_t** cursor) const;
  static constexpr int32_t byteSize() { return 24; }

  static C3Point scaled(double s, const C3Point& p) { return p * s; }
  static double distance(const C3Point& a, const C3Point& b) { return (a - b).length(); }
  // The determinant of the rows a, b, c: (a x b) . c.
  static double tripleProduct(const C3Point& a, const C3Point& b, const C3Point& c);
  // tripleProduct(a, b, n) with n the z axis for null: the z of a x b for vectors in XY.
  static double crossDot(const C3Point& a, const C3Point& b, const C3Point* normal);
  // Signed angle from a to b about the normal, in -pi..pi; kGeoZeroVector (angle 0) when both the dot and the
  // cross term are within 1e-9 of 0.
  static int32_t angleTo(const C3Point& a, const C3Point& b, double* angle, const C3Point* normal);
  // 1 when r lies within twice the tolerance of the line p-q, measured in XY (or p, q coincide).
  static int32_t isCollinear(const C3Point& p, const C3Point& q, const C3Point& r, double tolerance);
};

inline C3Point operator*(double s, const C3Point& p) { return p * s; }
