// Two elliptical arcs: two circles by the triangle of centres and radii, a circle and an ellipse by a
// quartic, two ellipses of one plane by seeded solves in the first one's frame; the rest (arcs in
// planes that cross) by seeded solves on the arcs themselves.
#pragma once

#include "curves/CCurvePair.h"

class CPointArray;

class CEllipArcEllipArc : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;
  ~CEllipArcEllipArc() override;
  // kGeoNotSupported for arcs in parallel but distinct planes.
  int32_t intersect(CRealArray* list1, CRealArray* list2, double tolerance) const override;

 private:
  // Two non-circular arcs of one plane.
  int32_t intersectEllipses(CRealArray* list1, CRealArray* list2, double tolerance) const;
};

// The points (x, y, 0) common to two axis-aligned ellipses given by centre and semi-axes along x and y.
int32_t intersectAlignedEllipses(double cx1, double cy1, double ax1, double ay1, double cx2, double cy2, double ax2,
                                 double ay2, CPointArray* points);
