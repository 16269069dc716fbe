// NURBS construction by approximation and interpolation, knot insertion, splitting, trimming, corners,
// projection and the offset and perpendicular searches.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "curves/CAugmentedArray.h"
#include "curves/CBandedArray.h"
#include "curves/CControlPoints.h"
#include "curves/CControlVertices.h"
#include "curves/CFullSqArray.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CNURBS.h"
#include "curves/CPlane.h"
#include "curves/CRealArray.h"

// The knots come from approximateByNURBS and fix the number of control points. Open curves get
// their outer points from end positions and tangents and the rest from fitToCurve; periodic ones
// are fitted as a whole. A failure at any step ends in clear(), so the caller gets an empty curve
// and the status.
CNURBS::CNURBS(const CCurve& curve, double tolerance, int32_t* status) {
  resetFields();
  int32_t result = kGeoOk;
  if (curve.isBounded() == 0) {
    result = kGeoInvalidArgument;
  } else {
    CKnots* knots = nullptr;
    result = curve.approximateByNURBS(tolerance, &knots);
    // Adopted before the status is looked at, so that the clear() at the end also covers knots
    // handed back with a failure.
    m_knots = knots;
    if (result == kGeoOk && m_knots == nullptr) result = kGeoOutOfMemory;
    if (result == kGeoOk) {
      const int32_t n = m_knots->count();
      m_points = new (std::nothrow) CControlPoints(n, &result);
      if (m_points == nullptr) result = kGeoOutOfMemory;
    }
    if (result == kGeoOk) result = m_knots->validate();
    if (result == kGeoOk) {
      const int32_t n = m_knots->count();
      const double start = curve.startParam();
      const double end = curve.endParam();
      if (m_knots->isPeriodic() == 0.0) {
        // Clamped ends: the end points and the end tangents fix the two outer points at each end.
        C3Point p;
        C3Point d;
        result = curve.evaluateTangent(start, &p, &d);
        if (result == kGeoOk) {
          m_points->setAt(0, p);
          // A clamped cubic leaves its start with derivative 3 (P1 - P0) / (knot 4 - start),
          // solved here for P1. With start 0, knot 4 at 0.6 and tangent (3, 0, 0), P1 lies 0.6
          // along x from P0.
          m_points->setAt(1, p + d * ((m_knots->knotAt(4) - start) / 3.0));
          result = curve.evaluateTangent(end, &p, &d);
        }
        if (result == kGeoOk) {
          m_points->setAt(n - 1, p);
          // knotAt(n - 1) is not above end, so the factor is zero or negative and the point is set
          // back from the end against the tangent.
          m_points->setAt(n - 2, p + d * ((m_knots->knotAt(n - 1) - end) / 3.0));
          // The four outer points must be in place first, because fitToCurve moves them to the
          // right-hand side as known values. With n = 4 they are already the whole curve.
          if (n > 4) result = fitToCurve(curve, 2, n - 4);
        }
      } else {
        result = fitToCurve(curve, 0, n);
      }
    }
    if (result == kGeoOk) {
      m_coplanar = curve.isPlanar();
      // The interval is read from the knots, not copied from the source curve, so parameters and
      // basis functions agree.
      m_knots->rangeAndPeriod(&m_start, &m_end, &m_period);
    }
  }
  if (result != kGeoOk) clear();
  if (status != nullptr) *status = result;
}

