// The drawing commands "Kv_Arc", "Kv_Circle", "Kv_Polygon" and "Kv_xline" from their command strings
// with typed points, clicks and keywords through the real prompts. The entities they leave are
// checked against numbers worked out by hand from the inputs and, natively, against ezdxf's reading
// of the saved DXF; the messages of the refused inputs, the remembered defaults, and the runs as one
// undo step each.
#include "plugins/edit/KvArcCommand.h"
#include "plugins/edit/KvCircleCommand.h"
#include "plugins/edit/KvPolygonCommand.h"
#include "tests/plugins/edit/DrawingCommandsFixture.h"

#include "control/api/Tarvo.h"

#include "drawing/entities/KcDbLine.h"

#include "base/KvConstants.h"

#include <cmath>
#include <memory>

namespace {

using KvConst::kPi;

KcGePoint3d P(double x, double y) { return KcGePoint3d(x, y, 0); }
double Deg(double d) { return d * kPi / 180.0; }

class DrawingCommandsTest : public DrawingCommandsFixture {
 protected:
  void SetUp() override {
    DrawingCommandsFixture::SetUp();
    KvArcCommand::SetRememberedRadius(-10.0);
    KvCircleCommand::SetRememberedRadius(-10.0);
    KvPolygonCommand::ResetSettings();
  }
  KcDbObjectId AddLine(const KcGePoint3d& a, const KcGePoint3d& b) {
    const KcDbObjectId id = kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(a, b));
    Kv::Regen(Doc()->KcApDoc());
    return id;
  }
  KcDbObjectId AddCircle(const KcGePoint3d& c, double r) {
    const KcDbObjectId id = kvtest::appendEntity(Db()->currentSpaceId(), new KcDbCircle(c, KcGeVector3d::kZAxis, r));
    Kv::Regen(Doc()->KcApDoc());
    return id;
  }
  struct CircleData {
    KcGePoint3d centre;
    double radius = 0;
  };
  std::vector<CircleData> CircleList() const {
    std::vector<CircleData> out;
    for (const KcDbObjectId& id : Circles()) {
      KcDbObjectPointer<KcDbCircle> c(id, KcDb::kForRead);
      out.push_back({c->center(), c->radius()});
    }
    return out;
  }
  //! Erases every entity (between the cases of a table).
  void Clear() {
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
    }
  }
};

//! The angle brought into [0, 2π).
double Norm(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

}  // namespace

// --- Arc.

TEST_F(DrawingCommandsTest, ArcThroughThreePointsAndTheDegenerateOnes) {
  // (0, 0) through (5, 5) to (10, 0) runs clockwise: the arc about (5, 0) from 0° to 180°.
  EXPECT_TRUE(Run(u"Kv_Arc", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"5,5").Type(u"10,0"); }));
  ASSERT_EQ(Arcs().size(), 1u);
  ArcData arc = ArcAt(Arcs()[0]);
  EXPECT_TRUE(kvtest::samePoint(arc.centre, P(5, 0)));
  EXPECT_NEAR(arc.radius, 5.0, 1e-9);
  EXPECT_NEAR(Norm(arc.start), 0.0, 1e-9);
  EXPECT_NEAR(Norm(arc.end), kPi, 1e-9);
  // Counter-clockwise through (20, 30), (30, 20) from (30, 40): centre (30, 30), radius 10.
  EXPECT_TRUE(Run(u"Kv_Arc", [](KvScriptedInput& s) { s.Type(u"30,40").Type(u"20,30").Type(u"30,20"); }));
  ASSERT_EQ(Arcs().size(), 2u);
  arc = ArcAt(Arcs()[1]);
  EXPECT_TRUE(kvtest::samePoint(arc.centre, P(30, 30)));
  EXPECT_NEAR(Norm(arc.start), Deg(90), 1e-9);
  EXPECT_NEAR(Norm(arc.end), Deg(270), 1e-9);

  // Collinear points, also on a line parallel to Y, and a repeated point: the message, no arc.
  for (PCXSTR third : {u"10,0", u"5,0"}) {
    const int mark = HistoryMark();
    EXPECT_TRUE(Run(u"Kv_Arc", [third](KvScriptedInput& s) { s.Type(u"0,0").Type(u"5,0").Type(third); }));
    EXPECT_NE(PrintedSince(mark).Find(u"\n 端点 *无效*"), -1);
  }
  const int mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Arc", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"0,5").Type(u"0,10"); }));
  EXPECT_NE(PrintedSince(mark).Find(u"\n 端点 *无效*"), -1);
  EXPECT_EQ(Arcs().size(), 2u);

