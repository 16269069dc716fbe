// The drawing commands run from their command strings with typed and picked points: the lines, points
// and rectangle land where the points say, a drawn arc passes through its three points, a circle takes
// a typed or a cursor radius, the text keeps its height for the next run, a spline passes through its
// fit points and an ellipse through the ends of its axes; Escape at any step changes nothing.
#include "control/commands/CDrawCommand.h"
#include "control/commands/CDrawCurveJigs.h"
#include "control/commands/CDrawShapeJigs.h"
#include "tests/control/commands/DrawCommandsTestKit.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbText.h"

#include "afx/test/AppFixture.h"
#include "base/KvConstants.h"
#include "geometry/KcGeMatrix3d.h"

#include "tests/control/commands/CommandsTestKit.h"
#include "tests/drawing/EntityTestKit.h"

#include <cmath>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace {

using cmdtest::AddLine;
using drawtest::DrawCommandsFixture;

class DrawingCommandsTest : public DrawCommandsFixture {
 protected:
  template <typename T>
  struct Opened {
    KcDbObjectPointer<T> pointer;
    explicit Opened(const KcDbObjectId& id) : pointer(id, KcDb::kForRead) {}
    T* operator->() { return pointer.object(); }
    bool ok() const { return pointer.openStatus() == Kcad::eOk; }
  };
  //! The only entity appended, opened for read as T.
  template <typename T>
  Opened<T> Only() {
    const std::vector<KcDbObjectId> ids = Entities();
    EXPECT_EQ(ids.size(), 1u);
    return Opened<T>(ids.empty() ? KcDbObjectId() : ids.back());
  }
};

void TypePoints(KvScriptedInput& s, std::initializer_list<const char16_t*> points) {
  for (const char16_t* p : points) {
    s.Type(p);
  }
}

// Every command of the table is reachable by its name in any letter case, with its flag word and
// handler.
TEST_F(DrawingCommandsTest, EveryCommandIsRegisteredWithItsFlagsAndHandler) {
  for (const drawtest::CommandRow& row : drawtest::CommandRows()) {
    CString lower = row.name;
    lower.MakeLower();
    const KcEdCommand* command = Kv::kcedRegCmds()->lookupGlobalCmd(lower.GetString());
    ASSERT_NE(command, nullptr) << lower.ToUtf8().GetString();
    EXPECT_EQ(command->commandFlags(), row.flags);
    // The control's own table holds the row. (On Windows a handler's address taken in this program
    // is its import thunk, not the library's function, so the handlers are compared natively.)
    const auto table = CDrawCommand::Commands();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [&](const CDrawCommand::Entry& e) { return CString(e.name) == CString(row.name); });
    ASSERT_NE(entry, table.end()) << lower.ToUtf8().GetString();
    EXPECT_EQ(entry->flags, row.flags);
    EXPECT_EQ(command->functionAddr(), entry->handler);
#if !defined(_WIN32)
    EXPECT_EQ(entry->handler, row.handler);
#endif
  }
}

