// Multi-line text layout: the format-code parser's runs, line breaking, line pitch, placement by the
// attachment point, stacked fractions with their bars, and the fragments' colours and underlines.
// Runs are measured by a fixed-width measurer (each byte h × width factor wide, h high), so every
// position below is worked out by hand from the layout rules.
#include "drawing/complex/KvMTextLayout.h"

#include "base/KvConstants.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvTempMemoryBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kTol = 1e-9;

MTextCharFormat plainFormat() {
  MTextCharFormat f;
  f.height = 1.0;
  f.widthFactor = 1.0;
  f.rgb = static_cast<std::uint32_t>(KcCmColor::kByLayer) << 24;
  return f;
}

const MTextMeasurer kFixedWidth = [](const MTextRun& run, const char* text, double& w, double& h) {
  const double wf = run.format().widthFactor > 0.0 ? run.format().widthFactor : 1.0;
  w = static_cast<double>(std::strlen(text)) * run.format().height * wf;
  h = run.format().height;
  return true;
};

struct Layout {
  explicit Layout(const char16_t* contents, double width = 0.0, int attachment = 1) {
    in.contents = contents;
    in.initial = plainFormat();
    in.codePage = 1252;
    in.width = width;
    in.attachment = attachment;
  }
  std::vector<KcDbMTextFragment>& run() {
    result = sink.layout(in, &kFixedWidth);
    return sink.fragments();
  }
  MTextLayoutInput in;
  MTextFragmentOutput sink;
  int result = 99;
};

//! The runs of `contents` as "text:kind" strings.
std::vector<std::string> runsOf(const char16_t* contents, MTextRunLists& lists, int* result = nullptr) {
  const int r = parseMTextRuns(lists, contents, plainFormat(), 1252);
  if (result) {
    *result = r;
  }
  std::vector<std::string> out;
  for (const MTextRun& run : lists.runs) {
    out.push_back(std::string(lists.runText(run)) + ":" + std::to_string(run.kind));
  }
  return out;
}

}  // namespace

TEST(MTextParseTest, RunsKindsAndParagraphs) {
  struct Row {
    const char16_t* contents;
    std::vector<std::string> runs;
    int result;
  };
  const Row rows[] = {
      {u"AB CD", {"A:0", "B:0", " :0", "C:0", "D:0"}, 1},
      {u"A\\PB", {"A:0", "B:0"}, 2},
      {u"\\S1/2;", {"1:1", "2:2"}, 1},
      {u"\\S1#2;", {"1:1", "2:3"}, 1},
      {u"\\S+0.1^-0.1;", {"+0.1:1", "-0.1:2"}, 1},
      {u"\\S1/2", {"1:1", "2:0"}, 1},              // the lower part is left pending at the end
      {u"\\S1;2;x", {"1:1", "2:2", "x:0"}, 1},     // ";" as the separator
      {u"\\U+4E2DA", {"\\U+4E2DA:0"}, 1},          // escapes are written whole, then the next character
      {u"a\\\\b\\{", {"a:0", "\\b:0", "{:0"}, 1},  // escaped characters do not close runs
      {u"A\tB", {"A:0", " :4", "B:0"}, 1},
      {u"\\P\\P", {}, 0},
      {u"", {}, 0},
      {u"\\Zq", {"Z:0", "q:0"}, 1},          // an unknown code letter is text
      {u"x}y{z", {"x:0", "y:0", "z:0"}, 1},  // an unmatched "}" is ignored
      {u"A\\", {"A:0"}, 1},                  // a trailing backslash is dropped
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::u16string(row.contents).size());
    MTextRunLists lists;
    int result = -9;
    EXPECT_EQ(runsOf(row.contents, lists, &result), row.runs);
    EXPECT_EQ(result, row.result);
  }
  MTextRunLists lists;
  runsOf(u"A\\PB", lists);
  ASSERT_EQ(lists.runs.size(), 2u);
  EXPECT_EQ(lists.runs[0].line, 1);
  EXPECT_EQ(lists.runs[1].line, 2);
  EXPECT_EQ(lists.runs[0].paragraph, 0);
  EXPECT_EQ(lists.runs[1].paragraph, 1);
  runsOf(u"\\S+0.1^-0.1;", lists);
  EXPECT_FALSE(lists.runs[0].bar);
  runsOf(u"\\S1/2;", lists);
  EXPECT_TRUE(lists.runs[0].bar);
}

