// Tracking: the grid and polar rounding tables; grid, polar and object-snap tracking of a move
// against points computed here (projections onto the tracking lines, crossings of two lines);
// acquiring and dropping points on the view's timer; the pictures the trackers draw; and drags whose
// click takes the tracked point.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KcEdJig.h"
#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/editor/KvDynamicTrace.h"
#include "drawing/editor/KvGridTrace.h"
#include "drawing/editor/KvOsmodeObject.h"
#include "drawing/editor/KvPolarAxisTrace.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/KvInitArx.h"

#include "base/KvConstants.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvTempDisplayObject.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvScriptedInput.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using P2 = KcGePoint2d;
using KvConst::kPi;

TEST(GridTraceRounding, NearestMultipleWithHalvesTowardZero) {
  struct Case {
    double value, spacing, expected;
  };
  for (const Case& c :
       {Case{14, 10, 10}, Case{26, 10, 30}, Case{19, 10, 20}, Case{21, 10, 20}, Case{15, 10, 10}, Case{-15, 10, -10},
        Case{-16, 10, -20}, Case{-4, 10, 0}, Case{0, 10, 0}, Case{7.5, 2.5, 7.5}, Case{3.76, 2.5, 5}}) {
    EXPECT_DOUBLE_EQ(KvGridTrace::RoundToGrid(c.value, c.spacing), c.expected) << c.value << " by " << c.spacing;
  }
}

TEST(PolarTraceRounding, NearestMultipleWithHalvesUp) {
  struct Case {
    double angle, increment, expected;
  };
  for (const Case& c : {Case{50, 45, 45}, Case{67.5, 45, 90}, Case{22.4, 45, 0}, Case{350, 45, 360}, Case{100, 30, 90},
                        Case{105, 30, 120}, Case{0, 15, 0}}) {
    EXPECT_DOUBLE_EQ(KvPolarAxisTrace::SnapAngle(c.angle, c.increment), c.expected) << c.angle << " by " << c.increment;
  }
}

//! A jig that asks for one point.
class PointJig : public KcEdJig {
 public:
  PointJig() : m_line(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)) {}
  DragStatus sampler() override {
    KcGePoint3d p;
    const DragStatus status = acquirePoint(p);
    if (status == kNormal) {
      point = p;
    }
    return status;
  }
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return &m_line; }

  KcGePoint3d point;

 private:
  KcDbLine m_line;
};

// A document whose view shows the drawing window (0, 0)-(100, 100) in 400 x 300 pixels, and a jig
// cycle on it whose trackers the tests call as a mouse move would.
class TrackingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }

  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    Kv::MessageCycleManager()->Reset();
    vars()->SetOSmode(0);
    vars()->SetSysVar(u"GETPOINTESTATUS", 0x01, true);
    ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 100, m_doc.KcApDoc()));
    m_cyc.SetDoc(&m_doc);
    p = vars()->GetPickBox();
    ASSERT_GT(p, 0.0);
  }
  void TearDown() override {
    m_cyc.EndMsgCyc();
    m_doc.ViewArx()->EndDrag();
    m_cyc.SetDoc(nullptr);
    Kv::SetActiveDoc(nullptr);
  }

  KvDabebaseSystemVariable* vars() { return m_doc.DataBase()->GetImp()->SysVar(); }
  KvViewData* view() { return KvDisplay::GetViewData(m_doc.DisplayHandle()); }
  KvTempDisplayObjectControl* list() { return KvDisplay::GetTempDisplayObjectControl(m_doc.DisplayHandle()); }
  std::vector<KvTempDisplayObject*> all(const KvDynCreate* cls) {
    std::vector<KvTempDisplayObject*> out;
    list()->GetAll(cls, out);
    return out;
  }
  KcDbObjectId add(KcDbEntity* entity) {
    const KcDbObjectId id = kvtest::appendEntity(m_doc.DataBase()->modelSpace(), entity);
    Kv::Regen(m_doc.KcApDoc());
    return id;
  }
  P2 viewOf(const P2& drawing) { return view()->DpointToVpoint(drawing); }
  P2 drawingOf(const KcGePoint3d& viewPoint) { return view()->VpointToDpoint(P2(viewPoint.x, viewPoint.y)); }
  //! Acquires `point` of `id` as resting on it for the timer would.
  void acquire(KvDynamicTrace* trace, const KcDbObjectId& id, const P2& point, std::int32_t kind) {
    trace->UpdateHover(id, KcGePoint3d(point.x, point.y, 0), kind);
    ASSERT_TRUE(m_doc.ViewArx()->FireTimer(KvViewArx::kTraceTimer));
  }
  static void ExpectAt(const P2& actual, const P2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-7) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-7) << what;
  }

  KvDocArx m_doc;
  KcEdImpJigCyc m_cyc{nullptr};
  double p = 0;  // the pick size in drawing units
};

}  // namespace

