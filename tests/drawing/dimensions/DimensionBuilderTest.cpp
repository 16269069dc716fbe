// The dimension block builder: what each kind of dimension puts into its block. The drawing's text
// style uses the synthetic shape font of the text tests, so a text's size is known; expected
// positions are worked out here from the definition points, the variables and the measured text
// box (extension lines, dimension line pieces, arrow tips, text place), not taken from the builder.
#include "tests/drawing/entities/TextFixture.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDb3PointAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbArcDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbOrdinateDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRadialDimensionLarge.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/dimensions/KvDimBlockBuilder.h"
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "base/KvConstants.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using KvConst::kPi;

struct Seg {
  KcGePoint3d a, b;
};

//! What a dimension block holds, by kind.
struct Inventory {
  std::vector<Seg> lines;
  std::vector<KcGePoint3d> points;
  std::vector<std::vector<KcGePoint3d>> solids;
  struct Ref {
    KcGePoint3d position;
    double rotation;
    double scale;
    CString name;
  };
  std::vector<Ref> refs;
  struct Text {
    KcGePoint3d location;
    double rotation;
    double height;
    CString contents;
  };
  std::vector<Text> texts;
  struct Arc {
    KcGePoint3d centre;
    double radius, start, end;
  };
  std::vector<Arc> arcs;
  int count = 0;
};

bool closeTo(const KcGePoint3d& p, double x, double y, double tol = 1e-7) {
  return std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol;
}

//! The line from (x0, y0) to (x1, y1), in either direction, is in the list.
bool hasLine(const std::vector<Seg>& lines, double x0, double y0, double x1, double y1, double tol = 1e-7) {
  return std::any_of(lines.begin(), lines.end(), [&](const Seg& s) {
    return (closeTo(s.a, x0, y0, tol) && closeTo(s.b, x1, y1, tol)) ||
           (closeTo(s.a, x1, y1, tol) && closeTo(s.b, x0, y0, tol));
  });
}

::testing::AssertionResult noLineTwice(const std::vector<Seg>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const Seg& a = lines[i];
      const Seg& b = lines[j];
      if ((a.a.isEqualTo(b.a) && a.b.isEqualTo(b.b)) || (a.a.isEqualTo(b.b) && a.b.isEqualTo(b.a))) {
        return ::testing::AssertionFailure()
               << "line (" << a.a.x << "," << a.a.y << ")-(" << a.b.x << "," << a.b.y << ") twice";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

struct StyleVars {
  double asz = 0.25, exo = 0.0625, exe = 0.18, gap = 0.1, txt = 1.0, tsz = 0.0, cen = 0.09;
  int tad = 0, tih = 0, toh = 0, tix = 0, soxd = 0, atfit = 3, tofl = 0, se1 = 0, se2 = 0, sd1 = 0, sd2 = 0;
  int dec = 2;
  int tmove = 0;
  int just = 0;
  double dli = 0.38;
  const XCHAR* blk = nullptr;
};

class DimensionBuilderTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    m_previous = KvDimBlockBuilder::setFactory(&MakeDimensions::makeBuilder);
  }
  void TearDown() override {
    KvDimBlockBuilder::setFactory(m_previous);
    TextFixture::TearDown();
  }

  KcDbObjectId makeStyle(const StyleVars& v) {
    auto* style = new KcDbDimStyleTableRecord();
    CString name;
    name.Format(u"S%d", ++m_styles);
    style->setName(name.GetString());
    style->setDimasz(v.asz);
    style->setDimexo(v.exo);
    style->setDimexe(v.exe);
    style->setDimgap(v.gap);
    style->setDimtxt(v.txt);
    style->setDimtsz(v.tsz);
    style->setDimcen(v.cen);
    style->setDimscale(1.0);
    style->setDimtfac(1.0);
    style->setDimlfac(1.0);
    style->setDimtad(v.tad);
    style->setDimtih(v.tih != 0);
    style->setDimtoh(v.toh != 0);
    style->setDimtix(v.tix != 0);
    style->setDimsoxd(v.soxd != 0);
    style->setDimatfit(v.atfit);
    style->setDimtmove(v.tmove);
    style->setDimdli(v.dli);
    style->setDimjust(v.just);
    style->setDimtofl(v.tofl != 0);
    style->setDimse1(v.se1 != 0);
    style->setDimse2(v.se2 != 0);
    style->setDimsd1(v.sd1 != 0);
    style->setDimsd2(v.sd2 != 0);
    style->setDimdec(v.dec);
    style->setDimlunit(2);
    style->setDimaunit(0);
    style->setDimadec(0);
    style->setDimdsep(u'.');
    if (v.blk != nullptr) {
      style->setDimblk(v.blk);
    }
    return kvtest::addTableRecord<KcDbDimStyleTable>(m_db, style);
  }

  //! Appends the dimension, regenerates its block and reads the block back.
  Inventory build(KcDbDimension* dimension) {
    const KcDbObjectId id = append(dimension);
    KcDbObjectPointer<KcDbDimension> open(id, KcDb::kForWrite);
    EXPECT_EQ(open.openStatus(), Kcad::eOk);
    EXPECT_EQ(open->recomputeDimBlock(true), Kcad::eOk);
    m_last = id;
    return read(open->dimBlockId());
  }

  static Inventory read(const KcDbObjectId& blockId) {
    Inventory inv;
    KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForRead);
    if (block.openStatus() != Kcad::eOk) {
      ADD_FAILURE() << "the block does not open";
      return inv;
    }
    KcDbBlockTableRecordIterator* raw = nullptr;
    EXPECT_EQ(block->newIterator(raw, true, true), Kcad::eOk);
    std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step(true, true)) {
      KcDbObjectId eid;
      it->getEntityId(eid);
      KcDbObjectPointer<KcDbEntity> e(eid, KcDb::kForRead);
      ++inv.count;
      if (auto* line = KcDbLine::cast(e.object())) {
        inv.lines.push_back({line->startPoint(), line->endPoint()});
      } else if (auto* point = KcDbPoint::cast(e.object())) {
        inv.points.push_back(point->position());
        EXPECT_EQ(point->layerEx(), CString(u"DEFPOINTS")) << "definition points lie on DEFPOINTS";
      } else if (auto* solid = KcDbSolid::cast(e.object())) {
        std::vector<KcGePoint3d> corners(4);
        for (unsigned short i = 0; i < 4; ++i) solid->getPointAt(i, corners[i]);
        inv.solids.push_back(corners);
      } else if (auto* ref = KcDbBlockReference::cast(e.object())) {
        KcDbObjectPointer<KcDbBlockTableRecord> target(ref->blockTableRecord(), KcDb::kForRead);
        CString name;
        if (target.openStatus() == Kcad::eOk) target->getNameEx(name);
        inv.refs.push_back({ref->position(), ref->rotation(), ref->scaleFactors().sx, name});
      } else if (auto* text = KcDbMText::cast(e.object())) {
        inv.texts.push_back({text->location(), text->rotation(), text->textHeight(), text->contents()});
      } else if (auto* arc = KcDbArc::cast(e.object())) {
        inv.arcs.push_back({arc->center(), arc->radius(), arc->startAngle(), arc->endAngle()});
      }
    }
    return inv;
  }

  //! Width and height of `text` at height `h` in the drawing's style (the block's text box
  //! without its gaps).
  void measure(const XCHAR* text, double h, double& w, double& height) {
    KcDbMText m;
    m.setContents(text);
    m.setTextHeight(h);
    m.setTextStyle(m_db.textstyle());
    KcDbExtents box;
    ASSERT_EQ(m.getGeomExtents(box), Kcad::eOk);
    w = box.maxPoint().x - box.minPoint().x;
    height = box.maxPoint().y - box.minPoint().y;
  }

  KvDimBlockBuilder::Factory m_previous = nullptr;
  KcDbObjectId m_last;
  int m_styles = 0;
};

