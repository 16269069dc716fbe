// A display's spatial index: 1,000,000 short lines (one entity each) in a 10,000 x 10,000 square.
// Building the units with the plain builder, filing them into a display, and building the index;
// then crossing (exact), window and point queries whose box covers 0.01 %, 1 % and 10 % of the square,
// each beside a brute-force scan of the same units with the same tests; and the growth of a query
// answering about 100 units as the display holds 10,000 to 1,000,000 units. Each query's answer
// count is checked against the scan before timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"

namespace {

constexpr size_t kLineCount = 1000000;
constexpr double kSide = 10000.0;
constexpr uint64_t kSeed = 20261217;
constexpr int kQueryPositions = 64;

struct Seg {
  KcGePoint2d a, b;
};

std::vector<Seg> MakeLines(size_t n) {
  std::mt19937_64 rng(kSeed + n);
  std::uniform_real_distribution<double> pos(0.0, kSide);
  std::uniform_real_distribution<double> step(-5.0, 5.0);
  std::vector<Seg> v(n);
  for (Seg& s : v) {
    s.a = KcGePoint2d(pos(rng), pos(rng));
    s.b = KcGePoint2d(s.a.x + step(rng), s.a.y + step(rng));
  }
  return v;
}

const std::vector<Seg>& Lines() {
  static const std::vector<Seg> lines = MakeLines(kLineCount);
  return lines;
}

struct Record {
  Kv::stuLineGraphProperty prop;
  KvGraphDisplayRecord rec;
  Record() {
    prop.colour = 0xFF;
    rec.pProp = &prop;
  }
};

template <class Builder>
void DrawAll(Builder& b, const std::vector<Seg>& lines) {
  int64_t id = 1;
  for (const Seg& s : lines) {
    b.m_nFileId = b.m_nEntityId = id++;
    b.m_pEntityFirstUnit = nullptr;
    b.m_nEntityUnitCount = 0;
    b.Line(s.a, s.b);
  }
}

//! A display holding n lines, built once per n, with its units in filing order for the scans.
struct Scene {
  KvDisplay* display = nullptr;
  std::vector<SpaceData::stuGraphUnit*> units;
};

Scene& SceneOf(size_t n) {
  static std::map<size_t, Scene> scenes;
  Scene& s = scenes[n];
  if (!s.display) {
    s.display = KvDisplay::InitDisplay(nullptr, KvDisplay::kOffScreen);
    // The units keep their property for as long as they live: the display's manager holds it.
    Record r;
    r.rec.pProp = KvDisplay::GetPropertyManage(s.display)->GetLineGraphProperty(r.prop);
    GraphUnitOptForSearchSpace b(s.display, 0);
    b.m_pCurDisplay = &r.rec;
    DrawAll(b, n == kLineCount ? Lines() : MakeLines(n));
    KvDisplay::RebuildSpaceIndex(s.display);
    KvDisplay::GetAllFiledUnits(s.display, s.units);
  }
  return s;
}

// --- The scan's tests (written apart from the kernel's).

bool BoxOverlap(const double e[4], const double q[4]) {
  return e[0] <= q[2] && e[2] >= q[0] && e[1] <= q[3] && e[3] >= q[1];
}

bool SegmentInBox(const KcGePoint2d& a, const KcGePoint2d& b, const double q[4]) {
  // Clip the parameter range against each slab.
  double t0 = 0.0, t1 = 1.0;
  const double d[2] = {b.x - a.x, b.y - a.y}, o[2] = {a.x, a.y};
  for (int k = 0; k < 2; ++k) {
    const double lo = q[k], hi = q[k + 2];
    if (d[k] == 0.0) {
      if (o[k] < lo || o[k] > hi) return false;
      continue;
    }
    double ta = (lo - o[k]) / d[k], tb = (hi - o[k]) / d[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

double SegDistance(const KcGePoint2d& p, const KcGePoint2d& a, const KcGePoint2d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const double t = len2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

enum Kind { kCross = 0, kWindowKind = 1, kPoint = 2 };

//! The query boxes: `sel` hundredths of a percent of the square, at kQueryPositions seeded places.
std::vector<KcGePoint2d> QueryCentres() {
  std::mt19937_64 rng(kSeed ^ 0x5a5a);
  std::uniform_real_distribution<double> pos(0.0, kSide);
  std::vector<KcGePoint2d> v(kQueryPositions);
  for (auto& p : v) p = KcGePoint2d(pos(rng), pos(rng));
  return v;
}

double HalfSide(double fraction) { return 0.5 * kSide * std::sqrt(fraction); }

int Indexed(Kind kind, KvDisplay* d, const KcGePoint2d& c, double h) {
  std::unique_ptr<SpaceDataForGet> r;
  switch (kind) {
    case kCross:
      r.reset(KvDisplay::GetFastSelectData(c.x - h, c.y - h, c.x + h, c.y + h, d, SpaceData::kCrossing, true));
      break;
    case kWindowKind:
      r.reset(KvDisplay::GetFastSelectData(c.x - h, c.y - h, c.x + h, c.y + h, d, SpaceData::kWindow, true));
      break;
    case kPoint:
      r.reset(KvDisplay::GetDataFromPoint(c.x, c.y, d, h));
      break;
  }
  return r ? r->GetCount() : 0;
}

int Scan(Kind kind, const std::vector<SpaceData::stuGraphUnit*>& units, const KcGePoint2d& c, double h,
         std::vector<SpaceData::stuGraphUnit*>& out) {
  out.clear();
  const double q[4] = {c.x - h, c.y - h, c.x + h, c.y + h};
  for (SpaceData::stuGraphUnit* u : units) {
    const auto* s = static_cast<const SpaceData::stuStrokeUnit*>(u);
    KcGePoint2d line[2];
    const KcGePoint2d* p = s->Points(line);
    bool hit = false;
    switch (kind) {
      case kCross:
        hit = BoxOverlap(u->m_ext, q) && SegmentInBox(p[0], p[1], q);
        break;
      case kWindowKind:
        hit = u->m_ext[0] >= q[0] && u->m_ext[2] <= q[2] && u->m_ext[1] >= q[1] && u->m_ext[3] <= q[3];
        break;
      case kPoint:
        hit = BoxOverlap(u->m_ext, q) && SegDistance(c, p[0], p[1]) <= h;
        break;
    }
    if (hit) out.push_back(u);
  }
  return static_cast<int>(out.size());
}

// --- Building.

void BM_BuildUnits(benchmark::State& state) {
  const auto& lines = Lines();
  Record r;
  for (auto _ : state) {
    auto b = std::make_unique<GraphUnitOpt>(nullptr);
    b->m_pCurDisplay = &r.rec;
    DrawAll(*b, lines);
    benchmark::DoNotOptimize(b->GetGraphUnitChain());
    state.PauseTiming();
    b.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_BuildUnits)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0);

void BM_BuildAndFileUnits(benchmark::State& state) {
  const auto& lines = Lines();
  Record r;
  for (auto _ : state) {
    KvDisplay* d = KvDisplay::InitDisplay(nullptr, KvDisplay::kOffScreen);
    r.rec.pProp = KvDisplay::GetPropertyManage(d)->GetLineGraphProperty(r.prop);
    {
      GraphUnitOptForSearchSpace b(d, 0);
      b.m_pCurDisplay = &r.rec;
      DrawAll(b, lines);
    }
    state.PauseTiming();
    if (KvDisplay::GetFiledCount(d) != static_cast<int64_t>(lines.size())) {
      state.SkipWithError("filed count differs");
    }
    KvDisplay::Release(d);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_BuildAndFileUnits)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0);

void BM_IndexBuild(benchmark::State& state) {
  Scene& s = SceneOf(kLineCount);
  for (auto _ : state) {
    KvDisplay::RebuildSpaceIndex(s.display);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLineCount));
}
BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMillisecond);

// --- Queries at a selectivity (range(1) in hundredths of a percent of the square).

void CheckAgainstScan(benchmark::State& state, Kind kind, Scene& s, double h, const std::vector<KcGePoint2d>& at) {
  std::vector<SpaceData::stuGraphUnit*> out;
  double total = 0;
  for (const KcGePoint2d& c : at) {
    const int scanned = Scan(kind, s.units, c, h, out);
    if (Indexed(kind, s.display, c, h) != scanned) {
      state.SkipWithError("index and scan disagree");
      return;
    }
    total += scanned;
  }
  state.counters["found"] = total / static_cast<double>(at.size());
}

void BM_Query(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  Scene& s = SceneOf(kLineCount);
  const double h = HalfSide(static_cast<double>(state.range(1)) * 1e-4);
  const auto at = QueryCentres();
  CheckAgainstScan(state, kind, s, h, at);
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Indexed(kind, s.display, at[k++ % at.size()], h));
  }
}

void BM_Scan(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  Scene& s = SceneOf(kLineCount);
  const double h = HalfSide(static_cast<double>(state.range(1)) * 1e-4);
  const auto at = QueryCentres();
  std::vector<SpaceData::stuGraphUnit*> out;
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Scan(kind, s.units, at[k++ % at.size()], h, out));
  }
}

