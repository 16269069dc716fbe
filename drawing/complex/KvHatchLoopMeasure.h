// The exact measure of one hatch loop: its signed area (counter-clockwise positive) and its length,
// taken from the loop's own geometry rather than from a flattening at the view's resolution. Straight
// pieces and circular and elliptical arcs are measured in closed form (an ellipse's length by
// Gauss-Legendre quadrature of its speed), splines by Gauss-Legendre quadrature span by span. The
// outline is a fine polygon of the loop, good enough to tell which loops lie inside which.
#pragma once

#include "drawing/complex/KcDbHatchImp.h"

#include "geometry/KcGePoint2d.h"

struct KvHatchLoopMeasure {
  double signedArea = 0.0;
  double length = 0.0;
  //! Closed by repeating its first point.
  KcArray<KcGePoint2d> outline;
};

//! False when the loop has no extent to measure (fewer than three distinct outline points) or holds an
//! edge of an unknown type.
bool KvMeasureHatchLoop(const HatchLoop& loop, KvHatchLoopMeasure& out);
