// Canvas drawing on a 1024 x 768 surface: 10,000 short thin lines and 2,000 small filled triangles
// through the device context onto the raster canvas, beside the floor of stepping the same lines into a
// plain pixel buffer, and the recording canvas for the same lines. The raster and floor pictures are
// compared before timing.
#include <benchmark/benchmark.h>

#include "afx/core/afxdc.h"
#include "afx/core/afxrastercanvas.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kW = 1024, kH = 768;
constexpr size_t kLines = 10000, kTriangles = 2000;

struct Line {
  POINT a, b;
};

const std::vector<Line>& Lines() {
  static const std::vector<Line> lines = [] {
    // The fixed seed makes every call and every benchmark in one build draw the same lines. The
    // braced POINT initialisers run left to right, so x is drawn before y each time. An end point
    // lies up to 20 pixels from its start on each axis and may fall outside the surface.
    std::mt19937 rng(20261217);
    std::uniform_int_distribution<int> x(0, kW - 1), y(0, kH - 1), d(-20, 20);
    std::vector<Line> v(kLines);
    for (Line& l : v) {
      l.a = POINT{x(rng), y(rng)};
      l.b = POINT{l.a.x + d(rng), l.a.y + d(rng)};
    }
    return v;
  }();
  return lines;
}

// The floor: the same stepping into a plain buffer, end point excluded, no mask and no mix mode.
void FloorLines(std::vector<std::uint32_t>& px, std::uint32_t color) {
  for (const Line& l : Lines()) {
    int x = l.a.x, y = l.a.y;
    const int dx = std::abs(l.b.x - l.a.x), dy = -std::abs(l.b.y - l.a.y);
    const int sx = l.a.x < l.b.x ? 1 : -1, sy = l.a.y < l.b.y ? 1 : -1;
    // Integer error stepping. From (0,0) to (4,2), dx = 4, dy = -2 and err starts at 2; the loop
    // lights (0,0), (1,1), (2,1) and (3,2), then stops on (4,2) without lighting it. A line of
    // zero length lights nothing.
    int err = dx + dy;
    while (x != l.b.x || y != l.b.y) {
      // Clipping is tested per pixel while the stepping goes on, so a line that leaves the surface
      // neither writes out of bounds nor ends early.
      if (x >= 0 && y >= 0 && x < kW && y < kH) px[static_cast<size_t>(y) * kW + x] = color;
      // Taken once before both tests, because the x step changes err and the y test must still see
      // the old value.
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  }
}

void DrawLines(CDC& dc) {
  for (const Line& l : Lines()) {
    dc.MoveTo(l.a);
    dc.LineTo(l.b);
  }
}

bool SamePicture() {
  KvRasterCanvas canvas(kW, kH);
  CDC dc(&canvas);
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  dc.SelectObject(&red);
  DrawLines(dc);
  std::vector<std::uint32_t> floor(static_cast<size_t>(kW) * kH, 0);
  FloorLines(floor, 0x00FF0000u);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // Compares only lit against exactly red, so the differing channel order of 0x00FF0000 and
      // RGB(255, 0, 0) does not matter.
      const bool lit = floor[static_cast<size_t>(y) * kW + x] != 0;
      if (lit != (canvas.GetPixel(x, y) == RGB(255, 0, 0))) return false;
    }
  }
  return true;
}

void BM_RasterLines(benchmark::State& state) {
  // Runs before the timing loop; a mismatch reports an error and returns, so no figure is given
  // for differing pictures.
  if (!SamePicture()) {
    state.SkipWithError("raster canvas and floor disagree");
    return;
  }
  KvRasterCanvas canvas(kW, kH);
  CDC dc(&canvas);
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  dc.SelectObject(&red);
  for (auto _ : state) DrawLines(dc);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLines));
}
BENCHMARK(BM_RasterLines)->Unit(benchmark::kMillisecond);

void BM_FloorLines(benchmark::State& state) {
  std::vector<std::uint32_t> px(static_cast<size_t>(kW) * kH, 0);
  for (auto _ : state) {
    FloorLines(px, 0x00FF0000u);
    benchmark::DoNotOptimize(px.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLines));
}
BENCHMARK(BM_FloorLines)->Unit(benchmark::kMillisecond);

void BM_RecordingLines(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the loop, so each pass records into a fresh canvas and the time includes making
    // and destroying it.
    KvRecordingCanvas canvas(kW, kH);
    CDC dc(&canvas);
    DrawLines(dc);
    benchmark::DoNotOptimize(canvas.Ops().size());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLines));
}
BENCHMARK(BM_RecordingLines)->Unit(benchmark::kMillisecond);

void BM_RasterTriangles(benchmark::State& state) {
  KvRasterCanvas canvas(kW, kH);
  CDC dc(&canvas);
  CBrush blue(RGB(0, 0, 255));
  dc.SelectObject(&blue);
  // Without an outline pen only the filling of the triangles is drawn.
  dc.SelectStockObject(NULL_PEN);
  std::mt19937 rng(7);
  // Origins stop 40 short of each size, so a vertex reaches at most x = 984 + 40 = 1024, one past
  // the last column.
  std::uniform_int_distribution<int> x(0, kW - 40), y(0, kH - 40), d(0, 40);
  std::vector<POINT> tris(kTriangles * 3);
  for (size_t i = 0; i < kTriangles; ++i) {
    const POINT o{x(rng), y(rng)};
    tris[i * 3] = o;
    tris[i * 3 + 1] = POINT{o.x + d(rng), o.y + d(rng)};
    tris[i * 3 + 2] = POINT{o.x + d(rng), o.y + d(rng)};
  }
  for (auto _ : state) {
    for (size_t i = 0; i < kTriangles; ++i) dc.Polygon(&tris[i * 3], 3);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kTriangles));
}
BENCHMARK(BM_RasterTriangles)->Unit(benchmark::kMillisecond);

}  // namespace
