// The comment entity: leader, label and landing line, every boundary kind, the marks, grips and
// their moves, transforms, extents and records.
#include "drawing/complex/KcDbComment.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"

#include "MarkupTestKit.h"

#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "tests/support/KvTestPaths.h"

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

// The drawing's text style uses a synthetic shape font ("A" and "B", advance 6 at height 8), so the
// label can be measured.
class CommentTest : public kvtest::MarkupTest {
 protected:
  void SetUp() override {
    m_folder = KvT::GetTmpFileNameEx(u"KvComment");
    std::filesystem::create_directories(kvtest::FsPath(m_folder));
    Kv::ShxFilesManager()->Reset();
    Kv::SetShxFileDir(m_folder);
    ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(m_folder + u"\\two.shx"));
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(m_db.textstyle(), KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    ASSERT_EQ(style->setFileName(u"two"), Kcad::eOk);
  }

  void TearDown() override {
    Kv::ShxFilesManager()->Reset();
    std::error_code ignored;
    std::filesystem::remove_all(kvtest::FsPath(m_folder), ignored);
  }

  CString m_folder;
};

KcDbEntity* at(const KcArray<void*>& pieces, int i) { return static_cast<KcDbEntity*>(pieces[i]); }

KcArray<KcGePoint3d> points(std::initializer_list<KcGePoint3d> list) {
  KcArray<KcGePoint3d> out;
  for (const KcGePoint3d& p : list) out.append(p);
  return out;
}

std::vector<KcGePoint3d> vertices(const KcDbPolyline& pline) {
  std::vector<KcGePoint3d> out(pline.numVerts());
  for (unsigned i = 0; i < pline.numVerts(); ++i) pline.getPointAt(i, out[i]);
  return out;
}

TEST_F(CommentTest, LeaderLabelAndLandingLine) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "left");
    // In a drawing, so that the label has the comment's text style to measure with.
    auto* made = new KcDbComment;
    made->SetBasePoint(KcGePoint3d(0, 0, 0));
    made->SetPosition(KcGePoint3d(right ? 10 : -10, 10, 0));
    made->SetText(u"AB\\PA");
    made->SetTextHeight(2.0);
    made->setColorIndex(3);
    KcDbObjectPointer<KcDbComment> open(append(made), KcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    const KcDbComment& comment = *open.object();
    KcArray<void*> pieces;
    ASSERT_EQ(comment.explode(pieces), Kcad::eOk);
    // Leader, the label, landing line; no mark (edge number 0), no boundary (type 0).
    ASSERT_EQ(pieces.length(), 3);
    auto* leader = KcDbLine::cast(at(pieces, 0));
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->startPoint(), KcGePoint3d(0, 0, 0));
    EXPECT_EQ(leader->endPoint(), comment.GetPosition());
    // One multi-line text carrying the whole text, a quarter height above the position and half a
    // height to its side, attached at its bottom corner nearest the leader.
    auto* label = KcDbMText::cast(at(pieces, 1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->contents(), CString(u"AB\\PA"));
    EXPECT_NEAR(label->location().x, right ? 11.0 : -11.0, 1e-12);
    EXPECT_NEAR(label->location().y, 10.5, 1e-12);
    EXPECT_EQ(label->attachment(), right ? KcDbMText::kBottomLeft : KcDbMText::kBottomRight);
    EXPECT_DOUBLE_EQ(label->textHeight(), 2.0);
    EXPECT_EQ(label->colorIndex(), 3);
    EXPECT_FALSE(comment.textStyle().isNull());
    EXPECT_EQ(label->textStyle(), comment.textStyle());
    // The label's box stays on its side of the position, above it, and holds two lines.
    KcDbExtents box;
    ASSERT_EQ(label->getGeomExtents(box), Kcad::eOk);
    EXPECT_GE(box.minPoint().y, 10.5 - 1e-9);
    EXPECT_GT(box.maxPoint().y - box.minPoint().y, 2.0 * 2.0);
    if (right) {
      EXPECT_GE(box.minPoint().x, 11.0 - 1e-9);
    } else {
      EXPECT_LE(box.maxPoint().x, -11.0 + 1e-9);
    }
    // The landing line runs from the position away from the leader, the label's width plus a height.
    const double w = box.maxPoint().x - box.minPoint().x;
    EXPECT_GE(w, 1.0);         // at least the ink of one "A" (side 4 at height 8)
    EXPECT_LE(w, 3.0 + 1e-9);  // at most the advance of "AB" (2 × 6 at height 8)
    auto* landing = KcDbLine::cast(at(pieces, 2));
    ASSERT_NE(landing, nullptr);
    EXPECT_EQ(landing->startPoint(), comment.GetPosition());
    EXPECT_NEAR(landing->endPoint().x - landing->startPoint().x, (right ? 1 : -1) * (w + 2.0), 1e-9);
    EXPECT_NEAR(landing->endPoint().y, 10.0, 1e-12);
    freeAll(pieces);
  }
}

