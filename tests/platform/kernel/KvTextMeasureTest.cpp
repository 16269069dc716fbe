// Text measurement and the builder's text units over synthetic shape fonts: the corners of every
// alignment, fit and aligned texts, mirrored and slanted texts, big-font descent, the shape-text unit
// against the stroked text, and the TrueType widths.
#include "kernel/fonts/KvTextMeasure.h"

#include "kernel/fonts/KvShxFilesManage.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/testkit/KvShxTestFontWriter.h"
#include "kernel/testkit/KvTestKernel.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxpath.h"

#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

using namespace SpaceData;

namespace {

using kvtest::FsPath;

//! The four corners expected for a text box (0, y0)-(w, y1) shifted by (dx, dy) in text space, then
//! turned by `rot` about `ref` (written with the geometry library's matrices, not the kernel's map).
struct Corners {
  KcGePoint2d c[4];
};

Corners Expected(const KcGePoint2d& ref, double rot, double w, double y0, double y1, double dx, double dy) {
  const KcGeMatrix2d m = KcGeMatrix2d::translation(KcGeVector2d(ref.x, ref.y)) * KcGeMatrix2d::rotation(rot);
  Corners out;
  out.c[0] = m * KcGePoint2d(dx, dy + y0);
  out.c[1] = m * KcGePoint2d(dx, dy + y1);
  out.c[2] = m * KcGePoint2d(dx + w, dy + y0);
  out.c[3] = m * KcGePoint2d(dx + w, dy + y1);
  return out;
}

}  // namespace

class TextMeasure : public KvTestKernel {
 protected:
  void SetUp() override {
    KvTestKernel::SetUp();
    m_folder = KvT::GetTmpFileNameEx(u"KvTextDir");
    std::filesystem::create_directories(FsPath(m_folder));
    Kv::SetShxFileDir(m_folder);
    ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(m_folder + u"\\two.shx"));
    KvShxTestFontWriter big(KvShxTestFontWriter::kBigFont);
    big.SetFont("big", 10, 2, 0, 12);
    big.AddEscapeRange(0xB0, 0xF7);
    big.AddShape(0xD6D0, "zhong", {0x44, 0x4C, 0x02, 0xC0});
    ASSERT_TRUE(big.Write(m_folder + u"\\big.shx"));
    m_text = Kv::ShxFilesManager()->GetIdForShxFileName(u"two");
    m_big = Kv::ShxFilesManager()->GetIdForShxFileName(u"big");
    ASSERT_NE(m_text, 0);
    ASSERT_NE(m_big, 0);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(FsPath(m_folder), ignored);
    KvTestKernel::TearDown();
  }

  //! CalcTextWidth at m_ref with the test's fonts; the corners in `out`.
  bool Measure(PCXSTR text, double height, int h, int v, Corners& out, KvExtents* ext = nullptr, double rot = 0.5,
               double fit = 0.0, double oblique = 0.0, bool backward = false, bool upside = false,
               const KcGeMatrix2d* matrix = nullptr, PCXSTR face = nullptr, double wf = 1.0) {
    KvExtents box;
    const bool ok = KvT::CalcTextWidth(
        box, KcGePoint3d(m_ref.x, m_ref.y, 0.0), KcGeVector3d(0, 0, 1), rot, height, wf, oblique, text, backward,
        upside, false, static_cast<GraphUnitOpt::TextHorzMode>(h), static_cast<GraphUnitOpt::TextVertMode>(v), m_text,
        m_big, matrix, face, false, false, 0, 0, &out.c[0], &out.c[1], &out.c[2], &out.c[3], true, fit);
    if (ext) {
      *ext = box;
    }
    return ok;
  }

  static void ExpectCorners(const Corners& got, const Corners& want) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE("corner c" + std::to_string(i + 1));
      EXPECT_NEAR(got.c[i].x, want.c[i].x, 1e-9);
      EXPECT_NEAR(got.c[i].y, want.c[i].y, 1e-9);
    }
  }

  CString m_folder;
  long m_text = 0;
  long m_big = 0;
  KcGePoint2d m_ref{10.0, 20.0};
};

