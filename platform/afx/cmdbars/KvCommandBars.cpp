// The command bars of one owner: bars and dock bars, layout, the owner's messages, popup tracking.
#include "afx/cmdbars/KvCommandBars.h"

#include "afx/cmdbars/KvDockBar.h"
#include "afx/cmdbars/KvPopupBar.h"

#include "afx/win/afxmenu.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(KvCommandBars, CCmdTarget)

KvCommandBars::KvCommandBars() = default;

KvCommandBars::~KvCommandBars() { RemoveAll(); }

void KvCommandBars::SetSite(CWnd* frame) {
  m_site = frame;
  m_shortcuts.SetSite(frame);
  AFX_CMDHANDLERINFO info{nullptr};
  m_customizeHandled = frame && frame->OnCmdMsg(KV_ID_CUSTOMIZE, CN_COMMAND, nullptr, &info);
}

void KvCommandBars::EnableDocking() {
  if (m_site == nullptr || m_site->m_hWnd == nullptr) return;
  for (int side = 0; side < 4; ++side) {
    if (m_dockBars[side]) continue;
    auto dock = std::make_unique<KvDockBar>(side);
    if (dock->CreateDockBar(m_site)) m_dockBars[side] = std::move(dock);
  }
}

KvDockBar* KvCommandBars::GetDockBar(int side) const {
  if (side < 0 || side > 3) return nullptr;
  return m_dockBars[side].get();
}

KvDockBar* KvCommandBars::DockBarOf(const KvCommandBar* bar) const {
  for (const auto& dock : m_dockBars) {
    if (dock && dock->Contains(bar)) return dock.get();
  }
  return nullptr;
}

CKvToolBar* KvCommandBars::CreateBar(CRuntimeClass* cls, PCXSTR caption, int side) {
  if (side < 0 || side > 3) return nullptr;
  EnableDocking();
  KvDockBar* dock = GetDockBar(side);
  CObject* object = cls ? cls->CreateObject() : nullptr;
  if (dock == nullptr || object == nullptr || !object->IsKindOf(RUNTIME_CLASS(CKvToolBar))) {
    delete object;
    return nullptr;
  }
  auto* bar = static_cast<CKvToolBar*>(object);
  bar->SetCommandBars(this);
  bar->SetTitle(caption);
  bar->SetHorizontal(dock->IsHorizontal());
  if (!bar->CreateToolBar(dock)) {
    bar->InternalRelease();
    return nullptr;
  }
  return bar;
}

CKvToolBar* KvCommandBars::Add(PCXSTR caption, int side, CRuntimeClass* cls) {
  CKvToolBar* bar = CreateBar(cls, caption, side);
  if (bar == nullptr) return nullptr;
  m_bars.push_back(bar);
  GetDockBar(side)->Dock(bar, nullptr, true);
  bar->SetVisible(TRUE);
  return bar;
}

KvMenuBar* KvCommandBars::SetMenu(PCXSTR caption, UINT idMenu) {
  if (m_menuBar) {
    DetachBar(m_menuBar);
    m_menuBar->InternalRelease();
    m_menuBar = nullptr;
  }
  CRuntimeClass* cls = m_menuBarClass ? m_menuBarClass : RUNTIME_CLASS(KvMenuBar);
  if (!cls->IsDerivedFrom(RUNTIME_CLASS(KvMenuBar))) return nullptr;
  CKvToolBar* bar = CreateBar(cls, caption, KV_BAR_TOP);
  if (bar == nullptr) return nullptr;
  m_menuBar = static_cast<KvMenuBar*>(bar);
  GetDockBar(KV_BAR_TOP)->InsertRow(m_menuBar, 0);
  CMenu menu;
  if (menu.LoadMenu(idMenu)) m_menuBar->LoadMenu(&menu);
  m_menuBar->SetVisible(TRUE);
  return m_menuBar;
}

CKvToolBar* KvCommandBars::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_bars[static_cast<size_t>(index)];
}

