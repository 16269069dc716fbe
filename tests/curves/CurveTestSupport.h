// Test helpers for the curve tests: a receiver that records tessellated points, and curves that answer
// only evaluation, so every other operation runs the curve defaults.
#pragma once

#include <cmath>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "curves/C3Point.h"
#include "curves/CCache.h"
#include "curves/CCurve.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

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

}  // namespace curvetest