TEST_F(TextMeasure, EveryAlignmentPlacesTheBoxOnItsPoint) {
  // "AB" at height 8 in the two-shape font: advance 12, box y from 0 to 8. Each of the twelve
  // pairs moves the box so that the point is at its left/centre/right and baseline/bottom/middle/top.
  const double rot = 0.5;
  const double dxs[3] = {0.0, -6.0, -12.0};
  const double dys[4] = {0.0, 0.0, -4.0, -8.0};
  for (int h = 0; h < 3; ++h) {
    for (int v = 0; v < 4; ++v) {
      SCOPED_TRACE("h " + std::to_string(h) + " v " + std::to_string(v));
      Corners got;
      KvExtents ext;
      ASSERT_TRUE(Measure(u"AB", 8.0, h, v, got, &ext, rot));
      const Corners want = Expected(m_ref, rot, 12.0, 0.0, 8.0, dxs[h], dys[v]);
      ExpectCorners(got, want);
      // The extents are the box of the corners.
      double minx = want.c[0].x, maxy = want.c[0].y;
      for (const KcGePoint2d& p : want.c) {
        minx = std::min(minx, p.x);
        maxy = std::max(maxy, p.y);
      }
      EXPECT_NEAR(ext.minx, minx, 1e-9);
      EXPECT_NEAR(ext.maxy, maxy, 1e-9);
    }
  }
}

TEST_F(TextMeasure, BigFontDescentLowersTheBox) {
  // "中A" at height 5: the big-font cell (12 of 10 units: 6) then "A" (6 of 8: 3.75); the box reaches
  // p2/p1 · 5 = 1 below the baseline.
  const double w = 6.0 + 3.75;
  struct Case {
    int v;
    double dy;
  };
  for (const Case c : {Case{0, 0.0}, Case{1, 1.0}, Case{2, -2.0}, Case{3, -5.0}}) {
    SCOPED_TRACE(c.v);
    Corners got;
    ASSERT_TRUE(Measure(u"中A", 5.0, 0, c.v, got));
    ExpectCorners(got, Expected(m_ref, 0.5, w, -1.0, 5.0, 0.0, c.dy));
  }
}

TEST_F(TextMeasure, FitAlignedSlantedAndMirroredTexts) {
  const double rot = 0.5;
  Corners got;
  // Fit stretches the width to the length, aligned both directions; centre with a length (how
  // measurement asks for a fit text about its midpoint) stretches too.
  ASSERT_TRUE(Measure(u"AB", 8.0, 5, 1, got, nullptr, rot, 24.0));
  ExpectCorners(got, Expected(m_ref, rot, 24.0, 0.0, 8.0, 0.0, 0.0));
  ASSERT_TRUE(Measure(u"AB", 8.0, 3, 1, got, nullptr, rot, 24.0));
  ExpectCorners(got, Expected(m_ref, rot, 24.0, 0.0, 16.0, 0.0, 0.0));
  ASSERT_TRUE(Measure(u"AB", 8.0, 1, 1, got, nullptr, rot, 24.0));
  ExpectCorners(got, Expected(m_ref, rot, 24.0, 0.0, 8.0, -12.0, 0.0));
  // Middle alone centres both ways.
  ASSERT_TRUE(Measure(u"AB", 8.0, 4, 0, got, nullptr, rot));
  ExpectCorners(got, Expected(m_ref, rot, 12.0, 0.0, 8.0, -6.0, -4.0));

  // Oblique 45°: the top edge slides right by the height.
  ASSERT_TRUE(Measure(u"AB", 8.0, 0, 0, got, nullptr, rot, 0.0, std::numbers::pi / 4));
  Corners want = Expected(m_ref, rot, 12.0, 0.0, 8.0, 0.0, 0.0);
  want.c[1] = Expected(m_ref, rot, 12.0, 0.0, 8.0, 8.0, 0.0).c[1];
  want.c[3] = Expected(m_ref, rot, 12.0, 0.0, 8.0, 8.0, 0.0).c[3];
  ExpectCorners(got, want);
  // Backward mirrors x about the point, upside down mirrors y.
  ASSERT_TRUE(Measure(u"AB", 8.0, 0, 0, got, nullptr, rot, 0.0, 0.0, true));
  EXPECT_NEAR(got.c[2].x, Expected(m_ref, rot, -12.0, 0.0, 8.0, 0.0, 0.0).c[2].x, 1e-9);
  EXPECT_NEAR(got.c[2].y, Expected(m_ref, rot, -12.0, 0.0, 8.0, 0.0, 0.0).c[2].y, 1e-9);
  ASSERT_TRUE(Measure(u"AB", 8.0, 0, 0, got, nullptr, rot, 0.0, 0.0, false, true));
  EXPECT_NEAR(got.c[1].x, Expected(m_ref, rot, 12.0, 0.0, -8.0, 0.0, 0.0).c[1].x, 1e-9);
  EXPECT_NEAR(got.c[1].y, Expected(m_ref, rot, 12.0, 0.0, -8.0, 0.0, 0.0).c[1].y, 1e-9);
  // The matrix comes last.
  const KcGeMatrix2d shift = KcGeMatrix2d::translation(KcGeVector2d(100.0, -50.0));
  ASSERT_TRUE(Measure(u"AB", 8.0, 2, 3, got, nullptr, rot, 0.0, 0.0, false, false, &shift));
  want = Expected(KcGePoint2d(110.0, -30.0), rot, 12.0, 0.0, 8.0, -12.0, -8.0);
  ExpectCorners(got, want);
}