// Collocation: one equation per unknown point, each asking that the curve equal the source at one
// Greville abscissa. Points outside a .. a+m-1 count as known and keep their values. The curve is
// written to after both solves have succeeded, so an earlier failure leaves it as it was; m is cut
// to the point count, and m <= 0 does nothing.
int32_t CNURBS::fitToCurve(const CCurve& source, int32_t a, int32_t m) {
  if (m_knots == nullptr || m_points == nullptr) return kGeoInvalidKnots;
  const int32_t n = m_points->count();
  const int32_t p = degree();
  m = std::min(m, n);
  if (m <= 0) return kGeoOk;
  // The approximating constructor calls this before m_period is set, so the knots are asked as
  // well. e is the number of border rows and columns that take the entries wrapping round the
  // seam; an open curve has none.
  const int32_t e = m_period != 0.0 || m_knots->isPeriodic() != 0.0 ? std::min(p, m - 1) : 0;
  const bool rational = m_weights != nullptr;

  int32_t status = kGeoOk;
  std::unique_ptr<CFullSqArray> full;
  std::unique_ptr<CBandedArray> banded;
  std::unique_ptr<CAugmentedArray> bordered;
  CRealSqArray* matrix = nullptr;
  // Each equation touches p + 1 neighbouring points, so a band pays off once the system is wide
  // enough. For a cubic, 6 unknowns are solved dense and 7 use the band.
  if (m < 2 * p + 1) {
    full.reset(new (std::nothrow) CFullSqArray(m, &status));
    matrix = full.get();
  } else {
    // For a periodic cubic with 12 unknowns, e is 3: a 9 by 9 banded core, with the last 3 rows
    // and columns held by the bordered matrix.
    banded.reset(new (std::nothrow) CBandedArray(m - e, p, &status));
    matrix = banded.get();
    if (banded && status == kGeoOk && e > 0) {
      bordered.reset(new (std::nothrow) CAugmentedArray(banded.get(), e, &status));
      matrix = bordered.get();
    }
  }
  // Tested before the status, since a failed nothrow new runs no constructor and leaves status at
  // kGeoOk.
  if (matrix == nullptr) return kGeoOutOfMemory;
  if (status != kGeoOk) return status;
  CPointArray points(m, &status);
  if (status != kGeoOk) return status;
  CRealArray weights(m, &status);
  if (status != kGeoOk) return status;

  // sum holds the p knots after index a + j and slides by one knot per row. With p = 3, a = 2 and
  // knots 0 0 0 0 1 2 3, row 0 averages 0, 1, 2 to tau = 1; row 1 adds knot 6 and drops knot 3,
  // giving 6 / 3 = 2.
  double sum = 0.0;
  for (int32_t k = 1; k <= p; ++k) sum += m_knots->knotAt(a + k);
  for (int32_t j = 0; j < m; ++j) {
    if (j > 0) sum += m_knots->knotAt(a + j + p) - m_knots->knotAt(a + j);
    const double tau = sum / p;
    C3Point value;
    double w = 1.0;
    if (rational) {
      // Homogeneous values keep the equations linear: weighted points and weights are then two
      // right-hand sides of the same matrix.
      status = source.evaluateWeighted(tau, &value, &w);
    } else {
      status = source.evaluatePoint(tau, &value);
    }
    if (status != kGeoOk) return status;
    int32_t span = 0;
    status = findSpan(tau, &span);
    if (status != kGeoOk) return status;
    double basis[CKnots::kMaxDegree + 1];
    status = m_knots->basisFunctions(span, tau, basis, nullptr, nullptr);
    if (status != kGeoOk) return status;
    for (int32_t r = 0; r <= p; ++r) {
      const int32_t i = span - p + r;
      // Maps a point index to its unknown, wrapping round the seam; C++ remainders can be
      // negative, hence the correction. With n = 10, a = 2, m = 6, point 1 gives -1, then 9, which
      // is not below 6 and so is known. Entries are added up because a periodic curve with p or
      // fewer points meets the same column twice in one row.
      int32_t column = (i - a) % n;
      if (column < 0) column += n;
      if (column < m) {
        *matrix->at(j, column) += basis[r];
      } else {
        value -= m_points->pointAt(i) * basis[r];
        w -= storedWeight(i) * basis[r];
      }
    }
    points[j] = value;
    weights.setAt(j, w);
  }
  status = matrix->factorize();
  if (status == kGeoOk) status = matrix->solvePoints(&points);
  if (status == kGeoOk && rational) status = matrix->solveReals(&weights);
  if (status != kGeoOk) return status;
  for (int32_t j = 0; j < m; ++j) {
    // The solution is already weighted, so it goes straight into the stored points;
    // setControlPointAt would multiply by the weight again.
    m_points->setAt(a + j, points[j]);
    if (rational) setWeightAt(a + j, weights[j]);
  }
  return kGeoOk;
}

