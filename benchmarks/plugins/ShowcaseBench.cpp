// The sample plug-in on the 200,000-entity drawing of ../shared/bench/gen_big_dxf.py, open in a control
// as a script finds it: `SearchTable` over the whole model space (wished for: under 1 s), and
// `Showcase_CutDwg` of the lower-left quarter window written as DWG beside saving the whole drawing as
// DWG, the two taking turns in each iteration (wished for: the cut at most 2 times the save; the counters
// give both and their ratio).
#include "plugins/showcase/ShowcaseModule.h"

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/window/COcxDoc.h"

#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KcRxAppPacket.h"

#include "dwgbridge/IOdbdImp.h"

#include "kernel/core/KvDocBase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kReadAll = 0x11FFFF;
constexpr int kDwgVersion = 409;  // the cut's own version

std::string DataFile(const char* name) { return std::string(SHOWCASE_BENCH_DATA_DIR) + "/" + name; }
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }  // ASCII paths

//! The drawing, generated once into the build folder; empty when there is no generator or it fails.
std::string BigDxf() {
  const std::string file = DataFile("showcase_big_200000.dxf");
  if (!std::filesystem::exists(file)) {
    if (std::string(SHOWCASE_BENCH_GENERATOR).empty()) {
      return {};
    }
    const std::string command = std::string("/usr/bin/python3 ") + SHOWCASE_BENCH_GENERATOR + " 200000 " + file;
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(file)) {
      std::fprintf(stderr, "cannot generate %s\n", file.c_str());
      return {};
    }
  }
  return file;
}

//! A started control core with one control whose document (a view of 800 x 600 pixels) holds the
//! drawing, and the plug-in loaded as start-up loads it; null members when something failed.
struct OpenDrawing {
  COcxDlg* control = nullptr;
  std::unique_ptr<COcxDoc> doc;
  KcRxAppPacket packet{nullptr, nullptr, 1};

  OpenDrawing() {
    const std::string file = BigDxf();
    if (file.empty() || !Init()) {
      return;
    }
    Tarvo::InitTarvo(false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
    COcxDlg* made = Tarvo52::Data().m_instances->Alloc();
    doc = std::make_unique<COcxDoc>(made);
    if (doc->CreateView(RECT{0, 0, 800, 600}, nullptr, 0) != 1 || doc->ViewArx()->OnCreate() != 0) {
      return;
    }
    made->SetDocument(doc.get());
    Tarvo::SetCurOcxHandle(made);
    Kv::SetActiveDoc(doc.get());
    Showcase::Entry(kLoadModule, &packet);
    const std::wstring wide = Wide(file);
    if (Tarvo::ReadDwg(made, wide.c_str(), true, kReadAll, nullptr, nullptr, 0, nullptr, false, 0) != 1) {
      std::fprintf(stderr, "the drawing %s does not read\n", file.c_str());
      return;
    }
    Kv::SetActiveDoc(doc.get());
    Kv::Regen(doc->KcApDoc());
    control = made;
  }
  //! Unloads the plug-in and shuts the control core down as a host does before it ends.
  void Close() {
    Showcase::Entry(kUnloadModule, &packet);
    if (Tarvo52::Data().m_instances->Contains(control)) {
      control->SetDocument(nullptr);
    }
    doc.reset();
    Tarvo::UnInitTarvo();
    Tarvo52::Data().m_instances->FreeAll();
  }
};

OpenDrawing* g_open = nullptr;

COcxDlg* Control(benchmark::State& state) {
  if (g_open == nullptr) {
    g_open = new OpenDrawing();
    // Before the control core's own statics go, which expect it shut down.
    std::atexit([] {
      g_open->Close();
      delete g_open;
    });
  }
  if (g_open->control == nullptr) {
    state.SkipWithError("no drawing in the control");
  }
  return g_open->control;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void SearchTable(benchmark::State& state) {
  if (Control(state) == nullptr) return;
  std::int64_t rows = 0;
  for (auto _ : state) {
    KvResbuf arguments;
    KvResbuf result;
    Kv::CallCustomFunction(u"SearchTable", &arguments, &result);
    rows = result.GetCount();
  }
  state.counters["result_items"] = static_cast<double>(rows);
}
BENCHMARK(SearchTable)->Unit(benchmark::kMillisecond)->Iterations(3);

//! The iteration's time is the cut's; the whole save of the same iteration is timed beside it.
void CutQuarterBesideWholeSave(benchmark::State& state) {
  COcxDlg* control = Control(state);
  if (control == nullptr) return;
  const std::wstring whole = Wide(DataFile("showcase_bench_whole.dwg"));
  const std::string cut = DataFile("showcase_bench_cut.dwg");
  double saveSeconds = 0;
  double cutSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (Tarvo::SaveDwg(control, whole.c_str(), nullptr, kDwgVersion, nullptr, nullptr) != 1) {
      state.SkipWithError("the whole drawing does not save");
      return;
    }
    saveSeconds += Seconds(start);
    KvResbuf arguments;
    for (double value : {0.0, 0.0, 5000.0, 5000.0}) {
      arguments.AddDouble(value);
    }
    arguments.AddString(CString::FromUtf8(cut.c_str()));
    KvResbuf result;
    start = std::chrono::steady_clock::now();
    const bool written = Kv::CallCustomFunction(u"Showcase_CutDwg", &arguments, &result);
    const double seconds = Seconds(start);
    if (!written) {
      state.SkipWithError("the cut failed");
      return;
    }
    cutSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["save_ms"] = saveSeconds * 1000 / n;
  state.counters["cut_ms"] = cutSeconds * 1000 / n;
  state.counters["cut_over_save"] = saveSeconds > 0 ? cutSeconds / saveSeconds : 0;
}
BENCHMARK(CutQuarterBesideWholeSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
