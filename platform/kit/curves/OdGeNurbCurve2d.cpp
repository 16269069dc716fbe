// NURBS curves: validation of the definition, de Boor evaluation in homogeneous coordinates (with the
// first two derivatives through the derivative curves), and the sampled queries.
#include "kit/OdGeNurbCurve2d.h"

#include "kit/OdGeMatrix2d.h"
#include "kit/curves/OdGeCurveSolve_p.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

//! The golden-section search for an extreme parameter stops at this width relative to the parameter.
constexpr double kSearchPrecision = 1e-14;

// Closest-point and box seeds per knot span.
constexpr int kSeedsPerSpan = 64;
// Limits the adaptive halving to 2^16 = 65536 sections per span, so that recursion ends even when
// the requested deviation is not reached.
constexpr int kMaxSampleDepth = 16;
// Bisection depth when no positive deviation is asked for: 8 sections per span.
constexpr int kDefaultSampleDepth = 3;

// A weighted control point (x·w, y·w, w). In this form a rational curve is an ordinary B-spline,
// so the three components can be blended linearly and divided by w once at the end.
struct Homogeneous {
  double x = 0.0, y = 0.0, w = 0.0;
  Homogeneous operator+(const Homogeneous& h) const { return {x + h.x, y + h.y, w + h.w}; }
  Homogeneous operator-(const Homogeneous& h) const { return {x - h.x, y - h.y, w - h.w}; }
  Homogeneous operator*(double s) const { return {x * s, y * s, w * s}; }
};

// De Boor's scheme for the B-spline of degree p over `knots` (points.size() + p + 1 of them) at t.
Homogeneous deBoor(int p, const std::vector<double>& knots, const std::vector<Homogeneous>& points, double t) {
  // Index of the last control point, which is also the last knot index at which a span may start.
  const int n = static_cast<int>(points.size()) - 1;
  // The span k in [p, n] with knots[k] <= t < knots[k + 1]; at or past the end the last non-empty one.
  int k = static_cast<int>(std::upper_bound(knots.begin() + p, knots.begin() + n + 1, t) - knots.begin()) - 1;
  // Before the first valid span the search yields p - 1, so the clamp brings it back to p.
  k = std::clamp(k, p, n);
  // At the end of the range the search may land on a zero-width span; stepping back finds one with
  // real width, so the end point is evaluated from the last real piece.
  while (k > p && knots[k] >= knots[k + 1] && t >= knots[k + 1]) {
    --k;
  }
  // Only p + 1 control points influence span k, so the work is done on a copy of those.
  std::vector<Homogeneous> d(points.begin() + (k - p), points.begin() + (k + 1));
  for (int r = 1; r <= p; ++r) {
    // Runs downwards because d[j] needs d[j - 1] from the previous round; going upwards would read
    // a value already replaced. For degree 2, knots 0,0,0,1,1,1 and t = 0.5 each alpha is 0.5, and
    // the points end up blended 1/4, 1/2, 1/4.
    for (int j = p; j >= r; --j) {
      const int i = j + k - p;
      const double width = knots[i + p - r + 1] - knots[i];
      // A zero-width support contributes nothing; this keeps repeated knots from dividing by zero.
      const double alpha = width > 0.0 ? (t - knots[i]) / width : 0.0;
      d[j] = d[j - 1] * (1.0 - alpha) + d[j] * alpha;
    }
  }
  return d[p];
}

// The control points and knots of the derivative curve (degree p − 1).
void derivativeCurve(int p, const std::vector<double>& knots, const std::vector<Homogeneous>& points,
                     std::vector<double>& dKnots, std::vector<Homogeneous>& dPoints) {
  dPoints.clear();
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // Each new point is p times the difference of two neighbours over their knot width, and zero
    // where the width vanishes. With degree 2 and knots 0,0,0,1,1,1 the result is 2(P1 - P0) and
    // 2(P2 - P1).
    const double width = knots[i + p + 1] - knots[i + 1];
    dPoints.push_back(width > 0.0 ? (points[i + 1] - points[i]) * (p / width) : Homogeneous{});
  }
  dKnots.assign(knots.begin() + 1, knots.end() - 1);
}

}  // namespace

OdGeSplineEnt2d::~OdGeSplineEnt2d() = default;

