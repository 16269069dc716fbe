// Zoom and view helpers on a library document: the current view record (and the view it drives)
// moves as each zoom says, the fit margin stays within two pixels, refusals leave the view alone,
// regeneration fills the display, and the display queries find what was drawn.
#include "drawing/document/KvViewHelpers.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Window {
  double cx, cy, w, h;
};

class ViewHelpersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  void SetUp() override {
    ASSERT_TRUE(m_doc.CreateLayoutDisplay());
    view()->SetViewSize(200, 200, true);
    view()->ZoomW(0, 0, 100, 100);
    view()->ReCalcData(-1, -1, 1.0, true);
  }

  KcDbDatabase* db() { return m_doc.DataBase(); }
  KcApDocument* ap() { return m_doc.KcApDoc(); }
  KvViewData* view() { return KvDisplay::GetViewData(m_doc.DisplayHandle()); }
  KcDbObjectId viewRecordId() { return db()->GetImp()->SysVar()->GetCurViewportId(); }

  Window window() {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(viewRecordId(), KcDb::kForRead);
    EXPECT_EQ(record.openStatus(), Kcad::eOk);
    if (record.openStatus() != Kcad::eOk) {
      return {0, 0, 0, 0};
    }
    return {record->centerPoint().x, record->centerPoint().y, record->width(), record->height()};
  }

  KcDbObjectId append(KcDbEntity* entity) { return kvtest::appendEntity(db()->modelSpace(), entity); }

  KvDocArx m_doc;
};

}  // namespace

TEST_F(ViewHelpersTest, WindowPanCentreAndScaleMoveTheViewRecord) {
  ASSERT_FALSE(viewRecordId().isNull());
  ASSERT_TRUE(Kv::ZoomW(10, 20, 50, 60, ap()));
  Window w = window();
  EXPECT_NEAR(w.cx, 30, 1e-9);
  EXPECT_NEAR(w.cy, 40, 1e-9);
  EXPECT_NEAR(w.w, 40, 1e-9);
  EXPECT_NEAR(w.h, 40, 1e-9);
  // The record pushed the window into the view: the view now shows 40 units over 200 pixels.
  EXPECT_NEAR(view()->GetUnitsPerPixel(), 0.2, 1e-9);
  EXPECT_NEAR(view()->VxToDx(100.0, 100.0), 30, 1e-9);
  EXPECT_NEAR(view()->VyToDy(100.0, 100.0), 40, 1e-9);

  ASSERT_TRUE(Kv::ZoomPan(5, -5, ap()));
  w = window();
  EXPECT_NEAR(w.cx, 35, 1e-9);
  EXPECT_NEAR(w.cy, 35, 1e-9);

  ASSERT_TRUE(Kv::ZoomCenter(-7, 8, ap()));
  w = window();
  EXPECT_NEAR(w.cx, -7, 1e-9);
  EXPECT_NEAR(w.cy, 8, 1e-9);

  ASSERT_TRUE(Kv::ZoomScale(2, ap()));
  w = window();
  EXPECT_NEAR(w.w, 80, 1e-9);
  EXPECT_NEAR(w.h, 80, 1e-9);
  EXPECT_NEAR(w.cx, -7, 1e-9);

  EXPECT_FALSE(Kv::ZoomScale(0.000001, ap()));
  EXPECT_FALSE(Kv::ZoomScale2(0.000001, KcGePoint3d(0, 0, 0), ap()));
  const Window after = window();
  EXPECT_NEAR(after.w, 80, 1e-9);
  EXPECT_NEAR(after.cx, -7, 1e-9);
}

