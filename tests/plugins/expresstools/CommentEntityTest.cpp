// The comment entity: what it draws (through the drawing library's world draw) for each facing and
// frame, its extents, grips, snap points and explode, and its record through the record filer (with
// and without the common entity record) and from older versions. The drawing's text style uses a
// synthetic shape font whose characters advance 0.75 of the height, so text widths are known.
#include "tests/plugins/expresstools/ExpressToolsTestKit.h"

#include "plugins/expresstools/KvCommentEntity.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"

#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "tests/support/KvTestPaths.h"

#include <string>
#include <vector>

namespace {

using expresstest::ExpressToolsTest;

// An aggregate whose last four fields have defaults, so a case names only as much as it needs, in
// this order. For example {{0,0,0}, {10,5,0}, 8.0, 2, false, 5.0} is a height of 8 with a circle
// frame of radius 5; leaving out the radius keeps 0, for which the frame takes twice the height,
// 16.
struct CommentSpec {
  KcGePoint3d base;
  KcGePoint3d elbow;
  double height = 8.0;
  std::int32_t frame = 0;
  bool circle = false;
  double radius = 0.0;
};

class CommentEntityTest : public ExpressToolsTest {
 protected:
  void SetUp() override {
    ExpressToolsTest::SetUp();
    RegisterKvCommentEntityClass();
    // The font manager is shared by the whole process, so it is reset before it gets this test's
    // folder and again in TearDown. Fonts of one test should not reach the next.
    Kv::ShxFilesManager()->Reset();
    Kv::SetShxFileDir(m_fonts.path());
    ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(m_fonts.file(u"two.shx")));
    // The record must be open for write to take the font name. The smart pointer closes it when
    // SetUp ends, so drawing can open the style later.
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(Db().textstyle(), KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    ASSERT_EQ(style->setFileName(u"two"), Kcad::eOk);
  }
  void TearDown() override {
    Kv::ShxFilesManager()->Reset();
    ExpressToolsTest::TearDown();
  }
  // Returns a new comment that the caller must pass on, as Drawn does by adding it to the drawing.
  // No text style is set, yet the expected widths rest on the font that SetUp gave the drawing's
  // own style.
  static KvCommentEntity* Make(const CommentSpec& spec) {
    auto* comment = new KvCommentEntity();
    comment->setBasePoint(spec.base);
    comment->setTextPoint(spec.elbow);
    comment->setText(u"AB");
    comment->setTextHeight(spec.height);
    comment->setFrameKind(spec.frame);
    comment->setIsCircle(spec.circle);
    comment->setFrameRadius(spec.radius);
    return comment;
  }
  std::vector<std::string> Drawn(const CommentSpec& spec) {
    // Each call adds one more comment to the same drawing, but only the entity whose id Add
    // returns is drawn, so the cases of one test do not mix.
    return kvtest::textLines(kvtest::drawText(Db(), Add(Make(spec))), true);
  }

