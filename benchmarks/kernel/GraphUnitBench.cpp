// Graph-unit building on a regeneration's hot path: 1,000,000 short lines and 100,000 arcs through the
// builder, and 100,000 lines dashed with a 4-element pattern, beside the floor of copying the same
// coordinates into a plain vector. The unit counts are checked before timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <numbers>
#include <random>
#include <vector>

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvKernelDash.h"

namespace {

// Times GraphUnitOpt and KvT::CalcDashedLine against hand-written floors that read the same input.
// The cases share one vector from Lines(), fetched before the timed loop so that making it is not
// measured; the arc and dash cases read its first entries, so their counts must not exceed
// kLineCount. Builder cases point m_pCurDisplay at a Record before drawing, and that Record has to
// outlive the builder. Items are the lines or arcs put in, not the pieces that come out.
constexpr size_t kLineCount = 1000000;
constexpr size_t kArcCount = 100000;
constexpr size_t kDashLineCount = 100000;
constexpr uint64_t kSeed = 20261216;

struct Seg {
  KcGePoint2d a, b;
};

// Filled on the first call and then shared, so the cases see the same numbers. The ends of a line
// differ by at most 5 on each axis, so its length stays below about 7.08 and b may lie slightly
// outside 0..10000.
const std::vector<Seg>& Lines() {
  static const std::vector<Seg> lines = [] {
    std::mt19937_64 rng(kSeed);
    std::uniform_real_distribution<double> pos(0.0, 10000.0);
    std::uniform_real_distribution<double> step(-5.0, 5.0);
    std::vector<Seg> v(kLineCount);
    for (Seg& s : v) {
      s.a = KcGePoint2d(pos(rng), pos(rng));
      s.b = KcGePoint2d(s.a.x + step(rng), s.a.y + step(rng));
    }
    return v;
  }();
  return lines;
}

// rec.pProp points into the same object, so a copied Record would still refer to the first one's
// prop; it is built in place and stays there.
struct Record {
  Kv::stuLineGraphProperty prop;
  KvGraphDisplayRecord rec;
  Record() {
    prop.colour = 0xFF;
    prop.lineweight = 25;
    rec.pProp = &prop;
    rec.drawOrderHigh = 0x10005;
    rec.drawOrderLow = 0xffffffff;
  }
};

size_t CountUnits(const GraphUnitOpt& b) {
  size_t n = 0;
  for (const SpaceData::stuGraphUnit* u = b.GetGraphUnitChain(); u; u = u->m_pNext) {
    ++n;
  }
  return n;
}

void BM_LinesFloorCopy(benchmark::State& state) {
  const auto& lines = Lines();
  for (auto _ : state) {
    std::vector<KcGePoint2d> pts;
    pts.reserve(lines.size() * 2);
    for (const Seg& s : lines) {
      pts.push_back(s.a);
      pts.push_back(s.b);
    }
    benchmark::DoNotOptimize(pts.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_LinesFloorCopy)->Unit(benchmark::kMillisecond);

// The floor of the units' size: each line written as a record of a line unit's size (its header, the
// line's ends kept as corners of its extents, every field stored once) into one buffer kept between
// runs, as the builder's pages are kept between regenerations. It is the memory traffic any builder of
// units this size pays.
void BM_LinesFloorUnitRecords(benchmark::State& state) {
  const auto& lines = Lines();
  constexpr size_t kRecord = sizeof(SpaceData::stuStrokeUnit);
  // Records follow one another in a buffer of 8-byte words, so a size that is a multiple of 8
  // keeps each one starting on a word boundary.
  static_assert(kRecord % 8 == 0);
  // Zeroed before the loop, so the timing holds neither the allocation nor the first touch of its
  // pages.
  std::vector<uint64_t> buffer(lines.size() * kRecord / 8);
  for (auto _ : state) {
    char* at = reinterpret_cast<char*>(buffer.data());
    SpaceData::stuStrokeUnit* last = nullptr;
    for (const Seg& s : lines) {
      const double ext[4] = {std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x),
                             std::max(s.a.y, s.b.y)};
      // A comparison gives 0 or 1, and the product turns it into a flag without a branch. The
      // extents lose which corner the line began at and these bits keep it: a = (5, 1), b = (2, 3)
      // gives extents 2, 1, 5, 3 and sets kLineStartMaxX but not kLineStartMaxY, so the start is x
      // = 5, y = 1.
      const uint32_t flag = uint32_t{SpaceData::kStrokeUnit} | SpaceData::kLineInExtents |
                            static_cast<uint32_t>(s.b.x < s.a.x) * SpaceData::kLineStartMaxX |
                            static_cast<uint32_t>(s.b.y < s.a.y) * SpaceData::kLineStartMaxY;
      auto* u = new (at) SpaceData::stuStrokeUnit(flag, 0, 42, nullptr, ext, SpaceData::stuStrokeUnit::kRun, 2);
      if (last) {
        last->m_pNext = u;
      }
      last = u;
      at += kRecord;
    }
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
  state.counters["bytes/unit"] = static_cast<double>(kRecord);
}
BENCHMARK(BM_LinesFloorUnitRecords)->Unit(benchmark::kMillisecond);

void BM_LinesBuildUnits(benchmark::State& state) {
  const auto& lines = Lines();
  Record r;
  {
    // The check has a builder of its own in an inner scope, so its units are gone before the
    // timing starts.
    GraphUnitOpt check(nullptr);
    check.m_pCurDisplay = &r.rec;
    for (const Seg& s : lines) {
      check.Line(s.a, s.b);
    }
    if (CountUnits(check) != lines.size()) {
      state.SkipWithError("unit count differs");
      return;
    }
  }
  for (auto _ : state) {
    GraphUnitOpt b(nullptr);  // built and freed: the builder's own chain goes with it
    b.m_pCurDisplay = &r.rec;
    b.m_nEntityId = 42;
    for (const Seg& s : lines) {
      b.Line(s.a, s.b);
    }
    benchmark::DoNotOptimize(b.GetGraphUnitChain());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_LinesBuildUnits)->Unit(benchmark::kMillisecond);

// The same with freeing the units left out of the timing.
void BM_LinesBuildUnitsOnly(benchmark::State& state) {
  const auto& lines = Lines();
  Record r;
  for (auto _ : state) {
    // Held by pointer so that reset() can free the units while the clock is stopped; a local
    // builder would be destroyed at the end of the loop body, after ResumeTiming.
    auto b = std::make_unique<GraphUnitOpt>(nullptr);
    b->m_pCurDisplay = &r.rec;
    b->m_nEntityId = 42;
    for (const Seg& s : lines) {
      b->Line(s.a, s.b);
    }
    benchmark::DoNotOptimize(b->GetGraphUnitChain());
    state.PauseTiming();
    b.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_LinesBuildUnitsOnly)->Unit(benchmark::kMillisecond);

void BM_ArcsFloorCopy(benchmark::State& state) {
  const auto& lines = Lines();
  for (auto _ : state) {
    std::vector<double> arcs;
    arcs.reserve(kArcCount * 5);
    for (size_t i = 0; i < kArcCount; ++i) {
      // The same five numbers that BM_ArcsBuildUnits passes to Arc; the factor 1e-3 brings b's
      // coordinates down to about 0..10, so 3142 becomes 3.142.
      arcs.insert(arcs.end(), {lines[i].a.x, lines[i].a.y, 2.0, lines[i].b.x * 1e-3, lines[i].b.y * 1e-3});
    }
    benchmark::DoNotOptimize(arcs.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kArcCount));
}
BENCHMARK(BM_ArcsFloorCopy)->Unit(benchmark::kMillisecond);

void BM_ArcsBuildUnits(benchmark::State& state) {
  const auto& lines = Lines();
  Record r;
  for (auto _ : state) {
    GraphUnitOpt b(nullptr);
    b.m_pCurDisplay = &r.rec;
    for (size_t i = 0; i < kArcCount; ++i) {
      b.Arc(lines[i].a, 2.0, lines[i].b.x * 1e-3, lines[i].b.y * 1e-3);
    }
    benchmark::DoNotOptimize(b.GetGraphUnitChain());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kArcCount));
}
BENCHMARK(BM_ArcsBuildUnits)->Unit(benchmark::kMillisecond);

// Copies the undashed ends, so it shows the cost of reading the input and not of storing the
// pieces.
void BM_DashFloorCopy(benchmark::State& state) {
  const auto& lines = Lines();
  for (auto _ : state) {
    std::vector<KcGePoint2d> pts;
    pts.reserve(kDashLineCount * 2);
    for (size_t i = 0; i < kDashLineCount; ++i) {
      pts.push_back(lines[i].a);
      pts.push_back(lines[i].b);
    }
    benchmark::DoNotOptimize(pts.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDashLineCount));
}
BENCHMARK(BM_DashFloorCopy)->Unit(benchmark::kMillisecond);

void BM_DashLines(benchmark::State& state) {
  const auto& lines = Lines();
  const std::vector<double> pattern{0.5, -0.25, 0.0, -0.25};
  // Kept outside the loops so that its storage can serve again from line to line.
  std::vector<KvDashPiece> out;
  size_t pieces = 0;
  for (auto _ : state) {
    // Set back for each run, so the counter reports the pieces of one pass however many iterations
    // are made.
    pieces = 0;
    for (size_t i = 0; i < kDashLineCount; ++i) {
      KvT::CalcDashedLine(lines[i].a, lines[i].b, pattern, 1.0, out);
      pieces += out.size();
    }
    benchmark::DoNotOptimize(pieces);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDashLineCount));
  state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_DashLines)->Unit(benchmark::kMillisecond);

}  // namespace
