// Clipped block references: the filter in the extension dictionary, drawing that hides what lies
// outside a triangular, rectangular or concave boundary (nested references under every clip above
// them), the clip outline handed to the display and the frame, extents without the hidden entities,
// explode, the boundary queries, copying a filter, and the filter through undo.
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/testkit/GraphUnitOptRecorder.h"

#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

//! Keeps the lines it is given and the clip point count in force for each.
class ClipRecorder : public GraphUnitOptRecorder {
 public:
  void Line(const KcGePoint2d& p1, const KcGePoint2d& p2) override {
    lines.push_back({p1, p2});
    std::vector<KcGePoint2d> clip;
    if (m_pCurDisplay && m_pCurDisplay->clip) {
      clip.assign(m_pCurDisplay->clip->GetData(), m_pCurDisplay->clip->GetData() + m_pCurDisplay->clip->GetCount());
    }
    clips.push_back(clip);
    inverted.push_back(m_pCurDisplay && m_pCurDisplay->clip && m_pCurDisplay->clip->IsInverted());
    GraphUnitOptRecorder::Line(p1, p2);
  }
  void Line(const KcGePoint3d& p1, const KcGePoint3d& p2) override {
    Line(KcGePoint2d(p1.x, p1.y), KcGePoint2d(p2.x, p2.y));
  }
  void circle(const KcGePoint2d& centre, double r) override {
    circles.push_back(centre);
    GraphUnitOptRecorder::circle(centre, r);
  }
  void circle(const KcGePoint3d& centre, double r) override { circle(KcGePoint2d(centre.x, centre.y), r); }
  std::vector<std::pair<KcGePoint2d, KcGePoint2d>> lines;
  //! Per line, the clip points in force.
  std::vector<std::vector<KcGePoint2d>> clips;
  //! Per line, whether the clip in force keeps what lies outside its outline.
  std::vector<bool> inverted;
  std::vector<KcGePoint2d> circles;
};

KcArray<KcGePoint2d> points(std::initializer_list<KcGePoint2d> list) {
  KcArray<KcGePoint2d> out;
  for (const KcGePoint2d& p : list) {
    out.append(p);
  }
  return out;
}

class ClippedReferenceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  KcDbObjectId makeBlock(const XCHAR* name) { return kvtest::makeBlock(m_db, name); }

  KcDbObjectId line(KcDbObjectId block, double x0, double y0, double x1, double y1) {
    return kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(x0, y0, 0), KcGePoint3d(x1, y1, 0)));
  }

  KcDbObjectId reference(KcDbObjectId block, const KcGePoint3d& at, double scale, KcDbObjectId owner = KcDbObjectId()) {
    auto* ref = new KcDbBlockReference(at, block);
    ref->setScaleFactors(KcGeScale3d(scale, scale, scale));
    return kvtest::appendEntity(owner.isNull() ? m_db.modelSpace() : owner, ref);
  }

  void clip(KcDbObjectId id, const KcArray<KcGePoint2d>& boundary) {
    KcDbObjectPointer<KcDbBlockReference> ref(id, KcDb::kForWrite);
    ASSERT_EQ(ref.openStatus(), Kcad::eOk);
    ASSERT_TRUE(ref->setSpatialFilterBoundary(boundary));
  }

  std::unique_ptr<ClipRecorder> draw(KcDbObjectId id) {
    auto recorder = std::make_unique<ClipRecorder>();
    kvtest::drawInto(*recorder, m_db, id);
    return recorder;
  }

  KcDbDatabase m_db;
};

//! Whether a recorded line runs from a to b (world coordinates).
bool hasLine(const ClipRecorder& r, double ax, double ay, double bx, double by) {
  for (const auto& l : r.lines) {
    if (l.first.isEqualTo(KcGePoint2d(ax, ay)) && l.second.isEqualTo(KcGePoint2d(bx, by))) {
      return true;
    }
  }
  return false;
}

}  // namespace

