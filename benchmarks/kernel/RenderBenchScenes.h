// The scenes of the painting benchmarks, shared by the native Google Benchmark program and the Windows
// timing program run under Wine: a 1920 x 1080 view with one million line units (2..60 pixels, eight
// colours) or 100,000 shape-font text units of ten characters, made from one fixed seed.
#pragma once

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

namespace kv_render_bench {

// Builds two scenes for painting, each made on the first call of its function and kept for the
// rest of the run, so a caller should fetch it before starting the clock. The order of building
// matters: NewDisplay() sets up the view, a builder bound to that display draws the entities, and
// Collect() then takes the chain heads that the painters walk.
constexpr int kW = 1920, kH = 1080;
constexpr int kLines = 1000000;
constexpr int kTexts = 100000;
constexpr uint64_t kSeed = 20261217;

struct Scene {
  KvDisplay* display = nullptr;
  std::vector<SpaceData::stuGraphUnit*> heads;
};

inline KvDisplay* NewDisplay() {
  KvDisplay* d = KvDisplay::InitDisplay(nullptr, KvDisplay::kOffScreen);
  KvViewData* v = KvDisplay::GetViewData(d);
  v->SetViewSize(kW, kH, true);
  // A window of 1920 x 1080 world units fills a view of as many pixels, so a world unit comes out
  // at about one pixel.
  v->ZoomW(0, 0, kW, kH);
  return d;
}

// Has to run after the last entity is drawn. The heads are used when the builder has gone out of
// scope, so they must refer to units that outlive it; the virtual chain is received and dropped.
inline void Collect(Scene& s) {
  SpaceData::stuGraphUnit* virt = nullptr;
  KvDisplay::GetDisplayDataAndVirtual(s.heads, virt, s.display, true);
}

//! Lines of 2..60 pixels in eight colours, one entity each.
inline Scene& Lines() {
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
      // One builder serves all the lines, so its per-entity fields are cleared before the next
      // entity begins.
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

// i % 4 sets w to 3..6 and i % 3 varies one more byte, so twelve different lists occur. For i =
// 65, w is 4, the two shifted bytes are 0x44 and 0x40, the varied one is 0x26 and w + 2 is 6.
inline std::vector<uint8_t> GlyphBytes(int i) {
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
inline Scene& Texts() {
  static Scene scene = [] {
    const CString folder = KvT::GetTmpFileNameEx(u"KvRenderBench");
    std::filesystem::create_directories(std::string(afx::ToNativePath(folder).ToUtf8().GetString()));
    KvShxTestFontWriter text(KvShxTestFontWriter::kTextFont);
    text.SetFont("renderbench", 10, 3);
    // Covers 32..126, so the characters 33..126 drawn below have a shape.
    for (int c = 32; c < 127; ++c) {
      text.AddShape(static_cast<uint16_t>(c), "", GlyphBytes(c));
    }
    text.Write(folder + u"\\renderbench.shx");
    Kv::SetShxFileDir(folder);
    const int32_t font = static_cast<int32_t>(Kv::ShxFilesManager()->GetIdForShxFileName(u"renderbench"));
    // An id of 0 stops the program, so no timing is taken of texts without their font.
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
      // One element more than the ten characters, zeroed, so that the string ends in a null when
      // CString reads it.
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

}  // namespace kv_render_bench