// Zoom and pan through the current view record move what is shown: the display's buffers are
// stale afterwards.
TEST_F(ViewHelpersTest, ZoomAndPanOfTheViewRecordInvalidateTheDisplay) {
  using Step = bool (*)(KcDbAbstractViewTableRecordImp*);
  struct Case {
    const char* what;
    Step step;
  } const cases[] = {
      {"zoom",
       [](KcDbAbstractViewTableRecordImp* v) {
         bool changed = false;
         return v->Zoom(v->GetViewData()->GetVscale() * 2, nullptr, changed) == 0 && changed;
       }},
      {"absolute zoom",
       [](KcDbAbstractViewTableRecordImp* v) {
         bool changed = false;
         return v->ZoomAbsolute(0.5, nullptr, changed) == 0 && changed;
       }},
      {"pan",
       [](KcDbAbstractViewTableRecordImp* v) {
         bool changed = false;
         unsigned long status = 0;
         return v->Pan(5, 3, status, false, nullptr, changed) && changed;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KvDisplay::MarkBuffersValid(m_doc.DisplayHandle());
    ASSERT_FALSE(KvDisplay::IsBufferStale(m_doc.DisplayHandle()));
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(viewRecordId(), KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    EXPECT_TRUE(c.step(record->GetViewImp()));
    EXPECT_TRUE(KvDisplay::IsBufferStale(m_doc.DisplayHandle()));
  }
}

// A window moved beyond the regenerated part of the drawing regenerates the layout when the view
// record closes, so the search space holds the new window.
TEST_F(ViewHelpersTest, WindowMovedOutOfTheSearchSpaceRegeneratesOnClose) {
  append(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 10, 0)));
  Kv::setRegenUseDatabaseBound(false);
  Kv::Regen(ap());
  ASSERT_FALSE(Kv::PointIsInSearchSpace(50005, 50005, m_doc.DisplayHandle()));
  ASSERT_TRUE(Kv::ZoomW(50000, 50000, 50010, 50010, ap()));
  EXPECT_TRUE(Kv::PointIsInSearchSpace(50005, 50005, m_doc.DisplayHandle()));
  const Window w = window();
  EXPECT_NEAR(w.cx, 50005, 1e-6);
  EXPECT_NEAR(w.cy, 50005, 1e-6);
  Kv::setRegenUseDatabaseBound(true);
}

// A view record that is not the current viewport's does not move the display when it closes.
TEST_F(ViewHelpersTest, OnlyTheCurrentViewportRecordDrivesTheDisplay) {
  KcDbAbstractViewTableRecordImp* current = nullptr;
  {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(viewRecordId(), KcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    current = record->GetViewImp();
  }
  auto* other = new KcDbViewportTableRecord;
  other->setName(u"OTHER");
  KcDbObjectId otherId;
  ASSERT_EQ(db()->addKcDbObject(otherId, other), Kcad::eOk);
  other->GetViewImp()->SetLayoutViewport(current->LayoutViewport());
  other->setCenterPoint(KcGePoint2d(7000, 7000));
  other->setWidth(5);
  other->setHeight(5);
  const double before = view()->GetUnitsPerPixel();
  const double centreX = view()->VxToDx(100.0, 100.0);
  other->close();
  EXPECT_EQ(view()->GetUnitsPerPixel(), before);
  EXPECT_EQ(view()->VxToDx(100.0, 100.0), centreX);
}

TEST_F(ViewHelpersTest, FitMarginGrowsTheLimitingSideByAtMostTwoPixels) {
  bool needsRegen = true;
  // Ten times wider than tall on a square view: the width limits, the height is not the one grown.
  ASSERT_TRUE(Kv::ZoomWImp(0, 0, 100, 10, ap(), needsRegen, true));
  Window w = window();
  const double upp = view()->GetUnitsPerPixel();
  EXPECT_GT(w.w, 100.0);
  EXPECT_LE(w.w, 100.0 + 2 * upp + 1e-9);
  // Taller than wide: the height grows.
  ASSERT_TRUE(Kv::ZoomWImp(0, 0, 10, 100, ap(), needsRegen, true));
  w = window();
  EXPECT_GT(w.h, 100.0);
  EXPECT_LE(w.h, 100.0 + 2 * view()->GetUnitsPerPixel() + 1e-9);
  // Without fit the window is taken as it is.
  ASSERT_TRUE(Kv::ZoomWImp(0, 0, 10, 100, ap(), needsRegen, false));
  EXPECT_NEAR(window().h, 100, 1e-9);
}

TEST_F(ViewHelpersTest, ZoomExtents) {
  EXPECT_FALSE(Kv::ZoomE(ap()));  // an empty drawing has no extents
  append(new KcDbPoint(KcGePoint3d(3, 4, 0)));
  ASSERT_TRUE(Kv::ZoomE(ap()));
  Window w = window();
  EXPECT_NEAR(w.cx, 3, 1e-9);
  EXPECT_NEAR(w.cy, 4, 1e-9);
  // 0.0002 on each side before the fit margin, which adds at most 10 % of one side.
  EXPECT_GE(w.w, 0.0002 - 1e-12);
  EXPECT_LE(w.w, 0.00022 + 1e-12);
  EXPECT_GE(w.h, 0.0002 - 1e-12);
  EXPECT_LE(w.h, 0.00022 + 1e-12);

  append(new KcDbLine(KcGePoint3d(-10, 0, 0), KcGePoint3d(30, 20, 0)));
  ASSERT_TRUE(Kv::ZoomE(ap()));
  w = window();
  EXPECT_NEAR(w.cx, 10, 1e-9);
  EXPECT_NEAR(w.cy, 10, 1e-9);
  EXPECT_GE(w.w, 40 - 1e-9);
  EXPECT_GE(w.h, 20 - 1e-9);
}

TEST_F(ViewHelpersTest, PointsInsideTheSearchSpaceLeaveTheViewAlone) {
  ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 100, ap()));
  view()->ReCalcData(-1, -1, 1.0, true);
  const Window before = window();
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0;
  view()->GetDocBound(b0, b1, b2, b3);
  EXPECT_TRUE(Kv::PointIsInSearchSpace(50, 50, m_doc.DisplayHandle()));
  EXPECT_FALSE(Kv::PointIsInSearchSpace(b2 + 1, 50, m_doc.DisplayHandle()));
  ASSERT_TRUE(Kv::ZoomPointToSearchSpace({{10, 10}, {90, 90}}, viewRecordId()));
  Window w = window();
  EXPECT_NEAR(w.w, before.w, 1e-9);
  EXPECT_NEAR(w.cx, before.cx, 1e-9);

  // A point far outside widens the window to hold it and the old window.
  ASSERT_TRUE(Kv::ZoomPointToSearchSpace({{b2 + 1000, 50}}, viewRecordId()));
  w = window();
  EXPECT_GE(w.cx + w.w / 2, b2 + 1000 - 1e-6);
  EXPECT_LE(w.cx - w.w / 2, 1e-6);
  EXPECT_FALSE(Kv::ZoomPointToSearchSpace({}, viewRecordId()));
  EXPECT_FALSE(Kv::ZoomPointToSearchSpace({{0, 0}}, KcDbObjectId()));
}

