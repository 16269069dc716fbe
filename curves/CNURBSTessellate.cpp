// NURBS tessellation by forward differences, tight extents, hit tests, closest points, ray crossings,
// line intercepts, sample parameters, the arc-length map and self-intersections.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "curves/CCache.h"
#include "curves/CClosestSearch.h"
#include "curves/CControlPoints.h"
#include "curves/CExtents.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CLine.h"
#include "curves/CMappedCurve.h"
#include "curves/CNURBS.h"
#include "curves/CNURBSInterceptor.h"
#include "curves/CRationalFunction.h"
#include "curves/CRay.h"
#include "curves/CRealArray.h"
#include "curves/CRealFunction.h"
#include "curves/CSpeed.h"
#include "curves/CTransform.h"

namespace {

//! How close the tessellation's parameter searches get.
constexpr double kConvergence = 1e-12;

constexpr double kMinWeight = 1e-9;
// Upper bound on the steps of one knot interval. tripleSteps clamps to it directly, and
// tessellateRange divides it among the control points.
constexpr int32_t kMaxSteps = 32767;
constexpr int32_t kEveryKnot = 99;  // getBreakParams: breaks of any continuity

// Samples [a, b] of one knot interval in u equal steps (u + 1 samples when `withEnd`). Within a knot
// interval the homogeneous curve is one polynomial of the degree, so after the first degree + 1
// evaluations every sample is a sum of a forward-difference table.
template <typename Sink>
int32_t sampleInterval(const CNURBS& curve, double a, double b, int32_t u, bool withEnd, Sink&& sink) {
  const int32_t p = curve.degree();
  const double h = (b - a) / u;
  // With no more steps than the degree, every sample is evaluated directly. Otherwise p + 1
  // evaluations are enough to fill the difference table. The caller must pass u of at least 1,
  // since h divides by it.
  const int32_t direct = std::min(p, u);
  C3Point table[CKnots::kMaxDegree + 1];
  double weights[CKnots::kMaxDegree + 1];
  for (int32_t i = 0; i <= direct; ++i) {
    const int32_t status = curve.evaluateWeighted(a + i * h, &table[i], &weights[i]);
    if (status != kGeoOk) return status;
  }
  // Without the end, the interval is half-open, so callers can chain intervals and hand a shared
  // knot to the sink only once.
  const int32_t last = withEnd ? u : u - 1;
  // Too few steps for a full table of differences: the evaluated samples go out as they are. Where
  // the end is included, its parameter is b itself rather than a + u * h, which rounding could
  // move off the knot.
  if (u <= p) {
    for (int32_t i = 0; i <= last; ++i) {
      const int32_t status = sink(table[i], weights[i], i == u ? b : a + i * h);
      if (status != kGeoOk) return status;
    }
    return kGeoOk;
  }
  // table[j] becomes the j-th forward difference at the current sample.
  for (int32_t j = 1; j <= p; ++j) {
    // The inner loop runs downwards because table[i - 1] must still hold the lower-order
    // difference when table[i] is overwritten. For degree 2 and samples 0, 1, 4 the passes give 0,
    // 1, 3 and then 0, 1, 2.
    for (int32_t i = p; i >= j; --i) {
      table[i] = table[i] - table[i - 1];
      weights[i] = weights[i] - weights[i - 1];
    }
  }
  for (int32_t i = 0; i <= last; ++i) {
    // The sink gets homogeneous coordinates and the weight, and has to divide by itself. Any
    // status other than kGeoOk ends the sampling at once and is returned unchanged, which is how a
    // receiver stops a walk early.
    const int32_t status = sink(table[0], weights[0], i == u ? b : a + i * h);
    if (status != kGeoOk) return status;
    // Upwards this time: each entry needs the next higher difference from before its own advance.
    // The table 0, 1, 2 becomes 1, 3, 2 and then 4, 5, 2, so table[0] runs through 0, 1, 4. The
    // top entry stays constant because the polynomial has degree p.
    for (int32_t j = 0; j < p; ++j) {
      table[j] += table[j + 1];
      weights[j] += weights[j + 1];
    }
  }
  return kGeoOk;
}

// Step count of the control triple at i: the size of its second difference against the tolerance.
int32_t tripleSteps(const CNURBS& curve, int32_t i, double tolerance) {
  const CControlPoints& points = *curve.controlPoints();
  // The midpoint of the outer two control points minus the middle one, which is half the second
  // difference. It vanishes when the three are evenly spaced on a line. The weights get the same
  // treatment below, so a bend that comes from the weights alone also adds steps.
  const C3Point mid = (points.pointAt(i) + points.pointAt(i + 2)) * 0.5 - points.pointAt(i + 1);
  const double w0 = curve.weightAt(i);
  const double w1 = curve.weightAt(i + 1);
  const double w2 = curve.weightAt(i + 2);
  const double dw = w1 - (w0 + w2) / 2.0;
  const double g = std::sqrt(mid.dot(mid) + dw * dw);
  // An evenly spaced triple with linear weights needs no subdivision. The negated comparison also
  // sends a NaN here.
  if (!(g > kGeoParamTol)) return 1;
  const double e = tolerance * std::max(std::min(w0, w1), w2);
  if (!(e >= kGeoParamTol)) return 1;
  // The chord error falls with the square of the step count, hence the root. With unit weights,
  // degree 3, control points (0,0), (1,1), (2,0) and tolerance 0.01, g is 1 and e is 0.01, which
  // gives 10 + 3 = 13 steps.
  const double steps = std::floor(std::sqrt(g / e)) + curve.degree();
  // The clamp is applied while the value is still a double, because converting one beyond the
  // int32_t range is undefined.
  return steps > kMaxSteps ? kMaxSteps : static_cast<int32_t>(steps);
}

// Receiver of the on-curve test: a hit stops the tessellation with 14.
class CHitTestCache : public CCache {
 public:
  // Distances are compared as squares throughout, so the tolerance is squared once here.
  CHitTestCache(const CCurve* curve, const C3Point& query, double tolerance)
      : m_curve(curve), m_query(query), m_tol2(tolerance * tolerance) {}
  int32_t addPoint(const C3Point& point, double param) override {
    // A sample close enough is a hit by itself. Otherwise the chord from the previous sample is
    // examined, since the curve may pass the query between two samples.
    if ((point - m_query).dot(point - m_query) < m_tol2) return hit();
    if (!m_first) {
      const C3Point v = point - m_previous;
      const C3Point w = m_query - m_previous;
      const double vv = v.dot(v);
      // Coinciding samples give no chord direction, and the division by vv below would blow up.
      if (vv > kGeoParamTol) {
        const double b = v.dot(w) / vv;
        const C3Point off = w - v * b;
        // The foot of the query must fall inside the chord. The limit is looser than the tolerance
        // because the chord only approximates the curve: with tolerance 0.1 a query 0.13 from the
        // chord passes (0.0169 < 0.02), and the pull-back onto the curve then decides with the
        // strict limit.
        if (b > 0.0 && b < 1.0 && off.dot(off) < 2.0 * m_tol2) {
          C3Point closest;
          double t = 0.0;
          double d2 = 0.0;
          // The foot's fraction along the chord, applied to the parameters: b = 0.25 between
          // parameters 2 and 4 starts the search at 2.5.
          const double seed = (1.0 - b) * m_previousParam + b * param;
          if (m_curve->pullBackFrom(m_query, seed, &closest, &t, &d2, kGeoParamTol) == kGeoOk && d2 < m_tol2) {
            return hit();
          }
        }
      }
    }
    m_first = false;
    m_previous = point;
    m_previousParam = param;
    return kGeoOk;
  }
  int32_t skipsFirstPoint() const override { return 1; }
  bool isHit() const { return m_hit; }