TEST_F(CommentTest, LabelEditedThroughAMultiLineText) {
  KcDbTextStyleTableRecord* record = new KcDbTextStyleTableRecord;
  record->setName(u"Notes");
  KcDbObjectId notes;
  {
    KcDbObjectPointer<KcDbTextStyleTable> table(m_db.textStyleTableId(), KcDb::kForWrite);
    ASSERT_EQ(table.openStatus(), Kcad::eOk);
    ASSERT_EQ(table->add(notes, record), Kcad::eOk);
    record->close();
  }
  auto* comment = new KcDbComment;
  comment->SetPosition(KcGePoint3d(-5, 3, 0));
  comment->SetText(u"old");
  comment->SetTextHeight(4.0);
  const KcDbObjectId id = append(comment);
  {
    KcDbObjectPointer<KcDbComment> c(id, KcDb::kForRead);
    ASSERT_EQ(c.openStatus(), Kcad::eOk);
    std::unique_ptr<KcDbMText> edit(c->createDimText());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->contents(), CString(u"old"));
    EXPECT_EQ(edit->attachment(), KcDbMText::kBottomRight);  // position left of the base point
    EXPECT_EQ(edit->textStyle(), c->textStyle());
    EXPECT_TRUE(edit->objectId().isNull());  // the caller's, in no database
  }
  KcDbMText edited;
  edited.setContents(u"{\\H2x;new}\\Pline");
  edited.setTextHeight(1.5);
  edited.setColorIndex(5);
  {
    KcDbObjectPointer<KcDbComment> c(id, KcDb::kForWrite);
    const KcDbObjectId before = c->textStyle();
    edited.setTextStyle(KcDbObjectId());
    c->copyPropFromMText(&edited);  // a text without a style keeps the comment's
    EXPECT_EQ(c->textStyle(), before);
    edited.setTextStyle(notes);
    c->copyPropFromMText(&edited);
    EXPECT_EQ(c->GetText(), CString(u"{\\H2x;new}\\Pline"));
    EXPECT_DOUBLE_EQ(c->GetTextHeight(), 1.5);
    EXPECT_EQ(c->colorIndex(), 5);
    EXPECT_EQ(c->textStyle(), notes);
  }
  // Drawing shows the label through the multi-line text: its glyphs come out with the new colour.
  const auto lines = draw(id);
  EXPECT_GE(count(lines, "Line3d"), 1);
}