TEST_F(DrawingCommandsTest, LinesJoinSuccessivePointsUntilEnter) {
  Run(u"_Line", [](KvScriptedInput& s) {
    TypePoints(s, {u"0,0", u"3,4", u"10,-2"});
    s.Type(u"");
  });
  const std::vector<KcDbObjectId> ids = Entities();
  ASSERT_EQ(ids.size(), 2u);
  KcDbObjectPointer<KcDbLine> first(ids[0], KcDb::kForRead);
  KcDbObjectPointer<KcDbLine> second(ids[1], KcDb::kForRead);
  ASSERT_EQ(first.openStatus(), Kcad::eOk);
  ASSERT_EQ(second.openStatus(), Kcad::eOk);
  EXPECT_TRUE(kvtest::samePoint(first->startPoint(), KcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(kvtest::samePoint(first->endPoint(), KcGePoint3d(3, 4, 0)));
  EXPECT_TRUE(kvtest::samePoint(second->startPoint(), KcGePoint3d(3, 4, 0)));
  EXPECT_TRUE(kvtest::samePoint(second->endPoint(), KcGePoint3d(10, -2, 0)));
  EXPECT_NE(History().Find(u"指定下一点:"), -1);
}

TEST_F(DrawingCommandsTest, PointsLandWherePickedAndTyped) {
  const KcGePoint3d picked = DrawingAt(120, 80);
  Run(u"_DrawPoint", [&](KvScriptedInput& s) { s.Type(u"1,2").ClickAt(KcGePoint2d(picked.x, picked.y)).Esc(); });
  const std::vector<KcDbObjectId> ids = Entities();
  ASSERT_EQ(ids.size(), 2u);
  KcDbObjectPointer<KcDbPoint> first(ids[0], KcDb::kForRead);
  KcDbObjectPointer<KcDbPoint> second(ids[1], KcDb::kForRead);
  ASSERT_EQ(first.openStatus(), Kcad::eOk);
  ASSERT_EQ(second.openStatus(), Kcad::eOk);
  EXPECT_TRUE(kvtest::samePoint(first->position(), KcGePoint3d(1, 2, 0)));
  EXPECT_TRUE(kvtest::samePoint(second->position(), picked, 1e-6));
}

// The rectangle's vertices run from the lower left corner clockwise whatever the order of the corners.
TEST_F(DrawingCommandsTest, RectangleIsAClosedPolylineOfItsCorners) {
  struct Case {
    const char16_t* first;
    const char16_t* second;
  } const cases[] = {{u"10,20", u"0,0"}, {u"0,20", u"10,0"}, {u"0,0", u"10,20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.first).ToUtf8().GetString());
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
    }
    Run(u"_DrawRect", [&](KvScriptedInput& s) { s.Type(c.first).Type(c.second); });
    auto polyline = Only<KcDbPolyline>();
    ASSERT_TRUE(polyline.ok());
    EXPECT_TRUE(polyline->isClosed());
    ASSERT_EQ(polyline->numVerts(), 4u);
    const KcGePoint2d expected[] = {KcGePoint2d(0, 0), KcGePoint2d(0, 20), KcGePoint2d(10, 20), KcGePoint2d(10, 0)};
    for (unsigned int i = 0; i < 4; ++i) {
      KcGePoint2d p;
      polyline->getPointAt(i, p);
      EXPECT_TRUE(p.isEqualTo(expected[i])) << i << ": " << p.x << "," << p.y;
      double bulge = 1.0;
      polyline->getBulgeAt(i, bulge);
      EXPECT_EQ(bulge, 0.0);
    }
  }
}

// The rectangle polyline of the service takes the width given.
TEST_F(DrawingCommandsTest, RectanglePolylineTakesItsWidth) {
  AddRectanglePolyline(5, 1, -3, 4, 2.5);
  auto polyline = Only<KcDbPolyline>();
  ASSERT_TRUE(polyline.ok());
  double width = 0.0;
  ASSERT_EQ(polyline->getConstantWidth(width), Kcad::eOk);
  EXPECT_EQ(width, 2.5);
  KcGePoint2d first, third;
  polyline->getPointAt(0, first);
  polyline->getPointAt(2, third);
  EXPECT_TRUE(first.isEqualTo(KcGePoint2d(-3, 1)));
  EXPECT_TRUE(third.isEqualTo(KcGePoint2d(5, 4)));
}

// While the first corner is placed, a cross of two diagonals 5 drawing units from its centre each way.
TEST_F(DrawingCommandsTest, FirstRectangleCornerShowsAFixedCross) {
  CDrawRectSelEnt entity;
  entity.m_firstCorner = KcGePoint3d(100, 50, 0);
  kvtest::LineRecorder recorder;
  {
    EntityWorldDrawOption option(&recorder, Db());
    option.WorldDraw(&entity);
  }
  ASSERT_EQ(recorder.lines.size(), 2u);
  EXPECT_TRUE(recorder.lines[0].first.isEqualTo(KcGePoint2d(95, 55)));
  EXPECT_TRUE(recorder.lines[0].second.isEqualTo(KcGePoint2d(105, 45)));
  EXPECT_TRUE(recorder.lines[1].first.isEqualTo(KcGePoint2d(105, 55)));
  EXPECT_TRUE(recorder.lines[1].second.isEqualTo(KcGePoint2d(95, 45)));
}

// The arc through three points: each given point lies on the drawn arc (dense sampling of the arc
// from its own centre, radius and angles), in both turning senses.
TEST_F(DrawingCommandsTest, ArcPassesThroughItsThreePoints) {
  struct Case {
    KcGePoint3d start, second, end;
  } const cases[] = {
      {KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0), KcGePoint3d(2, 0, 0)},        // clockwise
      {KcGePoint3d(2, 0, 0), KcGePoint3d(1, 1, 0), KcGePoint3d(0, 0, 0)},        // counter-clockwise
      {KcGePoint3d(10, 3, 0), KcGePoint3d(-4, 7.5, 0), KcGePoint3d(-9, -6, 0)},  // more than half a turn
      {KcGePoint3d(1, 1, 0), KcGePoint3d(40, 1.5, 0), KcGePoint3d(80, 1, 0)},    // flat
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.second.x));
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
    }
    auto text = [](const KcGePoint3d& p) {
      CString typed;
      typed.Format(u"%.17g,%.17g", p.x, p.y);
      return typed;
    };
    Run(u"_DrawArc", [&](KvScriptedInput& s) { s.Type(text(c.start)).Type(text(c.second)).Type(text(c.end)); });
    auto arc = Only<KcDbArc>();
    ASSERT_TRUE(arc.ok());
    const std::vector<KcGePoint3d> run =
        kvtest::denseArc(arc->center(), arc->radius(), arc->startAngle(), arc->endAngle(), 20000);
    for (const KcGePoint3d& p : {c.start, c.second, c.end}) {
      EXPECT_NEAR(p.distanceTo(arc->center()), arc->radius(), 1e-9);
      EXPECT_LE(kvtest::distanceToRun(p, run), 1e-6) << p.x << "," << p.y;
    }
    // The ends of the arc are the first and the last point.
    EXPECT_LE(std::fmin(run.front().distanceTo(c.start), run.front().distanceTo(c.end)), 1e-9);
    EXPECT_LE(std::fmin(run.back().distanceTo(c.start), run.back().distanceTo(c.end)), 1e-9);
  }
}