TEST_F(TrackingTest, NothingIsTrackedWithTheSwitchesOff) {
  vars()->SetSysVar(u"DYNTRACE", 0, true);
  vars()->SetSysVar(u"GRIDMODE", 0, true);
  vars()->SetSysVar(u"AUTOSNAP", 0, true);
  m_cyc.BeginMsgCyc();
  EXPECT_FALSE(m_cyc.GetDynamicTrace()->IsEnabled());
  EXPECT_FALSE(m_cyc.GetGridTrace()->IsEnabled());
  EXPECT_FALSE(m_cyc.GetPolarAxisTrace()->IsEnabled());
  // On by their variables but off for this drag by GETPOINTESTATUS.
  vars()->SetSysVar(u"DYNTRACE", 1, true);
  vars()->SetSysVar(u"GRIDMODE", 1, true);
  vars()->SetSysVar(u"AUTOSNAP", 8, true);
  vars()->SetSysVar(u"GETPOINTESTATUS", 0x71, true);
  m_cyc.BeginMsgCyc();
  EXPECT_FALSE(m_cyc.GetDynamicTrace()->IsEnabled());
  EXPECT_FALSE(m_cyc.GetGridTrace()->IsEnabled());
  EXPECT_FALSE(m_cyc.GetPolarAxisTrace()->IsEnabled());
  vars()->SetSysVar(u"GETPOINTESTATUS", 0x01, true);
  m_cyc.BeginMsgCyc();
  EXPECT_TRUE(m_cyc.GetDynamicTrace()->IsEnabled());
  EXPECT_TRUE(m_cyc.GetGridTrace()->IsEnabled());
  EXPECT_TRUE(m_cyc.GetPolarAxisTrace()->IsEnabled());
}

TEST_F(TrackingTest, GridTrackingCapturesTheNearestGridPointWithinTwiceThePickSize) {
  vars()->SetSysVar(u"GRIDMODE", 1, true);
  vars()->SetSysVar(u"SNAPUNIT", KcGePoint2d(10, 10), true);
  KvGridTrace* grid = m_cyc.GetGridTrace();
  grid->BeginMsgCyc(&m_doc);
  grid->OnMouseMove(KcGePoint3d(20 + 0.9 * p, 20 - 1.2 * p, 0));
  ASSERT_TRUE(grid->IsFound());
  ExpectAt(drawingOf(grid->GetGridPoint()), P2(20, 20), "grid point");
  EXPECT_EQ(grid->Crosses().size(), 2u);
  grid->OnMouseMove(KcGePoint3d(20 + 1.5 * p, 20 + 1.5 * p, 0));
  EXPECT_FALSE(grid->IsFound());
  EXPECT_TRUE(grid->Crosses().empty());
}