// A triangle hides a line that lies in its box but outside it; a concave boundary hides what lies
// in its notch; what the boundary crosses is drawn (the display clips it to the outline it gets).
TEST_F(ClippedReferenceTest, DrawingHidesWhatLiesOutsideTheBoundary) {
  const KcDbObjectId block = makeBlock(u"C");
  line(block, 1, 1, 2, 1);      // inside triangle and U
  line(block, 8, 8, 9, 9);      // in the triangle's box, outside the triangle; in the U's right arm
  line(block, 4, 5, 6, 5);      // across the triangle's hypotenuse; in the U's notch
  line(block, -5, 1, 5, 1);     // crossing the outline
  line(block, 20, 20, 21, 21);  // far outside
  const KcDbObjectId id = reference(block, KcGePoint3d(100, 0, 0), 2.0);

  {
    const auto unclipped = draw(id);
    EXPECT_EQ(unclipped->lines.size(), 5u);
  }
  clip(id, points({{0, 0}, {10, 0}, {0, 10}}));
  {
    const auto r = draw(id);
    EXPECT_EQ(r->lines.size(), 3u);
    EXPECT_TRUE(hasLine(*r, 102, 2, 104, 2));
    EXPECT_TRUE(hasLine(*r, 90, 2, 110, 2));
    EXPECT_TRUE(hasLine(*r, 108, 10, 112, 10));  // crosses the hypotenuse
    // The display gets the outline: three corners closed, then the box's two corners.
    EXPECT_NE(r->Text().find("clip=6"), std::string::npos) << r->Text();
  }
  {
    KcDbObjectPointer<KcDbBlockReference> ref(id, KcDb::kForRead);
    EXPECT_EQ(ref->clipExcluded().size(), 2u);
    // Extents leave the hidden entities out.
    KcDbExtents box;
    ASSERT_EQ(ref->getGeomExtents(box), Kcad::eOk);
    EXPECT_NEAR(box.maxPoint().x, 112, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, 10, 1e-9);
  }
  clip(id, points({{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 2}, {3, 2}, {3, 10}, {0, 10}}));
  {
    const auto r = draw(id);
    EXPECT_EQ(r->lines.size(), 3u);               // inside, crossing, and (8,8)-(9,9) in the right arm
    EXPECT_FALSE(hasLine(*r, 108, 10, 112, 10));  // the notch
  }
}

// An entity of a nested block is drawn only when the clips of every reference above it accept it,
// each in its own coordinates.
TEST_F(ClippedReferenceTest, NestedReferencesFollowEveryClipAboveThem) {
  const KcDbObjectId inner = makeBlock(u"IN");
  line(inner, 0, 0, 1, 0);  // inner (0..1) -> outer (10..11)
  line(inner, 5, 0, 6, 0);  // inner (5..6) -> outer (15..16)
  line(inner, 0, 5, 1, 5);  // inner y 5 -> outer y 5
  const KcDbObjectId outer = makeBlock(u"OUT");
  const KcDbObjectId nested = reference(inner, KcGePoint3d(10, 0, 0), 1.0, outer);
  const KcDbObjectId top = reference(outer, KcGePoint3d(0, 100, 0), 1.0);
  // The inner reference keeps x below 3 of its own block; the outer reference keeps y below 3 of its.
  clip(nested, points({{-1, -1}, {3, 8}}));
  clip(top, points({{-100, -1}, {100, 3}}));
  const auto r = draw(top);
  ASSERT_EQ(r->lines.size(), 1u);
  EXPECT_TRUE(hasLine(*r, 10, 100, 11, 100));
}

