// The window steps of a control's panels: window rectangles and the command line's bar.
#include "control/window/KvControlShell.h"

#include "control/api/COcxDlg.h"
#include "control/window/CCmdChildDlg.h"
#include "control/window/KvSplitterWnd.h"

#include "afx/cmdbars/KvCommandBars.h"
#include "afx/win/afxwin.h"

RECT KvControlShell::ScreenRectOf(HWND wnd) {
  RECT r{0, 0, 0, 0};
  if (wnd != nullptr && ::IsWindow(wnd)) {
    ::GetWindowRect(wnd, &r);
  }
  return r;
}

bool KvControlShell::IsActiveWindow(HWND wnd) { return wnd != nullptr && ::GetActiveWindow() == wnd; }

void KvControlShell::MoveScreenWindow(HWND wnd, const RECT& rect) {
  if (wnd == nullptr || !::IsWindow(wnd)) {
    return;
  }
  RECT r = rect;
  if ((::GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD) != 0) {
    ::MapWindowPoints(nullptr, ::GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
  }
  ::MoveWindow(wnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void KvControlShell::CreateCommandSplitter(CWnd* parent) {
  m_pSplitter = std::make_unique<CCmdWindowSplitterWnd>(*this);
  if (m_pSplitter->CreateSplitter(parent)) {
    m_pCommandLine->SetSplitterWindow(CWnd::FromHandle(m_pSplitter->GetSafeHwnd()));
  }
}

bool KvControlShell::SaveBarState(const CString& profileName) {
  KvCommandBars* bars = m_control.GetCommandBars();
  if (bars == nullptr) {
    return false;
  }
  bars->SaveOptions(profileName.GetString());
  bars->SaveBarState(profileName.GetString());
  bars->GetShortcutManager()->SaveShortcuts(profileName.GetString());
  return true;
}

bool KvControlShell::LoadBarState(const CString& profileName) {
  KvCommandBars* bars = m_control.GetCommandBars();
  if (bars == nullptr) {
    return false;
  }
  bars->LoadOptions(profileName.GetString());
  bars->LoadBarState(profileName.GetString());
  bars->GetShortcutManager()->LoadShortcuts(profileName.GetString());
  return true;
}
