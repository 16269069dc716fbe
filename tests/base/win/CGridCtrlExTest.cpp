// The hooked grid under Wine: creation runs the init message and OnInit and hooks the parent, whose
// messages reach ParentWndWndProc first; destroying the grid unhooks the parent; SetFocusCell selects
// the focus row in list mode and the focus cell otherwise, and scrolls it into view.
#include "base/win/CGridCtrlEx.h"

#include "base/win/CWndHook.h"

#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UINT kParentMessage = WM_APP + 9;

class CProbeGrid : public CGridCtrlEx {
 public:
  CProbeGrid() : CGridCtrlEx(0, 3, 1, 1) {}
  int inits = 0;
  int seen = 0;
  BOOL swallow = FALSE;
  void OnInit() override {
    ++inits;
    CGridCtrlEx::OnInit();
  }
  LRESULT ParentWndWndProc(MSG* msg, BOOL& continueFlag) override {
    if (msg->message != kParentMessage) return CGridCtrlEx::ParentWndWndProc(msg, continueFlag);
    ++seen;
    if (swallow) continueFlag = FALSE;
    return 7;
  }
};

class CCountingParent : public CWnd {
 public:
  int seen = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kParentMessage) ++seen;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

struct ExFixture {
  afx::test::UiFixture ui;
  CCountingParent parent;
  std::unique_ptr<CProbeGrid> grid = std::make_unique<CProbeGrid>();
  LONG_PTR parentProc = 0;
  ExFixture() {
    EXPECT_TRUE(
        parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, ui.host().m_hWnd, nullptr));
    parentProc = ::GetWindowLongPtrW(parent.m_hWnd, GWLP_WNDPROC);
    EXPECT_TRUE(grid->Create(CRect(0, 0, 280, 150), &parent, 5));
    for (int i = 0; i < 40; ++i) grid->InsertRow(u"row");
  }
};

TEST(GridCtrlEx, CreationHooksTheParent) {
  ExFixture f;
  EXPECT_EQ(f.grid->inits, 1);
  EXPECT_EQ(f.grid->SendMessage(WM_GRIDCTRLEX_INITCONTROL), 0);
  auto* hook = dynamic_cast<CGridCtrlExWndHook*>(CWndHook::GetWndHook(f.parent.m_hWnd));
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->GetGrid(), f.grid.get());

  EXPECT_EQ(f.parent.SendMessage(kParentMessage), 0) << "let through: the parent's own answer";
  EXPECT_EQ(f.grid->seen, 1);
  EXPECT_EQ(f.parent.seen, 1);
  f.grid->swallow = TRUE;
  EXPECT_EQ(f.parent.SendMessage(kParentMessage), 7);
  EXPECT_EQ(f.grid->seen, 2);
  EXPECT_EQ(f.parent.seen, 1) << "kept from the parent";

  // Destroying the grid unhooks the parent, which goes on working.
  f.grid.reset();
  EXPECT_EQ(CWndHook::GetWndHook(f.parent.m_hWnd), nullptr);
  EXPECT_EQ(::GetWindowLongPtrW(f.parent.m_hWnd, GWLP_WNDPROC), f.parentProc);
  f.parent.SendMessage(kParentMessage);
  EXPECT_EQ(f.parent.seen, 2);
}

TEST(GridCtrlEx, ASecondGridOnTheSameParentLeavesTheFirstHook) {
  ExFixture f;
  CProbeGrid second;
  ASSERT_TRUE(second.Create(CRect(0, 150, 280, 200), &f.parent, 6));
  auto* hook = dynamic_cast<CGridCtrlExWndHook*>(CWndHook::GetWndHook(f.parent.m_hWnd));
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->GetGrid(), f.grid.get());
  second.DestroyWindow();
  EXPECT_EQ(CWndHook::GetWndHook(f.parent.m_hWnd), hook) << "the second grid removes no other grid's hook";
}

TEST(GridCtrlEx, SetFocusCellSelectsTheRowInListModeAndTheCellOtherwise) {
  ExFixture f;
  f.grid->SetListMode(TRUE);
  f.grid->SetFocusCell(3, 2);
  CCellRange sel = f.grid->GetSelectedRange();
  EXPECT_EQ(sel.minRow, 3);
  EXPECT_EQ(sel.maxRow, 3);
  EXPECT_EQ(sel.minCol, 1) << "from the first non-fixed column";
  EXPECT_EQ(sel.maxCol, 2);
  EXPECT_NE(f.grid->GetItemState(3, 1) & GVIS_SELECTED, 0u);
  EXPECT_EQ(f.grid->GetItemState(3, 0) & GVIS_SELECTED, 0u);

  f.grid->SetListMode(FALSE);
  f.grid->SetFocusCell(30, 1);
  sel = f.grid->GetSelectedRange();
  EXPECT_EQ(sel.minRow, 30);
  EXPECT_EQ(sel.maxRow, 30);
  EXPECT_EQ(sel.minCol, 1);
  EXPECT_EQ(sel.maxCol, 1);
  EXPECT_EQ(f.grid->GetItemState(3, 1) & GVIS_SELECTED, 0u) << "the old selection is cleared";
  EXPECT_TRUE(f.grid->IsCellVisible(30, 1)) << "scrolled into view";
}

TEST(GridCtrlEx, NewItemText) {
  CGridCtrlEx grid;
  CString text;
  EXPECT_TRUE(grid.OnBeginNewItem(text));
  EXPECT_EQ(text, CString(u"新插入项"));
  EXPECT_TRUE(grid.OnBeginDelItem(0));
}

}  // namespace
