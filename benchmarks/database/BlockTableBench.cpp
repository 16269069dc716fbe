// Block records and layouts at scale: adding named block records to the block table, looking them
// up by name, walking the table, erasing them; and the same for layouts, each with its own paper
// space block, entered into the layout dictionary and made current by name. Name look-ups go through
// a hash of the upper-cased name; beside them, the floor of a bare hash table of the same names, whose
// growth with the table's size is that of its memory misses alone, and the floor of hashing the name
// and reading one place of an array as large as the table's slots. Appending lines to
// model space measures what a block record does per entity (draw order, id, handle, owner). Walking
// model space with its iterator stands beside the iterator as it was before it kept its walk in an
// implementation object (a wrapper of a separately allocated id-list walk, kept here as the reference)
// and beside the floor of the bare id-list walk; making an iterator is timed the same two ways.
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdListIterator.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvNameHash.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvPrefetch_p.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/UseMemPoolBaseObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace benchblocks {

void registerClasses() {
  static const bool done = [] {
    ArxBuiltInClasses::registerAll();
    return true;
  }();
  (void)done;
}

CString nameOf(const XCHAR* prefix, std::int64_t i) {
  CString name;
  name.Format(u"%s%lld", prefix, static_cast<long long>(i));
  return name;
}

//! 4096 names of `prefix` and a number below `count`, at random (seeded by `seed`): the names a look-up
//! benchmark asks for, in an order no cache predicts.
std::vector<CString> randomNames(const XCHAR* prefix, std::int64_t count, unsigned seed) {
  std::vector<CString> names;
  std::mt19937 random(seed);
  for (int i = 0; i < 4096; ++i) {
    names.push_back(nameOf(prefix, static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(count))));
  }
  return names;
}

//! Adds `count` block records named B0, B1, ... to the open block table; their ids.
std::vector<KcDbObjectId> addBlocks(KcDbBlockTable* blocks, std::int64_t count, const XCHAR* prefix = u"B") {
  std::vector<KcDbObjectId> ids;
  ids.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    auto* record = new KcDbBlockTableRecord;
    record->setName(nameOf(prefix, i));
    KcDbObjectId id;
    blocks->add(id, record);
    record->close();
    ids.push_back(id);
  }
  return ids;
}

std::unique_ptr<KcDbDatabase> databaseWithBlocks(std::int64_t count) {
  auto db = std::make_unique<KcDbDatabase>();
  KcDbBlockTable* blocks = nullptr;
  db->getSymbolTable(blocks, KcDb::kForWrite);
  addBlocks(blocks, count);
  blocks->close();
  return db;
}

//! Adds `count` layouts L0, L1, ..., each on a new paper space block.
void addLayouts(KcDbDatabase& db, std::int64_t count) {
  KcDbBlockTable* blocks = nullptr;
  db.getSymbolTable(blocks, KcDb::kForWrite);
  const std::vector<KcDbObjectId> sheets = addBlocks(blocks, count, u"*Paper_Space");
  blocks->close();
  for (std::int64_t i = 0; i < count; ++i) {
    auto* layout = new KcDbLayout;
    layout->setLayoutName(nameOf(u"L", i));
    layout->setTabOrder(static_cast<int>(i + 1));
    if (layout->addToLayoutDict(&db, sheets[static_cast<std::size_t>(i)]) == Kcad::eOk) {
      layout->close();
    } else {
      delete layout;
    }
  }
}

void BM_AddBlockRecords(benchmark::State& state) {
  registerClasses();
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<KcDbDatabase>();
    KcDbBlockTable* blocks = nullptr;
    db->getSymbolTable(blocks, KcDb::kForWrite);
    state.ResumeTiming();
    benchmark::DoNotOptimize(addBlocks(blocks, state.range(0)));
    state.PauseTiming();
    blocks->close();
    db.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddBlockRecords)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AppendLines(benchmark::State& state) {
  registerClasses();
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<KcDbDatabase>();
    KcDbBlockTableRecord* space = nullptr;
    kcdbOpenObject(space, db->modelSpace(), KcDb::kForWrite);
    state.ResumeTiming();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      auto* line = new KcDbLine(KcGePoint3d(static_cast<double>(i), 0, 0), KcGePoint3d(static_cast<double>(i), 1, 0));
      KcDbObjectId id;
      space->appendAcDbEntity(id, line);
      line->close();
    }
    state.PauseTiming();
    space->close();
    db.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendLines)->Arg(100000)->Unit(benchmark::kMillisecond);