TEST_F(DrawingCommandsTest, ArcWithoutACircleSaysSoAndAddsNothing) {
  struct Case {
    const char* name;
    const char16_t* second;
    const char16_t* end;
  } const cases[] = {
      {"second point straight above the start", u"0,5", u"3,1"},
      {"end point straight below the start", u"2,2", u"0,-4"},
      {"collinear", u"1,1", u"4,4"},
      {"end on the second point", u"1,2", u"1,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int mark = History().GetLength();
    Run(u"_DrawArc", [&](KvScriptedInput& s) { s.Type(u"0,0").Type(c.second).Type(c.end); });
    EXPECT_TRUE(Entities().empty());
    EXPECT_NE(History().Find(u"端点 *无效*", mark), -1);
  }
}

// Collinear points give no preview: nothing is drawn while the end point lies on the line.
TEST_F(DrawingCommandsTest, ArcPreviewDrawsNothingForCollinearPoints) {
  CDrawArcEnt entity(KcGePoint3d(0, 0, 0));
  entity.SetPoint(KcGePoint3d(1, 1, 0));
  // The graph units drawn.
  auto drawn = [&] {
    kvtest::LineRecorder recorder;
    {
      EntityWorldDrawOption option(&recorder, Db());
      option.WorldDraw(&entity);
    }
    return kvtest::textLines(recorder.Text()).size();
  };
  EXPECT_EQ(drawn(), 1u) << "the line to the second point";
  entity.SetEndMode(true);
  EXPECT_EQ(drawn(), 1u) << "the line until an end point is seen";
  entity.SetPoint(KcGePoint3d(3, 3, 0));
  EXPECT_EQ(drawn(), 0u);
  entity.SetPoint(KcGePoint3d(3, 0, 0));
  EXPECT_EQ(drawn(), 1u) << "the arc";
}

TEST_F(DrawingCommandsTest, CircleTakesATypedOrACursorRadius) {
  Run(u"_DrawCircle", [](KvScriptedInput& s) { s.Type(u"5,5").Type(u"10"); });
  {
    auto circle = Only<KcDbCircle>();
    ASSERT_TRUE(circle.ok());
    EXPECT_TRUE(kvtest::samePoint(circle->center(), KcGePoint3d(5, 5, 0)));
    EXPECT_DOUBLE_EQ(circle->radius(), 10.0);
    KcDbObjectPointer<KcDbEntity>(Entities().front(), KcDb::kForWrite)->erase();
  }
  const KcGePoint3d centre = DrawingAt(200, 150);
  const KcGePoint3d rim = DrawingAt(230, 110);
  Run(u"_DrawCircle", [&](KvScriptedInput& s) {
    s.ClickAt(KcGePoint2d(centre.x, centre.y)).Move(215, 130).ClickAt(KcGePoint2d(rim.x, rim.y));
  });
  auto circle = Only<KcDbCircle>();
  ASSERT_TRUE(circle.ok());
  EXPECT_NEAR(circle->radius(), centre.distanceTo(rim), 1e-6);
}

const char16_t* g_textContent = u"标高";
const char16_t* g_textAngle = u"0.0";
bool g_textAccept = true;
int g_textDialogs = 0;

bool ScriptedTextDialog(KvDrawingCommands::TextParameters& parameters) {
  ++g_textDialogs;
  EXPECT_EQ(parameters.angle, CString(u"0.0"));
  parameters.text = g_textContent;
  parameters.angle = g_textAngle;
  return g_textAccept;
}

// The height offered is the one answered last (5 the first time), kept in the profile as "%f"; the
// dialog's angle is in degrees.
TEST_F(DrawingCommandsTest, TextRemembersItsHeightAndTurnsByTheDialogsAngle) {
  afx::test::AppFixture app;
  const KvDrawingCommands::TextDialog product = KvDrawingCommands::SetTextDialog(ScriptedTextDialog);
  {
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(Db()->textstyle(), KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    style->setObliquingAngle(0.25);
  }
  g_textAngle = u"90";
  const int mark = History().GetLength();
  Run(u"_DrawText", [](KvScriptedInput& s) { s.Type(u"3,4").Type(u"2.5"); });
  EXPECT_NE(History().Find(u"<5", mark), -1) << History().Mid(mark).ToUtf8().GetString();
  EXPECT_EQ(app.app()->GetProfileString(u"DrawText", u"DrawTextHeight", u""), CString(u"2.500000"));
  {
    auto text = Only<KcDbText>();
    ASSERT_TRUE(text.ok());
    EXPECT_TRUE(kvtest::samePoint(text->position(), KcGePoint3d(3, 4, 0)));
    EXPECT_DOUBLE_EQ(text->height(), 2.5);
    EXPECT_NEAR(text->rotation(), KvConst::kPi / 2.0, 1e-12);
    EXPECT_EQ(CString(text->textStringConst()), CString(g_textContent));
    EXPECT_EQ(text->oblique(), 0.25) << "the current text style's obliquing angle";
  }
  // An empty answer takes the remembered height.
  g_textAngle = u"0.0";
  const int second = History().GetLength();
  Run(u"_DrawText", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u""); });
  EXPECT_NE(History().Find(u"<2.5", second), -1) << History().Mid(second).ToUtf8().GetString();
  const std::vector<KcDbObjectId> ids = Entities();
  ASSERT_EQ(ids.size(), 2u);
  KcDbObjectPointer<KcDbText> text(ids[1], KcDb::kForRead);
  ASSERT_EQ(text.openStatus(), Kcad::eOk);
  EXPECT_DOUBLE_EQ(text->height(), 2.5);
  EXPECT_EQ(text->rotation(), 0.0);

  // A zero or negative height is refused and asked for again.
  g_textAngle = u"0.0";
  Run(u"_DrawText", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"0").Type(u"-2").Type(u"4"); });
  {
    const std::vector<KcDbObjectId> all = Entities();
    ASSERT_EQ(all.size(), 3u);
    KcDbObjectPointer<KcDbText> third(all[2], KcDb::kForRead);
    ASSERT_EQ(third.openStatus(), Kcad::eOk);
    EXPECT_DOUBLE_EQ(third->height(), 4.0);
  }

  // A dialog closed with Cancel adds nothing (the height is kept all the same).
  g_textAccept = false;
  Run(u"_DrawText", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"7"); });
  g_textAccept = true;
  EXPECT_EQ(Entities().size(), 3u);
  EXPECT_EQ(g_textDialogs, 4);
  KvDrawingCommands::SetTextDialog(product);
}