TEST(MTextParseTest, FormatCodesChangeTheRunFormat) {
  MTextRunLists lists;
  const double pi = KvConst::kPi;
  runsOf(u"\\H2x;A\\H3;B\\W2x;C{\\H5;D}E\\Q30;F\\Q90;G\\A1;H\\T2;I\\L\\OJ\\l\\oK", lists);
  ASSERT_EQ(lists.runs.size(), 11u);
  const auto& r = lists.runs;
  EXPECT_DOUBLE_EQ(r[0].format().height, 2.0);
  EXPECT_DOUBLE_EQ(r[1].format().height, 3.0);
  EXPECT_DOUBLE_EQ(r[2].format().widthFactor, 2.0);
  EXPECT_DOUBLE_EQ(r[3].format().height, 5.0);
  EXPECT_DOUBLE_EQ(r[4].format().height, 3.0);  // the brace restores the height before it
  EXPECT_NEAR(r[5].format().obliquingAngle, 30.0 * pi / 180.0, kTol);
  EXPECT_DOUBLE_EQ(r[6].format().obliquingAngle, 0.0);
  EXPECT_EQ(r[7].format().alignment, 1);
  EXPECT_DOUBLE_EQ(r[8].format().tracking, 2.0);
  EXPECT_EQ(r[9].format().flags, 3u);
  EXPECT_EQ(r[10].format().flags, 0u);

  // Runs of one format share one copy of it; a changed format is a new copy.
  EXPECT_NE(r[0].sharedFormat, r[1].sharedFormat);
  runsOf(u"plain text of one format{\\H5;big}", lists);
  ASSERT_EQ(lists.runs.size(), 27u);
  EXPECT_EQ(lists.runs.front().sharedFormat, lists.runs[20].sharedFormat);
  EXPECT_NE(lists.runs.front().sharedFormat, lists.runs.back().sharedFormat);
  EXPECT_DOUBLE_EQ(lists.runs.back().format().height, 5.0);

  // Colours: out-of-range indices change nothing; "\c" is red × 65536 + green × 256 + blue.
  runsOf(u"\\C300;A\\C1;B\\c255;C\\c-1;D", lists);
  ASSERT_EQ(lists.runs.size(), 4u);
  EXPECT_EQ(lists.runs[0].format().rgb, plainFormat().rgb);
  EXPECT_EQ(lists.runs[1].format().colorIndex, 1);
  EXPECT_EQ(lists.runs[1].format().rgb, MTextCharFormat::kUseIndex);
  EXPECT_EQ(lists.runs[2].format().rgb, 0x0000FFu);
  EXPECT_EQ(lists.runs[2].format().colorIndex, 5);  // palette 5 is pure blue
  EXPECT_EQ(lists.runs[3].format().rgb, 0x0000FFu);

  // Fonts: shape fonts get ".shx"; a face with options is TrueType.
  runsOf(u"\\ftxt,hztxt;A\\fArial|b1|i0|c134|p34;B\\fsimplex.shx;C", lists);
  ASSERT_EQ(lists.runs.size(), 3u);
  EXPECT_EQ(lists.runs[0].format().fontFile, CString(u"txt.shx"));
  EXPECT_EQ(lists.runs[0].format().bigFontFile, CString(u"hztxt.shx"));
  EXPECT_TRUE(lists.runs[0].format().faceName.IsEmpty());
  const MTextCharFormat& b = lists.runs[1].format();
  EXPECT_EQ(b.faceName, CString(u"Arial"));
  EXPECT_TRUE(b.fontFile.IsEmpty());
  EXPECT_TRUE(b.bold);
  EXPECT_FALSE(b.italic);
  EXPECT_EQ(b.charset, 134);
  EXPECT_EQ(b.pitchAndFamily, 34);
  EXPECT_EQ(lists.runs[2].format().fontFile, CString(u"simplex.shx"));
}

