// Crossings of a ray or an unbounded line with a NURBS curve: the straight curve clipped to the curve's
// box and handed to the segment-NURBS pair.
#include "curves/CRayNURBS.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves/CBezierSpans.h"
#include "curves/CCurve.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CLine.h"
#include "curves/CLineArcNURBS.h"
#include "curves/CNURBS.h"
#include "curves/CRealArray.h"
#include "curves/CSpanSubdivision.h"

namespace {

// The box is widened by this share of its size beyond the tolerance, so that a crossing at its edge lies
// well inside the clipped segment (the segment's own ends are no ends of the straight curve).
constexpr double kClipMarginFraction = 1e-6;

// The box that holds the NURBS curve over its interval: its control points' when they hold it, else its
// Bezier pieces' (a curve taken past its end knots, or rational with a weight that is not positive).
bool curveBox(const CNURBS& curve, C3Point* low, C3Point* high) {
  if (controlPointBox(curve, low, high)) return true;
  std::vector<CBezierSpan> pieces;
  return bezierPieces(curve, &pieces) && piecesBox(pieces, low, high) &&
         std::isfinite(low->x + low->y + low->z + high->x + high->y + high->z);
}

// Narrows [*from, *to] to the parameters whose coordinate o + t d lies in [low, high].
bool clipAxis(double o, double d, double low, double high, double* from, double* to) {
  if (d == 0.0) return o >= low && o <= high;
  double a = (low - o) / d;
  double b = (high - o) / d;
  if (a > b) std::swap(a, b);
  *from = std::max(*from, a);
  *to = std::min(*to, b);
  return *from <= *to;
}

}  // namespace

bool clipToBox(const C3Point& origin, const C3Point& direction, double start, double end, const C3Point& low,
               const C3Point& high, double margin, double* from, double* to) {
  if (direction.x == 0.0 && direction.y == 0.0 && direction.z == 0.0) return false;
  *from = start;
  *to = end;
  return clipAxis(origin.x, direction.x, low.x - margin, high.x + margin, from, to) &&
         clipAxis(origin.y, direction.y, low.y - margin, high.y + margin, from, to) &&
         clipAxis(origin.z, direction.z, low.z - margin, high.z + margin, from, to) && std::isfinite(*from) &&
         std::isfinite(*to);
}

CRayNURBS::CRayNURBS(const CCurve* first, const CCurve* second, int32_t swapped) : CCurvePair(first, second, swapped) {}

CRayNURBS::~CRayNURBS() = default;

const std::vector<CBezierSpan>* CRayNURBS::spansOf(const CCurve* curve) const {
  if (m_clipped == nullptr || curve != m_second) return nullptr;
  return m_clipped->spansOf(m_second);
}

int32_t CRayNURBS::intersect(CRealArray* list1, CRealArray* list2, double tolerance) const {
  list1->removeAll();
  list2->removeAll();
  m_apart = false;
  m_clipped.reset();
  m_segment.reset();
  const auto* nurbs = static_cast<const CNURBS*>(m_second);
  C3Point low;
  C3Point high;
  C3Point origin;
  C3Point direction;
  if (!curveBox(*nurbs, &low, &high) || m_first->evaluateTangent(0.0, &origin, &direction) != kGeoOk) {
    return intersectBySeeds(list1, list2, tolerance);
  }
  const double size = C3Point::distance(low, high);
  const double margin = tolerance + kClipMarginFraction * size;
  double from = 0.0;
  double to = 0.0;
  if (!std::isfinite(margin) || (direction.x == 0.0 && direction.y == 0.0 && direction.z == 0.0)) {
    return intersectBySeeds(list1, list2, tolerance);
  }
  if (!clipToBox(origin, direction, m_first->startParam(), m_first->endParam(), low, high, margin, &from, &to)) {
    // The straight curve passes the widened box by: it lies further than the tolerance from the curve.
    m_apart = true;
    return kGeoOk;
  }
  return intersectClipped(from, to, list1, list2, tolerance);
}

int32_t CRayNURBS::intersectClipped(double from, double to, CRealArray* list1, CRealArray* list2,
                                    double tolerance) const {
  C3Point start;
  C3Point end;
  if (m_first->evaluatePoint(from, &start) != kGeoOk || m_first->evaluatePoint(to, &end) != kGeoOk) {
    return intersectBySeeds(list1, list2, tolerance);
  }
  m_segment = std::make_unique<CLine>(start, end);
  m_clipped = std::make_unique<CLineArcNURBS>(m_segment.get(), m_second, 0);
  CRealArray onSegment;
  CRealArray onCurve;
  const int32_t found = m_clipped->intersect(&onSegment, &onCurve, tolerance);
  m_apart = m_clipped->curvesApart();
  const double span = to - from;
  for (int32_t i = 0; i < onSegment.count() && i < onCurve.count(); ++i) {
    // The segment's fraction is the straight curve's parameter over [from, to]; one more solve on the
    // pair's own curves makes it the crossing of the straight curve itself.
    double t1 = from + span * onSegment[i];
    double t2 = onCurve[i];
    double s1 = 0.0;
    double s2 = 0.0;
    if (solveIntersection(*this, t1, t2, &s1, &s2, tolerance) == kGeoOk) {
      t1 = s1;
      t2 = s2;
    } else if (m_first->normalizeParam(&t1) == 0) {
      continue;
    }
    const int32_t status = addIntersection(t1, t2, m_swapped, list1, list2);
    if (status != kGeoOk) return status;
  }
  return found;
}
