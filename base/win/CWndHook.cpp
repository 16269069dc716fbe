// CWndHook: window-procedure hooks kept in a process-wide map (UI thread only).
#include "base/win/CWndHook.h"

#include "base/win/CGridCtrlEx.h"

#include <vector>

namespace {

const wchar_t kOldProcProperty[] = L"WndHock_OldProc";

WNDPROC CurrentProc(HWND hWnd) { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)); }

}  // namespace

CMap<HWND, HWND, CWndHook*, CWndHook*> CWndHook::m_wndMenuMap;

IMPLEMENT_DYNAMIC(CWndHook, CObject)

CWndHook::CWndHook(HWND hWnd) : m_hWnd(hWnd) {}

CWndHook::~CWndHook() { UnHook(); }

BOOL CWndHook::AddWndHook(CWndHook* hook) {
  if (!hook || !::IsWindow(hook->m_hWnd)) return FALSE;
  const HWND hWnd = hook->m_hWnd;
  if (GetWndHook(hWnd)) return TRUE;
  // A hook procedure left in the chain by an earlier hook (others subclassed over it) serves again.
  if (::GetPropW(hWnd, kOldProcProperty)) {
    m_wndMenuMap.SetAt(hWnd, hook);
    return TRUE;
  }
  const WNDPROC previous = CurrentProc(hWnd);
  if (!previous || !::SetPropW(hWnd, kOldProcProperty, reinterpret_cast<HANDLE>(previous))) return FALSE;
  if (!::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWndHook::WndProc))) {
    ::RemovePropW(hWnd, kOldProcProperty);
    return FALSE;
  }
  m_wndMenuMap.SetAt(hWnd, hook);
  return TRUE;
}

CWndHook* CWndHook::GetWndHook(HWND hWnd) {
  CWndHook* hook = nullptr;
  return m_wndMenuMap.Lookup(hWnd, hook) ? hook : nullptr;
}

void CWndHook::UnHook() {
  CWndHook* mapped = nullptr;
  if (m_wndMenuMap.Lookup(m_hWnd, mapped) && mapped == this)
    m_wndMenuMap.RemoveKey(m_hWnd);
  else if (mapped)
    return;  // not installed: the window's hook is another object
  const auto previous = reinterpret_cast<WNDPROC>(::GetPropW(m_hWnd, kOldProcProperty));
  if (!previous) return;
  // Restoring under a procedure installed later would cut that one out of the chain.
  if (CurrentProc(m_hWnd) != &CWndHook::WndProc) return;
  ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  ::RemovePropW(m_hWnd, kOldProcProperty);
}

void CWndHook::FreeAllMem() {
  std::vector<CWndHook*> hooks;
  for (POSITION pos = m_wndMenuMap.GetStartPosition(); pos;) {
    HWND hWnd = nullptr;
    CWndHook* hook = nullptr;
    m_wndMenuMap.GetNextAssoc(pos, hWnd, hook);
    hooks.push_back(hook);
  }
  for (CWndHook* hook : hooks) delete hook;
  m_wndMenuMap.RemoveAll();
}

LRESULT CALLBACK CWndHook::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto previous = reinterpret_cast<WNDPROC>(::GetPropW(hWnd, kOldProcProperty));
  if (CWndHook* hook = GetWndHook(hWnd)) {
    MSG msg{hWnd, message, wParam, lParam, 0, {0, 0}};
    BOOL continueFlag = TRUE;
    const LRESULT result = hook->CallWndProc(&msg, continueFlag);
    if (!continueFlag) return result;
    if (message == WM_NCDESTROY) hook->OnNcDestroy();
  }
  if (message == WM_NCDESTROY) ::RemovePropW(hWnd, kOldProcProperty);
  return previous ? ::CallWindowProcW(previous, hWnd, message, wParam, lParam)
                  : ::DefWindowProcW(hWnd, message, wParam, lParam);
}

LRESULT CWndHook::CallWndProc(MSG*, BOOL& continueFlag) {
  continueFlag = TRUE;
  return 0;
}

void CWndHook::OnNcDestroy() { delete this; }

// --- CGridCtrlExWndHook

IMPLEMENT_DYNAMIC(CGridCtrlExWndHook, CWndHook)

CGridCtrlExWndHook::CGridCtrlExWndHook(HWND hWnd, CGridCtrlEx* grid) : CWndHook(hWnd), m_pGrid(grid) {}

CGridCtrlExWndHook::~CGridCtrlExWndHook() = default;

LRESULT CGridCtrlExWndHook::CallWndProc(MSG* msg, BOOL& continueFlag) {
  continueFlag = TRUE;
  return m_pGrid ? m_pGrid->ParentWndWndProc(msg, continueFlag) : 0;
}
