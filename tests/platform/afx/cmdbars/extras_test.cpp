// Kit extras under Wine: the status bar's hit test, update UI and layout under the bars; sheet tabs
// notify a click that changes the selection and nothing else; the system helpers answer.
#include "BarsTestKit.h"

#include "afx/cmdbars/CKvExcelTabCtrl.h"
#include "afx/cmdbars/KvStatusBar.h"
#include "afx/cmdbars/KvWindowPlacement.h"

#include "afx/test/AppFixture.h"
#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

using barstest::ChildRect;
using barstest::ControlWnd;

namespace {

class ClickStatusBar : public KvStatusBar {
 public:
  void OnPaneClick(KvStatusBarPane* pane) override { clicked.push_back(pane->GetID()); }
  std::vector<UINT> clicked;
};

TEST(StatusBar, HitTestFindsPanesInOrderAndUpdateUiSetsTheCheck) {
  afx::test::UiFixture ui;
  ControlWnd wnd;
  ASSERT_TRUE(wnd.Open(&ui.host()));
  ClickStatusBar bar;
  ASSERT_TRUE(bar.Create(&wnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR));
  bar.AddIndicator(IDS_READY);
  bar.SetPaneStyle(0, SBPS_STRETCH);
  bar.SetPaneWidth(0, 100);
  bar.AddIndicator(IDS_ORTHO);
  bar.AddIndicator(IDS_GRID);
  EXPECT_EQ(bar.GetPaneText(0), CString(u"就绪")) << "text from the string resource";
  EXPECT_EQ(bar.GetPaneText(2), CString()) << "no string: empty";
  CKvToolBar* top = wnd.GetCommandBars()->Add(u"T", KV_BAR_TOP);
  top->GetControls()->Add(KV_CONTROL_BUTTON, 3024);
  wnd.GetCommandBars()->RecalcFrameLayout();

  CRect client, strip = ChildRect(bar);
  wnd.GetClientRect(&client);
  EXPECT_EQ(strip.bottom, client.bottom);
  EXPECT_EQ(strip.Width(), client.Width());
  EXPECT_EQ(wnd.ViewRect(), CRect(0, ChildRect(*top).bottom, client.right, strip.top));

  // Sweep the bar: the panes come in their order, each in one run, the stretching one widest.
  std::vector<std::pair<UINT, int>> runs;  // pane id, width of its run
  const int y = strip.Height() / 2;
  for (int x = 0; x < strip.Width(); ++x) {
    const KvStatusBarPane* pane = bar.HitTest(CPoint(x, y));
    if (pane == nullptr) continue;
    if (runs.empty() || runs.back().first != pane->GetID()) runs.push_back({pane->GetID(), 0});
    ++runs.back().second;
  }
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].first, static_cast<UINT>(IDS_READY));
  EXPECT_EQ(runs[1].first, static_cast<UINT>(IDS_ORTHO));
  EXPECT_EQ(runs[2].first, static_cast<UINT>(IDS_GRID));
  EXPECT_GE(runs[0].second, 100);
  EXPECT_GT(runs[0].second, runs[1].second);
  EXPECT_EQ(bar.HitTest(CPoint(strip.Width() - 1, y)), nullptr) << "the border";

  const CPoint orthoCentre = bar.FindPane(IDS_ORTHO)->GetRect().CenterPoint();
  EXPECT_EQ(bar.HitTest(orthoCentre)->GetID(), static_cast<UINT>(IDS_ORTHO));
  barstest::Click(bar, orthoCentre);
  EXPECT_EQ(bar.clicked, std::vector<UINT>{IDS_ORTHO});

  // The owner's update handler decides the check of 157; 158 has no handler and is left alone.
  wnd.ortho = true;
  ui.idle();
  EXPECT_TRUE(bar.FindPane(IDS_ORTHO)->IsChecked());
  EXPECT_FALSE(bar.FindPane(IDS_GRID)->IsChecked());
  wnd.ortho = false;
  ui.host().SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  EXPECT_FALSE(bar.FindPane(IDS_ORTHO)->IsChecked());

  // A hosted window fills its pane; a hidden bar gives its strip back to the view.
  CWnd logo;
  ASSERT_TRUE(logo.Create(nullptr, u"logo", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &bar, 1));
  EXPECT_TRUE(bar.AddControl(&logo, IDS_GRID));
  EXPECT_TRUE(bar.FindPane(IDS_GRID)->GetRect().PtInRect(ChildRect(logo).CenterPoint()));
  EXPECT_FALSE(bar.AddControl(&logo, 4242));
  bar.ShowWindow(SW_HIDE);
  wnd.GetCommandBars()->RecalcFrameLayout();
  EXPECT_EQ(wnd.ViewRect().bottom, client.bottom);
  EXPECT_TRUE(bar.RemoveIndicator(IDS_ORTHO));
  EXPECT_EQ(bar.CommandToIndex(IDS_GRID), 1);
}