// Nested clipped references: the display clips the inner block's units to what every clip leaves,
// here the overlap of the two boxes (world x from the inner clip, y from the outer). Each clip's
// boundary is its outline grown by 0.1 % about the centre of its box (so that what lies on the
// outline stays inside), and so is each box the overlap is made of.
TEST_F(ClippedReferenceTest, NestedClipsHandTheDisplayTheOverlapOfTheirBoxes) {
  // The interval lo..hi grown by 0.1 % about its middle, moved by `shift`.
  const auto grown = [](double lo, double hi, double shift) {
    const double mid = (lo + hi) / 2, half = (hi - lo) / 2 * 1.001;
    return std::make_pair(mid - half + shift, mid + half + shift);
  };
  const auto expectClip = [](const std::vector<KcGePoint2d>& clip, std::pair<double, double> x,
                             std::pair<double, double> y) {
    const std::vector<KcGePoint2d> expected = {{x.first, y.first},  {x.first, y.second}, {x.second, y.second},
                                               {x.second, y.first}, {x.first, y.first},  {x.first, y.first},
                                               {x.second, y.second}};
    ASSERT_EQ(clip.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_TRUE(clip[i].isEqualTo(expected[i], KcGeTol(1e-9))) << i << ": " << clip[i].x << "," << clip[i].y;
    }
  };
  const KcDbObjectId inner = makeBlock(u"IN");
  line(inner, 0, 0, 1, 0);
  const KcDbObjectId outer = makeBlock(u"OUT");
  const KcDbObjectId nested = reference(inner, KcGePoint3d(10, 0, 0), 1.0, outer);
  const KcDbObjectId top = reference(outer, KcGePoint3d(0, 100, 0), 1.0);
  clip(nested, points({{-1, -1}, {3, 8}}));
  clip(top, points({{-100, -1}, {100, 3}}));
  const auto r = draw(top);
  ASSERT_EQ(r->lines.size(), 1u);
  expectClip(r->clips[0], grown(-1, 3, 10), grown(-1, 3, 100));

  // An inner box inside the outer one: the overlap is the inner box.
  clip(top, points({{-100, -100}, {100, 100}}));
  const auto wide = draw(top);
  ASSERT_EQ(wide->lines.size(), 1u);
  expectClip(wide->clips[0], grown(-1, 3, 10), grown(-1, 8, 100));

  // An inner polygon of more than four corners whose box every outer box holds decides alone, as it is.
  const std::vector<KcGePoint2d> five = {{-1, -1}, {3, -1}, {4, 3}, {1, 8}, {-2, 3}};
  clip(nested, points({{-1, -1}, {3, -1}, {4, 3}, {1, 8}, {-2, 3}}));
  const auto polygon = draw(top);
  ASSERT_EQ(polygon->lines.size(), 1u);
  ASSERT_EQ(polygon->clips[0].size(), five.size() + 3);
  // The polygon's box is x -2..4, y -1..8: its corners grow about (1, 3.5).
  for (std::size_t i = 0; i < five.size(); ++i) {
    const KcGePoint2d p(1 + (five[i].x - 1) * 1.001 + 10, 3.5 + (five[i].y - 3.5) * 1.001 + 100);
    EXPECT_TRUE(polygon->clips[0][i].isEqualTo(p, KcGeTol(1e-9))) << i;
  }
  // Cut by an outer box that does not hold it, the polygon is reduced to its box.
  clip(top, points({{-100, -1}, {100, 3}}));
  const auto cut = draw(top);
  ASSERT_EQ(cut->lines.size(), 1u);
  expectClip(cut->clips[0], grown(-2, 4, 10), grown(-1, 3, 100));
}