// A font code's argument on its own: how much of it is read (up to the ";") and the font it gives.
TEST(MTextParseTest, FontCodeArguments) {
  struct Case {
    const char* text;
    int consumed;
    const char16_t* fontFile;
    const char16_t* bigFontFile;
    const char16_t* faceName;
    bool bold, italic;
    int charset, pitch;
  };
  const Case cases[] = {
      {"txt.shx;rest", 7, u"txt.shx", u"", u"", false, false, 0, 0},
      {"txt,hz;x", 6, u"txt.shx", u"hz.shx", u"", false, false, 0, 0},
      {"Arial|b1|i1|c134|p34;x", 20, u"", u"", u"Arial", true, true, 134, 34},
      {"Arial|c999|z5;", 13, u"", u"", u"Arial", false, false, 0, 0},  // an unknown option resets them
      {"Arial|b1", 8, u"", u"", u"Arial", true, false, 0, 0},          // no ";": to the end
      {"", 0, u"", u"", u"", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MTextCharFormat f = plainFormat();
    f.fontFile = u"old.shx";
    EXPECT_EQ(parseMTextFontCode(c.text, static_cast<int>(std::strlen(c.text)), f, 1252), c.consumed);
    EXPECT_EQ(f.fontFile, CString(c.fontFile));
    EXPECT_EQ(f.bigFontFile, CString(c.bigFontFile));
    EXPECT_EQ(f.faceName, CString(c.faceName));
    EXPECT_EQ(f.bold, c.bold);
    EXPECT_EQ(f.italic, c.italic);
    EXPECT_EQ(f.charset, c.charset);
    EXPECT_EQ(f.pitchAndFamily, c.pitch);
  }
  MTextCharFormat f = plainFormat();
  EXPECT_EQ(parseMTextFontCode("txt.shx;", 3, f, 1252), 3) << "the length bounds the read";
}

TEST(MTextParseTest, ParagraphCodesAndTabStops) {
  MTextRunLists lists;
  runsOf(u"A\\pi1,l2,t4,8;B", lists);
  ASSERT_EQ(lists.paragraphFormats.size(), 2u);
  const MTextParagraphFormat& pf = lists.paragraphFormats[1];
  EXPECT_DOUBLE_EQ(pf.firstIndent, 1.0);
  EXPECT_DOUBLE_EQ(pf.leftIndent, 2.0);
  ASSERT_EQ(pf.tabCount, 2);
  EXPECT_DOUBLE_EQ(pf.tabs[0], 4.0);
  EXPECT_DOUBLE_EQ(pf.tabs[1], 8.0);
  EXPECT_EQ(lists.paragraphs[0].formatIndex, 1);
  // A number cut off by the end of the text leaves the paragraph format list alone.
  runsOf(u"A\\pi1", lists);
  EXPECT_EQ(lists.paragraphFormats.size(), 1u);

  MTextParagraphFormat none;
  EXPECT_DOUBLE_EQ(none.nextTabStop(0.0), 4.0);
  EXPECT_DOUBLE_EQ(none.nextTabStop(4.0), 8.0);
  // Far out, where adding one interval no longer moves a count (a fuzzed indent of 5.5e17 looped here
  // without end), the next stop still lies beyond the place, and comes back at once.
  for (const double place : {5.5e17, 1e18 + 4096.0, 1e300}) {
    const double stop = none.nextTabStop(place);
    EXPECT_GT(stop, place) << place;
    EXPECT_LE(stop, place + 4.0 + place * 1e-15) << place;
  }
  MTextParagraphFormat fine;
  fine.defaultTab = 1e-5;
  EXPECT_GT(fine.nextTabStop(5.5e17), 5.5e17);
  MTextParagraphFormat three;
  three.addTabStop(3.0);
  EXPECT_DOUBLE_EQ(three.nextTabStop(0.0), 3.0);
  EXPECT_DOUBLE_EQ(three.nextTabStop(3.0), 4.0);
  for (int i = 0; i < MTextParagraphFormat::kMaxTabs; ++i) {
    none.addTabStop(i);
  }
  EXPECT_FALSE(none.addTabStop(99.0));
}

// Long font names and long texts: every write stays inside what was allotted.
TEST(MTextParseTest, LongInputsAreBounded) {
  MTextRunLists lists;
  CString longFont(u"\\f");
  for (int i = 0; i < 5000; ++i) {
    longFont += u'a';
  }
  longFont += u";X";
  runsOf(longFont.GetString(), lists);
  ASSERT_EQ(lists.runs.size(), 1u);
  EXPECT_EQ(lists.runs[0].format().faceName.GetLength(), Kv::kMTextMaxFontName);

  // A text far beyond the old 32 KB run buffer keeps every character.
  CString big;
  for (int i = 0; i < 20000; ++i) {
    big += u"\\S1/2;";
  }
  const int r = parseMTextRuns(lists, big, plainFormat(), 1252);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(lists.runs.size(), 40000u);
}

// The golden layout of "{\H2;A}B\PC\S1/2;" with text height 1, factor 1, top left at the origin.
TEST(MTextLayoutTest, GoldenFragmentsOfMixedCodes) {
  Layout layout(u"{\\H2;A}B\\PC\\S1/2;");
  auto& f = layout.run();
  EXPECT_EQ(layout.result, 0);
  struct Row {
    const char16_t* text;
    double x, y, height;
    bool stroke;
  };
  // Line 1: maximum height 2, pitch (1 - 2)/3 + 5/3 × 2 = 3. Line 2 (the last): a stack of maximum
  // height 2.33333; the upper part 1.3333 above the lower; the bar 0.3333/2 below the upper baseline.
  const Row rows[] = {
      {u"A", 0.0, -2.0, 2.0, false},
      {u"B", 2.0, -2.0, 1.0, false},
      {u"C", 0.0, -3.0 - 2.33333, 1.0, false},
      {u"1", 1.0, -3.0 - (2.33333 - 1.3333), 1.0, false},
      {u"", 1.0, -3.0 - (2.33333 - 1.3333) - 0.3333 * 0.5, 1.0, true},
      {u"2", 1.0, -3.0 - 2.33333, 1.0, false},
  };
  ASSERT_EQ(f.size(), std::size(rows));
  for (std::size_t i = 0; i < f.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f[i].text, CString(rows[i].text));
    const KcGePoint3d& at = rows[i].stroke ? f[i].underlineStart : f[i].location;
    EXPECT_NEAR(at.x, rows[i].x, kTol);
    EXPECT_NEAR(at.y, rows[i].y, kTol);
    EXPECT_DOUBLE_EQ(f[i].height, rows[i].height);
    EXPECT_TRUE(f[i].color.isByLayer());
    EXPECT_EQ(f[i].underlined, rows[i].stroke);
  }
  // The bar spans the wider part.
  EXPECT_NEAR(f[4].underlineEnd.x, 2.0, kTol);
  EXPECT_NEAR(f[4].underlineEnd.y, f[4].underlineStart.y, kTol);
}