// A horizontal dimension of length L with its dimension line 5 above the origins and the text "AB"
// (own text): for each set of variables the expected extension lines, dimension line pieces and
// text place, worked out from the rules of the fit.
TEST_F(DimensionBuilderTest, RotatedDimensionPiecesByVariables) {
  double tw = 0.0;
  double th = 0.0;
  measure(u"AB", 1.0, tw, th);
  ASSERT_GT(tw, 0.5);
  struct Case {
    const char* name;
    double L;
    StyleVars v;
    std::function<void(const Inventory&, const StyleVars&, double L, double w0, double h0)> check;
  };
  auto extensionLines = [](const Inventory& inv, const StyleVars& v, double L) {
    EXPECT_TRUE(hasLine(inv.lines, 0, v.exo, 0, 5 + v.exe)) << "first extension line";
    EXPECT_TRUE(hasLine(inv.lines, L, v.exo, L, 5 + v.exe)) << "second extension line";
  };
  const Case cases[] = {
      {"fits, text on the line: the line breaks at the text and stops at the arrows' bases",
       10.0,
       {},
       [&](const Inventory& inv, const StyleVars& v, double L, double w0, double) {
         extensionLines(inv, v, L);
         EXPECT_TRUE(hasLine(inv.lines, v.asz, 5, L / 2 - w0 / 2, 5));
         EXPECT_TRUE(hasLine(inv.lines, L - v.asz, 5, L / 2 + w0 / 2, 5));
         EXPECT_EQ(inv.lines.size(), 4u);
         ASSERT_EQ(inv.texts.size(), 1u);
         EXPECT_TRUE(closeTo(inv.texts[0].location, L / 2, 5));
       }},
      {"DIMEXO and DIMEXE move the extension lines' ends", 10.0,
       [] {
         StyleVars v;
         v.exo = 0.5;
         v.exe = 0.7;
         return v;
       }(),
       [&](const Inventory& inv, const StyleVars& v, double L, double, double) { extensionLines(inv, v, L); }},
      {"DIMTAD 1: the line is whole and the text stands above it by half its box", 10.0,
       [] {
         StyleVars v;
         v.tad = 1;
         return v;
       }(),
       [&](const Inventory& inv, const StyleVars& v, double L, double, double h0) {
         EXPECT_TRUE(hasLine(inv.lines, v.asz, 5, L - v.asz, 5));
         EXPECT_EQ(inv.lines.size(), 3u);
         ASSERT_EQ(inv.texts.size(), 1u);
         EXPECT_TRUE(closeTo(inv.texts[0].location, L / 2, 5 + h0 / 2));
       }},
      {"negative DIMGAP: a frame around the text, lifted by the gap once more", 10.0,
       [] {
         StyleVars v;
         v.tad = 1;
         v.gap = -0.1;
         return v;
       }(),
       [&](const Inventory& inv, const StyleVars&, double L, double w0, double h0) {
         const double y = 5 + h0 / 2 + 0.1;
         ASSERT_EQ(inv.texts.size(), 1u);
         EXPECT_TRUE(closeTo(inv.texts[0].location, L / 2, y));
         EXPECT_TRUE(hasLine(inv.lines, L / 2 - w0 / 2, y + h0 / 2, L / 2 + w0 / 2, y + h0 / 2)) << "top";
         EXPECT_TRUE(hasLine(inv.lines, L / 2 - w0 / 2, y - h0 / 2, L / 2 + w0 / 2, y - h0 / 2)) << "bottom";
         EXPECT_TRUE(hasLine(inv.lines, L / 2 - w0 / 2, y + h0 / 2, L / 2 - w0 / 2, y - h0 / 2)) << "left";
       }},
      {"arrows do not fit beside the text: stubs outside, text stays between the lines",
       0.0,  // L = w0 + a little (set below)
       {},
       [&](const Inventory& inv, const StyleVars& v, double L, double, double) {
         EXPECT_TRUE(hasLine(inv.lines, -v.asz, 5, -2 * v.asz, 5));
         EXPECT_TRUE(hasLine(inv.lines, L + v.asz, 5, L + 2 * v.asz, 5));
         ASSERT_EQ(inv.texts.size(), 1u);
         EXPECT_TRUE(closeTo(inv.texts[0].location, L / 2, 5));
         ASSERT_EQ(inv.solids.size(), 2u);
         // Arrows outside: each triangle's body lies beyond its extension line.
         for (const auto& s : inv.solids) {
           const bool first = std::fabs(s[0].x) < 1e-9;
           EXPECT_TRUE(first ? s[1].x < 0 : s[1].x > L);
         }
       }},
      {"text wider than the space, DIMTIX 0: text outside beyond the second arrow, arrows inside",
       1.0,
       {},
       [&](const Inventory& inv, const StyleVars& v, double L, double w0, double) {
         EXPECT_TRUE(hasLine(inv.lines, v.asz, 5, L - v.asz, 5));
         EXPECT_TRUE(hasLine(inv.lines, L, 5, L + v.asz, 5));
         ASSERT_EQ(inv.texts.size(), 1u);
         EXPECT_TRUE(closeTo(inv.texts[0].location, L + v.asz + w0 / 2, 5));
         for (const auto& s : inv.solids) {
           const bool first = std::fabs(s[0].x) < 1e-9;
           EXPECT_TRUE(first ? s[1].x > 0 : s[1].x < L) << "arrow bodies between the extension lines";
         }
       }},
      {"DIMTIX 1 with DIMSOXD 1: text forced inside, no dimension line and no arrows outside", 1.0,
       [] {
         StyleVars v;
         v.tix = 1;
         v.soxd = 1;
         return v;
       }(),
       [&](const Inventory& inv, const StyleVars& v, double L, double, double) {
         extensionLines(inv, v, L);
         EXPECT_EQ(inv.lines.size(), 2u);
         EXPECT_TRUE(inv.solids.empty());
         ASSERT_EQ(inv.texts.size(), 1u);
         EXPECT_TRUE(closeTo(inv.texts[0].location, L / 2, 5));
       }},
      {"DIMTMOVE 1 (leader fit): text that does not fit sits at the end of a 75-degree leader", 1.0,
       [] {
         StyleVars v;
         v.tmove = 1;
         return v;
       }(),
       [&](const Inventory& inv, const StyleVars& v, double L, double w0, double) {
         const double len = v.exe + v.dli + v.exo;
         const double bend = 1.3089969389958334;
         const double sx = L / 2;
         const double kx = sx + len * std::cos(bend);
         const double ky = 5 + len * std::sin(bend);
         EXPECT_TRUE(hasLine(inv.lines, sx, 5, kx, ky)) << "the leader from the line's middle";
         EXPECT_TRUE(hasLine(inv.lines, kx, ky, kx + v.gap, ky)) << "the landing, one gap long";
         ASSERT_EQ(inv.texts.size(), 1u);
         EXPECT_TRUE(closeTo(inv.texts[0].location, kx + v.gap + w0 / 2, ky));
         EXPECT_TRUE(hasLine(inv.lines, v.asz, 5, L - v.asz, 5)) << "the line between the arrows";
       }},
      {"DIMJUST 3: the text stands across the line over the first extension line", 10.0,
       [] {
         StyleVars v;
         v.just = 3;
         return v;
       }(),
       [&](const Inventory& inv, const StyleVars& v, double L, double w0, double) {
         ASSERT_EQ(inv.texts.size(), 1u);
         EXPECT_TRUE(closeTo(inv.texts[0].location, 0, 5 + v.exe + w0 / 2));
         EXPECT_NEAR(inv.texts[0].rotation, 1.570796326795, 1e-12);
         EXPECT_TRUE(hasLine(inv.lines, v.asz, 5, L - v.asz, 5)) << "the line is whole";
       }},
      {"DIMJUST 1 on a short dimension with horizontal text: text and arrows outside, the text one "
       "arrow and one text width before the first extension line",
       0.4,
       [] {
         StyleVars v;
         v.just = 1;
         v.tih = 1;
         return v;
       }(),
       [&](const Inventory& inv, const StyleVars& v, double, double w0, double) {
         ASSERT_EQ(inv.texts.size(), 1u);
         EXPECT_TRUE(closeTo(inv.texts[0].location, -(v.asz + w0), 5));
         EXPECT_NEAR(inv.texts[0].rotation, 0.0, 1e-12);
         for (const auto& solid : inv.solids) {
           const bool first = std::fabs(solid[0].x) < 1e-9;
           EXPECT_TRUE(first ? solid[1].x < 0 : solid[1].x > 0.4) << "arrows outside";
         }
       }},
      {"DIMTIH 1 on a horizontal line keeps the text on the line", 10.0,
       [] {
         StyleVars v;
         v.tih = 1;
         v.toh = 1;
         return v;
       }(),
       [&](const Inventory& inv, const StyleVars&, double L, double, double) {
         ASSERT_EQ(inv.texts.size(), 1u);
         EXPECT_TRUE(closeTo(inv.texts[0].location, L / 2, 5));
         EXPECT_NEAR(inv.texts[0].rotation, 0.0, 1e-12);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double w0 = tw + 2 * std::fabs(c.v.gap);
    const double h0 = th + 2 * std::fabs(c.v.gap);
    const double L = c.L > 0.0 ? c.L : w0 + 0.2;
    auto* d = new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(L, 0, 0), KcGePoint3d(L / 2, 5, 0), u"AB",
                                       makeStyle(c.v));
    const Inventory inv = build(d);
    ASSERT_EQ(inv.points.size(), 2u);
    EXPECT_TRUE(closeTo(inv.points[0], 0, 0) || closeTo(inv.points[1], 0, 0));
    EXPECT_TRUE(closeTo(inv.points[0], L, 0) || closeTo(inv.points[1], L, 0));
    EXPECT_TRUE(noLineTwice(inv.lines));
    c.check(inv, c.v, L, w0, h0);
  }
}

// The dimension line on either side of its origins: the layout is the mirror image, except that
// DIMTAD 1 always puts the text above the line and DIMTAD 2 away from the origins.
TEST_F(DimensionBuilderTest, DimensionLineOnEitherSide) {
  double tw = 0.0;
  double th = 0.0;
  measure(u"AB", 1.0, tw, th);
  for (int tad : {0, 1, 2}) {
    for (double side : {5.0, -5.0}) {
      SCOPED_TRACE(::testing::Message() << "DIMTAD " << tad << " line at y " << side);
      StyleVars v;
      v.tad = tad;
      const double h0 = th + 2 * v.gap;
      const double sign = side > 0 ? 1.0 : -1.0;
      const Inventory inv = build(new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0),
                                                           KcGePoint3d(5, side, 0), u"AB", makeStyle(v)));
      EXPECT_TRUE(hasLine(inv.lines, 0, sign * v.exo, 0, side + sign * v.exe));
      EXPECT_TRUE(hasLine(inv.lines, 10, sign * v.exo, 10, side + sign * v.exe));
      double y = side;
      if (tad == 1) y = side + h0 / 2;
      if (tad == 2) y = side + sign * h0 / 2;
      ASSERT_EQ(inv.texts.size(), 1u);
      EXPECT_TRUE(closeTo(inv.texts[0].location, 5, y));
      ASSERT_EQ(inv.solids.size(), 2u);
      for (const auto& solid : inv.solids) {
        EXPECT_NEAR(solid[0].y, side, 1e-9) << "arrow tips on the dimension line";
      }
    }
  }
}