// Renumbers a periodic curve's storage so that stored index 0 holds what index `shift` held: knot j
// becomes knotAt(j + shift) and point j point j + shift (wrapped). The curve and its interval are
// unchanged; only the place of the seam in the arrays moves.
int32_t CNURBS::rotateStorage(int32_t shift) {
  const int32_t n = m_points->count();
  if (n == 0 || shift % n == 0) return kGeoOk;
  int32_t status = kGeoOk;
  CControlVertices vertices(*m_points, m_weights, &status);
  if (status != kGeoOk) return status;
  std::unique_ptr<CKnots> knots(new (std::nothrow) CKnots(m_knots->degree(), n, &status));
  if (!knots || status != kGeoOk) return kGeoOutOfMemory;
  for (int32_t j = 0; j < n; ++j) knots->setAt(j, m_knots->knotAt(j + shift));
  // Entry n closes the vector and so fixes its period. With knots 0 1 2 3, period 4 and shift -3,
  // the new knots are -3 -2 -1 0 and the closing value is 1, which keeps the period at 4.
  knots->setAt(n, knots->knotAt(0) + m_knots->period());
  status = knots->validate();
  if (status != kGeoOk) return status;
  // Points and weights change after the new knots have passed validate, and nothing below can
  // return a failure, so arrays and knots stay in step.
  vertices.storeInto(shift, m_points, m_weights);
  delete m_knots;
  m_knots = knots.release();
  return kGeoOk;
}

// Boehm's insertion of one knot: the p - 1 interior vertices of the window give way to p blends of
// neighbours and one vertex is added. The refined curve is the same curve; only its representation
// grows. The blends run on homogeneous vertices so rational curves refine exactly.
int32_t CNURBS::insertOneKnot(double u) {
  const int32_t p = degree();
  int32_t k = 0;
  int32_t status = findSpan(u, &k);
  if (status != kGeoOk) return status;
  // The blends need the p + 1 vertices k - p .. k as consecutive stored entries.
  if (k - p < 0 || k > m_points->count() - 1) {
    // The window k - p .. k wraps around the seam: bring it to the front of the storage first.
    if (m_knots->isPeriodic() == 0.0) return kGeoNotSupported;
    status = rotateStorage(k - p);
    if (status != kGeoOk) return status;
    // Rotation changes both the numbering and the stored knot values, so the old k no longer names
    // the span.
    status = findSpan(u, &k);
    if (status != kGeoOk) return status;
    if (k - p < 0 || k > m_points->count() - 1) return kGeoNotSupported;
  }
  const int32_t n = m_points->count();
  CControlVertices old(*m_points, m_weights, &status);
  if (status != kGeoOk) return status;
  CControlVertices fresh(n + 1, old.isRational(), &status);
  if (status != kGeoOk) return status;
  // Vertices up to k - p stay, the next p are blends, and the rest move up one place.
  for (int32_t i = 0; i <= n && status == kGeoOk; ++i) {
    if (i <= k - p) {
      status = fresh.at(i).assign(old.at(i));
    } else if (i <= k) {
      const double left = m_knots->knotAt(i);
      const double right = m_knots->knotAt(i + p);
      // alpha is how far u lies between the two knots. For a cubic with knots 0 0 0 0, closing at
      // 1, and u = 0.5, k is 3 and alpha is 0.5 for i = 1, 2 and 3, so each blend is a midpoint.
      // The zero guard covers coinciding knots.
      const double alpha = right != left ? (u - left) / (right - left) : 0.0;
      status = CControlVertices::blend(old.at(i - 1), old.at(i), alpha, &fresh.at(i));
    } else {
      status = fresh.at(i).assign(old.at(i - 1));
    }
  }
  if (status != kGeoOk) return status;
  std::unique_ptr<CControlPoints> points(new (std::nothrow) CControlPoints(n + 1, &status));
  if (!points || status != kGeoOk) return kGeoOutOfMemory;
  std::unique_ptr<CRealArray> weights;
  if (m_weights != nullptr) {
    weights.reset(new (std::nothrow) CRealArray(n + 1, &status));
    if (!weights || status != kGeoOk) return kGeoOutOfMemory;
  }
  fresh.storeInto(0, points.get(), weights.get());
  // The knot values of a periodic vector follow the stored range; a span found a period away names
  // the same place there.
  double value = u;
  const double period = m_knots->period();
  // With knot k at 8 and a period of 10, u = 1 is stored as 11, which keeps the knots in ascending
  // order.
  if (m_knots->isPeriodic() != 0.0 && period > 0.0) {
    while (value < m_knots->knotAt(k)) value += period;
    while (value >= m_knots->knotAt(k) + period) value -= period;
  }
  // The last step that can fail, taken before the old points are deleted, so knot and point counts
  // change together.
  status = m_knots->insertRepeated(value, k + 1, 1);
  if (status != kGeoOk) return status;
  delete m_points;
  m_points = points.release();
  if (weights) {
    delete m_weights;
    m_weights = weights.release();
  }
  return kGeoOk;
}

