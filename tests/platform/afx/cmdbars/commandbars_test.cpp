// Command bars under Wine: two toolbars docked side by side with a hosted combo and hidden controls
// leave the view the rectangle below their row; clicks reach the owner; update UI runs through the
// owner's range handler; icons show by command id; shortcuts and the kit's edit class in the dialog.
#include "BarsTestKit.h"

#include "afx/cmdbars/CKvBarEdit.h"

#include "afx/win/afxctl.h"

#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

using barstest::Centre;
using barstest::ChildRect;
using barstest::ControlWnd;

namespace {

// Toolbar A: 3024, 3025 (new group), a combo, 3026 hidden; toolbar B: 3027, 3028, docked beside A.
struct TwoToolbars {
  ControlWnd wnd;
  CComboBox combo;
  CKvToolBar* a = nullptr;
  CKvToolBar* b = nullptr;

  explicit TwoToolbars(CWnd* parent) {
    EXPECT_TRUE(wnd.Open(parent));
    KvCommandBars* bars = wnd.GetCommandBars();
    a = bars->Add(u"A", KV_BAR_TOP);
    b = bars->Add(u"B", KV_BAR_TOP);
    EXPECT_TRUE(a && b);
    a->GetControls()->Add(KV_CONTROL_BUTTON, 3024)->SetTooltip(u"第一");
    a->GetControls()->Add(KV_CONTROL_BUTTON, 3025)->SetBeginGroup(TRUE);
    EXPECT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), a, 3030));
    a->GetControls()->AddCustom(&combo, 3030);
    a->GetControls()->Add(KV_CONTROL_BUTTON, 3026)->SetHideFlags(KV_HIDE_GENERIC);
    b->GetControls()->Add(KV_CONTROL_BUTTON, 3027, u"B1")->SetTooltip(u"第二");
    b->GetControls()->Add(KV_CONTROL_BUTTON, 3028);
    // Beside A: A's screen rectangle moved by 2, as the toolbar files ask.
    CRect r;
    a->GetWindowRect(&r);
    r.OffsetRect(2, 2);
    bars->DockCommandBar(b, &r, bars->GetDockBar(KV_BAR_TOP));
    bars->RecalcFrameLayout();
  }
};

TEST(CommandBars, ToolbarsSideBySideLeaveTheViewBelowTheirRow) {
  afx::test::UiFixture ui;
  TwoToolbars f(&ui.host());
  CRect client;
  f.wnd.GetClientRect(&client);
  const CRect a = ChildRect(*f.a), b = ChildRect(*f.b);
  EXPECT_EQ(a.top, b.top) << "one row";
  EXPECT_EQ(b.left, a.right) << "B follows A";
  EXPECT_EQ(f.wnd.GetCommandBars()->GetDockBar(KV_BAR_TOP)->GetRowCount(), 1);
  const int row = std::max(a.Height(), b.Height());
  EXPECT_EQ(f.wnd.ViewRect(), CRect(0, row, client.right, client.bottom));
  EXPECT_EQ(ChildRect(*f.wnd.GetCommandBars()->GetDockBar(KV_BAR_TOP)), CRect(0, 0, client.right, row));

  // The combo sits in its control's place, inside the bar; the hidden button takes no room, and
  // showing it widens A by exactly its own width.
  const KvControl* comboControl = f.a->GetControls()->FindControl(3030);
  EXPECT_EQ(ChildRect(f.combo).TopLeft(), comboControl->GetRect().TopLeft());
  KvControl* hidden = f.a->GetControls()->FindControl(3026);
  EXPECT_TRUE(hidden->GetRect().IsRectEmpty());
  hidden->SetHideFlags(0);
  f.wnd.GetCommandBars()->RecalcFrameLayout();
  EXPECT_EQ(ChildRect(*f.a).Width(), a.Width() + hidden->GetRect().Width());
  EXPECT_GT(hidden->GetRect().Width(), 0);
  EXPECT_EQ(ChildRect(*f.b).left, ChildRect(*f.a).right);

  // A bar on the left takes a strip from the view's left side below the top row; hiding B and A
  // gives the whole client back at the top.
  CKvToolBar* c = f.wnd.GetCommandBars()->Add(u"C", KV_BAR_LEFT);
  c->GetControls()->Add(KV_CONTROL_BUTTON, 3029);
  f.wnd.GetCommandBars()->RecalcFrameLayout();
  EXPECT_EQ(f.wnd.ViewRect(), CRect(ChildRect(*c).Width(), row, client.right, client.bottom));
  EXPECT_GT(ChildRect(*c).Height(), ChildRect(*c).Width()) << "a column of buttons";
  f.a->SetVisible(FALSE);
  f.b->SetVisible(FALSE);
  f.wnd.GetCommandBars()->RecalcFrameLayout();
  EXPECT_EQ(f.wnd.ViewRect().top, 0);
}