TEST_F(TextMeasure, VerticalTextStacksItsCharacters) {
  // Each character one height below the previous: "AB" at height 8 spans from the first one's top (8)
  // to the second one's baseline (-8), as wide as the widest advance (6).
  KvExtents ext;
  Corners got;
  ASSERT_TRUE(KvT::CalcTextWidth(ext, KcGePoint3d(m_ref.x, m_ref.y, 0.0), KcGeVector3d(0, 0, 1), 0.0, 8.0, 1.0, 0.0,
                                 u"AB", false, false, true, GraphUnitOpt::kTextLeft, GraphUnitOpt::kTextBase, m_text, 0,
                                 nullptr, nullptr, false, false, 0, 0, &got.c[0], &got.c[1], &got.c[2], &got.c[3],
                                 false, 0.0));
  ExpectCorners(got, Expected(m_ref, 0.0, 6.0, -8.0, 8.0, 0.0, 0.0));
  GraphUnitOpt opt(nullptr);
  opt.ShxTextEx(m_ref, CString(u"AB"), 0, 0, static_cast<int32_t>(m_text), 0, 8.0, 0.0, 1.0, 0.0, false, false, true,
                nullptr);
  const auto* square = static_cast<const stuStrokeUnit*>(opt.GetGraphUnitChain());
  ASSERT_NE(square, nullptr);
  const auto* arc = static_cast<const stuStrokeUnit*>(square->m_pNext);
  ASSERT_NE(arc, nullptr);
  ASSERT_EQ(arc->m_nNodeKind, stuStrokeUnit::kArc);
  EXPECT_NEAR(arc->Arc()[0], m_ref.x + 2.0, 1e-9);
  EXPECT_NEAR(arc->Arc()[1], m_ref.y - 8.0, 1e-9);
}

TEST_F(TextMeasure, RefusesWhatCannotBeMeasured) {
  Corners got;
  EXPECT_FALSE(Measure(u"", 8.0, 0, 0, got));
  EXPECT_FALSE(Measure(u"   ", 8.0, 0, 0, got));
  EXPECT_FALSE(Measure(u"AB", 0.0, 0, 0, got));
  EXPECT_FALSE(Measure(u"AB", 1e-11, 0, 0, got));
  // No text font and no default font to stand in: the substitute outline face measures it, as it
  // draws it, the text height tall.
  KvExtents ext;
  EXPECT_TRUE(KvT::CalcTextWidth(ext, KcGePoint3d(), KcGeVector3d(0, 0, 1), 0.0, 1.0, 1.0, 0.0, u"AB", false, false,
                                 false, GraphUnitOpt::kTextLeft, GraphUnitOpt::kTextBase, 0, 0, nullptr, nullptr, false,
                                 false, 0, 0, nullptr, nullptr, nullptr, nullptr, false, 0.0));
  EXPECT_NEAR(ext.maxy - ext.miny, 1.0, 1e-9);
  EXPECT_GT(ext.maxx - ext.minx, 0.5);
  // A leading blank counts: a text with one visible character is measured.
  EXPECT_TRUE(Measure(u" A", 8.0, 0, 0, got));
}

