// DXF load and save of a 200,000-entity drawing (lines, arcs, circles, light-weight polylines, texts and
// inserts, made by ezdxf with ../shared/bench/gen_big_dxf.py), side by side in one run with two outside
// readers of the same file: dxflib's bare parse (callbacks that keep nothing) and ezdxf's full load
// (python3, timed inside the interpreter, start-up excluded). Peak memory of each full load is measured in
// a child process of its own (ru_maxrss) and reported as a counter in MiB. Beside them, a small drawing
// with a large preview is read with and without asking for the preview.
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"

#include <benchmark/benchmark.h>

#if KIT_BENCH_DXFLIB
#  include <dxflib/dl_creationadapter.h>
#  include <dxflib/dl_dxf.h>
#endif

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

//! The drawing, generated once into the build folder; empty when there is no generator (the shared
//! folder is missing) or it fails.
const std::string& bigDxf() {
  static const std::string path = []() -> std::string {
    const std::string file = std::string(KIT_BENCH_DATA_DIR) + "/kit_big_200000.dxf";
    if (std::filesystem::exists(file)) return file;
    if (std::string(KIT_BENCH_GENERATOR).empty()) {
      std::fprintf(stderr, "no drawing generator (the shared folder was not found at configure time)\n");
      return {};
    }
    const std::string command = std::string("/usr/bin/python3 ") + KIT_BENCH_GENERATOR + " 200000 " + file;
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(file)) {
      std::fprintf(stderr, "cannot generate %s\n", file.c_str());
      return {};
    }
    return file;
  }();
  return path;
}

//! The drawing, or false with the case skipped when there is none.
bool haveDrawing(benchmark::State& state) {
  if (!bigDxf().empty()) return true;
  state.SkipWithError("no drawing to read (its generator is missing or failed)");
  return false;
}

//! Runs `work` in a child process and returns its peak resident size in MiB.
template <class F>
double peakMiBOf(F&& work) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    work();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long kib = usage.ru_maxrss;
    (void)!write(fds[1], &kib, sizeof kib);
    _exit(0);
  }
  close(fds[1]);
  long kib = -1;
  (void)!read(fds[0], &kib, sizeof kib);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return kib / 1024.0;
}