  kvtest::ScratchFolder m_fonts{Kv::GetAppPath() + u"\\expresstools-fonts"};
};

// Text "AB" at height 8 is 12 wide, so the shoulder is 12 + 8 = 20 long; the text sits 0.25 h above
// and 0.5 h beside the elbow.
TEST_F(CommentEntityTest, DrawsLeaderTextShoulderAndFrameForEachFacing) {
  // The right-facing cases with the elbow at (10,5) share this line. At height 8 the text starts
  // at (10 + 4, 5 + 2) = (14,7); facing left it ends at (-10 - 4, 7), aligned by its right edge
  // (h=2).
  const std::string leftText = "ShxText at=(14,7) \"AB\" h=0 v=1 font=1/0 height=8 rot=0 wf=1 obl=0 flags=000 d=0";
  // The shoulder runs 20 away from the elbow on the facing side: 10 to 30, or -10 to -30. A leader
  // straight up has no side and counts as facing right. The square has radius 16 and six points:
  // four corners, the start again at a full turn, and the closing point. In the circle comment the
  // frame kind 4 has no effect; its radius is the distance from (1,1) to (4,5), which is 5.
  struct Case {
    const char* name;
    CommentSpec spec;
    std::vector<std::string> lines;
  } cases[] = {
      {"facing right", {{0, 0, 0}, {10, 5, 0}}, {"Line3d (0,0,0) (10,5,0)", leftText, "Line3d (10,5,0) (30,5,0)"}},
      {"facing left",
       {{0, 0, 0}, {-10, 5, 0}},
       {"Line3d (0,0,0) (-10,5,0)",
        "ShxText at=(-14,7) \"AB\" h=2 v=1 font=1/0 height=8 rot=0 wf=1 obl=0 flags=000 d=0",
        "Line3d (-10,5,0) (-30,5,0)"}},
      {"straight up faces right",
       {{0, 0, 0}, {0, 10, 0}},
       {"Line3d (0,0,0) (0,10,0)", "ShxText at=(4,12) \"AB\" h=0 v=1 font=1/0 height=8 rot=0 wf=1 obl=0 flags=000 d=0",
        "Line3d (0,10,0) (20,10,0)"}},
      {"circle frame of twice the height",
       {{0, 0, 0}, {10, 5, 0}, 8.0, 2},
       {"Line3d (0,0,0) (10,5,0)", leftText, "Line3d (10,5,0) (30,5,0)", "circle c=(0,0,0) r=16"}},
      {"circle frame of its own radius",
       {{0, 0, 0}, {10, 5, 0}, 8.0, 2, false, 5.0},
       {"Line3d (0,0,0) (10,5,0)", leftText, "Line3d (10,5,0) (30,5,0)", "circle c=(0,0,0) r=5"}},
      {"square frame",
       {{0, 0, 0}, {10, 5, 0}, 8.0, 4},
       {"Line3d (0,0,0) (10,5,0)", leftText, "Line3d (10,5,0) (30,5,0)",
        "Lines n=6 (16,0) (0,16) (-16,0) (0,-16) (16,0) (16,0) perseg=1 curve=0"}},
      {"no frame for kind 1",
       {{0, 0, 0}, {10, 5, 0}, 8.0, 1},
       {"Line3d (0,0,0) (10,5,0)", leftText, "Line3d (10,5,0) (30,5,0)"}},
      {"circle comment", {{1, 1, 0}, {4, 5, 0}, 8.0, 4, true}, {"circle c=(1,1,0) r=5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole lists are compared, so an extra line, a missing one or a changed drawing order fails
    // as well.
    EXPECT_EQ(Drawn(c.spec), c.lines);
  }
}

// A thousand even corners would need steps of 2 * pi / 1000, about 0.0063 radians; the frame is
// drawn in steps of 0.01 instead, so it has fewer corners than its kind asks for.
TEST_F(CommentEntityTest, AThousandCornersAreDrawnInStepsOfAHundredthOfARadian) {
  const std::vector<std::string> lines = Drawn({{0, 0, 0}, {10, 5, 0}, 1.0, 1000});
  // Leader, text, shoulder and frame, which puts the frame last at index 3.
  ASSERT_EQ(lines.size(), 4u);
  // Parameters 0, 0.01, ... up to one turn and a thousandth: 629 corners, then the closing one.
  int expected = 0;
  // The parameter is computed as count * 0.01, not by adding 0.01 again and again, so rounding
  // errors do not pile up. 628 * 0.01 = 6.28 is still within 6.2842 and 6.29 is not, so the loop
  // ends with 629.
  for (double param = 0.0; param <= 2 * 3.14159265358979323846 + 0.001; param = ++expected * 0.01) {
  }
  // Only the start of the line is compared (rfind with position 0): the count of 630 and the first
  // corner. At height 1 the radius is 2, hence (2,0).
  EXPECT_EQ(lines[3].rfind("Lines n=" + std::to_string(expected + 1) + " (2,0) ", 0), 0u) << lines[3];
}

TEST_F(CommentEntityTest, ExtentsGripsSnapPointsAndExplodeFollowTheTextAndTheShoulder) {
  const KcDbObjectId id = Add(Make({{0, 0, 0}, {10, 5, 0}, 8.0, 2}));
  // Opened once for write and kept open to the end, because the test changes the colour, the
  // points and the circle flag between its checks.
  KcDbObjectPointer<KvCommentEntity> comment(id, KcDb::kForWrite);
  ASSERT_EQ(comment.openStatus(), Kcad::eOk);
  comment->setColorIndex(3);
  KcDbExtents box;
  ASSERT_EQ(comment->getGeomExtents(box), Kcad::eOk);
  // The two points and the text from x 14 to 14 + 12; the frame (radius 16) is left out.
  EXPECT_DOUBLE_EQ(box.minPoint().x, 0.0);
  EXPECT_DOUBLE_EQ(box.minPoint().y, 0.0);
  // The shoulder reaches x = 30 but does not widen the box, which ends with the text at 26.
  EXPECT_DOUBLE_EQ(box.maxPoint().x, 26.0);
  // Only a lower bound: the text stands on y = 7, and its upper edge depends on the font.
  EXPECT_GT(box.maxPoint().y, 7.0);

  KcArray<KcGePoint3d> grips;
  KcArray<int> modes;
  KcArray<int> geomIds;
  ASSERT_EQ(comment->getGripPoints(grips, modes, geomIds), Kcad::eOk);
  ASSERT_EQ(grips.length(), 2);
  EXPECT_TRUE(kvtest::samePoint(grips[1], {10, 5, 0}));
  // The list names grip 1 and then grip 0. If both counted, the base point would move to (1,1)
  // too.
  KcArray<int> second;
  second.append(1);
  second.append(0);
  comment->moveGripPointsAt(second, KcGeVector3d(1, 1, 0));
  EXPECT_TRUE(kvtest::samePoint(comment->textPoint(), {11, 6, 0})) << "only the first index counts";
  EXPECT_TRUE(kvtest::samePoint(comment->basePoint(), {0, 0, 0}));
  KcArray<int> other;
  // There are only grips 0 and 1, so index 2 must leave both points where they are.
  other.append(2);
  comment->moveGripPointsAt(other, KcGeVector3d(1, 1, 0));
  EXPECT_TRUE(kvtest::samePoint(comment->textPoint(), {11, 6, 0}));

  KcArray<KcGePoint3d> snaps;
  // Middle snapping offers nothing, so the array is still empty when the end snapping below adds
  // the two points.
  comment->getOsnapPoints(KcDb::kOsModeMid, 0, {}, {}, KcGeMatrix3d(), snaps, geomIds);
  EXPECT_EQ(snaps.length(), 0);
  comment->getOsnapPoints(KcDb::kOsModeEnd, 0, {}, {}, KcGeMatrix3d(), snaps, geomIds);
  ASSERT_EQ(snaps.length(), 2);
  EXPECT_TRUE(kvtest::samePoint(snaps[0], {0, 0, 0}));

  comment->setIsCircle(true);  // a circle comment explodes the same way
  // The pieces come back as untyped pointers to new entities that belong to the caller. They are
  // cast to KcDbEntity first, and the class cast then gives null for a piece of another kind.
  KcArray<void*> pieces;
  ASSERT_EQ(comment->explode(pieces), Kcad::eOk);
  ASSERT_EQ(pieces.length(), 3);
  auto* leader = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[0]));
  auto* text = KcDbText::cast(static_cast<KcDbEntity*>(pieces[1]));
  auto* shoulder = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[2]));
  ASSERT_TRUE(leader && text && shoulder);
  EXPECT_TRUE(kvtest::samePoint(leader->endPoint(), {11, 6, 0}));
  // The shoulder starts at the moved elbow (11,6) and keeps its length of 20, so it ends at x =
  // 31.
  EXPECT_TRUE(kvtest::samePoint(shoulder->endPoint(), {31, 6, 0}));
  EXPECT_EQ(CString(text->textStringConst()), CString(u"AB"));
  for (int i = 0; i < pieces.length(); ++i) {
    // The pieces take over the comment's colour, set to 3 at the start. They were never added to a
    // drawing, so the test deletes them itself.
    EXPECT_EQ(static_cast<KcDbEntity*>(pieces[i])->colorIndex(), 3);
    delete static_cast<KcDbEntity*>(pieces[i]);
  }
}

