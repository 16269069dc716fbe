// The region engine and fragmenter: cutting curves at their meeting points, then tracing, classifying
// and nesting the loops into candidates. Curves are built directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/regions/CBooleanCurve.h"
#include "curves/regions/CBooleanPath.h"
#include "curves/regions/CFragment.h"
#include "tests/curves/regions/RegionTestSupport.h"

namespace {

using regiontest::addRect;
using regiontest::arc;
using regiontest::candidateArea;
using regiontest::circle;
using regiontest::Input;
using regiontest::runSearch;
using regiontest::seg;

// Feeds the curves (one path each, or all in one path) and cuts them.
void feedAndCut(CFragment* engine, const std::vector<Input>& inputs) {
  // Each curve gets a path of its own with the closed flag 0, and hands its id to the path, so the
  // tests can tell by idLow which input a piece came from after cutting. An ASSERT that fails here
  // returns from this helper and not from the calling test.
  for (const Input& input : inputs) {
    ASSERT_EQ(engine->beginPath(0, 0, input.id, 0), kGeoOk);
    ASSERT_EQ(engine->addCurve(input.curve, input.id, 0), kGeoOk);
    ASSERT_EQ(engine->endPath(), kGeoOk);
  }
  // Cutting comes after the last path is in, because a curve is cut where it meets any of the
  // others.
  ASSERT_EQ(engine->intersectAndMerge(0, 0), kGeoOk);
}

// pathEnds fills both points in one call; this helper and the next each keep one of them, so they
// can be used inside expressions.
C3Point pathStart(const CBooleanPath& path) {
  C3Point start;
  C3Point end;
  CBoolean::pathEnds(path, &start, &end);
  return start;
}

C3Point pathEnd(const CBooleanPath& path) {
  C3Point start;
  C3Point end;
  CBoolean::pathEnds(path, &start, &end);
  return end;
}

// A thousand times tighter than the 1e-6 the engines in the cutting tests work with, so a cut has
// to lie on the true crossing and not merely within the engine's tolerance of it.
bool near(const C3Point& a, const C3Point& b) { return C3Point::distance(a, b) < 1e-9; }

// Counts paths, not ends: a closed path that both begins and ends at the point adds one.
int32_t pathsEndingAt(CPathList& list, const C3Point& point) {
  int32_t n = 0;
  for (int32_t i = 0; i < list.count(); ++i) {
    if (near(pathStart(*list.pathAt(i)), point) || near(pathEnd(*list.pathAt(i)), point)) ++n;
  }
  return n;
}

// Each diagonal of the square is halved at (1, 1), and all four halves have an end there.
TEST(FragmentCutTest, CrossingSegmentsGiveFourPathsMeetingAtTheCrossing) {
  CFragment engine(1e-6, nullptr);
  feedAndCut(&engine, {seg(0, 0, 2, 2), seg(0, 2, 2, 0)});
  ASSERT_EQ(engine.firstList().count(), 4);
  EXPECT_EQ(pathsEndingAt(engine.firstList(), C3Point(1, 1, 0)), 4);
  EXPECT_EQ(engine.secondList().count(), 0);
}

// The stem starts on the bar at (2, 0), so the bar falls into two pieces while the stem, touched
// at its own end, stays whole: three paths, all with an end at the junction.
TEST(FragmentCutTest, TJunctionCutsOnlyTheCrossedSegment) {
  CFragment engine(1e-6, nullptr);
  feedAndCut(&engine, {seg(0, 0, 4, 0, 1), seg(2, 0, 2, 3, 2)});
  ASSERT_EQ(engine.firstList().count(), 3);
  int32_t fromStem = 0;
  for (int32_t i = 0; i < 3; ++i) fromStem += engine.firstList().pathAt(i)->idLow == 2 ? 1 : 0;
  EXPECT_EQ(fromStem, 1);
  EXPECT_EQ(pathsEndingAt(engine.firstList(), C3Point(2, 0, 0)), 3);
}

// The line y = 0.5 meets the unit circle at x = -0.866 and x = 0.866. Two cuts alone would leave
// two arcs; the circle's own start at (1, 0) stays an end as well, which makes three. The line
// gives three pieces: left of, inside and right of the circle.
TEST(FragmentCutTest, CircleCrossedTwiceKeepsItsSeamAsAPieceEnd) {
  CFragment engine(1e-6, nullptr);
  feedAndCut(&engine, {circle(0, 0, 1, 1), seg(-2, 0.5, 2, 0.5, 2)});
  int32_t arcs = 0;
  int32_t lines = 0;
  bool seamIsEnd = false;
  for (int32_t i = 0; i < engine.firstList().count(); ++i) {
    const CBooleanPath& path = *engine.firstList().pathAt(i);
    (path.idLow == 1 ? arcs : lines) += 1;
    if (path.idLow == 1 && (near(pathStart(path), C3Point(1, 0, 0)) || near(pathEnd(path), C3Point(1, 0, 0)))) {
      seamIsEnd = true;
    }
  }
  EXPECT_EQ(arcs, 3);
  EXPECT_EQ(lines, 3);
  EXPECT_TRUE(seamIsEnd);
}

TEST(FragmentCutTest, ClosedFlagKeepsACrossedLoopInOnePath) {
  // The same drawing is run with the flag off and on, so the flag is the sole cause of the
  // difference. The four sides share one path here, unlike in feedAndCut.
  for (int32_t closed = 0; closed <= 1; ++closed) {
    CFragment engine(1e-6, nullptr);
    ASSERT_EQ(engine.beginPath(closed, 0, 1, 0), kGeoOk);
    std::vector<Input> rect;
    addRect(&rect, 0, 0, 4, 4, 1);
    for (const Input& side : rect) ASSERT_EQ(engine.addCurve(side.curve, 1, 0), kGeoOk);
    ASSERT_EQ(engine.endPath(), kGeoOk);
    // A segment from inside to outside crosses the loop once, at (4, 1).
    ASSERT_EQ(engine.beginPath(0, 0, 2, 0), kGeoOk);
    ASSERT_EQ(engine.addCurve(seg(2, 1, 6, 1).curve, 2, 0), kGeoOk);
    ASSERT_EQ(engine.endPath(), kGeoOk);
    ASSERT_EQ(engine.intersectAndMerge(0, 0), kGeoOk);
    std::vector<const CBooleanPath*> loopPaths;
    for (int32_t i = 0; i < engine.firstList().count(); ++i) {
      if (engine.firstList().pathAt(i)->idLow == 1) loopPaths.push_back(engine.firstList().pathAt(i));
    }
    // The cut at (4, 1) splits the right side, so the loop has five pieces. Flagged closed, it is
    // turned to begin and end at the cut and stays one path. Without the flag its original start
    // remains an end too, and the loop falls into two paths.
    if (closed != 0) {
      ASSERT_EQ(loopPaths.size(), 1u);
      EXPECT_TRUE(near(pathStart(*loopPaths[0]), C3Point(4, 1, 0)));
      EXPECT_TRUE(near(pathEnd(*loopPaths[0]), C3Point(4, 1, 0)));
      EXPECT_EQ(loopPaths[0]->pieceCount(), 5);
    } else {
      EXPECT_EQ(loopPaths.size(), 2u);
    }
  }
}

// With the closed flag set, the circle's own start at (1, 0) is no longer an end, in contrast to
// the unflagged circle above: the one path begins and ends at the cut.
TEST(FragmentCutTest, ClosedCircleTurnsToBeginAtItsLargestCut) {
  CFragment engine(1e-6, nullptr);
  ASSERT_EQ(engine.beginPath(1, 0, 1, 0), kGeoOk);
  ASSERT_EQ(engine.addCurve(circle(0, 0, 1).curve, 1, 0), kGeoOk);
  ASSERT_EQ(engine.endPath(), kGeoOk);
  ASSERT_EQ(engine.beginPath(0, 0, 2, 0), kGeoOk);
  ASSERT_EQ(engine.addCurve(seg(0, 0, 0, 3).curve, 2, 0), kGeoOk);  // crosses once, at (0, 1)
  ASSERT_EQ(engine.endPath(), kGeoOk);
  ASSERT_EQ(engine.intersectAndMerge(0, 0), kGeoOk);
  int32_t circles = 0;
  for (int32_t i = 0; i < engine.firstList().count(); ++i) {
    const CBooleanPath& path = *engine.firstList().pathAt(i);
    if (path.idLow != 1) continue;
    ++circles;
    EXPECT_TRUE(near(pathStart(path), C3Point(0, 1, 0)));
    EXPECT_TRUE(near(pathEnd(path), C3Point(0, 1, 0)));
  }
  EXPECT_EQ(circles, 1);
}

TEST(FragmentCutTest, CutsCloserThanTheToleranceMerge) {
  // The two uprights cross the long segment at x = 5 and x = 5 + gap. At 1e-7, below the tolerance
  // of 1e-6, both crossings become one cut and leave 2 pieces; at 1e-3 they stay apart and leave
  // 3, the middle one 0.001 long.
  for (const double gap : {1e-7, 1e-3}) {
    CFragment engine(1e-6, nullptr);
    feedAndCut(&engine, {seg(0, 0, 10, 0, 1), seg(5, -1, 5, 1, 2), seg(5 + gap, -1, 5 + gap, 1, 3)});
    int32_t pieces = 0;
    for (int32_t i = 0; i < engine.firstList().count(); ++i) pieces += engine.firstList().pathAt(i)->idLow == 1;
    EXPECT_EQ(pieces, gap < 1e-6 ? 2 : 3) << gap;
  }
}

// An accepted curve passes to the engine, while a refused one must be deleted by the caller.
// endPath without an open path is harmless: it reports success and adds nothing.
TEST(FragmentCutTest, CurveWithoutAPathIsRefused) {
  CFragment engine(1e-6, nullptr);
  CCurve* curve = seg(0, 0, 1, 1).curve;
  EXPECT_EQ(engine.addCurve(curve, 0, 0), kGeoInvalidArgument);
  delete curve;  // refused: still the caller's
  EXPECT_EQ(engine.endPath(), kGeoOk);
  EXPECT_EQ(engine.firstList().count(), 0);
}

// The first segment has no length. Feeding it still succeeds, since feedAndCut asserts each
// status; it is left out of the result without an error, along with the path that held it.
TEST(FragmentCutTest, DegeneratePiecesAndEmptyPathsAreDropped) {
  CFragment engine(1e-6, nullptr);
  feedAndCut(&engine, {seg(1, 1, 1, 1), seg(0, 0, 1, 0)});
  EXPECT_EQ(engine.firstList().count(), 1);
}

TEST(FragmentCutTest, WorkingToleranceScalesWithTheDrawing) {
  CFragment small(1e-6, nullptr);
  EXPECT_EQ(small.workingTolerance(), 1e-6);
  CFragment large(1e-6, nullptr);
  ASSERT_EQ(large.beginPath(0, 0, 0, 0), kGeoOk);
  // The expected 5e-3 is 1e-9 times 5e6, the largest coordinate. The other end lies at 1e3 and not
  // at 0 so that scaling by the segment's length would show: that would give 5.001e-3, well
  // outside the 1e-9 allowed.
  ASSERT_EQ(large.addCurve(seg(-5e6, 0, 1e3, 0).curve, 0, 0), kGeoOk);
  ASSERT_EQ(large.endPath(), kGeoOk);
  EXPECT_NEAR(large.workingTolerance(), 5e-3, 1e-9);
}

// ---- Whole searches: regions, holes and what is pruned. ----

struct SearchCase {
  const char* name;
  // A function and not a ready list, because the curves are allocated when it is called and handed
  // to the search that uses them.
  std::vector<Input> (*make)();
  std::vector<double> areas;  // candidate areas (outer less holes), in any order
  int32_t holes;              // hole loops over all candidates
  int32_t unplaced;
};

// Two squares of area 16 share the square from (2, 2) to (4, 4), so the faces are 16 - 4, 16 - 4
// and 4.
std::vector<Input> twoOverlappingRects() {
  std::vector<Input> in;
  addRect(&in, 0, 0, 4, 4);
  addRect(&in, 2, 2, 6, 6);
  return in;
}
std::vector<Input> circleInRect() {
  std::vector<Input> in;
  addRect(&in, 0, 0, 10, 10);
  in.push_back(circle(5, 5, 2));
  return in;
}
std::vector<Input> danglingSegment() {
  std::vector<Input> in;
  addRect(&in, 0, 0, 4, 4);
  in.push_back(seg(4, 2, 2, 2));  // sticks in from the right edge and ends inside
  in.push_back(seg(7, 7, 9, 9));  // a stray segment away from everything
  return in;
}
// The right edge is now drawn three times, in both directions. The copies must count as one edge:
// the room stays a single face of 16 with nothing between the copies.
std::vector<Input> duplicateEdge() {
  std::vector<Input> in;
  addRect(&in, 0, 0, 4, 4);
  in.push_back(seg(4, 0, 4, 4));
  in.push_back(seg(4, 4, 4, 0));
  return in;
}
// The edges on x = 4 overlap just from y = 1 to y = 2. Each has to be cut where the other one
// ends, so that the common stretch separates two faces of 8.
std::vector<Input> sharedPartialEdge() {
  std::vector<Input> in;
  addRect(&in, 0, 0, 4, 2);
  addRect(&in, 4, 1, 8, 3);
  return in;
}
// Each ring loses the area of the next: 100 - 36 = 64, 36 - 4 = 32, and 4 for the innermost, with
// one hole in each of the outer two.
std::vector<Input> nestedRects() {
  std::vector<Input> in;
  addRect(&in, 0, 0, 10, 10);
  addRect(&in, 2, 2, 8, 8);
  addRect(&in, 4, 4, 6, 6);
  return in;
}
// The area is 1e-5 * 1e-5 / 2 = 5e-11. The sides are far longer than the 1e-9 tolerance this
// search runs with, so the loop is dropped for its area and not because its segments are
// degenerate.
std::vector<Input> tinyTriangle() { return {seg(0, 0, 1e-5, 0), seg(1e-5, 0, 0, 1e-5), seg(0, 1e-5, 0, 0)}; }
// A 4 by 2 rectangle with a half disc of radius 1 at each end, hence 8 + pi. The arcs' end points
// are evaluated and the segments' are typed in, so the joints rely on the tolerance.
std::vector<Input> stadium() {
  const double pi = kGeoPi;
  return {seg(0, 0, 4, 0), arc(4, 1, 1, -pi / 2, pi), seg(4, 2, 0, 2), arc(0, 1, 1, pi / 2, pi)};
}
std::vector<Input> crossedCircles() { return {circle(0, 0, 2), circle(2, 0, 2)}; }
// The segment passes through the centre, so it halves the ellipse whatever its tilt, giving 1.5 *
// pi twice. Its ends stick out into the surrounding room and must be pruned there, and the two
// halves together make one hole in that room.
std::vector<Input> ellipseInRect() {
  std::vector<Input> in;
  addRect(&in, 0, 0, 10, 10);
  int32_t status = 0;
  in.push_back({new CEllipArc(C3Point(5, 5, 0), 3.0, 1.0, 0.3, &status), 0});
  in.push_back(seg(5, 3, 5, 7));  // splits the ellipse across its minor axis
  return in;
}
// All three circles meet at (1, 0). The small one touches the wall of the first, so the expected
// hole count is 0: the first circle's remaining face, pi - pi / 4, is bounded by one loop through
// that point.
std::vector<Input> touchingCircles() {
  return {circle(0, 0, 1), circle(2, 0, 1), circle(0.5, 0, 0.5)};  // the third touches the first inside
}
// Five lines each way enclose 4 * 4 unit rooms. Every line overshoots the outer walls by 0.5,
// which leaves loose ends all round that must not disturb the rooms.
std::vector<Input> gridOfRooms() {
  std::vector<Input> in;
  for (int i = 0; i <= 4; ++i) {
    in.push_back(seg(-0.5, i, 4.5, i));
    in.push_back(seg(i, -0.5, i, 4.5));
  }
  return in;
}
// The line has the same outside face on both sides and so bounds nothing: two rooms of 4 remain.
std::vector<Input> roomsJoinedByALine() {
  std::vector<Input> in;
  addRect(&in, 0, 0, 2, 2);
  addRect(&in, 5, 0, 7, 2);
  in.push_back(seg(2, 1, 5, 1));
  return in;
}
// The areas are those of a free island, 100 - 4 and 4, but the segment ties both rectangles into
// one connected figure, so the case expects no hole.
std::vector<Input> islandTiedToTheWall() {
  std::vector<Input> in;
  addRect(&in, 0, 0, 10, 10);
  addRect(&in, 4, 4, 6, 6);
  in.push_back(seg(0, 5, 4, 5));  // the island is no island: the wall reaches it
  return in;
}
// The wall makes two rooms of 5 * 6 = 30. The circle lies wholly in the left one, so that room
// alone gets a hole and becomes 30 - pi.
std::vector<Input> islandInRoomWithCrossingWall() {
  std::vector<Input> in;
  addRect(&in, 0, 0, 10, 6);
  in.push_back(seg(5, 0, 5, 6));  // wall with T-junctions at both ends
  in.push_back(circle(2.5, 3, 1));
  return in;
}

TEST(FragmentSearchTest, RegionsHolesAndPrunedPieces) {
  const double pi = kGeoExactPi;
  // Each half of the lens is a circular segment with angle 2 * pi / 3, of area 2 * (2 * pi / 3 -
  // sqrt(3) / 2) = 4 * pi / 3 - sqrt(3). The lens is about 4.913, which leaves 7.653 of each
  // circle.
  const double lens = 2 * (4 * pi / 3 - std::sqrt(3.0));  // overlap of two radius-2 circles 2 apart
  const std::vector<SearchCase> cases = {
      {"two overlapping rectangles", twoOverlappingRects, {12, 12, 4}, 0, 1},
      {"circle in rectangle", circleInRect, {100 - 4 * pi, 4 * pi}, 1, 1},
      {"dangling and stray segments", danglingSegment, {16}, 0, 1},
      {"edge drawn twice more", duplicateEdge, {16}, 0, 1},
      {"partly shared edge", sharedPartialEdge, {8, 8}, 0, 1},
      {"nested rectangles", nestedRects, {64, 32, 4}, 2, 1},
      {"loop of area below 1e-9", tinyTriangle, {}, 0, 0},
      {"stadium of segments and arcs", stadium, {8 + pi}, 0, 1},
      {"two crossing circles", crossedCircles, {4 * pi - lens, 4 * pi - lens, lens}, 0, 1},
      {"ellipse cut in two in a rectangle", ellipseInRect, {100 - 3 * pi, 1.5 * pi, 1.5 * pi}, 1, 1},
      {"circles touching outside and inside", touchingCircles, {pi - pi / 4, pi / 4, pi}, 0, 1},
      {"grid of rooms", gridOfRooms, std::vector<double>(16, 1.0), 0, 1},
      {"island beside a wall", islandInRoomWithCrossingWall, {30 - pi, 30, pi}, 1, 1},
      {"rooms joined by a line", roomsJoinedByALine, {4, 4}, 0, 1},
      {"island tied to the wall", islandTiedToTheWall, {96, 4}, 0, 1},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    XXXCandidateList list(nullptr);
    // Starts at a value no case expects, so a count that was not written shows up as a failure.
    int32_t unplaced = -1;
    ASSERT_EQ(runSearch(&list, c.make(), 1e-9, &unplaced), kGeoOk);
    EXPECT_EQ(unplaced, c.unplaced);
    std::vector<double> areas;
    int32_t holes = 0;
    for (int32_t i = 0; i < list.candidateCount(); ++i) {
      const XXXCandidate& candidate = *list.candidateAt(i);
      areas.push_back(candidateArea(candidate));
      // Loop 0 is the outer boundary and each further loop is a hole.
      holes += candidate.loops.count() - 1;
      EXPECT_GT(regiontest::loopArea(*candidate.loops.pathAt(0)), 0.0);
      for (int32_t k = 0; k < candidate.loops.count(); ++k) EXPECT_TRUE(candidate.loops.pathAt(k)->isClosedPath());
    }
    // Both lists are sorted before comparing, so a case does not depend on the order in which the
    // search finds its candidates. The sizes are asserted first because the loop indexes both
    // lists.
    std::vector<double> expected = c.areas;
    std::sort(areas.begin(), areas.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(areas.size(), expected.size());
    for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], expected[i], 1e-6);
    EXPECT_EQ(holes, c.holes);
  }
}

