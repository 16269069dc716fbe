// "_KvMeasurementDistance" and "KvET_CaleArea" from their command strings: the picks typed through the
// real prompts and the results read from the command line and the message boxes (checked against the
// shoelace formula and the side lengths computed here); the prompts' contract (messages, keywords,
// dynamic input, the preview) through the prompt module's script; language texts used as formats only
// when their conversions match.
#include "tests/plugins/expresstools/CommandFixture.h"

#include "plugins/expresstools/MeasureCommands.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/entities/EntityWorldDrawOption.h"

#include "kvxdbg/KvxDbgScript.h"

#include "control/api/TarvoLanguage.h"
#include "kernel/core/KvKernelT.h"
#include "tests/support/KvTestPaths.h"

#include "afx/test/MessageBoxScript.h"

#include <cmath>
#include <fstream>
#include <vector>

namespace {

class MeasureCommandsTest : public ExpressCommandFixture {
 protected:
  static CString Point(const KcGePoint2d& p) {
    CString text;
    text.Format(u"%g,%g", p.x, p.y);
    return text;
  }
};

TEST_F(MeasureCommandsTest, TheDistanceOfTwoPicksIsShownWithSixDecimals) {
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"两点距离为:5.000000", 0, IDOK);
  EXPECT_TRUE(Run(u"_KvMeasurementDistance", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"3,4"); }));
  CString second;
  second.Format(u"两点距离为:%f", std::hypot(0.5 - -1.0, 15.257 - 2.0));
  boxes.expect(second.GetString(), 0, IDOK);
  EXPECT_TRUE(Run(u"_KvMeasurementDistance", [](KvScriptedInput& s) { s.Type(u"-1,2").Type(u"0.5,15.257"); }));
  EXPECT_TRUE(Run(u"_KvMeasurementDistance", [](KvScriptedInput& s) { s.Type(u"0,0").Esc(); }));
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(boxes.boxes().size(), 2u) << "a cancelled pick shows nothing";
  EXPECT_TRUE(expresstest::ModelEntities(Db()).empty());
}

// The polygon's area and perimeter after Enter, on the command line and in a box; the numbers come from
// the shoelace formula and the sides here. Two points show nothing.
TEST_F(MeasureCommandsTest, APickedPolygonGivesItsAreaAndPerimeter) {
  // The first is the square whose text reads "面积:100.00,周长:40.00".
  const std::vector<std::vector<KcGePoint2d>> polygons = {
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
      {{0, 0}, {7, 1}, {5, 6}, {1, 4}},
      {{-3, -3}, {4, -2}, {0, 5}},
  };
  for (const auto& polygon : polygons) {
    double twiceArea = 0.0, perimeter = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const KcGePoint2d& a = polygon[i];
      const KcGePoint2d& b = polygon[(i + 1) % polygon.size()];
      twiceArea += a.x * b.y - b.x * a.y;
      perimeter += std::hypot(b.x - a.x, b.y - a.y);
    }
    CString expected;
    expected.Format(u"面积:%.2f,周长:%.2f", std::fabs(twiceArea) / 2.0, perimeter);
    SCOPED_TRACE(expected.ToUtf8().GetString());
    afx::test::MessageBoxScript boxes;
    boxes.expect(expected.GetString(), 0, IDOK);
    const int mark = HistoryMark();
    EXPECT_TRUE(Run(u"KvET_CaleArea", [&](KvScriptedInput& s) {
      for (const KcGePoint2d& p : polygon) {
        s.Type(Point(p));
      }
      s.Type(u"");  // Enter on an empty command line
    }));
    EXPECT_NE(PrintedSince(mark).Find(expected), -1) << PrintedSince(mark).ToUtf8().GetString();
    EXPECT_EQ(boxes.pending(), 0u);
  }
  afx::test::MessageBoxScript none;
  const int mark = HistoryMark();
  EXPECT_TRUE(Run(u"KvET_CaleArea", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"5,5").Type(u""); }));
  EXPECT_EQ(PrintedSince(mark).Find(u"面积"), -1);
  EXPECT_TRUE(none.boxes().empty());
  EXPECT_TRUE(expresstest::ModelEntities(Db()).empty());
}

// "D": the closed region around an inside point, through a hatch that is gone afterwards; a point in
// an open area gives the message and asks again.
TEST_F(MeasureCommandsTest, TheRegionAroundAnInsidePointIsMeasuredAndLeavesNothing) {
  auto* square = new KcDbPolyline();
  const KcGePoint2d corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (unsigned i = 0; i < 4; ++i) {
    square->addVertexAt(i, corners[i]);
  }
  square->setClosed(true);
  Add(square);
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"未找有效边界", 0, IDOK);
  boxes.expect(u"计算的面积为:100.000000,周长为:40.000000", 0, IDOK);
  const int mark = HistoryMark();
  EXPECT_TRUE(
      Run(u"KvET_CaleArea", [](KvScriptedInput& s) { s.Type(u"D").Type(u"50,50").Type(u"5,5").Type(u"200,200"); }));
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_NE(PrintedSince(mark).Find(u"计算的面积为:100.000000,周长为:40.000000"), -1);
  EXPECT_EQ(expresstest::ModelEntities(Db()).size(), 1u) << "the hatch is erased";
  boxes.expect(u"未找有效边界", 0, IDOK);
  EXPECT_TRUE(Run(u"KvET_CaleArea", [](KvScriptedInput& s) { s.Type(u"D").Type(u"50,50").Esc(); }));
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(expresstest::ModelEntities(Db()).size(), 1u);
}

