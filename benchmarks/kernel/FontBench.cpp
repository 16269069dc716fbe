// Shape-font text on the regeneration path: 100,000 characters of mixed text (one in five a
// double-byte character of the big font) in 2,000 texts of 50, laid out and measured with cold glyph
// caches (every glyph decoded again) and warm ones, and stroked into units at once, beside the floor
// of copying the same glyphs' points into a plain vector; and the decoding of every glyph alone. The fonts are
// synthetic: 95 printable characters and 188 big-font characters, each a few vectors and an arc.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/KvTextMeasure.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxpath.h"

namespace {

constexpr int kTexts = 2000;
constexpr int kPerText = 50;
constexpr uint64_t kSeed = 20261217;

//! A glyph of a few strokes: a box, a diagonal, an octant arc and the move to the advance.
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

struct Fonts {
  long text = 0;
  long big = 0;
  std::vector<CString> texts;
};

Fonts& Setup() {
  static Fonts fonts = [] {
    Fonts f;
    const CString folder = KvT::GetTmpFileNameEx(u"KvFontBench");
    std::filesystem::create_directories(std::string(afx::ToNativePath(folder).ToUtf8().GetString()));
    KvShxTestFontWriter text(KvShxTestFontWriter::kTextFont);
    text.SetFont("bench", 10, 3);
    for (int c = 32; c < 127; ++c) {
      text.AddShape(static_cast<uint16_t>(c), "", GlyphBytes(c));
    }
    KvShxTestFontWriter big(KvShxTestFontWriter::kBigFont);
    big.SetFont("bench big", 12, 2, 0, 12);
    big.AddEscapeRange(0xB0, 0xF7);
    std::vector<uint16_t> codes;
    for (int lead = 0xB0; lead <= 0xB1; ++lead) {
      for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        codes.push_back(static_cast<uint16_t>((lead << 8) | trail));
        big.AddShape(codes.back(), "", GlyphBytes(trail));
      }
    }
    text.Write(folder + u"\\bench.shx");
    big.Write(folder + u"\\benchbig.shx");
    Kv::SetShxFileDir(folder);
    f.text = Kv::ShxFilesManager()->GetIdForShxFileName(u"bench");
    f.big = Kv::ShxFilesManager()->GetIdForShxFileName(u"benchbig");
    if (f.text == 0 || f.big == 0) {
      std::abort();
    }
    std::mt19937_64 rng(kSeed);
    std::uniform_int_distribution<int> ascii(33, 126);
    std::uniform_int_distribution<size_t> pick(0, codes.size() - 1);
    for (int t = 0; t < kTexts; ++t) {
      CStringA bytes;
      for (int i = 0; i < kPerText; ++i) {
        if (i % 5 == 4) {
          const uint16_t code = codes[pick(rng)];
          bytes += static_cast<char>(code >> 8);
          bytes += static_cast<char>(code & 0xFF);
        } else {
          bytes += static_cast<char>(ascii(rng));
        }
      }
      f.texts.push_back(afx::ToWide(bytes.GetString(), bytes.GetLength(), 936));
      if (f.texts.back().GetLength() != kPerText) {
        std::abort();
      }
    }
    return f;
  }();
  return fonts;
}

double MeasureAll(const Fonts& f) {
  double sum = 0.0;
  KvExtents ext;
  for (const CString& t : f.texts) {
    if (!KvT::CalcTextWidth(ext, KcGePoint3d(), KcGeVector3d(0, 0, 1), 0.3, 2.5, 0.8, 0.0, t.GetString(), false, false,
                            false, GraphUnitOpt::kTextLeft, GraphUnitOpt::kTextBase, f.text, f.big, nullptr, nullptr,
                            false, false, 0, 0, nullptr, nullptr, nullptr, nullptr, false, 0.0)) {
      std::abort();
    }
    sum += ext.maxx;
  }
  return sum;
}

void BM_MeasureCold(benchmark::State& state) {
  const Fonts& f = Setup();
  for (auto _ : state) {
    state.PauseTiming();
    Kv::ShxFilesManager()->ClearGlyphCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(MeasureAll(f));
  }
  state.SetItemsProcessed(state.iterations() * kTexts * kPerText);
}
BENCHMARK(BM_MeasureCold)->Unit(benchmark::kMillisecond);

void BM_MeasureCached(benchmark::State& state) {
  const Fonts& f = Setup();
  MeasureAll(f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(MeasureAll(f));
  }
  state.SetItemsProcessed(state.iterations() * kTexts * kPerText);
}
BENCHMARK(BM_MeasureCached)->Unit(benchmark::kMillisecond);

