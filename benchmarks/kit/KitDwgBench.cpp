// DWG read of the sample drawings beside the DXF read of each one's DXF twin, and beside the independent
// reader (LibreDWG's WebAssembly build under Node, the whole process, as a user would run it) on the same
// DWG file. The files are read from memory; the kit's own start-up is outside the timing. For the largest
// sample of each paged version (AC1018 on) the kit's dump program reading the file in a process of its own
// stands beside LibreDWG's process too, so that both sides pay for a start-up. Beside them, the largest
// sample saved as AC1015 DWG and as AC1015 DXF, and the generated drawing of 200,000 entities
// (../shared/bench/gen_big_dxf.py) saved as AC1032 DWG beside AC1015 DWG and AC1032 DXF, its AC1032 file
// read back in memory and as a process of the dump program beside LibreDWG's process.
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Kit {
  Kit() { odrxInitialize(&system); }
  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

Kit& kit() {
  static Kit instance;
  return instance;
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string sample(const char* name) {
  const std::string root = KIT_BENCH_SHARED;
  return root.empty() ? root : root + "/dwg/" + name;
}

void readFromMemory(benchmark::State& state, const std::string& path) {
  const std::string data = bytesOf(path);
  if (data.empty()) {
    state.SkipWithError("the sample drawing was not found");
    return;
  }
  for (auto _ : state) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
    stream->seek(0, OdDb::kSeekFromStart);
    OdDbDatabasePtr db = kit().host.readFile(stream.get(), false, false);
    benchmark::DoNotOptimize(db.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void dwgRead(benchmark::State& state, const char* name) {
  readFromMemory(state, sample((std::string(name) + ".dwg").c_str()));
}
void dxfRead(benchmark::State& state, const char* name) {
  readFromMemory(state, sample((std::string(name) + ".dxf").c_str()));
}

//! The independent reader on the DWG file at `file`: one Node process (start-up, module load, read,
//! convert).
void libreDwgProcess(benchmark::State& state, const std::string& file) {
  const char* cache = std::getenv("KV_CACHE_DIR");
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const std::string dir = cache ? std::string(cache) + "/dwgref" : home + "/.cache/tarvo/dwgref";
  if (file.empty() || !std::filesystem::exists(dir + "/node_modules/@mlightcad/libredwg-web")) {
    state.SkipWithError("the sample drawing or LibreDWG's module (scripts/setup) was not found");
    return;
  }
  const std::string command =
      std::string("node '") + KIT_BENCH_VALIDATOR + "' --oracle '" + file + "' '" + dir + "' >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("LibreDWG failed");
      return;
    }
  }
}

void libreDwgRead(benchmark::State& state, const char* name) {
  libreDwgProcess(state, sample((std::string(name) + ".dwg").c_str()));
}

//! The largest sample, read once, saved as AC1015 DWG or DXF (the same database, one run).
void writeSample(benchmark::State& state, const char* name, OdDb::SaveType type) {
  const std::string data = bytesOf(sample((std::string(name) + ".dwg").c_str()));
  if (data.empty()) {
    state.SkipWithError("the sample drawing was not found");
    return;
  }
  OdMemoryStreamPtr in = OdMemoryStream::createNew();
  in->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
  in->seek(0, OdDb::kSeekFromStart);
  OdDbDatabasePtr db = kit().host.readFile(in.get(), false, false);
  std::size_t bytes = 0;
  for (auto _ : state) {
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    db->writeFile(out.get(), type, OdDb::vAC1015);
    bytes = static_cast<std::size_t>(out->length());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

//! The kit's dump program counting the objects of the file at `file`: one process (start-up, read, count).
void kitDumpFileProcess(benchmark::State& state, const std::string& file) {
  if (file.empty() || !std::filesystem::exists(KIT_BENCH_KITDUMP)) {
    state.SkipWithError("the sample drawing or the dump program was not found");
    return;
  }
  const std::string command = std::string("'") + KIT_BENCH_KITDUMP + "' --counts '" + file + "' >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the dump program failed");
      return;
    }
  }
}

void kitDumpProcess(benchmark::State& state, const char* name) {
  kitDumpFileProcess(state, sample((std::string(name) + ".dwg").c_str()));
}

// ---- the generated drawing of 200,000 entities ----

//! The drawing read once from the DXF file the generator writes into the build folder (null without the
//! generator).
OdDbDatabase* bigDrawing() {
  static OdDbDatabasePtr db = []() -> OdDbDatabasePtr {
    const std::string file = std::string(KIT_BENCH_DATA_DIR) + "/kit_big_200000.dxf";
    if (!std::filesystem::exists(file)) {
      if (std::string(KIT_BENCH_GENERATOR).empty()) return OdDbDatabasePtr();
      const std::string command = std::string("/usr/bin/python3 ") + KIT_BENCH_GENERATOR + " 200000 " + file;
      if (std::system(command.c_str()) != 0 || !std::filesystem::exists(file)) return OdDbDatabasePtr();
    }
    return kit().host.readFile(OdString::fromUtf8(file), false, false);
  }();
  return db.get();
}

//! The drawing as a file of `type` and `version`, kept in memory.
std::string bigBytes(OdDb::SaveType type, OdDb::DwgVersion version) {
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  bigDrawing()->writeFile(out.get(), type, version);
  std::string bytes(static_cast<std::size_t>(out->length()), '\0');
  out->seek(0, OdDb::kSeekFromStart);
  out->getBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
  return bytes;
}

//! Its AC1032 DWG file in the build folder, for the processes.
const std::string& bigDwgFile() {
  static const std::string path = [] {
    const std::string file = std::string(KIT_BENCH_DATA_DIR) + "/kit_big_200000.AC1032.dwg";
    std::ofstream(file, std::ios::binary) << bigBytes(OdDb::kDwg, OdDb::vAC1032);
    return file;
  }();
  return path;
}

void writeBig(benchmark::State& state, OdDb::SaveType type, OdDb::DwgVersion version) {
  if (!bigDrawing()) {
    state.SkipWithError("no drawing (its generator is missing or failed)");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) bytes = bigBytes(type, version).size();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void readBigDwg(benchmark::State& state) {
  if (!bigDrawing()) {
    state.SkipWithError("no drawing (its generator is missing or failed)");
    return;
  }
  readFromMemory(state, bigDwgFile());
}

void kitDumpBig(benchmark::State& state) {
  if (!bigDrawing()) {
    state.SkipWithError("no drawing (its generator is missing or failed)");
    return;
  }
  kitDumpFileProcess(state, bigDwgFile());
}

void libreDwgBig(benchmark::State& state) {
  if (!bigDrawing()) {
    state.SkipWithError("no drawing (its generator is missing or failed)");
    return;
  }
  libreDwgProcess(state, bigDwgFile());
}

}  // namespace

// The largest sample of each paged version: in memory, as a process of its own, and LibreDWG's process.
#define KIT_DWG_BENCH_PAGED(id, file)                                                                       \
  BENCHMARK_CAPTURE(dwgRead, id, file)->Unit(benchmark::kMillisecond);                                      \
  BENCHMARK_CAPTURE(kitDumpProcess, id, file)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5); \
  BENCHMARK_CAPTURE(libreDwgRead, id, file)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