// What the call sites pass to the prompt module and read back: messages, the keyword "D", dynamic input
// 2 on the region prompts, and the preview drawn through the user drawer.
TEST_F(MeasureCommandsTest, TheAreaCommandsPromptsKeepTheirContract) {
  kvtest::LineRecorder lines;
  EntityWorldDrawOption option(&lines, &Db());
  {
    KvxDbgScript script;
    script.setWorldDraw(option.GetWorldDraw());
    script.Point({0, 0, 0}).Point({10, 0, 0}).Point({10, 10, 0}).None();
    script.Install();
    afx::test::MessageBoxScript boxes;
    boxes.expect(u"面积:50.00,周长:34.14", 0, IDOK);
    ExpressTools::CaleAreaCommand();
    const std::vector<KvxDbgScriptPrompt>& prompts = script.prompts();
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0].className, CString(u"KvxDbgUiPrPoint"));
    EXPECT_EQ(prompts[0].message, CString(u"点取计算边界点或 [自动搜索边界(D)]"));
    EXPECT_EQ(prompts[0].keyWords, CString(u"D"));
    for (std::size_t i = 1; i < prompts.size(); ++i) {
      EXPECT_EQ(prompts[i].message, CString(u"点取下一个点"));
      EXPECT_TRUE(prompts[i].keyWords.IsEmpty());
    }
  }
  // The preview: one line to the cursor, then two and the closing line back to the first point.
  ASSERT_EQ(lines.lines.size(), 4u);
  EXPECT_EQ(lines.lines[3].first, KcGePoint2d(0, 0));
  EXPECT_EQ(lines.lines[3].second, KcGePoint2d(10, 10));

  auto* square = new KcDbPolyline();
  const KcGePoint2d corners[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  for (unsigned i = 0; i < 4; ++i) {
    square->addVertexAt(i, corners[i]);
  }
  square->setClosed(true);
  Add(square);
  KvxDbgScript script;
  script.KeyWord(u"D").Point({2, 2, 0}).Point({50, 50, 0});
  script.Install();
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"计算的面积为:16.000000,周长为:16.000000", 0, IDOK);
  ExpressTools::CaleAreaCommand();
  const std::vector<KvxDbgScriptPrompt>& prompts = script.prompts();
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[1].message, CString(u"拾取闭合区域内部点"));
  EXPECT_EQ(prompts[1].dynamicInputType, 2);
  EXPECT_EQ(prompts[2].message, CString(u"\n 点击退出"));
  EXPECT_EQ(prompts[2].dynamicInputType, 2);
  EXPECT_EQ(expresstest::ModelEntities(Db()).size(), 1u);
}

// A language file whose text for a format has other conversions (the one key of the area command
// names a prompt there) leaves the default format; a text with the same conversions is used.
TEST_F(MeasureCommandsTest, ALanguageTextWithOtherConversionsLeavesTheDefaultFormat) {
  kvtest::ScratchFolder folder{KvT::GetTmpFileNameEx(u"KvExpressLanguage")};
  const CString file = folder.file(u"language.json");
  {
    std::ofstream out(kvtest::FsPath(file), std::ios::binary);
    out << R"({"en": {"IDNO1_": "Pick the next point %s", "ID_ARX_distance": "Distance %.3lf"}})";
  }
  ASSERT_TRUE(Tarvo::LoadLanguage(u"en", file));
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"面积:100.00,周长:40.00", 0, IDOK);
  boxes.expect(u"Distance 5.000", 0, IDOK);
  EXPECT_TRUE(Run(u"KvET_CaleArea",
                  [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"10,0").Type(u"10,10").Type(u"0,10").Type(u""); }));
  EXPECT_TRUE(Run(u"_KvMeasurementDistance", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"3,4"); }));
  EXPECT_EQ(boxes.pending(), 0u);
  TarvoLanguage::Release();
}

TEST(MeasureFormats, ALanguageTextIsAFormatOnlyWithTheDefaultsConversions) {
  using ExpressTools::FormatConversions;
  struct Case {
    const XCHAR* format;
    std::vector<CString> conversions;
  };
  const Case cases[] = {{u"面积:%.2lf", {u"lf"}}, {u"Area: %8.3lf m²", {u"lf"}},
                        {u"100%% %s", {u"s"}},    {u"%*d|%-5ls", {u"*", u"d", u"ls"}},
                        {u"点取下一个点", {}},    {u"%lf,%lf", {u"lf", u"lf"}}};
  for (const Case& c : cases) {
    EXPECT_EQ(FormatConversions(c.format), c.conversions) << CString(c.format).ToUtf8().GetString();
  }
  // Without a language file the default is the text itself.
  EXPECT_EQ(ExpressTools::FormatText("IDNO1_", u"面积:%.2lf"), CString(u"面积:%.2lf"));
}

}  // namespace
