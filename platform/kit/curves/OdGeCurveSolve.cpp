// Closest point and arc length for curves without closed forms.
#include "kit/curves/OdGeCurveSolve_p.h"
#include "kit/ge/OdGeTolerances_p.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kit::curves {

namespace {

double squaredDistance(const JetFn& jet, double t, const OdGePoint2d& target) {
  return (jet(t).point - target).lengthSqrd();
}

// Newton on f(t) = (C(t) − q)·C'(t), the half derivative of the squared distance, kept inside [a, b]
// where f changes sign: a step that leaves the bracket or does not shrink |f| becomes a bisection.
double refine(const JetFn& jet, double a, double b, double seed, const OdGePoint2d& target) {
  auto f = [&](double t, double* slope) {
    const CurveJet j = jet(t);
    const OdGeVector2d w = j.point - target;
    if (slope != nullptr) {
      *slope = j.d1.dotProduct(j.d1) + w.dotProduct(j.d2);
    }
    return w.dotProduct(j.d1);
  };
  double fa = f(a, nullptr);
  double t = seed;
  for (int step = 0; step < kNewtonMaxSteps * 3; ++step) {
    double slope = 0.0;
    const double ft = f(t, &slope);
    if (ft == 0.0) {
      return t;
    }
    // Keep the sign change bracketed: the minimum sits where f goes from negative to positive.
    if ((ft < 0.0) == (fa < 0.0)) {
      a = t, fa = ft;
    } else {
      b = t;
    }
    double next = slope > 0.0 ? t - ft / slope : 0.5 * (a + b);
    if (!(next > a && next < b)) {
      next = 0.5 * (a + b);
    }
    if (std::fabs(next - t) <= kNewtonStep * std::max(1.0, std::fabs(t)) || b - a <= kNewtonStep) {
      return next;
    }
    t = next;
  }
  return t;
}

}  // namespace

double closestParam(const JetFn& jet, const OdGeDoubleArray& samples, const OdGePoint2d& target) {
  const OdGeDoubleArray::size_type n = samples.length();
  std::vector<double> d2(n);
  for (OdGeDoubleArray::size_type i = 0; i < n; ++i) {
    d2[i] = squaredDistance(jet, samples[i], target);
  }
  double bestT = samples.first();
  double bestD = d2.front();
  if (d2.back() < bestD) {
    bestT = samples.last(), bestD = d2.back();
  }
  const auto tryBracket = [&](double a, double b, double seed) {
    const double t = refine(jet, a, b, seed, target);
    const double d = squaredDistance(jet, t, target);
    if (d < bestD) {
      bestT = t, bestD = d;
    }
  };
  if (n < 2) {
    return bestT;
  }
  // A minimum next to an end sample lies between it and its neighbour (the end itself is already a
  // candidate above).
  if (d2[0] <= d2[1]) {
    tryBracket(samples[0], samples[1], samples[0]);
  }
  if (d2[n - 1] <= d2[n - 2]) {
    tryBracket(samples[n - 2], samples[n - 1], samples[n - 1]);
  }
  for (OdGeDoubleArray::size_type i = 1; i + 1 < n; ++i) {
    // Every interior discrete minimum brackets a true one; flat stretches (a circle seen from its
    // centre) are all minima and each is tried.
    if (d2[i] > d2[i - 1] || d2[i] > d2[i + 1]) {
      continue;
    }
    tryBracket(samples[i - 1], samples[i + 1], samples[i]);
  }
  return bestT;
}

namespace {

// Eight-point Gauss–Legendre nodes and weights on [−1, 1].
constexpr std::array<double, 4> kNodes = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                          0.9602898564975363};
constexpr std::array<double, 4> kWeights = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                            0.1012285362903763};
constexpr int kMaxDepth = 40;
constexpr double kRelativeLength = 1e-10;

double gauss(const std::function<double(double)>& speed, double a, double b) {
  const double half = 0.5 * (b - a), mid = 0.5 * (a + b);
  double sum = 0.0;
  for (size_t i = 0; i < kNodes.size(); ++i) {
    sum += kWeights[i] * (speed(mid - half * kNodes[i]) + speed(mid + half * kNodes[i]));
  }
  return sum * half;
}

double adapt(const std::function<double(double)>& speed, double a, double b, double whole, double goal, int depth) {
  const double mid = 0.5 * (a + b);
  const double left = gauss(speed, a, mid), right = gauss(speed, mid, b);
  if (depth >= kMaxDepth || std::fabs(left + right - whole) <= goal) {
    return left + right;
  }
  return adapt(speed, a, mid, left, goal * 0.5, depth + 1) + adapt(speed, mid, b, right, goal * 0.5, depth + 1);
}

}  // namespace

double arcLength(const std::function<double(double)>& speed, double from, double to) {
  if (!(to > from)) {
    return 0.0;
  }
  const double whole = gauss(speed, from, to);
  // The goal is relative to the first estimate; floors keep a vanishing curve from recursing forever.
  const double goal = std::max(kRelativeLength * std::fabs(whole), OdGeTolerances::kDivisible);
  return adapt(speed, from, to, whole, goal, 0);
}

namespace {
constexpr int kMaxNurbsDegree = 25;
}  // namespace

double nurbsWeightAt(const OdGeDoubleArray& weights, int count, int index) {
  if (index < 0 || index >= count) {
    odThrowError(eInvalidIndex);
  }
  return weights.isEmpty() ? 1.0 : weights[static_cast<OdGeDoubleArray::size_type>(index)];
}

bool isValidNurbsDefinition(int degree, int numControlPoints, const OdGeKnotVector& knots,
                            const OdGeDoubleArray& weights) {
  bool valid = degree >= 1 && degree <= kMaxNurbsDegree && numControlPoints >= degree + 1 &&
               knots.length() == numControlPoints + degree + 1 && knots.isNonDecreasing() &&
               (weights.isEmpty() || static_cast<int>(weights.length()) == numControlPoints);
  for (const double w : weights) {
    valid = valid && w > 0.0 && std::isfinite(w);
  }
  for (const double k : knots.getDoubleArray()) {
    valid = valid && std::isfinite(k);
  }
  return valid;
}

}  // namespace kit::curves