#if !defined(_WIN32)
  const std::vector<std::string> shapes = EzdxfShapes();
  ASSERT_EQ(shapes.size(), 2u);
  const std::vector<double> first = Numbers(shapes[0]);
  ASSERT_EQ(first.size(), 5u) << shapes[0];
  EXPECT_NEAR(first[0], 5, 1e-9);
  EXPECT_NEAR(first[1], 0, 1e-9);
  EXPECT_NEAR(first[2], 5, 1e-9);
  EXPECT_NEAR(std::fmod(first[3] + 360, 360), 0, 1e-7);
  EXPECT_NEAR(first[4], 180, 1e-7);
#endif
}

TEST_F(DrawingCommandsTest, ArcFromStartAndCentreTheLongWayAndWithARememberedRadius) {
  // Start (0, 0), centre (10, 0), end toward (10, 10): radius 10 from 180° to 90° counter-clockwise.
  EXPECT_TRUE(Run(u"Kv_Arc", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"C").Type(u"10,0").Type(u"10,10"); }));
  ASSERT_EQ(Arcs().size(), 1u);
  ArcData arc = ArcAt(Arcs()[0]);
  EXPECT_TRUE(kvtest::samePoint(arc.centre, P(10, 0)));
  EXPECT_NEAR(arc.radius, 10.0, 1e-9);
  EXPECT_NEAR(Norm(arc.start), kPi, 1e-9);
  EXPECT_NEAR(Norm(arc.end), kPi / 2, 1e-9);

  // "C" first: centre, then start; "R" 5 makes the arc radius 5 whatever the start's distance.
  int mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Arc", [](KvScriptedInput& s) {
    s.Type(u"C").Type(u"100,100").Type(u"120,100").Type(u"R").Type(u"5").Type(u"100,150");
  }));
  EXPECT_EQ(PrintedSince(mark).Find(u"指定圆弧的半径 <"), -1) << "the first run offers no radius";
  ASSERT_EQ(Arcs().size(), 2u);
  arc = ArcAt(Arcs()[1]);
  EXPECT_NEAR(arc.radius, 5.0, 1e-9);
  EXPECT_NEAR(Norm(arc.start), 0.0, 1e-9);
  EXPECT_NEAR(Norm(arc.end), kPi / 2, 1e-9);
  EXPECT_EQ(KvArcCommand::RememberedRadius(), 5.0);
  // The next run offers 5; Enter takes it.
  mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Arc", [](KvScriptedInput& s) {
    s.Type(u"C").Type(u"200,100").Type(u"230,100").Type(u"R").Type(u"").Type(u"200,50");
  }));
  EXPECT_NE(PrintedSince(mark).Find(u"指定圆弧的半径 <5>"), -1);
  ASSERT_EQ(Arcs().size(), 3u);
  EXPECT_NEAR(ArcAt(Arcs()[2]).radius, 5.0, 1e-9);
}