TEST_F(CommentTest, BoundaryKinds) {
  KcDbComment comment;
  comment.SetBasePoint(KcGePoint3d(0, 0, 0));
  comment.SetPosition(KcGePoint3d(30, 30, 0));

  // Circle on the diameter p0-p1.
  comment.SetBoundingBoxType(KcDbComment::kCircleBox);
  comment.setBounding(points({{-4, 0, 0}, {4, 0, 0}}));
  KcArray<void*> pieces;
  comment.explode(pieces);
  ASSERT_EQ(pieces.length(), 1) << "no text: only the boundary";
  auto* circle = KcDbCircle::cast(at(pieces, 0));
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->radius(), 4.0);
  freeAll(pieces);

  // Rectangle on the opposite corners, and a polygon through all points.
  comment.SetBoundingBoxType(KcDbComment::kRectBox);
  comment.setBounding(points({{0, 0, 0}, {4, 3, 0}}));
  comment.explode(pieces);
  auto* rect = KcDbPolyline::cast(at(pieces, 0));
  ASSERT_NE(rect, nullptr);
  EXPECT_TRUE(rect->isClosed());
  EXPECT_EQ(vertices(*rect), (std::vector<KcGePoint3d>{{0, 0, 0}, {0, 3, 0}, {4, 3, 0}, {4, 0, 0}}));
  freeAll(pieces);

  // A cloud rectangle (type 4 with two points) is the corner cloud's: arcs of a twentieth of the
  // diagonal, bulge -0.5, each corner repeated.
  std::vector<KcGePoint3d> cloud4;
  for (KcDbComment::BoundingBoxType type : {KcDbComment::kCloudBox, KcDbComment::kCornerCloudBox}) {
    comment.SetBoundingBoxType(type);
    comment.explode(pieces);
    auto* cloud = KcDbPolyline::cast(at(pieces, 0));
    ASSERT_NE(cloud, nullptr);
    double bulge = 0;
    cloud->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, -0.5);
    if (cloud4.empty()) {
      cloud4 = vertices(*cloud);
    } else {
      EXPECT_EQ(vertices(*cloud), cloud4);
    }
    freeAll(pieces);
  }
  // Step 5 / 20 = 0.25: the edges of length 3 give 13 points, those of length 4 give 17.
  EXPECT_EQ(cloud4.size(), 13u + 17u + 13u + 17u);

  // A cloud triangle: every arc chord is a twentieth of the extents diagonal, the last of an edge shorter.
  comment.SetBoundingBoxType(KcDbComment::kCloudBox);
  comment.setBounding(points({{0, 0, 0}, {30, 0, 0}, {0, 40, 0}}));
  comment.explode(pieces);
  auto* triangle = KcDbPolyline::cast(at(pieces, 0));
  ASSERT_NE(triangle, nullptr);
  const auto tv = vertices(*triangle);
  EXPECT_NEAR(tv[0].distanceTo(tv[1]), 2.5, 1e-9);  // diagonal 50 / 20
  for (std::size_t i = 0; i + 1 < tv.size(); ++i) {
    EXPECT_LE(tv[i].distanceTo(tv[i + 1]), 2.5 + 1e-9);
  }
  freeAll(pieces);

  // A cloud circle: 36 points clockwise from angle 0.
  comment.SetBoundingBoxType(KcDbComment::kCloudCircleBox);
  comment.setBounding(points({{-10, 0, 0}, {10, 0, 0}}));
  comment.explode(pieces);
  auto* round = KcDbPolyline::cast(at(pieces, 0));
  ASSERT_NE(round, nullptr);
  const auto rv = vertices(*round);
  EXPECT_NEAR(rv[0].x, 10.0, 1e-9);
  EXPECT_NEAR(rv[0].y, 0.0, 1e-9);
  EXPECT_LT(rv[1].y, 0.0) << "clockwise";
  for (const KcGePoint3d& v : rv) {
    EXPECT_LE(std::hypot(v.x, v.y), 10.0 + 1e-9);
    EXPECT_GT(std::hypot(v.x, v.y), 9.5);
  }
  freeAll(pieces);

  // Type 6 with three points: nothing, and no grips.
  comment.SetText(u"x");
  comment.SetBoundingBoxType(KcDbComment::kCornerCloudBox);
  comment.setBounding(points({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}));
  comment.explode(pieces);
  EXPECT_EQ(pieces.length(), 0);
  KcArray<KcGePoint3d> grips;
  KcArray<int> modes, ids;
  comment.getGripPoints(grips, modes, ids);
  EXPECT_EQ(grips.length(), 0);
}

TEST_F(CommentTest, DefaultRectangleMovesTheLeaderStartToItsEdge) {
  KcDbComment comment;
  comment.SetBasePoint(KcGePoint3d(0, 0, 0));
  comment.SetPosition(KcGePoint3d(10, 10, 0));
  comment.SetText(u"T");
  comment.SetBoundingBoxType(KcDbComment::kRectBox);
  KcArray<void*> pieces;
  ASSERT_EQ(comment.explode(pieces), Kcad::eOk);
  auto* rect = KcDbPolyline::cast(at(pieces, 0));
  ASSERT_NE(rect, nullptr);
  const auto rv = vertices(*rect);
  ASSERT_EQ(rv.size(), 4u);
  EXPECT_NEAR(rv[0].x, -7.0, 1e-9);
  EXPECT_NEAR(rv[2].y, 7.0, 1e-9);
  auto* leader = KcDbLine::cast(at(pieces, 1));
  ASSERT_NE(leader, nullptr);
  EXPECT_NEAR(leader->startPoint().x, 7.0, 1e-9);
  EXPECT_NEAR(leader->startPoint().y, 7.0, 1e-9);
  freeAll(pieces);
}

