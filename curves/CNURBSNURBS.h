// Two NURBS curves: Bezier subdivision with box culling. Each knot interval of each curve is a Bezier
// piece; pairs of pieces whose boxes meet are halved until both are flat, and where the chords of two
// flat pieces come within their flatness a two-curve solve on the curves themselves gives the crossing.
#pragma once

#include "curves/CSpanSubdivision.h"

class CNURBSNURBS : public CPiecesPair {
 public:
  using CPiecesPair::CPiecesPair;
  ~CNURBSNURBS() override;
  // The seeded search of every pair for curves whose Bezier pieces cannot be formed.
  int32_t intersect(CRealArray* list1, CRealArray* list2, double tolerance) const override;
};