TEST(CommandBars, ARowThatDoesNotFitWraps) {
  afx::test::UiFixture ui;
  TwoToolbars f(&ui.host());
  const CRect a = ChildRect(*f.a), b = ChildRect(*f.b);
  // Narrower than A and B together, wider than either: B goes to a line of its own below A.
  f.wnd.SetWindowPos(nullptr, 0, 0, a.Width() + b.Width() / 2, 300, SWP_NOZORDER | SWP_NOMOVE);
  f.wnd.GetCommandBars()->RecalcFrameLayout();
  EXPECT_EQ(ChildRect(*f.b).TopLeft(), CPoint(0, ChildRect(*f.a).bottom));
  EXPECT_EQ(f.wnd.ViewRect().top, ChildRect(*f.a).Height() + ChildRect(*f.b).Height());
  EXPECT_EQ(f.wnd.GetCommandBars()->GetDockBar(KV_BAR_TOP)->GetRowCount(), 1) << "still one row: it wraps";
  // Wide again: side by side.
  f.wnd.SetWindowPos(nullptr, 0, 0, a.Width() + b.Width() + 10, 300, SWP_NOZORDER | SWP_NOMOVE);
  f.wnd.GetCommandBars()->RecalcFrameLayout();
  EXPECT_EQ(ChildRect(*f.b).TopLeft(), CPoint(ChildRect(*f.a).right, 0));
}

// Drags the bar by its gripper to a point of the owner's client area.
void DragTo(CKvToolBar* bar, ControlWnd& owner, CPoint ownerClient) {
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 5));
  CPoint p = ownerClient;
  owner.ClientToScreen(&p);
  bar->ScreenToClient(&p);
  bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y)));
}