// Suppression switches of the emission: extension lines (DIMSE1, DIMSE2), halves of the dimension
// line with their arrows (DIMSD1, DIMSD2) and fixed-length extension lines (DIMFXLON).
TEST_F(DimensionBuilderTest, SuppressedPiecesAndFixedExtensionLines) {
  double tw = 0.0;
  double th = 0.0;
  measure(u"AB", 1.0, tw, th);
  const double L = 10.0;
  struct Case {
    const char* name;
    int se1, se2, sd1, sd2, fxlon;
    std::function<void(const Inventory&, const StyleVars&, double w0)> check;
  };
  const Case cases[] = {
      {"both extension lines suppressed", 1, 1, 0, 0, 0,
       [&](const Inventory& inv, const StyleVars&, double) {
         EXPECT_EQ(inv.lines.size(), 2u) << "the two halves of the dimension line only";
         EXPECT_EQ(inv.points.size(), 2u);
         EXPECT_EQ(inv.solids.size(), 2u);
       }},
      {"first half only", 0, 0, 0, 1, 0,
       [&](const Inventory& inv, const StyleVars& v, double w0) {
         EXPECT_EQ(inv.lines.size(), 3u);
         EXPECT_TRUE(hasLine(inv.lines, v.asz, 5, L / 2 - w0 / 2, 5));
         ASSERT_EQ(inv.solids.size(), 1u);
         EXPECT_TRUE(closeTo(inv.solids[0][0], 0, 5));
       }},
      {"second half only", 0, 0, 1, 0, 0,
       [&](const Inventory& inv, const StyleVars& v, double w0) {
         EXPECT_EQ(inv.lines.size(), 3u);
         EXPECT_TRUE(hasLine(inv.lines, L / 2 + w0 / 2, 5, L - v.asz, 5));
         ASSERT_EQ(inv.solids.size(), 1u);
         EXPECT_TRUE(closeTo(inv.solids[0][0], L, 5));
       }},
      {"fixed-length extension lines of 2, measured back from their far ends", 0, 0, 0, 0, 1,
       [&](const Inventory& inv, const StyleVars& v, double) {
         EXPECT_TRUE(hasLine(inv.lines, 0, 5 + v.exe - 2, 0, 5 + v.exe));
         EXPECT_TRUE(hasLine(inv.lines, L, 5 + v.exe - 2, L, 5 + v.exe));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StyleVars v;
    v.se1 = c.se1;
    v.se2 = c.se2;
    v.sd1 = c.sd1;
    v.sd2 = c.sd2;
    const KcDbObjectId style = makeStyle(v);
    {
      KcDbObjectPointer<KcDbDimStyleTableRecord> record(style, KcDb::kForWrite);
      record->setDimfxlon(c.fxlon != 0);
      record->setDimfxl(2.0);
    }
    const Inventory inv = build(new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(L, 0, 0),
                                                         KcGePoint3d(L / 2, 5, 0), u"AB", style));
    EXPECT_TRUE(noLineTwice(inv.lines));
    c.check(inv, v, tw + 2 * v.gap);
  }
}

TEST_F(DimensionBuilderTest, ArrowTipsAndArrowBlocks) {
  StyleVars v;
  // The built-in filled triangle: tip on the extension line, body inside, 1/6 of its length wide.
  Inventory inv = build(new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0),
                                                 u"AB", makeStyle(v)));
  ASSERT_EQ(inv.solids.size(), 2u);
  const auto& first = std::fabs(inv.solids[0][0].x) < 1e-9 ? inv.solids[0] : inv.solids[1];
  const auto& second = std::fabs(inv.solids[0][0].x) < 1e-9 ? inv.solids[1] : inv.solids[0];
  EXPECT_TRUE(closeTo(first[0], 0, 5));
  EXPECT_TRUE(closeTo(first[1], v.asz, 5 - v.asz / 6, 1e-9));
  EXPECT_TRUE(closeTo(first[2], v.asz, 5 + v.asz / 6, 1e-9));
  EXPECT_TRUE(closeTo(second[0], 10, 5));
  EXPECT_TRUE(closeTo(second[1], 10 - v.asz, 5 + v.asz / 6, 1e-9));

  // A standard arrow name: block references at the tips, scaled by the arrow size, turned so that
  // the block's body (its -X) lies between the extension lines.
  v.blk = u"_Oblique";
  inv = build(new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0), u"AB",
                                       makeStyle(v)));
  ASSERT_EQ(inv.refs.size(), 2u);
  for (const auto& ref : inv.refs) {
    EXPECT_EQ(ref.name, CString(u"_OBLIQUE"));
    EXPECT_DOUBLE_EQ(ref.scale, v.asz);
    const bool atFirst = closeTo(ref.position, 0, 5);
    EXPECT_TRUE(atFirst || closeTo(ref.position, 10, 5));
    const double body = ref.rotation + kPi;  // the block's -X
    EXPECT_NEAR(std::cos(body), atFirst ? 1.0 : -1.0, 1e-12);
  }
  EXPECT_TRUE(inv.solids.empty());

  // DIMTSZ without a block name: tick lines through the tips at 45 degrees.
  v.blk = nullptr;
  v.tsz = 0.2;
  inv = build(new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0), u"AB",
                                       makeStyle(v)));
  EXPECT_TRUE(hasLine(inv.lines, 0.2, 5.2, -0.2, 4.8));
  EXPECT_TRUE(hasLine(inv.lines, 10.2, 5.2, 9.8, 4.8) || hasLine(inv.lines, 9.8, 5.2, 10.2, 4.8));
  EXPECT_TRUE(noLineTwice(inv.lines));
}