// The spline passes through every given point: each fit point lies on the densely sampled curve.
TEST_F(DrawingCommandsTest, SplinePassesThroughItsPoints) {
  const std::vector<KcGePoint3d> points = {KcGePoint3d(0, 0, 0), KcGePoint3d(30, 40, 0), KcGePoint3d(60, 10, 0),
                                           KcGePoint3d(90, 50, 0), KcGePoint3d(120, 20, 0)};
  Run(u"_DrawSpline", [](KvScriptedInput& s) {
    TypePoints(s, {u"0,0", u"30,40", u"60,10", u"90,50", u"120,20"});
    s.Type(u"");
  });
  auto spline = Only<KcDbSpline>();
  ASSERT_TRUE(spline.ok());
  KcArray<KcGePoint3d> fit;
  int degree = 0;
  double tolerance = 0.0;
  bool tangents = true;
  KcGeVector3d startTangent, endTangent;
  ASSERT_EQ(spline->getFitData(fit, degree, tolerance, tangents, startTangent, endTangent), Kcad::eOk);
  ASSERT_EQ(fit.length(), 5);
  const std::vector<KcGePoint3d> curve = kvtest::denseCurve(*spline.operator->(), 20000);
  ASSERT_GT(curve.size(), 1000u);
  for (const KcGePoint3d& p : points) {
    EXPECT_LE(kvtest::distanceToRun(p, curve), 1e-3) << p.x << "," << p.y;
  }
  EXPECT_TRUE(kvtest::samePoint(curve.front(), points.front(), 1e-6));
  EXPECT_TRUE(kvtest::samePoint(curve.back(), points.back(), 1e-6));
}