TEST_F(ViewHelpersTest, RegenAndQueries) {
  const KcDbObjectId a = append(new KcDbLine(KcGePoint3d(10, 10, 0), KcGePoint3d(20, 20, 0)));
  const KcDbObjectId b = append(new KcDbLine(KcGePoint3d(80, 80, 0), KcGePoint3d(90, 90, 0)));
  Kv::Regen(ap());
  KcArray<KcDbObjectId> ids;
  ASSERT_TRUE(Kv::SelectEnt(0, 0, 50, 50, ids, 2, m_doc.DisplayHandle()));
  ASSERT_EQ(ids.length(), 1);
  EXPECT_EQ(ids[0], a);
  ASSERT_TRUE(Kv::SelectEnt(0, 0, 100, 100, ids, 2, m_doc.DisplayHandle()));
  EXPECT_EQ(ids.length(), 2);
  EXPECT_FALSE(Kv::SelectEnt(40, 40, 60, 60, ids, 2, m_doc.DisplayHandle()));
  EXPECT_TRUE(ids.isEmpty());
  (void)b;
}

TEST_F(ViewHelpersTest, NoDocumentNoAction) {
  // No active document: null-document calls do nothing.
  EXPECT_FALSE(Kv::ZoomW(0, 0, 1, 1, nullptr));
  EXPECT_FALSE(Kv::ZoomPan(1, 1, nullptr));
  EXPECT_FALSE(Kv::ZoomE(nullptr));
  double world[3] = {1, 2, 3};
  Kv::kcedCoordFromPixelToWorld(CPoint(1, 1), world);
  EXPECT_EQ(world[0], 0.0);
  EXPECT_EQ(world[2], 0.0);
}

