// The object store's per-object costs: add (stub, handle, open for write) and close, open and close
// by id, lookup by handle, and a write open that records undo. Each should stay flat as the database
// grows, since the id reaches its stub directly and handles sit in an ordered map.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbHandleGuards.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvIdList.h"
#include "drawing/graphics/KcGiDrawable.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace benchdb {

// A minimal database object with one filed double, so the timings reflect the store more than the
// object's own data.
class Item : public KcDbObject {
  KCRX_DECLARE_MEMBERS(Item);

 public:
  void setValue(double value) {
    // Comes before the assignment, while the object still holds its old value; anything recorded
    // at this point would otherwise see the new one.
    assertWriteEnabled();
    m_dValue = value;
  }
  // Base fields first, then the value. dwgInFields must read in the same order, or the double
  // would be taken from the wrong place in the stream.
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override {
    KcDbObject::dwgOutFields(filer);
    return filer->writeDouble(m_dValue);
  }
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override {
    KcDbObject::dwgInFields(filer);
    return filer->readDouble(&m_dValue);
  }

 private:
  double m_dValue = 0.0;
};

KcRxObject* createItem() { return new Item; }

KCRX_DEFINE_MEMBERS(Item, KcDbObject, createItem)

void registerClasses() {
  // A static local is initialised once, so every benchmark can call this and the registration
  // still runs a single time. The built-in classes go first because Item derives from one of them.
  static const bool done = [] {
    ArxBuiltInClasses::registerAll();
    Item::rxInit(nullptr, 0, nullptr);
    return true;
  }();
  (void)done;
}

std::vector<KcDbObjectId> fill(KcDbDatabase& db, std::int64_t count) {
  std::vector<KcDbObjectId> ids;
  // Keeps regrowth of the id vector out of the time BM_AddAndClose measures.
  ids.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    auto* item = new Item;
    KcDbObjectId id;
    db.addKcDbObject(id, item);
    // The add leaves the item open, so it is closed here; afterwards callers reach it through its
    // id alone.
    item->close();
    ids.push_back(id);
  }
  return ids;
}

}  // namespace benchdb

using namespace benchdb;

static void BM_AddAndClose(benchmark::State& state) {
  registerClasses();
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<KcDbDatabase>();
    state.ResumeTiming();
    // The returned id vector is also freed inside the timed part, at the end of this statement.
    benchmark::DoNotOptimize(fill(*db, state.range(0)));
    state.PauseTiming();
    db.reset();
    // Balances the pause, since the next pass begins by pausing a running clock.
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Two sizes ten times apart: a flat cost per object shows as equal items per second.
BENCHMARK(BM_AddAndClose)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_OpenCloseById(benchmark::State& state) {
  registerClasses();
  KcDbDatabase db;
  const std::vector<KcDbObjectId> ids = fill(db, state.range(0));
  for (auto _ : state) {
    for (const KcDbObjectId& id : ids) {
      KcDbObject* object = nullptr;
      KvIdList::openObject(id, object, KcDb::kForRead, false);
      object->close();
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenCloseById)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_LookupByHandle(benchmark::State& state) {
  registerClasses();
  KcDbDatabase db;
  fill(db, state.range(0));
  for (auto _ : state) {
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      KcDbObjectId id;
      // Handles are asked in ascending order, i = 2 giving 0x6003, so neighbours follow one
      // another rather than coming at random.
      db.getAcDbObjectId(id, false, KcDbHandle(0x6001 + static_cast<std::uint32_t>(i), 0));
      benchmark::DoNotOptimize(id);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LookupByHandle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_WriteWithUndo(benchmark::State& state) {
  registerClasses();
  std::unique_ptr<KcDbDatabase> db;
  {
    // Lives only while the database is constructed and is gone before fill runs; the pointer is
    // declared outside the block so the database outlives it.
    CSetEnableRecordUndo recording(true);
    db = std::make_unique<KcDbDatabase>();
  }
  const std::vector<KcDbObjectId> ids = fill(*db, state.range(0));
  double value = 0.0;
  for (auto _ : state) {
    for (const KcDbObjectId& id : ids) {
      KcDbObject* object = nullptr;
      KvIdList::openObject(id, object, KcDb::kForWrite, false);
      // The cast holds because every id comes from fill, which adds nothing but Items.
      static_cast<Item*>(object)->setValue(value);
      object->close();
    }
    // Each pass writes a different number from the one before: 0, then 1, then 2.
    value += 1.0;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteWithUndo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
