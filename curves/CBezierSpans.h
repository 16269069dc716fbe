// The Bezier spans of a NURBS curve (one per knot interval, homogeneous control points) with the box and
// flatness of each, for subdivision searches that cull by boxes.
#pragma once

#include <cstdint>
#include <vector>

#include "curves/C3Point.h"
#include "curves/CKnots.h"

class CNURBS;

struct CBezierSpan {
  int32_t degree = 0;
  double from = 0.0;  // the span's interval on its curve
  double to = 0.0;
  double points[CKnots::kMaxDegree + 1][4] = {};  // (w x, w y, w z, w)
  // The box of the Euclidean control points, which holds the span (the weights being positive).
  C3Point low;
  C3Point high;
  double size = 0.0;  // the diagonal of the box
  // The largest distance of a Euclidean control point from the chord: the span lies that near it.
  double flatness = 0.0;
  // The least cosine between an edge of the Euclidean control polygon and the chord (-1 for a chord of
  // zero length). Every tangent of the span lies in the cone of the edges (rational spans too, the
  // weights being positive), so near 1 the span turns little.
  double coneCos = -1.0;

  C3Point pointAt(int32_t i) const;
  // The point and the derivative by the fraction at fraction u (de Casteljau); false where the weight
  // is not positive.
  bool evaluate(double u, C3Point* point, C3Point* derivative) const;
  // Box and flatness from the control points; false for a weight that is not positive.
  bool update();
  // The two halves at the middle parameter (de Casteljau), each updated.
  bool halve(CBezierSpan* left, CBezierSpan* right) const;
  // The two halves' control points and intervals only (no box, flatness or cone).
  void split(CBezierSpan* left, CBezierSpan* right) const;
};

// The spans of the curve over its interval, in order, one per knot interval it meets. False when one
// cannot be formed: the knots or points are missing, the interval lies too many periods away, or a
// weight is not positive.
bool bezierSpans(const CNURBS& curve, std::vector<CBezierSpan>* spans);

// The pieces that searches cull by boxes: the spans of bezierSpans, except that a span past an open
// curve's end knots whose weights are not all positive (a rational curve's weight changing sign there)
// comes in parts with positive weights, the same curve, and a sliver about a zero of the weight, where the
// curve runs off to infinity far beyond its own size, is left out. False when a span cannot be formed or
// the curve comes back from such a sliver too near.
bool bezierPieces(const CNURBS& curve, std::vector<CBezierSpan>* pieces);

// The box of the curve's Euclidean control points, which holds the curve over its interval (the weights
// being positive). False when it need not: an open curve taken past its end knots, a weight that is not
// positive, no points.
bool controlPointBox(const CNURBS& curve, C3Point* low, C3Point* high);

// The box of the Euclidean control points of positive weight, whatever the curve's interval; false for
// none.
bool positiveControlPointBox(const CNURBS& curve, C3Point* low, C3Point* high);

// False only when no span comes within `distance` of the point: spans are halved while their boxes,
// widened by it, hold the point, until they are flat within `flat` and their chords tell.
bool spansMayPassWithin(const std::vector<CBezierSpan>& spans, const C3Point& point, double distance, double flat);

// The nearest points of segments a0-a1 and b0-b1: *sa, *sb their fractions; returns the distance.
double segmentsDistance(const C3Point& a0, const C3Point& a1, const C3Point& b0, const C3Point& b1, double* sa,
                        double* sb);
