// The shared cursors and the view cursor manager: the cursor table by index (an index outside it
// gives the default cursor), cursor kinds 1 to 30 and no cursor for other kinds, the manager as the
// document's first interactive command, and the status coordinates shown in user coordinates.
#include "control/api/TarvoData.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/ViewCursorManager.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvViewArx.h"

#include "geometry/KcGeMatrix3d.h"
#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvViewData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace {

// Checks the shared cursor set and the manager that picks from it for a document's view. Start-up
// fills the set in Tarvo52::Data(), so each test runs on a started control. The manager receives
// mouse moves as a listening command, places the cross-hair and reports the position through the
// information face in user coordinates. The tests on real cursor handles are built for Windows
// only.
class ViewCursorTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
  }
  // Valid only after Start(), which makes the set.
  static KvResourcesManager* Resources() { return Tarvo52::Data().m_resources; }
};

TEST_F(ViewCursorTest, TheCursorTableNamesItsResources) {
  const struct {
    int index;
    // 0 marks an index inside the table that has no resource number of its own; -1 marks an index
    // outside it.
    int id;
  } table[] = {{0, 4013},  {1, 4011}, {2, 4012},  {3, 4003},  {4, 4001}, {14, 4043}, {17, 4142},
               {23, 4141}, {24, 0},   {25, 4143}, {29, 4152}, {30, -1},  {-1, -1}};
  for (const auto& row : table) {
    EXPECT_EQ(KvResourcesManager::CursorResourceId(row.index), row.id) << row.index;
  }
  ASSERT_NE(Resources(), nullptr) << "start-up makes the shared set";
}

// Counts the notifications and keeps the coordinates of the latest one, so a missing or doubled
// update shows as well as a wrong value.
class CoordinateWatcher : public CInformationObserver {
 public:
  void Update(CInformationFace* face) override {
    ++updates;
    face->GetCursorCoord(x, y, z);
  }
  int updates = 0;
  double x = 0;
  double y = 0;
  double z = 0;
};

