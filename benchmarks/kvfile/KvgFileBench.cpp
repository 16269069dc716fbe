// Saving and loading a 200,000-entity drawing (lines, arcs, circles, light-weight polylines, texts and
// inserts, made by ezdxf with ../shared/bench/gen_big_dxf.py) as .kvg, beside DWG (AC1015) and DXF, all
// through the drawing library's file entry points with the real modules, in one run. The drawing is
// read from the DXF once; each save writes that drawing, each load reads what the save wrote.
#include "kvfile/KvFileImp.h"

#include "dwgbridge/IOdbdImp.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "afx/core/afxstr.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr KcDb::KcDbDwgVersion kAc1015 = static_cast<KcDb::KcDbDwgVersion>(23);
constexpr KcDb::KcDbDwgVersion kAc1027 = static_cast<KcDb::KcDbDwgVersion>(31);

bool modulesUp() {
  static const bool up = [] {
    ArxBuiltInClasses::registerAll();
    return Init() && KvFileModule::Init();
  }();
  return up;
}

std::string dataFile(const char* name) { return std::string(KVFILE_BENCH_DATA_DIR) + "/" + name; }
CString path(const std::string& file) { return CString::FromUtf8(file.c_str()); }

//! The generated drawing (made once into the build folder); empty when it cannot be made.
const std::string& bigDxf() {
  static const std::string file = []() -> std::string {
    const std::string out = dataFile("kvfile_big_200000.dxf");
    if (std::filesystem::exists(out)) return out;
    if (std::string(KVFILE_BENCH_GENERATOR).empty()) return {};
    const std::string command = std::string("/usr/bin/python3 ") + KVFILE_BENCH_GENERATOR + " 200000 " + out;
    return std::system(command.c_str()) == 0 && std::filesystem::exists(out) ? out : std::string();
  }();
  return file;
}

Kcad::ErrorStatus readDrawing(KcDbDatabase& db, const std::string& file) {
  return db.GetImp()->readDwgFile(path(file).GetString(), 64, true, nullptr, false, 0x11FFFF, nullptr, 0, nullptr,
                                  false, nullptr);
}

//! The drawing read from the DXF once, kept for every save.
KcDbDatabase* drawing() {
  static std::unique_ptr<KcDbDatabase> db = []() -> std::unique_ptr<KcDbDatabase> {
    if (!modulesUp() || bigDxf().empty()) return nullptr;
    auto read = std::make_unique<KcDbDatabase>(true, true);
    return readDrawing(*read, bigDxf()) == Kcad::eOk ? std::move(read) : nullptr;
  }();
  return db.get();
}

enum class Format { kKvg, kDwg, kDxf };

const char* fileOf(Format format) {
  switch (format) {
    case Format::kKvg:
      return "kvfile_big.kvg";
    case Format::kDwg:
      return "kvfile_big.dwg";
    case Format::kDxf:
      return "kvfile_big_out.dxf";
  }
  return "";
}

Kcad::ErrorStatus save(Format format) {
  const CString out = path(dataFile(fileOf(format)));
  KcDbDatabase* db = drawing();
  switch (format) {
    case Format::kKvg:
      return db->writeKvFile(out.GetString(), 1, nullptr, 1, nullptr, nullptr, false);
    case Format::kDwg:
      return db->saveAs(out.GetString(), nullptr, nullptr, kAc1015, static_cast<KcDb::SaveType>(0));
    case Format::kDxf:
      return db->saveAs(out.GetString(), nullptr, nullptr, kAc1027, static_cast<KcDb::SaveType>(1));
  }
  return Kcad::eInvalidInput;
}

void BM_Save(benchmark::State& state, Format format) {
  if (!drawing()) {
    state.SkipWithError("no drawing (its generator is missing or the read failed)");
    return;
  }
  for (auto _ : state) {
    if (save(format) != Kcad::eOk) {
      state.SkipWithError("the save failed");
      return;
    }
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(dataFile(fileOf(format)))) / 1e6;
}

void BM_Load(benchmark::State& state, Format format) {
  if (!drawing() || (!std::filesystem::exists(dataFile(fileOf(format))) && save(format) != Kcad::eOk)) {
    state.SkipWithError("no drawing to load");
    return;
  }
  const std::string file = dataFile(fileOf(format));
  for (auto _ : state) {
    KcDbDatabase db(true, true);
    const Kcad::ErrorStatus read =
        format == Format::kKvg ? db.readKvFile(path(file).GetString(), nullptr) : readDrawing(db, file);
    if (read != Kcad::eOk) {
      state.SkipWithError("the load failed");
      return;
    }
  }
}

BENCHMARK_CAPTURE(BM_Save, kvg, Format::kKvg)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_Save, dwg_ac1015, Format::kDwg)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_Save, dxf, Format::kDxf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_Load, kvg, Format::kKvg)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_Load, dwg_ac1015, Format::kDwg)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_Load, dxf, Format::kDxf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
