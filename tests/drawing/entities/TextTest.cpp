// The single-line text: justification of every mode against the synthetic font's box, aligned and
// fit texts, the close-time alignment, extents, grips, transformation, record, drawing through the
// sink's styled text, the text style values, and mirroring about a line.
#include "TextFixture.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/graphics/KcGiTextStyle.h"

#include "base/KvConstants.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "tests/drawing/EntityTestKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using KvConst::kPi;

using kvtest::samePoint;

//! Keeps the styled texts it is given.
class TextBuilder : public GraphUnitOptRecorder {
 public:
  struct Call {
    KcGePoint2d pos;
    CString str;
    int h, v;
    double height, rot, wf;
    bool backward, trueType;
    double turnX = 1.0;  //!< the x axis's x under the matrix the text is drawn with (1 without one)
  };
  void ShxText(const KcGePoint2d& pos, const CString& str, int h, int v, int32_t fontId, int32_t bigId, double height,
               double rot, double wf, double obl, bool upside, bool backward, bool vertical, const KcGeMatrix2d* matrix,
               double d) override {
    calls.push_back({pos, str, h, v, height, rot, wf, backward, false, matrix ? (*matrix)(0, 0) : 1.0});
    GraphUnitOptRecorder::ShxText(pos, str, h, v, fontId, bigId, height, rot, wf, obl, upside, backward, vertical,
                                  matrix, d);
  }
  void TrueTypeText(const KcGePoint2d& pos, const CString& str, int h, int v, const CString& face, bool bold,
                    int charset, int pitchFamily, double obl, double height, double rot, double wf, bool upside,
                    bool backward, bool vertical, const KcGeMatrix2d* matrix, bool italic) override {
    calls.push_back({pos, str, h, v, height, rot, wf, backward, true, matrix ? (*matrix)(0, 0) : 1.0});
    GraphUnitOptRecorder::TrueTypeText(pos, str, h, v, face, bold, charset, pitchFamily, obl, height, rot, wf, upside,
                                       backward, vertical, matrix, italic);
  }
  std::vector<Call> calls;
};

class TextTest : public TextFixture {};

}  // namespace

// Each mode places the text so that its reference spot of the box sits on the alignment point. The
// box of "AB" at height 8 is 12 wide and 8 high (the font's advances and height), along the
// rotated baseline u and up w.
TEST_F(TextTest, EveryJustificationPutsItsSpotOfTheBoxOnTheAlignmentPoint) {
  struct Row {
    int h, v;
    double alongU, alongW;  // the spot, from the baseline's left end
  };
  const Row rows[] = {
      {1, 0, 6, 0}, {2, 0, 12, 0}, {4, 0, 6, 4},  {0, 1, 0, 0}, {1, 1, 6, 0}, {2, 1, 12, 0},
      {0, 2, 0, 4}, {1, 2, 6, 4},  {2, 2, 12, 4}, {0, 3, 0, 8}, {1, 3, 6, 8}, {2, 3, 12, 8},
  };
  const double r = 0.3;
  const KcGeVector3d u(std::cos(r), std::sin(r), 0), w(-std::sin(r), std::cos(r), 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "mode " << row.h << "," << row.v);
    KcDbText text(KcGePoint3d(0, 0, 0), u"AB", KcDbObjectId(), 8.0, r);
    text.setHorizontalMode(static_cast<KcDb::TextHorzMode>(row.h));
    text.setVerticalMode(static_cast<KcDb::TextVertMode>(row.v));
    text.setAlignmentPoint(KcGePoint3d(10, 5, 2));
    ASSERT_EQ(text.adjustAlignment(&m_db), Kcad::eOk);
    EXPECT_FALSE(text.isAlignmentPending());
    const KcGePoint3d spot = text.position() + u * row.alongU + w * row.alongW;
    EXPECT_TRUE(samePoint(spot, KcGePoint3d(10, 5, 2), 1e-9));
    EXPECT_DOUBLE_EQ(text.rotation(), r);
    // The drawn box agrees: its lower-left corner is the position.
    KcDbExtents box;
    KcGePoint2d corners[4];
    ASSERT_EQ(text.measureTextBox(box, corners, m_db.textstyle(), -1, nullptr), Kcad::eOk);
    EXPECT_NEAR(corners[0].x, text.position().x, 1e-9);
    EXPECT_NEAR(corners[0].y, text.position().y, 1e-9);
    EXPECT_NEAR(corners[3].x, (text.position() + u * 12 + w * 8).x, 1e-9);
  }
}