void KitFullLoad(benchmark::State& state) {
  if (!haveDrawing(state)) return;
  const std::string& file = bigDxf();
  Kit& k = kit();
  // Measured before this process loads anything itself: a child starts with its parent's resident pages.
  const double peak = peakMiBOf([&] { OdDbDatabasePtr db = k.host.readFile(OdString::fromUtf8(file)); });
  std::size_t objects = 0;
  for (auto _ : state) {
    OdDbDatabasePtr db = k.host.readFile(OdString::fromUtf8(file));
    objects = db->numObjects();
    benchmark::DoNotOptimize(db.get());
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(KitFullLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void KitWriteAscii(benchmark::State& state) {
  if (!haveDrawing(state)) return;
  Kit& k = kit();
  OdDbDatabasePtr db = k.host.readFile(OdString::fromUtf8(bigDxf()));
  std::size_t bytes = 0;
  for (auto _ : state) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(1 << 20);
    db->writeFile(stream.get(), OdDb::kDxf, OdDb::vAC1032);
    bytes = static_cast<std::size_t>(stream->length());
  }
  state.counters["out_MiB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(KitWriteAscii)->Unit(benchmark::kMillisecond)->Iterations(3);

//! The same database saved as AC1015 DXF and as AC1015 DWG (the default save format), side by side.
void KitWriteAC1015(benchmark::State& state, OdDb::SaveType type) {
  if (!haveDrawing(state)) return;
  Kit& k = kit();
  OdDbDatabasePtr db = k.host.readFile(OdString::fromUtf8(bigDxf()));
  std::size_t bytes = 0;
  for (auto _ : state) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(1 << 20);
    db->writeFile(stream.get(), type, OdDb::vAC1015);
    bytes = static_cast<std::size_t>(stream->length());
  }
  state.counters["out_MiB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK_CAPTURE(KitWriteAC1015, dxf, OdDb::kDxf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(KitWriteAC1015, dwg, OdDb::kDwg)->Unit(benchmark::kMillisecond)->Iterations(3);

#if KIT_BENCH_DXFLIB
//! dxflib's parse with callbacks that keep nothing: the floor of reading the file's groups.
class Counter : public DL_CreationAdapter {
 public:
  void addLine(const DL_LineData&) override { ++entities; }
  void addArc(const DL_ArcData&) override { ++entities; }
  void addCircle(const DL_CircleData&) override { ++entities; }
  void addPolyline(const DL_PolylineData&) override { ++entities; }
  void addText(const DL_TextData&) override { ++entities; }
  void addInsert(const DL_InsertData&) override { ++entities; }
  long entities = 0;
};

void DxflibBareParse(benchmark::State& state) {
  if (!haveDrawing(state)) return;
  const std::string& file = bigDxf();
  const double peak = peakMiBOf([&] {
    Counter counter;
    DL_Dxf dxf;
    dxf.in(file, &counter);
  });
  long entities = 0;
  for (auto _ : state) {
    Counter counter;
    DL_Dxf dxf;
    dxf.in(file, &counter);
    entities = counter.entities;
  }
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(DxflibBareParse)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

//! ezdxf.readfile timed inside the interpreter; its own peak resident size.
void EzdxfFullLoad(benchmark::State& state) {
  if (!haveDrawing(state)) return;
  const std::string& file = bigDxf();
  double peak = 0;
  for (auto _ : state) {
    const std::string command =
        "/usr/bin/python3 -c \"import time, resource, ezdxf; t = time.perf_counter(); ezdxf.readfile('" + file +
        "'); print(time.perf_counter() - t, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss)\"";
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = 0;
    long kib = 0;
    if (!pipe || std::fscanf(pipe, "%lf %ld", &seconds, &kib) != 2) {
      state.SkipWithError("ezdxf did not run");
      if (pipe) pclose(pipe);
      return;
    }
    pclose(pipe);
    state.SetIterationTime(seconds);
    peak = kib / 1024.0;
  }
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(EzdxfFullLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

//! A drawing of one line with a 4 MiB preview (8 MiB of hexadecimal text in 310 groups).
const std::string& largePreviewDxf() {
  static const std::string data = [] {
    std::string d =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n5\n50\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n"
        "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n4194304\n";
    const std::string chunk(254, 'A');
    for (std::size_t bytes = 0; bytes < (4u << 20); bytes += 127) d += "310\n" + chunk + "\n";
    d += "0\nENDSEC\n0\nEOF\n";
    return d;
  }();
  return data;
}

OdDbDatabasePtr readMemory(const std::string& data) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(1 << 20);
  stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
  stream->seek(0, OdDb::kSeekFromStart);
  return kit().host.readFile(stream.get());
}

//! Reading a small drawing with a large preview that nobody asks for (the preview stays text)...
void KitReadLargePreview(benchmark::State& state) {
  const std::string& data = largePreviewDxf();
  for (auto _ : state) benchmark::DoNotOptimize(readMemory(data).get());
  state.counters["file_MiB"] = static_cast<double>(data.size()) / (1 << 20);
}
BENCHMARK(KitReadLargePreview)->Unit(benchmark::kMillisecond);

//! ... and the same read when the preview is asked for: what every read cost while the reader decoded it.
void KitReadLargePreviewAndDecodeIt(benchmark::State& state) {
  const std::string& data = largePreviewDxf();
  for (auto _ : state) {
    OdDbDatabasePtr db = readMemory(data);
    std::size_t size = 0;
    benchmark::DoNotOptimize(db->thumbnailBitmap(size));
  }
}
BENCHMARK(KitReadLargePreviewAndDecodeIt)->Unit(benchmark::kMillisecond);

}  // namespace