TEST_F(TrackingTest, PolarTrackingPullsOntoTheNearestIncrementThroughTheLastPoint) {
  vars()->SetSysVar(u"AUTOSNAP", 8, true);
  vars()->SetSysVar(u"POLARANG", kPi / 4);
  const P2 base(20, 20);
  vars()->SetSysVar(u"LASTPOINT", KcGePoint3d(base.x, base.y, 0), true);
  vars()->SetSysVar(u"GETPOINTESTATUS", 0, true);
  KvPolarAxisTrace* polar = m_cyc.GetPolarAxisTrace();
  polar->BeginMsgCyc(&m_doc);
  for (const double degrees : {45.0, 90.0, 135.0, 180.0, 315.0}) {
    // 40 units along the direction, and off it across by 0.8 p (at about 1 degree from it).
    const double t = degrees * kPi / 180;
    const P2 on(base.x + 40 * std::cos(t), base.y + 40 * std::sin(t));
    polar->OnMouseMove(KcGePoint3d(on.x - 0.8 * p * std::sin(t), on.y + 0.8 * p * std::cos(t), 0));
    ASSERT_TRUE(polar->IsFound()) << degrees;
    ExpectAt(drawingOf(polar->GetPolarPoint()), on, "polar point");
    ASSERT_EQ(polar->Lines().size(), 1u);
    const KcDbLine* line = polar->Lines()[0];
    const double direction =
        std::atan2(line->endPoint().y - line->startPoint().y, line->endPoint().x - line->startPoint().x);
    EXPECT_NEAR(std::remainder(direction - t, kPi), 0.0, 1e-9) << degrees;
  }
  // Farther than twice the pick size off every direction: nothing (a cursor at 22.5 degrees).
  polar->OnMouseMove(KcGePoint3d(base.x + 40 * std::cos(kPi / 8), base.y + 40 * std::sin(kPi / 8), 0));
  EXPECT_FALSE(polar->IsFound());
  EXPECT_TRUE(polar->Lines().empty());
  // The first point of a command has no last point.
  vars()->SetSysVar(u"GETPOINTESTATUS", 0x01, true);
  polar->OnMouseMove(KcGePoint3d(base.x + 40, base.y + 0.1 * p, 0));
  EXPECT_FALSE(polar->IsFound());
}

TEST_F(TrackingTest, RestingOnASnapPointAcquiresItAndRestingAgainDropsIt) {
  KvDynamicTrace* trace = m_cyc.GetDynamicTrace();
  m_doc.ViewArx()->BeginDrag(&m_cyc);
  trace->BeginMsgCyc(&m_doc);
  ASSERT_TRUE(trace->IsEnabled());
  const KcDbObjectId line = add(new KcDbLine(KcGePoint3d(30, 40, 0), KcGePoint3d(30, 90, 0)));
  KvViewArx* viewArx = m_doc.ViewArx();

  trace->UpdateHover(line, KcGePoint3d(30, 40, 0), KvOsnapKind::kEnd);
  EXPECT_EQ(viewArx->TimerInterval(KvViewArx::kTraceTimer), 350u);
  ASSERT_TRUE(viewArx->FireTimer(KvViewArx::kTraceTimer));
  ASSERT_EQ(all(&KvDynamicTraceObject::classKvDynamicTraceObject).size(), 1u);
  // The same point hovered again does not start the timer again; a nearest point never does.
  trace->UpdateHover(line, KcGePoint3d(30, 40, 0), KvOsnapKind::kEnd);
  EXPECT_FALSE(viewArx->IsTimerPending(KvViewArx::kTraceTimer));
  trace->UpdateHover(line, KcGePoint3d(30, 60, 0), KvOsnapKind::kNear);
  EXPECT_FALSE(viewArx->IsTimerPending(KvViewArx::kTraceTimer));
  // Leaving every snap point stops a waiting timer.
  trace->UpdateHover(line, KcGePoint3d(30, 90, 0), KvOsnapKind::kEnd);
  EXPECT_TRUE(viewArx->IsTimerPending(KvViewArx::kTraceTimer));
  trace->UpdateHover(KcDbObjectId(), KcGePoint3d(0, 0, 0), KvOsnapKind::kEnd);
  EXPECT_FALSE(viewArx->IsTimerPending(KvViewArx::kTraceTimer));

  acquire(trace, line, P2(30, 90), KvOsnapKind::kEnd);
  EXPECT_EQ(all(&KvDynamicTraceObject::classKvDynamicTraceObject).size(), 2u);
  acquire(trace, line, P2(30, 40), KvOsnapKind::kEnd);
  const auto left = all(&KvDynamicTraceObject::classKvDynamicTraceObject);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NEAR(static_cast<KvDynamicTraceObject*>(left[0])->m_point.y, 90, 1e-12);
  // The end of the drag removes the acquired points.
  m_cyc.EndMsgCyc();
  EXPECT_TRUE(all(&KvDynamicTraceObject::classKvDynamicTraceObject).empty());
}

