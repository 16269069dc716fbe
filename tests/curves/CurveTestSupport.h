// Test helpers for the curve tests: a receiver that records tessellated points, curves that answer
// only evaluation (so every other operation runs the curve defaults), random NURBS curves, sign changes of a sampled
// function bisected, and the check that every answer of a curve pair's intersection is a meeting point of both curves.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "curves/C3Point.h"
#include "curves/CCache.h"
#include "curves/CControlPoints.h"
#include "curves/CCurve.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CNURBS.h"
#include "curves/CRealArray.h"

namespace curvetest {

constexpr double kPi = kGeoExactPi;

// Records every point delivered, with its parameter.
class RecordingCache : public CCache {
 public:
  explicit RecordingCache(bool skipFirst = false) : m_skipFirst(skipFirst) {}
  int32_t addPoint(const C3Point& point, double param) override {
    points.push_back(point);
    params.push_back(param);
    return kGeoOk;
  }
  int32_t skipsFirstPoint() const override { return m_skipFirst ? 1 : 0; }

  std::vector<C3Point> points;
  std::vector<double> params;

 private:
  bool m_skipFirst;
};

// A curve given by closures for its point and first two derivatives; it keeps every other default.
class FunctionCurve : public CCurve {
 public:
  using Eval = std::function<C3Point(double)>;
  FunctionCurve(Eval p, Eval d1, Eval d2, double start, double end, double period = 0.0)
      : m_p(std::move(p)), m_d1(std::move(d1)), m_d2(std::move(d2)), m_start(start), m_end(end), m_period(period) {}
  FunctionCurve(const FunctionCurve&) = default;

  CCurve* clone() const override { return new (std::nothrow) FunctionCurve(*this); }
  double startParam() const override { return m_start; }
  double endParam() const override { return m_end; }
  double period() const override { return m_period; }
  int32_t evaluateDerivatives(double t, int32_t n, C3Point* out) const override {
    ++evaluations;
    if (n > 2) return kGeoNotSupported;
    out[0] = m_p(t);
    if (n >= 1) out[1] = m_d1(t);
    if (n >= 2) out[2] = m_d2(t);
    return kGeoOk;
  }
  int32_t evaluateTangent(double t, C3Point* point, C3Point* derivative) const override {
    ++evaluations;
    *point = m_p(t);
    *derivative = m_d1(t);
    return kGeoOk;
  }
  int32_t evaluatePoint(double t, C3Point* point) const override {
    ++evaluations;
    *point = m_p(t);
    return kGeoOk;
  }
  int32_t setInterval(double from, double to) override {
    m_start = from;
    m_end = to;
    return kGeoOk;
  }

  mutable int32_t evaluations = 0;

