// Popup bars (tracked menus and drop-downs) and the thread's list of open ones.
#include "afx/cmdbars/KvPopupBar.h"

#include "afx/cmdbars/KvCommandBars.h"
#include "afx/cmdbars/KvImageManager.h"

#include "afx/win/afxmenu.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(KvPopupBar, KvCommandBar)

BEGIN_MESSAGE_MAP(KvPopupBar, KvCommandBar)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

constexpr int kItemHeight = 22;
constexpr int kIconColumn = 26;

}  // namespace

KvPopupBar::KvPopupBar() {
  m_dockFlags = 0;
  m_horizontal = false;
}

KvPopupBar::~KvPopupBar() {
  if (IsOpen()) OnTrackLost();
}

void KvPopupBar::LoadMenuItems(CMenu* menu) {
  m_controls.RemoveAll();
  if (menu == nullptr || menu->m_hMenu == nullptr) return;
  bool group = false;
  const int count = static_cast<int>(menu->GetMenuItemCount());
  for (int i = 0; i < count; ++i) {
    const UINT state = menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      group = true;
      continue;
    }
    CString text;
    menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    HMENU sub = ::GetSubMenu(menu->m_hMenu, i);
    KvControl* c = nullptr;
    if (sub != nullptr) {
      c = m_controls.Add(KV_CONTROL_POPUP, 0, text);
      c->GetDropDown()->SetCommandBars(m_pCommandBars);
      c->GetDropDown()->LoadMenuItems(CMenu::FromHandle(sub));
    } else {
      c = m_controls.Add(KV_CONTROL_BUTTON, menu->GetMenuItemID(i), text);
      c->SetChecked((state & MF_CHECKED) != 0);
    }
    c->SetStyle(KV_BUTTON_ICON_AND_CAPTION);
    c->SetEnabled((state & (MF_GRAYED | MF_DISABLED)) == 0);
    c->SetBeginGroup(group);
    group = false;
  }
}

CSize KvPopupBar::ControlSize(HDC dc, const KvControl& control) const {
  CString caption = control.GetCaption();
  caption.Replace(u"\t", u"    ");
  const CSize text = kvbars::TextExtent(dc, caption);
  return CSize(kItemHeight, kIconColumn + text.cx + 40);
}