TEST_F(DrawingCommandsTest, ArcFromStartAndEndWithAPickedCentreReversedByR) {
  // Start (10, 0), end (0, 10), centre (0, 0): from 0° to 90°; "R" swaps, twice restores.
  struct Case {
    PCXSTR reverse;
    double start, end;
  };
  for (const Case& c : {Case{nullptr, 0, 90}, Case{u"R", 90, 0}, Case{u"RR", 0, 90}}) {
    Clear();
    const CString reverse = c.reverse != nullptr ? c.reverse : u"";
    EXPECT_TRUE(Run(u"Kv_Arc", [&reverse](KvScriptedInput& s) {
      s.Type(u"10,0").Type(u"E").Type(u"0,10");
      for (int i = 0; i < reverse.GetLength(); ++i) {
        s.Type(u"R");
      }
      s.Type(u"0,0");
    }));
    ASSERT_EQ(Arcs().size(), 1u) << reverse.ToUtf8().GetString();
    const ArcData arc = ArcAt(Arcs()[0]);
    EXPECT_NEAR(arc.radius, 10.0, 1e-9);
    EXPECT_NEAR(Norm(arc.start), Deg(c.start), 1e-9);
    EXPECT_NEAR(Norm(arc.end), Deg(c.end), 1e-9);
  }
  // A centre on the start point: the message, no arc.
  Clear();
  const int mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Arc", [](KvScriptedInput& s) { s.Type(u"10,0").Type(u"E").Type(u"0,10").Type(u"10,0"); }));
  EXPECT_NE(PrintedSince(mark).Find(u"\n 圆心 *无效*"), -1);
  EXPECT_TRUE(Arcs().empty());
}

TEST_F(DrawingCommandsTest, EscapeAtAnyPromptOfTheDrawingCommandsAddsNothing) {
  const std::vector<std::pair<PCXSTR, std::vector<PCXSTR>>> runs = {
      {u"Kv_Arc", {}},
      {u"Kv_Arc", {u"0,0"}},
      {u"Kv_Arc", {u"0,0", u"5,5"}},
      {u"Kv_Arc", {u"0,0", u"C", u"10,0"}},
      {u"Kv_Arc", {u"C", u"10,0", u"0,0", u"R"}},
      {u"Kv_Arc", {u"0,0", u"E", u"10,0", u"R"}},
      {u"Kv_Circle", {u"10,10"}},
      {u"Kv_Circle", {u"10,10", u"D"}},
      {u"Kv_Circle", {u"2P", u"0,0"}},
      {u"Kv_Circle", {u"3P", u"0,0", u"5,5"}},
      {u"Kv_Polygon", {u"4"}},
      {u"Kv_Polygon", {u"4", u"10,10"}},
      {u"Kv_Polygon", {u"4", u"10,10", u"I"}},
      {u"Kv_Polygon", {u"4", u"E", u"0,0"}},
      {u"Kv_xline", {u"B", u"0,0"}},
      {u"Kv_xline", {u"0,0"}},
      {u"Kv_Pline", {}},
      {u"Kv_Pline", {u"0,0", u"W", u"2"}},
      {u"Kv_Rectang", {u"C", u"2"}},
      {u"Kv_Rectang", {u"0,0"}},
      {u"Kv_Rectang", {u"0,0", u"A"}},
      {u"Kv_Rectang", {u"0,0", u"D", u"5"}},
  };
  for (const auto& [command, inputs] : runs) {
    EXPECT_TRUE(Run(command, [&inputs = inputs](KvScriptedInput& s) {
      for (PCXSTR text : inputs) {
        s.Type(text);
      }
      s.Esc();
    }));
    EXPECT_TRUE(Entities().empty()) << CString(command).ToUtf8().GetString() << " after " << inputs.size();
  }
}

// --- Circle.

TEST_F(DrawingCommandsTest, CircleByCentreRadiusAndDiameterRemembersTheRadius) {
  int mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"50,50").Type(u"5"); }));
  EXPECT_EQ(PrintedSince(mark).Find(u"指定圆的半径或 [直径(D)] <"), -1);
  mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"100,50").Type(u"D").Type(u""); }));
  const CString printed = PrintedSince(mark);
  EXPECT_NE(printed.Find(u"指定圆的半径或 [直径(D)] <5>"), -1);
  EXPECT_NE(printed.Find(u"指定圆的直径 <10>"), -1);
  EXPECT_TRUE(Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"150,50").Type(u"D").Type(u"30"); }));
  EXPECT_EQ(KvCircleCommand::RememberedRadius(), 15.0);
  const std::vector<CircleData> circles = CircleList();
  ASSERT_EQ(circles.size(), 3u);
  EXPECT_NEAR(circles[0].radius, 5.0, 1e-12);
  EXPECT_NEAR(circles[1].radius, 5.0, 1e-12);
  EXPECT_NEAR(circles[2].radius, 15.0, 1e-12);
  EXPECT_TRUE(kvtest::samePoint(circles[2].centre, P(150, 50)));
}

