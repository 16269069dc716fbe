// The curve-pair factory, the generic seeded intersection, fillet contact, projected crossings and the
// overlap test.
#include "curves/CCurvePair.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "curves/CCurve.h"
#include "curves/CCurveCompositeCurve.h"
#include "curves/CCurvesDistance.h"
#include "curves/CEllipArcEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"
#include "curves/CLineArcNURBS.h"
#include "curves/CLineEllipArc.h"
#include "curves/CLineLine.h"
#include "curves/CNURBSNURBS.h"
#include "curves/COffsetCurve.h"
#include "curves/CPlane.h"
#include "curves/CRayNURBS.h"
#include "curves/CRealArray.h"
#include "curves/CUnboundedLine.h"

namespace {

// Chooses the intersection routine for two curves from their type codes and supplies the generic
// ones. The factory orders the curves and records an exchange in m_swapped, which the intersection
// methods use to put parameters back in the caller's order. The generic search and the fillet
// contact both rest on solveIntersection, one numerical solve from a pair of seed parameters.
// Projected crossings are found in the plane and lifted back onto the original curves. The overlap
// test uses a pair only to settle which curve is probed against the other.
constexpr int32_t kMaxSeedPairs = 8000;

// The closed range relies on the line kinds having neighbouring type codes; a new code placed
// between the two ends would count as a line too.
bool isLineLike(int32_t code) { return code >= CCurve::kLineType && code <= CCurve::kUnboundedLineType; }

}  // namespace

// The curves are borrowed, as blendParams shows by passing two locals, so they must outlive the
// pair.
CCurvePair::CCurvePair(const CCurve* first, const CCurve* second, int32_t swapped)
    : m_first(first), m_second(second), m_swapped(swapped) {}

CCurvePair::~CCurvePair() = default;

int32_t CCurvePair::create(const CCurve* a, const CCurve* b, bool allowSwap, CCurvePair** out) {
  *out = nullptr;
  int32_t swapped = 0;
  // The branches below expect c1 <= c2. With codes 5 and 2, say, the curves trade places and
  // swapped becomes 1. A caller that forbids the exchange gets the generic pair in its own order
  // instead. Either way the caller owns the object in *out.
  if (b->typeCode() < a->typeCode()) {
    if (!allowSwap) {
      *out = new (std::nothrow) CCurvePair(a, b, 0);
      return *out != nullptr ? kGeoOk : kGeoOutOfMemory;
    }
    std::swap(a, b);
    swapped = 1;
  }
  const int32_t c1 = a->typeCode();
  const int32_t c2 = b->typeCode();
  CCurvePair* pair = nullptr;
  if (isLineLike(c1) && isLineLike(c2)) {
    pair = new (std::nothrow) CLineLine(a, b, swapped);
  } else if (isLineLike(c1) && c2 == CCurve::kEllipArcType) {
    pair = new (std::nothrow) CLineEllipArc(a, b, swapped);
  } else if (c1 == CCurve::kEllipArcType && c2 == CCurve::kEllipArcType) {
    pair = new (std::nothrow) CEllipArcEllipArc(a, b, swapped);
  } else if ((c1 == CCurve::kLineType || c1 == CCurve::kEllipArcType) && c2 == CCurve::kNURBSType) {
    pair = new (std::nothrow) CLineArcNURBS(a, b, swapped);
  } else if ((c1 == CCurve::kRayType || c1 == CCurve::kUnboundedLineType) && c2 == CCurve::kNURBSType) {
    pair = new (std::nothrow) CRayNURBS(a, b, swapped);
  } else if (c1 == CCurve::kNURBSType && c2 == CCurve::kNURBSType) {
    pair = new (std::nothrow) CNURBSNURBS(a, b, swapped);
  } else if (c1 == CCurve::kCompositeType && c2 == CCurve::kCompositeType) {
    pair = new (std::nothrow) CCurveCompositeCompositeCurve(a, b, swapped);
  } else if (c1 != CCurve::kCompositeType && c2 == CCurve::kCompositeType) {
    pair = new (std::nothrow) CCurveCompositeCurve(a, b, swapped);
  } else {
    pair = new (std::nothrow) CCurvePair(a, b, swapped);
  }
  *out = pair;
  return pair != nullptr ? kGeoOk : kGeoOutOfMemory;
}