 private:
  int32_t hit() {
    m_hit = true;
    // This is not an error but the signal that makes sampleInterval and tessellateRange return
    // early. isPointOn therefore reads isHit() and not the returned status.
    return kGeoNothingToDo;
  }
  const CCurve* m_curve;
  C3Point m_query;
  double m_tol2;
  C3Point m_previous;
  double m_previousParam = 0.0;
  bool m_hit = false;
  bool m_first = true;
};

// Derivative of the curve along an axis: its roots are the extremes of the curve in that direction.
class CNURBSExtentDerivative : public CRealFunction {
 public:
  CNURBSExtentDerivative(const CNURBS* curve, const C3Point& axis) : m_curve(curve), m_axis(axis) {
    const double period = curve->period();
    // The domain reaches three periods past either end, so a root search started near the seam of
    // a periodic curve can run across it. CNURBSExtentsCache::refine brings the root back with
    // normalizeParam.
    setDomain(curve->startParam() - 3.0 * period, curve->endParam() + 3.0 * period);
    setConvergenceTolerance(kConvergence);
  }
  CRealFunction* clone() const override { return new (std::nothrow) CNURBSExtentDerivative(*this); }
  int32_t evaluateWithDerivative(double x, double* value, double* derivative) const override {
    // Entry 1 is the first derivative and entry 2 the second. Dotted with the axis, they are the
    // function whose root is sought and its slope.
    C3Point d[3];
    const int32_t status = m_curve->evaluateDerivatives(x, 2, d);
    if (status != kGeoOk) return status;
    *value = d[1].dot(m_axis);
    *derivative = d[2].dot(m_axis);
    return kGeoOk;
  }
  int32_t evaluate(double x, double* value) const override {
    double derivative = 0.0;
    return evaluateWithDerivative(x, value, &derivative);
  }