// The line point beyond the origins turns a rotated dimension by a quarter; an aligned dimension
// measures along its origins; a sloped dimension writes its text so that it reads left to right.
TEST_F(DimensionBuilderTest, RotatedTurnsAlignedFollowsItsOrigins) {
  StyleVars v;
  v.tad = 1;
  Inventory inv = build(new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 10, 0),
                                                 KcGePoint3d(-5, 5, 0), u"AB", makeStyle(v)));
  // Vertical: the extension lines run along X to x = -5 (less DIMEXE).
  EXPECT_TRUE(hasLine(inv.lines, -v.exo, 0, -5 - v.exe, 0));
  EXPECT_TRUE(hasLine(inv.lines, 10 - v.exo, 10, -5 - v.exe, 10));
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_NEAR(std::fabs(std::sin(inv.texts[0].rotation)), 1.0, 1e-9) << "text along the vertical line";

  inv = build(new KcDbAlignedDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(6, 8, 0), KcGePoint3d(-4, 3, 0), nullptr,
                                       makeStyle(v)));
  // The dimension line lies 5 off the origins' line, across it: from (-4, 3) to (2, 11).
  const double ux = 0.6, uy = 0.8;   // along the origins
  const double nx = -0.8, ny = 0.6;  // across
  EXPECT_TRUE(hasLine(inv.lines, v.exo * nx, v.exo * ny, (5 + v.exe) * nx, (5 + v.exe) * ny));
  EXPECT_TRUE(hasLine(inv.lines, 6 + v.exo * nx, 8 + v.exo * ny, 6 + (5 + v.exe) * nx, 8 + (5 + v.exe) * ny));
  EXPECT_TRUE(hasLine(inv.lines, -4 + v.asz * ux, 3 + v.asz * uy, 2 - v.asz * ux, 11 - v.asz * uy));
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_NE(inv.texts[0].contents.Find(u"10.00"), -1) << "the measured length 10";
  EXPECT_NEAR(inv.texts[0].rotation, std::atan2(8.0, 6.0), 1e-12);

  // Origins from right to left: the text is turned by a half so that it reads left to right.
  inv = build(
      new KcDbAlignedDimension(KcGePoint3d(6, 8, 0), KcGePoint3d(0, 0, 0), KcGePoint3d(4, -3, 0), u"AB", makeStyle(v)));
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_NEAR(inv.texts[0].rotation, std::atan2(8.0, 6.0), 1e-9);
}

// Text outside a sloped dimension: along the line with DIMTOH 0, horizontal with DIMTOH 1.
TEST_F(DimensionBuilderTest, OutsideTextOnASlopedLine) {
  for (int toh : {0, 1}) {
    SCOPED_TRACE(toh);
    StyleVars v;
    v.toh = toh;
    const Inventory inv = build(new KcDbAlignedDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(0.6, 0.8, 0),
                                                         KcGePoint3d(-1.6, 2.0, 0), u"AB", makeStyle(v)));
    ASSERT_EQ(inv.texts.size(), 1u);
    EXPECT_NEAR(inv.texts[0].rotation, toh != 0 ? 0.0 : std::atan2(0.8, 0.6), 1e-9);
    // Beyond the second extension line: farther along the line than the second origin.
    const KcGePoint3d& t = inv.texts[0].location;
    EXPECT_GT(t.x * 0.6 + t.y * 0.8, 1.0);
    EXPECT_TRUE(noLineTwice(inv.lines));
  }
}

TEST_F(DimensionBuilderTest, RadialAndDiametricInsideAndOutside) {
  double tw = 0.0;
  double th = 0.0;
  measure(u"AB", 1.1, tw, th);
  StyleVars v;
  v.atfit = 0;
  // Radial, text at the middle of the radius: the line breaks around the text box; the arrow at the
  // chord point points out with its body inside.
  auto* radial = new KcDbRadialDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), 0.0, u"AB", makeStyle(v));
  radial->setTextPosition(KcGePoint3d(5, 0, 0));
  Inventory inv = build(radial);
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_TRUE(closeTo(inv.texts[0].location, 5, 0));
  const double half = (tw + 2 * 1.1 * v.gap) / 2;
  EXPECT_TRUE(hasLine(inv.lines, 0, 0, 5 - half, 0));
  EXPECT_TRUE(hasLine(inv.lines, 10 - v.asz, 0, 5 + half, 0));
  ASSERT_EQ(inv.solids.size(), 1u);
  EXPECT_TRUE(closeTo(inv.solids[0][0], 10, 0));
  EXPECT_LT(inv.solids[0][1].x, 10.0);
  EXPECT_EQ(inv.points.size(), 2u);
  EXPECT_TRUE(noLineTwice(inv.lines));

  // DIMTAD 1 lifts the text off a whole line by half the text height and the gap.
  v.tad = 1;
  radial = new KcDbRadialDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), 0.0, u"AB", makeStyle(v));
  radial->setTextPosition(KcGePoint3d(5, 0, 0));
  inv = build(radial);
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_TRUE(closeTo(inv.texts[0].location, 5, v.gap + v.txt / 2));
  EXPECT_TRUE(hasLine(inv.lines, 10 - v.asz, 0, 0, 0));

  // Diametric: the text at the centre, arrows at both ends of the diameter.
  v.tad = 0;
  auto* diameter = new KcDbDiametricDimension(KcGePoint3d(10, 0, 0), KcGePoint3d(-10, 0, 0), 0.0, u"AB", makeStyle(v));
  diameter->setTextPosition(KcGePoint3d(0, 0, 0));
  inv = build(diameter);
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_TRUE(closeTo(inv.texts[0].location, 0, 0));
  EXPECT_EQ(inv.solids.size(), 2u);
  EXPECT_TRUE(hasLine(inv.lines, -10 + v.asz, 0, -half, 0));
  EXPECT_TRUE(hasLine(inv.lines, 10 - v.asz, 0, half, 0));

  // A radius too short for the text: the text goes outside beyond the chord point on a line from
  // one to two arrow lengths out, the centre gets its mark (DIMTOFL 0).
  radial = new KcDbRadialDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0), 0.0, u"AB", makeStyle(v));
  radial->setTextPosition(KcGePoint3d(0.5, 0, 0));
  inv = build(radial);
  EXPECT_TRUE(hasLine(inv.lines, 1 + v.asz, 0, 1 + 2 * v.asz, 0));
  EXPECT_TRUE(hasLine(inv.lines, -v.cen, 0, v.cen, 0)) << "centre mark";
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_NEAR(inv.texts[0].location.x, 1 + 2 * v.asz + (tw + 2 * 1.1 * v.gap) / 2, 1e-9);
  ASSERT_EQ(inv.solids.size(), 1u);
  EXPECT_GT(inv.solids[0][1].x, 1.0) << "arrow outside, pointing in";
}