TEST_F(DrawingCommandsTest, CircleByTwoAndThreePoints) {
  EXPECT_TRUE(Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"2P").Type(u"0,0").Type(u"10,0"); }));
  EXPECT_TRUE(Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"3P").Type(u"1,0").Type(u"0,1").Type(u"-1,0"); }));
  // P1 and P2 share x: no circle and no message.
  const int mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"3P").Type(u"0,0").Type(u"0,5").Type(u"3,4"); }));
  EXPECT_EQ(PrintedSince(mark).Find(u"无效"), -1);
  const std::vector<CircleData> circles = CircleList();
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_TRUE(kvtest::samePoint(circles[0].centre, P(5, 0)));
  EXPECT_NEAR(circles[0].radius, 5.0, 1e-12);
  EXPECT_TRUE(kvtest::samePoint(circles[1].centre, P(0, 0), 1e-12));
  EXPECT_NEAR(circles[1].radius, 1.0, 1e-12);
#if !defined(_WIN32)
  const std::vector<std::string> shapes = EzdxfShapes();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(Numbers(shapes[1]), (std::vector<double>{0, 0, 1})) << shapes[1];
#endif
}

TEST_F(DrawingCommandsTest, CircleTangentToTwoLines) {
  // A cross at (100, 100): the first of the four sectors (between the lines' start-to-end
  // reversed directions) already has both tangent points inside the segments.
  AddLine(P(50, 100), P(150, 100));
  AddLine(P(100, 50), P(100, 150));
  // An L at (250, 100): only the last sector, inside the L, has them inside; it is taken.
  AddLine(P(250, 100), P(350, 100));
  AddLine(P(250, 100), P(250, 200));
  EXPECT_TRUE(Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"T").Type(u"130,100").Type(u"100,130").Type(u"1"); }));
  EXPECT_TRUE(
      Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"T").Type(u"300,100").Type(u"250,150").Type(u"10"); }));
  const std::vector<CircleData> circles = CircleList();
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_TRUE(kvtest::samePoint(circles[0].centre, P(99, 99), 1e-9));
  EXPECT_NEAR(circles[0].centre.distanceTo(P(100, 100)), std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(circles[0].radius, 1.0, 1e-12);
  EXPECT_TRUE(kvtest::samePoint(circles[1].centre, P(260, 110), 1e-9));
  // The profile keeps the last radius as "%f" text.
  EXPECT_EQ(Tarvo::GetProfileStringW(u"TowCutPointDrawCircle_RadiusDefault", u"", u"KvEdit"), CString(u"10.000000"));

  // Parallel lines, the same line twice, and a pick on nothing: the messages, no circle.
  AddLine(P(50, 250), P(150, 250));
  AddLine(P(50, 270), P(150, 270));
  struct Case {
    PCXSTR first, second, message;
  };
  for (const Case& c : {Case{u"100,250", u"100,270", u"\n相切的两个直线不能平行"},
                        Case{u"60,250", u"120,250", u"\n相切的两个对象不能是同一个对象"},
                        Case{u"380,20", u"100,270", u"\n点取位置没有找到相切换圆,圆弧或直线"}}) {
    const int mark = HistoryMark();
    EXPECT_TRUE(Run(u"Kv_Circle", [&c](KvScriptedInput& s) {
      s.Type(u"T").Type(c.first);
      if (CString(c.first) != u"380,20") {
        s.Type(c.second).Type(u"");
      }
    }));
    EXPECT_NE(PrintedSince(mark).Find(c.message), -1) << CString(c.message).ToUtf8().GetString();
  }
  EXPECT_EQ(CircleList().size(), 2u);
}