TEST_F(TrackingTest, ObjectSnapTrackingFollowsLinesThroughAcquiredPoints) {
  KvDynamicTrace* trace = m_cyc.GetDynamicTrace();
  m_doc.ViewArx()->BeginDrag(&m_cyc);
  trace->BeginMsgCyc(&m_doc);
  const KcDbObjectId vertical = add(new KcDbLine(KcGePoint3d(30, 40, 0), KcGePoint3d(30, 90, 0)));
  acquire(trace, vertical, P2(30, 40), KvOsnapKind::kEnd);

  // Near the horizontal through (30, 40): onto it, with one line, a cross and a mark on the point.
  trace->OnMouseMove(KcGePoint3d(70, 40 + 0.7 * p, 0));
  ASSERT_TRUE(trace->IsFound());
  ExpectAt(drawingOf(trace->GetTracePoint()), P2(70, 40), "on the horizontal");
  EXPECT_EQ(trace->Lines().size(), 1u);
  EXPECT_EQ(trace->Crosses().size(), 2u);
  const auto marks = all(&KvTraceOsmodeObject::classKvTraceOsmodeObject);
  ASSERT_EQ(marks.size(), 1u);
  ExpectAt(static_cast<KvTraceOsmodeObject*>(marks[0])->m_marker, viewOf(P2(30, 40)), "mark");
  // Within 4p of the acquired point nothing is tracked from it; farther than 2p off every line neither.
  trace->OnMouseMove(KcGePoint3d(30 + 3 * p, 40 + 0.5 * p, 0));
  EXPECT_FALSE(trace->IsFound());
  EXPECT_TRUE(all(&KvTraceOsmodeObject::classKvTraceOsmodeObject).empty());
  trace->OnMouseMove(KcGePoint3d(70, 40 + 2.5 * p, 0));
  EXPECT_FALSE(trace->IsFound());

  // Two acquired points: the crossing of their lines comes before a single line.
  const KcDbObjectId other = add(new KcDbLine(KcGePoint3d(60, 70, 0), KcGePoint3d(90, 70, 0)));
  acquire(trace, other, P2(60, 70), KvOsnapKind::kEnd);
  trace->OnMouseMove(KcGePoint3d(60 + 0.6 * p, 40 + 0.9 * p, 0));
  ASSERT_TRUE(trace->IsFound());
  ExpectAt(drawingOf(trace->GetTracePoint()), P2(60, 40), "crossing");
  EXPECT_EQ(trace->Lines().size(), 2u);
  EXPECT_EQ(all(&KvTraceOsmodeObject::classKvTraceOsmodeObject).size(), 2u);
}