//! The comment's own fields, for comparisons.
struct Fields {
  KcGePoint3d base, elbow;
  CString text;
  KcDbObjectId style;
  double height;
  bool circle;
  std::int32_t frame;
  double radius;
  bool operator==(const Fields&) const = default;
};
// The values are listed by position, so their order must match the members of Fields; a field
// added there has to be added here as well.
Fields FieldsOf(const KvCommentEntity& c) {
  return {c.basePoint(),  c.textPoint(), c.text(),      c.textStyleId(),
          c.textHeight(), c.isCircle(),  c.frameKind(), c.frameRadius()};
}

TEST_F(CommentEntityTest, TheRecordCarriesEveryFieldWithOrWithoutTheCommonRecord) {
  KvCommentEntity source;
  source.setBasePoint({1, 2, 3});
  source.setTextPoint({-4, 5, 0});
  source.setText(u"注释 text");
  source.setTextStyleId(Db().textstyle());
  source.setTextHeight(2.5);
  source.setIsCircle(true);
  // The lowest value that 16 bits can hold, so it must come back unchanged.
  source.setFrameKind(-32768);
  source.setFrameRadius(7.25);
  for (const KcDb::FilerType type : {KcDb::kCustomEntityFiler, KcDb::kCopyFiler}) {
    SCOPED_TRACE(type);
    KcDbDwgFiler filer(type, KcDb::kKvEntityVersionCurrent);
    ASSERT_EQ(source.dwgOutFields(&filer), Kcad::eOk);
    if (type == KcDb::kCustomEntityFiler) {
      // The record's version number and the eight fields of the comment. A field added to the
      // record changes this number.
      EXPECT_EQ(filer.imp()->itemCount(), 9) << "the comment's own items only";
    } else {
      EXPECT_GT(filer.imp()->itemCount(), 9) << "the common entity record first";
    }
    // Writing leaves the filer at its end; it has to go back to the start before the same filer
    // can be read.
    filer.seek(0, 0);
    KvCommentEntity copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Kcad::eOk);
    EXPECT_TRUE(FieldsOf(copy) == FieldsOf(source));
  }
  // The frame kind is filed in 16 bits.
  for (const std::int32_t kind : {32767, -5, 70000}) {
    source.setFrameKind(kind);
    KcDbDwgFiler filer(KcDb::kCustomEntityFiler, KcDb::kKvEntityVersionCurrent);
    source.dwgOutFields(&filer);
    filer.seek(0, 0);
    KvCommentEntity copy;
    copy.dwgInFields(&filer);
    // The low 16 bits are kept and read as a signed number: 32767 and -5 stay as they are, while
    // 70000 becomes 70000 - 65536 = 4464.
    EXPECT_EQ(copy.frameKind(), static_cast<std::int16_t>(kind & 0xFFFF));
  }
}

