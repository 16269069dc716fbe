// The regeneration benchmark of OpenToPictureBench.cpp as a plain Windows program, run by hand under Wine
// (there is no Google Benchmark for the MinGW build): documents of 10,000, 100,000 and 1,000,000 mixed
// entities regenerated into their displays, each beside its floor, the same units built straight through
// the builder into the same display.
//   scripts/wine-test build/<dir>/bin/KvDocumentRegenWineBench.exe [repetitions]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "RegenBenchScenes.h"

namespace {

//! Runs `body` once to warm up, then `reps` times; prints the median and the fastest run, and answers
//! the median.
double Time(const char* name, int n, int reps, const std::function<void()>& body) {
  body();
  std::vector<double> ms;
  for (int i = 0; i < reps; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    body();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  std::printf("%-18s %8d  median %9.2f ms  best %9.2f ms  %7.3f us/entity\n", name, n, median, ms.front(),
              median * 1000.0 / n);
  std::fflush(stdout);
  return median;
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 100) : 5;
  std::printf("regeneration beside its floor, %d runs each after one warm-up\n", reps);
  for (int n : {10000, 100000, 1000000}) {
    kv_regen_bench::Drawing& d = kv_regen_bench::MixedDrawing(n);
    kv_regen_bench::Replay replay;
    if (!kv_regen_bench::Regenerate(d) || !replay.Capture(d.display)) {
      std::fprintf(stderr, "the regeneration made units the floor cannot build\n");
      return 1;
    }
    const int64_t units = KvDisplay::GetFiledCount(d.display);
    replay.Build(d.display);
    if (KvDisplay::GetFiledCount(d.display) != units) {
      std::fprintf(stderr, "the floor filed another number of units\n");
      return 1;
    }
    const double regen = Time("Regenerate", n, reps, [&] { kv_regen_bench::Regenerate(d); });
    const double floor = Time("RegenerateFloor", n, reps, [&] { replay.Build(d.display); });
    std::printf("%-18s %8d  %lld units, regeneration / floor %.2f\n", "ratio", n, static_cast<long long>(units),
                regen / floor);
    std::fflush(stdout);
  }
  return 0;
}