bool OdGeSplineEnt2d::isKindOf(OdGe::EntityId id) const {
  return id == OdGe::kSplineEnt2d || OdGeCurve2d::isKindOf(id);
}

// Both end parameters come from `getInterval`, so a spline type that reports its interval gets its
// end parameters and end points from it.
double OdGeSplineEnt2d::startParam() const {
  OdGeInterval interval;
  getInterval(interval);
  return interval.lowerBound();
}

double OdGeSplineEnt2d::endParam() const {
  OdGeInterval interval;
  getInterval(interval);
  return interval.upperBound();
}

OdGePoint2d OdGeSplineEnt2d::startPoint() const { return evalPoint(startParam()); }

OdGePoint2d OdGeSplineEnt2d::endPoint() const { return evalPoint(endParam()); }

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic) {
  set(degree, knots, controlPoints, weights, isPeriodic);
}

OdGeNurbCurve2d::~OdGeNurbCurve2d() = default;

OdGeNurbCurve2d& OdGeNurbCurve2d::set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool isPeriodic) {
  // The whole definition is checked before any member is assigned; the index arithmetic in
  // evaluation depends on the counts of knots, points and weights matching the degree.
  const bool valid =
      kit::curves::isValidNurbsDefinition(degree, static_cast<int>(controlPoints.length()), knots, weights);
  if (!valid) {
    OdGeContext::raiseError(eInvalidInput);
  }
  m_degree = degree;
  m_knots = knots;
  m_controlPoints = controlPoints;
  m_weights = weights;
  m_periodic = isPeriodic;
  return *this;
}

void OdGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const {
  degree = m_degree;
  rational = isRational();
  periodic = m_periodic;
  knots = m_knots;
  controlPoints = m_controlPoints;
  weights = m_weights;
}

OdGePoint2d OdGeNurbCurve2d::controlPointAt(int index) const {
  // Tested before the cast, since converting a negative value to an unsigned size type would give
  // a huge index.
  if (index < 0) {
    odThrowError(eInvalidIndex);
  }
  return m_controlPoints[static_cast<OdGePoint2dArray::size_type>(index)];
}

double OdGeNurbCurve2d::weightAt(int index) const {
  return kit::curves::nurbsWeightAt(m_weights, numControlPoints(), index);
}

OdGeEntity2d* OdGeNurbCurve2d::copy() const { return new OdGeNurbCurve2d(*this); }

// Compares definitions, not shapes: two curves that trace the same path with different knots or
// degree are unequal.
bool OdGeNurbCurve2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const {
  if (other.type() != type()) {
    return false;
  }
  const auto& curve = static_cast<const OdGeNurbCurve2d&>(other);
  // The counts must match first, because the loops below index both curves with this curve's
  // lengths.
  if (m_degree != curve.m_degree || m_periodic != curve.m_periodic || numKnots() != curve.numKnots() ||
      m_controlPoints.length() != curve.m_controlPoints.length() || m_weights.length() != curve.m_weights.length()) {
    return false;
  }
  const double e = tol.equalPoint();
  for (int i = 0; i < numKnots(); ++i) {
    // Written as a negated `<=` so that a NaN difference counts as unequal.
    if (!(std::fabs(m_knots[i] - curve.m_knots[i]) <= e)) {
      return false;
    }
  }
  for (OdGePoint2dArray::size_type i = 0; i < m_controlPoints.length(); ++i) {
    if (!m_controlPoints[i].isEqualTo(curve.m_controlPoints[i], tol)) {
      return false;
    }
  }
  for (OdGeDoubleArray::size_type i = 0; i < m_weights.length(); ++i) {
    if (!(std::fabs(m_weights[i] - curve.m_weights[i]) <= e)) {
      return false;
    }
  }
  return true;
}

// Moving the control points is enough: a curve point is a weighted average of them with factors
// that sum to 1, so an affine map can be applied to the points first. Knots and weights stay as
// they are.
OdGeNurbCurve2d& OdGeNurbCurve2d::transformBy(const OdGeMatrix2d& matrix) {
  for (OdGePoint2d& p : m_controlPoints) {
    p = matrix * p;
  }
  return *this;
}