 private:
  Eval m_p;
  Eval m_d1;
  Eval m_d2;
  double m_start;
  double m_end;
  double m_period;
};

// The parabola (t, t^2, 0).
inline FunctionCurve parabola(double start, double end) {
  return FunctionCurve([](double t) { return C3Point(t, t * t, 0); }, [](double t) { return C3Point(1, 2 * t, 0); },
                       [](double) { return C3Point(0, 2, 0); }, start, end);
}

// The figure eight (sin t, sin 2t, 0): it crosses itself at the origin, at t = 0 and t = pi.
inline FunctionCurve figureEight(double start, double end) {
  return FunctionCurve([](double t) { return C3Point(std::sin(t), std::sin(2 * t), 0); },
                       [](double t) { return C3Point(std::cos(t), 2 * std::cos(2 * t), 0); },
                       [](double t) { return C3Point(-std::sin(t), -4 * std::sin(2 * t), 0); }, start, end);
}

inline double distance(const C3Point& a, const C3Point& b) { return C3Point::distance(a, b); }

// The z of the cross product of two vectors of the XY plane.
inline double cross2(const C3Point& a, const C3Point& b) { return a.x * b.y - a.y * b.x; }

// Degree 1 to 5, up to seven spans, control points in [-10, 10]² (z = `z`, then mapped when a map is
// given), weights 0.3 to 3 on half.
inline std::unique_ptr<CNURBS> randomCurve(std::mt19937_64& rng, double z = 0.0,
                                           const std::function<C3Point(const C3Point&)>& map = nullptr) {
  std::uniform_real_distribution<double> coord(-10.0, 10.0);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int degree = std::uniform_int_distribution<int>(1, 5)(rng);
  const int n = degree + 1 + std::uniform_int_distribution<int>(0, 6)(rng);
  const bool rational = unit(rng) < 0.5;
  std::vector<double> knots(static_cast<size_t>(degree + 1), 0.0);
  std::vector<double> inner;
  for (int i = 0; i < n - degree - 1; ++i) inner.push_back(0.05 + 0.9 * unit(rng));
  std::sort(inner.begin(), inner.end());
  knots.insert(knots.end(), inner.begin(), inner.end());
  knots.insert(knots.end(), static_cast<size_t>(degree + 1), 1.0);
  auto* k = new CKnots(degree, n, nullptr);
  for (int i = 0; i < n; ++i) k->setAt(i, knots[static_cast<size_t>(i)]);
  k->setAt(n, knots.back());
  auto* p = new CControlPoints(n, nullptr);
  CRealArray* w = rational ? new CRealArray(n, nullptr) : nullptr;
  for (int i = 0; i < n; ++i) {
    const double wi = rational ? std::exp(std::log(0.3) + unit(rng) * std::log(10.0)) : 1.0;
    const C3Point point(coord(rng), coord(rng), z);
    p->setAt(i, (map ? map(point) : point) * wi);
    if (w != nullptr) w->setAt(i, wi);
  }
  int32_t status = 0;
  auto made = std::make_unique<CNURBS>(k, p, w, &status);
  EXPECT_EQ(status, kGeoOk);
  return made;
}

// The parameters in [from, to] where f changes sign: f sampled at `samples` even steps, each sign change
// bisected until its bracket is narrower than `width` times the larger of 1 and its upper end.
inline std::vector<double> bisectedSignChanges(const std::function<double(double)>& f, double from, double to,
                                               int samples, double width) {
  std::vector<double> found;
  double previous = f(from);
  for (int i = 1; i <= samples; ++i) {
    double low = from + (to - from) * (i - 1) / samples;
    double high = from + (to - from) * i / samples;
    const double current = f(high);
    if ((previous < 0.0) != (current < 0.0)) {
      double atLow = previous;
      for (int step = 0; step < 200 && high - low > width * std::max(1.0, std::fabs(high)); ++step) {
        const double middle = 0.5 * (low + high);
        const double atMiddle = f(middle);
        if ((atMiddle < 0.0) == (atLow < 0.0)) {
          low = middle;
          atLow = atMiddle;
        } else {
          high = middle;
        }
      }
      found.push_back(0.5 * (low + high));
    }
    previous = current;
  }
  return found;
}

// Intersects the pair (`other` first when swapped), handing back the parameters on each curve, and
// expects every answer to be a meeting point of both within the tolerance.
inline void expectAnswersMeet(const CCurve& curve, const CCurve& other, bool swap, double tolerance,
                              CRealArray& onCurve, CRealArray& onOther) {
  EXPECT_EQ(swap ? intersectCurves(other, curve, &onOther, &onCurve, tolerance)
                 : intersectCurves(curve, other, &onCurve, &onOther, tolerance),
            kGeoOk);
  EXPECT_EQ(onCurve.count(), onOther.count());
  for (int32_t i = 0; i < onCurve.count() && i < onOther.count(); ++i) {
    C3Point p;
    C3Point q;
    EXPECT_EQ(curve.evaluatePoint(onCurve[i], &p), kGeoOk);
    EXPECT_EQ(other.evaluatePoint(onOther[i], &q), kGeoOk);
    EXPECT_LE(C3Point::distance(p, q), tolerance);
  }
}

}  // namespace curvetest
