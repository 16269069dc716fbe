// Two NURBS curves: Bezier subdivision with box culling. Each knot interval of each curve is a Bezier
// piece; pairs of pieces whose boxes meet are halved until both are flat, and where the chords of two
// flat pieces come within their flatness a two-curve solve on the curves themselves gives the crossing.
#pragma once

#include <vector>

#include "curves/CBezierSpans.h"
#include "curves/CCurvePair.h"

class CNURBSNURBS : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;
  ~CNURBSNURBS() override;
  // The seeded search of every pair for curves whose Bezier pieces cannot be formed.
  int32_t intersect(CRealArray* list1, CRealArray* list2, double tolerance) const override;
  const std::vector<CBezierSpan>* spansOf(const CCurve* curve) const override;
  bool curvesApart() const override { return m_apart; }

 private:
  // Formed by intersect, kept for the end-point contacts asked next.
  mutable std::vector<CBezierSpan> m_pieces1;
  mutable std::vector<CBezierSpan> m_pieces2;
  mutable bool m_formed = false;
  // Set by intersect when the boxes of the control points lie apart.
  mutable bool m_apart = false;
};