int32_t CCurvePair::intersectBySeeds(CRealArray* list1, CRealArray* list2, double tolerance) const {
  CRealArray seeds1;
  CRealArray seeds2;
  int32_t status = m_first->getSampleParams(&seeds1, nullptr, nullptr);
  if (status == kGeoOk) status = m_second->getSampleParams(&seeds2, nullptr, nullptr);
  if (status != kGeoOk) return status;
  // The product is widened to 64 bits so that it cannot overflow before the test. 100 by 80 seeds
  // is just allowed; 100 by 81 is refused before a single solve is run.
  if (static_cast<int64_t>(seeds1.count()) * seeds2.count() > kMaxSeedPairs) return kGeoNotSupported;
  for (int32_t i = 0; i < seeds1.count(); ++i) {
    for (int32_t j = 0; j < seeds2.count(); ++j) {
      double t1 = 0.0;
      double t2 = 0.0;
      if (solveIntersection(*this, seeds1[i], seeds2[j], &t1, &t2, tolerance) != kGeoOk) continue;
      C3Point p1;
      C3Point p2;
      if (m_first->evaluatePoint(t1, &p1) != kGeoOk || m_second->evaluatePoint(t2, &p2) != kGeoOk) continue;
      // The points are evaluated again because normalizeParam may have shifted or snapped the
      // solved parameters. The negated comparison also rejects a NaN distance.
      if (!(C3Point::distance(p1, p2) <= tolerance)) continue;
      status = addIntersection(t1, t2, m_swapped, list1, list2);
      if (status != kGeoOk) return status;
    }
  }
  return kGeoOk;
}

const std::vector<CBezierSpan>* CCurvePair::spansOf(const CCurve*) const { return nullptr; }

bool CCurvePair::curvesApart() const { return false; }

int32_t CCurvePair::intersect(CRealArray* list1, CRealArray* list2, double tolerance) const {
  list1->removeAll();
  list2->removeAll();
  return intersectBySeeds(list1, list2, tolerance);
}

// Looks for the centre of an arc touching the end of curve 1 and the start of curve 2: the point
// where both curves, offset by the same signed distance, cross. radius is both input and output,
// and the outputs are written only on success.
int32_t CCurvePair::blendParams(double fraction1, double fraction2, double* radius, double* t1, double* t2) const {
  if (!(fraction1 > kGeoPointTol && fraction1 <= 1.0 && fraction2 > kGeoPointTol && fraction2 <= 1.0)) {
    return kGeoNotSupported;
  }
  const double start1 = m_first->startParam();
  const double end1 = m_first->endParam();
  const double start2 = m_second->startParam();
  const double end2 = m_second->endParam();
  C3Point p;
  C3Point d1;
  C3Point d2;
  int32_t status = m_first->evaluateTangent(end1, &p, &d1);
  if (status == kGeoOk) status = m_second->evaluateTangent(start2, &p, &d2);
  if (status != kGeoOk) return status;
  // The sign of the cross product of the two tangents at the joint tells which way the path turns,
  // and so to which side both curves are offset.
  const double sigma = C3Point::crossDot(d1, d2, nullptr);
  double turn = 0.0;
  if (sigma > kGeoParamTol) {
    turn = 1.0;
  } else if (sigma < -kGeoParamTol) {
    turn = -1.0;
  } else {
    double k1 = 0.0;
    double k2 = 0.0;
    status = m_first->curvatureAt(end1, &k1, nullptr);
    if (status == kGeoOk) status = m_second->curvatureAt(start2, &k2, nullptr);
    if (status != kGeoOk) return status;
    // With parallel tangents the curvatures decide the side. If the tangents oppose each other, k1
    // = 0.5 and k2 = 0.2 give 0.3 and a turn of 1; if they agree, the sign of k2 alone counts.
    // Zero leaves no side to choose.
    const double decide = d1.dot(d2) < 0.0 ? k1 - k2 : k2;
    turn = decide > 0.0 ? 1.0 : (decide < 0.0 ? -1.0 : 0.0);
    if (turn == 0.0) return kGeoNothingToDo;
  }
  double d = turn * *radius;
  // The fractions limit how much of each curve the fillet may use up. A range of 0 to 10 with
  // fraction1 = 0.25 gives lo = 7.5, so a contact on curve 1 must lie in [7.5, 10].
  const double lo = end1 - fraction1 * (end1 - start1);
  const double hi = start2 + fraction2 * (end2 - start2);
  status = kGeoNothingToDo;
  // Each failed attempt halves the offset, so a radius of 8 is tried as 8, 4 and 2, and the one
  // that worked is reported back.
  for (int32_t attempt = 0; attempt < 3; ++attempt) {
    COffsetCurve offset1(m_first, d, nullptr);
    COffsetCurve offset2(m_second, d, nullptr);
    const CCurvePair pair(&offset1, &offset2, 0);
    // The first seed starts at the joint, the second at the far limits of the permitted ranges,
    // giving the solver another chance when the first leads nowhere or outside the window.
    const double seeds[2][2] = {{end1, start2}, {lo, hi}};
    for (const auto& seed : seeds) {
      double a = 0.0;
      double b = 0.0;
      if (solveIntersection(pair, seed[0], seed[1], &a, &b, kGeoParamTol) != kGeoOk) continue;
      if (lo <= a && a <= end1 && start2 <= b && b <= hi) {
        *radius = std::fabs(d);
        *t1 = a;
        *t2 = b;
        return kGeoOk;
      }
    }
    d /= 2.0;
  }
  return status;
}