size_t StrokeAll(const Fonts& f) {
  GraphUnitOpt opt(nullptr);
  double y = 0.0;
  for (const CString& t : f.texts) {
    opt.ShxTextEx(KcGePoint2d(0.0, y), t, 0, 0, static_cast<int32_t>(f.text), static_cast<int32_t>(f.big), 2.5, 0.0,
                  1.0, 0.0, false, false, false, nullptr);
    y += 4.0;
  }
  // Every unit made counts for the entity (none is set here, so all of them).
  return static_cast<size_t>(opt.m_nEntityUnitCount);
}

void BM_StrokeCold(benchmark::State& state) {
  const Fonts& f = Setup();
  for (auto _ : state) {
    state.PauseTiming();
    Kv::ShxFilesManager()->ClearGlyphCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(StrokeAll(f));
  }
  state.SetItemsProcessed(state.iterations() * kTexts * kPerText);
}
BENCHMARK(BM_StrokeCold)->Unit(benchmark::kMillisecond);

void BM_StrokeCached(benchmark::State& state) {
  const Fonts& f = Setup();
  StrokeAll(f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(StrokeAll(f));
  }
  state.SetItemsProcessed(state.iterations() * kTexts * kPerText);
}
BENCHMARK(BM_StrokeCached)->Unit(benchmark::kMillisecond);

//! A repaint's look at 20,000 texts whose font is nowhere (no default font either): each is asked for
//! its strokes, as the painter does, and has none.
void BM_StrokeFontless(benchmark::State& state) {
  Setup();
  constexpr int kFontless = 20000;
  std::vector<SpaceData::stuShapeTextUnit> units(kFontless);
  for (int i = 0; i < kFontless; ++i) {
    units[static_cast<size_t>(i)].m_pos = KcGePoint2d(0.0, 4.0 * i);
    units[static_cast<size_t>(i)].m_text = u"No font";
    units[static_cast<size_t>(i)].m_height = 2.5;
  }
  for (auto _ : state) {
    int stroked = 0;
    for (const SpaceData::stuShapeTextUnit& u : units) {
      const std::vector<KcGePoint2d>* pts = nullptr;
      const std::vector<int32_t>* runs = nullptr;
      stroked += KvGetShapeTextStrokes(u, pts, runs) ? 1 : 0;
    }
    if (stroked != 0) {
      state.SkipWithError("a text without a font was stroked");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kFontless);
}
BENCHMARK(BM_StrokeFontless)->Unit(benchmark::kMillisecond);

//! Decoding alone: every glyph of both fonts (95 + 188) from its shape bytes.
void BM_DecodeAllGlyphs(benchmark::State& state) {
  const Fonts& f = Setup();
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  int64_t n = 0;
  for (auto _ : state) {
    fonts->ClearGlyphCaches();
    n = 0;
    for (int c = 32; c < 127; ++c) {
      n += fonts->GetGlyph(f.text, c, false) != nullptr;
    }
    for (int lead = 0xB0; lead <= 0xB1; ++lead) {
      for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        n += fonts->GetGlyph(f.big, (lead << 8) | trail, false) != nullptr;
      }
    }
    if (n != 95 + 188) {
      std::abort();
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DecodeAllGlyphs)->Unit(benchmark::kMicrosecond);

//! The floor: the same glyphs' decoded points copied into one vector, per character.
void BM_StrokeFloorCopy(benchmark::State& state) {
  const Fonts& f = Setup();
  std::vector<const KvShxGlyph*> glyphs;
  for (const CString& t : f.texts) {
    const CStringA bytes = afx::ToMulti(t, 936);
    for (int i = 0; i < bytes.GetLength(); ++i) {
      const auto b = static_cast<uint8_t>(bytes[i]);
      if (b >= 0x80) {
        glyphs.push_back(Kv::ShxFilesManager()->GetGlyph(f.big, (b << 8) | static_cast<uint8_t>(bytes[i + 1]), false));
        ++i;
      } else {
        glyphs.push_back(Kv::ShxFilesManager()->GetGlyph(f.text, b, false));
      }
    }
  }
  for (auto _ : state) {
    std::vector<KcGePoint2d> pts;
    pts.reserve(glyphs.size() * 8);
    double x = 0.0;
    for (const KvShxGlyph* g : glyphs) {
      for (const KvShxPoint& p : g->pts) {
        pts.emplace_back(x + p.x, p.y);
      }
      x += g->advanceX;
    }
    benchmark::DoNotOptimize(pts.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * glyphs.size()));
}
BENCHMARK(BM_StrokeFloorCopy)->Unit(benchmark::kMillisecond);

}  // namespace
