// Hatch boundary candidates: nesting, picking with island depth and toggle mode, and the object ids of
// each loop.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "curves/CGeoStatus.h"
#include "curves/regions/CLoopIdList.h"
#include "tests/curves/regions/RegionTestSupport.h"

namespace {

using regiontest::addRect;
using regiontest::candidateAtPoint;
using regiontest::circle;
using regiontest::Input;
using regiontest::runSearch;

// Gathers the ids into a set, so the tests compare them without regard to the order they were
// listed in. A loop that copyLoopIds does not find gives the pair {-1, -1}, which keeps it apart
// from a loop that was found but has no ids, which gives an empty set.
std::set<std::pair<int32_t, int32_t>> idsOf(const XXXCandidateList& list, int32_t candidate, int32_t loop) {
  CLoopIdList ids;
  int32_t found = 0;
  list.copyLoopIds(&ids, &found, candidate, loop);
  std::set<std::pair<int32_t, int32_t>> result;
  for (const CLoopIdList::Node* node = ids.first(); node != nullptr; node = node->next) {
    result.insert({node->low, node->high});
  }
  // The set drops repeats, so its size falls short of the list's own count as soon as one pair was
  // listed twice.
  EXPECT_EQ(static_cast<int32_t>(result.size()), ids.count()) << "an id listed twice";
  return found != 0 ? result : std::set<std::pair<int32_t, int32_t>>{{-1, -1}};
}

// Three nested rooms, each ring a candidate: 0..10, 2..8 and 4..6.
class NestedRooms : public ::testing::Test {
 protected:
  // The candidates' order in the list is not assumed: each index is looked up through a point that
  // lies in one ring alone, such as (3, 3) between 2..8 and 4..6. A failed ASSERT here makes
  // GoogleTest skip the test body, so the tests may use the three indices unchecked.
  void SetUp() override {
    std::vector<Input> in;
    addRect(&in, 0, 0, 10, 10, 1);
    addRect(&in, 2, 2, 8, 8, 2);
    addRect(&in, 4, 4, 6, 6, 3);
    ASSERT_EQ(runSearch(&list, in), kGeoOk);
    ASSERT_EQ(list.candidateCount(), 3);
    ASSERT_EQ(list.buildNesting(), kGeoOk);
    outer = candidateAtPoint(list, C3Point(1, 1, 0));
    middle = candidateAtPoint(list, C3Point(3, 3, 0));
    inner = candidateAtPoint(list, C3Point(5, 5, 0));
    ASSERT_TRUE(outer >= 0 && middle >= 0 && inner >= 0);
  }
  XXXCandidate& at(int32_t i) { return *list.candidateAt(i); }
  // Marks in the order outer, middle, inner, whatever order the list holds the candidates in.
  std::vector<int32_t> hatched() {
    std::vector<int32_t> result;
    for (int32_t i : {outer, middle, inner}) result.push_back(at(i).hatchMark);
    return result;
  }