TEST_F(TextMeasure, TrueTypeWidthsScaleWithSizeAndWidthFactor) {
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  const CStringA mixed = afx::ToMulti(CString(u"A中"), Kv::SystemCodePage());
  const double ab = fonts->ComputeTrueTypeTextWidth("AB", u"Tahoma", false, 0, 0, 10.0, 1.0);
  EXPECT_GT(ab, 0.0);
  // Linear in size and width factor (extents are taken at one size and scaled).
  EXPECT_NEAR(fonts->ComputeTrueTypeTextWidth("AB", u"Tahoma", false, 0, 0, 20.0, 1.5), 3.0 * ab, 1e-9);
  EXPECT_EQ(fonts->ComputeTrueTypeTextWidth("", u"Tahoma", false, 0, 0, 10.0, 1.0), 0.0);
  // The face's own advances: additive, and wide letters wider than narrow ones.
  const double a = fonts->ComputeTrueTypeTextWidth("A", u"Tahoma", false, 0, 0, 10.0, 1.0);
  const double b = fonts->ComputeTrueTypeTextWidth("B", u"Tahoma", false, 0, 0, 10.0, 1.0);
  EXPECT_NEAR(ab, a + b, 10.0 * 2 / 1000);
  EXPECT_GT(fonts->ComputeTrueTypeTextWidth("WWWW", u"Tahoma", false, 0, 0, 10.0, 1.0),
            fonts->ComputeTrueTypeTextWidth("iiii", u"Tahoma", false, 0, 0, 10.0, 1.0));
  EXPECT_GT(fonts->ComputeTrueTypeTextWidth(mixed.GetString(), u"Tahoma", false, 0, 0, 10.0, 1.0), 0.0);
  // The measurement of a text with a typeface takes the same width.
  Corners got;
  ASSERT_TRUE(Measure(u"AB", 10.0, 0, 0, got, nullptr, 0.0, 0.0, 0.0, false, false, nullptr, u"Tahoma"));
  EXPECT_NEAR(got.c[2].x - got.c[0].x, ab, 1e-9);
  EXPECT_NEAR(got.c[1].y - got.c[0].y, 10.0, 1e-9);
}

// A fit text's unit is stretched to its fit length, as its measurement is: "AB" (12 wide at height 8)
// fills 30 units from its point, at its height; the strokes span the same. Before, the length was taken
// as extra spacing between the letters.
TEST_F(TextMeasure, AFitTextUnitStretchesToItsLength) {
  GraphUnitOpt opt(nullptr);
  opt.ShxText(m_ref, CString(u"AB"), 5, 1, static_cast<int32_t>(m_text), 0, 8.0, 0.0, 1.0, 0.0, false, false, false,
              nullptr, 30.0);
  const auto* text = static_cast<const stuShapeTextUnit*>(opt.GetGraphUnitChain());
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->Kind(), kShapeTextUnit);
  EXPECT_NEAR(text->m_ext[0], m_ref.x, 1e-9);
  EXPECT_NEAR(text->m_ext[2], m_ref.x + 30.0, 1e-9);
  EXPECT_NEAR(text->m_ext[3], m_ref.y + 8.0, 1e-9);
  Corners measured;
  ASSERT_TRUE(Measure(u"AB", 8.0, 5, 1, measured, nullptr, 0.0, 30.0));
  EXPECT_NEAR(measured.c[2].x - measured.c[0].x, 30.0, 1e-9);
  const std::vector<KcGePoint2d>* pts = nullptr;
  const std::vector<int32_t>* runs = nullptr;
  ASSERT_TRUE(KvGetShapeTextStrokes(*text, pts, runs));
  double right = -1e300;
  for (const KcGePoint2d& p : *pts) {
    right = std::max(right, p.x);
  }
  EXPECT_GT(right, m_ref.x + 20.0);
  EXPECT_LE(right, m_ref.x + 30.0 + 1e-9);
}

