// tarvo-host's whole path as a user runs it, one process a run: open a generated drawing, regenerate model
// space and render it into a 1920x1080 PNG. Drawings of 20,000, 200,000 and 1,000,000 entities show how the
// path grows; the 2,000-entity drawing runs beside LibreCAD's "dxf2pdf" (Debian librecad, headless), and
// the counter "us_per_entity" compares them per entity. Drawings are made once by the shared generator
// into the build folder; without it (or without LibreCAD) those cases skip.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

//! The generated drawing of `entities` entities, made on first use; empty when it cannot be made.
std::string Drawing(int entities) {
  const std::string file = std::string(HOST_BENCH_DATA_DIR) + "/host_bench_" + std::to_string(entities) + ".dxf";
  if (std::filesystem::exists(file)) {
    return file;
  }
  if (std::string(HOST_BENCH_GENERATOR).empty()) {
    return {};
  }
  const std::string command =
      std::string("/usr/bin/python3 ") + HOST_BENCH_GENERATOR + " " + std::to_string(entities) + " " + file;
  return std::system(command.c_str()) == 0 && std::filesystem::exists(file) ? file : std::string();
}

//! Runs `command` once per iteration; the counter us_per_entity divides the time by `entities`.
void RunProcess(benchmark::State& state, const std::string& command, int entities) {
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      return;
    }
  }
  state.counters["entities"] = entities;
  state.counters["us_per_entity"] =
      benchmark::Counter(static_cast<double>(entities) * 1e-6,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HostRender(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  const std::string file = Drawing(entities);
  if (file.empty()) {
    state.SkipWithError("the drawing generator was not found");
    return;
  }
  const std::string picture = std::string(HOST_BENCH_DATA_DIR) + "/host_bench.png";
  RunProcess(state,
             std::string(HOST_BENCH_PROGRAM) + " render " + file + " -o " + picture + " --size 1920x1080 >/dev/null",
             entities);
}
BENCHMARK(BM_HostRender)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_LibreCadDxf2Pdf(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  const std::string file = Drawing(entities);
  if (file.empty() || !std::filesystem::exists("/usr/bin/librecad")) {
    state.SkipWithError("LibreCAD (Debian librecad) or the generator was not found");
    return;
  }
  const std::string folder = std::string(HOST_BENCH_DATA_DIR) + "/host_bench_pdf";
  std::filesystem::create_directories(folder);
  RunProcess(
      state,
      "QT_QPA_PLATFORM=offscreen /usr/bin/librecad dxf2pdf -o " + folder + "/out.pdf " + file + " >/dev/null 2>&1",
      entities);
}
BENCHMARK(BM_LibreCadDxf2Pdf)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
