// Closest point and length on 10,000 random circular and elliptical arcs: the closed-form (or single
// pull-back) answer of each arc beside the general algorithm every curve inherits, on the same input.
// Each pair is checked to agree before it is timed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

namespace {

constexpr int32_t kCurveCount = 10000;
constexpr uint64_t kSeed = 20240611;

struct Sample {
  std::unique_ptr<CEllipArc> arc;
  C3Point query;  // off the arc along its outward normal, so the nearest point is unique and interior
};

struct Input {
  std::vector<Sample> circular;
  std::vector<Sample> elliptical;
};

Sample makeSample(std::mt19937_64& random, bool circular) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const C3Point centre(200 * unit(random) - 100, 200 * unit(random) - 100, 0);
  const double a = 0.5 + 50 * unit(random);
  const double b = circular ? a : a * (0.1 + 0.85 * unit(random));
  const double rotation = kGeoTwoPi * unit(random);
  const double start = kGeoTwoPi * unit(random) - kGeoPi;
  const bool full = unit(random) < 0.2;
  const double sweep = full ? kGeoTwoPi : 0.2 + 5.8 * unit(random);
  const C3Point u(a * std::cos(rotation), a * std::sin(rotation), 0);
  const C3Point v(-b * std::sin(rotation), b * std::cos(rotation), 0);
  Sample sample;
  sample.arc = std::make_unique<CEllipArc>(centre, u, v, start, start + sweep);
  const double t = start + sweep * (0.05 + 0.9 * unit(random));
  C3Point point;
  C3Point tangent;
  sample.arc->evaluateTangent(t, &point, &tangent);
  C3Point outward(tangent.y, -tangent.x, 0);  // counter-clockwise arcs: the right side is outside
  outward.normalize();
  sample.query = point + outward * (0.01 + 20 * unit(random));
  return sample;
}

const Input& input() {
  static const Input data = [] {
    Input made;
    std::mt19937_64 random(kSeed);
    for (int32_t i = 0; i < kCurveCount; ++i) made.circular.push_back(makeSample(random, true));
    for (int32_t i = 0; i < kCurveCount; ++i) made.elliptical.push_back(makeSample(random, false));
    return made;
  }();
  return data;
}

const std::vector<Sample>& samples(bool circular) { return circular ? input().circular : input().elliptical; }

// Both routes on every sample; an empty string when they agree. The general search may find no point
// from its five seeds (a solve that does not settle within its passes); such samples are counted in
// *misses and compared no further, while the arc's own answer must always exist.
std::string closestPointsAgree(bool circular, int32_t* misses) {
  *misses = 0;
  for (const Sample& s : samples(circular)) {
    C3Point a;
    C3Point b;
    double ta = 0;
    double tb = 0;
    double da = 0;
    double db = 0;
    if (s.arc->closestPointTo(s.query, &a, &ta, &da, 1e-9, kGeoInfinity) != kGeoOk ||
        s.arc->CCurve::closestPointTo(s.query, &b, &tb, &db, 1e-9, kGeoInfinity) != kGeoOk) {
      return "a closest-point query failed";
    }
    if (da > kGeoInfinity) return "the arc found no point";
    if (db > kGeoInfinity) {
      ++*misses;
      continue;
    }
    if (std::fabs(da - db) > 1e-9 * std::max(1.0, da)) return "closest distances differ";
  }
  return {};
}

std::string lengthsAgree(bool circular) {
  for (const Sample& s : samples(circular)) {
    double a = 0;
    double b = 0;
    if (s.arc->length(&a) != kGeoOk || s.arc->CCurve::length(&b) != kGeoOk) return "a length failed";
    if (std::fabs(a - b) > 1e-9 * a) return "lengths differ";
  }
  return {};
}

template <typename Query>
void run(benchmark::State& state, bool circular, const std::string& agreement, Query query, int32_t misses = 0) {
  if (!agreement.empty()) {
    state.SkipWithError(agreement.c_str());
    return;
  }
  const std::vector<Sample>& data = samples(circular);
  for (auto _ : state) {
    double sum = 0;
    for (const Sample& s : data) sum += query(s);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(data.size()));
  if (misses > 0) state.counters["general_misses"] = misses;
}

template <typename Query>
void runClosest(benchmark::State& state, bool circular, Query query) {
  int32_t misses = 0;
  const std::string agreement = closestPointsAgree(circular, &misses);
  run(state, circular, agreement, query, misses);
}

double closestClosedForm(const Sample& s) {
  C3Point p;
  double t = 0;
  double d = 0;
  s.arc->closestPointTo(s.query, &p, &t, &d, 1e-9, kGeoInfinity);
  return d;
}

double closestDefault(const Sample& s) {
  C3Point p;
  double t = 0;
  double d = 0;
  s.arc->CCurve::closestPointTo(s.query, &p, &t, &d, 1e-9, kGeoInfinity);
  return d;
}

double lengthOverride(const Sample& s) {
  double l = 0;
  s.arc->length(&l);
  return l;
}

double lengthDefault(const Sample& s) {
  double l = 0;
  s.arc->CCurve::length(&l);
  return l;
}

void ClosestPoint_CircularArc_ClosedForm(benchmark::State& state) { runClosest(state, true, closestClosedForm); }
void ClosestPoint_CircularArc_Default(benchmark::State& state) { runClosest(state, true, closestDefault); }
// An elliptical arc compares its ends and the stationary angles of the distance (the roots of the
// secular function) instead of five seeded solves.
void ClosestPoint_EllipticalArc_PullBack(benchmark::State& state) { runClosest(state, false, closestClosedForm); }
void ClosestPoint_EllipticalArc_Default(benchmark::State& state) { runClosest(state, false, closestDefault); }
void Length_CircularArc_ClosedForm(benchmark::State& state) { run(state, true, lengthsAgree(true), lengthOverride); }
void Length_CircularArc_Default(benchmark::State& state) { run(state, true, lengthsAgree(true), lengthDefault); }
// An elliptical arc's own length is the incomplete elliptic integral (Carlson's forms) beside the
// adaptive quadrature every curve inherits.
void Length_EllipticalArc_ClosedForm(benchmark::State& state) {
  run(state, false, lengthsAgree(false), lengthOverride);
}
void Length_EllipticalArc_Default(benchmark::State& state) { run(state, false, std::string(), lengthDefault); }

BENCHMARK(ClosestPoint_CircularArc_ClosedForm);
BENCHMARK(ClosestPoint_CircularArc_Default);
BENCHMARK(ClosestPoint_EllipticalArc_PullBack);
BENCHMARK(ClosestPoint_EllipticalArc_Default);
BENCHMARK(Length_CircularArc_ClosedForm);
BENCHMARK(Length_CircularArc_Default);
BENCHMARK(Length_EllipticalArc_ClosedForm);
BENCHMARK(Length_EllipticalArc_Default);

}  // namespace