TEST(CommandBars, GripperDragsDockOnAnotherSideOrFloat) {
  afx::test::UiFixture ui;
  TwoToolbars f(&ui.host());
  KvCommandBars* bars = f.wnd.GetCommandBars();
  CRect client;
  f.wnd.GetClientRect(&client);
  // By default a bar docks on every side but does not float.
  DragTo(f.b, f.wnd, client.CenterPoint());
  EXPECT_EQ(f.b->GetPosition(), KV_BAR_TOP);
  f.b->EnableDocking(KV_FLAG_ALIGN_ANY | KV_FLAG_FLOATING);
  // To the left edge: B docks on the left.
  DragTo(f.b, f.wnd, CPoint(2, client.Height() / 2));
  EXPECT_EQ(f.b->GetPosition(), KV_BAR_LEFT);
  EXPECT_EQ(f.wnd.ViewRect().left, ChildRect(*f.b).Width());
  // To the middle of the view: floating in a tool window, and the left strip is gone.
  DragTo(f.b, f.wnd, client.CenterPoint());
  ASSERT_TRUE(bars->IsFloating(f.b));
  EXPECT_EQ(f.b->GetPosition(), KV_BAR_FLOATING);
  EXPECT_EQ(f.wnd.ViewRect().left, 0);
  HWND frame = ::GetParent(f.b->m_hWnd);
  EXPECT_TRUE(::GetWindowLongW(frame, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ(::GetWindow(frame, GW_OWNER), ui.host().m_hWnd) << "owned by the owner's top-level window";
  // Docked again: the tool window goes.
  bars->DockCommandBar(f.b, nullptr, bars->GetDockBar(KV_BAR_BOTTOM));
  EXPECT_FALSE(bars->IsFloating(f.b));
  EXPECT_FALSE(::IsWindow(frame));
  bars->RecalcFrameLayout();
  EXPECT_EQ(f.wnd.ViewRect().bottom, client.bottom - ChildRect(*f.b).Height());
  // A bar that may only dock on the top and bottom does not move elsewhere.
  f.a->EnableDocking(KV_FLAG_ALIGN_TOP | KV_FLAG_ALIGN_BOTTOM);
  DragTo(f.a, f.wnd, CPoint(2, client.Height() / 2));
  DragTo(f.a, f.wnd, client.CenterPoint());
  EXPECT_EQ(f.a->GetPosition(), KV_BAR_TOP);
  // No gripper, no drag: the press is an ordinary press.
  f.a->EnableDocking(0);
  EXPECT_FALSE(bars->FloatCommandBar(f.a, CPoint(10, 10)));
}

TEST(CommandBars, ClickSendsTheIdToTheOwnerUnlessDisabled) {
  afx::test::UiFixture ui;
  TwoToolbars f(&ui.host());
  barstest::Click(*f.b, Centre(f.b->GetControls()->FindControl(3027)));
  barstest::Click(*f.a, Centre(f.a->GetControls()->FindControl(3024)));
  EXPECT_EQ(f.wnd.commands, (std::vector<UINT>{3027, 3024}));
  // A press on one button released over another runs nothing.
  f.b->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Centre(f.b->GetControls()->FindControl(3027)).x, 5));
  f.b->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Centre(f.b->GetControls()->FindControl(3028)).x, 5));
  f.b->GetControls()->FindControl(3028)->SetEnabled(FALSE);
  barstest::Click(*f.b, Centre(f.b->GetControls()->FindControl(3028)));
  EXPECT_EQ(f.wnd.commands.size(), 2u);
}

TEST(CommandBars, UpdateUiRunsThroughTheOwnersRangeHandler) {
  afx::test::UiFixture ui;
  TwoToolbars f(&ui.host());
  KvControls* a = f.a->GetControls();
  KvControl* outside = f.b->GetControls()->Add(KV_CONTROL_BUTTON, 20000);  // no handler at all
  a->FindControl(3030)->SetEnabled(FALSE);                                 // custom: updated by hand only
  f.wnd.disabled = {3025, 3027};
  ui.host().SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  EXPECT_TRUE(a->FindControl(3024)->GetEnabled());
  EXPECT_FALSE(a->FindControl(3025)->GetEnabled());
  EXPECT_FALSE(f.b->GetControls()->FindControl(3027)->GetEnabled());
  EXPECT_FALSE(outside->GetEnabled()) << "no handler and disable-if-no-handler";
  EXPECT_FALSE(a->FindControl(3030)->GetEnabled());

  // The thread's idle pass does the same: the handler's new answer shows.
  f.wnd.disabled = {3024};
  ui.idle();
  EXPECT_FALSE(a->FindControl(3024)->GetEnabled());
  EXPECT_TRUE(a->FindControl(3025)->GetEnabled());
  EXPECT_TRUE(f.b->GetControls()->FindControl(3027)->GetEnabled());
  EXPECT_FALSE(a->FindControl(3030)->GetEnabled()) << "manual-update control untouched";
  // A disabled button ignores clicks.
  barstest::Click(*f.a, Centre(a->FindControl(3024)));
  EXPECT_TRUE(f.wnd.commands.empty());
}

