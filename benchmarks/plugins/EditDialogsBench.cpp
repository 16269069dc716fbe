// The editing dialogs' work on large drawings. Quick select (the filter and the selection it hands
// over, as its OK runs) and the find-text search over the 200,000-entity drawing of
// ../shared/bench/gen_big_dxf.py (wished for: each under 0.5 s); a 100 x 100 rectangular array of ten
// lines beside appending as many plain copies of them (wished for: at most twice the copies).
#include "plugins/edit/KvArrayPlacement.h"
#include "plugins/edit/KvFindTextMatch.h"
#include "plugins/edit/KvQuickSelect.h"

#include "dwgbridge/IOdbdImp.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvDocBase.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr std::int32_t kReadAll = 0x11FFFF;
constexpr int kShareDenyNone = 64;
constexpr int kSide = 100;
constexpr int kSources = 10;

//! The drawing, generated once into the build folder; empty when there is no generator or it fails.
const CString& BigDxf() {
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

//! A document whose drawing is the big one, made the active document (its drawing the working one).
KvDocArx* BigDocument() {
  static std::unique_ptr<KvDocArx> doc = []() -> std::unique_ptr<KvDocArx> {
    ArxBuiltInClasses::registerAll();
    if (!Init() || BigDxf().IsEmpty()) {
      return nullptr;
    }
    auto made = std::make_unique<KvDocArx>();
    if (made->DataBase()->readDwgFile(BigDxf().GetString(), kShareDenyNone, false, nullptr, kReadAll, nullptr, 0) !=
        Kcad::eOk) {
      return nullptr;
    }
    return made;
  }();
  if (doc) {
    Kv::SetActiveDoc(doc.get());
  }
  return doc.get();
}

void QuickSelectByLayer(benchmark::State& state) {
  if (BigDocument() == nullptr) {
    state.SkipWithError("no bridge or no drawing");
    return;
  }
  KvQuickSelectMaps maps;
  maps.CollectEntityClasses();
  for (auto _ : state) {
    ApplySelection(maps, u"所有图元", u"Layer", u"= 等于", u"L3", false, false, KcCmColor());
  }
}
BENCHMARK(QuickSelectByLayer)->Unit(benchmark::kMillisecond)->Iterations(5);

void FindTextInTheWholeDrawing(benchmark::State& state) {
  if (BigDocument() == nullptr) {
    state.SkipWithError("no bridge or no drawing");
    return;
  }
  std::size_t found = 0;
  for (auto _ : state) {
    KvFoundTexts texts;
    searchTexts(u"T19", false, false, KcGePoint3d(), KcGePoint3d(), texts);
    found = texts.texts.size();
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(FindTextInTheWholeDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);

//! A fresh active document holding the ten source lines.
struct ArrayScene {
  std::unique_ptr<KvDocArx> doc = std::make_unique<KvDocArx>();
  KcArray<KcDbObjectId> ids;
  ArrayScene() {
    Kv::SetActiveDoc(doc.get());
    KcDbObjectPointer<KcDbBlockTableRecord> space(doc->DataBase()->modelSpace(), KcDb::kForWrite);
    for (int i = 0; i < kSources; ++i) {
      auto* line = new KcDbLine(KcGePoint3d(i, 0, 0), KcGePoint3d(i + 0.5, 0.5, 0));
      KcDbObjectId id;
      space->appendAcDbEntity(id, line);
      line->close();
      ids.append(id);
    }
  }
};

//! Times `copy` on a fresh scene per iteration. One untimed pass first, so that each side starts on a
//! heap already grown to its size (whichever ran first would otherwise pay the other's page faults).
template <class Copy>
void TimeCopies(benchmark::State& state, Copy copy) {
  ArxBuiltInClasses::registerAll();
  copy(ArrayScene());
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<ArrayScene>();
    state.ResumeTiming();
    copy(*scene);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["copies"] = static_cast<double>(kSide * kSide - 1) * kSources;
}

void RectangularArray(benchmark::State& state) {
  TimeCopies(state, [](const ArrayScene& scene) { makeRectArray(scene.ids, kSide, kSide, 10, 10, 0); });
}
BENCHMARK(RectangularArray)->Unit(benchmark::kMillisecond)->Iterations(3);

//! The floor: as many copies of the sources, cloned and appended without a move.
void PlainCopies(benchmark::State& state) {
  TimeCopies(state, [](const ArrayScene& scene) {
    KcDbObjectPointer<KcDbBlockTableRecord> space(scene.doc->DataBase()->modelSpace(), KcDb::kForWrite);
    for (int cell = 1; cell < kSide * kSide; ++cell) {
      for (int i = 0; i < scene.ids.length(); ++i) {
        KcDbObjectPointer<KcDbEntity> source(scene.ids[i], KcDb::kForRead);
        auto* copy = static_cast<KcDbEntity*>(source->clone());
        KcDbObjectId id;
        space->appendAcDbEntity(id, copy);
        copy->close();
      }
    }
  });
}
BENCHMARK(PlainCopies)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
