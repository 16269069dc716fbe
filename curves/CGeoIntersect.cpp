// Generic seeded intersection of two curves and the end-point contacts.
#include "curves/CGeoIntersect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "curves/C3Point.h"
#include "curves/CBezierSpans.h"
#include "curves/CCurve.h"
#include "curves/CCurvePair.h"
#include "curves/CCurvesDistance.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CNURBS.h"
#include "curves/CRealArray.h"

namespace {

// Pieces of a NURBS curve this flat (a share of its size) are judged by their chords.
constexpr double kNearFlatFraction = 1e-3;
// The control box is widened by this share of its size beyond the tolerance (rounding of the points).
constexpr double kBoxMarginFraction = 1e-12;

int32_t solveSeeded(const CCurve* first, const CCurve* second, double seed1, double seed2, double* t1, double* t2,
                    double tolerance) {
  CCurvesDistance solver(first, second, tolerance);
  const int32_t status = solver.solve(seed1, seed2);
  if (status != kGeoOk) return status;
  if (solver.isTangent() != 0 || solver.squaredDistance() > solver.squaredTolerance()) return kGeoNothingToDo;
  double a = solver.param(0);
  double b = solver.param(1);
  if (first->normalizeParam(&a) == 0 || second->normalizeParam(&b) == 0) return kGeoNothingToDo;
  *t1 = a;
  *t2 = b;
  return kGeoOk;
}

// Before the closest-point search of a curve with Bezier pieces (far dearer), a box round it and then its
// pieces tell most points that lie nowhere near it. The box is that of the pieces when the caller has
// them (a NURBS curve, or an arc or segment met with one), else for a NURBS curve that of the control
// points, and then its pieces are formed only for a point inside it.
class EndContactFilter {
 public:
  // `formed`: the curve's pieces when the caller has them.
  EndContactFilter(const CCurve& onto, const std::vector<CBezierSpan>* formed) : m_pieces(formed) {
    if (m_pieces != nullptr) {
      usePieces();
    } else if (onto.typeCode() == CCurve::kNURBSType) {
      m_nurbs = static_cast<const CNURBS*>(&onto);
      m_boxed = controlPointBox(*m_nurbs, &m_low, &m_high);
    } else {
      return;
    }
    if (m_boxed) m_margin = kBoxMarginFraction * C3Point::distance(m_low, m_high);
  }

  bool mayBeWithin(const C3Point& point, double tolerance) {
    if (m_nurbs == nullptr && m_pieces == nullptr) return true;
    if (m_boxed && !inBox(point, tolerance + m_margin)) return false;
    if (!m_ready && m_nurbs != nullptr) {
      m_ready = true;
      if (bezierPieces(*m_nurbs, &m_own)) {
        m_pieces = &m_own;
        usePieces();
      }
    }
    return m_pieces == nullptr || spansMayPassWithin(*m_pieces, point, tolerance, std::max(m_flat, tolerance));
  }

 private:
  bool inBox(const C3Point& p, double margin) const {
    return p.x >= m_low.x - margin && p.x <= m_high.x + margin && p.y >= m_low.y - margin && p.y <= m_high.y + margin &&
           p.z >= m_low.z - margin && p.z <= m_high.z + margin;
  }

  // The pieces' box and the flatness at which their chords judge a point.
  void usePieces() {
    m_ready = true;
    if (m_pieces->empty()) {
      m_pieces = nullptr;
      return;
    }
    C3Point low = m_pieces->front().low;
    C3Point high = m_pieces->front().high;
    for (const CBezierSpan& p : *m_pieces) {
      low = C3Point(std::min(low.x, p.low.x), std::min(low.y, p.low.y), std::min(low.z, p.low.z));
      high = C3Point(std::max(high.x, p.high.x), std::max(high.y, p.high.y), std::max(high.z, p.high.z));
    }
    m_flat = kNearFlatFraction * C3Point::distance(low, high);
    if (!m_boxed) {
      m_boxed = true;
      m_low = low;
      m_high = high;
    }
  }

  const CNURBS* m_nurbs = nullptr;
  std::vector<CBezierSpan> m_own;
  const std::vector<CBezierSpan>* m_pieces = nullptr;
  bool m_ready = false;
  bool m_boxed = false;
  C3Point m_low;
  C3Point m_high;
  double m_margin = 0.0;
  double m_flat = 0.0;
};

// The end points of `from` that lie within the tolerance of `onto`, as (end parameter, parameter on
// onto) pairs; `swapped` puts them back in the caller's order.
int32_t addEndContacts(const CCurve& from, const CCurve& onto, const CCurvePair& pair, int32_t swapped,
                       CRealArray* list1, CRealArray* list2, double tolerance) {
  EndContactFilter filter(onto, pair.spansOf(&onto));
  for (int32_t end = 0; end < 2; ++end) {
    C3Point point;
    const int32_t evaluated = end == 0 ? from.getStartPoint(&point) : from.getEndPoint(&point);
    if (evaluated != kGeoOk) continue;
    if (!filter.mayBeWithin(point, tolerance)) continue;
    C3Point closest;
    double param = 0.0;
    double distance = 0.0;
    if (onto.closestPointTo(point, &closest, &param, &distance, kGeoParamTol, kGeoInfinity) != kGeoOk) continue;
    if (distance > tolerance) continue;
    const double own = end == 0 ? from.startParam() : from.endParam();
    const int32_t status = addIntersection(own, param, swapped, list1, list2);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}

}  // namespace

int32_t addIntersection(double t1, double t2, int32_t swapped, CRealArray* list1, CRealArray* list2) {
  if (swapped != 0) std::swap(t1, t2);
  if (list1->contains(t1, kGeoPointTol) != 0 || list2->contains(t2, kGeoPointTol) != 0) return kGeoOk;
  int32_t status = list1->append(t1);
  if (status == kGeoOk) status = list2->append(t2);
  return status;
}

int32_t solveIntersectionOnce(const CCurve* first, const CCurve* second, double seed1, double seed2, double* t1,
                              double* t2, double tolerance) {
  return solveSeeded(first, second, seed1, seed2, t1, t2, std::max(tolerance, kGeoParamTol));
}

int32_t intersectCurves(const CCurve& a, const CCurve& b, CRealArray* listA, CRealArray* listB, double tolerance) {
  listA->removeAll();
  listB->removeAll();
  CCurvePair* raw = nullptr;
  int32_t status = CCurvePair::create(&a, &b, true, &raw);
  if (status != kGeoOk) return status;
  const std::unique_ptr<CCurvePair> pair(raw);
  // End-point contacts are added even after a failing pair result; the first failure is reported.
  const int32_t first = pair->intersect(listA, listB, tolerance);
  status = kGeoOk;
  // Curves found further apart than the tolerance have no end on the other either.
  if (pair->curvesApart()) return first;
  if (a.typeCode() != CCurve::kLineType) status = addEndContacts(a, b, *pair, 0, listA, listB, tolerance);
  if (status == kGeoOk && b.typeCode() != CCurve::kLineType) {
    status = addEndContacts(b, a, *pair, 1, listA, listB, tolerance);
  }
  return first != kGeoOk ? first : status;
}
