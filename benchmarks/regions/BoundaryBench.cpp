// Boundary detection for a picked point in a generated floor plan: a grid of rooms whose walls meet at
// T-junctions and crossings, each room with a door (leaf and swing arc against the wall) and every
// other room with a round column (an island). The whole search is timed: cutting, tracing, classifying,
// nesting and the pick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CLine.h"
#include "curves/regions/CFragment.h"
#include "curves/regions/CPath.h"
#include "curves/regions/XXXCandidate.h"
#include "curves/regions/XXXCandidateList.h"

namespace {

constexpr double kRoom = 4.0;
constexpr double kHalfPi = kGeoPi / 2.0;

// About 4.3 curves a room; `side` rooms along each axis.
void buildPlan(int32_t side, std::vector<CCurve*>* curves) {
  int32_t status = 0;
  const double extent = side * kRoom;
  // Long walls across the whole plan every 4 rooms, room walls in between: crossings and T-junctions.
  for (int32_t i = 0; i <= side; ++i) {
    const double at = i * kRoom;
    if (i % 4 == 0) {
      curves->push_back(new CLine(C3Point(0, at, 0), C3Point(extent, at, 0)));
      curves->push_back(new CLine(C3Point(at, 0, 0), C3Point(at, extent, 0)));
      continue;
    }
    for (int32_t j = 0; j < side; ++j) {
      curves->push_back(new CLine(C3Point(j * kRoom, at, 0), C3Point((j + 1) * kRoom, at, 0)));
      curves->push_back(new CLine(C3Point(at, j * kRoom, 0), C3Point(at, (j + 1) * kRoom, 0)));
    }
  }
  for (int32_t i = 0; i < side; ++i) {
    for (int32_t j = 0; j < side; ++j) {
      const double x = i * kRoom;
      const double y = j * kRoom;
      // The door: leaf from the hinge on the bottom wall, swing arc back to the wall.
      curves->push_back(new CLine(C3Point(x + 1, y, 0), C3Point(x + 1, y + 1, 0)));
      curves->push_back(new CEllipArc(1.0, C3Point(x + 1, y, 0), 0.0, kHalfPi, &status));
      if ((i + j) % 2 == 0) curves->push_back(new CEllipArc(C3Point(x + 3, y + 3, 0), 0.4, &status));
    }
  }
}

// The area the candidates cover: outer loops less holes.
double coveredArea(const XXXCandidateList& list) {
  double area = 0.0;
  for (int32_t i = 0; i < list.candidateCount(); ++i) {
    const XXXCandidate* candidate = list.candidateAt(i);
    for (int32_t k = 0; k < candidate->loops.count(); ++k) {
      const CPath* loop = candidate->loops.pathAt(k);
      for (int32_t n = 0; n < loop->count(); ++n) loop->curveAt(n)->addAreaIntegral(&area, nullptr);
    }
  }
  return area / 2.0;
}

// The smallest plan of at least the given number of curves.
int32_t sideFor(int64_t count) {
  for (int32_t side = 1;; ++side) {
    std::vector<CCurve*> curves;
    buildPlan(side, &curves);
    const int64_t made = static_cast<int64_t>(curves.size());
    for (CCurve* curve : curves) delete curve;
    if (made >= count) return side;
  }
}

void BM_BoundaryForPick(benchmark::State& state) {
  const int32_t side = sideFor(state.range(0));
  int64_t fed = 0;
  int32_t candidates = 0;
  bool picked = false;
  double covered = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<CCurve*> curves;
    buildPlan(side, &curves);
    fed = static_cast<int64_t>(curves.size());
    state.ResumeTiming();
    XXXCandidateList list(nullptr);
    {
      CFragment fragment(1e-6, &list);
      for (size_t n = 0; n < curves.size(); ++n) {
        fragment.beginPath(0, 0, static_cast<int32_t>(n), 0);
        fragment.addCurve(curves[n], static_cast<int32_t>(n), 0);
        fragment.endPath();
      }
      fragment.intersectAndMerge(0, 0);
      fragment.buildLoops();
    }
    list.buildNesting();
    list.clearPicks();
    const double middle = (side / 2) * kRoom + 2.5;
    picked = list.pickAtPoint(C3Point(middle, middle, 0)) == 0;
    candidates = list.candidateCount();
    state.PauseTiming();
    covered = coveredArea(list);
    state.ResumeTiming();
  }
  state.counters["curves"] = static_cast<double>(fed);
  state.counters["candidates"] = candidates;
  state.counters["picked"] = picked ? 1 : 0;
  // Every room, door swing and column is found exactly once: the candidates tile the plan.
  state.counters["tiled"] = covered / ((side * kRoom) * (side * kRoom));
  state.SetComplexityN(fed);
}

BENCHMARK(BM_BoundaryForPick)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
