// Window and crossing selection through the selection driver over a model space of 1,000,000 mixed
// entities (lines, circles, arcs, polylines, hatches), with boxes that hold about 1 % of them, beside
// a linear scan of the entities' extents with the same box test. Before timing, the driver's sets are
// checked against the scan: every entity the scan finds wholly inside is in the window set, and every
// member of the crossing set overlaps the box by its extents. Beside them: the kernel's query alone
// (the answer the driver reads, by entity and by unit, and the copied answer of the older entry), and two floors:
// reading the units whose extents meet the box and writing their ids, and forming the selection set from the ids of the
// answer; and ordering the kernel's unit answer by entity; and the first selection after a build of the index.
#include <benchmark/benchmark.h>

#include "../document/RegenBenchScenes.h"

#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvSelectOrder_p.h"
#include "kernel/core/SpaceData.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kEntities = 1000000;
constexpr int kBoxes = 64;
// A box of a tenth of the side holds about 1 % of the entities.
constexpr double kHalf = kv_regen_bench::kExtent * 0.05;

struct Scene {
  kv_regen_bench::Drawing* drawing = nullptr;
  std::vector<KcDbObjectId> ids;
  std::vector<std::array<double, 4>> extents;
  std::vector<KcGePoint2d> centres;
};

Scene& TheScene() {
  static Scene scene;
  if (scene.drawing) {
    return scene;
  }
  scene.drawing = &kv_regen_bench::MixedDrawing(kEntities);
  if (!kv_regen_bench::Regenerate(*scene.drawing)) {
    std::abort();
  }
  Kv::SetActiveDoc(&scene.drawing->doc);
  KcDbObjectPointer<KcDbBlockTableRecord> space(scene.drawing->doc.DataBase()->modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* raw = nullptr;
  space->newIterator(raw);
  std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbExtents e;
    if (entity.openStatus() == Kcad::eOk && entity->getGeomExtents(e) == Kcad::eOk) {
      scene.ids.push_back(id);
      scene.extents.push_back({e.minPoint().x, e.minPoint().y, e.maxPoint().x, e.maxPoint().y});
    }
  }
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> pos(kHalf, kv_regen_bench::kExtent - kHalf);
  for (int i = 0; i < kBoxes; ++i) {
    scene.centres.emplace_back(pos(rng), pos(rng));
  }
  return scene;
}

std::vector<KcDbObjectId> Scan(const Scene& scene, const KcGePoint2d& c, bool window) {
  const double q[4] = {c.x - kHalf, c.y - kHalf, c.x + kHalf, c.y + kHalf};
  std::vector<KcDbObjectId> found;
  for (std::size_t i = 0; i < scene.extents.size(); ++i) {
    const auto& e = scene.extents[i];
    const bool hit = window ? e[0] >= q[0] && e[2] <= q[2] && e[1] >= q[1] && e[3] <= q[3]
                            : e[0] <= q[2] && e[2] >= q[0] && e[1] <= q[3] && e[3] >= q[1];
    if (hit) {
      found.push_back(scene.ids[i]);
    }
  }
  return found;
}

//! The members of the driver's set; with `count` only their number is taken (the timed path).
std::set<KcDbObjectId> Select(const KcGePoint2d& c, bool window, std::size_t* count = nullptr) {
  const KcGePoint3d a(c.x - kHalf, c.y - kHalf, 0);
  const KcGePoint3d b(c.x + kHalf, c.y + kHalf, 0);
  std::int32_t name[2];
  std::set<KcDbObjectId> found;
  if (Kv::kcedSSGet(window ? u"W" : u"C", &a, &b, nullptr, name) == KvRb::kRtNorm) {
    const KcArray<KcDbObjectId>* ids = Kv::SelectionSetIds(name);
    if (count) {
      *count += static_cast<std::size_t>(ids->length());
    }
    for (int i = 0; !count && i < ids->length(); ++i) {
      found.insert((*ids)[i]);
    }
    Kv::kcedSSFree(name);
  }
  return found;
}

void Check(const Scene& scene, bool window) {
  for (int i = 0; i < 4; ++i) {
    const std::vector<KcDbObjectId> scan = Scan(scene, scene.centres[i], window);
    const std::set<KcDbObjectId> scanned(scan.begin(), scan.end());
    const std::set<KcDbObjectId> selected = Select(scene.centres[i], window);
    const std::set<KcDbObjectId>& inner = window ? scanned : selected;
    const std::set<KcDbObjectId>& outer = window ? selected : scanned;
    for (const KcDbObjectId& id : inner) {
      if (!outer.contains(id)) {
        std::fprintf(stderr, "%s selection disagrees with the scan\n", window ? "window" : "crossing");
        std::abort();
      }
    }
    if (scanned.size() < kEntities / 200) {
      std::fprintf(stderr, "box %d holds only %zu entities\n", i, scanned.size());
      std::abort();
    }
  }
}