TEST_F(CommentTest, Marks) {
  KcDbComment comment;
  comment.SetBasePoint(KcGePoint3d(1, 1, 0));
  comment.SetPosition(KcGePoint3d(20, 1, 0));
  comment.SetText(u"m");
  comment.SetTextHeight(3.0);
  comment.SetEdgeNumber(4);
  KcArray<void*> pieces;
  comment.explode(pieces);
  auto* square = KcDbPolyline::cast(at(pieces, pieces.length() - 1));
  ASSERT_NE(square, nullptr);
  const auto sv = vertices(*square);
  ASSERT_EQ(sv.size(), 5u);
  EXPECT_TRUE(sv.front().isEqualTo(sv.back(), KcGeTol()));
  for (const KcGePoint3d& v : sv) {
    EXPECT_NEAR(v.distanceTo(KcGePoint3d(1, 1, 0)), 6.0, 1e-9);  // 2·h
  }
  freeAll(pieces);

  comment.SetEdgeNumber(2);
  comment.SetShapRadius(1.5);
  comment.explode(pieces);
  auto* circle = KcDbCircle::cast(at(pieces, pieces.length() - 1));
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->radius(), 1.5);
  freeAll(pieces);

  // Open arrowhead: two strokes of the shape radius at ±15 degrees, meeting at the leader start.
  comment.SetArrowType(KcDbComment::kLineArrow);
  comment.explode(pieces);
  ASSERT_GE(pieces.length(), 2);
  for (int k = 1; k <= 2; ++k) {
    auto* stroke = KcDbLine::cast(at(pieces, pieces.length() - k));
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->endPoint(), KcGePoint3d(1, 1, 0));
    const KcGeVector3d d = stroke->startPoint() - stroke->endPoint();
    EXPECT_NEAR(d.length(), 1.5, 1e-9);
    EXPECT_NEAR(std::fabs(std::atan2(d.y, d.x)) * 180 / std::acos(-1.0), 15.0, 1e-9);
  }
  freeAll(pieces);
  comment.SetShapRadius(0);
  comment.explode(pieces);
  auto* zero = KcDbLine::cast(at(pieces, pieces.length() - 1));
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->startPoint(), zero->endPoint());
  freeAll(pieces);
}

TEST_F(CommentTest, GripsMovesAndTransform) {
  KcDbComment comment;
  comment.SetBasePoint(KcGePoint3d(0, 0, 0));
  comment.SetPosition(KcGePoint3d(20, 0, 0));
  comment.SetBoundingBoxType(KcDbComment::kRectBox);
  comment.setBounding(points({{-2, -2, 0}, {2, 2, 0}}));
  KcArray<KcGePoint3d> grips;
  KcArray<int> modes, ids;
  comment.getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 3) << "no text: centre and the two corners";
  EXPECT_EQ(grips[0], KcGePoint3d(0, 0, 0));

  // The centre grip (index 0 without text) moves the box and re-attaches the base point to it.
  KcArray<int> index;
  index.append(0);
  ASSERT_EQ(comment.moveGripPointsAt(index, KcGeVector3d(0, 10, 0)), Kcad::eOk);
  EXPECT_EQ(comment.getBounding()[0], KcGePoint3d(-2, 8, 0));
  EXPECT_TRUE(comment.GetBasePoint().isEqualTo(KcGePoint3d(2, 8, 0), KcGeTol()));  // nearest to (20,0)

  // The entity moves, turns and scales as a whole.
  ASSERT_EQ(comment.transformBy(KcGeMatrix3d::scaling(2.0, KcGePoint3d(0, 0, 0))), Kcad::eOk);
  EXPECT_EQ(comment.GetPosition(), KcGePoint3d(40, 0, 0));
  EXPECT_EQ(comment.getBounding()[1], KcGePoint3d(4, 24, 0));
  EXPECT_EQ(comment.GetTextHeight(), 24.0);
  ASSERT_EQ(comment.transformBy(KcGeMatrix3d::translation(KcGeVector3d(1, 1, 0))), Kcad::eOk);
  EXPECT_EQ(comment.GetPosition(), KcGePoint3d(41, 1, 0));

  KcArray<KcGePoint3d> snaps;
  comment.getOsnapPoints(KcDb::kOsModeEnd, 0, KcGePoint3d(), KcGePoint3d(), KcGeMatrix3d(), snaps, ids);
  EXPECT_EQ(snaps.length(), 2);
}