TEST_F(TrackingTest, ACurvesNormalAndTangentAreTrackedThroughItsAcquiredPoint) {
  KvDynamicTrace* trace = m_cyc.GetDynamicTrace();
  m_doc.ViewArx()->BeginDrag(&m_cyc);
  trace->BeginMsgCyc(&m_doc);
  const P2 centre(50, 50);
  const double r = 15, at = 0.6;  // radians; neither axis-parallel
  const KcDbObjectId circle = add(new KcDbCircle(KcGePoint3d(centre.x, centre.y, 0), KcGeVector3d(0, 0, 1), r));
  const P2 a(centre.x + r * std::cos(at), centre.y + r * std::sin(at));
  acquire(trace, circle, a, KvOsnapKind::kTan);
  const P2 radial(std::cos(at), std::sin(at)), along(-std::sin(at), std::cos(at));
  struct Case {
    const char* name;
    P2 direction, across;
  };
  for (const Case& c : {Case{"normal", radial, along}, Case{"tangent", along, radial}}) {
    const P2 on(a.x + 20 * c.direction.x, a.y + 20 * c.direction.y);
    trace->OnMouseMove(KcGePoint3d(on.x + 0.5 * p * c.across.x, on.y + 0.5 * p * c.across.y, 0));
    ASSERT_TRUE(trace->IsFound()) << c.name;
    ExpectAt(drawingOf(trace->GetTracePoint()), on, c.name);
  }
}

TEST_F(TrackingTest, TrackersDrawTheirLinesAndCrossesIntoTheirGraphData) {
  vars()->SetSysVar(u"AUTOSNAP", 8, true);
  vars()->SetSysVar(u"LASTPOINT", KcGePoint3d(20, 20, 0), true);
  vars()->SetSysVar(u"GETPOINTESTATUS", 0, true);
  KvPolarAxisTrace* polar = m_cyc.GetPolarAxisTrace();
  polar->BeginMsgCyc(&m_doc);
  KcEdJigPolarAxisTraceGraphData data(m_doc.DisplayHandle());
  polar->DrawGraph(m_doc.DataBase(), &data);
  EXPECT_EQ(data.GetCount(), 0);
  polar->OnMouseMove(KcGePoint3d(60, 20 + 0.5 * p, 0));
  ASSERT_TRUE(polar->IsFound());
  polar->DrawGraph(m_doc.DataBase(), &data);
  // Two cross strokes and the tracking line.
  EXPECT_EQ(data.GetCount(), 3);
}

TEST_F(TrackingTest, AClickTakesTheGridPointAndThePolarPoint) {
  vars()->SetSysVar(u"GRIDMODE", 1, true);
  vars()->SetSysVar(u"SNAPUNIT", KcGePoint2d(10, 10), true);
  {
    const P2 cursor = viewOf(P2(40 + 0.8 * p, 30 - 0.6 * p));
    const int x = static_cast<int>(std::lround(cursor.x)), y = static_cast<int>(std::lround(cursor.y));
    PointJig jig;
    KvScriptedInput input(&m_doc);
    input.Move(x, y).Click(x, y);
    input.Install();
    EXPECT_EQ(jig.drag(), KcEdJig::kNormal);
    EXPECT_NEAR(jig.point.x, 40, 1e-9);
    EXPECT_NEAR(jig.point.y, 30, 1e-9);
  }
  vars()->SetSysVar(u"GRIDMODE", 0, true);
  vars()->SetSysVar(u"AUTOSNAP", 8, true);
  vars()->SetSysVar(u"LASTPOINT", KcGePoint3d(20, 20, 0), true);
  vars()->SetSysVar(u"GETPOINTESTATUS", 0, true);
  {
    // Near the 45-degree line through the last point.
    const P2 cursor = viewOf(P2(50 + 0.5 * p, 50 - 0.5 * p));
    const int x = static_cast<int>(std::lround(cursor.x)), y = static_cast<int>(std::lround(cursor.y));
    const P2 d = view()->VpointToDpoint(P2(x, y));
    const double t = ((d.x - 20) + (d.y - 20)) / 2;  // the projection onto the diagonal
    PointJig jig;
    KvScriptedInput input(&m_doc);
    input.Move(x, y).Click(x, y);
    input.Install();
    EXPECT_EQ(jig.drag(), KcEdJig::kNormal);
    // The point goes to view pixels and back: a millionth of a pixel of rounding.
    EXPECT_NEAR(jig.point.x, 20 + t, 1e-6);
    EXPECT_NEAR(jig.point.y, 20 + t, 1e-6);
  }
}