int32_t CNURBS::insertKnot(double t, int32_t r, int32_t* index, int32_t* inserted) {
  *inserted = 0;
  if (m_knots == nullptr || m_points == nullptr) return kGeoInvalidKnots;
  int32_t first = 0;
  int32_t last = 0;
  int32_t m = 0;
  int32_t status = m_knots->multiplicityAt(&t, &first, &last, &m);
  if (status != kGeoOk) return status;
  // With degree 3, one knot already at t and r = 0, two more are inserted. If the multiplicity is
  // already high enough, the call succeeds with *inserted at 0 and *index left unwritten.
  const int32_t n = degree() - m - r;
  if (n < 1) return kGeoOk;
  if (m_points->count() + n > CKnots::kMaxKnots) return kGeoTooManyKnots;
  // Work on a copy so a failure part-way leaves this curve as it was.
  CNURBS copy(*this, &status);
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < n; ++i) {
    status = copy.insertOneKnot(t);
    if (status != kGeoOk) return status;
  }
  status = copy.m_knots->multiplicityAt(&t, &first, &last, &m);
  if (status != kGeoOk) return status;
  // After the swap the local copy holds the old arrays, and its destructor disposes of them.
  swapContents(copy);
  *index = last + 1;
  *inserted = n;
  return kGeoOk;
}

// An open (clamped) curve that traces this periodic curve over [t, t + period]. t is raised to
// multiplicity degree, so the curve passes through one vertex there; the vertices from that one round to
// itself, with the knots between, describe the period as a clamped curve whose two ends share that vertex.
int32_t CNURBS::openAt(double t, CNURBS** out) const {
  *out = nullptr;
  // m_knots is used without a null test; splitAt and trim check it before they call this.
  const double period = m_knots->period();
  if (m_knots->isPeriodic() == 0.0 || !(period > 0.0)) return kGeoNotSupported;
  int32_t status = kGeoOk;
  CNURBS copy(*this, &status);
  if (status != kGeoOk) return status;
  int32_t index = 0;
  int32_t inserted = 0;
  status = copy.insertKnot(t, 0, &index, &inserted);
  if (status != kGeoOk) return status;
  int32_t k = 0;
  status = copy.findSpan(t, &k);
  if (status != kGeoOk) return status;
  const int32_t p = degree();
  // findSpan lands after the run; a parameter just below a knot names the span before it.
  if (std::fabs(copy.m_knots->knotAt(k + 1) - t) <= kGeoParamTol) ++k;
  // Knots k - p + 1 .. k must all be copies of t, for only then does the curve pass through vertex
  // k - p. For a cubic with k = 7 these are knots 5, 6 and 7.
  if (std::fabs(copy.m_knots->knotAt(k - p + 1) - t) > kGeoParamTol) return kGeoNotSupported;
  const int32_t n = copy.m_points->count();
  std::unique_ptr<CKnots> knots(new (std::nothrow) CKnots(p, n + 1, &status));
  if (!knots || status != kGeoOk) return kGeoOutOfMemory;
  // findSpan may answer with the span a whole period away. If t is 2 and knot k is 12, the shift
  // of -10 brings the copied knots back to follow t.
  const double shift = t - copy.m_knots->knotAt(k);
  for (int32_t i = 0; i <= n; ++i) knots->setAt(i, i <= p ? t : copy.m_knots->knotAt(k - p + i) + shift);
  knots->setAt(n + 1, t + period);
  status = knots->validate();
  if (status != kGeoOk) return status;
  CControlVertices vertices(*copy.m_points, copy.m_weights, &status);
  if (status != kGeoOk) return status;
  std::unique_ptr<CControlPoints> points(new (std::nothrow) CControlPoints(n + 1, &status));
  if (!points || status != kGeoOk) return kGeoOutOfMemory;
  std::unique_ptr<CRealArray> weights;
  if (vertices.isRational()) {
    weights.reset(new (std::nothrow) CRealArray(n + 1, &status));
    if (!weights || status != kGeoOk) return kGeoOutOfMemory;
  }
  // Reads n + 1 vertices round the seam from k - p, so the last one stored is the first one again
  // and the ends meet.
  vertices.storeInto(k - p, points.get(), weights.get());
  std::unique_ptr<CNURBS> open(new (std::nothrow)
                                   CNURBS(knots.get(), points.get(), weights.get(), t, t + period, 0.0, &status));
  if (!open) return kGeoOutOfMemory;
  // The constructor has adopted the arrays, whatever status it reports, so they are let go here.
  // Had new failed, the smart pointers would still own and free them.
  knots.release();
  points.release();
  weights.release();
  if (status != kGeoOk) return status;
  open->setFlagByte(flagByte());
  open->setTag(tag());
  *out = open.release();
  return kGeoOk;
}

