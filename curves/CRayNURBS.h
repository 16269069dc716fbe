// A ray or an unbounded line and a NURBS curve. The straight curve is clipped to the NURBS curve's box
// (its control points' box, or its Bezier pieces' box when the control points need not hold it), widened
// by a margin; the segment left is met with the curve by the segment-NURBS pair (CLineArcNURBS), and each
// crossing found, its segment parameter mapped back onto the straight curve, is solved once more on the
// pair's own curves.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "curves/C3Point.h"
#include "curves/CCurvePair.h"

class CLine;
class CLineArcNURBS;

class CRayNURBS : public CCurvePair {
 public:
  // The first curve a ray (CRay) or an unbounded line (CUnboundedLine), the second a NURBS curve.
  CRayNURBS(const CCurve* first, const CCurve* second, int32_t swapped);
  ~CRayNURBS() override;
  // The seeded search of every pair when the straight curve has no direction or the box is not finite.
  int32_t intersect(CRealArray* list1, CRealArray* list2, double tolerance) const override;
  // The NURBS curve's pieces once the clipped segment's pair has formed them; the straight curve has none.
  const std::vector<CBezierSpan>* spansOf(const CCurve* curve) const override;
  bool curvesApart() const override { return m_apart; }

 private:
  // Meets the clipped segment [from, to] of the straight curve with the NURBS curve.
  int32_t intersectClipped(double from, double to, CRealArray* list1, CRealArray* list2, double tolerance) const;

  mutable std::unique_ptr<CLine> m_segment;
  mutable std::unique_ptr<CLineArcNURBS> m_clipped;
  mutable bool m_apart = false;
};

// The parameters [*from, *to] of origin + t direction, t in [start, end], that lie in the box widened by
// margin; false when none do or the direction is zero.
bool clipToBox(const C3Point& origin, const C3Point& direction, double start, double end, const C3Point& low,
               const C3Point& high, double margin, double* from, double* to);