KIT_DWG_BENCH_PAGED(example_2004, "example_2004")
KIT_DWG_BENCH_PAGED(example_2007, "example_2007")
KIT_DWG_BENCH_PAGED(example_2010, "example_2010")
KIT_DWG_BENCH_PAGED(example_2013, "example_2013")
KIT_DWG_BENCH_PAGED(example_2018, "example_2018")
#undef KIT_DWG_BENCH_PAGED

BENCHMARK_CAPTURE(writeBig, dwg_AC1032, OdDb::kDwg, OdDb::vAC1032)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(writeBig, dwg_AC1015, OdDb::kDwg, OdDb::vAC1015)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(writeBig, dxf_AC1032, OdDb::kDxf, OdDb::vAC1032)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(readBigDwg)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(kitDumpBig)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(libreDwgBig)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_CAPTURE(dwgRead, example_2000, "example_2000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dxfRead, example_2000, "example_2000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(libreDwgRead, example_2000, "example_2000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(writeSample, example_2000_dwg, "example_2000", OdDb::kDwg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeSample, example_2000_dxf, "example_2000", OdDb::kDxf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dwgRead, sample_2000, "sample_2000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dxfRead, sample_2000, "sample_2000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dwgRead, entities_2d, "2000_entities-2d")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dxfRead, entities_2d, "2000_entities-2d")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dwgRead, leader, "2000_Leader")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dxfRead, leader, "2000_Leader")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(libreDwgRead, leader, "2000_Leader")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