int32_t CNURBS::splitAt(double t, int32_t which, CNURBS** first, CNURBS** second) const {
  if (first != nullptr) *first = nullptr;
  if (second != nullptr) *second = nullptr;
  if (m_knots == nullptr || m_points == nullptr) return kGeoInvalidKnots;
  const bool wantFirst = which != 1;
  const bool wantSecond = which != -1;
  const double knotStart = m_knots->knotAt(0);
  const double knotEnd = knotStart + m_knots->period();
  if (!std::isfinite(t)) return kGeoInvalidArgument;
  // At an end of the knot range one part is the whole curve and the other is empty. The whole one
  // is a clone, the empty one stays null and the status is still kGeoOk, so callers must test the
  // pointer too, as trim does.
  if (std::fabs(t - knotStart) <= kGeoPointTol || std::fabs(t - knotEnd) <= kGeoPointTol) {
    const bool atStart = std::fabs(t - knotStart) <= kGeoPointTol;
    CNURBS** target = atStart ? second : first;
    if ((atStart ? wantSecond : wantFirst) && target != nullptr) {
      *target = static_cast<CNURBS*>(clone());
      if (*target == nullptr) return kGeoOutOfMemory;
    }
    return kGeoOk;
  }
  if (m_knots->isPeriodic() != 0.0) {
    // A periodic curve is opened at its first knot, like an open one its parts run from the first knot
    // to t and from t to the last (first + period), whatever interval the curve itself is set to; both
    // parts are open curves. t is taken round into that range by whole periods.
    const double period = m_knots->period();
    // fmod keeps the sign of its first argument, hence the correction below. With first knot 0 and
    // period 10, t = 23 becomes 3, and t = -3 gives -3 and then 7.
    double s = knotStart + std::fmod(t - knotStart, period);
    if (s < knotStart) s += period;
    if (!std::isfinite(s)) return kGeoInvalidArgument;
    CNURBS* opened = nullptr;
    int32_t status = openAt(knotStart, &opened);
    if (status != kGeoOk) return status;
    std::unique_ptr<CNURBS> open(opened);
    return open->splitAt(s, which, first, second);
  }
  if (t < knotStart || t > knotEnd) return kGeoNotSupported;

  int32_t status = kGeoOk;
  CNURBS refined(*this, &status);
  if (status != kGeoOk) return status;
  int32_t index = 0;
  int32_t inserted = 0;
  // With t at multiplicity degree the curve passes through vertex a - 1, a being the first knot of
  // the run, and both parts can share that vertex. A cubic of 4 points cut at 0.5 grows to 7 with
  // a = 4: points 0 to 3 make the first part, 3 to 6 the second.
  status = refined.insertKnot(t, 0, &index, &inserted);
  if (status != kGeoOk) return status;
  int32_t a = 0;
  int32_t b = 0;
  int32_t m = 0;
  status = refined.m_knots->multiplicityAt(&t, &a, &b, &m);
  if (status != kGeoOk) return status;
  const int32_t p = degree();
  const int32_t n = refined.m_points->count();
  if (m < p || a < 1 || a > n) return kGeoNotSupported;
  const CKnots& K = *refined.m_knots;
  CControlVertices vertices(*refined.m_points, refined.m_weights, &status);
  if (status != kGeoOk) return status;

  // Builds one part from count vertices starting at fromPoint. *out is written on success alone; a
  // part whose constructor reports failure is deleted together with the arrays it adopted.
  auto makePart = [&](int32_t fromPoint, int32_t count, bool head, CNURBS** out) -> int32_t {
    int32_t s = kGeoOk;
    std::unique_ptr<CKnots> knots(new (std::nothrow) CKnots(p, count, &s));
    if (!knots || s != kGeoOk) return kGeoOutOfMemory;
    std::unique_ptr<CControlPoints> points(new (std::nothrow) CControlPoints(count, &s));
    if (!points || s != kGeoOk) return kGeoOutOfMemory;
    std::unique_ptr<CRealArray> weights;
    if (vertices.isRational()) {
      weights.reset(new (std::nothrow) CRealArray(count, &s));
      if (!weights || s != kGeoOk) return kGeoOutOfMemory;
    }
    vertices.storeInto(fromPoint, points.get(), weights.get());
    double lo = 0.0;
    double hi = 0.0;
    if (head) {
      for (int32_t i = 0; i < count; ++i) knots->setAt(i, K.knotAt(i));
      lo = K.knotAt(0);
      hi = t;
    } else {
      // The second part needs p + 1 copies of t to be clamped, one more than the run holds; after
      // them come the knots following the run, from a + p on.
      for (int32_t i = 0; i < count; ++i) knots->setAt(i, i <= p ? t : K.knotAt(a + p + (i - p - 1)));
      lo = t;
      hi = knotEnd;
    }
    knots->setAt(count, hi);  // sets the knots' period to hi - first knot
    s = knots->validate();
    if (s != kGeoOk) return s;
    CNURBS* part = new (std::nothrow) CNURBS(knots.get(), points.get(), weights.get(), lo, hi, m_period, &s);
    if (part == nullptr) return kGeoOutOfMemory;
    knots.release();
    points.release();
    weights.release();
    if (s != kGeoOk) {
      delete part;
      return s;
    }
    part->setFlagByte(flagByte());
    part->setTag(tag());
    *out = part;
    return kGeoOk;
  };
  if (wantFirst && first != nullptr) {
    status = makePart(0, a, true, first);
    if (status != kGeoOk) return status;
  }
  if (wantSecond && second != nullptr) {
    status = makePart(a - 1, n - a + 1, false, second);
    if (status != kGeoOk) {
      // The finished first part is taken back, so a failed split does not leave the caller with
      // half a result to free.
      if (first != nullptr) {
        delete *first;
        *first = nullptr;
      }
      return status;
    }
  }
  return kGeoOk;
}

