// Intersection of 100,000 random curve pairs per pair kind: lines, circular arcs, elliptical arcs, rays,
// unbounded lines and cubic NURBS curves scattered over the same square so that most pairs cross. The pairs are built
// once; each pass intersects them all. The points found are reported beside the rate, so a faster run that finds fewer
// crossings shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "curves/CControlPoints.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CLine.h"
#include "curves/CNURBS.h"
#include "curves/CRay.h"
#include "curves/CRealArray.h"
#include "curves/CUnboundedLine.h"

namespace {

// Pairs built for each registered benchmark and intersected in every pass; a dropped pair is
// replaced, so this is an exact number.
constexpr int32_t kPairCount = 100000;
constexpr uint64_t kSeed = 20240612;
constexpr double kTolerance = 1e-9;

// The numeric values enter the seed in makePairs, so reordering the kinds changes the random
// curves and makes the point counts incomparable with earlier runs.
enum class Kind { Line, Circle, Ellipse, Nurbs, Ray, UnboundedLine };

// Builds random curves in the plane z = 0 from a single generator. Each draw moves the sequence
// on, so adding, removing or reordering a unit() call changes every curve made afterwards.
class Maker {
 public:
  explicit Maker(uint64_t seed) : m_random(seed) {}

  std::unique_ptr<CCurve> make(Kind kind) {
    const C3Point centre(point());
    if (kind == Kind::Line) {
      const double angle = kGeoTwoPi * unit();
      // Half of a segment 60 long. With angle 0 and centre (10, 0) the line runs from (-20, 0) to
      // (40, 0).
      const C3Point half(std::cos(angle) * 30.0, std::sin(angle) * 30.0, 0.0);
      return std::make_unique<CLine>(centre - half, centre + half);
    }
    if (kind == Kind::Ray || kind == Kind::UnboundedLine) {
      // From a point of the square in any direction, at a speed of 0.1 to 10 units per parameter.
      const double angle = kGeoTwoPi * unit();
      // Spreads the speeds evenly over the orders of magnitude: a draw of 0 gives 0.1, 0.5 gives 1
      // and values near 1 approach 10.
      const double speed = 0.1 * std::pow(100.0, unit());
      const C3Point direction(std::cos(angle) * speed, std::sin(angle) * speed, 0.0);
      if (kind == Kind::Ray) return std::make_unique<CRay>(centre, direction);
      return std::make_unique<CUnboundedLine>(centre, direction);
    }
    if (kind == Kind::Circle || kind == Kind::Ellipse) {
      const double a = 5.0 + 25.0 * unit();
      // An ellipse's second radius is 0.2 to 0.9 of the first, so it never degenerates into a
      // circle. A circle skips this draw.
      const double b = kind == Kind::Circle ? a : a * (0.2 + 0.7 * unit());
      const double rotation = kGeoTwoPi * unit();
      const C3Point u(a * std::cos(rotation), a * std::sin(rotation), 0.0);
      // Perpendicular to u: the products -ab·sin·cos and ab·sin·cos cancel in the dot product.
      const C3Point v(-b * std::sin(rotation), b * std::cos(rotation), 0.0);
      const double start = kGeoTwoPi * unit();
      // The sweep is 0.5 to 6.2 radians, short of a full turn (about 6.283), so the arc stays
      // open. The end angle may pass two pi: a start of 6 can end near 12.2.
      return std::make_unique<CEllipArc>(centre, u, v, start, start + 0.5 + 5.7 * unit());
    }
    // A clamped cubic through six points wandering from the centre, knots at equal steps.
    const int32_t count = 6;
    auto* knots = new CKnots(3, count, nullptr);
    auto* points = new CControlPoints(count, nullptr);
    C3Point at = centre;
    for (int32_t i = 0; i < count; ++i) {
      // With the knot set after the loop the values are 0, 0, 0, 0, 1, 2, 3: three unit spans, as
      // six points of a cubic need.
      knots->setAt(i, i <= 3 ? 0.0 : i - 3.0);
      // Stored before the step, so the first control point is the centre itself. Each step moves
      // at most 12 along either axis; the one drawn after the sixth point places nothing but still
      // advances the generator.
      points->setAt(i, at);
      at += C3Point(24.0 * unit() - 12.0, 24.0 * unit() - 12.0, 0.0);
    }
    knots->setAt(count, count - 3.0);
    int32_t status = 0;
    auto curve = std::make_unique<CNURBS>(knots, points, nullptr, &status);
    // Null tells makePairs to drop the pair. The explicit move is needed because the conditional
    // expression would otherwise have to copy the unique_ptr.
    return status == kGeoOk ? std::move(curve) : nullptr;
  }

