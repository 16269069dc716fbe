// The curve interface's measuring defaults: local curvature, parameter normalisation, Gauss-Legendre
// quadrature of length and area, the arc-length map and sampling by parameter or by distance. They use
// only the curve's own evaluations, so every curve kind gets them.
#include "curves/CCurve.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "curves/CCurl.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CMappedCurve.h"
#include "curves/CPointArray.h"
#include "curves/CRationalFunction.h"
#include "curves/CRealArray.h"
#include "curves/CSpeed.h"

namespace {

// Six-point Gauss-Legendre rule on [0, 1], as three symmetric pairs (node u and 1 - u).
constexpr double kNodes[3] = {0.033765242898424, 0.169395306766868, 0.380690406958402};
constexpr double kWeights[3] = {0.085662246189585, 0.18038078652407, 0.233956967286345};

constexpr int32_t kLengthParts = 10;
constexpr int32_t kMapIntervals = 32;
constexpr int32_t kDistanceIterations = 50;
constexpr double kDistanceTol = 1e-6;
constexpr double kStationarySpeed = 5e-6;
constexpr double kPeriodsAway = 1000.0;

// Relative agreement at which a refined length is accepted, and the deepest halving of one part (a
// kink in the speed, such as the tip of a very flat ellipse, needs a few dozen levels at most).
constexpr double kLengthRelTol = 1e-12;
constexpr double kLengthRoundoff = 1e-14;
constexpr int32_t kLengthMaxDepth = 48;
// Rule applications one length may spend on refining; a speed that never settles (not finite, say)
// then keeps the best value reached instead of halving without end.
constexpr int32_t kLengthBudget = 20000;
// Asked of getBreakParams: breaks of any continuity (every distinct knot of a NURBS).
constexpr int32_t kAllBreaks = 99;

// The rule on [a, b] compared with the rule on its two halves: where they agree within `tol` the
// coarse value stands (so the result is unchanged wherever the rule was already exact), otherwise
// each half is refined the same way with half the tolerance.
int32_t refineLength(const CCurve& curve, const CSpeed& speed, double a, double b, double coarse, double tol,
                     int32_t depth, int32_t* budget, double* length) {
  *budget -= 2;
  const double mid = 0.5 * (a + b);
  double left = 0.0;
  double right = 0.0;
  int32_t status = curve.integrate(speed, a, mid, &left);
  if (status == kGeoOk) status = curve.integrate(speed, mid, b, &right);
  if (status != kGeoOk) return status;
  const double fine = left + right;
  // Below a few dozen units in the last place of the piece itself the two estimates differ by rounding
  // alone, where a sharply varying speed would otherwise keep halving.
  if (std::fabs(fine - coarse) <= std::max(tol, kLengthRoundoff * std::fabs(fine))) {
    *length = coarse;
    return kGeoOk;
  }
  // Out of depth or budget (a singular speed, or a part below the spacing of doubles): the finer value
  // is the better one.
  if (depth >= kLengthMaxDepth || *budget <= 0 || !(mid > a && mid < b)) {
    *length = fine;
    return kGeoOk;
  }
  double l = 0.0;
  double r = 0.0;
  status = refineLength(curve, speed, a, mid, left, 0.5 * tol, depth + 1, budget, &l);
  if (status == kGeoOk) status = refineLength(curve, speed, mid, b, right, 0.5 * tol, depth + 1, budget, &r);
  if (status != kGeoOk) return status;
  *length = l + r;
  return kGeoOk;
}

// Length of [from, to]. The rule over ten equal parts is the first estimate. The refined value cuts
// the range at those ten parts and at every break of the curve (for a NURBS every knot, so that no
// piece spans a change of polynomial, where halving would leave one side of the knot untested), and
// refines each piece adaptively to about 1e-12 of the whole. Where the first estimate already agrees
// with the refined value to that accuracy, the first estimate stands. A fixed rule alone is off by
// percents on rational curves and on flat ellipses.
int32_t arcLength(const CCurve& curve, double from, double to, double* length) {
  const CSpeed speed(&curve);
  const double width = (to - from) * 0.1;
  std::vector<double> cuts;
  cuts.reserve(kLengthParts + 1);
  double parts[kLengthParts];
  double estimate = 0.0;
  for (int32_t i = 0; i < kLengthParts; ++i) {
    const double a = from + i * width;
    const double b = i + 1 == kLengthParts ? to : from + (i + 1) * width;
    double part = 0.0;
    const int32_t status = curve.integrate(speed, a, b, &part);
    if (status != kGeoOk) return status;
    estimate += part;
    parts[i] = part;
    cuts.push_back(a);
  }
  cuts.push_back(to);
  if (!std::isfinite(estimate) || !(to > from)) {
    *length = estimate;
    return kGeoOk;
  }
  CRealArray* rawBreaks = nullptr;
  if (curve.getBreakParams(kAllBreaks, &rawBreaks) == kGeoOk && rawBreaks != nullptr) {
    const std::unique_ptr<CRealArray> breaks(rawBreaks);
    for (int32_t i = 0; i < breaks->count(); ++i) {
      if ((*breaks)[i] > from && (*breaks)[i] < to) cuts.push_back((*breaks)[i]);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  }
  // Without breaks inside, the pieces are the ten parts, whose rule values are known.
  const bool partsStand = cuts.size() == static_cast<size_t>(kLengthParts) + 1;
  const double tol = kLengthRelTol * std::fabs(estimate);
  int32_t budget = kLengthBudget;
  double refined = 0.0;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double a = cuts[i];
    const double b = cuts[i + 1];
    double coarse = partsStand ? parts[i] : 0.0;
    double part = 0.0;
    int32_t status = partsStand ? kGeoOk : curve.integrate(speed, a, b, &coarse);
    if (status == kGeoOk)
      status = refineLength(curve, speed, a, b, coarse, tol * (b - a) / (to - from), 0, &budget, &part);
    if (status != kGeoOk) return status;
    refined += part;
  }
  *length = std::fabs(refined - estimate) <= tol ? estimate : refined;
  return kGeoOk;
}

}  // namespace

