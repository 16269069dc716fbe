// Regeneration of 1,000,000 lines of a database: each line opened from model space, drawn through
// EntityWorldDrawOption (traits from the entity, worldDraw, the sink's commit) into a graph-unit
// builder; beside the same with the entities already open (the drawing path alone), and the floor of
// building the same 3D line units straight through the builder, each filed under its own entity id
// with one display record. Unit counts are checked before timing.
#include <benchmark/benchmark.h>

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/GraphUnitPropertyManage.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kLineCount = 1000000;
constexpr std::uint64_t kSeed = 20261217;

struct Drawing {
  std::unique_ptr<KcDbDatabase> db;
  std::vector<KcDbObjectId> ids;
  std::vector<KcGePoint3d> points;  // start and end of each line, in model-space order
};

const Drawing& TheDrawing() {
  static const Drawing drawing = [] {
    ArxBuiltInClasses::registerAll();
    Drawing d;
    d.db = std::make_unique<KcDbDatabase>();
    std::mt19937_64 rng(kSeed);
    std::uniform_real_distribution<double> pos(0.0, 10000.0);
    std::uniform_real_distribution<double> step(-5.0, 5.0);
    KcDbBlockTableRecord* space = nullptr;
    kcdbOpenObject(space, d.db->modelSpace(), KcDb::kForWrite);
    d.ids.reserve(kLineCount);
    d.points.reserve(kLineCount * 2);
    for (std::size_t i = 0; i < kLineCount; ++i) {
      const KcGePoint3d a(pos(rng), pos(rng), 0.0);
      const KcGePoint3d b(a.x + step(rng), a.y + step(rng), 0.0);
      auto* line = new KcDbLine(a, b);
      KcDbObjectId id;
      space->appendAcDbEntity(id, line);
      line->close();
      d.ids.push_back(id);
      d.points.push_back(a);
      d.points.push_back(b);
    }
    space->close();
    return d;
  }();
  return drawing;
}

std::size_t CountUnits(const GraphUnitOpt& b) {
  std::size_t n = 0;
  for (const SpaceData::stuGraphUnit* u = b.GetGraphUnitChain(); u; u = u->m_pNext) {
    ++n;
  }
  return n;
}

//! Walks model space, opening each entity for read and drawing it.
void Regenerate(const Drawing& d, EntityWorldDrawOption& option) {
  KcDbBlockTableRecord* space = nullptr;
  kcdbOpenObject(space, d.db->modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  for (; !it->done(); it->step()) {
    KcDbObject* object = nullptr;
    if (it->getEntity(object, KcDb::kForRead) != Kcad::eOk) {
      continue;
    }
    option.WorldDraw(static_cast<KcDbEntity*>(object));
    object->close();
  }
  delete it;
  space->close();
}

void BM_RegenLinesThroughWorldDraw(benchmark::State& state) {
  const Drawing& d = TheDrawing();
  {
    GraphUnitOpt check(nullptr);
    EntityWorldDrawOption option(&check, d.db.get());
    Regenerate(d, option);
    if (CountUnits(check) != kLineCount) {
      state.SkipWithError("unit count differs");
      return;
    }
  }
  for (auto _ : state) {
    auto builder = std::make_unique<GraphUnitOpt>(nullptr);
    {
      EntityWorldDrawOption option(builder.get(), d.db.get());
      Regenerate(d, option);
    }
    benchmark::DoNotOptimize(builder->GetGraphUnitChain());
    state.PauseTiming();
    builder.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLineCount));
}
BENCHMARK(BM_RegenLinesThroughWorldDraw)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0);

// The drawing path alone: the lines are open for read for the whole run.
void BM_DrawOpenLinesThroughWorldDraw(benchmark::State& state) {
  const Drawing& d = TheDrawing();
  std::vector<KcDbEntity*> open;
  open.reserve(kLineCount);
  for (const KcDbObjectId& id : d.ids) {
    KcDbEntity* entity = nullptr;
    if (kcdbOpenObject(entity, id, KcDb::kForRead) == Kcad::eOk) {
      open.push_back(entity);
    }
  }
  for (auto _ : state) {
    auto builder = std::make_unique<GraphUnitOpt>(nullptr);
    {
      EntityWorldDrawOption option(builder.get(), d.db.get());
      for (KcDbEntity* entity : open) {
        option.WorldDraw(entity);
      }
    }
    benchmark::DoNotOptimize(builder->GetGraphUnitChain());
    state.PauseTiming();
    if (CountUnits(*builder) != kLineCount) {
      state.SkipWithError("unit count differs");
    }
    builder.reset();
    state.ResumeTiming();
  }
  for (KcDbEntity* entity : open) {
    entity->close();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLineCount));
}
BENCHMARK(BM_DrawOpenLinesThroughWorldDraw)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0);

// The floor: the same units (3D lines, one per entity id, one interned property) straight through
// the builder.
void BM_BuildLineUnitsFloor(benchmark::State& state) {
  const Drawing& d = TheDrawing();
  GraphUnitPropertyManage properties;
  Kv::stuLineGraphProperty p;
  p.colour = 0xFFFFFF;
  KvGraphDisplayRecord record;
  record.pProp = properties.GetLineGraphProperty(p);
  record.drawClass = 0x30000;
  record.drawOrderHigh = 9999;
  record.drawOrderLow = 0xFFFFFFFFu;
  for (auto _ : state) {
    auto builder = std::make_unique<GraphUnitOpt>(nullptr);
    builder->m_pCurDisplay = &record;
    for (std::size_t i = 0; i < kLineCount; ++i) {
      const std::int64_t id = d.ids[i].asOldId();
      builder->m_nFileId = id;
      builder->m_nEntityId = id;
      builder->m_pEntityFirstUnit = nullptr;
      builder->Line(d.points[2 * i], d.points[2 * i + 1]);
    }
    benchmark::DoNotOptimize(builder->GetGraphUnitChain());
    state.PauseTiming();
    if (CountUnits(*builder) != kLineCount) {
      state.SkipWithError("unit count differs");
    }
    builder.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLineCount));
}
BENCHMARK(BM_BuildLineUnitsFloor)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0);

}  // namespace