TEST_F(ViewHelpersTest, BlockRecordsThatCannotRegenerateApart) {
  EXPECT_TRUE(Kv::isNoSupAsnycRegenBlockRecord(KcDbObjectId()));
  EXPECT_FALSE(Kv::isNoSupAsnycRegenBlockRecord(db()->modelSpace()));
  {
    KcDbObjectPointer<KcDbBlockTableRecord> record(db()->modelSpace(), KcDb::kForWrite);
    record->setIsInstanceworldDraw(true);
  }
  EXPECT_TRUE(Kv::isNoSupAsnycRegenBlockRecord(db()->modelSpace()));
}

TEST_F(ViewHelpersTest, RegenWidensTheSearchSpaceToTheDrawing) {
  append(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(5000, 10, 0)));
  Kv::setRegenUseDatabaseBound(false);
  Kv::Regen(ap());
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  view()->GetDocBound(x0, y0, x1, y1);
  EXPECT_LT(x1 - x0, 5000.0);  // only the visible window, enlarged
  Kv::setRegenUseDatabaseBound(true);
  Kv::Regen(ap());
  view()->GetDocBound(x0, y0, x1, y1);
  EXPECT_GE(x1 - x0, 5000.0);
  EXPECT_TRUE(Kv::PointIsInSearchSpace(50, 50, m_doc.DisplayHandle()));
}

TEST_F(ViewHelpersTest, TwistedViewAndAbsoluteZoom) {
  view()->SetViewSize(200, 100, true);
  ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 100, ap()));
  {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(viewRecordId(), KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    record->setViewTwist(std::acos(-1.0) / 2);
  }
  ASSERT_NEAR(view()->GetTwist(), std::acos(-1.0) / 2, 1e-12);
  // A window 100 wide and 10 high on the drawing stands 10 wide and 100 high in a view turned a
  // quarter: on 200 x 100 pixels it needs one unit per pixel (0.5 without the turn).
  ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 10, ap()));
  EXPECT_NEAR(view()->GetUnitsPerPixel(), 1.0, 1e-9);
  EXPECT_NEAR(view()->VxToDx(100.0, 50.0), 50, 1e-6);
  EXPECT_NEAR(view()->VyToDy(100.0, 50.0), 5, 1e-6);

  {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(viewRecordId(), KcDb::kForWrite);
    record->setViewTwist(0);
  }
  ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 100, ap()));
  const Window before = window();
  // The absolute zoom about the centre: the view shows twice as much around the same point.
  ASSERT_TRUE(Kv::ZoomScale2(2, KcGePoint3d(before.cx, before.cy, 0), ap()));
  const Window w = window();
  EXPECT_NEAR(w.cx, before.cx, 1e-6);
  EXPECT_NEAR(w.cy, before.cy, 1e-6);
  EXPECT_NEAR(w.w, 2 * before.w, 1e-6);
  EXPECT_NEAR(view()->GetUnitsPerPixel(), 2 * before.w / view()->GetVxlong(), 1e-9);
}

TEST_F(ViewHelpersTest, SearchSpaceOfATurnedViewTakesInFarPoints) {
  {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(viewRecordId(), KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    record->setCenterPoint(KcGePoint2d(50, 50));
    record->setWidth(100);
    record->setHeight(100);
    record->setViewTwist(0.3);
  }
  view()->ReCalcData(-1, -1, 1.0, true);
  const std::vector<std::pair<double, double>> distant{{2000, 50}, {-300, 900}};
  ASSERT_TRUE(Kv::ZoomPointToSearchSpace(distant, viewRecordId()));
  // Every far point and the old window's corners now lie on screen.
  const auto onScreen = [this](double x, double y) {
    const double vx = view()->DxToVx(x, y);
    const double vy = view()->DyToVy(x, y);
    return vx >= -1e-6 && vx <= view()->GetVxlong() + 1e-6 && vy >= -1e-6 && vy <= view()->GetVylong() + 1e-6;
  };
  for (const auto& [x, y] : distant) {
    EXPECT_TRUE(onScreen(x, y)) << x << "," << y;
  }
  EXPECT_TRUE(onScreen(50, 50));
  EXPECT_NEAR(view()->GetTwist(), 0.3, 1e-12);
}