int32_t CCurve::evaluateCurvature(double t, C3Point* point, C3Point* tangent, double* curvature, double* speed,
                                  const C3Point* normal) const {
  *curvature = kGeoInfinity;
  C3Point d[3];
  const int32_t status = evaluateDerivatives(t, 2, d);
  if (status != kGeoOk) return status;
  *point = d[0];
  const double s = d[1].length();
  if (s > kGeoParamTol) {
    *tangent = d[1] / s;
    *curvature = C3Point::tripleProduct(*tangent, d[2], C3Point(normal)) / (s * s);
    if (speed != nullptr) *speed = s;
    return kGeoOk;
  }
  // A stationary point: no first-derivative direction. Where the second derivative has one, the curve
  // leaves the point along it, so that is the tangent handed out; the curvature stays infinite.
  *tangent = C3Point();
  const double second = d[2].length();
  if (second <= kGeoParamTol) return kGeoZeroVector;
  *tangent = d[2] / second;
  if (speed != nullptr) *speed = s;
  return kGeoOk;
}

int32_t CCurve::normalizeParam(double* t) const {
  const double s = startParam();
  const double e = endParam();
  const double p = period();
  double x = *t;
  if (p != 0.0) {
    if (!(std::fabs(x - s) < kPeriodsAway * p)) return 0;
    // A parameter within that many periods needs no more whole-period steps than that. The count also
    // ends the walk on an inverted interval, or where a period is below the spacing of doubles at x
    // (a step would then leave x unchanged).
    const int32_t maxSteps = static_cast<int32_t>(kPeriodsAway) + 2;
    for (int32_t steps = 0; x >= e + kGeoParamTol && steps < maxSteps; ++steps) x -= p;
    for (int32_t steps = 0; x <= s - kGeoParamTol && steps < maxSteps; ++steps) x += p;
  }
  if (std::fabs(x - s) <= kGeoParamTol) {
    x = s;
  } else if (std::fabs(x - e) <= kGeoParamTol) {
    x = e;
  }
  if (s <= x && x <= e) {
    *t = x;
    return 1;
  }
  return 0;
}

int32_t CCurve::integrate(const CRealFunction& f, double from, double to, double* value) const {
  const double h = to - from;
  double sum = 0.0;
  for (int32_t i = 0; i < 3; ++i) {
    double low = 0.0;
    double high = 0.0;
    int32_t status = f.evaluate(from + kNodes[i] * h, &low);
    if (status == kGeoOk) status = f.evaluate(to - kNodes[i] * h, &high);
    if (status != kGeoOk) {
      *value = sum * h;
      return status;
    }
    sum += kWeights[i] * (low + high);
  }
  *value = sum * h;
  return kGeoOk;
}

int32_t CCurve::length(double* length) const { return arcLength(*this, startParam(), endParam(), length); }

int32_t CCurve::lengthBetween(double from, double to, double* length) const {
  if (from == to) {
    *length = 0.0;
    return kGeoOk;
  }
  return arcLength(*this, from, to, length);
}

int32_t CCurve::distanceAtParam(double t, double* distance) const {
  return arcLength(*this, startParam(), t, distance);
}

int32_t CCurve::addAreaIntegral(double* sum, const C3Point* normal) const {
  const CCurl curl(this, normal);
  double value = 0.0;
  const int32_t status = integrate(curl, startParam(), endParam(), &value);
  if (status == kGeoOk) *sum += value;
  return status;
}