TEST_F(TextMeasure, ShapeTextUnitMatchesTheStrokedText) {
  GraphUnitOpt opt(nullptr);
  opt.ShxText(m_ref, CString(u"AB"), 1, 2, static_cast<int32_t>(m_text), 0, 8.0, 0.5, 1.0, 0.0, false, false, false,
              nullptr, 0.0);
  stuGraphUnit* unit = opt.GetGraphUnitChain();
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(unit->Kind(), kShapeTextUnit);
  const auto& text = static_cast<const stuShapeTextUnit&>(*unit);
  // The unit's box is the measured text's, reaching down to the font's descent (2 of 8 units) so that
  // queries find what hangs below the baseline.
  KvExtents ext;
  for (const KcGePoint2d& p : Expected(m_ref, 0.5, 12.0, -2.0, 8.0, -6.0, -4.0).c) {
    ext.addPoint(p);
  }
  EXPECT_NEAR(text.m_ext[0], ext.minx, 1e-9);
  EXPECT_NEAR(text.m_ext[1], ext.miny, 1e-9);
  EXPECT_NEAR(text.m_ext[2], ext.maxx, 1e-9);
  EXPECT_NEAR(text.m_ext[3], ext.maxy, 1e-9);
  const std::vector<KcGePoint2d>* pts = nullptr;
  const std::vector<int32_t>* runs = nullptr;
  ASSERT_TRUE(KvGetShapeTextStrokes(text, pts, runs));
  ASSERT_EQ(runs->size(), 2u);
  EXPECT_EQ((*runs)[0], 5);  // the square of "A", closed

  // The same text stroked at once: the square as a run equal to the unit's, the half circle as an
  // arc node on which every point of the unit's run lies.
  GraphUnitOpt strokes(nullptr);
  strokes.ShxTextEx(m_ref, CString(u"AB"), 1, 2, static_cast<int32_t>(m_text), 0, 8.0, 0.5, 1.0, 0.0, false, false,
                    false, nullptr);
  const auto* square = static_cast<const stuStrokeUnit*>(strokes.GetGraphUnitChain());
  ASSERT_NE(square, nullptr);
  ASSERT_EQ(square->Kind(), kStrokeUnit);
  ASSERT_EQ(square->m_nNodeKind, stuStrokeUnit::kRun);
  ASSERT_EQ(square->m_nPoints, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(square->Point(i).x, (*pts)[static_cast<size_t>(i)].x, 1e-9);
    EXPECT_NEAR(square->Point(i).y, (*pts)[static_cast<size_t>(i)].y, 1e-9);
  }
  const auto* arc = static_cast<const stuStrokeUnit*>(square->m_pNext);
  ASSERT_NE(arc, nullptr);
  ASSERT_EQ(arc->m_nNodeKind, stuStrokeUnit::kArc);
  EXPECT_NEAR(arc->Arc()[2], 2.0, 1e-9);
  for (size_t i = 5; i < pts->size(); ++i) {
    EXPECT_NEAR(std::hypot((*pts)[i].x - arc->Arc()[0], (*pts)[i].y - arc->Arc()[1]), 2.0, 1e-9);
  }
  EXPECT_EQ(arc->m_pNext, nullptr);

  // Stretched text keeps no circles: its arc comes as a dispersed curve run.
  GraphUnitOpt wide(nullptr);
  wide.ShxTextEx(m_ref, CString(u"B"), 0, 0, static_cast<int32_t>(m_text), 0, 8.0, 0.0, 2.0, 0.0, false, false, false,
                 nullptr);
  const auto* run = static_cast<const stuStrokeUnit*>(wide.GetGraphUnitChain());
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->m_nNodeKind, stuStrokeUnit::kRun);
  EXPECT_TRUE(run->IsCurveRun());
  for (int i = 0; i < run->m_nPoints; ++i) {
    // On the ellipse of half axes 4 and 2 about (m_ref.x + 4, m_ref.y).
    const double u = (run->Point(i).x - m_ref.x - 4.0) / 4.0, w = (run->Point(i).y - m_ref.y) / 2.0;
    EXPECT_NEAR(u * u + w * w, 1.0, 1e-9);
  }
}

