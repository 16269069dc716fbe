// The layout tabs on Windows: a kit sheet tab control at the bottom of the view, with the view's
// horizontal scroll bar embedded beside the tabs.
#include "control/window/CLayoutControl.h"

#include "afx/cmdbars/CKvExcelTabCtrl.h"
#include "afx/win/afxwin.h"

#include <functional>
#include <utility>

namespace {

// Keeps a row of sheet tabs with a scroll bar beside them and passes thumb drags to a callback.
// The tab object exists from construction, but its window only after CreateTabs, so most calls
// test TabsExist first and fall back to a neutral result. InsertTab gives each tab a visible label
// and a separate stored text, which are read back by index. ClickTab goes through mouse messages,
// while SelectTab sets the selection directly.
constexpr UINT kTabStyles = KV_TAB_BOTTOM | KV_TAB_ARROWS;
constexpr int kScrollRange = 100;

}  // namespace

//! The control's sheet tabs: dragging the embedded scroll bar's thumb moves the view and the bar.
class CMyKvFlatTabCtrl : public CKvExcelTabCtrl {
 public:
  // Receives the thumb position during a drag. It may be empty, in which case just the bar moves.
  std::function<void(int)> onThumbTrack;

  //! Inserts a tab captioned with the string resource `stringId`.
  int InsertItemById(int index, UINT stringId, CWnd* page) {
    CString caption;
    caption.LoadString(stringId);
    return InsertItem(index, caption, caption, page);
  }
  //! Sets each of the two sizes that is not 0.
  void SetTabSizes(int tabsWidth, int scrollWidth) override {
    // A 0 is replaced by the width already in force, so SetTabSizes(0, 120) changes the scroll
    // bar's part and leaves the tabs' part alone.
    CKvExcelTabCtrl::SetTabSizes(tabsWidth != 0 ? tabsWidth : m_tabsWidth,
                                 scrollWidth != 0 ? scrollWidth : m_scrollWidth);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only thumb dragging is taken over here; arrow clicks and other scroll codes go to the base
    // class.
    if (message == WM_HSCROLL && LOWORD(wParam) == SB_THUMBTRACK) {
      if (onThumbTrack) {
        // The position travels in the high 16 bits, and the cast to short keeps its sign.
        onThumbTrack(static_cast<short>(HIWORD(wParam)));
      }
      if (CScrollBar* bar = GetScrollBar()) {
        // Windows does not move the thumb for good by itself: without setting the position it
        // would jump back once released.
        bar->SetScrollPos(static_cast<short>(HIWORD(wParam)));
      }
      return 0;
    }
    return CKvExcelTabCtrl::WindowProc(message, wParam, lParam);
  }
};

struct CLayoutControl::Window {
  CMyKvFlatTabCtrl tabs;
};

CLayoutControl::CLayoutControl(KvDocArx* doc) : m_pDoc(doc), m_pWindow(std::make_unique<Window>()) {}

CLayoutControl::~CLayoutControl() = default;

bool CLayoutControl::CreateTabs(const RECT& rect, CWnd* parent, bool scrollBar) {
  if (TabsExist() || parent == nullptr) {
    return false;
  }
  CMyKvFlatTabCtrl& tabs = m_pWindow->tabs;
  const DWORD style = WS_CHILD | kTabStyles | (scrollBar ? KV_TAB_HSCROLL : 0u);
  if (!tabs.Create(style, rect, parent, kTabId)) {
    return false;
  }
  // The frame must be recalculated for a changed edge style to take effect on an existing window.
  tabs.ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
  if (CScrollBar* bar = tabs.GetScrollBar()) {
    bar->SetScrollRange(0, kScrollRange, FALSE);
  }
  return true;
}

void CLayoutControl::MoveTabs(int left, int top, int right, int bottom) {
  if (TabsExist()) {
    // The parameters are edges, while MoveWindow wants a width and height: left 10 and right 210
    // give 200.
    m_pWindow->tabs.MoveWindow(left, top, right - left, bottom - top, TRUE);
  }
}

void CLayoutControl::SetShown(int shown) {
  // Stored even when there is no window yet, so the wanted state is not lost.
  m_nShown = shown;
  if (TabsExist()) {
    m_pWindow->tabs.ShowWindow(shown != 0 ? SW_SHOW : SW_HIDE);
  }
}

HWND CLayoutControl::GetSafeHwnd() const { return m_pWindow->tabs.GetSafeHwnd(); }

HWND CLayoutControl::GetScrollBarWindow() const {
  CScrollBar* bar = TabsExist() ? m_pWindow->tabs.GetScrollBar() : nullptr;
  return bar != nullptr ? bar->GetSafeHwnd() : nullptr;
}

void CLayoutControl::SetThumbTrack(std::function<void(int)> onThumbTrack) {
  m_pWindow->tabs.onThumbTrack = std::move(onThumbTrack);
}

int CLayoutControl::GetTabHeight() const { return TabsExist() ? m_pWindow->tabs.GetTabHeight() : 0; }

bool CLayoutControl::TabsExist() const { return ::IsWindow(m_pWindow->tabs.m_hWnd) != FALSE; }

void CLayoutControl::DeleteTabs() { m_pWindow->tabs.DeleteAllItems(); }

void CLayoutControl::InsertTab(int index, const CString& label, const CString& stored) {
  m_pWindow->tabs.InsertItem(index, label, stored);
}

void CLayoutControl::SelectTab(int index) {
  // GetTabCount is 0 without a window, so this range check also covers tabs that were never
  // created.
  if (index >= 0 && index < GetTabCount()) {
    m_pWindow->tabs.SetCurSel(index);
  }
}

int CLayoutControl::GetTabCount() const { return TabsExist() ? m_pWindow->tabs.GetItemCount() : 0; }

CString CLayoutControl::GetTabLabel(int index) const {
  return index >= 0 && index < GetTabCount() ? m_pWindow->tabs.GetItemLabel(index) : CString();
}

CString CLayoutControl::GetTabStoredText(int index) const {
  return index >= 0 && index < GetTabCount() ? m_pWindow->tabs.GetItemStoredText(index) : CString();
}

// Without a window the answer is -1, which cannot be confused with the first tab at 0.
int CLayoutControl::GetCurTab() const { return TabsExist() ? m_pWindow->tabs.GetCurSel() : -1; }

void CLayoutControl::ClickTab(int index) {
  CRect tab;
  // An index for which the tab control gives no rectangle is ignored.
  if (!TabsExist() || !m_pWindow->tabs.GetItemRect(index, &tab)) {
    return;
  }
  // A real click: the tab control tells its parent, which forwards the selection change.
  const CPoint at = tab.CenterPoint();
  // Both messages carry the tab's centre in the tab control's client coordinates, and being sent
  // rather than posted they are handled before ClickTab returns.
  m_pWindow->tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  m_pWindow->tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}