// The stray segment at (7, 7) encloses nothing and must not add a candidate of its own.
TEST(FragmentSearchTest, DanglingSegmentLeavesTheRoomWhole) {
  XXXCandidateList list(nullptr);
  ASSERT_EQ(runSearch(&list, danglingSegment()), kGeoOk);
  ASSERT_EQ(list.candidateCount(), 1);
  // The right edge is cut where the segment touches it: five curves, none of them the segment.
  const CPath& outer = *list.candidateAt(0)->loops.pathAt(0);
  EXPECT_EQ(outer.count(), 5);
}

TEST(FragmentSearchTest, RepeatedRunsGiveIdenticalCandidates) {
  // Called once per run, so each search gets newly built curves in the same order.
  auto plan = [] {
    std::vector<Input> in = gridOfRooms();
    in.push_back(circle(1.5, 1.5, 0.3));
    in.push_back(circle(2, 2, 0.7));  // crosses four walls
    in.push_back(arc(3.5, 0.5, 0.4, 0.3, 2.0));
    in.push_back(seg(0.2, 3.2, 0.8, 3.8));
    in.push_back(circle(3.5, 3.5, 0.2));  // an island in a room
    return in;
  };
  XXXCandidateList first(nullptr);
  XXXCandidateList second(nullptr);
  ASSERT_EQ(runSearch(&first, plan()), kGeoOk);
  ASSERT_EQ(first.buildNesting(), kGeoOk);
  ASSERT_EQ(runSearch(&second, plan()), kGeoOk);
  ASSERT_EQ(second.buildNesting(), kGeoOk);
  const std::string text = regiontest::summary(first);
  EXPECT_EQ(text, regiontest::summary(second));
  // The count can be followed room by room. The circle at (2, 2) splits four rooms in two, and in
  // one of them it also crosses the circle at (1.5, 1.5), which makes four faces there: 4 + 3 * 2
  // = 10. The other 12 rooms stay whole and the island adds 1, giving 23. The open arc and the
  // loose segment add none.
  ASSERT_EQ(first.candidateCount(), 23);
  const int32_t island = regiontest::candidateAtPoint(first, C3Point(3.5, 3.5, 0));
  // The probe is about 0.57 from the island's centre, outside its radius of 0.2 but in the same
  // room.
  const int32_t room = regiontest::candidateAtPoint(first, C3Point(3.1, 3.1, 0));
  ASSERT_TRUE(island >= 0 && room >= 0);
  EXPECT_EQ(first.candidateAt(island)->parent, first.candidateAt(room));
  // The same on every build: the random probes come from the library's own generator.
  EXPECT_EQ(regiontest::fnv1a(text), 12074876693962037373ull) << text;
}