// The tolerance argument is unnamed and unused; kGeoPointTol serves for both the planar search and
// the lift.
int32_t CCurvePair::intersectProjected(const C3Point& normal, CRealArray* list1, CRealArray* list2, double) const {
  list1->removeAll();
  list2->removeAll();
  const CPlane plane(normal);
  std::unique_ptr<CCurve> projected1(m_first->projectOntoPlane(plane, nullptr, 0));
  std::unique_ptr<CCurve> projected2(m_second->projectOntoPlane(plane, nullptr, 0));
  if (!projected1 || !projected2) return kGeoNotSupported;
  CRealArray on1;
  CRealArray on2;
  int32_t result = intersectCurves(*projected1, *projected2, &on1, &on2, kGeoPointTol);
  for (int32_t i = 0; i < on1.count(); ++i) {
    C3Point point;
    if (projected1->evaluatePoint(on1[i], &point) != kGeoOk) continue;
    // A line along the normal can meet a curve at several heights above one planar point, and each
    // hit is reported. The two lists are therefore not matched pairs.
    const CUnboundedLine line(point, plane.normal());
    CRealArray a;
    CRealArray lineA;
    CRealArray b;
    CRealArray lineB;
    if (intersectCurves(*m_first, line, &a, &lineA, kGeoPointTol) != kGeoOk ||
        intersectCurves(*m_second, line, &b, &lineB, kGeoPointTol) != kGeoOk) {
      result = kGeoNotSupported;
      continue;
    }
    CRealArray* out1 = m_swapped != 0 ? list2 : list1;
    CRealArray* out2 = m_swapped != 0 ? list1 : list2;
    for (int32_t j = 0; j < a.count(); ++j) out1->append(a[j]);
    for (int32_t j = 0; j < b.count(); ++j) out2->append(b[j]);
  }
  return result;
}

int32_t solveIntersection(const CCurvePair& pair, double seed1, double seed2, double* t1, double* t2,
                          double tolerance) {
  CCurvesDistance solver(pair.first(), pair.second(), tolerance);
  const int32_t status = solver.solve(seed1, seed2);
  if (status != kGeoOk) return status;
  // A converged solve is not yet a crossing: tangent results are turned down, as are those where
  // the curves stay further apart than the tolerance.
  if (solver.isTangent() != 0 || !(solver.squaredDistance() <= solver.squaredTolerance())) return kGeoNothingToDo;
  double a = solver.param(0);
  double b = solver.param(1);
  // Brings each parameter into its curve's range or rejects it. By the default rule, 9.5 on a
  // curve over [0, 4] with period 4 becomes 1.5, while 9.5 on a non-periodic one fails.
  if (pair.first()->normalizeParam(&a) == 0 || pair.second()->normalizeParam(&b) == 0) return kGeoNothingToDo;
  *t1 = a;
  *t2 = b;
  return kGeoOk;
}

int32_t intersectProjectedCurves(const CCurve& a, const CCurve& b, const C3Point& normal, CRealArray* listA,
                                 CRealArray* listB, double tolerance) {
  CCurvePair* raw = nullptr;
  // Exchange is allowed here because the pair's own m_swapped handling still fills listA for a and
  // listB for b.
  int32_t status = CCurvePair::create(&a, &b, true, &raw);
  if (status != kGeoOk) return status;
  const std::unique_ptr<CCurvePair> pair(raw);
  return pair->intersectProjected(normal, listA, listB, tolerance);
}

// Judges by sampling: three random points of the probe must lie within tolerance of the target.
// Only the probe is sampled, so a short probe lying along a longer target counts as overlapping.
// kGeoOk with *overlap at 0 is a valid answer of no.
int32_t curvesOverlap(const CCurve& a, const CCurve& b, double tolerance, int32_t* overlap) {
  *overlap = 0;
  CCurvePair* raw = nullptr;
  int32_t status = CCurvePair::create(&a, &b, true, &raw);
  if (status != kGeoOk) return status;
  const std::unique_ptr<CCurvePair> pair(raw);
  const CCurve* probe = pair->second();
  const CCurve* target = pair->first();
  // A probe with almost no parameter range, or a NaN one, is answered with no overlap before
  // sampling.
  if (!((probe->endParam() - probe->startParam()) * 0.8 > kGeoParamTol)) return kGeoOk;
  // Reseeded so that the same two curves always give the same answer.
  CGeoRandom::srand(0);
  for (int32_t i = 0; i < 3; ++i) {
    double t = 0.0;
    C3Point point;
    C3Point derivative;
    status = probe->randomPointAndTangent(&t, &point, &derivative);
    if (status != kGeoOk) return status;
    C3Point closest;
    double param = 0.0;
    double distance = 0.0;
    status = target->closestPointWithEnds(point, &closest, &param, &distance, 0);
    if (status != kGeoOk) return status;
    // One distant point settles the matter. With tolerance 0.01, distances of 0, 0.002 and 0.5 end
    // at the third point with *overlap still 0.
    if (!(distance <= tolerance)) return kGeoOk;
  }
  *overlap = 1;
  return kGeoOk;
}