// The curve is defined from knot `degree` to knot `count` (the control-point count); for clamped
// knots these are the first and the last knot, for unclamped ones the outer knots only shape the ends.
void OdGeNurbCurve2d::getInterval(OdGeInterval& interval) const {
  const int count = numControlPoints();
  // Guards the two knot reads below; a definition too short for them reports the interval [0, 0].
  if (!hasData() || m_degree < 0 || m_knots.length() <= count || count <= m_degree) {
    interval = OdGeInterval(0.0, 0.0, OdGeContext::gTol.equalPoint());
    return;
  }
  // With degree 3, 4 control points and knots 0 to 7 this is [knots[3], knots[4]] = [3, 4]; with
  // clamped knots 0,0,0,0,1,1,1,1 it is [0, 1].
  interval = OdGeInterval(m_knots[m_degree], m_knots[count], OdGeContext::gTol.equalPoint());
}

OdGePoint2d OdGeNurbCurve2d::evalPoint(double param) const {
  OdGeVector2dArray unused;
  return evalPoint(param, 0, unused);
}

// Returns the point and replaces the contents of `derivatives` with at most two vectors, however
// many are asked for. Without data the point is the origin and the vectors are zero, so the count
// a caller reads is the same.
OdGePoint2d OdGeNurbCurve2d::evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const {
  derivatives.clear();
  if (!hasData()) {
    for (int i = 0; i < std::min(numDeriv, 2); ++i) {
      derivatives.append(OdGeVector2d());
    }
    return OdGePoint2d::kOrigin;
  }
  // Parameters outside the knot range are evaluated at its nearest end; the curve is not
  // extrapolated.
  const double t = std::clamp(param, m_knots.startParam(), m_knots.endParam());
  const std::vector<double> knots(m_knots.getDoubleArray().begin(), m_knots.getDoubleArray().end());
  std::vector<Homogeneous> points;
  points.reserve(m_controlPoints.length());
  for (int i = 0; i < numControlPoints(); ++i) {
    const double w = weightAt(i);
    const OdGePoint2d& p = m_controlPoints[static_cast<OdGePoint2dArray::size_type>(i)];
    // Coordinates are multiplied by the weight here and divided by the blended weight after
    // `deBoor`.
    points.push_back({p.x * w, p.y * w, w});
  }
  const Homogeneous a0 = deBoor(m_degree, knots, points, t);
  const OdGePoint2d c(a0.x / a0.w, a0.y / a0.w);
  if (numDeriv <= 0) {
    return c;
  }
  // Derivatives of the homogeneous curve, then the quotient rule for C = A / w.
  std::vector<double> k1, k2;
  std::vector<Homogeneous> p1, p2;
  derivativeCurve(m_degree, knots, points, k1, p1);
  const Homogeneous a1 = deBoor(m_degree - 1, k1, p1, t);
  // From A = C·w follows A' = C'·w + C·w', solved here for C'. With all weights 1, w' is 0 and
  // this reduces to A'.
  const OdGeVector2d c1 = (OdGeVector2d(a1.x, a1.y) - c.asVector() * a1.w) / a0.w;
  derivatives.append(c1);
  if (numDeriv >= 2) {
    // Stays zero for degree 1, whose homogeneous curve is linear. The second derivative may still
    // be non-zero then, through the c1 · w' term, when the weights differ.
    Homogeneous a2;
    if (m_degree >= 2) {
      derivativeCurve(m_degree - 1, k1, p1, k2, p2);
      a2 = deBoor(m_degree - 2, k2, p2, t);
    }
    // Differentiating A = C·w twice gives A'' = C''·w + 2C'·w' + C·w'', solved for C''. It reuses
    // c1, so the first derivative has to be computed before it.
    derivatives.append((OdGeVector2d(a2.x, a2.y) - c1 * (2.0 * a1.w) - c.asVector() * a2.w) / a0.w);
  }
  return c;
}

// Splits [from, to] at the knots strictly inside it. Comparing with the last stored value
// collapses repeated knots: knots 0,0,0,1,2,2,2 with from 0.5 and to 2 give 0.5, 1, 2. When from
// equals to, one value comes back and the callers' span loops do not run.
OdGeDoubleArray OdGeNurbCurve2d::breakParams(double from, double to) const {
  OdGeDoubleArray params;
  params.append(from);
  for (const double k : m_knots.getDoubleArray()) {
    if (k > params.last() + m_knots.tolerance() && k < to - m_knots.tolerance()) {
      params.append(k);
    }
  }
  if (to > from) {
    params.append(to);
  }
  return params;
}

