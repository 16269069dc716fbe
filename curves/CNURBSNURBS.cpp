// Crossings of two NURBS curves by subdivision of their Bezier pieces.
#include "curves/CNURBSNURBS.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves/CBezierSpans.h"
#include "curves/CCurve.h"
#include "curves/CGeoStatus.h"
#include "curves/CNURBS.h"
#include "curves/CRealArray.h"
#include "curves/CSpanSubdivision.h"

namespace {

// Boxes are widened by this share of the pair's size beyond the tolerance (rounding of the pieces).
constexpr double kBoxMarginFraction = 1e-12;

// The boxes of the two control polygons lie apart: the curves cannot meet, and no piece needs forming.
bool controlBoxesApart(const CNURBS& first, const CNURBS& second, double tolerance) {
  C3Point low1;
  C3Point high1;
  C3Point low2;
  C3Point high2;
  if (!controlPointBox(first, &low1, &high1) || !controlPointBox(second, &low2, &high2)) return false;
  const C3Point low(std::min(low1.x, low2.x), std::min(low1.y, low2.y), std::min(low1.z, low2.z));
  const C3Point high(std::max(high1.x, high2.x), std::max(high1.y, high2.y), std::max(high1.z, high2.z));
  const double margin = tolerance + kBoxMarginFraction * C3Point::distance(low, high);
  return low1.x > high2.x + margin || low2.x > high1.x + margin || low1.y > high2.y + margin ||
         low2.y > high1.y + margin || low1.z > high2.z + margin || low2.z > high1.z + margin;
}

}  // namespace

CNURBSNURBS::~CNURBSNURBS() = default;

int32_t CNURBSNURBS::intersect(CRealArray* list1, CRealArray* list2, double tolerance) const {
  list1->removeAll();
  list2->removeAll();
  const auto* first = static_cast<const CNURBS*>(m_first);
  const auto* second = static_cast<const CNURBS*>(m_second);
  m_formed = false;
  m_apart = controlBoxesApart(*first, *second, tolerance);
  if (m_apart) return kGeoOk;
  m_formed = bezierPieces(*first, &m_pieces1) && bezierPieces(*second, &m_pieces2);
  if (!m_formed) return intersectBySeeds(list1, list2, tolerance);
  // A curve taken past its end knots may run far off there: its scale is that of its control points.
  CScaleBox own1;
  CScaleBox own2;
  const bool past1 = farReachingScale(*first, &own1);
  const bool past2 = farReachingScale(*second, &own2);
  const double size = piecesPairSize(m_pieces1, past1 ? &own1 : nullptr, m_pieces2, past2 ? &own2 : nullptr);
  if (!std::isfinite(size)) return intersectBySeeds(list1, list2, tolerance);
  const CSpanParams linear;
  return subdividePieces(*this, m_pieces1, linear, m_pieces2, linear, size, tolerance, list1, list2);
}