TEST_F(TextTest, LeftBaselineKeepsThePositionAndClearsTheAlignmentPoint) {
  KcDbText text(KcGePoint3d(3, 4, 7), u"AB", KcDbObjectId(), 8.0, 0.0);
  text.setVerticalMode(KcDb::kTextBase);
  text.setAlignmentPoint(KcGePoint3d(9, 9, 9));
  ASSERT_EQ(text.adjustAlignment(&m_db), Kcad::eOk);
  EXPECT_TRUE(samePoint(text.position(), KcGePoint3d(3, 4, 7)));
  EXPECT_TRUE(samePoint(text.alignmentPoint(), KcGePoint3d(0, 0, 7)));
}

TEST_F(TextTest, AlignedScalesTheHeightAndFitTheWidthFactorToTheGap) {
  for (const int mode : {3, 5}) {
    KcDbText text(KcGePoint3d(1, 1, 0), u"AB", KcDbObjectId(), 8.0, 0.0);
    text.setHorizontalMode(static_cast<KcDb::TextHorzMode>(mode));
    text.setVerticalMode(KcDb::kTextBase);
    text.setAlignmentPoint(KcGePoint3d(1, 25, 0));  // 24 apart, straight up
    ASSERT_EQ(text.adjustAlignment(&m_db), Kcad::eOk);
    EXPECT_NEAR(text.rotation(), kPi / 2, 1e-12);
    EXPECT_NEAR(text.height(), mode == 3 ? 16.0 : 8.0, 1e-9);
    EXPECT_NEAR(text.widthFactor(), mode == 3 ? 1.0 : 2.0, 1e-9);
    // The stretched text spans the gap.
    KcDbExtents box;
    text.setTextStyle(m_db.textstyle());
    ASSERT_EQ(text.getGeomExtents(box), Kcad::eOk);
    EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, 24.0, 1e-9);
  }
  // Coincident points leave everything, even a zero height.
  KcDbText still(KcGePoint3d(1, 1, 0), u"AB", KcDbObjectId(), 0.0, 0.25);
  still.setHorizontalMode(KcDb::kTextAlign);
  still.setVerticalMode(KcDb::kTextBase);
  ASSERT_EQ(still.adjustAlignment(&m_db), Kcad::eOk);
  EXPECT_EQ(still.height(), 0.0);
  EXPECT_EQ(still.rotation(), 0.25);
}

TEST_F(TextTest, ZeroHeightBecomesOneAndBlankTextsHaveNoExtents) {
  KcDbText text(KcGePoint3d(0, 0, 0), u"A", KcDbObjectId(), 0.0, 0.0);
  text.setHorizontalMode(KcDb::kTextRight);
  ASSERT_EQ(text.adjustAlignment(&m_db), Kcad::eOk);
  EXPECT_EQ(text.height(), 1.0);
  KcDbText blank(KcGePoint3d(0, 0, 0), u"   ", KcDbObjectId(), 2.0, 0.0);
  KcDbExtents box;
  EXPECT_EQ(blank.getGeomExtents(box), Kcad::eNothingDone);  // no database, no style
  EXPECT_EQ(blank.measureTextBox(box, nullptr, m_db.textstyle(), -1, nullptr), Kcad::eNothingDone);
  KcDbText flat(KcGePoint3d(0, 0, 0), u"AB", KcDbObjectId(), 0.0, 0.0);
  EXPECT_EQ(flat.measureTextBox(box, nullptr, m_db.textstyle(), -1, nullptr), Kcad::eNothingDone);
  KcDbText fast(KcGePoint3d(0, 0, 0), u"AB", KcDbObjectId(), 2.0, 0.0);
  ASSERT_EQ(fast.getGeomExtentsFast(box, false), Kcad::eOk);
  EXPECT_TRUE(samePoint(box.minPoint(), KcGePoint3d(-8, -2, 0)));
  EXPECT_TRUE(samePoint(box.maxPoint(), KcGePoint3d(8, 2, 0)));
}