void KvPopupBar::DrawControl(HDC dc, const KvControl& c) {
  const CRect r = c.GetRect();
  if (&c == m_hot && c.GetEnabled()) {
    ::SetBkColor(dc, KvPaintManager::HotFill());
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  }
  if (HICON h = KvImageManager::GetInstance()->GetIcon(c.GetID(), 16)) {
    const int y = r.top + (r.Height() - 16) / 2;
    if (c.GetEnabled()) {
      ::DrawIconEx(dc, r.left + 4, y, h, 16, 16, 0, nullptr, DI_NORMAL);
    } else {
      ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(h), 0, r.left + 4, y, 16, 16,
                   DST_ICON | DSS_DISABLED);
    }
  } else if (c.GetChecked()) {
    CRect box(r.left + 5, r.top + 4, r.left + 19, r.bottom - 4);
    ::DrawFrameControl(dc, &box, DFC_MENU, DFCS_MENUCHECK);
  }
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, KvPaintManager::TextColor(c.GetEnabled()));
  const CString caption = c.GetCaption();
  const int tab = caption.Find(u'\t');
  CRect tr(r.left + kIconColumn, r.top, r.right - 16, r.bottom);
  const CString left = tab >= 0 ? caption.Left(tab) : caption;
  ::DrawTextW(dc, afx::W(left), left.GetLength(), &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (tab >= 0) {
    const CString keys = caption.Mid(tab + 1);
    ::DrawTextW(dc, afx::W(keys), keys.GetLength(), &tr, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
  }
  if (c.GetType() == KV_CONTROL_POPUP) {
    CRect arrow(r.right - 14, r.top + 5, r.right - 4, r.bottom - 5);
    ::DrawTextW(dc, L"\u203A", 1, &arrow, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
}

COLORREF KvPopupBar::Background() const { return KvPaintManager::PopupBackground(); }

BOOL KvPopupBar::Popup(int x, int y, CWnd* owner, CWnd* receiver, KvPopupBar* parentPopup) {
  if (IsOpen()) OnTrackLost();
  m_owner = owner;
  m_receiver = receiver ? receiver : owner;
  m_parentPopup = parentPopup;
  m_result = 0;
  m_hot = nullptr;
  m_pressed = nullptr;
  if (m_receiver) UpdateControls(m_receiver, FALSE);
  CWnd* top = owner ? owner->GetTopLevelParent() : nullptr;
  if (!CreateBarWindow(top, WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW | WS_EX_TOPMOST)) return FALSE;
  const CSize size = CalcSize(false);
  const int cx = size.cx + 2, cy = size.cy + 2;  // the border
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  ::GetMonitorInfoW(::MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST), &mi);
  if (x + cx > mi.rcWork.right) x = std::max<int>(mi.rcWork.left, x - cx);
  if (y + cy > mi.rcWork.bottom) y = std::max<int>(mi.rcWork.top, y - cy);
  SetWindowPos(&CWnd::wndTopMost, x, y, cx, cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  LayoutControls();
  KvTrackingState::GetThreadState()->Add(this);
  return TRUE;
}

void KvPopupBar::OnTrackLost() {
  if (m_openChild) m_openChild->OnTrackLost();
  KvTrackingState::GetThreadState()->Remove(this);
  if (m_parentPopup && m_parentPopup->m_openChild == this) m_parentPopup->m_openChild = nullptr;
  m_hot = nullptr;
  m_pressed = nullptr;
  if (m_hWnd) DestroyWindow();
}

KvPopupBar* KvPopupBar::Root() {
  KvPopupBar* bar = this;
  while (bar->m_parentPopup) bar = bar->m_parentPopup;
  return bar;
}

void KvPopupBar::ExecuteControl(KvControl* control) {
  if (control == nullptr || !control->GetEnabled()) return;
  if (control->GetType() == KV_CONTROL_POPUP) {
    OpenSubPopup(control);
    return;
  }
  if (control->GetType() != KV_CONTROL_BUTTON) return;
  KvPopupBar* root = Root();
  root->m_result = control->GetID();
  root->OnTrackLost();
}

void KvPopupBar::OpenSubPopup(KvControl* control) {
  KvPopupBar* sub = control ? control->GetDropDown() : nullptr;
  if (sub == nullptr || sub == m_openChild) return;
  if (m_openChild) m_openChild->OnTrackLost();
  CRect r = control->GetRect();
  ClientToScreen(&r);
  if (sub->Popup(r.right, r.top, m_owner, m_receiver, this)) m_openChild = sub;
}

void KvPopupBar::MoveHot(int delta) {
  const int count = m_controls.GetCount();
  if (count == 0) return;
  int index = m_hot ? m_controls.IndexOf(m_hot) : (delta > 0 ? -1 : count);
  for (int step = 0; step < count; ++step) {
    index = (index + delta + count) % count;
    KvControl* c = m_controls.GetAt(index);
    if (c->IsVisible() && c->GetEnabled()) {
      m_hot = c;
      Invalidate(FALSE);
      return;
    }
  }
}

void KvPopupBar::OnMouseMove(UINT flags, CPoint point) {
  KvCommandBar::OnMouseMove(flags, point);
  if (m_hot && m_hot->GetType() == KV_CONTROL_POPUP) {
    OpenSubPopup(m_hot);
  } else if (m_hot && m_openChild) {
    m_openChild->OnTrackLost();
  }
}

// --- KvTrackingState.

KvTrackingState* KvTrackingState::GetThreadState() {
  static thread_local KvTrackingState state;
  return &state;
}

KvPopupBar* KvTrackingState::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_popups[static_cast<size_t>(index)];
}

void KvTrackingState::Remove(KvPopupBar* bar) { std::erase(m_popups, bar); }

void KvTrackingState::CloseAll() {
  while (!m_popups.empty()) {
    KvPopupBar* first = m_popups.front();
    first->OnTrackLost();
    std::erase(m_popups, first);  // a bar that failed to leave must not stall the loop
  }
}

BOOL KvTrackingState::IsPopupWindow(HWND hWnd) const {
  for (KvPopupBar* bar : m_popups) {
    if (bar->m_hWnd == hWnd) return TRUE;
  }
  return FALSE;
}
