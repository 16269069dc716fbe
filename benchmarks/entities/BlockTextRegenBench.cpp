// Regeneration of block references and single-line texts: 10,000 references of a block of 100 lines
// and 100,000 texts of a synthetic shape font, each walk opening model space's entities and drawing
// them through EntityWorldDrawOption into a graph-unit builder. Unit counts are checked before timing.
#include <benchmark/benchmark.h>

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "afx/core/afxpath.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>

namespace {

// These counts fix the totals checked in run: 10,000 references times 100 lines must give
// 1,000,000 units, and 100,000 texts must give 100,000.
constexpr int kReferences = 10000;
constexpr int kBlockLines = 100;
constexpr int kTexts = 100000;

std::unique_ptr<KcDbDatabase> makeDatabase() {
  ArxBuiltInClasses::registerAll();
  return std::make_unique<KcDbDatabase>();
}

// Takes an entity fresh from new. Appending hands it to the database and close ends its open
// state, so the caller must neither delete it nor use the pointer afterwards.
void appendTo(KcDbBlockTableRecord* space, KcDbEntity* entity) {
  KcDbObjectId id;
  space->appendAcDbEntity(id, entity);
  entity->close();
}

const KcDbDatabase& references() {
  // Built on the first call and shared by later ones, so building stays outside the timed loop.
  static const std::unique_ptr<KcDbDatabase> db = [] {
    auto d = makeDatabase();
    // A fixed seed repeats the same number sequence in each run, which keeps timings comparable.
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> pos(0.0, 10000.0), local(-5.0, 5.0);
    KcDbBlockTable* table = nullptr;
    d->getSymbolTable(table, KcDb::kForWrite);
    auto* block = new KcDbBlockTableRecord();
    block->setName(u"BENCH");
    KcDbObjectId blockId;
    // The record joins the table before it receives lines, and add fills in the blockId that the
    // references need later.
    table->add(blockId, block);
    table->close();
    for (int i = 0; i < kBlockLines; ++i) {
      appendTo(block, new KcDbLine(KcGePoint3d(local(rng), local(rng), 0), KcGePoint3d(local(rng), local(rng), 0)));
    }
    block->close();
    KcDbBlockTableRecord* space = nullptr;
    kcdbOpenObject(space, d->modelSpace(), KcDb::kForWrite);
    for (int i = 0; i < kReferences; ++i) {
      auto* ref = new KcDbBlockReference(KcGePoint3d(pos(rng), pos(rng), 0), blockId);
      // The range of local is reused as an angle in radians: -5 to 5 spans more than a full turn,
      // so a reference can point in any direction.
      ref->setRotation(local(rng));
      appendTo(space, ref);
    }
    space->close();
    return d;
  }();
  return *db;
}

const KcDbDatabase& texts() {
  static const std::unique_ptr<KcDbDatabase> db = [] {
    const CString folder = KvT::GetTmpFileNameEx(u"KvBenchText");
    std::filesystem::create_directories(std::string(afx::ToNativePath(folder).ToUtf8().GetString()));
    // The font folder is set and the font written before the style names it and before any text is
    // created.
    Kv::SetShxFileDir(folder);
    KvShxTestFontWriter::TwoShapeFont().Write(folder + u"\\two.shx");
    auto d = makeDatabase();
    {
      KcDbObjectPointer<KcDbTextStyleTableRecord> style(d->textstyle(), KcDb::kForWrite);
      style->setFileName(u"two");
    }
    std::mt19937_64 rng(12);
    std::uniform_real_distribution<double> pos(0.0, 10000.0);
    KcDbBlockTableRecord* space = nullptr;
    kcdbOpenObject(space, d->modelSpace(), KcDb::kForWrite);
    for (int i = 0; i < kTexts; ++i) {
      // Content alternates by i % 2 and alignment cycles by i % 3, giving six combinations in
      // turn; i = 5, for instance, is "ABBA" in mode 2.
      auto* text = new KcDbText(KcGePoint3d(pos(rng), pos(rng), 0), i % 2 ? u"ABBA" : u"BAB", KcDbObjectId(), 2.5, 0.3);
      text->setHorizontalMode(static_cast<KcDb::TextHorzMode>(i % 3));
      text->setAlignmentPoint(KcGePoint3d(pos(rng), pos(rng), 0));
      appendTo(space, text);
    }
    space->close();
    return d;
  }();
  return *db;
}

// Follows the builder's linked chain to its null end; an empty chain counts as 0.
std::size_t countUnits(const GraphUnitOpt& b) {
  std::size_t n = 0;
  for (const SpaceData::stuGraphUnit* u = b.GetGraphUnitChain(); u; u = u->m_pNext) {
    ++n;
  }
  return n;
}

void regenerate(const KcDbDatabase& db, EntityWorldDrawOption& option) {
  KcDbBlockTableRecord* space = nullptr;
  kcdbOpenObject(space, db.modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  for (; !it->done(); it->step()) {
    KcDbObject* object = nullptr;
    // An entity that does not open is passed over; in the check pass its missing units then show
    // up as a wrong count.
    if (it->getEntity(object, KcDb::kForRead) != Kcad::eOk) {
      continue;
    }
    option.WorldDraw(static_cast<KcDbEntity*>(object));
    object->close();
  }
  // newIterator leaves the iterator to the caller, so it is deleted here, while the record it
  // walks is still open.
  delete it;
  space->close();
}

void run(benchmark::State& state, const KcDbDatabase& db, std::size_t expectedUnits, std::int64_t items) {
  {
    GraphUnitOpt check(nullptr);
    EntityWorldDrawOption option(&check, const_cast<KcDbDatabase*>(&db));
    regenerate(db, option);
    if (countUnits(check) != expectedUnits) {
      state.SkipWithError("unit count differs");
      return;
    }
  }
  for (auto _ : state) {
    auto builder = std::make_unique<GraphUnitOpt>(nullptr);
    {
      EntityWorldDrawOption option(builder.get(), const_cast<KcDbDatabase*>(&db));
      regenerate(db, option);
    }
    benchmark::DoNotOptimize(builder->GetGraphUnitChain());
    // Freeing the units is kept out of the measured time.
    state.PauseTiming();
    builder.reset();
    state.ResumeTiming();
  }
  // Items are references or texts, not units, so the rate for blocks is per reference of 100
  // lines.
  state.SetItemsProcessed(state.iterations() * items);
}

void BM_RegenBlockReferences(benchmark::State& state) {
  run(state, references(), static_cast<std::size_t>(kReferences) * kBlockLines, kReferences);
}
BENCHMARK(BM_RegenBlockReferences)->Unit(benchmark::kMillisecond);

// One unit is expected for each text, whatever its number of letters.
void BM_RegenSingleLineTexts(benchmark::State& state) { run(state, texts(), kTexts, kTexts); }
BENCHMARK(BM_RegenSingleLineTexts)->Unit(benchmark::kMillisecond);

}  // namespace
