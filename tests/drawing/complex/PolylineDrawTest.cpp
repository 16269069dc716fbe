// Polyline drawing: thin runs, mitred joins of wide segments computed against the offset edges,
// wide arcs, the kernel's budgets, dashed wide fills under a linetype, and the -Z normal.
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvTmpGraphUnitCount.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"

#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

//! Keeps the geometry of the filled primitives besides the recorded text.
class Capture : public GraphUnitOptRecorder {
 public:
  // Stores the shape first and then forwards to the base, so a test can check exact corners here
  // and still read the text in Calls().
  void PlLineFill(const std::vector<KcGePoint2d>& outline, double width, const KcGePoint2d& S, const KcGePoint2d& E,
                  const KcGePoint2d& boxMin, const KcGePoint2d& boxMax) override {
    outlines.push_back(outline);
    widths.push_back(width);
    GraphUnitOptRecorder::PlLineFill(outline, width, S, E, boxMin, boxMax);
  }
  void PlArcFill(const KcGePoint2d& centre, double r, double start, double end, const std::vector<KcGePoint2d>& outline,
                 double width, const KcGePoint2d& boxMin, const KcGePoint2d& boxMax) override {
    outlines.push_back(outline);
    widths.push_back(width);
    GraphUnitOptRecorder::PlArcFill(centre, r, start, end, outline, width, boxMin, boxMax);
  }
  void PlDashedLineFill(std::vector<stuPlDashedFillUnit>& u, const KcGePoint2d& boxMin, const KcGePoint2d& boxMax,
                        double width, std::vector<KvComplexPlaced>* complex) override {
    // Units are copied before the base call because u is a mutable reference. Successive calls
    // append, so the list covers the whole drawing, not one segment.
    units.insert(units.end(), u.begin(), u.end());
    GraphUnitOptRecorder::PlDashedLineFill(u, boxMin, boxMax, width, complex);
  }
  // Straight and arc fills share this list in drawing order, and each push is paired with one into
  // widths, so the same index in both describes one fill.
  std::vector<std::vector<KcGePoint2d>> outlines;
  std::vector<double> widths;
  std::vector<stuPlDashedFillUnit> units;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own database.
// Polylines drawn within one test gather in the same model space, and each is drawn by its own id.
class PolylineDrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  //! Draws the polyline (added to model space) in a fresh pass.
  void draw(KcDbPolyline* p, Capture& out) {
    const KcDbObjectId id = kvtest::appendEntity(m_db.modelSpace(), p);
    // A fatal assertion in a helper leaves only the helper. The calling test runs on with an empty
    // Capture, which is why tests check sizes before they index.
    ASSERT_FALSE(id.isNull());
    kvtest::drawInto(out, m_db, id);
  }

  KcDbDatabase m_db;
};

// One vertex with the data of the segment that leaves it. The bulge is the tangent of a quarter of
// the arc's angle, positive for counter-clockwise, so 1 is a half circle. The thin cases pass -1
// for both widths.
struct Vx {
  double x, y, bulge, ws, we;
};

// Returns a raw pointer so that a test can still set a normal, linetype or elevation. Do that
// before draw(), which adds the polyline to the database and records it at once.
KcDbPolyline* make(const std::vector<Vx>& vs, bool closed = false) {
  auto* p = new KcDbPolyline;
  for (const Vx& v : vs) {
    p->addVertexAt(KcGePoint2d(v.x, v.y), v.bulge, v.ws, v.we);
  }
  p->setClosed(closed);
  return p;
}

// Looks for a point anywhere in the outline, so the tests do not depend on where an outline starts
// or which way it runs. The tolerance absorbs rounding in computed corners.
bool has(const std::vector<KcGePoint2d>& pts, const KcGePoint2d& q) {
  for (const KcGePoint2d& p : pts) {
    if (p.distanceTo(q) < 1e-9) {
      return true;
    }
  }
  return false;
}