int32_t CNURBS::trim(double from, double to, CCurve** out) {
  if (m_knots == nullptr) return kGeoNotSupported;
  // The comparisons are negated so that NaN limits are refused too.
  if (!(from >= m_start - kGeoParamTol) || !(to <= m_end + kGeoParamTol)) return kGeoNotSupported;
  // An empty or inverted range has no curve to hand back.
  if (!(to - from > kGeoParamTol)) return kGeoNotSupported;
  // The whole-curve test uses the knot range, since the interval m_start .. m_end can be set
  // narrower than the knots.
  const double knotStart = m_knots->knotAt(0);
  const double knotEnd = knotStart + m_knots->period();
  CNURBS* result = nullptr;
  if (std::fabs(from - knotStart) <= kGeoParamTol && std::fabs(to - knotEnd) <= kGeoParamTol) {
    result = static_cast<CNURBS*>(clone());
    if (result == nullptr) return kGeoOutOfMemory;
  } else if (m_knots->isPeriodic() != 0.0) {
    // Opened at `from`, the curve runs one period forward; cutting it at `to` leaves the piece.
    CNURBS* opened = nullptr;
    int32_t status = openAt(from, &opened);
    if (status != kGeoOk) return status;
    // A range of a full period is the opened curve itself. Otherwise the opened curve is cut at
    // `to` and its first part kept.
    if (to >= from + m_knots->period() - kGeoParamTol) {
      result = opened;
    } else {
      status = opened->splitAt(to, -1, &result, nullptr);
      delete opened;
      if (status != kGeoOk) return status;
      if (result == nullptr) return kGeoNotSupported;
    }
  } else {
    CNURBS* head = nullptr;
    // The tail is cut off first, then the front of what remains. splitAt can succeed without a
    // part when the cut falls on an end, hence the null tests.
    int32_t status = splitAt(to, -1, &head, nullptr);
    if (status != kGeoOk) return status;
    if (head == nullptr) return kGeoNotSupported;
    status = head->splitAt(from, 1, nullptr, &result);
    delete head;
    if (status != kGeoOk) return status;
    if (result == nullptr) return kGeoNotSupported;
  }
  *out = result;
  // The curve must live on the heap and must not be used after success. The failure returns above
  // leave it alive and *out unwritten.
  delete this;
  return kGeoOk;
}

