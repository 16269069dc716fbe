// tarvo-host's whole path as a user runs it, one process a run: open a generated drawing, regenerate model
// space and render it into a 1920x1080 PNG (and, for the 200,000-entity drawing, export it as a PDF beside
// `ezdxf draw -o x.pdf`). Drawings of 20,000, 200,000 and 1,000,000 entities show how the
// path grows; the 2,000-entity drawing runs beside LibreCAD's "dxf2pdf" (Debian librecad, headless), and
// the counter "us_per_entity" compares them per entity. The "PerEntity" cases run each program on the
// 2,000- and the 20,000-entity drawing and time the difference, which leaves out start-up and every
// fixed cost. With KV_HOST_BENCH_BASELINE naming another build of tarvo-host (the previous version), its
// cases run beside ours in the same run. Drawings are made once by the shared generator into the build
// folder; without it (or without LibreCAD, or a baseline) those cases skip. Times are wall-clock: the
// work is in the child processes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

//! The previous tarvo-host to run beside ours; empty when none is named.
std::string Baseline() {
  const char* path = std::getenv("KV_HOST_BENCH_BASELINE");
  return path && std::filesystem::exists(path) ? std::string(path) : std::string();
}

//! The command line that renders (or prints) `file` with one of the programs.
using CommandOf = std::function<std::string(const std::string& file)>;

CommandOf HostCommand(const std::string& program) {
  return [program](const std::string& file) {
    return program + " render " + file + " -o " + HOST_BENCH_DATA_DIR + "/host_bench.png --size 1920x1080 >/dev/null";
  };
}

CommandOf LibreCadCommand() {
  return [](const std::string& file) {
    return "QT_QPA_PLATFORM=offscreen /usr/bin/librecad dxf2pdf -o " + std::string(HOST_BENCH_DATA_DIR) +
           "/host_bench.pdf " + file + " >/dev/null 2>&1";
  };
}

void SetPerEntity(benchmark::State& state, int entities) {
  state.counters["entities"] = entities;
  state.counters["us_per_entity"] =
      benchmark::Counter(static_cast<double>(entities) * 1e-6,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

//! Runs the command on the drawing of state.range(0) entities once per iteration.
void RunProcess(benchmark::State& state, const CommandOf& command) {
  const int entities = static_cast<int>(state.range(0));
  const std::string file = Drawing(entities);
  if (file.empty()) {
    state.SkipWithError("the drawing generator was not found");
    return;
  }
  const std::string line = command(file);
  for (auto _ : state) {
    if (std::system(line.c_str()) != 0) {
      state.SkipWithError(("failed: " + line).c_str());
      return;
    }
  }
  SetPerEntity(state, entities);
}

//! Runs the command on the 2,000- and the 20,000-entity drawing per iteration; the iteration's time
//! is the difference.
void RunDifference(benchmark::State& state, const CommandOf& command) {
  constexpr int kSmall = 2000, kLarge = 20000;
  const std::string small = Drawing(kSmall), large = Drawing(kLarge);
  if (small.empty() || large.empty()) {
    state.SkipWithError("the drawing generator was not found");
    return;
  }
  const std::string lines[2] = {command(small), command(large)};
  for (auto _ : state) {
    double seconds[2] = {};
    for (int i = 0; i < 2; ++i) {
      const auto start = std::chrono::steady_clock::now();
      if (std::system(lines[i].c_str()) != 0) {
        state.SkipWithError(("failed: " + lines[i]).c_str());
        return;
      }
      seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetIterationTime(seconds[1] - seconds[0]);
  }
  SetPerEntity(state, kLarge - kSmall);
}

//! The product's PDF export of the drawing's model space (one page), as tarvo-host reaches it.
CommandOf HostPdfCommand(const std::string& program) {
  return [program](const std::string& file) {
    return program + " render " + file + " -o " + HOST_BENCH_DATA_DIR + "/host_bench.pdf --size 1920x1080 >/dev/null";
  };
}

//! ezdxf's drawing add-on writing the model space as a PDF (`ezdxf draw`, its matplotlib back end).
CommandOf EzdxfPdfCommand() {
  return [](const std::string& file) {
    return "/usr/bin/python3 -m ezdxf draw -o " + std::string(HOST_BENCH_DATA_DIR) + "/ezdxf_bench.pdf " + file +
           " >/dev/null 2>&1";
  };
}

bool HaveLibreCad(benchmark::State& state) {
  if (!std::filesystem::exists("/usr/bin/librecad")) {
    state.SkipWithError("LibreCAD (Debian librecad) is not installed");
    return false;
  }
  return true;
}

bool HaveBaseline(benchmark::State& state) {
  if (Baseline().empty()) {
    state.SkipWithError("KV_HOST_BENCH_BASELINE names no program");
    return false;
  }
  return true;
}

void BM_HostRender(benchmark::State& state) { RunProcess(state, HostCommand(HOST_BENCH_PROGRAM)); }
BENCHMARK(BM_HostRender)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_HostPdf(benchmark::State& state) { RunProcess(state, HostPdfCommand(HOST_BENCH_PROGRAM)); }
BENCHMARK(BM_HostPdf)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_EzdxfDrawPdf(benchmark::State& state) { RunProcess(state, EzdxfPdfCommand()); }
BENCHMARK(BM_EzdxfDrawPdf)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_HostRenderBaseline(benchmark::State& state) {
  if (HaveBaseline(state)) {
    RunProcess(state, HostCommand(Baseline()));
  }
}
BENCHMARK(BM_HostRenderBaseline)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_LibreCadDxf2Pdf(benchmark::State& state) {
  if (HaveLibreCad(state)) {
    RunProcess(state, LibreCadCommand());
  }
}
BENCHMARK(BM_LibreCadDxf2Pdf)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_HostPerEntity(benchmark::State& state) { RunDifference(state, HostCommand(HOST_BENCH_PROGRAM)); }
BENCHMARK(BM_HostPerEntity)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_HostPerEntityBaseline(benchmark::State& state) {
  if (HaveBaseline(state)) {
    RunDifference(state, HostCommand(Baseline()));
  }
}
BENCHMARK(BM_HostPerEntityBaseline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_LibreCadPerEntity(benchmark::State& state) {
  if (HaveLibreCad(state)) {
    RunDifference(state, LibreCadCommand());
  }
}
BENCHMARK(BM_LibreCadPerEntity)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