TEST_F(DrawingCommandsTest, CircleTangentToTwoCirclesAndToALineAndACircle) {
  // C1 (100, 150) r 30 and C2 (135, 150) r 5 with r 10: the centre lies 40 from O1 and 15 from O2 at
  // an obtuse angle at O2 (cos θ = (35² + 15² − 40²) ÷ (2 · 35 · 15) < 0); of the two mirror
  // solutions the one above, nearer the picks on the circles' tops.
  AddCircle(P(100, 150), 30);
  AddCircle(P(135, 150), 5);
  EXPECT_TRUE(
      Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"T").Type(u"100,180").Type(u"135,155").Type(u"10"); }));
  std::vector<CircleData> circles = CircleList();
  ASSERT_EQ(circles.size(), 3u);
  const double cosTheta = (35.0 * 35 + 15 * 15 - 40 * 40) / (2 * 35.0 * 15);
  const KcGePoint3d expected(135 - 15 * cosTheta, 150 + 15 * std::sqrt(1 - cosTheta * cosTheta), 0);
  EXPECT_TRUE(kvtest::samePoint(circles[2].centre, expected, 1e-9));
  EXPECT_NEAR(circles[2].centre.distanceTo(P(100, 150)), 40, 1e-9);
  EXPECT_NEAR(circles[2].centre.distanceTo(P(135, 150)), 15, 1e-9);

  // A line y = 50 and a circle (300, 65) r 10, radius 5: the centre 5 above the line and 15 from O.
  AddLine(P(250, 50), P(350, 50));
  AddCircle(P(300, 65), 10);
  EXPECT_TRUE(Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"T").Type(u"260,50").Type(u"300,75").Type(u"5"); }));
  circles = CircleList();
  ASSERT_EQ(circles.size(), 5u);
  EXPECT_NEAR(circles[4].centre.y, 55, 1e-9);
  EXPECT_NEAR(circles[4].centre.distanceTo(P(300, 65)), 15, 1e-9);

  // Two circles of radius 1 ten apart with radius 1: cos θ = 2.5, the failure message.
  AddCircle(P(50, 260), 1);
  AddCircle(P(60, 260), 1);
  int mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"T").Type(u"50,261").Type(u"60,261").Type(u"1"); }));
  EXPECT_NE(PrintedSince(mark).Find(u"\n计算相切换失败"), -1);
  // Radius 0.005: the message, no circle, yet stored and offered next time.
  mark = HistoryMark();
  EXPECT_TRUE(
      Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"T").Type(u"50,261").Type(u"60,261").Type(u"0.005"); }));
  EXPECT_NE(PrintedSince(mark).Find(u"\n半径数据不合理"), -1);
  mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Circle", [](KvScriptedInput& s) { s.Type(u"T").Type(u"50,261").Type(u"60,261").Esc(); }));
  EXPECT_NE(PrintedSince(mark).Find(u"指定圆的半径 <0.005>"), -1);
  EXPECT_EQ(CircleList().size(), 7u);
}

// --- Polygon.

TEST_F(DrawingCommandsTest, PolygonInscribedCircumscribedAndFromATypedRadius) {
  // Centre (100, 100), the radius point clicked at (150, 100).
  EXPECT_TRUE(Run(u"Kv_Polygon",
                  [](KvScriptedInput& s) { s.Type(u"4").Type(u"100,100").Type(u"I").ClickAt(KcGePoint2d(150, 100)); }));
  // The next run offers 4 sides and the inscribed choice.
  const int mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Polygon",
                  [](KvScriptedInput& s) { s.Type(u"").Type(u"100,100").Type(u"C").ClickAt(KcGePoint2d(150, 100)); }));
  const CString printed = PrintedSince(mark);
  EXPECT_NE(printed.Find(u"输入边的数目 <4>"), -1);
  EXPECT_NE(printed.Find(u"[内接于圆(I)/外切于圆(C)] <内接>"), -1);
  // A typed radius 20 with the cursor straight above the centre: a vertex 20 above it.
  EXPECT_TRUE(Run(u"Kv_Polygon", [](KvScriptedInput& s) {
    s.Type(u"3").Type(u"300,100").Type(u"I").MoveAt(KcGePoint2d(300, 150)).Type(u"20");
  }));
  const std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 3u);
  EXPECT_TRUE(pls[0].closed);
  ExpectVertices(pls[0], {{150, 100}, {100, 150}, {50, 100}, {100, 50}});
  ExpectVertices(pls[1], {{150, 150}, {50, 150}, {50, 50}, {150, 50}});
  const double h = 20 * std::sqrt(3.0) / 2;
  ExpectVertices(pls[2], {{300, 120}, {300 - h, 90}, {300 + h, 90}});