// A stack at the very start of the text: the lower part's advance takes the upper part's width, and
// the bar is drawn over the wider part.
TEST(MTextLayoutTest, StackAtTheStartKeepsItsUpperPart) {
  Layout layout(u"\\S12/3;X");
  auto& f = layout.run();
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].text, CString(u"12"));
  EXPECT_TRUE(f[1].text.IsEmpty());
  EXPECT_NEAR(f[1].underlineEnd.x - f[1].underlineStart.x, 2.0, kTol);
  EXPECT_EQ(f[2].text, CString(u"3"));
  EXPECT_EQ(f[3].text, CString(u"X"));
  EXPECT_NEAR(f[3].location.x, 2.0, kTol);  // after the wider part

  // A diagonal stack: upper at 0, lower 0.2 h after the upper's width, the bar across the middle.
  Layout diagonal(u"\\S1#2;");
  auto& g = diagonal.run();
  ASSERT_EQ(g.size(), 3u);
  const double M = 2.0;  // a stack before a diagonal lower counts 2 h
  EXPECT_NEAR(g[0].location.y, -(M - 1.0), kTol);
  EXPECT_NEAR(g[2].location.x, 1.0 + 0.2, kTol);
  EXPECT_NEAR(g[2].location.y, -M, kTol);
  const double x0 = (1.0 + 1.0) / 2.0;
  EXPECT_NEAR(g[1].underlineStart.x, x0 - 0.4, kTol);
  EXPECT_NEAR(g[1].underlineEnd.y, -(M - 1.0) + 0.8, kTol);

  // "^" stacks draw no bar.
  Layout noBar(u"\\S1^2;");
  EXPECT_EQ(noBar.run().size(), 2u);
}