//! A database whose model space holds `count` lines.
std::unique_ptr<KcDbDatabase> LinesDatabase(std::int64_t count) {
  auto db = std::make_unique<KcDbDatabase>();
  KcDbBlockTableRecord* space = nullptr;
  kcdbOpenObject(space, db->modelSpace(), KcDb::kForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    auto* line = new KcDbLine(KcGePoint3d(static_cast<double>(i), 0, 0), KcGePoint3d(static_cast<double>(i), 1, 0));
    KcDbObjectId id;
    space->appendAcDbEntity(id, line);
    line->close();
  }
  space->close();
  return db;
}

//! The iterator as it was: the walk allocated on its own, the list and the record beside it, the same
//! prefetch two entities ahead.
class PreviousIterator : public UseMemPoolBaseObject {
 public:
  PreviousIterator(KcDbBlockTableRecord* record, KvIdList* list)
      : m_pWalk(KvIdList::newIterator(list)), m_pList(list), m_pRecord(record) {}
  ~PreviousIterator() override { delete m_pWalk; }
  PreviousIterator(const PreviousIterator&) = delete;
  PreviousIterator& operator=(const PreviousIterator&) = delete;
  void start() { m_pWalk->start(true, true); }
  void step() {
    if (m_pWalk && !m_pWalk->done()) {
      m_pWalk->step(true, true);
      const KvIdStub* next = m_pWalk->current() ? m_pWalk->current()->m_pNext : nullptr;
      if (next && next->m_pObject) {
        Kv::PrefetchBytes(next->m_pObject->GetImp(), sizeof(KcDbObjectImp));
      }
      if (const KvIdStub* after = next ? next->m_pNext : nullptr) {
        __builtin_prefetch(after);
        Kv::PrefetchBytes(after->m_pObject, 128);
      }
    }
  }
  bool done() const { return !m_pWalk || m_pWalk->done(); }
  void getEntityId(KcDbObjectId& id) const { m_pWalk->objectId(id); }
  KcDbBlockTableRecord* record() const { return m_pRecord; }
  KvIdList* list() const { return m_pList; }

 private:
  KvIdListIterator* m_pWalk;
  KvIdList* m_pList;
  KcDbBlockTableRecord* m_pRecord;
};