// Text outside a small circle: with DIMTOFL a diameter is drawn inside with both arrows outside it
// and a short line beyond the far arrow; without it the centre gets its mark, and with a negative
// DIMCEN also centre lines from beyond the circle to twice the mark from the centre.
TEST_F(DimensionBuilderTest, ForcedInsideLineAndCentreMarks) {
  StyleVars v;
  v.atfit = 0;
  v.tofl = 1;
  auto* diameter = new KcDbDiametricDimension(KcGePoint3d(1, 0, 0), KcGePoint3d(-1, 0, 0), 0.0, u"AB", makeStyle(v));
  diameter->setTextPosition(KcGePoint3d(0.5, 0, 0));
  Inventory inv = build(diameter);
  EXPECT_TRUE(hasLine(inv.lines, 1, 0, -1, 0)) << "the diameter inside";
  EXPECT_TRUE(hasLine(inv.lines, -1 - v.asz, 0, -1 - 2 * v.asz, 0)) << "beyond the far arrow";
  EXPECT_TRUE(hasLine(inv.lines, 1 + v.asz, 0, 1 + 2 * v.asz, 0)) << "towards the text";
  ASSERT_EQ(inv.solids.size(), 2u);
  for (const auto& solid : inv.solids) {
    const bool atFar = solid[0].x < 0;
    EXPECT_TRUE(atFar ? solid[1].x < -1 : solid[1].x > 1) << "both arrows outside, pointing in";
  }
  EXPECT_TRUE(noLineTwice(inv.lines));

  v.tofl = 0;
  v.cen = -0.1;
  auto* radial = new KcDbRadialDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0), 0.0, u"AB", makeStyle(v));
  radial->setTextPosition(KcGePoint3d(0.5, 0, 0));
  inv = build(radial);
  EXPECT_TRUE(hasLine(inv.lines, -0.1, 0, 0.1, 0));
  EXPECT_TRUE(hasLine(inv.lines, 0, 0.1, 0, -0.1));
  EXPECT_TRUE(hasLine(inv.lines, -1.1, 0, -0.2, 0));
  EXPECT_TRUE(hasLine(inv.lines, 1.1, 0, 0.2, 0));
  EXPECT_TRUE(hasLine(inv.lines, 0, 1.1, 0, 0.2));
  EXPECT_TRUE(hasLine(inv.lines, 0, -1.1, 0, -0.2));
}

TEST_F(DimensionBuilderTest, ArcLengthAndJoggedRadius) {
  StyleVars v;
  v.tad = 1;
  Inventory inv = build(new KcDbArcDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(0, 10, 0),
                                             KcGePoint3d(6, 8, 0), nullptr, makeStyle(v)));
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_NE(inv.texts[0].contents.Find(u"15.71"), -1) << "a quarter of the circle of radius 10";
  ASSERT_EQ(inv.arcs.size(), 1u);
  EXPECT_NEAR(inv.arcs[0].radius, 10.0, 1e-9);

  inv = build(new KcDbRadialDimensionLarge(KcGePoint3d(0, -40, 0), KcGePoint3d(0, 10, 0), KcGePoint3d(0, 2, 0),
                                           KcGePoint3d(1, 6, 0), 0.785, nullptr, makeStyle(v)));
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_NE(inv.texts[0].contents.Find(u"R50"), -1);
  // From the arrow's base down the radius, through the jog, to the override centre's height.
  EXPECT_TRUE(std::any_of(inv.lines.begin(), inv.lines.end(),
                          [&](const Seg& seg) { return closeTo(seg.a, 0, 10 - v.asz, 1e-9); }));
  EXPECT_TRUE(
      std::any_of(inv.lines.begin(), inv.lines.end(), [](const Seg& seg) { return closeTo(seg.b, 0, 2, 1e-9); }));
  ASSERT_EQ(inv.solids.size(), 1u);
  EXPECT_TRUE(closeTo(inv.solids[0][0], 0, 10, 1e-9));
  EXPECT_LT(inv.solids[0][1].y, 10.0) << "the arrow's body inside the circle";
}

TEST_F(DimensionBuilderTest, RadialFitModesAndUnknownFit) {
  for (int fit : {0, 1, 2, 3, 4, 5, 9, -1}) {
    SCOPED_TRACE(fit);
    StyleVars v;
    v.atfit = fit;
    KcDbObjectId style = makeStyle(v);
    if (fit == 9 || fit == -1) {
      KcDbObjectPointer<KcDbDimStyleTableRecord> record(style, KcDb::kForWrite);
      record->setDimatfit(fit);
    }
    auto* radial = new KcDbRadialDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 10, 0), 0.0, u"AB", style);
    radial->setTextPosition(KcGePoint3d(0, 14, 0));
    const Inventory inv = build(radial);
    ASSERT_EQ(inv.texts.size(), 1u);
    EXPECT_FALSE(inv.lines.empty());
    for (const Seg& s : inv.lines) {
      const bool zeroAtOrigin = closeTo(s.a, 0, 0) && closeTo(s.b, 0, 0);
      EXPECT_FALSE(zeroAtOrigin) << "no empty line at the centre";
    }
    EXPECT_TRUE(noLineTwice(inv.lines));
    // The chord point follows the text's direction: straight up here.
    KcDbObjectPointer<KcDbRadialDimension> open(m_last, KcDb::kForRead);
    EXPECT_TRUE(closeTo(open->chordPoint(), 0, 10, 1e-9));
  }
}