#if !defined(_WIN32)
  // ezdxf: the square circumscribed about the circle of radius 50 has the area 100²; its closing
  // edge runs through the picked point.
  const std::vector<std::string> shapes = EzdxfShapes();
  ASSERT_GE(shapes.size(), 10u);
  const std::vector<double> second = Numbers(shapes[5]);
  ASSERT_EQ(second.size(), 4u) << shapes[5];
  EXPECT_NEAR(second[2], 400, 1e-6);
  EXPECT_NEAR(second[3], 10000, 1e-6);
#endif
}

TEST_F(DrawingCommandsTest, PolygonOnAnEdgeAndTheSideCountsBounds) {
  const int mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Polygon", [](KvScriptedInput& s) {
    s.Type(u"2").Type(u"3001").Type(u"6").Type(u"E").Type(u"0,0").Type(u"1,0");
  }));
  EXPECT_NE(PrintedSince(mark).Find(u"3000"), -1) << "the bounds' message";
  const std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 1u);
  const double r3 = std::sqrt(3.0);
  ExpectVertices(pls[0], {{0, 0}, {1, 0}, {1.5, r3 / 2}, {1, r3}, {0, r3}, {-0.5, r3 / 2}});
  // The centre is the vertices' mean: (0.5, √3/2).
  double cx = 0, cy = 0;
  for (const PolyVertex& v : pls[0].vertices) {
    cx += v.x / 6;
    cy += v.y / 6;
  }
  EXPECT_NEAR(cx, 0.5, 1e-12);
  EXPECT_NEAR(cy, r3 / 2, 1e-12);
  // A radius point on the centre (which the positive distance prompt refuses, so only the preview
  // meets it): two coincident vertices, not closed.
  std::unique_ptr<KcDbPolyline> two(KvPolygonCommand::AboutCentre(P(100, 100), P(100, 100), 5, true));
  ASSERT_EQ(two->numVerts(), 2u);
  EXPECT_FALSE(two->isClosed());
}

// --- Construction line.

TEST_F(DrawingCommandsTest, ConstructionLinesOfTheFiveModes) {
  struct Case {
    std::vector<PCXSTR> inputs;
    KcGePoint3d base;
    KcGeVector3d direction;
  };
  const std::vector<Case> cases = {
      {{u"H", u"3,4"}, P(3, 4), KcGeVector3d(1, 0, 0)},
      {{u"V", u"3,4"}, P(3, 4), KcGeVector3d(0, 1, 0)},
      {{u"0,0", u"2,0"}, P(0, 0), KcGeVector3d(2, 0, 0)},
      {{u"A", u"30", u"5,6"}, P(5, 6), KcGeVector3d(std::cos(Deg(30)), std::sin(Deg(30)), 0)},
      {{u"B", u"0,0", u"1,0", u"0,1"}, P(0, 0), KcGeVector3d(std::cos(Deg(45)), std::sin(Deg(45)), 0)},
      {{u"B", u"0,0", u"1,-0.1", u"1,0.1"}, P(0, 0), KcGeVector3d(-1, 0, 0)},
  };
  for (const Case& c : cases) {
    Clear();
    EXPECT_TRUE(Run(u"Kv_xline", [&c](KvScriptedInput& s) {
      for (PCXSTR text : c.inputs) {
        s.Type(text);
      }
    }));
    ASSERT_EQ(Xlines().size(), 1u) << CString(c.inputs[0]).ToUtf8().GetString();
    KcDbObjectPointer<KcDbXline> line(Xlines()[0], KcDb::kForRead);
    EXPECT_TRUE(kvtest::samePoint(line->basePoint(), c.base, 1e-9));
    EXPECT_NEAR(line->unitDir().x, c.direction.x, 1e-9);
    EXPECT_NEAR(line->unitDir().y, c.direction.y, 1e-9);
  }
  // A through point on the first point adds nothing.
  Clear();
  EXPECT_TRUE(Run(u"Kv_xline", [](KvScriptedInput& s) { s.Type(u"7,7").Type(u"7,7"); }));
  EXPECT_TRUE(Xlines().empty());
#if !defined(_WIN32)
  EXPECT_TRUE(Run(u"Kv_xline", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"2,0"); }));
  const std::vector<std::string> shapes = EzdxfShapes();
  ASSERT_EQ(shapes.size(), 1u);
  // The file holds the direction as a unit vector.
  EXPECT_EQ(Numbers(shapes[0]), (std::vector<double>{0, 0, 1, 0})) << shapes[0];
