// Open-to-picture: a document whose model space holds 200,000 mixed entities (lines, circles, arcs,
// light-weight polylines and solid hatches) is regenerated into its display and painted into a
// 1920 x 1080 buffer, as the view does on its first paint. The unit count and painted pixels are
// checked before timing. Beside it, regeneration at 10,000, 100,000 and 1,000,000 entities, each next to
// its floor: the same units built straight through the builder into the same display, the walk over
// the entities alone, and the entities' own geometry built straight from their data.
#include <benchmark/benchmark.h>

#include "RegenBenchScenes.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRender.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

using kv_regen_bench::Drawing;
using kv_regen_bench::kHeight;
using kv_regen_bench::kWidth;
using kv_regen_bench::Regenerate;

constexpr int kEntities = 200000;

Drawing& drawing() { return kv_regen_bench::MixedDrawing(kEntities); }

bool regenerate(Drawing& d) { return Regenerate(d); }

void paint(Drawing& d, KvDIBSectionDC& dib) {
  dib.GetDC()->FillSolidRect(0, 0, kWidth, kHeight, 0);
  std::vector<SpaceData::stuGraphUnit*> heads;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  KvDisplay::GetDisplayDataAndVirtual(heads, virtualChain, d.display, true);
  GraphUnitDraw draw(heads, KvDisplay::GetViewData(d.display));
  draw.SetFiledIn(d.display);
  draw.NormalCDCDraw(dib.GetDC(), false, 0, false, false);
}

void check(Drawing& d, KvDIBSectionDC& dib) {
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  if (!regenerate(d) || KvDisplay::GetFiledCount(d.display) < kEntities) {
    std::fprintf(stderr, "regeneration made %lld units for %d entities\n",
                 static_cast<long long>(KvDisplay::GetFiledCount(d.display)), kEntities);
    std::abort();
  }
  paint(d, dib);
  long lit = 0;
  for (int y = 0; y < kHeight; y += 4) {
    for (int x = 0; x < kWidth; x += 4) {
      lit += dib.Pixel(x, y) != 0 ? 1 : 0;
    }
  }
  if (lit < 1000) {
    std::fprintf(stderr, "the picture is almost empty (%ld lit samples)\n", lit);
    std::abort();
  }
}

void BM_Regenerate(benchmark::State& state) {
  Drawing& d = drawing();
  KvDIBSectionDC dib;
  dib.Create(kWidth, kHeight);
  check(d, dib);
  for (auto _ : state) {
    benchmark::DoNotOptimize(regenerate(d));
  }
  state.counters["entities/s"] = benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Regenerate)->Unit(benchmark::kMillisecond);

void BM_Paint1920x1080(benchmark::State& state) {
  Drawing& d = drawing();
  KvDIBSectionDC dib;
  dib.Create(kWidth, kHeight);
  check(d, dib);
  regenerate(d);
  for (auto _ : state) {
    paint(d, dib);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Paint1920x1080)->Unit(benchmark::kMillisecond);

void BM_OpenToPicture(benchmark::State& state) {
  Drawing& d = drawing();
  KvDIBSectionDC dib;
  dib.Create(kWidth, kHeight);
  check(d, dib);
  for (auto _ : state) {
    regenerate(d);
    paint(d, dib);
    benchmark::ClobberMemory();
  }
  state.counters["entities/s"] = benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_OpenToPicture)->Unit(benchmark::kMillisecond);

// --- Regeneration beside its floor as the drawing grows (range(0) entities).

//! The regenerated drawing of n entities and the replay of its units, checked once per n.
struct Sized {
  Drawing* d = nullptr;
  kv_regen_bench::Replay replay;
  kv_regen_bench::Geometry geometry;
  bool geometryKnown = false;
  int64_t units = 0;
};

Sized* sized(benchmark::State& state) {
  static std::map<int, std::unique_ptr<Sized>> all;
  const int n = static_cast<int>(state.range(0));
  std::unique_ptr<Sized>& s = all[n];
  if (!s) {
    s = std::make_unique<Sized>();
    s->d = &kv_regen_bench::MixedDrawing(n);
    if (!Regenerate(*s->d) || !s->replay.Capture(s->d->display)) {
      state.SkipWithError("the regeneration made units the floor cannot build");
      return nullptr;
    }
    s->geometryKnown = s->geometry.Capture(*s->d);
    s->units = KvDisplay::GetFiledCount(s->d->display);
    s->replay.Build(s->d->display);
    if (KvDisplay::GetFiledCount(s->d->display) != s->units ||
        static_cast<int64_t>(s->replay.UnitCount()) != s->units) {
      state.SkipWithError("the floor filed another number of units");
      return nullptr;
    }
  }
  state.counters["units"] = static_cast<double>(s->units);
  return s.get();
}

void BM_RegenerateAt(benchmark::State& state) {
  Sized* s = sized(state);
  if (!s) {
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(Regenerate(*s->d));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegenerateAt)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_RegenerateFloorAt(benchmark::State& state) {
  Sized* s = sized(state);
  if (!s) {
    return;
  }
  for (auto _ : state) {
    s->replay.Build(s->d->display);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegenerateFloorAt)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The entities' own geometry built straight from their data into the builder (entities found beforehand,
// no world draw, no traits): with the walk and the builder floor, the work a regeneration cannot shed.
void BM_RegenerateGeometryAt(benchmark::State& state) {
  Sized* s = sized(state);
  if (!s) {
    return;
  }
  if (!s->geometryKnown) {
    state.SkipWithError("the drawing holds an entity the geometry does not draw");
    return;
  }
  s->geometry.Build(s->d->display);
  if (KvDisplay::GetFiledCount(s->d->display) != s->units) {
    state.SkipWithError("the geometry filed another number of units");
    return;
  }
  for (auto _ : state) {
    s->geometry.Build(s->d->display);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegenerateGeometryAt)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The regeneration's walk alone (ids, in-place reads, class tests, common data, layers), the part beside
// the builder floor that any regeneration of these entities pays in waits on their memory.
void BM_RegenerateWalkAt(benchmark::State& state) {
  Sized* s = sized(state);
  if (!s) {
    return;
  }
  std::uint64_t checksum = 0;
  if (kv_regen_bench::Walk(*s->d, checksum) != state.range(0)) {
    state.SkipWithError("the walk visited another number of entities");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(kv_regen_bench::Walk(*s->d, checksum));
  }
  benchmark::DoNotOptimize(checksum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegenerateWalkAt)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
