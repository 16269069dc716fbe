// Painting graph units into a 1920 x 1080 buffer through the native raster canvas: one million line
// units and 100,000 shape-font text units (ten characters each), beside the floor of drawing the same
// pixel segments straight on the canvas.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxpath.h"
#include "afx/core/afxrastercanvas.h"

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr int kLines = 1000000;
constexpr int kTexts = 100000;
constexpr uint64_t kSeed = 20261217;

struct Scene {
  KvDisplay* display = nullptr;
  std::vector<SpaceData::stuGraphUnit*> heads;
};

KvDisplay* NewDisplay() {
  KvDisplay* d = KvDisplay::InitDisplay(nullptr, KvDisplay::kOffScreen);
  KvViewData* v = KvDisplay::GetViewData(d);
  v->SetViewSize(kW, kH, true);
  v->ZoomW(0, 0, kW, kH);
  return d;
}

void Collect(Scene& s) {
  SpaceData::stuGraphUnit* virt = nullptr;
  KvDisplay::GetDisplayDataAndVirtual(s.heads, virt, s.display, true);
}

//! Lines of 2..60 pixels in eight colours, one entity each.
Scene& Lines() {
  static Scene scene = [] {
    Scene s;
    s.display = NewDisplay();
    GraphUnitOptForSearchSpace b(s.display, 0);
    KvGraphDisplayRecord rec;
    b.m_pCurDisplay = &rec;
    std::mt19937_64 rng(kSeed);
    std::uniform_real_distribution<double> x(0, kW), y(0, kH), d(-30, 30);
    const Kv::stuLineGraphProperty* props[8];
    for (int i = 0; i < 8; ++i) {
      Kv::stuLineGraphProperty p;
      p.colour = RGB(32 * i, 255 - 32 * i, 128);
      props[i] = KvDisplay::GetPropertyManage(s.display)->GetLineGraphProperty(p);
    }
    for (int i = 0; i < kLines; ++i) {
      rec.pProp = props[i % 8];
      b.m_nFileId = b.m_nEntityId = i + 1;
      b.m_pEntityFirstUnit = nullptr;
      b.m_nEntityUnitCount = 0;
      const double x0 = x(rng), y0 = y(rng);
      b.Line(KcGePoint2d(x0, y0), KcGePoint2d(x0 + d(rng), y0 + d(rng)));
    }
    Collect(s);
    return s;
  }();
  return scene;
}

std::vector<uint8_t> GlyphBytes(int i) {
  const uint8_t w = static_cast<uint8_t>(3 + i % 4);
  return {0x02,
          0x01,
          static_cast<uint8_t>(0x04 | (w << 4)),
          static_cast<uint8_t>(0x00 | (w << 4)),
          0x4C,
          0x48,
          0x22,
          0x0A,
          0x01,
          static_cast<uint8_t>(0x24 + (i % 3)),
          0x02,
          0x08,
          static_cast<uint8_t>(w + 2),
          0x00};
}

//! Texts of ten characters, 8 units high, spread over the view.
Scene& Texts() {
  static Scene scene = [] {
    const CString folder = KvT::GetTmpFileNameEx(u"KvRenderBench");
    std::filesystem::create_directories(std::string(afx::ToNativePath(folder).ToUtf8().GetString()));
    KvShxTestFontWriter text(KvShxTestFontWriter::kTextFont);
    text.SetFont("renderbench", 10, 3);
    for (int c = 32; c < 127; ++c) {
      text.AddShape(static_cast<uint16_t>(c), "", GlyphBytes(c));
    }
    text.Write(folder + u"\\renderbench.shx");
    Kv::SetShxFileDir(folder);
    const int32_t font = static_cast<int32_t>(Kv::ShxFilesManager()->GetIdForShxFileName(u"renderbench"));
    if (font == 0) {
      std::abort();
    }
    Scene s;
    s.display = NewDisplay();
    GraphUnitOptForSearchSpace b(s.display, 0);
    KvGraphDisplayRecord rec;
    b.m_pCurDisplay = &rec;
    std::mt19937_64 rng(kSeed);
    std::uniform_real_distribution<double> x(0, kW - 60), y(0, kH - 10);
    std::uniform_int_distribution<int> ascii(33, 126);
    for (int i = 0; i < kTexts; ++i) {
      b.m_nFileId = b.m_nEntityId = i + 1;
      b.m_pEntityFirstUnit = nullptr;
      b.m_nEntityUnitCount = 0;
      char16_t chars[11] = {};
      for (int k = 0; k < 10; ++k) {
        chars[k] = static_cast<char16_t>(ascii(rng));
      }
      b.ShxTextEx(KcGePoint2d(x(rng), y(rng)), CString(chars), 0, 0, font, 0, 8.0, 0.0, 1.0, 0.0, false, false, false,
                  nullptr);
    }
    Collect(s);
    return s;
  }();
  return scene;
}

void Paint(benchmark::State& state, Scene& s, int64_t items) {
  KvDIBSectionDC dib;
  if (!dib.Create(kW, kH)) {
    state.SkipWithError("no buffer");
    return;
  }
  GraphUnitDraw draw(s.heads, KvDisplay::GetViewData(s.display));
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

//! The floor: the same line segments, already in pixels, straight on the canvas with one pen.
void BM_CanvasLinesFloor(benchmark::State& state) {
  Scene& s = Lines();
  std::vector<POINT> segs;
  KvViewData* v = KvDisplay::GetViewData(s.display);
  for (SpaceData::stuGraphUnit* h : s.heads) {
    for (SpaceData::stuGraphUnit* u = h; u; u = u->m_pNext) {
      const auto* su = static_cast<SpaceData::stuStrokeUnit*>(u);
      for (int i = 0; i < 2 && i < su->m_nPoints; ++i) {
        const KcGePoint2d& p = su->Pts()[i];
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
