// Axis-aligned box of the curve library, with the interval-overlap and parallelogram tests that
// boolean and hatch code run on boxes.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CGeoConstants.h"

class CTransform;

class CExtents {
 public:
  // Empty: every minimum the largest double and every maximum its negative, so the first point sets all.
  CExtents() = default;

  void reset();
  void addPoint(const C3Point& point);
  // The point is mapped first when a transform is given.
  void addTransformedPoint(const C3Point& point, const CTransform* transform);
  void merge(const CExtents& other);
  // Every minimum lowered and every maximum raised by margin.
  void inflate(double margin);
  // 1 when the x and y intervals (and, unless planar, the z intervals) overlap within 1e-6.
  int32_t overlaps(const CExtents& other, bool planar) const;
  // 1 when the point lies strictly inside in x and y (and, unless planar, z); a face is outside.
  int32_t containsStrictly(const C3Point& point, bool planar) const;

  // 0 when the intervals are more than 1e-6 apart, else 1.
  static int32_t intervalsOverlap(double lowA, double highA, double lowB, double highB);
  // P against the parallelogram with corner B and edges B->A and B->C in XY: 0 outside, 1 inside,
  // 2 within tolerance of one pair of opposite edges, 3 of both (a corner). A degenerate figure is
  // taken as a segment (the missing edge across it) or, with both edges missing, as a point.
  static int32_t classifyInParallelogram(const C3Point& p, const C3Point& a, const C3Point& b, const C3Point& c,
                                         double tolerance);

  double minX = kGeoMaxDouble;
  double maxX = -kGeoMaxDouble;
  double minY = kGeoMaxDouble;
  double maxY = -kGeoMaxDouble;
  double minZ = kGeoMaxDouble;
  double maxZ = -kGeoMaxDouble;
};
