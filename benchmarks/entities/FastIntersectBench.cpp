// The fast intersection of random line, circle and arc pairs, beside the curve library's general
// intersection of the same pairs (curves built once, outside the timing, on both sides).
#include <benchmark/benchmark.h>

#include "curves/C3Point.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoIntersect.h"
#include "curves/CLine.h"
#include "curves/CRealArray.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbFastIntersect.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvConstants.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

// The pair rule i and i * 7 + 1, both modulo 4096, never meets itself: the indices differ by 6i +
// 1, which is odd and so no multiple of 4096.
constexpr int kPool = 4096;
using KvConst::kTwoPi;

// Both vectors run in parallel: the same index holds the same shape as an entity and as a library
// curve, so each push to one needs its match in the other.
struct Pools {
  std::vector<std::unique_ptr<KcDbEntity>> entities;
  std::vector<std::unique_ptr<CCurve>> curves;
};

Pools& pools() {
  static Pools p = [] {
    ArxBuiltInClasses::registerAll();
    Pools out;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(-10, 10), rad(0.5, 8), ang(0, kTwoPi);
    for (int i = 0; i < kPool; ++i) {
      // Kinds rotate as line, circle, arc, which fills the pool with 1366 lines, 1365 circles and
      // 1365 arcs.
      const int kind = i % 3;
      int32_t status = 0;
      if (kind == 0) {
        const KcGePoint3d a(pos(rng), pos(rng), 0), b(pos(rng), pos(rng), 0);
        out.entities.push_back(std::make_unique<KcDbLine>(a, b));
        out.curves.push_back(std::make_unique<CLine>(C3Point(a.x, a.y, 0), C3Point(b.x, b.y, 0)));
      } else {
        const KcGePoint3d c(pos(rng), pos(rng), 0);
        const double r = rad(rng);
        if (kind == 1) {
          out.entities.push_back(std::make_unique<KcDbCircle>(c, KcGeVector3d::kZAxis, r));
          out.curves.push_back(std::make_unique<CEllipArc>(C3Point(c.x, c.y, 0), r, &status));
        } else {
          const double s = ang(rng), e = ang(rng);
          out.entities.push_back(std::make_unique<KcDbArc>(c, r, s, e));
          // The entity takes an end angle but the curve takes a sweep, which must be positive.
          // With s = 6 and e = 1 the arc passes zero, and the sweep is 1 + 6.283 - 6 = 1.283.
          const double sweep = e > s ? e - s : e + kTwoPi - s;
          out.curves.push_back(std::make_unique<CEllipArc>(r, C3Point(c.x, c.y, 0), s, sweep, &status));
        }
      }
    }
    return out;
  }();
  return p;
}

void BM_FastIntersect(benchmark::State& state) {
  Pools& p = pools();
  KcArray<KcGePoint3d> points;
  std::uint32_t i = 0;
  for (auto _ : state) {
    // Emptied on each pass so that points of earlier pairs do not pile up.
    points.setLogicalLength(0);
    const auto& a = p.entities[i % kPool];
    const auto& b = p.entities[(i * 7 + 1) % kPool];
    benchmark::DoNotOptimize(kcdbFastIntersectWith(a.get(), b.get(), 0, points, 0, 0, 0));
    ++i;
  }
}
BENCHMARK(BM_FastIntersect)->Iterations(1000000);

void BM_CurveLibraryIntersect(benchmark::State& state) {
  Pools& p = pools();
  CRealArray ta, tb;
  std::uint32_t i = 0;
  for (auto _ : state) {
    const auto& a = p.curves[i % kPool];
    // Must stay the same index rule as in BM_FastIntersect, or the two timings would cover
    // different pairs.
    const auto& b = p.curves[(i * 7 + 1) % kPool];
    benchmark::DoNotOptimize(intersectCurves(*a, *b, &ta, &tb, 1e-10));
    ++i;
  }
}
// The same fixed iteration count on both sides makes them run through the same sequence of pairs.
BENCHMARK(BM_CurveLibraryIntersect)->Iterations(1000000);

}  // namespace

BENCHMARK_MAIN();
