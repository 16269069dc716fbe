// Bezier subdivision with box culling of the pieces of two curves: pairs of pieces whose boxes meet are
// halved until both are flat, and where the chords of two flat pieces come within their flatness a
// two-curve solve on the curves themselves gives the crossing. Two NURBS curves meet so, and lines and
// arcs against NURBS curves (the line one straight piece, the arc rational quadratic ones).
#pragma once

#include <cstdint>
#include <vector>

#include "curves/C3Point.h"
#include "curves/CBezierSpans.h"
#include "curves/CCurvePair.h"

class CNURBS;
class CRealArray;

// A pair whose intersect forms both curves' Bezier pieces: it keeps them for the end-point contacts
// asked next, and whether the curves' boxes lay apart.
class CPiecesPair : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;
  ~CPiecesPair() override;
  const std::vector<CBezierSpan>* spansOf(const CCurve* curve) const override;
  bool curvesApart() const override { return m_apart; }

 protected:
  // Formed by intersect.
  mutable std::vector<CBezierSpan> m_pieces1;
  mutable std::vector<CBezierSpan> m_pieces2;
  mutable bool m_formed = false;
  // Set by intersect when the curves' boxes lie apart.
  mutable bool m_apart = false;
};

// How a fraction of a piece maps to its curve's parameter, for the seed of a solve.
class CSpanParams {
 public:
  virtual ~CSpanParams();
  // Linear over the piece's interval (NURBS curves and lines).
  virtual double paramAt(const CBezierSpan& piece, double u) const;
};

// The box round all the pieces; false for none.
bool piecesBox(const std::vector<CBezierSpan>& pieces, C3Point* low, C3Point* high);

struct CScaleBox {
  C3Point low;
  C3Point high;
};

// The diagonal of the box round both curves' pieces, the scale of the search; a curve that may run far
// off past its end knots gives its own box in place of its pieces' (ownA, ownB; null for none). 0 when a
// list is empty.
double piecesPairSize(const std::vector<CBezierSpan>& a, const CScaleBox* ownA, const std::vector<CBezierSpan>& b,
                      const CScaleBox* ownB);

// True when the curve is open and taken past its end knots, where it may run far off (and then towards a
// zero of its weight); *own is then the box of its control points of positive weight, its scale.
bool farReachingScale(const CNURBS& curve, CScaleBox* own);

// Appends the crossings of the pair's curves found by subdividing every pair of their pieces (pieces1 of
// the pair's first curve, pieces2 of its second). kGeoOk, or the first failing status of an append.
int32_t subdividePieces(const CCurvePair& pair, const std::vector<CBezierSpan>& pieces1, const CSpanParams& params1,
                        const std::vector<CBezierSpan>& pieces2, const CSpanParams& params2, double size,
                        double tolerance, CRealArray* list1, CRealArray* list2);
