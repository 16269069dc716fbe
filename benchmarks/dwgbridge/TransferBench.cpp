// The whole-database transfer of a 200,000-entity drawing (lines, arcs, circles, light-weight polylines,
// texts and inserts, made by ezdxf with ../shared/bench/gen_big_dxf.py) from the kit's database into a
// new drawing-library database, beside the kit's own DXF read of the same file, in one run. Texts and
// inserts have no converter yet and are left out by the transfer (counted apart).
#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/IOdbdImp.h"
#include "dwgbridge/KvOptDatabase.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

//! The bridge brought up once, as the program brings it up.
bool bridgeUp() {
  static const bool up = [] {
    ArxBuiltInClasses::registerAll();
    return Init();
  }();
  return up;
}

OdDbHostAppServices* host() { return CKvDwg50App::instance().hostServices(); }

//! The drawing, generated once into the build folder; empty when there is no generator or it fails.
const std::string& bigDxf() {
  static const std::string path = []() -> std::string {
    const std::string file = std::string(BRIDGE_BENCH_DATA_DIR) + "/kit_big_200000.dxf";
    if (std::filesystem::exists(file)) return file;
    if (std::string(BRIDGE_BENCH_GENERATOR).empty()) {
      std::fprintf(stderr, "no drawing generator (the shared folder was not found at configure time)\n");
      return {};
    }
    const std::string command = std::string("/usr/bin/python3 ") + BRIDGE_BENCH_GENERATOR + " 200000 " + file;
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(file)) {
      std::fprintf(stderr, "cannot generate %s\n", file.c_str());
      return {};
    }
    return file;
  }();
  return path;
}

bool ready(benchmark::State& state) {
  if (!bridgeUp()) {
    state.SkipWithError("the bridge does not start");
    return false;
  }
  if (bigDxf().empty()) {
    state.SkipWithError("no drawing (its generator is missing or failed)");
    return false;
  }
  return true;
}

OdDbDatabasePtr readKit() { return host()->readFile(OdString::fromUtf8(bigDxf())); }

std::size_t programEntities(KcDbDatabase& db) {
  KcDbObjectPointer<KcDbBlockTableRecord> space(db.modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  space->newIterator(walk);
  std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
  std::size_t n = 0;
  for (; it && !it->done(); it->step()) {
    ++n;
  }
  return n;
}

void KitDxfRead(benchmark::State& state) {
  if (!ready(state)) return;
  std::size_t entities = 0;
  for (auto _ : state) {
    OdDbDatabasePtr kit = readKit();
    OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
    entities = space->entityIds().size();
    benchmark::DoNotOptimize(kit.get());
  }
  state.counters["entities"] = static_cast<double>(entities);
}
BENCHMARK(KitDxfRead)->Unit(benchmark::kMillisecond)->Iterations(3);

void TransferIntoProgram(benchmark::State& state) {
  if (!ready(state)) return;
  OdDbDatabasePtr kit = readKit();
  std::size_t carried = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<KcDbDatabase>(true, true);
    std::set<CString> loaded;
    state.ResumeTiming();
    {
      KvOptDatabase transfer(kit.get(), db.get(), nullptr, u"", nullptr, nullptr, nullptr);
      if (!transfer.Od2Kc(loaded, KvReadContentBits::kReadAll)) {
        state.SkipWithError("the transfer failed");
        return;
      }
    }
    state.PauseTiming();
    carried = programEntities(*db);
    db.reset();
    state.ResumeTiming();
  }
  state.counters["carried"] = static_cast<double>(carried);
}
BENCHMARK(TransferIntoProgram)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