TEST_F(CommentEntityTest, OlderRecordsLackTheCircleFlagAndTheFrame) {
  for (const std::int16_t version : {1, 2}) {
    SCOPED_TRACE(version);
    KcDbDwgFiler filer(KcDb::kCustomEntityFiler, KcDb::kKvEntityVersionCurrent);
    // Writes the record by hand in the order in which the reader takes it: version, base point,
    // text point, style, height, text. Version 1 ends there and version 2 adds the circle flag.
    filer.writeInt16(version);
    filer.writePoint3d({1, 1, 0});
    filer.writePoint3d({2, 3, 0});
    filer.writeHardPointerId(KcDbHardPointerId());
    filer.writeDouble(4.0);
    filer.writeString(u"old");
    if (version == 2) {
      filer.writeBool(true);
    }
    filer.seek(0, 0);
    KvCommentEntity comment;
    // The comment starts with values other than its defaults to show what reading does with fields
    // the record lacks: the circle flag is cleared for version 1, while the frame kind and radius
    // keep what was set here.
    comment.setIsCircle(true);
    comment.setFrameKind(6);
    comment.setFrameRadius(9.0);
    ASSERT_EQ(comment.dwgInFields(&filer), Kcad::eOk);
    EXPECT_TRUE(kvtest::samePoint(comment.textPoint(), {2, 3, 0}));
    EXPECT_EQ(comment.text(), CString(u"old"));
    EXPECT_EQ(comment.textHeight(), 4.0);
    EXPECT_EQ(comment.isCircle(), version == 2);
    EXPECT_EQ(comment.frameKind(), 6) << "kept";
    EXPECT_EQ(comment.frameRadius(), 9.0);
  }
}

}  // namespace