TEST(MTextLayoutTest, LineBreakingAndPitch) {
  struct Row {
    const char16_t* contents;
    double width;
    std::vector<double> ys;  // baselines of the text fragments
    std::vector<double> xs;
  };
  const double p = 5.0 / 3.0;  // the pitch of a non-last line with T = h = 1
  const Row rows[] = {
      // The break falls inside the word.
      {u"ABCD", 3.2, {-1, -1, -1, -1 - p}, {0, 1, 2, 0}},
      // Width 0 keeps a paragraph on one line.
      {u"ABCD", 0.0, {-1, -1, -1, -1}, {0, 1, 2, 3}},
      // A character wider than the width stays alone on its line.
      {u"{\\H3;W}A", 2.0, {-3, -(5.0 - 2.0 / 3.0) - 1.0}, {0, 0}},
      // An empty paragraph is a line F h + (T - h)/3 tall.
      {u"A\\P\\PB", 0.0, {-1, -p - 1.0 - 1.0}, {0, 0}},
      // A tab and the text after it move to the next line together (the tab from x = 4 would reach
      // past the width, so it wraps to the first stop).
      {u"AAAA\tB", 6.0, {-1, -1, -1, -1, -1 - p, -1 - p}, {0, 1, 2, 3, 0, 4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.width << " " << row.xs.size());
    Layout layout(row.contents, row.width);
    auto& f = layout.run();
    ASSERT_EQ(f.size(), row.ys.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
      EXPECT_NEAR(f[i].location.y, row.ys[i], 1e-9) << i;
      EXPECT_NEAR(f[i].location.x, row.xs[i], 1e-9) << i;
    }
  }
}

// Words move to the next line whole; spaces stay at the end of their line and take no room there; a
// word longer than a line breaks between characters. Paragraph alignment codes place the lines in the
// column (the wrap width) whatever the attachment; justified lines widen their gaps to the width, but a
// paragraph's last line. Each row: the letters' x positions and line numbers (1 the first).
TEST(MTextLayoutTest, WordsWrapWholeAndParagraphsAlign) {
  struct Row {
    const char16_t* contents;
    double width;
    int attachment;
    std::vector<double> xs;
    std::vector<int> lines;
  };
  const Row rows[] = {
      {u"AB CD", 4.0, 1, {0, 1, 0, 1}, {1, 1, 2, 2}},
      {u"AB CD", 0.0, 1, {0, 1, 3, 4}, {1, 1, 1, 1}},
      // Six letters in a line of four: the fifth starts the second line, then "GH" moves whole.
      {u"ABCDEF GH", 4.0, 1, {0, 1, 2, 3, 0, 1, 0, 1}, {1, 1, 1, 1, 2, 2, 3, 3}},
      {u"\\pxqr;AB", 10.0, 1, {8, 9}, {1, 1}},
      // Trailing spaces take no room in a right-aligned line.
      {u"\\pxqr;AB   ", 10.0, 1, {8, 9}, {1, 1}},
      {u"\\pxqc;AB", 10.0, 1, {4, 5}, {1, 1}},
      {u"\\pxql;AB", 10.0, 3, {-10, -9}, {1, 1}},
      {u"\\pxqc;AB", 10.0, 3, {-6, -5}, {1, 1}},
      {u"AB", 10.0, 2, {-1, 0}, {1, 1}},
      // Without a wrap width the column is the widest line.
      {u"\\pxqr;ABCD\\PE", 0.0, 1, {0, 1, 2, 3, 3}, {1, 1, 1, 1, 2}},
      {u"\\pxqj;AA BB CC", 6.0, 1, {0, 1, 4, 5, 0, 1}, {1, 1, 1, 1, 2, 2}},
      // A distributed line widens its two gaps by half a unit each, a justified last line not at all.
      {u"\\pxqd;AA B C", 7.0, 1, {0, 1, 3.5, 6}, {1, 1, 1, 1}},
      {u"\\pxqj;AA B C", 7.0, 1, {0, 1, 3, 5}, {1, 1, 1, 1}},
      // Indents still apply inside an extended code.
      {u"\\pxi1,l2,qr;AB", 10.0, 1, {8, 9}, {1, 1}},
      {u"\\pxi1,l2;AB", 10.0, 1, {3, 4}, {1, 1}},
  };
  const double p = 5.0 / 3.0;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&row - rows));
    Layout layout(row.contents, row.width, row.attachment);
    std::vector<double> xs;
    std::vector<int> lines;
    for (const KcDbMTextFragment& f : layout.run()) {
      if (CString(f.text).Trim(u' ').IsEmpty()) {
        continue;
      }
      xs.push_back(f.location.x);
      lines.push_back(1 + static_cast<int>(std::lround((-1.0 - f.location.y) / p)));
    }
    ASSERT_EQ(xs.size(), row.xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
      EXPECT_NEAR(xs[i], row.xs[i], kTol) << i;
      EXPECT_EQ(lines[i], row.lines[i]) << i;
    }
  }
  // An alignment code without the extended form's letter order still sets nothing else.
  MTextRunLists lists;
  runsOf(u"A\\pxqj,t3;B", lists);
  ASSERT_EQ(lists.paragraphFormats.size(), 2u);
  EXPECT_EQ(lists.paragraphFormats[1].alignment, MTextParagraphFormat::kAlignJustified);
  ASSERT_EQ(lists.paragraphFormats[1].tabCount, 1);
  EXPECT_DOUBLE_EQ(lists.paragraphFormats[1].tabs[0], 3.0);
}