TEST_F(PolylineDrawTest, ThinRunsAndTheirSwitches) {
  struct Case {
    const char* name;
    std::vector<Vx> vs;
    bool closed;
    bool continuous;
    std::string expected;
  };
  const Case cases[] = {
      {"one vertex", {{0, 0, 0, -1, -1}}, false, false, ""},
      {"two vertices", {{0, 0, 0, -1, -1}, {3, 0, 0, -1, -1}}, false, false, "Line (0,0) (3,0)"},
      {"open run",
       {{0, 0, 0, -1, -1}, {3, 0, 0, -1, -1}, {3, 4, 0, -1, -1}},
       false,
       false,
       "Lines n=3 (0,0) (3,0) (3,4) perseg=1 curve=0"},
      {"closed run",
       {{0, 0, 0, -1, -1}, {3, 0, 0, -1, -1}, {3, 4, 0, -1, -1}},
       true,
       false,
       "Lines n=4 (0,0) (3,0) (3,4) (0,0) perseg=1 curve=0"},
      {"continuous mark",
       {{0, 0, 0, -1, -1}, {3, 0, 0, -1, -1}, {3, 4, 0, -1, -1}},
       false,
       true,
       "Lines n=3 (0,0) (3,0) (3,4) perseg=0 curve=1"},
      {"arc breaks the run",
       {{0, 0, 0, -1, -1}, {2, 0, 1, -1, -1}, {4, 0, 0, -1, -1}},
       false,
       false,
       "Line (0,0) (2,0)|Arc c=(3,0) r=1 a=3.141593..6.283185"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KcDbPolyline* p = make(c.vs, c.closed);
    // The mark leaves the points alone and swaps the two flags: perseg=1 curve=0 becomes perseg=0
    // curve=1.
    if (c.continuous) {
      p->setCreateContinuousLine();
    }
    Capture out;
    draw(p, out);
    std::string got;
    for (const std::string& call : out.Calls()) {
      // Cuts each call at its colour so that only geometry and flags are compared, and joins calls
      // with a bar. This makes the number and order of calls part of the check, and a single
      // vertex must give an empty string.
      got += (got.empty() ? "" : "|") + call.substr(0, call.find(" col="));
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(PolylineDrawTest, WideSegmentsAreMitredAtTheCrossingOfTheirEdges) {
  struct Case {
    const char* name;
    std::vector<Vx> vs;
    std::vector<KcGePoint2d> firstOutlineHas;
    // The size is checked as well because has() only proves that the listed corners are present,
    // not that there are no others.
    size_t firstOutlineSize;
  };
  const Case cases[] = {
      // A right turn: the offset edges y = +-1 of the first segment meet x = 9 and x = 11.
      {"right angle", {{0, 0, 0, 2, 2}, {10, 0, 0, 2, 2}, {10, 10, 0, 2, 2}}, {{0, 1}, {0, -1}, {9, 1}, {11, -1}}, 4},
      // Straight on: plain square ends at the middle vertex.
      {"collinear", {{0, 0, 0, 2, 2}, {10, 0, 0, 2, 2}, {20, 0, 0, 2, 2}}, {{10, 1}, {10, -1}}, 4},
      // A fold back sharper than 0.262 radians: square ends too.
      {"fold back", {{0, 0, 0, 2, 2}, {10, 0, 0, 2, 2}, {0, 1, 0, 2, 2}}, {{10, 1}, {10, -1}}, 4},
      // A zero start width: a triangle with no right start point.
      {"pointed start", {{0, 0, 0, 0, 2}, {10, 0, 0, -1, -1}}, {{0, 0}, {10, 1}, {10, -1}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Capture out;
    draw(make(c.vs), out);
    ASSERT_FALSE(out.outlines.empty());
    EXPECT_EQ(out.outlines[0].size(), c.firstOutlineSize);
    for (const KcGePoint2d& q : c.firstOutlineHas) {
      EXPECT_TRUE(has(out.outlines[0], q)) << q.x << "," << q.y;
    }
  }
  // After a segment whose end width is 0 the next one starts square.
  Capture afterZero;
  // The second segment runs up from (10, 0) with width 2, so a square start puts its corners one
  // unit to each side, at (9, 0) and (11, 0).
  draw(make({{0, 0, 0, 2, 0}, {10, 0, 0, 2, 2}, {10, 10, 0, 2, 2}}), afterZero);
  ASSERT_EQ(afterZero.outlines.size(), 2u);
  EXPECT_TRUE(has(afterZero.outlines[1], KcGePoint2d(9, 0)));
  EXPECT_TRUE(has(afterZero.outlines[1], KcGePoint2d(11, 0)));
  // The second segment of the right turn starts on the same mitre corners.
  Capture out;
  draw(make({{0, 0, 0, 2, 2}, {10, 0, 0, 2, 2}, {10, 10, 0, 2, 2}}), out);
  ASSERT_EQ(out.outlines.size(), 2u);
  // Both outlines must share these two corners, otherwise the joint would show a gap or an
  // overlap.
  EXPECT_TRUE(has(out.outlines[1], KcGePoint2d(9, 1)));
  EXPECT_TRUE(has(out.outlines[1], KcGePoint2d(11, -1)));
}

TEST_F(PolylineDrawTest, WideArcsAreBandsLimitedToTheDiameter) {
  Capture out;
  draw(make({{0, 0, 1, 1, 1}, {4, 0, 0, -1, -1}}), out);  // half circle of radius 2 round (2, 0)
  ASSERT_EQ(out.outlines.size(), 1u);
  for (const KcGePoint2d& p : out.outlines[0]) {
    const double r = p.distanceTo(KcGePoint2d(2, 0));
    // Width 1 on radius 2 puts the edges at 2 - 0.5 and 2 + 0.5. Every outline point must lie on
    // one of them.
    EXPECT_TRUE(std::fabs(r - 1.5) < 1e-9 || std::fabs(r - 2.5) < 1e-9) << r;
  }
  Capture sector;
  // Width 9 is cut to the diameter, 4. Half of that takes the inner edge to radius 0 and the outer
  // edge to 2 + 2 = 4.
  draw(make({{0, 0, 1, 9, 9}, {4, 0, 0, -1, -1}}), sector);
  ASSERT_EQ(sector.outlines.size(), 1u);
  EXPECT_EQ(sector.widths[0], 4.0);
  EXPECT_TRUE(sector.outlines[0][0].isEqualTo(KcGePoint2d(2, 0)));  // a sector from the centre
  for (size_t i = 1; i < sector.outlines[0].size(); ++i) {
    EXPECT_NEAR(sector.outlines[0][i].distanceTo(KcGePoint2d(2, 0)), 4.0, 1e-9);
  }
}

TEST_F(PolylineDrawTest, BeyondTheBudgetWideSegmentsAreDrawnThin) {
  KvTmpGraphUnitCount scope;
  // Goes one past the limit. The assertion below confirms that the budget is spent, without which
  // the missing fills would prove nothing.
  KvTmpGraphUnitCount::AddPolylineWidthLineNum(KvTmpGraphUnitCount::kMaxPolylineWidthLineNum + 1);
  ASSERT_FALSE(KvTmpGraphUnitCount::IsInPolylineWidthLineNum());
  Capture out;
  draw(make({{0, 0, 0, 2, 2}, {4, 0, 1, 2, 2}, {8, 0, 0, 2, 2}}), out);
  EXPECT_TRUE(out.outlines.empty());
  ASSERT_EQ(out.Calls().size(), 2u);
  EXPECT_EQ(out.Calls()[0].substr(0, 15), "Line (0,0) (4,0");
  EXPECT_EQ(out.Calls()[1].substr(0, 14), "Arc c=(6,0) r=");
}

TEST_F(PolylineDrawTest, DashedWideSegmentsFillEachDashBetweenTheEdges) {
  KcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(m_db.getSymbolTable(table, KcDb::kForWrite), Kcad::eOk);
  auto* dashed = new KcDbLinetypeTableRecord;
  dashed->setName(u"WideDash");
  dashed->setNumDashes(2);
  dashed->setDashLengthAt(0, 2.0);
  // A negative length is a gap: 2 drawn and 1 skipped make up the pattern length of 3.
  dashed->setDashLengthAt(1, -1.0);
  dashed->setPatternLength(3.0);
  KcDbObjectId linetype;
  ASSERT_EQ(table->add(linetype, dashed), Kcad::eOk);
  // The record and then the table are closed before drawing, so neither is still open for write
  // when the linetype is needed.
  dashed->close();
  table->close();

  // A tapered segment, 0 to 4 wide over 12 units, then a right turn of constant width.
  KcDbPolyline* p = make({{0, 0, 0, 0, 4}, {12, 0, 0, 2, 2}, {12, 12, 0, -1, -1}});
  p->setLinetype(linetype);
  Capture out;
  draw(p, out);
  ASSERT_FALSE(out.units.empty());
  int first = 0, second = 0;
  for (const auto& u : out.units) {
    // Both ends must lie on the x axis. A dash of the second segment could start at (12, 0), but
    // its other end would be above the axis.
    const bool onFirst = std::fabs(u.start.y) < 1e-9 && std::fabs(u.end.y) < 1e-9;
    const double length = u.start.distanceTo(u.end);
    EXPECT_LE(length, 2.0 + 1e-9);
    if (onFirst) {
      ++first;
      // Each corner lies on an edge of the taper: |y| = half the width at its x.
      for (const KcGePoint2d& c : u.c) {
        // For the dash from 3 to 5 the width is 1 at x = 3 and about 1.667 at x = 5, so its
        // corners lie at 0.5 and about 0.833 from the axis.
        EXPECT_NEAR(std::fabs(c.y), (4.0 * c.x / 12) / 2, 1e-9);
      }
      // Corners 0 and 1 sit straight across from the dash's start and end, so the dash is cut
      // square to the segment.
      EXPECT_NEAR(u.c[0].x, u.start.x, 1e-9);
      EXPECT_NEAR(u.c[1].x, u.end.x, 1e-9);
    } else {
      ++second;
      for (const KcGePoint2d& c : u.c) {
        // The second segment runs along x = 12 with width 2, so its edges are x = 11 and x = 13.
        EXPECT_NEAR(std::fabs(c.x - 12), 1.0, 1e-9);
      }
    }
    EXPECT_LE(u.minx, u.maxx);
  }
  EXPECT_EQ(first, 4);  // dashes at 0-2, 3-5, 6-8 and 9-11
  EXPECT_GE(second, 4);
}

TEST_F(PolylineDrawTest, MinusZNormalMirrorsTheDrawing) {
  KcDbPolyline* two = make({{1, 1, 0, -1, -1}, {5, 3, 0, -1, -1}});
  two->setNormal(KcGeVector3d(0, 0, -1));
  Capture a;
  draw(two, a);
  ASSERT_EQ(a.Calls().size(), 1u);
  // The compared prefix runs into the colour field, which shows that no further coordinates follow
  // the two points.
  EXPECT_EQ(a.Calls()[0].substr(0, 19), "Line (1,1) (5,3) co");  // mirrored in their own line
  KcDbPolyline* three = make({{1, 1, 0, -1, -1}, {5, 3, 0, -1, -1}, {5, 6, 0, -1, -1}});
  three->setNormal(KcGeVector3d(0, 0, -1));
  Capture b;
  draw(three, b);
  ASSERT_EQ(b.Calls().size(), 1u);
  // With three vertices the -Z normal negates each x and keeps y, unlike the two-vertex line
  // above, whose coordinates stay as given.
  EXPECT_EQ(b.Calls()[0].substr(0, 32), "Lines n=3 (-1,1) (-5,3) (-5,6) p");
  KcDbPolyline* raised = make({{1, 1, 0, -1, -1}, {5, 3, 0, -1, -1}});
  // Elevation moves the polyline along z only, so the recorded planar coordinates must not change.
  raised->setElevation(5.0);
  Capture c;
  draw(raised, c);
  EXPECT_EQ(c.Calls()[0].substr(0, 19), "Line (1,1) (5,3) co");
}

}  // namespace