TEST_F(DrawingCommandsTest, SplineKeepsTwoOrMorePointsOnEscapeAndNeedsTwo) {
  Run(u"_DrawSpline", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u""); });
  EXPECT_TRUE(Entities().empty()) << "one point makes no spline";
  Run(u"_DrawSpline", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"10,5").Esc(); });
  auto spline = Only<KcDbSpline>();
  ASSERT_TRUE(spline.ok());
  const std::vector<KcGePoint3d> curve = kvtest::denseCurve(*spline.operator->(), 2000);
  EXPECT_LE(kvtest::distanceToRun(KcGePoint3d(0, 0, 0), curve), 1e-6);
  EXPECT_LE(kvtest::distanceToRun(KcGePoint3d(10, 5, 0), curve), 1e-6);
}

// The ellipse of the axis (0, 0)-(10, 0) and a cursor at (5, 3): centre (5, 0), major axis (5, 0, 0),
// radius ratio 0.6; its curve passes through both axis ends and the cursor.
TEST_F(DrawingCommandsTest, EllipsePassesThroughItsAxisEndsAndTheCursor) {
  Run(u"_DrawEllipse", [](KvScriptedInput& s) { TypePoints(s, {u"0,0", u"10,0", u"5,3"}); });
  auto ellipse = Only<KcDbEllipse>();
  ASSERT_TRUE(ellipse.ok());
  EXPECT_TRUE(kvtest::samePoint(ellipse->center(), KcGePoint3d(5, 0, 0)));
  EXPECT_TRUE(ellipse->majorAxis().isEqualTo(KcGeVector3d(5, 0, 0)));
  EXPECT_NEAR(ellipse->radiusRatio(), 0.6, 1e-12);
  const std::vector<KcGePoint3d> curve = kvtest::denseCurve(*ellipse.operator->(), 20000);
  for (const KcGePoint3d& p : {KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 3, 0)}) {
    EXPECT_LE(kvtest::distanceToRun(p, curve), 1e-4) << p.x << "," << p.y;
  }
}