int32_t CCurve::pointAtDistance(double distance, double* param, C3Point* point) const {
  double total = 0.0;
  int32_t status = length(&total);
  if (status != kGeoOk) return status;
  if (std::fabs(total) <= kGeoParamTol || distance < 0.0 || distance > total) return kGeoNotSupported;
  if (distance == 0.0) return getStartPoint(point);
  if (distance == total) return getEndPoint(point);
  const double s = startParam();
  const double e = endParam();
  double t = s * (1.0 - distance / total) + e * distance / total;
  for (int32_t i = 0; i < kDistanceIterations; ++i) {
    double reached = 0.0;
    status = lengthBetween(s, t, &reached);
    if (status != kGeoOk) return status;
    const double error = reached - distance;
    C3Point derivative;
    status = evaluateTangent(t, point, &derivative);
    if (status != kGeoOk) return status;
    *param = t;
    if (std::fabs(error) < kDistanceTol) return kGeoOk;
    const double speed = derivative.length();
    if (speed <= kStationarySpeed) return kGeoNotSupported;
    t -= error / speed;
  }
  *param = t;
  return status;
}

namespace {

// Shared body of sampleByParam and sampleByDistance: `at(i, point, param)` gives sample i.
template <typename Sampler>
int32_t sampleCurve(const CCurve& curve, int32_t n, CPointArray* points, CRealArray* params, Sampler at) {
  points->removeAll();
  if (params != nullptr) params->removeAll();
  if (n < 1) return kGeoInvalidArgument;
  if (n == 1) return kGeoOk;
  auto fail = [&](int32_t status) {
    points->removeAll();
    if (params != nullptr) params->removeAll();
    return status;
  };
  for (int32_t i = 1; i < n; ++i) {
    C3Point point;
    double param = 0.0;
    int32_t status = at(i, &point, &param);
    if (status == kGeoOk) status = points->append(point);
    if (status == kGeoOk && params != nullptr) status = params->append(param);
    if (status != kGeoOk) return fail(status);
  }
  if (curve.isClosed() != 0) {
    C3Point end;
    int32_t status = curve.getEndPoint(&end);
    if (status == kGeoOk) status = points->append(end);
    if (status == kGeoOk && params != nullptr) status = params->append(curve.endParam());
    if (status != kGeoOk) return fail(status);
  }
  return kGeoOk;
}

}  // namespace

int32_t CCurve::sampleByParam(int32_t n, CPointArray* points, CRealArray* params) const {
  const double s = startParam();
  const double step = (endParam() - s) / (n > 0 ? n : 1);
  return sampleCurve(*this, n, points, params, [&](int32_t i, C3Point* point, double* param) {
    *param = s + i * step;
    return evaluatePoint(*param, point);
  });
}

int32_t CCurve::sampleByDistance(int32_t n, CPointArray* points, CRealArray* params) const {
  double total = 0.0;
  const int32_t lengthStatus = n > 1 ? length(&total) : kGeoOk;
  return sampleCurve(*this, n, points, params, [&](int32_t i, C3Point* point, double* param) {
    if (lengthStatus != kGeoOk) return static_cast<int32_t>(kGeoNotSupported);
    return pointAtDistance(i * total / n, param, point);
  });
}

int32_t CCurve::reparametrize(double from, double to, CMappedCurve** out) const {
  *out = nullptr;
  const CSpeed speed(this);
  CRealArray lengths;
  CRealArray params;
  CRealArray slopes;
  double s = 0.0;
  double previous = from;
  for (int32_t i = 0; i <= kMapIntervals; ++i) {
    const double t = i == kMapIntervals ? to : from + i * (to - from) / kMapIntervals;
    if (i > 0) {
      double piece = 0.0;
      const int32_t status = integrate(speed, previous, t, &piece);
      if (status != kGeoOk) return status;
      s += piece;
    }
    double slope = 0.0;
    int32_t status = speed.evaluateReciprocal(t, &slope);
    if (status != kGeoOk) return status;
    status = lengths.append(s);
    if (status == kGeoOk) status = params.append(t);
    if (status == kGeoOk) status = slopes.append(slope);
    if (status != kGeoOk) return status;
    previous = t;
  }
  int32_t status = kGeoOk;
  std::unique_ptr<CRealFunction> map(new (std::nothrow) CRationalFunction(lengths, params, slopes, &status));
  if (!map) return kGeoOutOfMemory;
  if (status != kGeoOk) return status;
  CMappedCurve* mapped = new (std::nothrow) CMappedCurve(this, map.get());
  if (mapped == nullptr) return kGeoOutOfMemory;
  map.release();  // now owned by the mapped curve
  *out = mapped;
  return kGeoOk;
}