//! The least any query can do: copy the header of each unit of the answer (units of the scan's
//! answer, in filing order) and read its draw order, with nothing to find. Its ratio to the scan
//! bounds how much faster than the scan an index can answer.
void BM_AnswerFloor(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  Scene& s = SceneOf(kLineCount);
  const double h = HalfSide(static_cast<double>(state.range(1)) * 1e-4);
  std::vector<std::vector<SpaceData::stuGraphUnit*>> answers;
  for (const KcGePoint2d& c : QueryCentres()) {
    answers.emplace_back();
    Scan(kind, s.units, c, h, answers.back());
  }
  size_t k = 0;
  for (auto _ : state) {
    const auto& units = answers[k++ % answers.size()];
    std::vector<SpaceData::stuGraphUnit> nodes;
    nodes.reserve(units.size());
    uint64_t keys = 0;
    for (SpaceData::stuGraphUnit* u : units) {
      nodes.push_back(*u);
      keys += u->DrawOrderLow();
    }
    benchmark::DoNotOptimize(nodes.data());
    benchmark::DoNotOptimize(keys);
  }
}

void SelectivityArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"kind", "sel_0.01pct"});
  for (int kind : {kCross, kWindowKind, kPoint}) {
    for (int sel : {1, 100, 1000}) {
      b->Args({kind, sel});
    }
  }
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Query)->Apply(SelectivityArgs);
BENCHMARK(BM_Scan)->Apply(SelectivityArgs);
BENCHMARK(BM_AnswerFloor)->Apply(SelectivityArgs);

// --- Growth: a crossing query answering about 100 units as the display grows (range(0) units).

double GrowthHalfSide(size_t n) { return HalfSide(100.0 / static_cast<double>(n)); }

void BM_QueryGrowth(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  Scene& s = SceneOf(n);
  const double h = GrowthHalfSide(n);
  const auto at = QueryCentres();
  CheckAgainstScan(state, kCross, s, h, at);
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Indexed(kCross, s.display, at[k++ % at.size()], h));
  }
}
BENCHMARK(BM_QueryGrowth)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_ScanGrowth(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  Scene& s = SceneOf(n);
  const double h = GrowthHalfSide(n);
  const auto at = QueryCentres();
  std::vector<SpaceData::stuGraphUnit*> out;
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Scan(kCross, s.units, at[k++ % at.size()], h, out));
  }
}
BENCHMARK(BM_ScanGrowth)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