#endif
}

// --- Undo.

TEST_F(DrawingCommandsTest, EveryFinishedRunIsOneUndoStep) {
  Db()->undoController()->SetRecordUndo(true);
  const std::vector<std::pair<PCXSTR, std::vector<PCXSTR>>> runs = {
      {u"Kv_Arc", {u"0,0", u"5,5", u"10,0"}},
      {u"Kv_Circle", {u"50,50", u"5"}},
      {u"Kv_Polygon", {u"5", u"E", u"100,100", u"120,100"}},
      {u"Kv_xline", {u"H", u"3,4"}},
      {u"Kv_Pline", {u"0,0", u"10,0", u"10,10", u"A", u"20,20", u""}},
      {u"Kv_Rectang", {u"F", u"2", u"200,200", u"220,210"}},
  };
  for (const auto& [command, inputs] : runs) {
    EXPECT_TRUE(Run(command, [&inputs = inputs](KvScriptedInput& s) {
      for (PCXSTR text : inputs) {
        s.Type(text);
      }
    }));
  }
  ASSERT_EQ(Entities().size(), runs.size()) << "one entity a run, no preview left";
  for (std::size_t left = runs.size(); left > 0; --left) {
    Db()->undoController()->UndoCmd(false);
    EXPECT_EQ(Entities().size(), left - 1);
  }
}

TEST_F(DrawingCommandsTest, ThePreviewsWhileTheCursorMovesNeverReachTheDrawing) {
  struct Case {
    PCXSTR command;
    std::vector<PCXSTR> before;
    PCXSTR last;
  };
  const std::vector<Case> cases = {
      {u"Kv_Arc", {u"100,100", u"150,150"}, u"200,100"},
      {u"Kv_Arc", {u"100,100", u"C", u"150,100"}, u"150,150"},
      {u"Kv_Arc", {u"100,100", u"E", u"200,100"}, u"150,90"},
      {u"Kv_Circle", {u"150,150"}, u"20"},
      {u"Kv_Circle", {u"3P", u"100,100", u"150,150"}, u"200,100"},
      {u"Kv_Polygon", {u"6", u"150,150", u"C"}, u"30"},
      {u"Kv_Polygon", {u"6", u"E", u"100,100"}, u"130,100"},
      {u"Kv_Rectang", {u"100,100"}, u"160,140"},
      {u"Kv_xline", {u"B", u"100,100", u"150,100"}, u"100,150"},
  };
  for (const Case& c : cases) {
    Clear();
    std::vector<std::size_t> during;
    EXPECT_TRUE(Run(c.command, [&](KvScriptedInput& s) {
      for (PCXSTR text : c.before) {
        s.Type(text);
      }
      for (const KcGePoint2d& at : {KcGePoint2d(170, 120), KcGePoint2d(180, 170), KcGePoint2d(120, 190)}) {
        s.MoveAt(at).Call([&] { during.push_back(Entities().size()); });
      }
      s.Type(c.last);
    }));
    EXPECT_EQ(during, (std::vector<std::size_t>{0, 0, 0})) << CString(c.command).ToUtf8().GetString();
    EXPECT_EQ(Entities().size(), 1u) << CString(c.command).ToUtf8().GetString();
  }
}