TEST(ExcelTabs, ClickNotifiesSelectionChangesAndSetCurSelDoesNot) {
  afx::test::UiFixture ui;
  ControlWnd wnd;
  ASSERT_TRUE(wnd.Open(&ui.host()));
  CKvExcelTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | KV_TAB_BOTTOM | KV_TAB_HSCROLL, CRect(0, 150, 400, 170), &wnd,
                          barstest::kTabId));
  tabs.InsertItem(0, u"模型", u"*Model_Space");
  tabs.InsertItem(1, u"布局1", u"Layout1");
  tabs.InsertItem(2, u"布局2", u"Layout2");
  EXPECT_EQ(tabs.GetCurSel(), 0);
  EXPECT_EQ(tabs.GetItemStoredText(1), CString(u"Layout1"));
  EXPECT_EQ(tabs.GetItemLabel(2), CString(u"布局2"));

  CRect r;
  ASSERT_TRUE(tabs.GetItemRect(2, &r));
  barstest::Click(tabs, r.CenterPoint());
  EXPECT_EQ(tabs.GetCurSel(), 2);
  EXPECT_EQ(wnd.tabNotices, std::vector<int>{-551});
  barstest::Click(tabs, r.CenterPoint());  // already selected
  EXPECT_EQ(tabs.SetCurSel(1), 2);
  EXPECT_EQ(tabs.GetCurSel(), 1);
  EXPECT_EQ(tabs.SetCurSel(7), -1);
  EXPECT_EQ(wnd.tabNotices.size(), 1u) << "only the click that changed the selection";

  // The tabs end where the scroll bar begins; the scroll bar sends to the tab control.
  CScrollBar* scroll = tabs.GetScrollBar();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->GetParent(), &tabs);
  tabs.SetTabSizes(150, 0);
  EXPECT_EQ(ChildRect(*scroll).left, 150);
  EXPECT_GT(tabs.GetTabHeight(), 0);
  // Scroll arrows: a strip too narrow for the tabs scrolls them by the right arrow, not past the last.
  CKvExcelTabCtrl narrow;
  ASSERT_TRUE(narrow.Create(WS_CHILD | WS_VISIBLE | KV_TAB_BOTTOM | KV_TAB_ARROWS, CRect(0, 175, 90, 195), &wnd, 4101));
  for (PCXSTR label : {u"模型", u"布局1", u"布局2", u"布局3"}) narrow.InsertItem(-1, label);
  const CPoint right = narrow.GetArrowRect(true).CenterPoint(), left = narrow.GetArrowRect(false).CenterPoint();
  ASSERT_TRUE(narrow.GetItemRect(0, &r));
  EXPECT_GE(r.left, narrow.GetArrowRect(true).right) << "tabs start after the arrows";
  for (int i = 0; i < 6; ++i) barstest::Click(narrow, right);
  EXPECT_EQ(narrow.GetFirstVisible(), 3) << "stops at the last tab";
  ASSERT_TRUE(narrow.GetItemRect(0, &r));
  EXPECT_TRUE(r.IsRectEmpty());
  barstest::Click(narrow, left);
  EXPECT_EQ(narrow.GetFirstVisible(), 2);
  EXPECT_EQ(narrow.GetCurSel(), 0) << "scrolling does not select";
  EXPECT_EQ(wnd.tabNotices.size(), 1u);

  tabs.DeleteAllItems();
  EXPECT_EQ(tabs.GetItemCount(), 0);
  EXPECT_EQ(tabs.GetCurSel(), -1);
}

class CountingLink : public CKvHyperLink {
 public:
  BOOL OpenURL() override {
    opened.push_back(GetURL());
    return TRUE;
  }
  std::vector<CString> opened;
};

TEST(HyperLink, AClickOpensItsUrl) {
  afx::test::UiFixture ui;
  ControlWnd wnd;
  ASSERT_TRUE(wnd.Open(&ui.host()));
  CountingLink link;
  ASSERT_TRUE(link.Create(u"logo", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &wnd, 4100));
  link.SetURL(u"https://example.com/kv");
  EXPECT_TRUE(link.GetStyle() & SS_NOTIFY) << "clicks are reported";
  // The static's click reaches the parent, which reflects it to the link.
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(4100, STN_CLICKED), reinterpret_cast<LPARAM>(link.m_hWnd));
  ASSERT_EQ(link.opened.size(), 1u);
  EXPECT_EQ(link.opened[0], CString(u"https://example.com/kv"));
  EXPECT_TRUE(
      link.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
}

TEST(SystemHelpers, WorkAreaModuleAndVersion) {
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const CRect area = MyMultiMonitor.GetWorkArea();
  EXPECT_FALSE(area.IsRectEmpty());
  CRect both;
  EXPECT_TRUE(both.IntersectRect(&area, &work)) << "the (single) monitor's work area";
  CMyModuleHandle module;
  EXPECT_NE(module.Get(u"version.dll"), nullptr);
  CMyModuleHandle missing;
  EXPECT_EQ(missing.Get(u"no-such-module-kv.dll"), nullptr);
  EXPECT_TRUE(CMySystemVersion::IsWin7OrGreater());  // the Wine prefix reports a current Windows
  for (int theme : {0, 1, 2, 7, -1}) {
    KvPaintManager::SetTheme(theme);
    EXPECT_EQ(KvPaintManager::GetTheme(), theme >= 0 && theme <= 2 ? theme : 0);
  }
  KvPaintManager::Done();
  EXPECT_EQ(KvPaintManager::GetTheme(), 0);
}

}  // namespace
