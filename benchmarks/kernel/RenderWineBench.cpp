// The painting benchmark of RenderBench.cpp as a plain Windows program, run by hand under Wine (there is
// no Google Benchmark for the MinGW build): the same scenes painted into a 1920 x 1080 DIB section
// through GDI, beside the floor of drawing the same pixel segments straight with one GDI pen.
//   scripts/wine-test build/<dir>/bin/KvKernelRenderWineBench.exe [repetitions]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "RenderBenchScenes.h"

namespace {

using kv_render_bench::kH;
using kv_render_bench::kLines;
using kv_render_bench::kTexts;
using kv_render_bench::kW;
using kv_render_bench::Scene;

//! Runs `body` once to warm up, then `reps` times; prints the fastest and the mean run.
void Time(const char* name, int reps, int64_t items, const std::function<void()>& body) {
  body();
  double best = 1e300, sum = 0.0;
  for (int i = 0; i < reps; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    body();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    best = std::min(best, ms);
    sum += ms;
  }
  std::printf("%-28s best %9.1f ms  mean %9.1f ms  %8.2f M items/s (best)\n", name, best, sum / reps,
              static_cast<double>(items) / best / 1000.0);
  std::fflush(stdout);
}

void PaintScene(const char* name, Scene& s, int64_t items, int reps) {
  KvDIBSectionDC dib;
  if (!dib.Create(kW, kH)) {
    std::fprintf(stderr, "no buffer\n");
    std::exit(1);
  }
  GraphUnitDraw draw(s.heads, KvDisplay::GetViewData(s.display));
  Time(name, reps, items, [&] {
    dib.GetDC()->FillSolidRect(0, 0, kW, kH, 0);
    draw.NormalCDCDraw(dib.GetDC(), false, 0, false, false);
    ::GdiFlush();
  });
}

//! The floor: the line scene's segments, already in pixels, drawn straight on the DIB with one pen.
void GdiLinesFloor(int reps) {
  Scene& s = kv_render_bench::Lines();
  KvViewData* v = KvDisplay::GetViewData(s.display);
  std::vector<POINT> segs;
  for (SpaceData::stuGraphUnit* h : s.heads) {
    for (SpaceData::stuGraphUnit* u = h; u != nullptr; u = u->m_pNext) {
      const auto* su = static_cast<SpaceData::stuStrokeUnit*>(u);
      for (int i = 0; i < 2 && i < su->m_nPoints; ++i) {
        const KcGePoint2d p = su->Point(i);
        segs.push_back({static_cast<LONG>(v->DxToVx(p.x, p.y)), static_cast<LONG>(v->DyToVy(p.x, p.y))});
      }
    }
  }
  KvDIBSectionDC dib;
  if (!dib.Create(kW, kH)) {
    std::exit(1);
  }
  HDC hdc = dib.GetDC()->GetSafeHdc();
  HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HGDIOBJ old = ::SelectObject(hdc, pen);
  Time("GdiLinesFloor", reps, kLines, [&] {
    dib.GetDC()->FillSolidRect(0, 0, kW, kH, 0);
    for (size_t i = 0; i + 1 < segs.size(); i += 2) {
      ::MoveToEx(hdc, segs[i].x, segs[i].y, nullptr);
      ::LineTo(hdc, segs[i + 1].x, segs[i + 1].y);
    }
    ::GdiFlush();
  });
  ::SelectObject(hdc, old);
  ::DeleteObject(pen);
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 100) : 5;
  std::printf("1920 x 1080 DIB section, %d runs each after one warm-up\n", reps);
  PaintScene("PaintLines (1,000,000)", kv_render_bench::Lines(), kLines, reps);
  PaintScene("PaintTexts (100,000 x 10)", kv_render_bench::Texts(), kTexts, reps);
  GdiLinesFloor(reps);
  return 0;
}