 private:
  // Private because clone() is the one place that copies this function.
  CNURBSExtentDerivative(const CNURBSExtentDerivative&) = default;
  const CNURBS* m_curve;
  C3Point m_axis;
};

// Receiver of the tight box: every point, plus the extremes found where the x or y difference of
// consecutive points changes sign.
class CNURBSExtentsCache : public CCache {
 public:
  CNURBSExtentsCache(const CNURBS* curve, const CTransform* transform, CExtents* extents)
      : m_curve(curve), m_transform(transform), m_extents(extents), m_xAxis(1.0, 0.0, 0.0), m_yAxis(0.0, 1.0, 0.0) {
    // Without a transform the unit axes set in the initializer list are already right, and
    // m_axesValid keeps its default of true.
    if (transform == nullptr) return;
    // The box's x and y in the curve's own frame: a mapped point's x is the row x of the linear part
    // dotted with the point (plus a constant), so the mapped curve is extreme in x where the curve's
    // derivative is perpendicular to that row. The rows are read off the images of the unit vectors; a
    // map that cannot move vectors (not affine) leaves the tessellation's points to stand alone.
    C3Point images[3];
    const C3Point units[3] = {C3Point(1.0, 0.0, 0.0), C3Point(0.0, 1.0, 0.0), C3Point(0.0, 0.0, 1.0)};
    m_axesValid = transform->isAffine() != 0;
    for (int32_t i = 0; i < 3 && m_axesValid; ++i)
      m_axesValid = transform->transformVector(units[i], &images[i]) == kGeoOk;
    if (!m_axesValid) return;
    m_xAxis = C3Point(images[0].x, images[1].x, images[2].x);
    m_yAxis = C3Point(images[0].y, images[1].y, images[2].y);
  }
  int32_t addPoint(const C3Point& point, double param) override {
    // The point arrives already mapped, because tessellateRange applies the transform before
    // delivering. It must not be transformed again here, unlike the points refine() evaluates on
    // the curve itself.
    m_extents->addPoint(point);
    if (m_count > 0) {
      const double dx = point.x - m_previous.x;
      const double dy = point.y - m_previous.y;
      // A negative product means the direction along x turned between the last two moving chords,
      // so an extreme lies near this sample. Its parameter seeds the root search.
      if (m_count > 1 && dx * m_dx < 0.0) refine(m_xAxis, param);
      if (m_count > 1 && dy * m_dy < 0.0) refine(m_yAxis, param);
      // Zero steps are not remembered, so a flat stretch cannot hide a turn: differences of 2, 0,
      // -1 still compare -1 with 2.
      if (dx != 0.0) m_dx = dx;
      if (dy != 0.0) m_dy = dy;
    }
    m_previous = point;
    ++m_count;
    return kGeoOk;
  }
  int32_t skipsFirstPoint() const override { return 0; }