OdGePoint2d OdGeNurbCurve2d::closestPointTo(const OdGePoint2d& point, double& param, const OdGeTol&) const {
  if (!hasData()) {
    param = 0.0;
    return OdGePoint2d::kOrigin;
  }
  const OdGeDoubleArray spans = breakParams(m_knots.startParam(), m_knots.endParam());
  OdGeDoubleArray seeds;
  seeds.append(spans.first());
  for (OdGeDoubleArray::size_type s = 0; s + 1 < spans.length(); ++s) {
    for (int i = 1; i <= kSeedsPerSpan; ++i) {
      // The span end is taken directly instead of computed, so rounding cannot shift a seed off
      // the knot. Two spans give 1 + 2 · 64 = 129 seeds.
      seeds.append(i == kSeedsPerSpan ? spans[s + 1] : spans[s] + (spans[s + 1] - spans[s]) * i / kSeedsPerSpan);
    }
  }
  // Point and first two derivatives at t. Two derivatives are requested, so d[0] and d[1] both
  // exist.
  const kit::curves::JetFn jet = [this](double t) {
    OdGeVector2dArray d;
    const OdGePoint2d p = evalPoint(t, 2, d);
    return kit::curves::CurveJet{p, d[0], d[1]};
  };
  // Clamped before the final evaluation, so the returned point belongs to the returned parameter.
  param = std::clamp(kit::curves::closestParam(jet, seeds, point), m_knots.startParam(), m_knots.endParam());
  return evalPoint(param);
}

double OdGeNurbCurve2d::length(double fromParam, double toParam, const OdGeTol&) const {
  if (!hasData()) {
    return 0.0;
  }
  double from = std::clamp(fromParam, m_knots.startParam(), m_knots.endParam());
  double to = std::clamp(toParam, m_knots.startParam(), m_knots.endParam());
  // Sorted because `breakParams` works upwards only; the length is therefore the same for either
  // order of the arguments.
  if (from > to) {
    std::swap(from, to);
  }
  const auto speed = [this](double t) {
    OdGeVector2dArray d;
    evalPoint(t, 1, d);
    return d[0].length();
  };
  // Span by span: the speed is smooth only within a span, where the quadrature converges.
  const OdGeDoubleArray spans = breakParams(from, to);
  double sum = 0.0;
  for (OdGeDoubleArray::size_type s = 0; s + 1 < spans.length(); ++s) {
    sum += kit::curves::arcLength(speed, spans[s], spans[s + 1]);
  }
  return sum;
}

namespace {

// Appends the samples strictly after `a` up to and including `b`.
void bisect(const OdGeNurbCurve2d& curve, double a, const OdGePoint2d& pa, double b, const OdGePoint2d& pb, double eps,
            int depthLeft, bool fixedDepth, OdGePoint2dArray& points, OdGeDoubleArray& params) {
  const double mid = 0.5 * (a + b);
  const OdGePoint2d pm = curve.evalPoint(mid);
  // Once the depth is used up the section is accepted as it is. In fixed-depth mode this is the
  // only stop, so depth 3 gives 8 sections.
  bool flat = depthLeft <= 0;
  if (!flat && !fixedDepth) {
    const OdGeVector2d chord = pb - pa;
    const double chordLength = chord.length();
    // Distance of the curve's midpoint from the chord line: for chord (0,0)-(4,0) and midpoint
    // (2,1) it is 4 / 4 = 1. When the ends coincide there is no line, so the distance to that
    // common point is used; a closed loop is thus not taken for flat.
    const double deviation =
        chordLength > 0.0 ? std::fabs(chord.crossProduct(pm - pa)) / chordLength : pm.distanceTo(pa);
    flat = deviation <= eps;
  }
  if (!flat) {
    // The left half goes first, which keeps the samples in rising parameter order. Each half
    // appends its own end, so the midpoint appears once.
    bisect(curve, a, pa, mid, pm, eps, depthLeft - 1, fixedDepth, points, params);
    bisect(curve, mid, pm, b, pb, eps, depthLeft - 1, fixedDepth, points, params);
    return;
  }
  points.append(pb);
  params.append(b);
}

}  // namespace