TEST_F(CommentTest, ExtentsCoverEverythingDrawn) {
  auto* comment = new KcDbComment;
  comment->SetBasePoint(KcGePoint3d(0, 0, 0));
  comment->SetPosition(KcGePoint3d(10, 10, 0));
  comment->SetText(u"abc");
  comment->SetBoundingBoxType(KcDbComment::kCircleBox);  // the default circle reaches past the base
  KcDbExtents box;
  ASSERT_EQ(comment->getGeomExtents(box), Kcad::eOk);
  KcArray<void*> pieces;
  comment->explode(pieces);
  for (int i = 0; i < pieces.length(); ++i) {
    KcDbExtents one;
    if (at(pieces, i)->getGeomExtents(one) == Kcad::eOk) {
      EXPECT_LE(box.minPoint().x, one.minPoint().x + 1e-9);
      EXPECT_GE(box.maxPoint().x, one.maxPoint().x - 1e-9);
    }
  }
  EXPECT_LT(box.minPoint().x, -9.0);  // the circle: radius 0.7·|base-position| about the base
  freeAll(pieces);
  const auto lines = draw(append(comment));
  EXPECT_GE(count(lines, "Line3d"), 2);
}

TEST_F(CommentTest, RecordsPerFilerKindAndOlderVersions) {
  KcDbComment comment;
  comment.SetBasePoint(KcGePoint3d(1, 2, 3));
  comment.SetPosition(KcGePoint3d(4, 5, 6));
  comment.SetText(u"rec");
  comment.SetTextHeight(2.5);
  comment.SetEdgeNumber(5);
  comment.SetShapRadius(0.75);
  comment.SetArrowType(KcDbComment::kLineArrow);
  comment.SetBoundingBoxType(KcDbComment::kPolygonBox);
  KcArray<KcGePoint3d> many;
  for (int i = 0; i < 40000; ++i) many.append(KcGePoint3d(i, i % 7, 0));  // more than 16 bits count
  comment.setBounding(many);
  comment.setColorIndex(2);
  for (KcDb::FilerType type : {KcDb::kFileFiler, KcDb::kCopyFiler, KcDb::kUndoFiler, KcDb::kCustomEntityFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    KcDbComment copy;
    roundTrip(comment, copy, type);
    EXPECT_EQ(copy.GetBasePoint(), comment.GetBasePoint());
    EXPECT_EQ(copy.GetPosition(), comment.GetPosition());
    EXPECT_EQ(copy.GetText(), comment.GetText());
    EXPECT_EQ(copy.GetTextHeight(), 2.5);
    EXPECT_EQ(copy.EdgeNumber(), 5);
    EXPECT_EQ(copy.ShapRadius(), 0.75);
    EXPECT_EQ(copy.GetArrowType(), KcDbComment::kLineArrow);
    EXPECT_EQ(copy.GetBoundingBoxType(), KcDbComment::kPolygonBox);
    ASSERT_EQ(copy.getBounding().length(), 40000);
    EXPECT_EQ(copy.getBounding()[39999], many[39999]);
    EXPECT_EQ(copy.colorIndex(), type == KcDb::kCustomEntityFiler ? 256 : 2);
  }

  // A version-1 record ends after the shape radius: arrow type 1, no boundary, no points.
  KcDbDwgFiler old(KcDb::kCustomEntityFiler, KcDb::kKvEntityVersionCurrent);
  old.writeInt(1);
  old.writePoint3d(KcGePoint3d(1, 1, 0));
  old.writePoint3d(KcGePoint3d(2, 2, 0));
  old.writeHardPointerId(KcDbHardPointerId());
  old.writeDouble(3.0);
  old.writeString(u"v1");
  old.writeInt(3);
  old.writeDouble(0.5);
  old.seek(0, 0);
  KcDbComment read;
  read.SetArrowType(KcDbComment::kNoArrow);
  read.SetBoundingBoxType(KcDbComment::kCloudBox);
  read.setBounding(points({{0, 0, 0}}));
  ASSERT_EQ(read.dwgInFields(&old), Kcad::eOk);
  EXPECT_EQ(read.GetText(), CString(u"v1"));
  EXPECT_EQ(read.GetArrowType(), KcDbComment::kShapeArrow);
  EXPECT_EQ(read.GetBoundingBoxType(), KcDbComment::kNoBox);
  EXPECT_EQ(read.getBounding().length(), 0);
}

}  // namespace
