// Multi-line text: a 100,000-character text with mixed format codes (heights, colours, fonts,
// underlines, stacked fractions, tabs and paragraph breaks) in a synthetic shape font, laid out to a
// width of 400 (parse, measure, break lines, place), drawn from laid-out fragments into graph units,
// and both together. The fragment and unit counts are checked before timing.
#include <benchmark/benchmark.h>

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "afx/core/afxpath.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

constexpr int kCharacters = 100000;

//! Text with codes in a repeating mix, at least kCharacters long.
CString contents() {
  // Codes inside braces apply only to their group, while pieces such as \c65280; and \pi1,l2,t4,8;
  // stand outside any group, so their effect carries into the text that follows.
  const char16_t* pieces[] = {
      u"ABBA BAB ",    u"{\\H2;AB}",      u"\\C1;BA\\C256;", u"\\S1/2;",       u"AB\tBA ",
      u"\\LABBA\\l ",  u"{\\ftwo|b1;AB}", u"\\S3#4;",        u"\\PAB",         u"{\\W0.8;\\Q15;BAB}",
      u"\\c65280;AB ", u"\\pi1,l2,t4,8;", u"BABA ",          u"\\S+0.1^-0.1;", u"\\A1;AB\\A0;",
  };
  CString out;
  // The length counts the codes as well as the visible letters. Pieces are appended whole, so no
  // code is cut in the middle and the result may pass the limit slightly: one round of the 15
  // pieces is 140 characters, 714 rounds give 99,960, and five more pieces end at 100,001.
  for (int i = 0; out.GetLength() < kCharacters; ++i) {
    out += pieces[i % std::size(pieces)];
  }
  return out;
}

struct Fixture {
  Fixture() {
    // Class registration comes first, before any database or entity is made.
    ArxBuiltInClasses::registerAll();
    const CString folder = KvT::GetTmpFileNameEx(u"KvBenchMText");
    std::filesystem::create_directories(std::string(afx::ToNativePath(folder).ToUtf8().GetString()));
    Kv::SetShxFileDir(folder);
    KvShxTestFontWriter::TwoShapeFont().Write(folder + u"\\two.shx");
    db = std::make_unique<KcDbDatabase>();
    {
      // The inner scope closes the style, open for write, before the text below refers to it.
      KcDbObjectPointer<KcDbTextStyleTableRecord> style(db->textstyle(), KcDb::kForWrite);
      style->setFileName(u"two");
    }
    text = std::make_unique<KcDbMText>();
    text->setTextStyle(db->textstyle());
    text->setContents(contents().GetString());
    text->setWidth(400.0);
    text->setTextHeight(2.5);
  }
  // Declared before the text so that it is destroyed after it, since members are destroyed in
  // reverse order.
  std::unique_ptr<KcDbDatabase> db;
  std::unique_ptr<KcDbMText> text;
};

Fixture& fixture() {
  // Built on the first call and shared by all three benchmarks, so setup stays outside the timed
  // loops.
  static Fixture f;
  return f;
}

std::size_t countUnits(const GraphUnitOpt& b) {
  std::size_t n = 0;
  for (const SpaceData::stuGraphUnit* u = b.GetGraphUnitChain(); u; u = u->m_pNext) {
    ++n;
  }
  return n;
}

//! Draws the text into a fresh builder; the unit count.
std::size_t draw(Fixture& f) {
  auto builder = std::make_unique<GraphUnitOpt>(nullptr);
  {
    // The option holds a raw pointer to the builder, so it ends in this scope before the units are
    // counted and the builder is freed.
    EntityWorldDrawOption option(builder.get(), f.db.get());
    option.WorldDraw(f.text.get());
  }
  const std::size_t n = countUnits(*builder);
  benchmark::DoNotOptimize(builder->GetGraphUnitChain());
  return n;
}

bool checked(benchmark::State& state, Fixture& f) {
  // Lays the text out up front, which leaves the fragments ready for a benchmark that only draws.
  f.text->reCompute();
  const std::size_t fragments = f.text->imp()->getTextFragment().size();
  // Drawing must yield at least one unit per fragment; the trial draw is skipped when the
  // fragments are already too few.
  if (fragments < 30000 || draw(f) < fragments) {
    state.SkipWithError("too few fragments or units");
    return false;
  }
  state.counters["fragments"] = static_cast<double>(fragments);
  return true;
}

void BM_MTextLayout(benchmark::State& state) {
  Fixture& f = fixture();
  if (!checked(state, f)) {
    return;
  }
  for (auto _ : state) {
    f.text->imp()->RecomputeMText(f.text.get());
    benchmark::DoNotOptimize(f.text->imp()->getTextFragment().data());
  }
  state.SetItemsProcessed(state.iterations() * f.text->contents().GetLength());
}
BENCHMARK(BM_MTextLayout)->Unit(benchmark::kMillisecond);

void BM_MTextDrawFragments(benchmark::State& state) {
  Fixture& f = fixture();
  if (!checked(state, f)) {
    return;
  }
  for (auto _ : state) {
    // The time includes creating the builder, walking its chain to count units and freeing it.
    benchmark::DoNotOptimize(draw(f));
  }
  state.SetItemsProcessed(state.iterations() * f.text->contents().GetLength());
}
BENCHMARK(BM_MTextDrawFragments)->Unit(benchmark::kMillisecond);

void BM_MTextLayoutAndDraw(benchmark::State& state) {
  Fixture& f = fixture();
  if (!checked(state, f)) {
    return;
  }
  for (auto _ : state) {
    // Set again before every draw; without it this loop would be identical to the one in
    // BM_MTextDrawFragments.
    f.text->imp()->SetIsUpTextFragment(true);
    benchmark::DoNotOptimize(draw(f));
  }
  state.SetItemsProcessed(state.iterations() * f.text->contents().GetLength());
}
BENCHMARK(BM_MTextLayoutAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
