// Painting graph units into a 1920 x 1080 buffer through the native raster canvas: one million line
// units and 100,000 shape-font text units (ten characters each), beside the floor of drawing the same
// pixel segments straight on the canvas, and the line scene through a view that shows none of it (the
// walk over the units alone).
#include <benchmark/benchmark.h>

#include <vector>

#include "RenderBenchScenes.h"

#include "afx/core/afxrastercanvas.h"

namespace {

using kv_render_bench::kH;
using kv_render_bench::kLines;
using kv_render_bench::kTexts;
using kv_render_bench::kW;
using kv_render_bench::Lines;
using kv_render_bench::Scene;
using kv_render_bench::Texts;

void Paint(benchmark::State& state, Scene& s, int64_t items) {
  KvDIBSectionDC dib;
  if (!dib.Create(kW, kH)) {
    state.SkipWithError("no buffer");
    return;
  }
  GraphUnitDraw draw(s.heads, KvDisplay::GetViewData(s.display));
  draw.SetFiledIn(s.display);
  for (auto _ : state) {
    dib.GetDC()->FillSolidRect(0, 0, kW, kH, 0);
    draw.NormalCDCDraw(dib.GetDC(), false, 0, false, false);
    benchmark::DoNotOptimize(dib.Data());
  }
  state.SetItemsProcessed(state.iterations() * items);
}

void BM_PaintLines(benchmark::State& state) { Paint(state, Lines(), kLines); }
BENCHMARK(BM_PaintLines)->Unit(benchmark::kMillisecond);

void BM_PaintTexts(benchmark::State& state) { Paint(state, Texts(), kTexts); }
BENCHMARK(BM_PaintTexts)->Unit(benchmark::kMillisecond);

//! The line scene painted through a view away from every unit: what is left is the walk over the
//! units (each is found off the surface by its box).
void BM_PaintLinesOffView(benchmark::State& state) {
  Scene& s = Lines();
  KvDIBSectionDC dib;
  if (!dib.Create(kW, kH)) {
    state.SkipWithError("no buffer");
    return;
  }
  KvViewData view = *KvDisplay::GetViewData(s.display);
  view.ZoomW(10 * kW, 10 * kH, 11 * kW, 11 * kH);
  GraphUnitDraw draw(s.heads, &view);
  draw.SetFiledIn(s.display);
  for (auto _ : state) {
    draw.NormalCDCDraw(dib.GetDC(), false, 0, false, false);
    benchmark::DoNotOptimize(dib.Data());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PaintLinesOffView)->Unit(benchmark::kMillisecond);

//! The floor: the same line segments, already in pixels, straight on the canvas with one pen.
void BM_CanvasLinesFloor(benchmark::State& state) {
  Scene& s = Lines();
  std::vector<POINT> segs;
  KvViewData* v = KvDisplay::GetViewData(s.display);
  for (SpaceData::stuGraphUnit* h : s.heads) {
    for (SpaceData::stuGraphUnit* u = h; u; u = u->m_pNext) {
      const auto* su = static_cast<SpaceData::stuStrokeUnit*>(u);
      for (int i = 0; i < 2 && i < su->m_nPoints; ++i) {
        const KcGePoint2d p = su->Point(i);
        segs.push_back({static_cast<LONG>(v->DxToVx(p.x, p.y)), static_cast<LONG>(v->DyToVy(p.x, p.y))});
      }
    }
  }
  KvRasterCanvas canvas(kW, kH);
  canvas.m_pen.color = RGB(255, 255, 255);
  for (auto _ : state) {
    canvas.FillRect(RECT{0, 0, kW, kH}, 0);
    for (size_t i = 0; i + 1 < segs.size(); i += 2) {
      canvas.m_current = segs[i];
      canvas.LineTo(segs[i + 1].x, segs[i + 1].y);
    }
    benchmark::DoNotOptimize(canvas.Data());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CanvasLinesFloor)->Unit(benchmark::kMillisecond);

//! The whole display update (buffers stale each time) of the line scene.
void BM_UpdateDisplayLines(benchmark::State& state) {
  Scene& s = Lines();
  KvBmpDC target;
  for (auto _ : state) {
    KvDisplay::InvalidateAllBufer(s.display);
    KvDisplay::UpdateDisplay(nullptr, s.display, nullptr, 0, 0, &target, 0, true, false, true, true);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_UpdateDisplayLines)->Unit(benchmark::kMillisecond);

}  // namespace