TEST_F(DrawingCommandsTest, EllipseArcTakesItsAnglesFromTheMajorAxis) {
  struct Case {
    const char16_t* start;
    const char16_t* end;
    double startAngle;
    double endAngle;
  } const cases[] = {
      {u"5,9", u"0,0", KvConst::kPi / 2.0, KvConst::kPi},              // straight above, on the left
      {u"5,-1", u"15,0", 3.0 * KvConst::kPi / 2.0, 0.0},               // below, right
      {u"6,1", u"4,1", KvConst::kPi / 4.0, 3.0 * KvConst::kPi / 4.0},  // diagonals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.start).ToUtf8().GetString());
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
    }
    Run(u"_DrawEllipseArc", [&](KvScriptedInput& s) { TypePoints(s, {u"0,0", u"10,0", u"5,2", c.start, c.end}); });
    auto ellipse = Only<KcDbEllipse>();
    ASSERT_TRUE(ellipse.ok());
    EXPECT_NEAR(ellipse->radiusRatio(), 0.4, 1e-12);
    // The angles are the polar angles of the cursor about the centre, from the major axis.
    auto same = [](double a, double b) { return std::fabs(std::remainder(a - b, 2.0 * KvConst::kPi)) < 1e-9; };
    EXPECT_TRUE(same(ellipse->startAngle(), c.startAngle)) << ellipse->startAngle();
    EXPECT_TRUE(same(ellipse->endAngle(), c.endAngle)) << ellipse->endAngle();
  }
}

// The ellipse drags show the ellipse and a rubber-band line from its centre to the cursor.
TEST_F(DrawingCommandsTest, EllipseGuideDrawsTheEllipseAndItsRubberBand) {
  KcDbEllipse ellipse(KcGePoint3d(5, 0, 0), KcGeVector3d(0, 0, 1), KcGeVector3d(5, 0, 0), 0.6);
  CDrawEllipseArcJigEnt guide;
  auto draw = [&](kvtest::LineRecorder& recorder) {
    EntityWorldDrawOption option(&recorder, Db());
    option.WorldDraw(&guide);
  };
  kvtest::LineRecorder empty;
  draw(empty);
  EXPECT_TRUE(empty.Text().empty()) << "nothing without an ellipse";
  guide.m_pEllipse = &ellipse;
  guide.m_cursor = KcGePoint3d(7, 9, 0);
  kvtest::LineRecorder alone;
  draw(alone);
  EXPECT_FALSE(alone.Text().empty());
  guide.m_bShowLine = true;
  kvtest::LineRecorder withLine;
  draw(withLine);
  EXPECT_EQ(kvtest::textLines(withLine.Text()).size(), kvtest::textLines(alone.Text()).size() + 1);
  ASSERT_EQ(withLine.lines.size(), alone.lines.size() + 1);
  EXPECT_TRUE(withLine.lines.back().first.isEqualTo(KcGePoint2d(5, 0)));
  EXPECT_TRUE(withLine.lines.back().second.isEqualTo(KcGePoint2d(7, 9)));
}