// Looks past t for a knot repeated at least p times whose neighbouring control points make an
// angle. *param is also set at knots that turn out smooth, so it means a corner only with kGeoOk.
int32_t CNURBS::nextCornerParam(double t, double* param) const {
  *param = t;
  if (m_knots == nullptr || m_points == nullptr) return kGeoInvalidKnots;
  const int32_t p = degree();
  const int32_t n = m_knots->count();
  int32_t i = 0;
  while (i < n) {
    const double v = (*m_knots)[i];
    int32_t j = i + 1;
    while (j < n && std::fabs((*m_knots)[j] - v) <= kGeoParamTol) ++j;
    if (v > t + kGeoParamTol) {
      if (v >= m_end - kGeoParamTol) break;
      *param = v;
      // A run of p knots starting at i makes the curve pass through vertex i - 1, with i - 2 and i
      // as the polygon's neighbours there. For a cubic with knots 4 to 6 equal, points 2, 3 and 4
      // are tested; if they are collinear, the tangent line carries on and the search continues.
      if (j - i >= p && i >= 2) {
        const C3Point a = controlPointAt(i - 2);
        const C3Point b = controlPointAt(i - 1);
        const C3Point c = controlPointAt(i);
        if (C3Point::isCollinear(a, b, c, kGeoPointTol) == 0) return kGeoOk;
      }
    }
    i = j;
  }
  return kGeoNothingToDo;
}

// Each call splits off the piece up to the next corner and leaves the remainder in this curve.
// kGeoNothingToDo marks the last piece, which is this object itself and not a copy, so the caller
// must not free it twice.
int32_t CNURBS::nextPiece(int32_t* count, CCurve** piece) {
  ++*count;
  double corner = 0.0;
  if (nextCornerParam(m_start, &corner) != kGeoOk) {
    *piece = this;
    return kGeoNothingToDo;
  }
  CCurve* head = clone();
  if (head == nullptr) return kGeoOutOfMemory;
  head->setEndParam(corner);
  // Starting at the corner makes the next call move on, because nextCornerParam skips knots within
  // kGeoParamTol of its start.
  setStartParam(corner);
  *piece = head;
  return kGeoOk;
}

CCurve* CNURBS::projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const {
  if (m_knots == nullptr || m_points == nullptr) return nullptr;
  int32_t status = kGeoOk;
  // The projection is affine, not linear: rational points are projected in Euclidean form and weighted
  // again afterwards, or a plane off the origin would move them.
  CControlPoints euclidean(m_points->count(), &status);
  if (status != kGeoOk) return nullptr;
  for (int32_t i = 0; i < m_points->count(); ++i) euclidean[i] = controlPointAt(i);
  std::unique_ptr<CControlPoints> points = euclidean.projectedCopy(plane, direction, flag != 0);
  if (!points) return nullptr;
  // With weight 2 and plane z = 1, the point (1, 0, 5) projects to (1, 0, 1) and is stored as (2,
  // 0, 2); projecting the stored (2, 0, 10) directly would give (2, 0, 1).
  for (int32_t i = 0; i < points->count(); ++i) (*points)[i] = (*points)[i] * storedWeight(i);
  std::unique_ptr<CKnots> knots(new (std::nothrow) CKnots(*m_knots, &status));
  if (!knots || status != kGeoOk) return nullptr;
  std::unique_ptr<CRealArray> weights;
  if (m_weights != nullptr) {
    weights.reset(new (std::nothrow) CRealArray(*m_weights, &status));
    if (!weights || status != kGeoOk) return nullptr;
  }
  CNURBS* result =
      new (std::nothrow) CNURBS(knots.get(), points.get(), weights.get(), m_start, m_end, m_period, &status);
  if (result == nullptr) return nullptr;
  knots.release();
  points.release();
  weights.release();
  if (status != kGeoOk) {
    delete result;
    return nullptr;
  }
  result->setFlagByte(flag);
  // Every control point lies in the plane, so the curve is planar without a test.
  result->m_coplanar = 1;
  return result;
}