// Three segments, a pie slice (its arc and both radii, the radii drawn again as separate segments that
// end a millionth away) and a circle. A walk that closed its loops away from the junction it began at
// left the far side of one face behind: the face between the arc, the long segment and the circle
// (area 0.31934 by an independent polygonizer) was lost, so a pick inside it found nothing. At the
// tighter tolerance the pieces cut between the twin radii's ends were refused on emission.
std::vector<Input> pieAndCircle() {
  // The centre has the same digits as in the separate segments, so the twin radii meet exactly
  // there. At the arc they part: one end is computed with cos and sin, the other is typed in to
  // six decimals.
  const double cx = 5.746860;
  const double cy = 2.245913;
  const double r = 3.213195;
  const double from = 0.648032;
  const double sweep = 1.481427;
  return {seg(1.888848, 4.911777, 5.170281, 8.368039),
          seg(5.170281, 8.368039, 6.682347, 1.786462),
          seg(5.746860, 2.245913, 8.308655, 4.185456),
          arc(cx, cy, r, from, sweep),
          seg(cx, cy, cx + r * std::cos(from), cy + r * std::sin(from)),
          seg(cx + r * std::cos(from + sweep), cy + r * std::sin(from + sweep), cx, cy),
          seg(4.043698, 4.970589, 5.746860, 2.245913),
          circle(3.661211, 6.856994, 2.003203)};
}