// The cursor on the centre gives the smallest ratio, never 0: the base tolerance over the major axis.
TEST_F(DrawingCommandsTest, EllipseCursorOnTheCentreGivesTheSmallestRatio) {
  Run(u"_DrawEllipse", [](KvScriptedInput& s) { TypePoints(s, {u"0,0", u"10,0", u"5,0"}); });
  auto ellipse = Only<KcDbEllipse>();
  ASSERT_TRUE(ellipse.ok());
  EXPECT_DOUBLE_EQ(ellipse->radiusRatio(), KvConst::kZeroTol / 5.0);
}

// Ortho is off while a rectangle, an arc or a spline is drawn (and back on afterwards): their clicked
// points stay off the axes through the point before, where a line's second point is pulled onto one.
TEST_F(DrawingCommandsTest, OrthoIsOffForRectanglesArcsAndSplines) {
  KvDabebaseSystemVariable* vars = Db()->GetImp()->SysVar();
  vars->SetSysVar(KvDabebaseSystemVariable::kORTHOMODE, 1, false);
  vars->SetSysVar(u"GETPOINTESTATUS", 0, true);
  auto clicks = [](KvScriptedInput& s) {
    s.Move(100, 100).Click(100, 100).Move(200, 160).Click(200, 160).Move(300, 120).Click(300, 120).Type(u"");
  };
  const KcGePoint3d diagonal = DrawingAt(200, 160);
  // The line's end goes onto the horizontal through its start: ortho is on here.
  Run(u"_Line", clicks);
  {
    const std::vector<KcDbObjectId> ids = Entities();
    ASSERT_FALSE(ids.empty());
    KcDbObjectPointer<KcDbLine> line(ids.front(), KcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Kcad::eOk);
    EXPECT_TRUE(kvtest::samePoint(line->endPoint(), KcGePoint3d(diagonal.x, DrawingAt(100, 100).y, 0), 1e-6));
  }
  for (PCXSTR command : {u"_DrawRect", u"_DrawArc", u"_DrawSpline"}) {
    SCOPED_TRACE(CString(command).ToUtf8().GetString());
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
    }
    Run(command, clicks);
    const std::vector<KcDbObjectId> ids = Entities();
    ASSERT_EQ(ids.size(), 1u);
    KcDbObjectPointer<KcDbCurve> curve(ids.front(), KcDb::kForRead);
    ASSERT_EQ(curve.openStatus(), Kcad::eOk);
    EXPECT_LE(kvtest::distanceToRun(diagonal, kvtest::denseCurve(*curve.object(), 4000)), 1e-3);
    std::int32_t status = -1;
    vars->GetSysVar(u"GETPOINTESTATUS", status);
    EXPECT_EQ(status & 0x04, 0) << "ortho is back";
  }
  vars->SetSysVar(KvDabebaseSystemVariable::kORTHOMODE, 0, false);
}

// Points typed at prompts are user coordinates: the entities land in the world, moved by the user
// coordinate system's origin, and jig points join them there.
TEST_F(DrawingCommandsTest, PointsTypedInTheUserSystemLandInTheWorld) {
  const KcGeVector3d shift(100, 50, 0);
  Db()->GetImp()->setUcsMatrix(KcGeMatrix3d::translation(shift));
  Run(u"_Line", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"3,4").Type(u""); });
  {
    auto line = Only<KcDbLine>();
    ASSERT_TRUE(line.ok());
    EXPECT_TRUE(kvtest::samePoint(line->startPoint(), KcGePoint3d(100, 50, 0)));
    EXPECT_TRUE(kvtest::samePoint(line->endPoint(), KcGePoint3d(103, 54, 0)));
    KcDbObjectPointer<KcDbEntity>(Entities().front(), KcDb::kForWrite)->erase();
  }
  Run(u"_DrawArc", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"1,1").Type(u"2,0"); });
  {
    auto arc = Only<KcDbArc>();
    ASSERT_TRUE(arc.ok());
    EXPECT_TRUE(kvtest::samePoint(arc->center(), KcGePoint3d(101, 50, 0)));
    EXPECT_NEAR(arc->radius(), 1.0, 1e-12);
    KcDbObjectPointer<KcDbEntity>(Entities().front(), KcDb::kForWrite)->erase();
  }
  Run(u"_DrawCircle", [](KvScriptedInput& s) { s.Type(u"2,3").Type(u"4"); });
  auto circle = Only<KcDbCircle>();
  ASSERT_TRUE(circle.ok());
  EXPECT_TRUE(kvtest::samePoint(circle->center(), KcGePoint3d(102, 53, 0)));
  EXPECT_DOUBLE_EQ(circle->radius(), 4.0);
  Db()->GetImp()->setUcsMatrix(KcGeMatrix3d());
}

