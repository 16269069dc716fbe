// Regions through the registry: a hatch over a rectangle of four lines with gaps at its corners (the
// extensions closing them erased again), nothing for a reach of 0; the boundary of a rectangle of four lines found from
// a point inside it (its corners, checked against the rectangle drawn), a translucent solid fill of it, and false
// outside any boundary, for a missing item or without a current control.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcDbExtents.h"

#include <set>
#include <utility>

namespace {

// The four sides share their end points exactly, so these tests exercise boundary finding and
// filling without any gap to close; gapped sides have their own fixture further down.
class RegionsTest : public ShowcaseFixture {
 protected:
  void SetUp() override {
    ShowcaseFixture::SetUp();
    const KcGePoint3d corners[] = {{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {0, 60, 0}};
    for (int i = 0; i < 4; ++i) {
      // The modulo closes the ring: for i = 3 the line runs from (0, 60) back to corner 0 at (0,
      // 0).
      Add(new KcDbLine(corners[i], corners[(i + 1) % 4]));
    }
    Kv::Regen(Doc()->KcApDoc());
  }
  // A size of zero or less is not passed on at all, so the default of -1 leaves the function to
  // pick its own. The vertices go into a set, which makes the start corner, the direction and a
  // repeated closing vertex irrelevant, but the coordinates are later compared exactly, without a
  // tolerance.
  static bool FindAt(double x, double y, std::set<std::pair<double, double>>& vertices, double size = -1) {
    KvResbuf arguments;
    arguments.AddPoint({x, y, 0});
    if (size > 0) {
      arguments.AddDouble(size);
    }
    KvResbuf result;
    const bool answer = Call(u"Showcase_FindRegion", arguments, result);
    // Clearing first means a failed call leaves an empty set instead of the corners of the
    // previous search.
    vertices.clear();
    for (int i = 0; i < result.GetCount(); ++i) {
      EXPECT_EQ(result.ItemDataType(i), 1010);
      const KcGePoint3d p = result.AtPoint(i);
      vertices.emplace(p.x, p.y);
    }
    return answer;
  }
};

TEST_F(RegionsTest, TheBoundaryAroundAPointIsTheRectangle) {
  const std::set<std::pair<double, double>> rectangle = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
  std::set<std::pair<double, double>> vertices;
  ASSERT_TRUE(FindAt(50, 30, vertices, 300));
  EXPECT_EQ(vertices, rectangle);
  ASSERT_TRUE(FindAt(20, 10, vertices)) << "the default size: half the view's width";
  EXPECT_EQ(vertices, rectangle);
  const std::size_t before = Entities().size();
  EXPECT_FALSE(FindAt(250, 250, vertices, 300)) << "outside every boundary";
  EXPECT_TRUE(vertices.empty());
  EXPECT_EQ(Entities().size(), before) << "no hatch enters the drawing";
  KvResbuf none;
  KvResbuf result;
  EXPECT_FALSE(Call(u"Showcase_FindRegion", none, result));
}

TEST_F(RegionsTest, AFillIsSolidTranslucentAndBehind) {
  KvResbuf arguments;
  // This function takes its point as two separate doubles, unlike Showcase_FindRegion, which takes
  // one point item.
  arguments.AddDouble(50);
  arguments.AddDouble(30);
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_FillFromPoint", arguments, result));
  ASSERT_EQ(result.GetCount(), 1);
  EXPECT_EQ(result.ItemDataType(0), -8000);
  const std::vector<KcDbObjectId> fills = EntitiesOf<KcDbHatch>();
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(ResultId(result, 0), fills[0]);
  {
    // The pointer lives only inside this block, so the hatch is no longer held when the function
    // is called again below.
    KcDbObjectPointer<KcDbHatch> fill(fills[0], KcDb::kForRead);
    EXPECT_EQ(CString(fill->patternName()), CString(u"SOLID"));
    EXPECT_TRUE(fill->transparency().isByAlpha());
    EXPECT_EQ(fill->transparency().alpha(), 100);
  }
  KvResbuf outside;
  outside.AddDouble(250);
  outside.AddDouble(250);
  EXPECT_FALSE(Call(u"Showcase_FillFromPoint", outside, result));
  KvResbuf onlyX;
  onlyX.AddDouble(50);
  EXPECT_FALSE(Call(u"Showcase_FillFromPoint", onlyX, result));
  // The same arguments succeeded above, so the missing current document is the only difference
  // that can turn the answer to false.
  Kv::SetActiveDoc(nullptr);
  EXPECT_FALSE(Call(u"Showcase_FillFromPoint", arguments, result)) << "no current control";
  // Still the one fill of the first call: none of the three refused calls added another.
  EXPECT_EQ(EntitiesOf<KcDbHatch>().size(), 1u);
}

// The ids kept in m_sides serve twice: as the items handed to the search and as the record of what
// the drawing must still hold afterwards.
class SearchRegionTest : public ShowcaseFixture {
 protected:
  //! Four lines of the rectangle (0, 0)-(100, 60), each end 2 short of the corner along its side.
  void SetUp() override {
    ShowcaseFixture::SetUp();
    m_sides = {Add(new KcDbLine({2, 0, 0}, {98, 0, 0})), Add(new KcDbLine({100, 2, 0}, {100, 58, 0})),
               Add(new KcDbLine({98, 60, 0}, {2, 60, 0})), Add(new KcDbLine({0, 58, 0}, {0, 2, 0}))};
    Kv::Regen(Doc()->KcApDoc());
  }
  // The reach goes first and the ids of the sides follow it in the same argument list.
  bool Search(double reach, KvResbuf& result) const {
    KvResbuf arguments;
    arguments.AddDouble(reach);
    for (const KcDbObjectId& id : m_sides) {
      AddId(arguments, id);
    }
    return Call(u"Showcase_SearchRegion", arguments, result);
  }
  // Sets compare equal whatever order the drawing lists its entities in.
  static std::set<KcDbObjectId> Sorted(const std::vector<KcDbObjectId>& ids) { return {ids.begin(), ids.end()}; }
  std::vector<KcDbObjectId> m_sides;
};

TEST_F(SearchRegionTest, AGappedRectangleGivesAHatchAlongItsLines) {
  KvResbuf result;
  // Each end lies 2 from its corner, so a reach of 10 spans every gap with 8 to spare.
  ASSERT_TRUE(Search(10.0, result));
  ASSERT_EQ(result.GetCount(), 1);
  const std::vector<KcDbObjectId> hatches = EntitiesOf<KcDbHatch>();
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(ResultId(result, 0), hatches[0]);
  KcDbObjectPointer<KcDbHatch> hatch(hatches[0], KcDb::kForRead);
  EXPECT_EQ(hatch->numLoops(), 1);
  KcDbExtents box;
  ASSERT_EQ(hatch->getGeomExtents(box), Kcad::eOk);
  // An outline that kept the overshoot would reach below 0 or beyond (100, 60) and fail here.
  EXPECT_TRUE(kvtest::samePoint(box.minPoint(), {0, 0, 0}, 1e-6)) << "the sides meet where the extensions cross";
  EXPECT_TRUE(kvtest::samePoint(box.maxPoint(), {100, 60, 0}, 1e-6));
  // The extension lines and the split pieces are gone; the sides are as they were.
  EXPECT_EQ(Sorted(EntitiesOf<KcDbLine>()), Sorted(m_sides));
  // Equal ids would not reveal a side lengthened in place, so the end points of one are checked
  // too.
  KcDbObjectPointer<KcDbLine> first(m_sides[0], KcDb::kForRead);
  EXPECT_TRUE(kvtest::samePoint(first->startPoint(), {2, 0, 0}));
  EXPECT_TRUE(kvtest::samePoint(first->endPoint(), {98, 0, 0}));
}

TEST_F(SearchRegionTest, ReachZeroClosesNothingAndNoIdsFindNothing) {
  KvResbuf result;
  EXPECT_FALSE(Search(0.0, result));
  KvResbuf onlyReach;
  onlyReach.AddDouble(10.0);
  EXPECT_FALSE(Call(u"Showcase_SearchRegion", onlyReach, result));
  EXPECT_EQ(result.GetCount(), 0);
  EXPECT_TRUE(EntitiesOf<KcDbHatch>().empty());
  // Entities of every type are compared here, so a leftover extension or piece would show, as
  // would a lost side.
  EXPECT_EQ(Sorted(Entities()), Sorted(m_sides)) << "nothing left behind";
}

}  // namespace