 private:
  double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random); }
  C3Point point() { return C3Point(60.0 * unit() - 30.0, 60.0 * unit() - 30.0, 0.0); }

  std::mt19937_64 m_random;
};

using Pairs = std::vector<std::pair<std::unique_ptr<CCurve>, std::unique_ptr<CCurve>>>;

Pairs makePairs(Kind a, Kind b) {
  // Gives each registered pair of kinds its own sequence: Line with Nurbs adds 3, Circle with
  // Circle 5, UnboundedLine with Nurbs 23.
  Maker maker(kSeed + 4 * static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
  Pairs pairs;
  pairs.reserve(kPairCount);
  while (static_cast<int32_t>(pairs.size()) < kPairCount) {
    auto first = maker.make(a);
    auto second = maker.make(b);
    // If either curve is null both are discarded and two new ones are drawn, so the loop ends only
    // when the full number of pairs exists.
    if (first && second) pairs.emplace_back(std::move(first), std::move(second));
  }
  return pairs;
}

void intersectPairs(benchmark::State& state, Kind a, Kind b) {
  const Pairs pairs = makePairs(a, b);
  // Shared by all pairs and passes. The total below relies on each call leaving only its own
  // crossings in them.
  CRealArray paramsA;
  CRealArray paramsB;
  int64_t points = 0;
  int64_t failures = 0;
  for (auto _ : state) {
    // Restarted in each pass, so the counters describe one pass however many the library chooses
    // to run.
    points = 0;
    failures = 0;
    for (const auto& pair : pairs) {
      if (intersectCurves(*pair.first, *pair.second, &paramsA, &paramsB, kTolerance) != kGeoOk) ++failures;
      // Added whatever the status was, so a failed call contributes the count its array holds.
      points += paramsA.count();
    }
    benchmark::DoNotOptimize(points);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
  state.counters["points"] = static_cast<double>(points);
  state.counters["failures"] = static_cast<double>(failures);
}

// The first kind becomes the first argument of intersectCurves; each mixed pair is timed in one
// order only.
void Intersect_LineLine(benchmark::State& state) { intersectPairs(state, Kind::Line, Kind::Line); }
void Intersect_LineCircle(benchmark::State& state) { intersectPairs(state, Kind::Line, Kind::Circle); }
void Intersect_LineEllipse(benchmark::State& state) { intersectPairs(state, Kind::Line, Kind::Ellipse); }
void Intersect_CircleCircle(benchmark::State& state) { intersectPairs(state, Kind::Circle, Kind::Circle); }
void Intersect_EllipseEllipse(benchmark::State& state) { intersectPairs(state, Kind::Ellipse, Kind::Ellipse); }
void Intersect_LineNURBS(benchmark::State& state) { intersectPairs(state, Kind::Line, Kind::Nurbs); }
void Intersect_EllipseNURBS(benchmark::State& state) { intersectPairs(state, Kind::Ellipse, Kind::Nurbs); }
void Intersect_NURBSNURBS(benchmark::State& state) { intersectPairs(state, Kind::Nurbs, Kind::Nurbs); }
void Intersect_RayNURBS(benchmark::State& state) { intersectPairs(state, Kind::Ray, Kind::Nurbs); }
void Intersect_UnboundedLineNURBS(benchmark::State& state) { intersectPairs(state, Kind::UnboundedLine, Kind::Nurbs); }

// The time shown is for a whole pass over 100,000 pairs, so 1 ms means 10 ns a pair.
BENCHMARK(Intersect_LineLine)->Unit(benchmark::kMillisecond);
BENCHMARK(Intersect_LineCircle)->Unit(benchmark::kMillisecond);
BENCHMARK(Intersect_LineEllipse)->Unit(benchmark::kMillisecond);
BENCHMARK(Intersect_CircleCircle)->Unit(benchmark::kMillisecond);
BENCHMARK(Intersect_EllipseEllipse)->Unit(benchmark::kMillisecond);
BENCHMARK(Intersect_LineNURBS)->Unit(benchmark::kMillisecond);
BENCHMARK(Intersect_EllipseNURBS)->Unit(benchmark::kMillisecond);
BENCHMARK(Intersect_NURBSNURBS)->Unit(benchmark::kMillisecond);
BENCHMARK(Intersect_RayNURBS)->Unit(benchmark::kMillisecond);
BENCHMARK(Intersect_UnboundedLineNURBS)->Unit(benchmark::kMillisecond);

}  // namespace