void RunSelect(benchmark::State& state, bool window) {
  Scene& scene = TheScene();
  Check(scene, window);
  std::size_t found = 0;
  int step = 0;
  for (auto _ : state) {
    Select(scene.centres[step++ % kBoxes], window, &found);
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void RunScan(benchmark::State& state, bool window) {
  Scene& scene = TheScene();
  std::size_t found = 0;
  int step = 0;
  for (auto _ : state) {
    found += Scan(scene, scene.centres[step++ % kBoxes], window).size();
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

//! The kernel's part of a selection: its answer for the same boxes, without the driver.
void RunKernelQuery(benchmark::State& state, bool window) {
  Scene& scene = TheScene();
  std::size_t found = 0;
  int step = 0;
  for (auto _ : state) {
    const KcGePoint2d& c = scene.centres[step++ % kBoxes];
    std::unique_ptr<SpaceDataForGet> answer(KvDisplay::GetFastSelectData(
        c.x - kHalf, c.y - kHalf, c.x + kHalf, c.y + kHalf, scene.drawing->display, window ? 2 : 1, true));
    found += answer ? static_cast<std::size_t>(answer->GetCount()) : 0;
  }
  state.counters["units"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

//! The kernel's part of a selection as the driver asks for it: the ids of the units, no copies.
void RunSelectIds(benchmark::State& state, bool window) {
  Scene& scene = TheScene();
  std::vector<KvDisplay::SelectId> ids;
  std::size_t found = 0;
  int step = 0;
  for (auto _ : state) {
    const KcGePoint2d& c = scene.centres[step++ % kBoxes];
    KvDisplay::GetSelectIds(c.x - kHalf, c.y - kHalf, c.x + kHalf, c.y + kHalf, scene.drawing->display, window ? 2 : 1,
                            ids);
    found += ids.size();
  }
  state.counters["units"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

//! The kernel's part as the driver asks for it now: the ids by entity, ascending, states merged.
void RunSelectEntities(benchmark::State& state, bool window) {
  Scene& scene = TheScene();
  std::vector<KvDisplay::SelectId> ids;
  std::size_t found = 0;
  int step = 0;
  for (auto _ : state) {
    const KcGePoint2d& c = scene.centres[step++ % kBoxes];
    KvDisplay::GetSelectEntities(c.x - kHalf, c.y - kHalf, c.x + kHalf, c.y + kHalf, scene.drawing->display,
                                 window ? 2 : 1, ids);
    found += ids.size();
  }
  state.counters["entities"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

//! The first box selection after a build of the index, which makes what the index keeps for
//! selections (the build itself is not timed).
void BM_FirstSelectIdsAfterBuild(benchmark::State& state) {
  Scene& scene = TheScene();
  std::vector<KvDisplay::SelectId> ids;
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    KvDisplay::RebuildSpaceIndex(scene.drawing->display);
    state.ResumeTiming();
    const KcGePoint2d& c = scene.centres[step++ % kBoxes];
    KvDisplay::GetSelectIds(c.x - kHalf, c.y - kHalf, c.x + kHalf, c.y + kHalf, scene.drawing->display, 1, ids);
  }
}

//! The least a query that reads its units can do: for the units whose extents meet the box (found
//! beforehand, in filing order), read what a query reads of each (its id, flags, extents and
//! property, through its context) and write its id. Its ratio to the scan bounds any index that
//! answers from the units.
void RunUnitFloor(benchmark::State& state) {
  Scene& scene = TheScene();
  std::vector<SpaceData::stuGraphUnit*> all;
  KvDisplay::GetAllFiledUnits(scene.drawing->display, all);
  std::vector<std::vector<SpaceData::stuGraphUnit*>> answers(kBoxes);
  for (int i = 0; i < kBoxes; ++i) {
    const KcGePoint2d& c = scene.centres[i];
    const double q[4] = {c.x - kHalf, c.y - kHalf, c.x + kHalf, c.y + kHalf};
    for (SpaceData::stuGraphUnit* u : all) {
      const double* e = u->m_ext;
      if (e[0] <= q[2] && e[2] >= q[0] && e[1] <= q[3] && e[3] >= q[1]) {
        answers[static_cast<std::size_t>(i)].push_back(u);
      }
    }
  }
  std::vector<std::int64_t> ids;
  std::size_t found = 0;
  int step = 0;
  for (auto _ : state) {
    const auto& units = answers[static_cast<std::size_t>(step++ % kBoxes)];
    ids.clear();
    for (const SpaceData::stuGraphUnit* u : units) {
      const Kv::stuLineGraphProperty* prop = u->Prop();
      if ((u->m_nFlag & SpaceData::kVirtual) == 0 && u->m_ext[0] <= u->m_ext[2] && prop) {
        ids.push_back(u->m_nOldId);
      }
    }
    benchmark::DoNotOptimize(ids.data());
    found += ids.size();
  }
  state.counters["units"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

//! The least the driver can do with an answer: write the entities' ids (known beforehand, in
//! ascending order) into a vector and form the selection set from them, then free it.
void RunSetFloor(benchmark::State& state, bool window) {
  Scene& scene = TheScene();
  std::vector<std::vector<KcDbObjectId>> answers;
  for (int i = 0; i < kBoxes; ++i) {
    const std::set<KcDbObjectId> selected = Select(scene.centres[i], window);
    answers.emplace_back(selected.begin(), selected.end());
  }
  std::vector<KcDbObjectId> ids;
  std::size_t found = 0;
  int step = 0;
  for (auto _ : state) {
    const auto& answer = answers[static_cast<std::size_t>(step++ % kBoxes)];
    ids.clear();
    ids.insert(ids.end(), answer.begin(), answer.end());
    std::int32_t name[2];
    Kv::MakeSelectionSet(ids.data(), static_cast<int>(ids.size()), name);
    Kv::kcedSSFree(name);
    found += ids.size();
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

//! The least that turning the kernel's unit answer into its answer by entity costs: the units' ids and
//! states (GetSelectIds' answer for the box, known beforehand) copied and put in ascending order, each
//! id once with its states merged.
void RunOrderFloor(benchmark::State& state, bool window) {
  Scene& scene = TheScene();
  std::vector<std::vector<KvDisplay::SelectId>> answers(kBoxes);
  for (int i = 0; i < kBoxes; ++i) {
    const KcGePoint2d& c = scene.centres[i];
    KvDisplay::GetSelectIds(c.x - kHalf, c.y - kHalf, c.x + kHalf, c.y + kHalf, scene.drawing->display, window ? 2 : 1,
                            answers[static_cast<std::size_t>(i)]);
  }
  std::vector<KvDisplay::SelectId> ids;
  std::size_t found = 0;
  int step = 0;
  for (auto _ : state) {
    const auto& answer = answers[static_cast<std::size_t>(step++ % kBoxes)];
    ids.assign(answer.begin(), answer.end());
    KvSelectOrder::GroupById(ids);
    found += ids.size();
  }
  state.counters["entities"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void BM_CrossingOrderFloor(benchmark::State& state) { RunOrderFloor(state, false); }
void BM_WindowOrderFloor(benchmark::State& state) { RunOrderFloor(state, true); }
void BM_CrossingSelection(benchmark::State& state) { RunSelect(state, false); }
void BM_CrossingSelectIds(benchmark::State& state) { RunSelectIds(state, false); }
void BM_CrossingSetFloor(benchmark::State& state) { RunSetFloor(state, false); }
void BM_WindowSelectIds(benchmark::State& state) { RunSelectIds(state, true); }
void BM_CrossingSelectEntities(benchmark::State& state) { RunSelectEntities(state, false); }
void BM_WindowSelectEntities(benchmark::State& state) { RunSelectEntities(state, true); }
void BM_WindowSetFloor(benchmark::State& state) { RunSetFloor(state, true); }
void BM_UnitFloor(benchmark::State& state) { RunUnitFloor(state); }
void BM_CrossingKernelQuery(benchmark::State& state) { RunKernelQuery(state, false); }
void BM_WindowKernelQuery(benchmark::State& state) { RunKernelQuery(state, true); }
void BM_CrossingScanOfExtents(benchmark::State& state) { RunScan(state, false); }
void BM_WindowSelection(benchmark::State& state) { RunSelect(state, true); }
void BM_WindowScanOfExtents(benchmark::State& state) { RunScan(state, true); }
BENCHMARK(BM_CrossingSelection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingKernelQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingSelectIds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingSelectEntities)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingOrderFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingSetFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingScanOfExtents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowSelection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowKernelQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowSelectIds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowSelectEntities)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowOrderFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowSetFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowScanOfExtents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnitFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstSelectIdsAfterBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