 private:
  void refine(const C3Point& axis, double param) {
    if (!m_axesValid) return;
    const CNURBSExtentDerivative derivative(m_curve, axis);
    double root = param;
    // Every failure in this method just leaves the box with the sampled points. Refinement can
    // enlarge the box but is not required for a result.
    if (derivative.findRoot(param, &root) != kGeoOk) return;
    if (m_curve->normalizeParam(&root) == 0) return;
    C3Point point;
    if (m_curve->evaluatePoint(root, &point) != kGeoOk) return;
    // The root was found in the curve's own frame, so this point still needs the transform.
    m_extents->addTransformedPoint(point, m_transform);
  }
  const CNURBS* m_curve;
  const CTransform* m_transform;
  CExtents* m_extents;
  C3Point m_xAxis;
  C3Point m_yAxis;
  bool m_axesValid = true;
  C3Point m_previous;
  double m_dx = 0.0;
  double m_dy = 0.0;
  int32_t m_count = 0;
};

}  // namespace

// Walks the knot intervals from `from` to `to`, choosing a step count for each from its control
// points, and passes mapped Euclidean points to the receiver. Each interval omits its end, which
// the next one delivers as its start; the last point is added after the loop. A status from the
// receiver other than kGeoOk stops the walk and is returned.
int32_t CNURBS::tessellateRange(double from, double to, double tolerance, const CTransform* transform,
                                CCache* receiver) const {
  if (m_knots == nullptr || m_points == nullptr) return kGeoInvalidKnots;
  // Equal ends are allowed: the loop is skipped and the receiver gets a single point. The negated
  // comparison refuses reversed ranges.
  if (!std::isfinite(from) || !std::isfinite(to) || !(to >= from)) return kGeoInvalidArgument;
  const int32_t n = m_points->count();
  const int32_t p = degree();
  // The cap per interval shrinks as the control points grow in number, which bounds the total work
  // however small the tolerance is. Ten points allow 32767 / 40 = 819 steps; very large counts
  // still leave one.
  const int32_t limit = std::max(1, kMaxSteps / (4 * n));
  auto deliver = [&](const C3Point& h, double w, double t) -> int32_t {
    // The test is on the magnitude, so negative weights pass. A weight near zero or NaN ends the
    // tessellation before the division.
    if (!(std::fabs(w) >= kMinWeight)) return kGeoTooSmall;
    C3Point point = h / w;
    if (transform != nullptr) {
      C3Point mapped;
      const int32_t status = transform->transformPoint(point, &mapped);
      if (status != kGeoOk) return status;
      point = mapped;
    }
    return receiver->addPoint(point, t);
  };
  int32_t k = 0;
  int32_t status = findSpan(from, &k);
  if (status != kGeoOk) return status;
  double a = from;
  // Bounded by the knots of the range (plus a margin for periodic wrap-around).
  for (int32_t guard = 0; a < to && guard <= 2 * n + 2 * p + 2; ++guard, ++k) {
    const double knotEnd = m_knots->knotAt(k + 1);
    // Repeated knots make empty intervals. They are passed over by advancing k alone, leaving a
    // where it is.
    if (!(knotEnd > a)) continue;
    const double b = std::min(knotEnd, to);
    int32_t u = 1;
    // Span k is shaped by control points k - p to k, and these are all the triples among them. For
    // degree 3 and k = 5 they start at 2 and 3. Degree 1 has none, so a straight piece keeps its
    // single step.
    for (int32_t i = k - p; i <= k - 2; ++i) u = std::max(u, tripleSteps(*this, i, tolerance));
    u = std::min(u, limit);
    status = sampleInterval(*this, a, b, u, false, deliver);
    if (status != kGeoOk) return status;
    a = b;
  }
  // The end is evaluated directly at `to`, so it carries no rounding summed up in the difference
  // table.
  C3Point h;
  double w = 1.0;
  status = evaluateWeighted(to, &h, &w);
  if (status != kGeoOk) return status;
  return deliver(h, w, to);
}