// A rebuild of a radial dimension open for read (as when it is drawn) still moves its chord point
// to the direction of its text.
TEST_F(DimensionBuilderTest, RadialChordPointFollowsTheTextWhenOpenForRead) {
  auto* radial = new KcDbRadialDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 10, 0), 0.0, u"AB", makeStyle({}));
  radial->setTextPosition(KcGePoint3d(0, 14, 0));
  build(radial);
  {
    KcDbObjectPointer<KcDbRadialDimension> open(m_last, KcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    open->setTextPosition(KcGePoint3d(14, 0, 0));
  }
  KcDbObjectPointer<KcDbRadialDimension> open(m_last, KcDb::kForRead);
  ASSERT_EQ(open.openStatus(), Kcad::eOk);
  MakeDimensions builder(1);
  KcDbObjectId result;
  builder.makeDimBlock(result, &m_db, open.object(), open->dimBlockId());
  EXPECT_TRUE(closeTo(open->chordPoint(), 10, 0, 1e-9));
  EXPECT_TRUE(open->isWriteEnabled()) << "the dimension was upgraded for the write";
}

// The leader fit (DIMFIT 4) with horizontal outside text: the leader runs from the chord point
// along the radius to the height of the text and a horizontal landing leads to the text, beside it
// (DIMTAD 0) or under it (DIMTAD 1, the text lifted).
TEST_F(DimensionBuilderTest, RadialLeaderFitWithHorizontalText) {
  double tw = 0.0;
  double th = 0.0;
  measure(u"AB", 1.1, tw, th);
  for (int tad : {0, 1}) {
    SCOPED_TRACE(tad);
    StyleVars v;
    v.tmove = 1;  // DIMFIT 4
    v.toh = 1;
    v.tad = tad;
    const double W = tw + 2 * 1.1 * v.gap;
    auto* radial = new KcDbRadialDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(6, 8, 0), 0.0, u"AB", makeStyle(v));
    radial->setTextPosition(KcGePoint3d(12, 12, 0));
    const Inventory inv = build(radial);
    // The bend: the radius line through (6, 8) meets y = 12 at x = 9.
    EXPECT_TRUE(hasLine(inv.lines, 6 + 0.6 * v.asz, 8 + 0.8 * v.asz, 9, 12, 1e-9)) << "leader";
    ASSERT_EQ(inv.texts.size(), 1u);
    EXPECT_NEAR(inv.texts[0].rotation, 0.0, 1e-12);
    if (tad == 0) {
      EXPECT_TRUE(hasLine(inv.lines, 9, 12, 12 - W / 2, 12, 1e-9)) << "landing up to the text";
      EXPECT_TRUE(closeTo(inv.texts[0].location, 12, 12, 1e-9));
    } else {
      EXPECT_TRUE(hasLine(inv.lines, 9, 12, 12 + W / 2, 12, 1e-9)) << "landing under the text";
      EXPECT_TRUE(closeTo(inv.texts[0].location, 12, 12 + v.gap + v.txt / 2, 1e-9));
    }
    ASSERT_EQ(inv.solids.size(), 1u);
    EXPECT_TRUE(closeTo(inv.solids[0][0], 6, 8, 1e-9));
    EXPECT_GT(std::hypot(inv.solids[0][1].x, inv.solids[0][1].y), 10.0) << "arrow outside, pointing in";
    EXPECT_TRUE(noLineTwice(inv.lines));
  }
}

TEST_F(DimensionBuilderTest, AngularDimensions) {
  StyleVars v;
  v.tad = 1;
  // Three points: a right angle, the arc through the arc point, arrows at the rays.
  Inventory inv = build(new KcDb3PointAngularDimension(
      KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(0, 10, 0), KcGePoint3d(6, 8, 0), nullptr, makeStyle(v)));
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_NE(inv.texts[0].contents.Find(u"90"), -1);
  ASSERT_FALSE(inv.arcs.empty());
  for (const auto& arc : inv.arcs) {
    EXPECT_TRUE(closeTo(arc.centre, 0, 0));
    EXPECT_NEAR(arc.radius, 10.0, 1e-9);
  }
  // The arc is whole (text above it) and runs between the arrowheads' bases.
  ASSERT_EQ(inv.arcs.size(), 1u);
  const double base = 2 * std::asin(v.asz / 2 / 10.0);
  EXPECT_NEAR(inv.arcs[0].start, base, 1e-9);
  EXPECT_NEAR(inv.arcs[0].end, kPi / 2 - base, 1e-9);
  ASSERT_EQ(inv.solids.size(), 2u);
  EXPECT_TRUE(closeTo(inv.solids[0][0], 10, 0, 1e-9) || closeTo(inv.solids[1][0], 10, 0, 1e-9));
  EXPECT_TRUE(closeTo(inv.solids[0][0], 0, 10, 1e-9) || closeTo(inv.solids[1][0], 0, 10, 1e-9));
  // Extension lines: beyond DIMEXO from the points... the points lie on the arc here: none is
  // shorter than DIMEXE.
  EXPECT_EQ(inv.points.size(), 3u);
  // Text on the bisector, above the arc.
  const double r = std::hypot(inv.texts[0].location.x, inv.texts[0].location.y);
  EXPECT_NEAR(std::atan2(inv.texts[0].location.y, inv.texts[0].location.x), kPi / 4, 1e-9);
  EXPECT_GT(r, 10.0);

  // DIMTAD 0: the text stays on the arc, which breaks where the text box crosses it; the gap
  // holds the bisector.
  {
    StyleVars onArc;
    onArc.tad = 0;
    const Inventory split =
        build(new KcDb3PointAngularDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(0, 10, 0),
                                             KcGePoint3d(6, 8, 0), u"AB", makeStyle(onArc)));
    ASSERT_EQ(split.arcs.size(), 2u);
    const double gapStart = std::min(split.arcs[0].end, split.arcs[1].end);
    const double gapEnd = std::max(split.arcs[0].start, split.arcs[1].start);
    EXPECT_LT(gapStart, kPi / 4);
    EXPECT_GT(gapEnd, kPi / 4);
    ASSERT_EQ(split.texts.size(), 1u);
    EXPECT_NEAR(std::hypot(split.texts[0].location.x, split.texts[0].location.y), 10.5, 1e-9);
  }

  // Text wider than the chord between the arrowheads goes beyond the arc's start with an arc
  // extension; the arc itself stays whole between the arrowheads.
  {
    const Inventory outside =
        build(new KcDb3PointAngularDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(0, 10, 0),
                                             KcGePoint3d(0.6, 0.8, 0), u"AB", makeStyle(v)));
    ASSERT_EQ(outside.arcs.size(), 2u);
    for (const auto& arc : outside.arcs) {
      EXPECT_NEAR(arc.radius, 1.0, 1e-9);
    }
    ASSERT_EQ(outside.texts.size(), 1u);
    EXPECT_LT(outside.texts[0].location.y, 0.0) << "beyond the start of the arc (the first ray at angle 0)";
  }

  // The arc point outside the smaller sector measures the reflex angle.
  inv = build(new KcDb3PointAngularDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(0, 10, 0),
                                             KcGePoint3d(-6, -8, 0), nullptr, makeStyle(v)));
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_NE(inv.texts[0].contents.Find(u"270"), -1);

  // Two lines meeting at the origin: the vertex is their crossing, the angle is the sector of the
  // arc point.
  inv = build(new KcDb2LineAngularDimension(KcGePoint3d(2, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(0, 2, 0),
                                            KcGePoint3d(0, 10, 0), KcGePoint3d(3, 4, 0), nullptr, makeStyle(v)));
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_NE(inv.texts[0].contents.Find(u"90"), -1);
  ASSERT_FALSE(inv.arcs.empty());
  EXPECT_TRUE(closeTo(inv.arcs[0].centre, 0, 0, 1e-9));
  EXPECT_NEAR(inv.arcs[0].radius, 5.0, 1e-9);
  EXPECT_EQ(inv.points.size(), 4u);
  // The arc's ends (radius 5) lie on the defining segments: no extension lines there.
  EXPECT_FALSE(hasLine(inv.lines, 2 - v.exo, 0, 5 + v.exe, 0, 1e-6));
  EXPECT_TRUE(noLineTwice(inv.lines));

  // Short defining lines inside the arc: each extension line runs from DIMEXO beyond the line's end
  // nearer to the arc to DIMEXE beyond the arc.
  inv = build(new KcDb2LineAngularDimension(KcGePoint3d(1, 0, 0), KcGePoint3d(3, 0, 0), KcGePoint3d(0, 1, 0),
                                            KcGePoint3d(0, 3, 0), KcGePoint3d(6, 8, 0), nullptr, makeStyle(v)));
  EXPECT_TRUE(hasLine(inv.lines, 3 + v.exo, 0, 10 + v.exe, 0, 1e-9));
  EXPECT_TRUE(hasLine(inv.lines, 0, 3 + v.exo, 0, 10 + v.exe, 1e-9));

  // Parallel lines have no vertex: nothing is built.
  inv = build(new KcDb2LineAngularDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(0, 2, 0),
                                            KcGePoint3d(10, 2, 0), KcGePoint3d(3, 4, 0), nullptr, makeStyle(v)));
  EXPECT_TRUE(inv.arcs.empty());
  EXPECT_TRUE(inv.texts.empty());
}