#if defined(_WIN32)

// The same command on window messages posted to the document's view window: the kernel's pump takes
// them from the queue; the arc passes through the three clicked points.
TEST_F(DrawingCommandsTest, PostedClicksDrawAnArcUnderWindows) {
  HWND window = m_doc.ViewArx()->GetSafeHwnd();
  ASSERT_NE(window, nullptr);
  auto drain = [] {
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (msg.message != WM_QUIT && (msg.message < WM_KEYFIRST || msg.message > WM_MOUSELAST)) {
        DispatchMessageW(&msg);
      }
    }
  };
  drain();
  KvScriptedInput input(&m_doc);
  input.Move(100, 200).Click(100, 200).Move(200, 120).Click(200, 120).Move(300, 170).Click(300, 170);
  for (const MSG& msg : input.ToMessages(window, window)) {
    ASSERT_TRUE(PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam));
  }
  PostQuitMessage(0);  // reached only when the script fails to end the command
  Kv::kcDocManager()->sendStringToExecute(m_doc.KcApDoc(), u"_DrawArc", true, false, false);
  drain();
  auto arc = Only<KcDbArc>();
  ASSERT_TRUE(arc.ok());
  for (const KcGePoint3d& p : {DrawingAt(100, 200), DrawingAt(200, 120), DrawingAt(300, 170)}) {
    EXPECT_NEAR(p.distanceTo(arc->center()), arc->radius(), 1e-6) << p.x << "," << p.y;
  }
}

#endif

// Escape at any prompt or drag leaves the drawing exactly as it was.
TEST_F(DrawingCommandsTest, EscapeAtAnyStepChangesNothing) {
  AddLine(Db(), KcGePoint3d(0, 0, 0), KcGePoint3d(50, 50, 0));
  const std::vector<std::string> before = Dump();
  struct Case {
    PCXSTR command;
    std::vector<const char16_t*> points;  // typed before Escape
  } const cases[] = {
      {u"_Line", {}},
      {u"_Line", {u"1,1"}},
      {u"_DrawPoint", {}},
      {u"_DrawRect", {}},
      {u"_DrawRect", {u"1,1"}},
      {u"_DrawArc", {}},
      {u"_DrawArc", {u"1,1"}},
      {u"_DrawArc", {u"1,1", u"2,3"}},
      {u"_DrawCircle", {}},
      {u"_DrawCircle", {u"1,1"}},
      {u"_DrawText", {}},
      {u"_DrawText", {u"1,1"}},
      {u"_DrawSpline", {}},
      {u"_DrawSpline", {u"1,1"}},
      {u"_DrawEllipse", {}},
      {u"_DrawEllipse", {u"1,1"}},
      {u"_DrawEllipse", {u"1,1", u"9,1"}},
      {u"_DrawEllipseArc", {u"1,1", u"9,1"}},
      {u"_DrawEllipseArc", {u"1,1", u"9,1", u"5,3"}},
      {u"_DrawEllipseArc", {u"1,1", u"9,1", u"5,3", u"5,8"}},
  };
  afx::test::AppFixture app;
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.command).ToUtf8().GetString() + std::string(" after ") + std::to_string(c.points.size()));
    Run(c.command, [&](KvScriptedInput& s) {
      for (const char16_t* p : c.points) {
        s.Type(p);
      }
      s.Esc();
    });
    EXPECT_EQ(Dump(), before);
  }
}

}  // namespace
