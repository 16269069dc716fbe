// Inserting a drawing file as a block beside opening it: the 200,000-entity drawing of
// ../shared/bench/gen_big_dxf.py read into a new database (the open), and read into a scratch database
// and copied into a drawing as a block of its own, as the block inserter of the editing plug-in brings a
// file in (wished for: at most 1.5 times the open).
#include "dwgbridge/IOdbdImp.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr std::int32_t kReadAll = 0x11FFFF;
constexpr int kShareDenyNone = 64;

bool bridgeUp() {
  static const bool up = [] {
    ArxBuiltInClasses::registerAll();
    return Init();
  }();
  return up;
}

//! The drawing, generated once into the build folder; empty when there is no generator or it fails.
const CString& bigDxf() {
  static const CString path = []() -> CString {
    const std::string file = std::string(EDIT_BENCH_DATA_DIR) + "/edit_big_200000.dxf";
    if (!std::filesystem::exists(file)) {
      if (std::string(EDIT_BENCH_GENERATOR).empty()) {
        return CString();
      }
      const std::string command = std::string("/usr/bin/python3 ") + EDIT_BENCH_GENERATOR + " 200000 " + file;
      if (std::system(command.c_str()) != 0 || !std::filesystem::exists(file)) {
        std::fprintf(stderr, "cannot generate %s\n", file.c_str());
        return CString();
      }
    }
    return CString::FromUtf8(file.c_str());
  }();
  return path;
}

bool ready(benchmark::State& state) {
  if (!bridgeUp() || bigDxf().IsEmpty()) {
    state.SkipWithError("no bridge or no drawing");
    return false;
  }
  return true;
}

std::unique_ptr<KcDbDatabase> Read(benchmark::State& state) {
  auto db = std::make_unique<KcDbDatabase>(true, false);
  if (db->readDwgFile(bigDxf().GetString(), kShareDenyNone, false, nullptr, kReadAll, nullptr, 0) != Kcad::eOk) {
    state.SkipWithError("the drawing does not read");
    return nullptr;
  }
  return db;
}

void OpenDrawing(benchmark::State& state) {
  if (!ready(state)) return;
  for (auto _ : state) {
    std::unique_ptr<KcDbDatabase> db = Read(state);
    benchmark::DoNotOptimize(db.get());
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

void InsertDrawingAsBlock(benchmark::State& state) {
  if (!ready(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<KcDbDatabase>(true, false);
    state.ResumeTiming();
    std::unique_ptr<KcDbDatabase> scratch = Read(state);
    if (scratch == nullptr) return;
    KcDbObjectId block;
    if (target->insert(block, u"BIG", scratch.get(), true, true, false) != Kcad::eOk) {
      state.SkipWithError("the drawing does not go in as a block");
      return;
    }
    scratch.reset();
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(InsertDrawingAsBlock)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