CKvToolBar* KvCommandBars::GetToolBar(UINT barId) const {
  for (CKvToolBar* bar : m_bars) {
    if (bar->GetBarID() == barId) return bar;
  }
  return nullptr;
}

void KvCommandBars::DetachBar(KvCommandBar* bar) {
  bar->SetVisible(FALSE);
  if (CWnd* frame = FloatFrameOf(bar); frame && frame->m_hWnd) frame->ShowWindow(SW_HIDE);
  if (KvDockBar* dock = DockBarOf(bar)) dock->Remove(bar);
  if (bar->m_hWnd) bar->DestroyWindow();
}

void KvCommandBars::Remove(CKvToolBar* bar) {
  const auto it = std::find(m_bars.begin(), m_bars.end(), bar);
  if (it == m_bars.end()) return;
  m_bars.erase(it);
  DetachBar(bar);
  EndFloating(bar);
  bar->InternalRelease();
}

void KvCommandBars::RemoveAll() {
  while (!m_bars.empty()) Remove(m_bars.back());
  if (m_menuBar) {
    DetachBar(m_menuBar);
    EndFloating(m_menuBar);
    m_menuBar->InternalRelease();
    m_menuBar = nullptr;
  }
}

void KvCommandBars::DockCommandBar(CKvToolBar* bar, LPCRECT rect, KvDockBar* dockBar) {
  if (bar == nullptr || dockBar == nullptr) return;
  if (KvDockBar* from = DockBarOf(bar); from && from != dockBar) from->Remove(bar);
  dockBar->Dock(bar, rect);
  EndFloating(bar);
}

// --- Floating bars.

CWnd* KvCommandBars::FloatFrameOf(const KvCommandBar* bar) const {
  for (const FloatFrame& f : m_floating) {
    if (f.bar == bar) return f.frame.get();
  }
  return nullptr;
}

void KvCommandBars::EndFloating(const KvCommandBar* bar) {
  for (auto it = m_floating.begin(); it != m_floating.end(); ++it) {
    if (it->bar != bar) continue;
    std::unique_ptr<CWnd> frame = std::move(it->frame);
    m_floating.erase(it);
    if (frame->m_hWnd) frame->DestroyWindow();  // the bar has left it already (or goes with it)
    return;
  }
}

BOOL KvCommandBars::FloatCommandBar(CKvToolBar* bar, CPoint screen) {
  if (bar == nullptr || !(bar->GetDockingFlags() & KV_FLAG_FLOATING) || m_site == nullptr) return FALSE;
  CWnd* frame = FloatFrameOf(bar);
  if (frame == nullptr) {
    auto created = std::make_unique<CWnd>();
    PCXSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, afx::W(reinterpret_cast<PCXSTR>(IDC_ARROW))));
    CWnd* top = m_site->GetTopLevelParent();
    if (!created->CreateEx(WS_EX_TOOLWINDOW, cls, bar->GetTitle(), WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN, 0, 0, 0, 0,
                           top ? top->m_hWnd : nullptr, nullptr)) {
      return FALSE;
    }
    frame = created.get();
    m_floating.push_back({bar, std::move(created)});
  }
  if (KvDockBar* from = DockBarOf(bar)) from->Remove(bar);
  bar->SetPosition(KV_BAR_FLOATING);
  bar->SetHorizontal(true);
  bar->SetParent(frame);
  const CSize size = bar->CalcSize(true);
  RECT outer{0, 0, size.cx, size.cy};
  ::AdjustWindowRectEx(&outer, static_cast<DWORD>(frame->GetStyle()), FALSE, static_cast<DWORD>(frame->GetExStyle()));
  frame->SetWindowPos(nullptr, screen.x, screen.y, outer.right - outer.left, outer.bottom - outer.top,
                      SWP_NOZORDER | SWP_NOACTIVATE);
  bar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  bar->LayoutControls();
  frame->ShowWindow(bar->IsVisible() ? SW_SHOWNA : SW_HIDE);
  return TRUE;
}

