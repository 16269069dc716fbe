// Two elliptical arcs: two circles by the triangle of centres and radii, a circle and an ellipse by a
// quartic; the rest by seeded solves.
#pragma once

#include "curves/CCurvePair.h"

class CPointArray;

class CEllipArcEllipArc : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;
  ~CEllipArcEllipArc() override;
  // -1 for arcs in parallel but distinct planes.
  int32_t intersect(CRealArray* list1, CRealArray* list2, double tolerance) const override;
};

// The points (x, y, 0) common to two axis-aligned ellipses given by centre and semi-axes along x and y.
int32_t intersectAlignedEllipses(double cx1, double cy1, double ax1, double ay1, double cx2, double cy2, double ax2,
                                 double ay2, CPointArray* points);