// A two-line angular dimension draws the same block wherever it lies: moved away from the origin,
// its lines, arcs and text move with it. Whether the arc meets a defining segment (no extension
// line on that side) once depended on the origin, as the test read the arc's ends before they
// were set.
TEST_F(DimensionBuilderTest, TwoLineAngularBlockMovesWithTheDimension) {
  using P = KcGePoint3d;
  struct Case {
    const char* name;
    P start1, end1, start2, end2, arcPoint;
  };
  const Case cases[] = {
      {"segments up to the arc", P(2, 0, 0), P(10, 0, 0), P(0, 2, 0), P(0, 10, 0), P(3, 4, 0)},
      {"segments from the vertex", P(0, 0, 0), P(10, 0, 0), P(0, 0, 0), P(0, 10, 0), P(3, 4, 0)},
      {"short segments inside the arc", P(1, 0, 0), P(3, 0, 0), P(0, 1, 0), P(0, 3, 0), P(6, 8, 0)},
      {"segments across the vertex", P(-4, 0, 0), P(10, 0, 0), P(-3, -3, 0), P(6, 6, 0), P(4, 2, 0)},
  };
  const double dx = 7.0;
  const double dy = -3.0;
  auto moved = [&](const P& p) { return P(p.x + dx, p.y + dy, p.z); };
  StyleVars v;
  v.tad = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Inventory here =
        build(new KcDb2LineAngularDimension(c.start1, c.end1, c.start2, c.end2, c.arcPoint, nullptr, makeStyle(v)));
    const Inventory there = build(new KcDb2LineAngularDimension(
        moved(c.start1), moved(c.end1), moved(c.start2), moved(c.end2), moved(c.arcPoint), nullptr, makeStyle(v)));
    ASSERT_EQ(there.lines.size(), here.lines.size());
    for (const Seg& s : there.lines) {
      EXPECT_TRUE(hasLine(here.lines, s.a.x - dx, s.a.y - dy, s.b.x - dx, s.b.y - dy, 1e-9))
          << "line (" << s.a.x << "," << s.a.y << ")-(" << s.b.x << "," << s.b.y << ")";
    }
    ASSERT_EQ(there.arcs.size(), here.arcs.size());
    for (std::size_t i = 0; i < here.arcs.size(); ++i) {
      EXPECT_TRUE(closeTo(there.arcs[i].centre, here.arcs[i].centre.x + dx, here.arcs[i].centre.y + dy, 1e-9));
      EXPECT_NEAR(there.arcs[i].start, here.arcs[i].start, 1e-9);
      EXPECT_NEAR(there.arcs[i].end, here.arcs[i].end, 1e-9);
    }
    ASSERT_EQ(there.texts.size(), 1u);
    ASSERT_EQ(here.texts.size(), 1u);
    EXPECT_TRUE(closeTo(there.texts[0].location, here.texts[0].location.x + dx, here.texts[0].location.y + dy, 1e-9));
  }
  // Segments that run from the vertex through the arc's ends need no extension lines at all.
  const Inventory fromVertex = build(new KcDb2LineAngularDimension(P(7, -3, 0), P(17, -3, 0), P(7, -3, 0), P(7, 7, 0),
                                                                   P(10, 1, 0), nullptr, makeStyle(v)));
  EXPECT_TRUE(fromVertex.lines.empty()) << fromVertex.lines.size() << " lines";
}

// Horizontal text of angular dimensions: DIMTIH for text on the arc, DIMTOH for text outside at the
// end of its leader; otherwise the text runs along the arc or along the leader.
TEST_F(DimensionBuilderTest, AngularTextDirection) {
  for (int tad : {0, 1, 2, 3}) {
    for (int horizontal : {0, 1}) {
      for (double radius : {10.0, 1.0}) {
        SCOPED_TRACE(::testing::Message() << "DIMTAD " << tad << " horizontal " << horizontal << " radius " << radius);
        StyleVars v;
        v.tad = tad;
        v.tih = horizontal;
        v.toh = horizontal;
        const Inventory inv =
            build(new KcDb3PointAngularDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(0, 10, 0),
                                                 KcGePoint3d(0.6 * radius, 0.8 * radius, 0), u"AB", makeStyle(v)));
        ASSERT_EQ(inv.texts.size(), 1u);
        if (horizontal != 0) {
          EXPECT_NEAR(inv.texts[0].rotation, 0.0, 1e-9);
        } else if (radius > 5) {
          EXPECT_NEAR(inv.texts[0].rotation, kPi / 4 - kPi / 2, 1e-9) << "along the arc at the bisector";
        }
        EXPECT_FALSE(inv.arcs.empty());
        EXPECT_TRUE(noLineTwice(inv.lines));
        for (const auto& arc : inv.arcs) {
          EXPECT_NEAR(arc.radius, radius, 1e-9);
        }
      }
    }
  }
}