int32_t CNURBS::addToExtents(int32_t tight, int32_t, CExtents* extents, const CTransform* transform) const {
  if (m_points == nullptr) return kGeoInvalidKnots;
  // The control polygon's box serves three purposes: it is the answer when no tight box is asked
  // for, the scale for the tessellation tolerance, and the fallback if tessellation fails.
  CExtents polygon;
  for (int32_t i = 0; i < m_points->count(); ++i) polygon.addTransformedPoint(controlPointAt(i), transform);
  if (tight == 0) {
    extents->merge(polygon);
    return kGeoOk;
  }
  CExtents box;
  CNURBSExtentsCache cache(this, transform, &box);
  const double size = std::max(polygon.maxX - polygon.minX, polygon.maxY - polygon.minY);
  // A coarse tolerance is enough, since the cache refines the extremes in x and y: a box 200 wide
  // is sampled with tolerance 2. The lower bound keeps the tolerance positive for a polygon
  // without width or height.
  const int32_t status = tessellateRange(m_start, m_end, std::max(size / 100.0, kGeoParamTol), transform, &cache);
  extents->merge(status == kGeoOk ? box : polygon);
  return kGeoOk;
}

int32_t CNURBS::isPointOn(const C3Point& point, double tolerance) const {
  CHitTestCache cache(this, point, tolerance);
  // The status is dropped on purpose: a hit itself ends the walk with a status other than kGeoOk.
  // If the walk fails before a hit, the answer is 0.
  tessellateRange(m_start, m_end, tolerance, nullptr, &cache);
  return cache.isHit() ? 1 : 0;
}

int32_t CNURBS::closestPointTo(const C3Point& point, C3Point* closest, double* param, double* distance, double,
                               double excluded) const {
  *distance = kGeoInfinity;
  if (m_knots == nullptr || m_points == nullptr || controlPointCount() < 1) return kGeoInvalidKnots;
  // The search starts from the curve's ends, every knot and the interior samples of every knot interval.
  std::vector<double> cuts = {m_start, m_end};
  CRealArray seeds;
  int32_t status = getSampleParams(&seeds, nullptr, nullptr);
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < seeds.count(); ++i) cuts.push_back(seeds[i]);
  CRealArray* rawBreaks = nullptr;
  status = getBreakParams(kEveryKnot, &rawBreaks);
  // Ownership is taken before the status is looked at, so an array handed over by a failing call
  // is still freed.
  std::unique_ptr<CRealArray> breaks(rawBreaks);
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < breaks->count(); ++i) cuts.push_back((*breaks)[i]);
  // The size of the curve, from its control polygon (the curve lies in its hull).
  CExtents hull;
  for (int32_t i = 0; i < controlPointCount(); ++i) hull.addPoint(controlPointAt(i));
  // Depth counts here as well, unlike the size in addToExtents, because the search works on
  // distances in space.
  const double size = std::max({hull.maxX - hull.minX, hull.maxY - hull.minY, hull.maxZ - hull.minZ});
  return findGlobalClosestPoint(*this, std::move(cuts), size, point, excluded, closest, param, distance);
}