TEST_F(TextMeasure, AFontlessTextIsLookedUpOnceUntilTheFoldersChange) {
  // A text of no loaded font, with no default font anywhere: painting it again looks nothing up; the
  // font file arriving does not count until the folders change, then the text is stroked.
  const CString later = KvT::GetTmpFileNameEx(u"KvTextLater");
  std::filesystem::create_directories(FsPath(later));
  ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(later + u"\\txt.shx"));
  const struct {
    const char* change;
    void (*apply)(const CString& folder);
  } changes[] = {
      {"font folder", [](const CString& folder) { Kv::SetShxFileDir(folder); }},
      {"search path", [](const CString& folder) { Kv::SetSearchPath(folder); }},
      {"extra folder", [](const CString& folder) { Kv::ShxFilesManager()->AddExtShxPath(folder); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    KvShxFilesManage* fonts = Kv::ShxFilesManager();
    fonts->Reset();
    Kv::SetShxFileDir(m_folder);
    stuShapeTextUnit text;
    text.m_pos = m_ref;
    text.m_text = u"AB";
    text.m_height = 8.0;
    const std::vector<KcGePoint2d>* pts = nullptr;
    const std::vector<int32_t>* runs = nullptr;
    const uint64_t before = fonts->GetLookupCount();
    EXPECT_FALSE(KvGetShapeTextStrokes(text, pts, runs));
    const uint64_t first = fonts->GetLookupCount();
    EXPECT_GT(first, before);
    for (int paint = 0; paint < 3; ++paint) {
      EXPECT_FALSE(KvGetShapeTextStrokes(text, pts, runs));
    }
    EXPECT_EQ(fonts->GetLookupCount(), first);
    c.apply(later);
    ASSERT_TRUE(KvGetShapeTextStrokes(text, pts, runs));
    EXPECT_EQ(runs->size(), 2u);  // "A" and "B" of the default font, now found
    EXPECT_FALSE(pts->empty());
    Kv::SetSearchPath(CString());
  }
  std::error_code ignored;
  std::filesystem::remove_all(FsPath(later), ignored);
}

TEST_F(TextMeasure, ShapeUnitBoxesItsStrokes) {
  KvShxTestFontWriter symbols(KvShxTestFontWriter::kShapeFile);
  symbols.AddShape(133, "S133", {0x02, 0x8C, 0x01, 0x44, 0x40});  // down 8, then up 4 and right 4
  ASSERT_TRUE(symbols.Write(m_folder + u"\\ltypeshp.shx"));
  const long id = Kv::ShxFilesManager()->GetIdForShxFileName(u"ltypeshp");
  ASSERT_NE(id, 0);
  GraphUnitOpt opt(nullptr);
  opt.ShapText(1.0, 2.0, 133, 0, 0, static_cast<int32_t>(id), 0, 0.5, 0.0, 1.0, 0.0, false, false, false, nullptr);
  const stuGraphUnit* unit = opt.GetGraphUnitChain();
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(unit->Kind(), kShapeTextUnit);
  // A file without metrics scales shape units by the height: the strokes run from (1, -2) up to (1, 0)
  // and on to (3, 0); the advance box (to the pen's end, 0.5 high at the point) is boxed with them.
  EXPECT_NEAR(unit->m_ext[0], 1.0, 1e-9);
  EXPECT_NEAR(unit->m_ext[1], -2.0, 1e-9);
  EXPECT_NEAR(unit->m_ext[2], 3.0, 1e-9);
  EXPECT_NEAR(unit->m_ext[3], 2.5, 1e-9);
}

TEST_F(TextMeasure, TrueTypeTextMakesUnits) {
  GraphUnitOpt opt(nullptr);
  opt.TrueTypeText(m_ref, CString(u"AB"), 0, 0, CString(u"Tahoma"), false, 0, 0, 0.0, 10.0, 0.0, 1.0, false, false,
                   false, nullptr, false);
  const auto* unit = static_cast<const stuOutlineUnit*>(opt.GetGraphUnitChain());
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(unit->Kind(), kOutlineUnit);
  ASSERT_FALSE(unit->m_contours.empty());
  // Every contour is a start point and cubic pieces of three; the ink lies within the advance box.
  for (const auto& contour : unit->m_contours) {
    EXPECT_EQ((contour.size() - 1) % 3, 0u);
  }
  const double width = Kv::ShxFilesManager()->ComputeTrueTypeTextWidth("AB", u"Tahoma", false, 0, 0, 10.0, 1.0);
  EXPECT_GE(unit->m_ext[0], m_ref.x - 1e-9);
  EXPECT_LE(unit->m_ext[2], m_ref.x + width + 1e-9);
  EXPECT_GT(unit->m_ext[3] - unit->m_ext[1], 5.0);
}