TEST_F(TextTest, DefaultsPendingMarkAndAlignmentOnClose) {
  KcDbText plain;
  EXPECT_EQ(plain.verticalMode(), KcDb::kTextBottom);
  EXPECT_FALSE(plain.isAlignmentPending());
  auto* text = new KcDbText(KcGePoint3d(0, 0, 0), u"AB", KcDbObjectId(), 8.0, 0.0);
  EXPECT_TRUE(text->isAlignmentPending());
  text->setHorizontalMode(KcDb::kTextRight);
  text->setAlignmentPoint(KcGePoint3d(20, 0, 0));
  const KcDbObjectId id = append(text);  // closed: aligned with the database's current style
  KcDbObjectPointer<KcDbText> back(id, KcDb::kForRead);
  ASSERT_EQ(back.openStatus(), Kcad::eOk);
  EXPECT_TRUE(samePoint(back->position(), KcGePoint3d(8, 0, 0)));
  EXPECT_FALSE(back->isAlignmentPending());
  // Setting the oblique angle does not mark the text.
  KcDbText t2;
  t2.setOblique(0.2);
  EXPECT_FALSE(t2.isAlignmentPending());
}

TEST_F(TextTest, GripsFollowTheModes) {
  KcDbText fit(KcGePoint3d(0, 0, 0), u"AB", KcDbObjectId(), 8.0, 0.0);
  fit.setHorizontalMode(KcDb::kTextFit);
  fit.setVerticalMode(KcDb::kTextBase);
  fit.setAlignmentPoint(KcGePoint3d(10, 0, 0));
  KcArray<KcGePoint3d> grips;
  KcArray<int> a, b;
  ASSERT_EQ(fit.getGripPoints(grips, a, b), Kcad::eOk);
  ASSERT_EQ(grips.length(), 2);
  EXPECT_TRUE(samePoint(grips[0], KcGePoint3d(10, 0, 0)));
  EXPECT_TRUE(samePoint(grips[1], KcGePoint3d(0, 0, 0)));
  KcArray<int> index;
  index.append(0);
  fit.moveGripPointsAt(index, KcGeVector3d(1, 0, 0));
  EXPECT_TRUE(samePoint(fit.alignmentPoint(), KcGePoint3d(11, 0, 0)));
  index[0] = 1;
  fit.moveGripPointsAt(index, KcGeVector3d(0, 1, 0));
  EXPECT_TRUE(samePoint(fit.position(), KcGePoint3d(0, 1, 0)));
  // Any vertical mode but baseline: the alignment point alone, and both points move.
  KcDbText top(KcGePoint3d(0, 0, 0), u"AB", KcDbObjectId(), 8.0, 0.0);
  top.setVerticalMode(KcDb::kTextTop);
  top.setAlignmentPoint(KcGePoint3d(5, 5, 0));
  grips.removeAll();
  top.getGripPoints(grips, a, b);
  ASSERT_EQ(grips.length(), 1);
  EXPECT_TRUE(samePoint(grips[0], KcGePoint3d(5, 5, 0)));
  top.moveGripPointsAt(index, KcGeVector3d(1, 1, 0));
  EXPECT_TRUE(samePoint(top.position(), KcGePoint3d(1, 1, 0)));
  EXPECT_TRUE(samePoint(top.alignmentPoint(), KcGePoint3d(6, 6, 0)));
}

TEST_F(TextTest, TransformTurnsAndScalesButKeepsTheWidthFactor) {
  KcDbText text(KcGePoint3d(1, 0, 0), u"AB", KcDbObjectId(), 2.0, 0.5);
  text.setWidthFactor(0.7);
  const KcGeMatrix3d m = KcGeMatrix3d::rotation(kPi / 2, KcGeVector3d::kZAxis) * KcGeMatrix3d::scaling(2.0);
  ASSERT_EQ(text.transformBy(m), Kcad::eOk);
  EXPECT_TRUE(samePoint(text.position(), KcGePoint3d(0, 2, 0)));
  EXPECT_NEAR(text.rotation(), 0.5 + kPi / 2, 1e-12);
  EXPECT_NEAR(text.height(), 4.0, 1e-12);
  EXPECT_EQ(text.widthFactor(), 0.7);
}