int32_t CNURBS::getSampleParams(CRealArray* params, const double* from, const double* to) const {
  if (m_knots == nullptr) return kGeoInvalidKnots;
  // A null bound stands for the curve's own end. Parameters are appended to whatever the array
  // already holds.
  double a = from != nullptr ? *from : m_start;
  double b = to != nullptr ? *to : m_end;
  if (!std::isfinite(a) || !std::isfinite(b)) return kGeoInvalidArgument;
  const int32_t p = degree();
  int32_t status = kGeoOk;
  // An open curve asked about a range reaching past its knots is also seeded beyond them, half a knot
  // range out and at the knot itself, so that solves can start from the curve's extension there.
  const bool open = m_knots->isPeriodic() == 0.0;
  const double first = m_knots->knotAt(0);
  const double range = m_knots->period();
  const double last = first + range;
  // With knots from 0 to 4 and a range starting at -1, the seeds -2 and 0 are added and the normal
  // sampling starts at 0. The clamp also keeps findSpan within the knots on this side.
  if (open && first > a) {
    status = params->append(first - range / 2.0);
    if (status == kGeoOk) status = params->append(first);
    if (status != kGeoOk) return status;
    a = first;
  }
  const bool beyond = open && b > last;
  if (beyond) b = last;
  int32_t k = 0;
  status = findSpan(a, &k);
  if (status != kGeoOk) return status;
  double lo = a;
  for (int32_t guard = 0; lo < b && guard <= 2 * m_knots->count() + 2 * p + 2; ++guard, ++k) {
    const double hi = std::min(m_knots->knotAt(k + 1), b);
    if (!(hi > lo)) continue;
    for (int32_t j = 1; j <= p; ++j) {
      // Strictly interior samples: degree 3 on [0, 1] gives 0.25, 0.5 and 0.75. The knots
      // themselves are left out, which is why closestPointTo adds them separately.
      status = params->append(lo + j * (hi - lo) / (p + 1));
      if (status != kGeoOk) return status;
    }
    lo = hi;
  }
  if (beyond) {
    status = params->append(last);
    if (status == kGeoOk) status = params->append(last + range / 2.0);
  }
  return status;
}

// Builds a table of arc length against parameter, with the slope at each entry, and wraps the
// interpolating function and this curve in a mapped curve. *out stays null on every failure.
int32_t CNURBS::reparametrize(double from, double to, CMappedCurve** out) const {
  *out = nullptr;
  if (m_knots == nullptr) return kGeoInvalidKnots;
  const CSpeed speed(this);
  CRealArray lengths;
  CRealArray params;
  CRealArray slopes;
  double s = 0.0;
  double previous = from;
  auto add = [&](double t) -> int32_t {
    // The first call only records the start at length 0. Later calls integrate the speed from the
    // previous parameter and add the piece, so they must come in increasing order.
    if (!params.isEmpty()) {
      double piece = 0.0;
      const int32_t status = CCurve::integrate(speed, previous, t, &piece);
      if (status != kGeoOk) return status;
      s += piece;
    }
    double slope = 0.0;
    // The table maps length to parameter, so its slope is the reciprocal of the speed: at speed 4
    // the parameter advances by 0.25 per unit of length.
    int32_t status = speed.evaluateReciprocal(t, &slope);
    if (status == kGeoOk) status = lengths.append(s);
    if (status == kGeoOk) status = params.append(t);
    if (status == kGeoOk) status = slopes.append(slope);
    previous = t;
    return status;
  };
  int32_t status = add(from);
  int32_t k = 0;
  if (status == kGeoOk) status = findSpan(from, &k);
  double lo = from;
  const int32_t p = degree();
  for (int32_t guard = 0; status == kGeoOk && lo < to && guard <= 2 * m_knots->count() + 2 * p + 2; ++guard, ++k) {
    const double hi = std::min(m_knots->knotAt(k + 1), to);
    // An interval too narrow to integrate usefully is passed over without moving lo, so the next
    // one starts from the same place and absorbs it.
    if (!(hi - lo > kGeoParamTol)) continue;
    // Here the last step lands on hi, because the table needs the knots too. Degree 2 on [0, 1]
    // adds 0.5 and 1; the 0 is already there.
    for (int32_t j = 1; j <= p && status == kGeoOk; ++j) status = add(lo + j * (hi - lo) / p);
    lo = hi;
  }
  if (status != kGeoOk) return status;
  std::unique_ptr<CRealFunction> map(new (std::nothrow) CRationalFunction(lengths, params, slopes, &status));
  if (!map) return kGeoOutOfMemory;
  if (status != kGeoOk) return status;
  CMappedCurve* mapped = new (std::nothrow) CMappedCurve(this, map.get());
  if (mapped == nullptr) return kGeoOutOfMemory;
  // The mapped curve holds the function from here on. Releasing it any earlier would leak it if
  // the allocation above failed.
  map.release();
  *out = mapped;
  return kGeoOk;
}