KvDockBar* KvCommandBars::DockBarAt(CPoint screen) const {
  for (const auto& dock : m_dockBars) {
    if (!dock || !dock->m_hWnd) continue;
    CRect r;
    dock->GetWindowRect(&r);
    r.InflateRect(8, 8);
    if (r.PtInRect(screen)) return dock.get();
  }
  return nullptr;
}

void KvCommandBars::EndDrag(CKvToolBar* bar, CPoint screen) {
  static const DWORD kSideFlags[4] = {KV_FLAG_ALIGN_TOP, KV_FLAG_ALIGN_BOTTOM, KV_FLAG_ALIGN_LEFT, KV_FLAG_ALIGN_RIGHT};
  KvDockBar* dock = DockBarAt(screen);
  if (dock && (bar->GetDockingFlags() & kSideFlags[dock->GetSide()])) {
    const CRect at(screen, CSize(1, 1));
    DockCommandBar(bar, &at, dock);
  } else if (!FloatCommandBar(bar, screen)) {
    return;
  }
  RecalcFrameLayout();
}

void KvCommandBars::RecalcFrameLayout() {
  if (m_site == nullptr || m_site->m_hWnd == nullptr) return;
  CRect client;
  m_site->GetClientRect(&client);
  m_site->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

void KvCommandBars::RedrawCommandBars() {
  for (CKvToolBar* bar : m_bars) {
    if (bar->m_hWnd) bar->Invalidate();
  }
  if (m_menuBar && m_menuBar->m_hWnd) m_menuBar->Invalidate();
}

void KvCommandBars::UpdateCommandBars(BOOL disableIfNoHandler) {
  for (CKvToolBar* bar : m_bars) {
    if (bar->IsVisible()) bar->UpdateControls(m_site, disableIfNoHandler);
  }
}

BOOL KvCommandBars::PreTranslateFrameMessage(MSG* msg) {
  if (msg == nullptr || m_site == nullptr || m_site->m_hWnd == nullptr) return FALSE;
  if (msg->hwnd != m_site->m_hWnd && !::IsChild(m_site->m_hWnd, msg->hwnd)) return FALSE;
  if (m_shortcuts.TranslateAccelerator(msg)) return TRUE;
  if (m_menuBar && m_menuBar->IsVisible() && msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F10) {
    m_menuBar->OpenPopup(0);
    return TRUE;
  }
  if (m_menuBar && m_menuBar->IsVisible() && msg->message == WM_SYSCHAR) {
    // Alt + a top-level mnemonic opens that popup.
    KvControls* controls = m_menuBar->GetControls();
    const CString key = CString(static_cast<XCHAR>(msg->wParam)).MakeUpper();
    for (int i = 0; i < controls->GetCount(); ++i) {
      const CString caption = controls->GetAt(i)->GetCaption();
      const int amp = caption.Find(u'&');
      if (amp < 0 || amp + 1 >= caption.GetLength()) continue;
      if (caption.Mid(amp + 1, 1).MakeUpper() == key) {
        m_menuBar->OpenPopup(i);
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL KvCommandBars::OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
  switch (message) {
    case WM_IDLEUPDATECMDUI:
      UpdateCommandBars(static_cast<BOOL>(wParam));
      return FALSE;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      RedrawCommandBars();
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU && m_menuBar && m_menuBar->IsVisible()) {
        m_menuBar->OpenPopup(0);
        if (result) *result = 0;
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void KvCommandBars::ShowContextMenu(CPoint screen) {
  if (!m_options.bToolbarsContextMenu || m_site == nullptr) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (int i = 0; i < GetCount(); ++i) {
    const UINT state = GetAt(i)->IsVisible() ? MF_CHECKED : MF_UNCHECKED;
    menu.AppendMenu(MF_STRING | state, KV_ID_TOOLBAR_FIRST + static_cast<UINT>(i), GetAt(i)->GetTitle());
  }
  if (m_customization) {
    CString text;
    if (!text.LoadString(KV_IDS_CUSTOMIZE_MENU)) text = u"自定义(&C)...";
    if (GetCount() > 0) menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | (m_customizeHandled ? MF_ENABLED : MF_GRAYED), KV_ID_CUSTOMIZE, text);
  }
  const int chosen = TrackPopupMenu(&menu, TPM_RETURNCMD | TPM_NONOTIFY, screen.x, screen.y, m_site);
  if (chosen == KV_ID_CUSTOMIZE) {
    m_site->SendMessage(WM_COMMAND, MAKEWPARAM(KV_ID_CUSTOMIZE, 0), 0);
    return;
  }
  CKvToolBar* bar = chosen >= KV_ID_TOOLBAR_FIRST ? GetAt(chosen - KV_ID_TOOLBAR_FIRST) : nullptr;
  if (bar == nullptr) return;
  bar->SetVisible(!bar->IsVisible());
  RecalcFrameLayout();
}

// --- Popup tracking.

namespace {

// The deepest open popup of the tracking: keys go to it.
KvPopupBar* Deepest(KvPopupBar* root) {
  KvPopupBar* bar = root;
  while (bar->GetOpenChild()) bar = bar->GetOpenChild();
  return bar;
}

bool IsButtonDown(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
         message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN;
}

// Keyboard and clicks outside during tracking; TRUE when the message was used up.
bool FilterTrackingMessage(KvPopupBar* root, const MSG& msg) {
  if (IsButtonDown(msg.message)) {
    if (KvTrackingState::GetThreadState()->IsPopupWindow(msg.hwnd)) return false;
    root->OnTrackLost();  // a click outside ends the tracking and is not passed on
    return true;
  }
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    KvPopupBar* bar = Deepest(root);
    switch (msg.wParam) {
      case VK_ESCAPE:
      case VK_LEFT:
        if (bar == root && msg.wParam == VK_LEFT) break;
        bar->OnTrackLost();
        break;
      case VK_MENU:
      case VK_F10:
        root->OnTrackLost();
        break;
      case VK_DOWN:
        bar->MoveHot(1);
        break;
      case VK_UP:
        bar->MoveHot(-1);
        break;
      case VK_RIGHT:
        if (bar->GetHot() && bar->GetHot()->GetType() == KV_CONTROL_POPUP) bar->OpenSubPopup(bar->GetHot());
        break;
      case VK_RETURN:
        if (bar->GetHot()) bar->ExecuteControl(bar->GetHot());
        break;
      default:
        break;
    }
    return true;
  }
  return msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
}

}  // namespace

UINT KvCommandBars::TrackPopupBar(KvPopupBar* popup) {
  const HWND receiver = popup->GetReceiver() ? popup->GetReceiver()->m_hWnd : nullptr;
  while (popup->IsOpen()) {
    if (receiver && !::IsWindow(receiver)) {  // the window the choice was for is gone
      popup->OnTrackLost();
      break;
    }
    MSG msg;
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      popup->OnTrackLost();
      if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the loops outside
      break;
    }
    if (FilterTrackingMessage(popup, msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return popup->GetResult();
}

int KvCommandBars::TrackPopupMenu(CMenu* menu, UINT flags, int x, int y, CWnd* owner, LPCRECT, CWnd* cmdReceiver) {
  if (menu == nullptr || menu->m_hMenu == nullptr) return 0;
  if (owner == nullptr) owner = m_site;
  CWnd* receiver = cmdReceiver ? cmdReceiver : owner;
  if (!(flags & TPM_NONOTIFY) && owner) {
    owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu->m_hMenu), 0);
  }
  KvPopupBar popup;
  popup.SetCommandBars(this);
  popup.LoadMenuItems(menu);
  if (popup.GetControls()->GetCount() == 0) return 0;
  const CSize size = popup.CalcSize(false);
  if (flags & TPM_RIGHTALIGN) x -= size.cx;
  if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
  if (flags & TPM_BOTTOMALIGN) y -= size.cy;
  if (!popup.Popup(x, y, owner, receiver)) return 0;
  const UINT chosen = TrackPopupBar(&popup);
  if (flags & TPM_RETURNCMD) return static_cast<int>(chosen);
  if (chosen != 0 && receiver && receiver->m_hWnd) receiver->PostMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return chosen != 0;
}