TEST_F(ViewCursorTest, StatusCoordinatesAreUserCoordinates) {
  COcxDoc doc(nullptr);
  ViewCursorManager* manager = doc.GetViewCursorManager();
  ASSERT_NE(manager, nullptr);
  const std::vector<IIntelliCmd*> listening = doc.GetMessageManager()->GetListeningCmds();
  ASSERT_FALSE(listening.empty());
  EXPECT_EQ(listening.front(), manager) << "the first interactive command of the document";
  EXPECT_EQ(manager->GetCurrentCursor(), Kv::GetDefaultCursor());

  ASSERT_EQ(doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
  // Outside Windows the test makes this call itself, ahead of the look-up of the view data.
  ASSERT_EQ(doc.ViewArx()->OnCreate(), 0);
#endif
  KvViewData* data = KvDisplay::GetViewData(doc.DisplayHandle());
  ASSERT_NE(data, nullptr);
  // The window is 200 by 150 units, the same shape as the 400 by 300 view, so it fits at two
  // pixels to the unit.
  ASSERT_TRUE(data->ZoomW(-50, -50, 150, 100));
  // The user system: turned a quarter to the left about the world point (10, 20).
  const KcGeMatrix3d ucs = KcGeMatrix3d::translation(KcGeVector3d(10, 20, 0)) *
                           KcGeMatrix3d::rotation(std::numbers::pi / 2, KcGeVector3d(0, 0, 1));
  // The matrix leads from user to world: first the turn, then the shift. The status text needs the
  // way back, so the shift is taken off first and the turn undone after it.
  doc.DataBase()->GetImp()->SysVar()->setUcsMatrix(ucs);

  CoordinateWatcher watcher;
  doc.GetInformationFace()->Attach(&watcher);
  const KcGePoint2d pixel(120, 80);
  EXPECT_EQ(manager->OnViewMouseMove(0, pixel), 0) << "the move goes on to the other commands";
  CPoint drawnAt;
  ASSERT_TRUE(KvDisplay::GetCursorDrawManager(doc.DisplayHandle())->GetBakCursorPos(drawnAt));
  EXPECT_EQ(drawnAt.x, 120) << "the cross-hair at the cursor's pixel";
  EXPECT_EQ(drawnAt.y, 80);
  EXPECT_EQ(watcher.updates, 1);
  // The view itself converts the pixel, so the expected values do not depend on how the zoom
  // places the window.
  const double wx = data->VxToDx(120.0, 80.0);
  const double wy = data->VyToDy(120.0, 80.0);
  // Undo the turn of the translated point by hand: (x, y) -> (y, -x).
  EXPECT_NEAR(watcher.x, wy - 20, 1e-9);
  EXPECT_NEAR(watcher.y, -(wx - 10), 1e-9);
  EXPECT_NEAR(watcher.z, 0, 1e-9);

  // The point is given in world coordinates. Less (10, 20) it is (20, 0), and turning back makes
  // that (0, -20); the height 7 is dropped.
  manager->SetInputCursorPos(KcGePoint3d(30, 20, 7));
  EXPECT_EQ(watcher.updates, 2);
  EXPECT_NEAR(watcher.x, 0, 1e-9);
  EXPECT_NEAR(watcher.y, -20, 1e-9);
  EXPECT_EQ(watcher.z, 0) << "the placed point shows z 0";
  // The watcher is declared after the document and so is destroyed before it; the face must not
  // keep its address.
  doc.GetInformationFace()->Detach(&watcher);
}

#if defined(_WIN32)

TEST_F(ViewCursorTest, EveryIndexHasItsOwnCursorAndOthersGiveTheDefault) {
  // Equal handles fall together in a set, so its size shows whether two indexes share a cursor.
  std::set<HCURSOR> seen;
  for (int i = 0; i < KvResourcesManager::kCursorCount; ++i) {
    const HCURSOR cursor = Resources()->GetCursor(i);
    EXPECT_NE(cursor, nullptr) << i;
    seen.insert(cursor);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(KvResourcesManager::kCursorCount));
  EXPECT_EQ(Resources()->GetCursor(KvResourcesManager::kArrowCursor), ::LoadCursorW(nullptr, IDC_ARROW));
  // 30 is the first index past the table, whose last is 29.
  for (int outside : {30, 31, -1, 1000}) {
    EXPECT_EQ(Resources()->GetCursor(outside), Resources()->GetCursor(0)) << outside;
  }
  EXPECT_NE(Resources()->GetCommandSplitterCursor(), nullptr);
  EXPECT_NE(Resources()->GetPanelSplitterCursor(), nullptr);
  BITMAP bitmap{};
  ASSERT_NE(Resources()->GetPickButtonBitmap(), nullptr);
  // GetObjectW returns the number of bytes it stored, so a full structure proves that the handle
  // is a bitmap.
  EXPECT_EQ(::GetObjectW(Resources()->GetPickButtonBitmap(), sizeof(bitmap), &bitmap),
            static_cast<int>(sizeof(bitmap)));
  EXPECT_EQ(bitmap.bmWidth, 16);

  // Freed, every handle is null (the arrow too); loading again brings the whole set back.
  Resources()->FreeResources();
  for (int i = 0; i < KvResourcesManager::kCursorCount; ++i) {
    // Indexes inside the table do not fall back to another cursor once the set is freed.
    EXPECT_EQ(Resources()->GetCursor(i), nullptr) << i;
  }
  EXPECT_EQ(Resources()->GetPickButtonBitmap(), nullptr);
  // The second call meets a set that is already loaded and must leave it usable. Loading also
  // matters beyond this test, since the set is shared.
  Resources()->LoadResources();
  Resources()->LoadResources();
  EXPECT_NE(Resources()->GetCursor(1), nullptr);
  EXPECT_NE(Resources()->GetPickButtonBitmap(), nullptr);
}

TEST_F(ViewCursorTest, CursorKindsOneToThirtyPickTheSharedCursors) {
  COcxDoc doc(nullptr);
  ViewCursorManager* manager = doc.GetViewCursorManager();
  const struct {
    int kind;
    int index;  // -1: no cursor
  } table[] = {{1, 0}, {2, 1}, {25, 24}, {30, 29}, {0, -1}, {31, -1}, {-3, -1}};
  // Kinds count from 1 and indexes from 0, so kind 25 takes index 24. A kind outside 1 to 30 gives
  // no cursor at all, unlike an index outside the table, which gives the default one.
  for (const auto& row : table) {
    manager->SetCursorKind(row.kind);
    EXPECT_EQ(manager->GetCurrentCursor(), row.index < 0 ? nullptr : Resources()->GetCursor(row.index)) << row.kind;
    // Choosing a kind takes effect at once, without waiting for the next cursor message.
    EXPECT_EQ(::GetCursor(), manager->GetCurrentCursor()) << row.kind;
  }
  manager->SetCurrentCursor(Resources()->GetCursor(5));
  // The manager's current cursor is put in place and 1 is returned.
  EXPECT_EQ(manager->OnSetCursor(nullptr, 1, 0), 1);
  EXPECT_EQ(::GetCursor(), Resources()->GetCursor(5));
}

#endif

}  // namespace