// Every kind of dimension regenerates into a block with its text and definition points through the
// builder installed with the built-in classes.
TEST_F(DimensionBuilderTest, EveryKindRegeneratesThroughTheInstalledBuilder) {
  KvDimBlockBuilder::setFactory(nullptr);
  ArxBuiltInClasses::registerAll();  // installs the library's builder into the empty slot
  const KcDbObjectId style = makeStyle(StyleVars());
  std::vector<std::pair<const char*, KcDbDimension*>> kinds = {
      {"rotated", new KcDbRotatedDimension(0.3, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0),
                                           nullptr, style)},
      {"aligned",
       new KcDbAlignedDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 3, 0), KcGePoint3d(5, 5, 0), nullptr, style)},
      {"3-point angular", new KcDb3PointAngularDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0),
                                                         KcGePoint3d(0, 10, 0), KcGePoint3d(4, 4, 0), nullptr, style)},
      {"2-line angular",
       new KcDb2LineAngularDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(0, 0, 0),
                                     KcGePoint3d(5, 8, 0), KcGePoint3d(6, 3, 0), nullptr, style)},
      {"radial", new KcDbRadialDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(3, 4, 0), 2.0, nullptr, style)},
      {"diametric", new KcDbDiametricDimension(KcGePoint3d(3, 4, 0), KcGePoint3d(-3, -4, 0), 2.0, nullptr, style)},
      {"ordinate", new KcDbOrdinateDimension(true, KcGePoint3d(4, 2, 0), KcGePoint3d(6, 8, 0), nullptr, style)},
      {"arc length", new KcDbArcDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(0, 10, 0),
                                          KcGePoint3d(8, 8, 0), nullptr, style)},
      {"jogged radius",
       new KcDbRadialDimensionLarge(KcGePoint3d(0, -40, 0), KcGePoint3d(0, 10, 0), KcGePoint3d(0, 2, 0),
                                    KcGePoint3d(1, 6, 0), 0.785, nullptr, style)},
  };
  for (auto& [name, dimension] : kinds) {
    SCOPED_TRACE(name);
    const KcDbObjectId id = append(dimension);
    KcDbObjectPointer<KcDbDimension> open(id, KcDb::kForWrite);
    ASSERT_EQ(open->recomputeDimBlock(true), Kcad::eOk);
    const Inventory inv = read(open->dimBlockId());
    EXPECT_EQ(inv.texts.size(), 1u);
    EXPECT_GE(inv.points.size(), 2u);
    EXPECT_GE(inv.lines.size() + inv.arcs.size(), 1u);
    EXPECT_TRUE(noLineTwice(inv.lines));
  }
}

// A dimension outside a drawing takes back what its build decided: the text position (here the
// middle of the dimension line) and its own rotation, undone from the horizontal rotation the build
// worked with.
TEST_F(DimensionBuilderTest, DimensionOutsideADrawingTakesTheBuildBack) {
  StyleVars v;
  const KcDbObjectId style = makeStyle(v);
  // The build works in the frame of rotation plus horizontal rotation, 1.5; the origins lie 10
  // apart along it and the line point 3 across it, in the middle.
  const double c = std::cos(1.5);
  const double s = std::sin(1.5);
  const KcGePoint3d second(10 * c, 10 * s, 0);
  const KcGePoint3d linePoint(5 * c - 3 * s, 5 * s + 3 * c, 0);
  KcDbRotatedDimension d(1.0, KcGePoint3d(0, 0, 0), second, linePoint, u"AB", style);
  d.setHorizontalRotation(0.5);
  ASSERT_EQ(d.recomputeDimBlock(true), Kcad::eOk);
  EXPECT_NEAR(d.rotation(), 1.0, 1e-12) << "the dimension's own rotation again";
  EXPECT_NEAR(d.horizontalRotation(), 0.5, 1e-12);
  EXPECT_TRUE(closeTo(d.textPosition(), linePoint.x, linePoint.y, 1e-9));
  const Inventory inv = read(d.dimBlockId());
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_TRUE(closeTo(inv.texts[0].location, linePoint.x, linePoint.y, 1e-9));
  EXPECT_TRUE(hasLine(inv.lines, second.x - v.exo * s, second.y + v.exo * c, second.x - (3 + v.exe) * s,
                      second.y + (3 + v.exe) * c, 1e-9))
      << "second extension line across the frame";
}

TEST_F(DimensionBuilderTest, OrdinateMeasuresFromTheOrigin) {
  StyleVars v;
  auto* ordinate = new KcDbOrdinateDimension(true, KcGePoint3d(4, 2, 0), KcGePoint3d(4, 8, 0), nullptr, makeStyle(v));
  const Inventory inv = build(ordinate);
  ASSERT_EQ(inv.texts.size(), 1u);
  EXPECT_NE(inv.texts[0].contents.Find(u"4.00"), -1) << "the X distance from the origin";
  EXPECT_TRUE(hasLine(inv.lines, 4, 2 + v.exo, 4, 8)) << "the leader along Y";
  EXPECT_GT(inv.texts[0].location.y, 8.0);
  EXPECT_NEAR(inv.texts[0].location.x, 4.0, 1e-9);
}

// A grip drag of a rotated dimension with its text at a user position: outside a drag the text
// keeps its place along the line but drops onto the dimension line; while a grip is dragged (drag
// status 2) the text stays where it is and the dimension line follows it, the extension lines
// lengthening to match.
TEST_F(DimensionBuilderTest, GripDragMovesTheDimensionLineToTheText) {
  StyleVars v;
  const KcDbObjectId style = makeStyle(v);
  auto makeDimension = [&] {
    auto* d =
        new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0), u"AB", style);
    d->setTextPosition(KcGePoint3d(3, 8, 0));
    d->useSetTextPosition();
    return d;
  };
  Inventory still = build(makeDimension());
  ASSERT_EQ(still.texts.size(), 1u);
  EXPECT_TRUE(closeTo(still.texts[0].location, 3, 5, 1e-9)) << "the text keeps its place along the line";
  EXPECT_TRUE(hasLine(still.lines, 0, v.exo, 0, 5 + v.exe));

  Inventory dragged;
  {
    CSetDimDragStatus drag(2, 1);
    dragged = build(makeDimension());
  }
  ASSERT_EQ(dragged.texts.size(), 1u);
  EXPECT_TRUE(closeTo(dragged.texts[0].location, 3, 8, 1e-9)) << "the text where the user put it";
  // Extension lines up to the text's height, the dimension line at y = 8 (split around the text).
  EXPECT_TRUE(hasLine(dragged.lines, 0, v.exo, 0, 8 + v.exe));
  EXPECT_TRUE(hasLine(dragged.lines, 10, v.exo, 10, 8 + v.exe));
  EXPECT_FALSE(hasLine(dragged.lines, 0, v.exo, 0, 5 + v.exe));
  bool lineAt8 = false;
  for (const Seg& seg : dragged.lines) {
    lineAt8 = lineAt8 || (std::fabs(seg.a.y - 8) < 1e-9 && std::fabs(seg.b.y - 8) < 1e-9);
  }
  EXPECT_TRUE(lineAt8);
  EXPECT_EQ(CSetDimDragStatus::first(), 0) << "the guard put the drag status back";
}

// The builder's form that gives the block back: it fills the block it is given (here a fresh one)
// with what the dimension's own regeneration draws, and hands that block's id back.
TEST_F(DimensionBuilderTest, BuildIntoAGivenBlockGivesItsIdBack) {
  StyleVars v;
  const Inventory own = build(new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0),
                                                       KcGePoint3d(5, 5, 0), u"AB", makeStyle(v)));
  KcDbObjectId target;
  {
    KcDbBlockTable* table = nullptr;
    ASSERT_EQ(m_db.getSymbolTable(table, KcDb::kForWrite), Kcad::eOk);
    auto* record = new KcDbBlockTableRecord();
    record->setName(u"DIMCOPY");
    ASSERT_EQ(table->add(target, record), Kcad::eOk);
    record->close();
    table->close();
  }
  KcDbObjectPointer<KcDbDimension> dimension(m_last, KcDb::kForRead);
  ASSERT_EQ(dimension.openStatus(), Kcad::eOk);
  MakeDimensions builder(1);
  KcDbObjectId result;
  builder.makeDimBlock(result, &m_db, dimension.object(), target);
  EXPECT_EQ(result, target);
  EXPECT_EQ(builder.openRecord(), nullptr) << "the block is closed again";
  const Inventory copy = read(target);
  EXPECT_EQ(copy.count, own.count);
  EXPECT_EQ(copy.lines.size(), own.lines.size());
  ASSERT_EQ(copy.texts.size(), 1u);
  EXPECT_TRUE(closeTo(copy.texts[0].location, 5, 5, 1e-9));
}

}  // namespace