// Explode keeps what overlaps the boundary; the boundary queries give block and drawing coordinates;
// copying a filter and the clip-frame lines.
TEST_F(ClippedReferenceTest, ExplodeQueriesAndCopies) {
  const KcDbObjectId block = makeBlock(u"E");
  line(block, 1, 1, 2, 2);
  kvtest::appendEntity(block, new KcDbCircle(KcGePoint3d(50, 50, 0), KcGeVector3d::kZAxis, 1.0));
  const KcDbObjectId id = reference(block, KcGePoint3d(10, 0, 0), 1.0);
  const KcDbObjectId other = reference(block, KcGePoint3d(0, 0, 0), 1.0);
  {
    KcDbObjectPointer<KcDbBlockReference> ref(id, KcDb::kForRead);
    KcArray<KcGePoint2d> outline;
    EXPECT_FALSE(ref->getClipPoints(outline));  // not clipped
    KcArray<void*> pieces;
    ref->explode(pieces);
    EXPECT_EQ(pieces.length(), 2);
    for (int i = 0; i < pieces.length(); ++i) {
      delete static_cast<KcDbEntity*>(pieces[i]);
    }
  }
  clip(id, points({{0, 0}, {5, 5}}));
  {
    KcDbObjectPointer<KcDbBlockReference> ref(id, KcDb::kForRead);
    KcArray<void*> pieces;
    ref->explode(pieces);
    ASSERT_EQ(pieces.length(), 1);
    std::unique_ptr<KcDbEntity> piece(static_cast<KcDbEntity*>(pieces[0]));
    ASSERT_NE(KcDbLine::cast(piece.get()), nullptr);

    KcArray<KcGePoint2d> corners;
    ref->getKcDbSpatialFilterBoundary(corners);
    ASSERT_EQ(corners.length(), 4);
    EXPECT_TRUE(corners[1].isEqualTo(KcGePoint2d(0, 5)));
    EXPECT_TRUE(corners[3].isEqualTo(KcGePoint2d(5, 0)));
    KcArray<KcGePoint2d> outline;
    ASSERT_TRUE(ref->getClipPoints(outline));
    ASSERT_EQ(outline.length(), 5);
    EXPECT_NEAR(outline[0].x, 10 + 2.5 - 2.5 * 1.001, 1e-9);  // drawing coordinates, enlarged
  }
  {
    KcDbObjectPointer<KcDbBlockReference> target(other, KcDb::kForWrite);
    KcDbObjectPointer<KcDbBlockReference> source(id, KcDb::kForRead);
    EXPECT_FALSE(target->copySpatialFilter(nullptr));
    EXPECT_TRUE(target->copySpatialFilter(source.object()));
    EXPECT_FALSE(target->copySpatialFilter(source.object()));  // it has one now
    EXPECT_NE(target->spatialFilterId(), source->spatialFilterId());
  }
  EXPECT_EQ(draw(other)->circles.size(), 0u);
}

// The filter lives in the drawing: removing it unclips the reference at the next draw.
TEST_F(ClippedReferenceTest, ErasedFilterUnclips) {
  const KcDbObjectId block = makeBlock(u"U");
  line(block, 1, 1, 2, 2);
  line(block, 30, 30, 31, 31);
  const KcDbObjectId id = reference(block, KcGePoint3d(0, 0, 0), 1.0);
  clip(id, points({{0, 0}, {5, 5}}));
  EXPECT_EQ(draw(id)->lines.size(), 1u);
  KcDbObjectId filterId;
  {
    KcDbObjectPointer<KcDbBlockReference> ref(id, KcDb::kForRead);
    filterId = ref->spatialFilterId();
  }
  {
    KcDbObjectPointer<KcDbSpatialFilter> filter(filterId, KcDb::kForWrite);
    ASSERT_EQ(filter.openStatus(), Kcad::eOk);
    filter->erase(true);
  }
  EXPECT_EQ(draw(id)->lines.size(), 2u);
}

