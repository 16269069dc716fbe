// The splitter bars' drag bounds and placement, the side panels' layout rule and the resizing
// dialogs' anchors; the scope in which the control core's resources are current.
#include "control/api/CLocalResource.h"
#include "control/window/CKvDockbarManager.h"
#include "control/window/CPropManager.h"
#include "control/window/KvResizing.h"
#include "control/window/KvSidePanel.h"
#include "control/window/KvSplitterWnd.h"

#include "afx/core/afxstate.h"
#include "afx/test/AppFixture.h"

#include <gtest/gtest.h>

namespace {

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(SidePanelTest, TheControlsResourcesAreCurrentOnlyInsideTheScope) {
  const HINSTANCE saved = AfxGetResourceHandle();
  static int host = 0;
  const auto hostResources = reinterpret_cast<HINSTANCE>(&host);
  AfxSetResourceHandle(hostResources);
  {
    CLocalResource outer;
    const HINSTANCE control = AfxGetResourceHandle();
    EXPECT_NE(control, hostResources);
#if defined(_WIN32)
    EXPECT_EQ(control, ::GetModuleHandleW(L"Tarvo52.dll")) << "the control core's own module";
#endif
    {
      CLocalResource inner;
      EXPECT_EQ(AfxGetResourceHandle(), control);
    }
    EXPECT_EQ(AfxGetResourceHandle(), control) << "nested scopes end in order";
  }
  EXPECT_EQ(AfxGetResourceHandle(), hostResources) << "the host's resources come back";
  AfxSetResourceHandle(saved);
}

TEST(SidePanelTest, DragBoundsKeepBothPanesInTheirLimits) {
  // The command line: the view above at least 100 high, the command line at least 50 plus the bar.
  const RECT view{0, 0, 600, 300};
  const RECT line{0, 300, 600, 400};
  int low = 0;
  int high = 0;
  ASSERT_TRUE(KvSplitter::DragBounds(true, 4, view, line, {1000, 100, 2000, 2000}, {1000, 50, 2000, 2000}, low, high));
  EXPECT_EQ(low, 100);
  EXPECT_EQ(high, 400 - 54);
  // Maximums narrower than the union pull the bounds in; tiny minimums still leave 6 pixels.
  ASSERT_TRUE(KvSplitter::DragBounds(false, 4, RECT{0, 0, 700, 10}, RECT{700, 0, 1000, 10}, {0, 0, 900, 0},
                                     {0, 0, 250, 0}, low, high));
  EXPECT_EQ(low, 1000 - 254);
  EXPECT_EQ(high, 900);
  ASSERT_TRUE(KvSplitter::DragBounds(false, 4, RECT{0, 0, 500, 10}, RECT{500, 0, 1000, 10}, {0, 0, 5000, 0},
                                     {0, 0, 5000, 0}, low, high));
  EXPECT_EQ(low, 6);
  EXPECT_EQ(high, 1000 - 6);
  // Panes too small for their minimums: no drag.
  EXPECT_FALSE(KvSplitter::DragBounds(false, 4, RECT{0, 0, 150, 10}, RECT{150, 0, 300, 10}, {150, 0, 5000, 0},
                                      {150, 0, 5000, 0}, low, high));
  EXPECT_EQ(KvSplitter::Clamp(99, 100, 346), 100);
  EXPECT_EQ(KvSplitter::Clamp(400, 100, 346), 346);
  EXPECT_EQ(KvSplitter::Clamp(200, 100, 346), 200);
}

TEST(SidePanelTest, BarsAreCentredOnTheirPoint) {
  EXPECT_TRUE(KvSplitter::BarRect(false, 4, 401, 252, 200) == (RECT{250, 0, 254, 400}));
  EXPECT_TRUE(KvSplitter::BarRect(true, 5, 600, 300, 310) == (RECT{0, 308, 600, 312})) << "odd thickness rounds down";
}

TEST(SidePanelTest, APanelTakesItsWidthOrHalfTheRoom) {
  // The remembered width when it is less than the room, else half the room.
  const struct {
    RECT room;
    int width;
    bool right;
    RECT rest;
    RECT panel;
    int barX;
  } table[] = {
      {{0, 0, 500, 400}, 300, true, {0, 0, 200, 400}, {204, 0, 500, 400}, 202},
      {{0, 0, 500, 400}, 500, true, {0, 0, 250, 400}, {254, 0, 500, 400}, 252},
      {{0, 0, 501, 400}, 900, false, {250, 0, 501, 400}, {0, 0, 246, 400}, 248},
      {{10, 20, 910, 420}, 300, true, {10, 20, 610, 420}, {614, 20, 910, 420}, 612},
      {{10, 20, 910, 420}, 160, false, {170, 20, 910, 420}, {10, 20, 166, 420}, 168},
  };
  for (const auto& row : table) {
    RECT rect = row.room;
    const KvSidePanelLayout layout = KvSidePanels::Layout(rect, row.width, row.right, 4);
    EXPECT_TRUE(rect == row.rest) << row.width << " " << row.right;
    EXPECT_TRUE(layout.panel == row.panel) << row.width << " " << row.right;
    EXPECT_EQ(layout.barX, row.barX);
    EXPECT_EQ(layout.barLength, row.room.bottom - row.room.top);
  }
  EXPECT_EQ(KvSidePanels::WidthAfterMove(700, RECT{800, 0, 1000, 10}, true), 300);
  EXPECT_EQ(KvSidePanels::WidthAfterMove(1200, RECT{800, 0, 1000, 10}, true), 200) << "a distance either way";
  EXPECT_EQ(KvSidePanels::WidthAfterMove(995, RECT{800, 0, 1000, 10}, true), 10);
  EXPECT_EQ(KvSidePanels::WidthAfterMove(950, RECT{800, 0, 1000, 10}, false), 150);
}

TEST(SidePanelTest, AnchorsMoveOrStretchControls) {
  const RECT r{10, 20, 110, 60};
  const struct {
    unsigned anchor;
    RECT out;
  } table[] = {
      {1, {15, 20, 115, 60}}, {2, {10, 27, 110, 67}},  {4, {10, 20, 115, 60}},  {5, {10, 20, 115, 60}},
      {8, {10, 20, 110, 67}}, {10, {10, 20, 110, 67}}, {15, {10, 20, 115, 67}}, {3, {15, 27, 115, 67}},
  };
  for (const auto& row : table) {
    EXPECT_TRUE(KvResizing::Apply(r, row.anchor, 5, 7) == row.out) << row.anchor;
  }
  EXPECT_FALSE(KvResizing::Counts(1, 500, 500)) << "a minimise is ignored";
  EXPECT_FALSE(KvResizing::Counts(0, 19, 500));
  EXPECT_TRUE(KvResizing::Counts(0, 20, 20));
  EXPECT_EQ(KvResizing::ProfileSection(4151), CString(u"1037"));
}

TEST(SidePanelTest, PanelWidthsComeFromTheProfileWithTheirFloors) {
  const struct {
    const char16_t* key;
    int stored;  // 0: nothing stored
    int dock;
    int props;
  } table[] = {
      {u"", 0, 300, 160},
      {u"DOCKBARMANAGER", 100, 150, 160},
      {u"DOCKBARMANAGER", 420, 420, 160},
      {u"PORPWIDTH", 100, 300, 160},
      {u"PORPWIDTH", 250, 300, 250},
  };
  for (const auto& row : table) {
    afx::test::AppFixture app;
    if (row.stored != 0) {
      app.seed(u"Tarvo", row.key, row.stored);
    }
    EXPECT_EQ(CKvDockbarManager(nullptr).GetWidth(), row.dock) << row.stored;
    EXPECT_EQ(CPropManager(nullptr).GetWidth(), row.props) << row.stored;
  }
  afx::test::AppFixture none(afx::test::AppFixture::NoApp);
  EXPECT_EQ(CKvDockbarManager(nullptr).GetWidth(), 300);
  EXPECT_TRUE(CPropManager(nullptr).IsDockedRight());
}

}  // namespace
