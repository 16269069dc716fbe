// Shape fonts: the reader and the shape-byte decoder over synthetic fonts, the manager's look-up and
// fallback, big fonts, and the reader's answers to damaged files.
#include "kernel/fonts/KvShxFilesManage.h"

#include "base/KvConstants.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/testkit/KvShxTestFontWriter.h"
#include "kernel/testkit/KvTestKernel.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxpath.h"

#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

using kvtest::FsPath;

std::string Num(double v) {
  if (std::fabs(v) < 5e-5) {
    v = 0.0;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

//! The strokes and advance of a glyph as text: "run (x,y) (x,y); arc (cx,cy) r a0..a1; adv (x,y)".
std::string Dump(const KvShxGlyph* glyph) {
  if (!glyph) {
    return "none";
  }
  std::string out;
  for (const KvShxNode& node : glyph->nodes) {
    if (node.kind == KvShxNode::kRun) {
      out += "run";
      for (int32_t i = 0; i < node.count; ++i) {
        const KvShxPoint& p = glyph->pts[static_cast<size_t>(node.first + i)];
        out += " (" + Num(p.x) + "," + Num(p.y) + ")";
      }
    } else {
      out +=
          "arc (" + Num(node.cx) + "," + Num(node.cy) + ") " + Num(node.r) + " " + Num(node.a0) + ".." + Num(node.a1);
    }
    out += "; ";
  }
  return out + "adv (" + Num(glyph->advanceX) + "," + Num(glyph->advanceY) + ")";
}

//! Code 11 (56, 28, 0, 3, 012): radius 3 from 56/256 into octant 1, two octants counter-clockwise,
//! ending 28/256 into the last one; the pen is on the arc at its start.
std::string FractionalArc(double pi) {
  const double a0 = pi / 4 + 56.0 / 256 * pi / 4, a1 = pi / 2 + 28.0 / 256 * pi / 4;
  const double cx = -3 * std::cos(a0), cy = -3 * std::sin(a0);
  return "arc (" + Num(cx) + "," + Num(cy) + ") 3 " + Num(a0) + ".." + Num(a1) + "; adv (" +
         Num(cx + 3 * std::cos(a1)) + "," + Num(cy + 3 * std::sin(a1)) + ")";
}

}  // namespace

//! Each test gets a font folder of its own, set as the kernel's font folder.
class ShxFonts : public KvTestKernel {
 protected:
  void SetUp() override {
    KvTestKernel::SetUp();
    m_folder = KvT::GetTmpFileNameEx(u"KvShxDir");
    std::filesystem::create_directories(FsPath(m_folder));
    Kv::SetShxFileDir(m_folder);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(FsPath(m_folder), ignored);
    KvTestKernel::TearDown();
  }

  CString PathOf(const char16_t* name) const { return m_folder + u"\\" + name; }
  void Write(const char16_t* name, const KvShxTestFontWriter& font) const { ASSERT_TRUE(font.Write(PathOf(name))); }
  void WriteBytes(const char16_t* name, const Bytes& bytes) const {
    ASSERT_TRUE(KvShxTestFontWriter::WriteBytes(PathOf(name), bytes));
  }
  //! A text font holding one shape (number 'X') made of `bytes`, loaded under a fresh name.
  long OneShapeFont(const Bytes& bytes, KvShxTestFontWriter::Kind kind = KvShxTestFontWriter::kTextFont) {
    KvShxTestFontWriter font(kind);
    font.SetFont("one", 10, 2);
    font.AddShape('X', "X", bytes);
    font.AddShape('A', "A", {0x44, 0x40, 0x4C, 0x48, 0x02, 0x60});
    CString name;
    name.Format(u"one%d.shx", ++m_count);
    Write(name.GetString(), font);
    return Kv::ShxFilesManager()->GetIdForShxFileName(name.GetString());
  }

  KvShxFilesManage* Fonts() const { return Kv::ShxFilesManager(); }

  CString m_folder;
  int m_count = 0;
};

TEST_F(ShxFonts, TwoShapeFontGivesItsStrokesAndWidths) {
  Write(u"two.shx", KvShxTestFontWriter::TwoShapeFont());
  bool failed = true;
  const long id = Fonts()->GetIdForShxFileName(u"two", &failed);
  ASSERT_NE(id, KvShxFilesManage::kInvalidShxId);
  EXPECT_FALSE(failed);
  EXPECT_EQ(Fonts()->GetIdForShxFileName(u"TWO.Shx"), id);  // a loaded font answers to any spelling
  int fmt = -1;
  ASSERT_TRUE(Fonts()->GetShxFileFormat(id, fmt));
  EXPECT_EQ(fmt, KvShxFilesManage::kTextFont);
  double p1 = 0, p2 = 0, p3 = 0;
  ASSERT_TRUE(Fonts()->GetShxFileParam(id, p1, p2, p3));
  EXPECT_EQ(p1, 8.0);
  EXPECT_EQ(p2, 2.0);
  EXPECT_EQ(p3, 1.0);

  EXPECT_EQ(Dump(Fonts()->GetGlyph(id, 'A', false)), "run (0,0) (0,4) (4,4) (4,0) (0,0); adv (6,0)");
  // The half circle over the top, stored counter-clockwise from its end.
  EXPECT_EQ(Dump(Fonts()->GetGlyph(id, 'B', false)), "arc (2,0) 2 0..3.142; adv (6,0)");
  EXPECT_EQ(Fonts()->GetGlyph(id, 'C', false), nullptr);

  // Advances scale with size / height-above and with the width factor; a character the font lacks
  // advances half the size.
  EXPECT_DOUBLE_EQ(Fonts()->ComputeShxTextWidth("AB", id, 0, 8.0, 1.0, true), 12.0);
  EXPECT_DOUBLE_EQ(Fonts()->ComputeShxTextWidth("AB", id, 0, 4.0, 1.0, true), 6.0);
  EXPECT_DOUBLE_EQ(Fonts()->ComputeShxTextWidth("ABBA", id, 0, 2.0, 0.5, true), 3.0);
  EXPECT_DOUBLE_EQ(Fonts()->ComputeShxTextWidth("AzB", id, 0, 8.0, 1.0, true), 16.0);
  EXPECT_EQ(Fonts()->ComputeShxTextWidth("", id, 0, 8.0, 1.0, true), 0.0);
}

TEST_F(ShxFonts, EveryShapeByteCodeDecodesAsWritten) {
  const double pi = KvConst::kPi;
  const std::string half = Num(pi / 2);
  struct Case {
    const char* name;
    Bytes bytes;
    bool vertical;
    std::string expected;
  };
  const Case cases[] = {
      // The sixteen directions lie on a square's sides.
      {"vectors 0-3", {0x10, 0x11, 0x12, 0x13}, false, "run (0,0) (1,0) (2,0.5) (3,1.5) (3.5,2.5); adv (3.5,2.5)"},
      {"vectors 4-7", {0x14, 0x15, 0x16, 0x17}, false, "run (0,0) (0,1) (-0.5,2) (-1.5,3) (-2.5,3.5); adv (-2.5,3.5)"},
      {"vectors 8-B",
       {0x18, 0x19, 0x1A, 0x1B},
       false,
       "run (0,0) (-1,0) (-2,-0.5) (-3,-1.5) (-3.5,-2.5); adv (-3.5,-2.5)"},
      {"vectors C-F", {0x1C, 0x1D, 0x1E, 0x1F}, false, "run (0,0) (0,-1) (0.5,-2) (1.5,-3) (2.5,-3.5); adv (2.5,-3.5)"},
      {"vector length", {0xF0}, false, "run (0,0) (15,0); adv (15,0)"},
      {"pen up and down", {0x02, 0x10, 0x01, 0x10}, false, "run (1,0) (2,0); adv (2,0)"},
      {"scale multiply then divide",
       {0x04, 0x03, 0x10, 0x03, 0x06, 0x10},
       false,
       "run (0,0) (3,0) (3.5,0); adv (3.5,0)"},
      {"push and pop", {0x05, 0x14, 0x06, 0x10}, false, "run (0,0) (0,1); run (0,0) (1,0); adv (1,0)"},
      {"one displacement", {0x08, 0x03, 0xFE}, false, "run (0,0) (3,-2); adv (3,-2)"},
      {"displacements to (0,0)",
       {0x09, 0x01, 0x01, 0x02, 0xFF, 0x00, 0x00, 0x10},
       false,
       "run (0,0) (1,1) (3,0) (4,0); adv (4,0)"},
      {"octant arc counter-clockwise", {0x0A, 0x02, 0x04}, false, "arc (-2,0) 2 0.." + Num(pi) + "; adv (-4,0)"},
      {"octant arc clockwise", {0x0A, 0x02, 0xC4}, false, "arc (2,0) 2 0.." + Num(pi) + "; adv (4,0)"},
      {"octant arc full turn", {0x0A, 0x01, 0x80}, false, "arc (-1,0) 1 0.." + Num(2 * pi) + "; adv (0,0)"},
      {"octant arc from octant 2",
       {0x0A, 0x01, 0x22},
       false,
       "arc (0,-1) 1 " + half + ".." + Num(pi) + "; adv (-1,-1)"},
      {"fractional arc", {0x0B, 0x38, 0x1C, 0x00, 0x03, 0x12}, false, FractionalArc(pi)},
      {"bulge arc", {0x0C, 0x04, 0x00, 0x7F}, false, "arc (2,0) 2 " + Num(pi) + ".." + Num(2 * pi) + "; adv (4,0)"},
      {"bulge arc clockwise", {0x0C, 0x04, 0x00, 0x81}, false, "arc (2,0) 2 0.." + Num(pi) + "; adv (4,0)"},
      {"bulge zero is a line", {0x0C, 0x00, 0x03, 0x00}, false, "run (0,0) (0,3); adv (0,3)"},
      {"bulge arcs to (0,0)",
       {0x0D, 0x04, 0x00, 0x7F, 0x04, 0x00, 0x00, 0x00, 0x00, 0x10},
       false,
       "arc (2,0) 2 " + Num(pi) + ".." + Num(2 * pi) + "; run (4,0) (8,0) (9,0); adv (9,0)"},
      {"sub-shape shares the pen",
       {0x10, 0x07, 'A', 0x10},
       false,
       "run (0,0) (1,0) (1,4) (5,4) (5,0) (1,0); adv (8,0)"},  // A leaves the pen up
      {"pen up at the arc moves without drawing",
       {0x02, 0x0A, 0x02, 0x04, 0x01, 0x10},
       false,
       "run (-4,0) (-3,0); adv (-3,0)"},
      {"vertical-only skipped", {0x0E, 0x14, 0x10}, false, "run (0,0) (1,0); adv (1,0)"},
      {"vertical-only run", {0x0E, 0x14, 0x10}, true, "run (0,0) (0,1) (1,1); adv (1,1)"},
      {"vertical-only skips operands",
       {0x0E, 0x08, 0x05, 0x05, 0x0E, 0x09, 0x01, 0x01, 0x00, 0x00, 0x10},
       false,
       "run (0,0) (1,0); adv (1,0)"},
      {"end of shape stops", {0x10, 0x00, 0x10}, false, "run (0,0) (1,0); adv (1,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long id = OneShapeFont(c.bytes);
    ASSERT_NE(id, 0);
    EXPECT_EQ(Dump(Fonts()->GetGlyph(id, 'X', c.vertical)), c.expected);
  }
}

TEST_F(ShxFonts, ArcsPassThroughThePointsTheyJoin) {
  // Independent of the decoder's own formulas: every arc starts where the pen was and ends where the
  // next command starts, and every stroke point lies on its arc.
  const Bytes shapes[] = {{0x0A, 0x05, 0x37},
                          {0x0B, 0x10, 0xF0, 0x00, 0x07, 0xA3},
                          {0x0C, 0x05, 0xFD, 0x33},
                          {0x0D, 0xFB, 0x02, 0x90, 0x03, 0x03, 0x7F, 0x00, 0x00}};
  for (const Bytes& bytes : shapes) {
    Bytes drawn = {0x23};  // a short line first: the arc starts at its end
    drawn.insert(drawn.end(), bytes.begin(), bytes.end());
    drawn.push_back(0x01);
    const long id = OneShapeFont(drawn);
    const KvShxGlyph* g = Fonts()->GetGlyph(id, 'X', false);
    ASSERT_NE(g, nullptr);
    double x = 1.0, y = 2.0;  // end of the line 0x23 (length 2, direction 3)
    for (const KvShxNode& node : g->nodes) {
      if (node.kind != KvShxNode::kArc) {
        continue;
      }
      const double sx = node.cx + node.r * std::cos(node.a0), sy = node.cy + node.r * std::sin(node.a0);
      const double ex = node.cx + node.r * std::cos(node.a1), ey = node.cy + node.r * std::sin(node.a1);
      // The pen is at one end and moves to the other.
      const bool fromStart = std::hypot(sx - x, sy - y) < 1e-9;
      const bool fromEnd = std::hypot(ex - x, ey - y) < 1e-9;
      EXPECT_TRUE(fromStart || fromEnd) << Dump(g);
      x = fromStart ? ex : sx;
      y = fromStart ? ey : sy;
    }
    EXPECT_NEAR(g->advanceX, x, 1e-9) << Dump(g);
    EXPECT_NEAR(g->advanceY, y, 1e-9) << Dump(g);
  }
}

TEST_F(ShxFonts, DamagedShapesStopCleanly) {
  struct Case {
    const char* name;
    Bytes bytes;
    uint32_t problem;
    std::string expected;
  };
  const Case cases[] = {
      {"calls itself", {0x10, 0x07, 'X', 0x10}, kShxRecursion, "run (0,0) (1,0) (2,0); adv (2,0)"},
      {"missing sub-shape", {0x07, 'Q', 0x10}, kShxMissingSubShape, "run (0,0) (1,0); adv (1,0)"},
      {"operands past the end", {0x10, 0x0B, 0x01}, kShxTruncated, "run (0,0) (1,0); adv (1,0)"},
      {"unterminated displacements", {0x10, 0x09, 0x01, 0x01, 0x02}, kShxTruncated, "run (0,0) (1,0); adv (1,0)"},
      {"scale by zero", {0x04, 0x00, 0x10}, kShxBadScale, "run (0,0) (1,0); adv (1,0)"},
      {"pop from empty stack", {0x06, 0x10}, kShxStack, "run (0,0) (1,0); adv (1,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long id = OneShapeFont(c.bytes);
    const KvShxGlyph* g = Fonts()->GetGlyph(id, 'X', false);
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g->problems & c.problem, 0u);
    EXPECT_EQ(Dump(g), c.expected);
  }

  // Two shapes calling each other, and sixteen shapes each calling the next sixteen times (16^16
  // calls): both end, the second by the budget.
  KvShxTestFontWriter font(KvShxTestFontWriter::kTextFont);
  font.SetFont("loops", 10, 2);
  font.AddShape('P', "P", {0x10, 0x07, 'Q'});
  font.AddShape('Q', "Q", {0x14, 0x07, 'P'});
  for (uint8_t level = 0; level < 16; ++level) {
    Bytes fan;
    for (int i = 0; i < 16; ++i) {
      fan.push_back(0x07);
      fan.push_back(static_cast<uint8_t>('a' + level + 1));
    }
    font.AddShape(static_cast<uint16_t>('a' + level), "fan", fan);
  }
  font.AddShape('a' + 16, "leaf", {0x10});
  font.AddShape('G', "G", {0x07, 'a', 0x10});
  Write(u"loops.shx", font);
  const long id = Fonts()->GetIdForShxFileName(u"loops");
  const KvShxGlyph* p = Fonts()->GetGlyph(id, 'P', false);
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p->problems & kShxRecursion, 0u);
  EXPECT_EQ(Dump(p), "run (0,0) (1,0) (1,1); adv (1,1)");
  const KvShxGlyph* g = Fonts()->GetGlyph(id, 'G', false);
  ASSERT_NE(g, nullptr);
  EXPECT_NE(g->problems & kShxBudget, 0u);
  EXPECT_LE(g->pts.size(), 200001u);
}

TEST_F(ShxFonts, DamagedFilesAreRefusedOrReadWithinTheirBytes) {
  KvShxTestFontWriter text = KvShxTestFontWriter::TwoShapeFont();
  KvShxTestFontWriter big(KvShxTestFontWriter::kBigFont);
  big.SetFont("big", 10, 2, 0, 12);
  big.AddEscapeRange(0xB0, 0xF7);
  big.AddShape(0xD6D0, "zhong", {0x44, 0x4C, 0x02, 0xC0});
  KvShxTestFontWriter uni(KvShxTestFontWriter::kUnicodeFont);
  uni.SetFont("uni", 8, 2);
  uni.AddShape(0x4E2D, "zhong", {0x44, 0x07, 0x00, 'A'});
  uni.AddShape('A', "A", {0x80});
  int accepted = 0;
  for (const Bytes& whole : {text.Bytes(), big.Bytes(), uni.Bytes()}) {
    // Every prefix, and the whole file with each byte in turn set to 0xFF: refused, or read with
    // every shape decodable.
    for (size_t variant = 0; variant <= 2 * whole.size(); ++variant) {
      {
        Bytes bytes = whole;
        if (variant <= whole.size()) {
          bytes.resize(variant);
        } else {
          bytes[variant - whole.size() - 1] = 0xFF;
        }
        WriteBytes(u"damaged.shx", bytes);
        const long id = Fonts()->ReLoadShxFile(u"damaged.shx");
        if (id == 0) {
          continue;
        }
        ++accepted;
        for (int code : {int('A'), int('B'), 0xD6D0, 0x4E2D}) {
          const KvShxGlyph* g = Fonts()->GetGlyph(id, code, false);
          if (!g) {
            continue;
          }
          for (const KvShxNode& node : g->nodes) {
            ASSERT_LE(static_cast<size_t>(node.first) + static_cast<size_t>(node.count), g->pts.size());
          }
        }
      }
    }
  }
  EXPECT_GT(accepted, 0);
}

TEST_F(ShxFonts, BigFontCarriesDoubleByteCharacters) {
  Write(u"two.shx", KvShxTestFontWriter::TwoShapeFont());
  KvShxTestFontWriter big(KvShxTestFontWriter::kBigFont);
  big.SetFont("big", 10, 2, 0, 12);
  big.AddEscapeRange(0xB0, 0xF7);
  // U+4E2D is D6D0 and U+6587 is CEC4 in code page 936; both advance one cell of 12.
  big.AddShape(0xD6D0, "zhong", {0x44, 0x4C, 0x02, 0xC0});
  big.AddShape(0xCEC4, "wen", {0x02, 0xC0});
  Write(u"big.shx", big);
  const long text = Fonts()->GetIdForShxFileName(u"two");
  const long bigId = Fonts()->LoadShxFile(u"big", true, false);
  ASSERT_NE(bigId, 0);
  EXPECT_EQ(Fonts()->GetShxFileFormat2(CString(u"big.shx")), KvShxFilesManage::kBigFont);
  double p1 = 0, p2 = 0, p3 = 0;
  ASSERT_TRUE(Fonts()->GetShxFileParam(bigId, p1, p2, p3));
  EXPECT_EQ(p1, 10.0);
  EXPECT_EQ(p2, 2.0);
  EXPECT_DOUBLE_EQ(p3, 1.2);

  const CStringA bytes = afx::ToMulti(CString(u"中文AB"), 936);
  ASSERT_EQ(bytes.GetLength(), 6);
  EXPECT_EQ(Fonts()->GetCharCode(bytes.GetString()), 2);
  EXPECT_EQ(Fonts()->GetCharCode(bytes.GetString() + 4), 1);
  EXPECT_EQ(Fonts()->GetCharCode(""), 0);
  EXPECT_EQ(Fonts()->GetCharCode("\xD6"), 1);  // a lead byte without its trail byte
  // Two cells of p3 · size, then "AB" at 6/8 of the size each.
  const double size = 5.0;
  EXPECT_DOUBLE_EQ(Fonts()->ComputeShxTextWidth(bytes.GetString(), text, bigId, size, 1.0, true),
                   2 * p3 * size + 2 * 6.0 / 8.0 * size);
  // Without a big font (nor the default one) the shape fonts cannot draw it: the whole text is measured
  // in the substitute outline face, whatever its text font.
  const double substituted = Fonts()->ComputeShxTextWidth(bytes.GetString(), text, 0, size, 1.0, true);
  EXPECT_GT(substituted, 0.0);
  EXPECT_DOUBLE_EQ(substituted, Fonts()->ComputeShxTextWidth(bytes.GetString(), 0, 0, size, 1.0, true));
}

TEST_F(ShxFonts, UnicodeFontIsIndexedByCharacter) {
  KvShxTestFontWriter uni(KvShxTestFontWriter::kUnicodeFont);
  uni.SetFont("uni", 8, 2);
  // A 16-bit sub-shape number follows code 7 in a unicode font.
  uni.AddShape(0x4E2D, "zhong", {0x44, 0x07, 0x00, 'A'});
  uni.AddShape('A', "A", {0x80});
  Write(u"uni.shx", uni);
  const long id = Fonts()->GetIdForShxFileName(u"uni");
  ASSERT_NE(id, 0);
  EXPECT_EQ(Fonts()->GetFormat(id), KvShxFilesManage::kUnicodeFont);
  EXPECT_EQ(Dump(Fonts()->GetGlyph(id, 0x4E2D, false)), "run (0,0) (0,4) (8,4); adv (8,4)");
  const CStringA bytes = afx::ToMulti(CString(u"中A"), 936);
  EXPECT_DOUBLE_EQ(Fonts()->ComputeShxTextWidth(bytes.GetString(), id, 0, 4.0, 1.0, true), 8.0);
}

TEST_F(ShxFonts, MissingFontsFallBackToTheDefaults) {
  // No symbol file: its id is 0 (the linetype that needs it is not made).
  bool failed = false;
  EXPECT_EQ(Fonts()->GetIdForShxFileName(u"ltypeshp.shx", &failed), KvShxFilesManage::kInvalidShxId);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(Fonts()->IsHaveShxFile(u"ltypeshp"));
  EXPECT_EQ(Fonts()->GetDefSamplexTxtShx(), KvShxFilesManage::kInvalidShxId);
  char* msg = nullptr;
  EXPECT_EQ(Fonts()->LoadShxFile(u"gone.shx", false, true, &msg), KvShxFilesManage::kInvalidShxId);
  EXPECT_EQ(msg, nullptr);

  KvShxTestFontWriter symbols(KvShxTestFontWriter::kShapeFile);
  symbols.AddShape(133, "S133", {0x44, 0x40});
  Write(u"ltypeshp.shx", symbols);
  Write(u"txt.shx", KvShxTestFontWriter::TwoShapeFont());
  Kv::SetShxFileDir(m_folder);  // the folder changed: look again
  EXPECT_TRUE(Fonts()->IsHaveShxFile(u"ltypeshp"));
  // A path that is not there does not hide a file of that name that comes to the font folder later.
  EXPECT_EQ(Fonts()->GetIdForShxFileName(PathOf(u"nowhere\\extra.shx").GetString()), 0);
  Write(u"extra.shx", KvShxTestFontWriter::TwoShapeFont());
  EXPECT_NE(Fonts()->GetIdForShxFileName(u"extra"), 0);
  // A file missing from every folder is found once the search path leads to it.
  EXPECT_EQ(Fonts()->GetIdForShxFileName(u"later"), 0);
  const CString other = KvT::GetTmpFileNameEx(u"KvShxOther");
  std::filesystem::create_directories(FsPath(other));
  ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(other + u"\\later.shx"));
  EXPECT_EQ(Fonts()->GetIdForShxFileName(u"later"), 0);
  Kv::SetSearchPath(other);
  EXPECT_NE(Fonts()->GetIdForShxFileName(u"later"), 0);
  std::error_code ignored;
  std::filesystem::remove_all(FsPath(other), ignored);
  const long shapes = Fonts()->GetIdForShxFileName(u"ltypeshp.shx", &failed);
  ASSERT_NE(shapes, KvShxFilesManage::kInvalidShxId);
  EXPECT_FALSE(failed);
  EXPECT_EQ(Fonts()->GetFormat(shapes), KvShxFilesManage::kShapeFile);
  EXPECT_EQ(Fonts()->GetQwmFormSymbolName(shapes, u"s133"), 133);
  EXPECT_EQ(Fonts()->GetQwmFormSymbolName(shapes, u"S134"), 0);
  double p1 = 0, p2 = 0, p3 = 0;
  ASSERT_TRUE(Fonts()->GetShxFileParam(shapes, p1, p2, p3));
  EXPECT_EQ(p1, 1.0);
  EXPECT_EQ(p2, 0.0);
  EXPECT_EQ(p3, 1.0);

  // A missing font falls back to the default text font, with the message in the system code page.
  const long def = Fonts()->GetDefSamplexTxtShx();
  ASSERT_NE(def, KvShxFilesManage::kInvalidShxId);
  EXPECT_EQ(Fonts()->LoadShxFile(u"gone.shx", false, true, &msg), def);
  ASSERT_NE(msg, nullptr);
  const CString text = afx::ToWide(msg, -1, Kv::SystemCodePage());
  std::free(msg);
  EXPECT_NE(text.Find(u"gone.shx"), -1);
  EXPECT_NE(text.Find(u"txt.shx"), -1);
  EXPECT_EQ(Fonts()->LoadShxFile(u"gone.shx", false, false), KvShxFilesManage::kInvalidShxId);
  std::vector<CString> names;
  ASSERT_TRUE(Fonts()->GetLoadFailedShxFile(names));
  EXPECT_NE(std::find(names.begin(), names.end(), CString(u"gone.shx")), names.end());
  ASSERT_TRUE(Fonts()->GetAllShxFile(names));
  EXPECT_EQ(names.size(), 4u);  // the symbol file, "extra", "later" and "txt"
  // Another default stands in from then on; one that cannot be loaded is reported.
  EXPECT_TRUE(Kv::SetDefaultText(u"ltypeshp.shx"));
  EXPECT_EQ(Fonts()->LoadShxFile(u"gone.shx"), shapes);
  EXPECT_FALSE(Kv::SetDefaultBigText(u"nobig.shx"));
  EXPECT_EQ(Fonts()->LoadShxFile(u"gone.shx", true), KvShxFilesManage::kInvalidShxId);
  EXPECT_FALSE(Kv::IsDownLoadFont());
  EXPECT_TRUE(Kv::ShxWebsiteAddress2().IsEmpty());
  // Fonts found in the extra folders are reported by their path there.
  EXPECT_TRUE(Kv::getExtShxPath(u"txt").IsEmpty());
  Fonts()->AddExtShxPath(m_folder);
  EXPECT_FALSE(Kv::getExtShxPath(u"txt").IsEmpty());
}

TEST_F(ShxFonts, GlyphsAreDecodedOncePerFont) {
  Write(u"two.shx", KvShxTestFontWriter::TwoShapeFont());
  const long id = Fonts()->GetIdForShxFileName(u"two");
  const KvShxGlyph* first = Fonts()->GetGlyph(id, 'A', false);
  EXPECT_EQ(Fonts()->GetGlyph(id, 'A', false), first);
  const std::string before = Dump(first);
  Fonts()->ClearGlyphCaches();
  EXPECT_EQ(Dump(Fonts()->GetGlyph(id, 'A', false)), before);
  // A reload reads the file again under the same id.
  KvShxTestFontWriter changed(KvShxTestFontWriter::kTextFont);
  changed.SetFont("changed", 8, 2);
  changed.AddShape('A', "A", {0x10});
  Write(u"two.shx", changed);
  EXPECT_EQ(Fonts()->ReLoadShxFile(u"two"), id);
  EXPECT_EQ(Dump(Fonts()->GetGlyph(id, 'A', false)), "run (0,0) (1,0); adv (1,0)");
}
