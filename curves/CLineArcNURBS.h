// A line segment or an elliptical arc and a NURBS curve. In one XY plane the line's signed distance or the
// conic's implicit equation along each Bezier piece of the NURBS curve is a polynomial in Bernstein form,
// clipped down to its roots (CBernsteinRoots); elsewhere Bezier subdivision with box culling as for two
// NURBS curves (CSpanSubdivision), the segment one straight piece and the arc rational quadratic pieces of
// at most a quarter turn each. Either way the crossings come from the two-curve solve on the curves.
#pragma once

#include <vector>

#include "curves/CSpanSubdivision.h"

class CLineArcNURBS : public CPiecesPair {
 public:
  // The first curve a segment (CLine) or an elliptical arc, the second a NURBS curve.
  using CPiecesPair::CPiecesPair;
  ~CLineArcNURBS() override;
  // The seeded search of every pair when the pieces cannot be formed.
  int32_t intersect(CRealArray* list1, CRealArray* list2, double tolerance) const override;
};

// The pieces of a segment (one, straight) or an elliptical arc (rational quadratic, at most a quarter
// turn each) over the curve's interval; false for another kind of curve or pieces that are not finite.
bool lineOrArcPieces(const CCurve& curve, std::vector<CBezierSpan>* pieces);