TEST(MTextLayoutTest, AttachmentSpacingStyleAndDirection) {
  // Middle centre: two lines of widths 2 and 1; total height 5/3 + 1.
  Layout middle(u"AB\\PC", 0.0, 5);
  auto& m = middle.run();
  ASSERT_EQ(m.size(), 3u);
  const double total = 5.0 / 3.0 + 1.0;
  EXPECT_NEAR(m[0].location.y, total / 2.0 - 1.0, kTol);
  EXPECT_NEAR(m[0].location.x, -1.0, kTol);
  EXPECT_NEAR(m[2].location.x, -0.5, kTol);
  EXPECT_NEAR(m[2].location.y, total / 2.0 - 5.0 / 3.0 - 1.0, kTol);

  // Exact spacing: non-last lines 1.5 T apart.
  Layout exact(u"A\\PB\\PC");
  exact.in.lineSpacingStyle = 2;
  auto& e = exact.run();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_NEAR(e[0].location.y - e[1].location.y, 1.5, kTol);

  // Turned by 90 degrees and moved: pen (2, 0) lands at location + (0, 2).
  Layout turned(u"ABC");
  turned.in.direction = KcGeVector3d(0, 1, 0);
  turned.in.location = KcGePoint3d(5, 7, 0);
  auto& t = turned.run();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_NEAR(t[2].location.x, 5.0 + 1.0, kTol);  // one text height below the top, along -x after the turn
  EXPECT_NEAR(t[2].location.y, 7.0 + 2.0, kTol);
}

// Vertical text runs down a column; a paragraph break starts the next column to the right.
TEST(MTextLayoutTest, VerticalTextRunsDownColumns) {
  Layout layout(u"AB\\PC");
  layout.in.initial.vertical = 1;
  auto& f = layout.run();
  ASSERT_EQ(f.size(), 3u);
  EXPECT_NEAR(f[0].location.x, f[1].location.x, kTol);
  EXPECT_NEAR(f[0].location.y - f[1].location.y, 1.0, kTol);
  EXPECT_GT(f[2].location.x, f[0].location.x);
  EXPECT_NEAR(f[2].location.y, f[0].location.y, kTol);
}

TEST(MTextLayoutTest, ColoursAndUnderlines) {
  Layout layout(u"A\\C256;B\\C0;C\\C1;D\\c65280;E\\LF");
  auto& f = layout.run();
  ASSERT_EQ(f.size(), 6u);
  EXPECT_TRUE(f[0].color.isByLayer());
  EXPECT_TRUE(f[1].color.isByLayer());
  EXPECT_TRUE(f[2].color.isByBlock());
  EXPECT_TRUE(f[3].color.isByColor());
  EXPECT_EQ(f[3].color.colorIndex(), 1);
  EXPECT_TRUE(f[4].color.isByColor());
  EXPECT_EQ(f[4].color.green(), 255);
  EXPECT_EQ(f[4].color.red(), 0);
  EXPECT_FALSE(f[4].underlined);
  ASSERT_TRUE(f[5].underlined);
  // 0.2 line heights below the baseline, as long as the advance.
  EXPECT_NEAR(f[5].underlineStart.y, f[5].location.y - 0.2, kTol);
  EXPECT_NEAR(f[5].underlineEnd.x - f[5].underlineStart.x, 1.0, kTol);

  Layout over(u"\\OA");
  auto& o = over.run();
  ASSERT_EQ(o.size(), 1u);
  EXPECT_TRUE(o[0].overlined);
  EXPECT_TRUE(o[0].overlineStart.isEqualTo(KcGePoint3d::kOrigin));
}

TEST(MTextLayoutTest, NoRunsAndABusyBuffer) {
  Layout empty(u"\\P\\P");
  EXPECT_TRUE(empty.run().empty());
  EXPECT_EQ(empty.result, -3);

  KvTempMemoryBuffer* pool = Kv::GetTempMemoryBuffer();
  ASSERT_NE(pool->GetUseRight(0x8000), nullptr);
  Layout refused(u"ABC");
  EXPECT_TRUE(refused.run().empty());
  EXPECT_EQ(refused.result, 0);
  pool->FreeUseRight();
  Layout granted(u"ABC");
  EXPECT_EQ(granted.run().size(), 3u);
}