TEST(FragmentSearchTest, EveryFaceOfAPieAndACircleIsACandidate) {
  // Faces of the arrangement by an independent polygonizer (GEOS, arcs flattened finely).
  const std::vector<double> faces = {0.01464, 0.11947, 0.22489, 0.31934, 3.50501, 4.02311, 5.74265, 6.51963};
  // The gap between the twin radii is about the size of the looser tolerance and far above the
  // tighter one, so the two runs treat the twins differently; the faces must come out the same.
  for (const double tolerance : {1e-6, 1e-9}) {
    SCOPED_TRACE(tolerance);
    XXXCandidateList list(nullptr);
    ASSERT_EQ(runSearch(&list, pieAndCircle(), tolerance), kGeoOk);
    std::vector<double> areas;
    for (int32_t i = 0; i < list.candidateCount(); ++i) {
      const double area = candidateArea(*list.candidateAt(i));
      // The sliver is about 3.2 long and a millionth wide, so its area is near 2e-6. The limit
      // lies well above that and well below the smallest real face, 0.01464.
      if (area > 1e-4) areas.push_back(area);  // leaves out the sliver between the twin radii
    }
    std::sort(areas.begin(), areas.end());
    ASSERT_EQ(areas.size(), faces.size());
    for (size_t i = 0; i < faces.size(); ++i) EXPECT_NEAR(areas[i], faces[i], 2e-5);
    const int32_t picked = regiontest::candidateAtPoint(list, C3Point(5.4874, 5.7514, 0));
    // Finding some candidate is not enough: the area check tells the wanted face from a neighbour
    // that wrongly covers the point.
    ASSERT_GE(picked, 0);
    EXPECT_NEAR(candidateArea(*list.candidateAt(picked)), 0.31934, 2e-5);
  }
}

}  // namespace