  // GoogleTest builds a new fixture for each test, so marks and modes set by one test do not reach
  // the next.
  XXXCandidateList list{nullptr};
  int32_t outer = -1;
  int32_t middle = -1;
  int32_t inner = -1;
};

// Links go to the nearest ring: inner hangs under middle and not under outer, whose child count
// therefore stays 1. With nothing around outer, its parent is null and findEnclosing gives -1.
TEST_F(NestedRooms, EachRingLiesInTheHoleAroundIt) {
  EXPECT_EQ(at(outer).parent, nullptr);
  EXPECT_EQ(at(middle).parent, &at(outer));
  EXPECT_EQ(at(inner).parent, &at(middle));
  EXPECT_EQ(at(outer).children.count(), 1);
  EXPECT_EQ(list.findEnclosing(outer), -1);
}

TEST_F(NestedRooms, IslandDepthLimitsWhatThePickMarks) {
  // With toggling off, a pick sets marks instead of inverting them, so every case can be read on
  // its own.
  list.toggleMode = 0;
  const struct {
    int32_t depth;
    std::vector<int32_t> hatched;
  } cases[] = {{0, {1, 0, 0}}, {1, {1, 1, 0}}, {2, {1, 1, 1}}};
  for (const auto& c : cases) {
    // The hatch and second marks are reset by hand and the picked marks through clearPicks, so
    // nothing carries over from the previous depth.
    for (int32_t i = 0; i < 3; ++i) at(i).hatchMark = at(i).secondMark = 0;
    list.islandDepth = c.depth;
    list.clearPicks();
    ASSERT_EQ(list.pickAtPoint(C3Point(1, 1, 0)), kGeoOk);
    EXPECT_EQ(hatched(), c.hatched) << "depth " << c.depth;
    EXPECT_EQ(at(outer).pickedMark, 1);
    // Middle lies one level inside the picked ring, so depth 0 stops short of it and depths 1 and
    // 2 reach it.
    EXPECT_EQ(at(middle).pickedMark, c.depth >= 1 ? 1 : 0);
    // The second mark reaches every island whatever the depth.
    EXPECT_EQ(at(inner).secondMark, 1);
  }
  // The depth 2 case has just left outer and middle picked, so zeros here show that clearPicks
  // removed the marks.
  list.islandDepth = 2;
  list.clearPicks();
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(at(i).pickedMark, 0);
}

// The pick lands in the middle ring at depth 1, so it inverts middle and inner and leaves outer,
// which lies around them, alone. Marks go from {0, 0, 0} to {0, 1, 1} and back: an even number of
// picks restores both kinds of mark.
TEST_F(NestedRooms, ToggleModeInvertsOnEachPick) {
  ASSERT_EQ(list.toggleMode, 1);
  list.islandDepth = 1;
  ASSERT_EQ(list.pickAtPoint(C3Point(3, 3, 0)), kGeoOk);
  EXPECT_EQ(hatched(), (std::vector<int32_t>{0, 1, 1}));
  ASSERT_EQ(list.pickAtPoint(C3Point(3, 3, 0)), kGeoOk);
  EXPECT_EQ(hatched(), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(at(middle).secondMark, 0);
  EXPECT_EQ(at(inner).secondMark, 0);
}

TEST_F(NestedRooms, PickOutsideEveryCandidateMarksNothing) {
  EXPECT_EQ(list.pickAtPoint(C3Point(20, 5, 0)), XXXCandidateList::kNotPicked);
  EXPECT_EQ(hatched(), (std::vector<int32_t>{0, 0, 0}));
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(at(i).pickedMark, 0);
}

// Loop 0 is a candidate's outer boundary and later loops are its holes. A ring's hole is drawn by
// the same entity as the boundary of the next ring in, which is why id 3 turns up both as middle's
// loop 1 and as inner's loop 0.
TEST_F(NestedRooms, LoopIdsNameTheEntitiesOfEachLoop) {
  using Ids = std::set<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(idsOf(list, outer, 0), (Ids{{1, 0}}));
  EXPECT_EQ(idsOf(list, outer, 1), (Ids{{2, 0}}));
  EXPECT_EQ(idsOf(list, middle, 1), (Ids{{3, 0}}));
  EXPECT_EQ(idsOf(list, inner, 0), (Ids{{3, 0}}));
  EXPECT_EQ(idsOf(list, inner, 1), (Ids{{-1, -1}}));  // no such loop
}

TEST(CandidateTest, CircleInRectangle) {
  XXXCandidateList list(nullptr);
  std::vector<Input> in;
  addRect(&in, 0, 0, 10, 10, 1);
  in.push_back(circle(5, 5, 2, 9));
  ASSERT_EQ(runSearch(&list, in), kGeoOk);
  ASSERT_EQ(list.candidateCount(), 2);
  ASSERT_EQ(list.buildNesting(), kGeoOk);
  const int32_t room = candidateAtPoint(list, C3Point(1, 1, 0));
  const int32_t disc = candidateAtPoint(list, C3Point(5, 5, 0));
  ASSERT_TRUE(room >= 0 && disc >= 0 && room != disc);
  EXPECT_EQ(list.candidateAt(disc)->parent, list.candidateAt(room));
  EXPECT_EQ(list.candidateAt(room)->loops.count(), 2);
  EXPECT_EQ(idsOf(list, room, 1), (std::set<std::pair<int32_t, int32_t>>{{9, 0}}));

  list.toggleMode = 0;
  // The disc fills the room's hole, so the pick marks the disc and leaves the room around it
  // unhatched.
  ASSERT_EQ(list.pickAtPoint(C3Point(5, 5.5, 0)), kGeoOk);  // inside the circle
  EXPECT_EQ(list.candidateAt(disc)->hatchMark, 1);
  EXPECT_EQ(list.candidateAt(room)->hatchMark, 0);
}

TEST(CandidateTest, PickOnALoopCountsAsInside) {
  XXXCandidateList list(nullptr);
  std::vector<Input> in;
  addRect(&in, 0, 0, 4, 2, 1);
  ASSERT_EQ(runSearch(&list, in), kGeoOk);
  ASSERT_EQ(list.candidateCount(), 1);
  // The middle of the left edge, the middle of the top edge, and a corner, where two edges meet.
  for (const C3Point& p : {C3Point(0, 1, 0), C3Point(2, 2, 0), C3Point(4, 2, 0)}) {
    // Cleared before each pick, so a 1 afterwards comes from this point and not from the one
    // before.
    list.candidateAt(0)->hatchMark = 0;
    list.toggleMode = 0;
    EXPECT_EQ(list.pickAtPoint(p), kGeoOk) << p.x << "," << p.y;
    EXPECT_EQ(list.candidateAt(0)->hatchMark, 1);
  }
}

// The calls must nest: addCandidate, then for each loop startLoop, addLoopCurve and endLoop, and
// endCandidate last.
TEST(CandidateTest, FillingByHand) {
  XXXCandidateList list(nullptr);
  EXPECT_EQ(list.startLoop(), kGeoInvalidArgument);  // no candidate yet
  ASSERT_EQ(list.addCandidate(), kGeoOk);
  ASSERT_EQ(list.startLoop(), kGeoOk);
  // A null curve is accepted but adds nothing, so the loop ends empty. That loop still takes index
  // 0, which is why the triangle is read as loop 1 and the chain as loop 2 below.
  EXPECT_EQ(list.addLoopCurve(nullptr, 1, 1), kGeoOk);
  EXPECT_EQ(list.endLoop(), kGeoNothingToDo);  // an empty loop
  ASSERT_EQ(list.startLoop(), kGeoOk);
  // A triangle from one entity, then an open chain from two.
  ASSERT_EQ(list.addLoopCurve(regiontest::seg(0, 0, 3, 0).curve, 5, 6), kGeoOk);
  ASSERT_EQ(list.addLoopCurve(regiontest::seg(3, 0, 0, 2).curve, 5, 6), kGeoOk);
  ASSERT_EQ(list.addLoopCurve(regiontest::seg(0, 2, 0, 0).curve, 5, 6), kGeoOk);
  EXPECT_EQ(list.endLoop(), kGeoOk);
  ASSERT_EQ(list.startLoop(), kGeoOk);
  ASSERT_EQ(list.addLoopCurve(regiontest::seg(1, 1, 2, 1).curve, 7, 0), kGeoOk);
  ASSERT_EQ(list.addLoopCurve(regiontest::seg(2, 1, 2, 3).curve, 5, 6), kGeoOk);
  EXPECT_EQ(list.endLoop(), kGeoOk);
  EXPECT_EQ(list.endCandidate(0, 0, 1, 0), kGeoOk);
  // Three curves carry the pair {5, 6}, yet it is listed once. Repeats are dropped within a loop
  // and not across loops: the chain lists {5, 6} again.
  EXPECT_EQ(idsOf(list, 0, 1), (std::set<std::pair<int32_t, int32_t>>{{5, 6}}));
  EXPECT_EQ(idsOf(list, 0, 2), (std::set<std::pair<int32_t, int32_t>>{{7, 0}, {5, 6}}));
  // The box spans all the loops: maxX 3 comes from the triangle, while maxY 3 comes from the open
  // chain, since the triangle reaches no higher than y = 2.
  const CExtents& box = list.candidateAt(0)->extents;
  EXPECT_EQ(box.minX, 0.0);
  EXPECT_EQ(box.maxX, 3.0);
  EXPECT_EQ(box.maxY, 3.0);
  EXPECT_TRUE(list.candidateAt(0)->loops.pathAt(1)->isClosedPath());
  EXPECT_FALSE(list.candidateAt(0)->loops.pathAt(2)->isClosedPath());
}

// Adopting links two candidates without passing ownership: child and other live on the stack. Each
// destructor has to undo its links, or the survivor would hold a dangling pointer; the first half
// deletes the parent, the second the child.
TEST(CandidateTest, DeletingAParentDetachesItsChildren) {
  auto* parent = new XXXCandidate();
  XXXCandidate child;
  ASSERT_EQ(parent->adopt(&child), kGeoOk);
  EXPECT_EQ(child.parent, parent);
  delete parent;
  EXPECT_EQ(child.parent, nullptr);
  XXXCandidate other;
  auto* leaf = new XXXCandidate();
  ASSERT_EQ(other.adopt(leaf), kGeoOk);
  delete leaf;
  EXPECT_EQ(other.children.count(), 0);
}

}  // namespace