// Appends to both arrays, one parameter per point, in rising order even when the arguments are
// reversed. Without data the arrays are left untouched.
void OdGeNurbCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                                      OdGeDoubleArray& params) const {
  if (!hasData()) {
    return;
  }
  double from = std::clamp(fromParam, m_knots.startParam(), m_knots.endParam());
  double to = std::clamp(toParam, m_knots.startParam(), m_knots.endParam());
  if (from > to) {
    std::swap(from, to);
  }
  // Zero, negative and NaN deviations all select the fixed depth. Two full spans then give 1 + 2 ·
  // 8 = 17 samples.
  const bool fixedDepth = !(approxEps > 0.0);
  const OdGeDoubleArray spans = breakParams(from, to);
  OdGePoint2d previous = evalPoint(from);
  // `bisect` leaves out the start of its section, so the very first sample is added here.
  points.append(previous);
  params.append(from);
  for (OdGeDoubleArray::size_type s = 0; s + 1 < spans.length(); ++s) {
    const OdGePoint2d next = evalPoint(spans[s + 1]);
    bisect(*this, spans[s], previous, spans[s + 1], next, approxEps, fixedDepth ? kDefaultSampleDepth : kMaxSampleDepth,
           fixedDepth, points, params);
    previous = next;
  }
}

// The sampled points give a first box, which the refined extremes can only enlarge. Sampling
// starts at the span breaks because the curve may have corners there.
OdGeBoundBlock2d OdGeNurbCurve2d::orthoBoundBlock() const {
  if (!hasData()) {
    return OdGeBoundBlock2d();
  }
  const OdGeDoubleArray spans = breakParams(m_knots.startParam(), m_knots.endParam());
  OdGeDoubleArray seeds;
  seeds.append(spans.first());
  for (OdGeDoubleArray::size_type s = 0; s + 1 < spans.length(); ++s) {
    for (int i = 1; i <= kSeedsPerSpan; ++i) {
      seeds.append(i == kSeedsPerSpan ? spans[s + 1] : spans[s] + (spans[s + 1] - spans[s]) * i / kSeedsPerSpan);
    }
  }
  OdGeBoundBlock2d box(evalPoint(seeds.first()), evalPoint(seeds.first()));
  std::vector<OdGePoint2d> at;
  at.reserve(seeds.length());
  for (const double t : seeds) {
    at.push_back(evalPoint(t));
    box.extend(at.back());
  }
  // Each sampled extreme of a coordinate is refined by a golden-section search in its bracket.
  for (unsigned axis = 0; axis < 2; ++axis) {
    // Minima are found as maxima of the negated coordinate, so one search serves both.
    for (int sign : {1, -1}) {
      for (size_t i = 1; i + 1 < at.size(); ++i) {
        const double here = sign * at[i][axis];
        // Only strictly smaller samples are skipped, so a maximum shared by two neighbouring seeds
        // is still refined. The first and last seeds have no bracket, but are already in the box.
        if (here < sign * at[i - 1][axis] || here < sign * at[i + 1][axis]) {
          continue;
        }
        double a = seeds[static_cast<OdGeDoubleArray::size_type>(i - 1)];
        double b = seeds[static_cast<OdGeDoubleArray::size_type>(i + 1)];
        // About 0.618, the share of the bracket that survives each step.
        const double g = 0.5 * (std::sqrt(5.0) - 1.0);
        // Stops on width relative to the parameter, or absolute near zero; the step limit ends the
        // loop when rounding keeps the bracket from shrinking that far.
        for (int step = 0; step < 80 && b - a > kSearchPrecision * std::max(1.0, std::fabs(b)); ++step) {
          const double c = b - g * (b - a), d = a + g * (b - a);
          if (sign * evalPoint(c)[axis] > sign * evalPoint(d)[axis]) {
            b = d;
          } else {
            a = c;
          }
        }
        box.extend(evalPoint(0.5 * (a + b)));
      }
    }
  }
  return box;
}