TEST_F(TextTest, RecordRoundTripsEveryField) {
  KcDbText text(KcGePoint3d(1, 2, 3), u"Hello", KcDbObjectId(), 2.5, 0.4);
  text.setAlignmentPoint(KcGePoint3d(4, 5, 6));
  text.setOblique(0.1);
  text.setWidthFactor(0.8);
  text.setHorizontalMode(KcDb::kTextFit);
  text.setVerticalMode(KcDb::kTextTop);
  text.mirrorInX(true);
  KcDbDwgFiler filer(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(text.dwgOut(&filer), Kcad::eOk);
  filer.seek(0, 0);
  KcDbText copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  EXPECT_TRUE(samePoint(copy.position(), KcGePoint3d(1, 2, 3)));
  EXPECT_TRUE(samePoint(copy.alignmentPoint(), KcGePoint3d(4, 5, 6)));
  EXPECT_EQ(copy.oblique(), 0.1);
  EXPECT_EQ(copy.rotation(), 0.4);
  EXPECT_EQ(copy.height(), 2.5);
  EXPECT_EQ(copy.widthFactor(), 0.8);
  EXPECT_EQ(CString(copy.textStringConst()), CString(u"Hello"));
  EXPECT_EQ(copy.horizontalMode(), KcDb::kTextFit);
  EXPECT_EQ(copy.verticalMode(), KcDb::kTextTop);
  EXPECT_TRUE(copy.isMirroredInX());
  EXPECT_FALSE(copy.isMirroredInY());
  EXPECT_FALSE(copy.isAlignmentPending());
}

TEST_F(TextTest, DrawsThroughTheStyledTextOutput) {
  auto* text = new KcDbText(KcGePoint3d(0, 0, 0), u"AB", KcDbObjectId(), 8.0, 0.2);
  text->setHorizontalMode(KcDb::kTextFit);
  text->setVerticalMode(KcDb::kTextBase);
  text->setAlignmentPoint(KcGePoint3d(30, 0, 0));
  text->mirrorInX(true);
  const KcDbObjectId id = append(text);
  TextBuilder builder;
  kvtest::drawInto(builder, m_db, id);
  ASSERT_EQ(builder.calls.size(), 1u);
  const TextBuilder::Call& c = builder.calls[0];
  EXPECT_FALSE(c.trueType);
  EXPECT_EQ(c.h, 5);
  EXPECT_EQ(c.v, 1);
  EXPECT_EQ(c.str, CString(u"AB"));
  EXPECT_EQ(c.height, 8.0);
  EXPECT_TRUE(c.backward);
  // A typeface on the style switches to the TrueType output.
  {
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(m_db.textstyle(), KcDb::kForWrite);
    ASSERT_EQ(style->setFont(u"Arial", false, false, 0, 0), Kcad::eOk);
  }
  builder.calls.clear();
  kvtest::drawInto(builder, m_db, id);
  ASSERT_EQ(builder.calls.size(), 1u);
  EXPECT_TRUE(builder.calls[0].trueType);
}

// A text whose normal points down: drawn in the world frame it is read backwards (its style flag turned);
// drawn through its object coordinate system (the switch on) the frame about its point mirrors x instead
// (the arbitrary-axis rule gives X = Wy × N = (-1, 0, 0)), and the style keeps its own flag.
TEST_F(TextTest, TheOcsSwitchDrawsThroughTheTextsOwnFrame) {
  auto* text = new KcDbText(KcGePoint3d(10, 5, 0), u"AB", KcDbObjectId(), 8.0, 0.0);
  text->setNormal(KcGeVector3d(0, 0, -1));
  const KcDbObjectId id = append(text);
  const auto draw = [&] {
    TextBuilder builder;
    EntityWorldDrawOption option(&builder, &m_db);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    option.WorldDraw(entity.object());
    return builder.calls;
  };
  const std::vector<TextBuilder::Call> plain = draw();
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_TRUE(plain[0].backward);
  EXPECT_TRUE(plain[0].pos.isEqualTo(KcGePoint2d(10, 5)));
  EXPECT_EQ(plain[0].turnX, 1.0);
  Kv::SetUseOCSWorldDraw(true);
  const std::vector<TextBuilder::Call> framed = draw();
  Kv::SetUseOCSWorldDraw(false);
  ASSERT_EQ(framed.size(), 1u);
  EXPECT_FALSE(framed[0].backward);
  EXPECT_TRUE(framed[0].pos.isEqualTo(KcGePoint2d(10, 5))) << "the frame turns about the text's point";
  EXPECT_NEAR(framed[0].turnX, -1.0, 1e-12);
}

TEST_F(TextTest, TextStyleValues) {
  KcGiTextStyle style(u"two", u"", 2.0, 0.0, 0.1, 1.0, false, false, false, false, false);
  EXPECT_EQ(style.xScale(), 1.0);
  style.setXScale(-3);
  EXPECT_EQ(style.xScale(), 1.0);
  style.setXScale(0.5);
  EXPECT_EQ(style.xScale(), 0.5);
  const KcGePoint2d size = style.extents(u"AB", false, -1, false, nullptr);
  EXPECT_NEAR(size.x, 12 * (2.0 / 8) * 0.5, 1e-9);  // two advances of 6 font units at height 2, half width
  EXPECT_EQ(size.y, 2.0);
  std::unique_ptr<KcRxObject> copy(style.clone());
  EXPECT_EQ(dynamic_cast<KcGiTextStyle*>(copy.get()), nullptr);
}

TEST_F(TextTest, MirroringKeepsTheTextReadable) {
  // About a vertical line: same rotation, moved left by its width from the mirrored position.
  const KcDbObjectId style = m_db.textstyle();
  KcDbText text(KcGePoint3d(1, 0, 0), u"AB", style, 8.0, 0.0);
  text.setVerticalMode(KcDb::kTextBase);
  ASSERT_EQ(text.Mirror(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0)), Kcad::eOk);
  EXPECT_TRUE(samePoint(text.position(), KcGePoint3d(-13, 0, 0)));
  EXPECT_NEAR(std::fmod(text.rotation(), 2 * kPi), 0.0, 1e-12);
  // About a horizontal line: down by its height.
  KcDbText flat(KcGePoint3d(1, 1, 0), u"AB", style, 8.0, 0.0);
  flat.setVerticalMode(KcDb::kTextBase);
  ASSERT_EQ(flat.Mirror(KcGePoint3d(0, 0, 0), KcGePoint3d(5, 0, 0)), Kcad::eOk);
  EXPECT_TRUE(samePoint(flat.position(), KcGePoint3d(1, -9, 0)));
  // A right-aligned text keeps its mode; its alignment point moves by the width.
  KcDbText right(KcGePoint3d(0, 0, 0), u"AB", style, 8.0, 0.0);
  right.setHorizontalMode(KcDb::kTextRight);
  right.setVerticalMode(KcDb::kTextBase);
  right.setAlignmentPoint(KcGePoint3d(12, 0, 0));
  ASSERT_EQ(right.Mirror(KcGePoint3d(20, 0, 0), KcGePoint3d(20, 1, 0)), Kcad::eOk);
  EXPECT_EQ(right.horizontalMode(), KcDb::kTextRight);
  EXPECT_TRUE(samePoint(right.alignmentPoint(), KcGePoint3d(40, 0, 0)));  // mirrored 28, plus the width
  EXPECT_TRUE(right.isAlignmentPending());
  // Equal points are refused.
  EXPECT_EQ(right.Mirror(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0)), Kcad::eInvalidInput);
}