// Exploding a clipped reference into its owner gives each nested reference that sticks out of the
// clip a clip of its own in its own block's coordinates; those wholly inside stay unclipped.
TEST_F(ClippedReferenceTest, AddExplodeHandsTheClipOnToNestedReferences) {
  const KcDbObjectId inner = makeBlock(u"I2");
  line(inner, 0, 0, 1, 0);
  line(inner, 0, 0, 0, 8);  // reaches out of the clip when placed at (2, 0)
  const KcDbObjectId outer = makeBlock(u"O2");
  reference(inner, KcGePoint3d(2, 0, 0), 1.0, outer);   // the tall line sticks out
  reference(inner, KcGePoint3d(20, 1, 0), 0.5, outer);  // far outside: left out by the explode
  const KcDbObjectId top = reference(outer, KcGePoint3d(100, 0, 0), 2.0);
  clip(top, points({{0, -1}, {5, 5}}));
  KcArray<KcDbObjectId> ids;
  {
    KcDbObjectPointer<KcDbBlockReference> ref(top, KcDb::kForRead);
    ASSERT_EQ(ref->addExplode(ids), Kcad::eOk);
  }
  ASSERT_EQ(ids.length(), 1);
  KcArray<KcGePoint2d> corners;
  {
    KcDbObjectPointer<KcDbBlockReference> piece(ids[0], KcDb::kForRead);
    ASSERT_EQ(piece.openStatus(), Kcad::eOk);
    ASSERT_FALSE(piece->spatialFilterId().isNull());
    piece->getKcDbSpatialFilterBoundary(corners);
  }
  // The clip (0,-1)..(5,5) of the outer block is (-2,-1)..(3,5) in the inner block.
  ASSERT_EQ(corners.length(), 4);
  EXPECT_TRUE(corners[0].isEqualTo(KcGePoint2d(-2, -1)));
  EXPECT_TRUE(corners[2].isEqualTo(KcGePoint2d(3, 5)));
  // Drawn, the piece still shows the short line and its tall line (which crosses the clip).
  const auto r = draw(ids[0]);
  EXPECT_EQ(r->lines.size(), 2u);
}

// With the drawing's XCLIPFRAME on, the clip outline is drawn as a frame in drawing coordinates.
TEST_F(ClippedReferenceTest, ClipFrameFollowsXclipframe) {
  const KcDbObjectId block = makeBlock(u"F");
  line(block, 1, 1, 2, 2);
  const KcDbObjectId id = reference(block, KcGePoint3d(10, 0, 0), 1.0);
  clip(id, points({{0, 0}, {4, 0}, {0, 4}}));
  EXPECT_EQ(draw(id)->lines.size(), 1u);
  ASSERT_TRUE(m_db.GetImp()->SysVar()->SetSysVar(u"XCLIPFRAME", std::int32_t(1), false));
  const auto framed = draw(id);
  ASSERT_EQ(framed->lines.size(), 1u + 3u);
  // The frame closes the triangle, enlarged about the centre of its box and placed at (10, 0).
  const KcGePoint2d first = framed->lines[1].first;
  EXPECT_NEAR(first.x, 10 + 2 - 2 * 1.001, 1e-9);
  EXPECT_TRUE(framed->lines[3].second.isEqualTo(first));
}

// The outline handed to the display says whether the filter keeps what lies outside it. A filter that
// keeps the inside draws the line inside and the one across, under its outline; an inverted one draws
// the line outside and the one across too, every line under an inverted outline (the display cuts
// away what lies inside, the line inside included).
TEST_F(ClippedReferenceTest, AnInvertedFilterHandsTheDisplayAnInvertedOutline) {
  const KcDbObjectId block = makeBlock(u"I");
  line(block, 1, 1, 2, 1);    // inside
  line(block, -5, 1, 5, 1);   // across
  line(block, 20, 1, 21, 1);  // outside
  const KcDbObjectId id = reference(block, KcGePoint3d(0, 0, 0), 1.0);
  clip(id, points({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
  for (const bool inverted : {false, true}) {
    SCOPED_TRACE(inverted);
    {
      KcDbObjectPointer<KcDbBlockReference> ref(id, KcDb::kForRead);
      KcDbObjectPointer<KcDbSpatialFilter> filter(ref->spatialFilterId(), KcDb::kForWrite);
      ASSERT_EQ(filter.openStatus(), Kcad::eOk);
      ASSERT_EQ(filter->setFilterInverted(inverted), Kcad::eOk);
    }
    const auto r = draw(id);
    EXPECT_EQ(r->lines.size(), inverted ? 3u : 2u);
    EXPECT_TRUE(hasLine(*r, -5, 1, 5, 1));
    EXPECT_TRUE(hasLine(*r, 1, 1, 2, 1));
    EXPECT_EQ(hasLine(*r, 20, 1, 21, 1), inverted);
    for (size_t i = 0; i < r->lines.size(); ++i) {
      EXPECT_EQ(r->clips[i].size(), 5u + 2u) << i;
      EXPECT_EQ(r->inverted[i], inverted) << i;
    }
  }
}