int32_t CNURBS::checkOffsetDistance(double distance, int32_t, int32_t, const C3Point*) const {
  const int32_t p = degree();
  if (p <= 0) return kGeoInvalidArgument;
  // A zero offset changes nothing, and returning here also avoids the division by zero below.
  if (std::fabs(distance) <= kGeoParamTol) return kGeoOk;
  const double k = 1.0 / distance;
  auto test = [&](double t) {
    if (t < m_start || t > m_end) return kGeoOk;
    double c = 0.0;
    if (curvatureAt(t, &c, nullptr) != kGeoOk) return kGeoOk;
    // The offset fails where the curve bends towards the offset side with a radius smaller than
    // the distance. For distance 2, k is 0.5: curvature 0.8 fails, while 0.4 and -0.8 pass.
    // Parameters outside the interval, or without a curvature, count as passing.
    return c * k >= 0.0 && std::fabs(c) > std::fabs(k) ? kGeoOffsetFailure : kGeoOk;
  };
  if (test(m_knots->knotAt(0)) != kGeoOk) return kGeoOffsetFailure;
  const int32_t n = m_knots->count() + (m_period != 0.0 ? 1 : 0);
  const int32_t steps = 10 * p;
  for (int32_t i = 0; i < n; ++i) {
    const double a = m_knots->knotAt(i);
    const double b = i + 1 < m_knots->count() ? m_knots->knotAt(i + 1) : m_knots->knotAt(0) + m_knots->period();
    // Skips repeated knots and intervals so short that the samples would lie within kGeoParamTol
    // of each other; for a cubic that is 30 samples per interval.
    if (!(b - a > steps * kGeoParamTol)) continue;
    for (int32_t s = 0; s < steps; ++s) {
      if (test(a + (b - a) * s / steps) != kGeoOk) return kGeoOffsetFailure;
    }
  }
  return kGeoOk;
}

// Newton's method on the dot product of (point - curve) and the tangent, which is zero at a
// perpendicular foot. nearPoint picks the starting parameter and so which foot is found. The work
// is done in x and y; z plays no part in the condition.
int32_t CNURBS::perpendicularFrom(const C3Point& point, const C3Point* nearPoint, C3Point* foot, double* param) const {
  C3Point closest;
  double t = 0.0;
  double distance = 0.0;
  int32_t status = closestPointWithEnds(nearPoint != nullptr ? *nearPoint : point, &closest, &t, &distance, 0);
  if (status != kGeoOk) return status;
  const double span = m_knots->period();
  for (int32_t iteration = 0; iteration < 50; ++iteration) {
    C3Point d[3];
    status = evaluateDerivatives(t, 2, d);
    if (status != kGeoOk) return status;
    const double qx = point.x - d[0].x;
    const double qy = point.y - d[0].y;
    const double g = qx * d[1].x + qy * d[1].y;
    // The derivative of g: the offset times the second derivative, less the squared tangent
    // length. Near zero the step would be unbounded, so the search gives up.
    const double gp = qx * d[2].x + qy * d[2].y - (d[1].x * d[1].x + d[1].y * d[1].y);
    if (std::fabs(gp) <= kGeoPointTol) return kGeoNotSupported;
    // The limit stops a jump to a distant part of the curve and the factor damps the step: a raw
    // step of 0.5 becomes 0.09, one of 0.01 becomes 0.009. Close to the foot each pass therefore
    // leaves about a tenth of the error.
    const double step = std::clamp(-g / gp, -0.1, 0.1) * 0.9;
    t += step;
    if (m_period != 0.0 && span > 0.0) {
      const double first = m_knots->knotAt(0);
      while (t < first) t += span;
      while (t > first + span) t -= span;
    }
    // Converged: the foot is evaluated at the updated t, so that *foot and *param belong together.
    if (std::fabs(step) <= kGeoPointTol) {
      C3Point derivative;
      status = evaluateTangent(t, foot, &derivative);
      if (status != kGeoOk) return status;
      *param = t;
      return kGeoOk;
    }
  }
  return kGeoNotSupported;
}