// For any rotation and any mirror line the mirrored text covers the mirror image of its box: the
// four corners of the new box are the reflected corners of the old one (in some order).
TEST_F(TextTest, MirroredBoxIsTheReflectedBox) {
  const KcDbObjectId style = m_db.textstyle();
  auto corners = [&](const KcDbText& text) {
    KcDbExtents box;
    KcGePoint2d c[4];
    EXPECT_EQ(text.measureTextBox(box, c, style, -1, nullptr), Kcad::eOk);
    return std::vector<KcGePoint2d>(c, c + 4);
  };
  const double rotations[] = {0.0, 0.4, 2.0, 3.5, 5.9};
  const KcGePoint3d lines[][2] = {{KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0)},
                                  {KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)},
                                  {KcGePoint3d(-2, 1, 0), KcGePoint3d(3, 4, 0)},
                                  {KcGePoint3d(5, 0, 0), KcGePoint3d(4, 7, 0)}};
  for (const double r : rotations) {
    for (const auto& line : lines) {
      SCOPED_TRACE(testing::Message() << "rotation " << r << " line to " << line[1].x << "," << line[1].y);
      KcDbText text(KcGePoint3d(3, 2, 0), u"AB", style, 8.0, r);
      text.setVerticalMode(KcDb::kTextBase);
      const std::vector<KcGePoint2d> before = corners(text);
      ASSERT_EQ(text.Mirror(line[0], line[1]), Kcad::eOk);
      const std::vector<KcGePoint2d> after = corners(text);
      // Reflection across the line, written directly.
      const double dx = line[1].x - line[0].x, dy = line[1].y - line[0].y, len2 = dx * dx + dy * dy;
      for (const KcGePoint2d& p : before) {
        const double t = ((p.x - line[0].x) * dx + (p.y - line[0].y) * dy) / len2;
        const KcGePoint2d foot(line[0].x + t * dx, line[0].y + t * dy);
        const KcGePoint2d image(2 * foot.x - p.x, 2 * foot.y - p.y);
        double best = 1e300;
        for (const KcGePoint2d& q : after) {
          best = std::min(best, image.distanceTo(q));
        }
        EXPECT_LT(best, 1e-9);
      }
    }
  }
}