// Feeds homogeneous samples to the prober in increasing parameter order, which the interceptors
// rely on because they join each sample to the one before. The range comes from the knots; m_start
// and m_end play no part.
int32_t CNURBS::walk(CProber* prober) const {
  if (m_knots == nullptr || m_points == nullptr) return kGeoInvalidKnots;
  const int32_t n = m_points->count() + (m_period != 0.0 ? 1 : 0);
  const int32_t p = degree();
  auto probe = [prober](const C3Point& h, double w, double t) { return prober->probe(h.x, h.y, h.z, w, t); };
  int32_t last = 0;
  for (int32_t i = 0; i < n; ++i) {
    const double a = m_knots->knotAt(i);
    const double b = m_knots->knotAt(i + 1);
    if (!(b > a)) continue;
    // Remembers where the last non-empty interval ends. Trailing repeated knots do not move it,
    // and the closing sample is taken there.
    last = i + 1;
    // Three chords per degree, so a cubic gets nine per interval. The count is fixed because the
    // chords only have to seed exact solves, not approximate the curve to a tolerance.
    const int32_t status = sampleInterval(*this, a, b, 3 * p, false, probe);
    if (status != kGeoOk) return status;
  }
  C3Point h;
  double w = 1.0;
  const double t = m_knots->knotAt(last);
  const int32_t status = evaluateWeighted(t, &h, &w);
  if (status != kGeoOk) return status;
  return probe(h, w, t);
}

namespace {

bool isStraight(const CCurve& curve) {
  // These are the types intersectWith may cast to CLine. Adding a code here requires that its
  // class derives from CLine.
  const int32_t code = curve.typeCode();
  return code == CCurve::kLineType || code == CCurve::kRayType || code == CCurve::kUnboundedLineType;
}

}  // namespace

int32_t CNURBS::countRayCrossings(const CRay& ray, int32_t* count) const {
  int32_t status = kGeoOk;
  CNURBSInterceptsCounter counter(this, &ray, &status);
  if (status != kGeoOk) return status;
  status = walk(&counter);
  // The count is added to the caller's value, not assigned, so crossings of several curves can be
  // summed. A failed walk leaves it untouched.
  if (status != kGeoOk) return status;
  *count += counter.params().count();
  return kGeoOk;
}

int32_t CNURBS::intersectWith(const CCurve& other, int32_t keepZero, double* nearestAhead, double* farthestAhead,
                              double* nearestBehind, double* farthestBehind) const {
  if (!isStraight(other)) {
    return CCurve::intersectWith(other, keepZero, nearestAhead, farthestAhead, nearestBehind, farthestBehind);
  }
  int32_t status = kGeoOk;
  CNearestIntercept nearest(this, static_cast<const CLine*>(&other), keepZero, nearestAhead, farthestAhead,
                            nearestBehind, farthestBehind, &status);
  // The constructor reports a line it cannot use through the status, so this has to be checked
  // before walking.
  if (status != kGeoOk) return status;
  return walk(&nearest);
}

