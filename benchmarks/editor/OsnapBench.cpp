// Object snap: the search of one mouse move (endpoint, midpoint, centre, node, quadrant, intersection
// and nearest on) with 100,000 mixed entities in the display, the cursor walking a fixed path over the
// drawing shown whole in 1920 x 1080 pixels. Each move is timed on its own, including the display's
// redraw that follows a changed marker (natively the repaint of the offscreen buffers); the median and
// the worst move are reported as counters (microseconds). A check before timing makes sure that snaps
// are found. A changed marker repaints only the squares the markers and hints cover; the WholeRepaint
// run marks the temporary buffer stale before each move, which gives the whole repaint every change
// had before (the reference).
#include <benchmark/benchmark.h>

#include "../document/RegenBenchScenes.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KcEdImpJigOsnap.h"

#include "kernel/core/KvDisplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

constexpr int kEntities = 100000;
constexpr int kPathMoves = 2000;

//! The cursor path in view pixels: a slow zig-zag over the middle of the view.
std::vector<KcGePoint2d> Path() {
  std::vector<KcGePoint2d> path;
  for (int i = 0; i < kPathMoves; ++i) {
    const double x = 200 + (i * 7) % 1500;
    const double y = 200 + 3 * (i / 200) * 20 + (i % 13);
    path.emplace_back(x, y);
  }
  return path;
}

void Run(benchmark::State& state, bool temporaryMode, bool wholeRepaint = false) {
  kv_regen_bench::Drawing& d = kv_regen_bench::MixedDrawing(kEntities);
  if (!kv_regen_bench::Regenerate(d)) {
    std::abort();
  }
  d.doc.DataBase()->GetImp()->SysVar()->SetOSmode(0x023F);
  KcEdImpJigCyc cycle(nullptr);
  cycle.SetDoc(&d.doc);
  cycle.getJigOsnap()->SetTempOsmode(temporaryMode ? 0x023F : 0);
  const std::vector<KcGePoint2d> path = Path();
  const std::set<KcDbObjectId> excluded;
  int found = 0;
  for (const KcGePoint2d& at : path) {
    KcEdImpJigOsnap::Result r;
    cycle.getJigOsnap()->FindSnapPoint(at, nullptr, excluded, r);
    found += r.id.isNull() ? 0 : 1;
  }
  if (found < kPathMoves / 10) {
    std::fprintf(stderr, "only %d of %d moves found a snap point\n", found, kPathMoves);
    std::abort();
  }
  cycle.getJigOsnap()->RemoveMarks();
  std::vector<double> micros;
  size_t step = 0;
  for (auto _ : state) {
    if (wholeRepaint) {
      KvDisplay::InvalidateTempObjectBufer(d.doc.DisplayHandle());
    }
    KcEdImpJigOsnap::Result r;
    const auto start = std::chrono::steady_clock::now();
    cycle.getJigOsnap()->FindSnapPoint(path[step++ % path.size()], nullptr, excluded, r);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(r.point);
  }
  cycle.getJigOsnap()->RemoveMarks();
  cycle.SetDoc(nullptr);
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
  state.counters["worst_us"] = micros.empty() ? 0.0 : micros.back();
}
//! OSMODE: hints accumulate over the drag.
void BM_SnapSearchPerMouseMove(benchmark::State& state) { Run(state, false); }
//! The same kinds as a temporary mode: no hints are made.
void BM_SnapSearchPerMouseMoveNoHints(benchmark::State& state) { Run(state, true); }
//! OSMODE, each changed marker repainting the whole temporary buffer and view.
void BM_SnapSearchPerMouseMoveWholeRepaint(benchmark::State& state) { Run(state, false, true); }
BENCHMARK(BM_SnapSearchPerMouseMove)->Unit(benchmark::kMicrosecond)->Iterations(4000);
BENCHMARK(BM_SnapSearchPerMouseMoveWholeRepaint)->Unit(benchmark::kMicrosecond)->Iterations(4000);
BENCHMARK(BM_SnapSearchPerMouseMoveNoHints)->Unit(benchmark::kMicrosecond)->Iterations(4000);

}  // namespace

BENCHMARK_MAIN();