void BM_IterateModelSpacePrevious(benchmark::State& state) {
  registerClasses();
  const auto db = LinesDatabase(state.range(0));
  KcDbObjectPointer<KcDbBlockTableRecord> space(db->modelSpace(), KcDb::kForRead);
  for (auto _ : state) {
    auto* it = new PreviousIterator(space.object(), space->GetBlockImp()->entityList());
    std::int64_t seen = 0;
    for (it->start(); !it->done(); it->step()) {
      KcDbObjectId id;
      it->getEntityId(id);
      benchmark::DoNotOptimize(id);
      ++seen;
    }
    delete it;
    if (seen != state.range(0)) {
      state.SkipWithError("the walk missed entities");
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IterateModelSpacePrevious)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_IterateModelSpace(benchmark::State& state) {
  registerClasses();
  const auto db = LinesDatabase(state.range(0));
  KcDbObjectPointer<KcDbBlockTableRecord> space(db->modelSpace(), KcDb::kForRead);
  for (auto _ : state) {
    KcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    std::int64_t seen = 0;
    for (; !it->done(); it->step()) {
      KcDbObjectId id;
      it->getEntityId(id);
      benchmark::DoNotOptimize(id);
      ++seen;
    }
    delete it;
    if (seen != state.range(0)) {
      state.SkipWithError("the walk missed entities");
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IterateModelSpace)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor of the walk: the bare id-list walk over the same entity list.
void BM_IterateModelSpaceFloor(benchmark::State& state) {
  registerClasses();
  const auto db = LinesDatabase(state.range(0));
  KcDbObjectPointer<KcDbBlockTableRecord> space(db->modelSpace(), KcDb::kForRead);
  KvIdList* list = space->GetBlockImp()->entityList();
  for (auto _ : state) {
    KvIdListIterator walk(list->headField());
    for (walk.start(true, true); !walk.done(); walk.step(true, true)) {
      KcDbObjectId id;
      walk.objectId(id);
      benchmark::DoNotOptimize(id);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IterateModelSpaceFloor)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Making and deleting an iterator over a block of ten lines.
void BM_NewIterator(benchmark::State& state) {
  registerClasses();
  const auto db = LinesDatabase(10);
  KcDbObjectPointer<KcDbBlockTableRecord> space(db->modelSpace(), KcDb::kForRead);
  for (auto _ : state) {
    KcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    benchmark::DoNotOptimize(it);
    delete it;
  }
}
BENCHMARK(BM_NewIterator);

void BM_NewIteratorPrevious(benchmark::State& state) {
  registerClasses();
  const auto db = LinesDatabase(10);
  KcDbObjectPointer<KcDbBlockTableRecord> space(db->modelSpace(), KcDb::kForRead);
  for (auto _ : state) {
    auto* it = new PreviousIterator(space.object(), space->GetBlockImp()->entityList());
    it->start();
    benchmark::DoNotOptimize(it);
    delete it;
  }
}
BENCHMARK(BM_NewIteratorPrevious);

void BM_LookUpBlockRecordByName(benchmark::State& state) {
  registerClasses();
  const std::int64_t count = state.range(0);
  auto db = databaseWithBlocks(count);
  KcDbBlockTable* blocks = nullptr;
  db->getSymbolTable(blocks, KcDb::kForRead);
  const std::vector<CString> names = randomNames(u"b", count, 7);
  std::size_t next = 0;
  for (auto _ : state) {
    KcDbObjectId id;
    benchmark::DoNotOptimize(blocks->getAt(names[next++ & 4095], id));
  }
  blocks->close();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookUpBlockRecordByName)->Arg(1000)->Arg(100000);

// The floor of a name look-up: the same names in a bare hash table of upper-cased keys, asked in the
// same random order (no table, no record, no liveness check).
void BM_LookUpFloor(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  auto key = [](const CString& name) {
    std::u16string text(name.GetString(), static_cast<std::size_t>(name.GetLength()));
    for (char16_t& c : text) c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
    return text;
  };
  std::unordered_map<std::u16string, std::int64_t> table;
  for (std::int64_t i = 0; i < count; ++i) table.emplace(key(nameOf(u"b", i)), i);
  const std::vector<CString> names = randomNames(u"b", count, 7);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.find(key(names[next++ & 4095])));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookUpFloor)->Arg(1000)->Arg(100000);

// The floor of any hashed look-up of a table this size: the name hashed as the table hashes it, then
// one read of an array as large as the table's slot array, at the place the hash picks. Past the
// caches that read is a miss, which no layout avoids for names asked at random.
void BM_LookUpFloorOneRead(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  KvNameHash table;
  for (std::int64_t i = 0; i < count; ++i) table.insert(nameOf(u"B", i).GetString(), KcDbObjectId::kNull);
  std::vector<std::uint64_t> slots(2 * table.slotBytes() / 16, 1);  // two words a slot
  const std::size_t mask = slots.size() / 2 - 1;
  const std::vector<CString> names = randomNames(u"b", count, 7);
  std::size_t next = 0;
  for (auto _ : state) {
    const std::uint64_t hash = KvNameHash::hashOf(names[next++ & 4095].GetString());
    benchmark::DoNotOptimize(slots[2 * (hash & mask)]);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["slot bytes"] = static_cast<double>(table.slotBytes());
}
BENCHMARK(BM_LookUpFloorOneRead)->Arg(1000)->Arg(100000);

void BM_IterateBlockTable(benchmark::State& state) {
  registerClasses();
  auto db = databaseWithBlocks(state.range(0));
  KcDbBlockTable* blocks = nullptr;
  db->getSymbolTable(blocks, KcDb::kForRead);
  for (auto _ : state) {
    KcDbBlockTableIterator* it = nullptr;
    blocks->newIterator(it);
    std::int64_t seen = 0;
    for (; !it->done(); it->step()) {
      KcDbObjectId id;
      it->getRecordId(id);
      ++seen;
    }
    delete it;
    benchmark::DoNotOptimize(seen);
  }
  blocks->close();
  state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}
BENCHMARK(BM_IterateBlockTable)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_EraseBlockRecords(benchmark::State& state) {
  registerClasses();
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<KcDbDatabase>();
    KcDbBlockTable* blocks = nullptr;
    db->getSymbolTable(blocks, KcDb::kForWrite);
    const std::vector<KcDbObjectId> ids = addBlocks(blocks, state.range(0));
    blocks->close();
    state.ResumeTiming();
    for (const KcDbObjectId& id : ids) {
      KcDbBlockTableRecord* record = nullptr;
      if (kcdbOpenObject(record, id, KcDb::kForWrite) == Kcad::eOk) {
        record->erase();
        record->close();
      }
    }
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EraseBlockRecords)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AddLayouts(benchmark::State& state) {
  registerClasses();
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<KcDbDatabase>();
    state.ResumeTiming();
    addLayouts(*db, state.range(0));
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddLayouts)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SetCurrentLayoutByName(benchmark::State& state) {
  registerClasses();
  const std::int64_t count = state.range(0);
  KcDbDatabase db;
  addLayouts(db, count);
  KcDbLayoutManager manager;
  manager.setDatabase(&db);
  const std::vector<CString> names = randomNames(u"l", count, 11);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(manager.setCurrentLayout(names[next++ & 4095]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetCurrentLayoutByName)->Arg(1000)->Arg(100000);

void BM_IterateLayouts(benchmark::State& state) {
  registerClasses();
  KcDbDatabase db;
  addLayouts(db, state.range(0));
  for (auto _ : state) {
    KcDbDictionary* layouts = nullptr;
    db.getLayoutDictionary(layouts);
    KcDbDictionaryIterator* it = layouts->newIterator();
    std::int64_t tabs = 0;
    for (; !it->done(); it->next()) {
      KcDbLayout* layout = nullptr;
      if (kcdbOpenObject(layout, it->objectId(), KcDb::kForRead) == Kcad::eOk) {
        tabs += layout->getTabOrder();
        layout->close();
      }
    }
    delete it;
    layouts->close();
    benchmark::DoNotOptimize(tabs);
  }
  state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}
BENCHMARK(BM_IterateLayouts)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_EraseLayouts(benchmark::State& state) {
  registerClasses();
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<KcDbDatabase>();
    addLayouts(*db, state.range(0));
    std::vector<std::pair<KcDbObjectId, KcDbObjectId>> entries;  // layout, its block
    {
      KcDbDictionary* layouts = nullptr;
      db->getLayoutDictionary(layouts);
      KcDbDictionaryIterator* it = layouts->newIterator();
      for (; !it->done(); it->next()) {
        KcDbLayout* layout = nullptr;
        if (kcdbOpenObject(layout, it->objectId(), KcDb::kForRead) == Kcad::eOk) {
          if (!layout->IsModelSpace()) {
            entries.emplace_back(layout->objectId(), layout->getBlockTableRecordId());
          }
          layout->close();
        }
      }
      delete it;
      layouts->close();
    }
    state.ResumeTiming();
    // Out of the dictionary, then the layout and its block erased.
    KcDbDictionary* layouts = nullptr;
    db->getLayoutDictionary(layouts, KcDb::kForWrite);
    for (const auto& entry : entries) {
      layouts->remove(entry.first);
      for (const KcDbObjectId& id : {entry.first, entry.second}) {
        KcDbObject* object = nullptr;
        if (KvIdList::openObject(id, object, KcDb::kForWrite, false) == Kcad::eOk) {
          object->erase();
          object->close();
        }
      }
    }
    layouts->close();
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EraseLayouts)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace benchblocks