int32_t CNURBS::getSelfIntersections(CRealArray* params, double tolerance) const {
  if (m_knots == nullptr || m_points == nullptr) return kGeoInvalidKnots;
  const int32_t p = degree();
  // The non-empty knot spans of the interval.
  CRealArray lows;
  // Three parallel arrays: entry i of each describes the same span. The span indices are stored as
  // reals and cast back when used.
  CRealArray highs;
  CRealArray indices;
  int32_t k = 0;
  int32_t status = findSpan(m_start, &k);
  if (status != kGeoOk) return status;
  double lo = m_start;
  for (int32_t guard = 0; lo < m_end && guard <= 2 * m_knots->count() + 2 * p + 2; ++guard, ++k) {
    const double hi = std::min(m_knots->knotAt(k + 1), m_end);
    if (!(hi > lo)) continue;
    lows.append(lo);
    highs.append(hi);
    indices.append(k);
    lo = hi;
  }
  auto box = [&](int32_t span) {
    CExtents e;
    for (int32_t j = span - p; j <= span; ++j) e.addPoint(controlPointAt(j));
    return e;
  };
  for (int32_t i = 0; i < lows.count(); ++i) {
    const CExtents bi = box(static_cast<int32_t>(indices[i]));
    for (int32_t j = i + 1; j < lows.count(); ++j) {
      // Spans this close share a control point, so their boxes could never be told apart. For
      // degree 3, span 3 uses points 0 to 3 and span 6 uses 3 to 6, while span 7 starts at point
      // 4.
      if (indices[j] - indices[i] <= p) continue;
      if (bi.overlaps(box(static_cast<int32_t>(indices[j])), true) == 0) continue;
      for (int32_t a = 1; a <= p; ++a) {
        for (int32_t b = 1; b <= p; ++b) {
          // Each pair of spans is tried from p * p starting pairs, spaced evenly inside both. For
          // a cubic these are nine, at the quarter points.
          const double s1 = lows[i] + a * (highs[i] - lows[i]) / (p + 1);
          const double s2 = lows[j] + b * (highs[j] - lows[j]) / (p + 1);
          double t1 = 0.0;
          double t2 = 0.0;
          status = solveIntersectionOnce(this, this, s1, s2, &t1, &t2, tolerance);
          // This status means the start led to no crossing, so the next one is tried. Any other
          // failure ends the search.
          if (status == kGeoNothingToDo) continue;
          if (status != kGeoOk) return status;
          // isSmallTurn takes this argument by pointer, so it gets a copy and t2 stays as solved.
          // The test drops solutions where both parameters describe the same stretch of curve,
          // which trivially meets itself.
          double to = t2;
          if (isSmallTurn(t1, tolerance, &to) != 0) continue;
          // Several starts usually converge to one crossing, so repeated parameters are not added
          // again. Both parameters of a crossing are reported.
          status = params->addUnique(t1);
          if (status == kGeoOk) status = params->addUnique(t2);
          if (status != kGeoOk) return status;
        }
      }
    }
  }
  // An interval covering the full period closes on itself and has no loose ends to test. The
  // comparison is relative to the interval's length.
  const bool wholePeriod = m_period != 0.0 && std::fabs(m_end - m_start - m_period) <= kGeoParamTol * (m_end - m_start);
  if (wholePeriod) return kGeoOk;
  // An end resting on the curve elsewhere: both ends must come within the tolerance, and the point found
  // must not be the end's own neighbourhood.
  for (int32_t end = 0; end < 2; ++end) {
    const double own = end == 0 ? m_start : m_end;
    C3Point point;
    if (evaluatePoint(own, &point) != kGeoOk) continue;
    C3Point closest;
    double t = 0.0;
    double d = 0.0;
    // The end's own parameter is passed as the excluded one, since otherwise the closest point
    // would be the end itself at distance 0. A failed search skips this end without failing the
    // whole call.
    if (closestPointTo(point, &closest, &t, &d, kGeoParamTol, own) != kGeoOk || !(d < tolerance)) continue;
    double to = t;
    if (isSmallTurn(own, tolerance, &to) != 0) continue;
    status = params->addUnique(own);
    if (status == kGeoOk) status = params->addUnique(t);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}
