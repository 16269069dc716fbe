// The painting benchmark of RenderBench.cpp as a plain Windows program, run by hand under Wine (there is
// no Google Benchmark for the MinGW build): the same scenes painted into a 1920 x 1080 DIB section
// through GDI, beside the floor of drawing the same pixel segments straight with one GDI pen. The line
// scene and its floor take turns in one process (which goes first alternates), so that a machine busy
// with other work slows both alike; the ratios reported are the medians of the paired runs' ratios, of
// the time passed and of the thread's own time.
//   scripts/wine-test build/<dir>/bin/KvKernelRenderWineBench.exe [repetitions] [lines|texts]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "RenderBenchScenes.h"

namespace {

using kv_render_bench::kH;
using kv_render_bench::kLines;
using kv_render_bench::kTexts;
using kv_render_bench::kW;
using kv_render_bench::Scene;

//! Fewer runs than this give no median worth the name.
constexpr int kMinReps = 5;

//! One run: the time that passed and the time this thread ran (counted by the system in steps of some
//! milliseconds, but blind to the time other processes took the processor).
struct Run {
  double wall, cpu;
};

double ThreadMs() {
  FILETIME created, exited, kernel, user;
  if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user)) {
    return 0.0;
  }
  auto ticks = [](const FILETIME& t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 1e4;  // 100 ns ticks
}

Run Time(const std::function<void()>& body) {
  const double c0 = ThreadMs();
  const auto t0 = std::chrono::steady_clock::now();
  body();
  const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return {wall, ThreadMs() - c0};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Report(const char* name, const std::vector<Run>& runs, int64_t items) {
  std::vector<double> wall, cpu;
  for (const Run& r : runs) {
    wall.push_back(r.wall);
    cpu.push_back(r.cpu);
  }
  const double median = Median(wall);
  std::printf("%-28s median %8.1f ms  best %8.1f ms  %6.2f M items/s  thread time median %8.1f ms\n", name, median,
              *std::min_element(wall.begin(), wall.end()), static_cast<double>(items) / median / 1000.0, Median(cpu));
}

//! The median and range of the runs' ratios.
void ReportRatio(const char* name, const char* what, std::vector<double> ratios) {
  std::sort(ratios.begin(), ratios.end());
  std::printf("%-28s %-12s median %.2fx  (runs %.2fx .. %.2fx)\n", name, what, Median(ratios), ratios.front(),
              ratios.back());
}

void ReportDigest(const char* name, uint64_t digest) {
  std::printf("%-28s picture %016llx\n", name, static_cast<unsigned long long>(digest));
}

//! A scene painted whole into a DIB section of the view's size, background first.
class ScenePainter {
 public:
  explicit ScenePainter(Scene& s) : m_draw(s.heads, KvDisplay::GetViewData(s.display)) {
    if (!m_dib.Create(kW, kH)) {
      std::fprintf(stderr, "no buffer\n");
      std::exit(1);
    }
  }
  void operator()() {
    m_dib.GetDC()->FillSolidRect(0, 0, kW, kH, 0);
    m_draw.NormalCDCDraw(m_dib.GetDC(), false, 0, false, false);
    ::GdiFlush();
  }
  //! FNV-1a of the picture's pixels, to tell builds that paint alike.
  uint64_t Digest() const {
    const unsigned char* px = m_dib.Data();
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0, n = size_t(kW) * kH * 4; i < n; ++i) {
      h = (h ^ px[i]) * 1099511628211ull;
    }
    return h;
  }

 private:
  KvDIBSectionDC m_dib;
  GraphUnitDraw m_draw;
};

//! The floor: the line scene's segments, already in pixels, drawn straight on a DIB with one pen.
class LinesFloor {
 public:
  LinesFloor() {
    Scene& s = kv_render_bench::Lines();
    KvViewData* v = KvDisplay::GetViewData(s.display);
    for (SpaceData::stuGraphUnit* h : s.heads) {
      for (SpaceData::stuGraphUnit* u = h; u != nullptr; u = u->m_pNext) {
        const auto* su = static_cast<SpaceData::stuStrokeUnit*>(u);
        for (int i = 0; i < 2 && i < su->m_nPoints; ++i) {
          const KcGePoint2d p = su->Point(i);
          m_segs.push_back({static_cast<LONG>(v->DxToVx(p.x, p.y)), static_cast<LONG>(v->DyToVy(p.x, p.y))});
        }
      }
    }
    if (!m_dib.Create(kW, kH)) {
      std::exit(1);
    }
    m_hdc = m_dib.GetDC()->GetSafeHdc();
    m_pen = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    m_old = ::SelectObject(m_hdc, m_pen);
  }
  ~LinesFloor() {
    ::SelectObject(m_hdc, m_old);
    ::DeleteObject(m_pen);
  }
  LinesFloor(const LinesFloor&) = delete;
  LinesFloor& operator=(const LinesFloor&) = delete;
  void operator()() {
    m_dib.GetDC()->FillSolidRect(0, 0, kW, kH, 0);
    for (size_t i = 0; i + 1 < m_segs.size(); i += 2) {
      ::MoveToEx(m_hdc, m_segs[i].x, m_segs[i].y, nullptr);
      ::LineTo(m_hdc, m_segs[i + 1].x, m_segs[i + 1].y);
    }
    ::GdiFlush();
  }

 private:
  std::vector<POINT> m_segs;
  KvDIBSectionDC m_dib;
  HDC m_hdc = nullptr;
  HPEN m_pen = nullptr;
  HGDIOBJ m_old = nullptr;
};

//! The line scene and its floor in turns, after one warm-up run of each.
void LinesBesideFloor(int reps) {
  ScenePainter paint(kv_render_bench::Lines());
  LinesFloor floor;
  paint();
  floor();
  std::vector<Run> painted, floors;
  std::vector<double> wallRatios, cpuRatios;
  for (int i = 0; i < reps; ++i) {
    Run p{}, f{};
    if (i % 2 == 0) {
      p = Time(std::ref(paint));
      f = Time(std::ref(floor));
    } else {
      f = Time(std::ref(floor));
      p = Time(std::ref(paint));
    }
    painted.push_back(p);
    floors.push_back(f);
    wallRatios.push_back(p.wall / f.wall);
    if (f.cpu > 0.0) {
      cpuRatios.push_back(p.cpu / f.cpu);
    }
  }
  Report("PaintLines (1,000,000)", painted, kLines);
  Report("GdiLinesFloor", floors, kLines);
  ReportDigest("PaintLines", paint.Digest());
  ReportRatio("PaintLines / floor", "time", wallRatios);
  if (!cpuRatios.empty()) {
    ReportRatio("PaintLines / floor", "thread time", cpuRatios);
  }
  std::fflush(stdout);
}

void Texts(int reps) {
  ScenePainter paint(kv_render_bench::Texts());
  paint();
  std::vector<Run> runs;
  for (int i = 0; i < reps; ++i) {
    runs.push_back(Time(std::ref(paint)));
  }
  Report("PaintTexts (100,000 x 10)", runs, kTexts);
  ReportDigest("PaintTexts", paint.Digest());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::clamp(std::atoi(argv[1]), kMinReps, 100) : 9;
  const char* only = argc > 2 ? argv[2] : "";
  std::printf("1920 x 1080 DIB section, %d runs each after one warm-up\n", reps);
  if (std::strcmp(only, "texts") != 0) {
    LinesBesideFloor(reps);
  }
  if (std::strcmp(only, "lines") != 0) {
    Texts(reps);
  }
  return 0;
}