TEST(CommandBars, IconsShowByIdAfterOthersAreRemoved) {
  afx::test::UiFixture ui;
  TwoToolbars f(&ui.host());
  KvImageManager* images = KvImageManager::GetInstance();
  HICON red = barstest::SolidIcon(RGB(255, 0, 0));
  HICON blue = barstest::SolidIcon(RGB(0, 0, 255));
  images->SetIcon(red, 3024, 16);
  images->SetIcon(blue, 3027, 16);
  images->SetIcon(blue, 3028, 16);
  ::DestroyIcon(red);  // the manager keeps copies
  ::DestroyIcon(blue);
  images->RemoveIcon(3027);
  EXPECT_EQ(barstest::PixelAt(*f.a, Centre(f.a->GetControls()->FindControl(3024))), RGB(255, 0, 0));
  EXPECT_EQ(barstest::PixelAt(*f.b, Centre(f.b->GetControls()->FindControl(3028))), RGB(0, 0, 255));
  EXPECT_NE(barstest::PixelAt(*f.b, Centre(f.b->GetControls()->FindControl(3027))), RGB(0, 0, 255));
  EXPECT_EQ(images->GetIcon(3027, 16), nullptr);
  EXPECT_NE(images->GetIcon(3024, 32), nullptr) << "the other size, scaled";
  // A disabled button draws its icon greyed, not in its colour.
  f.a->GetControls()->FindControl(3024)->SetEnabled(FALSE);
  EXPECT_NE(barstest::PixelAt(*f.a, Centre(f.a->GetControls()->FindControl(3024))), RGB(255, 0, 0));
  images->RemoveAll();
  EXPECT_EQ(images->GetIcon(3024, 16), nullptr);
}

TEST(CommandBars, ToolHitTestNamesTheButtonAndItsTip) {
  afx::test::UiFixture ui;
  TwoToolbars f(&ui.host());
  TOOLINFOW info{};
  info.cbSize = sizeof(info);
  EXPECT_EQ(f.b->OnToolHitTest(Centre(f.b->GetControls()->FindControl(3027)), &info), 3027);
  EXPECT_EQ(CString(afx::U(info.lpszText)), CString(u"第二"));
  EXPECT_EQ(f.b->OnToolHitTest(CPoint(1, 1), &info), -1) << "the border";
  f.wnd.GetCommandBars()->GetCommandBarsOptions()->bShowToolTips = FALSE;
  EXPECT_EQ(f.b->OnToolHitTest(Centre(f.b->GetControls()->FindControl(3027)), &info), -1);
}

TEST(CommandBars, RemoveAndCloneKeepTheRest) {
  afx::test::UiFixture ui;
  TwoToolbars f(&ui.host());
  KvCommandBars* bars = f.wnd.GetCommandBars();
  f.a->SetBarID(7);
  EXPECT_EQ(bars->GetToolBar(7), f.a);
  CKvToolBar* copy = f.a->Clone(TRUE);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetRuntimeClass(), f.a->GetRuntimeClass());
  EXPECT_EQ(copy->GetControls()->GetCount(), f.a->GetControls()->GetCount());
  EXPECT_TRUE(copy->GetControls()->FindControl(3025)->GetBeginGroup());
  copy->InternalRelease();
  bars->Remove(f.a);
  EXPECT_EQ(bars->GetCount(), 1);
  EXPECT_EQ(bars->GetToolBar(7), nullptr);
  bars->RecalcFrameLayout();
  EXPECT_EQ(ChildRect(*f.b).left, 0);
  bars->RemoveAll();
  bars->RecalcFrameLayout();
  EXPECT_EQ(f.wnd.ViewRect().top, 0);
}

TEST(CommandBars, ShortcutsReachTheOwnerExceptInTheKitsEdit) {
  afx::test::UiFixture ui;
  TwoToolbars f(&ui.host());
  f.wnd.GetCommandBars()->GetShortcutManager()->AddShortcut(3028, 0, VK_F5);
  MSG msg{f.wnd.m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  EXPECT_TRUE(f.wnd.PreTranslateMessage(&msg));
  msg.wParam = VK_F6;
  f.wnd.PreTranslateMessage(&msg);  // the dialog's own keys: no command
  EXPECT_EQ(f.wnd.commands, std::vector<UINT>{3028});

  CKvBarEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &f.wnd, 3031));
  ui.host().ShowWindow(SW_SHOW);
  edit.SetFocus();
  if (CWnd::GetFocus() != &edit) GTEST_SKIP() << "no keyboard focus on this display";
  msg.hwnd = edit.m_hWnd;
  msg.wParam = VK_F5;
  EXPECT_FALSE(f.wnd.PreTranslateMessage(&msg)) << "the edit gets its keys";
  EXPECT_EQ(f.wnd.commands.size(), 1u);
}

}  // namespace
