// The view window's Windows half: its message map, the window's timers, creation of the tooltip
// window and the relaying of messages to it.
#include "drawing/document/CPPToolTip.h"
#include "drawing/document/KvViewArx.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

#include "afx/win/afxwin.h"

#include <windows.h>

IMPLEMENT_DYNCREATE(KvViewArx, KvViewBase)

BEGIN_MESSAGE_MAP(KvViewArx, KvViewBase)
ON_WM_CREATE()
ON_WM_NCDESTROY()
ON_WM_SIZE()
ON_WM_TIMER()
ON_MESSAGE(KvViewArx::kOpenFileCompleteMessage, ExecuteThreadedTasking_OpenFileComplete)
END_MESSAGE_MAP()

void KvViewArx::StartTimer(std::uintptr_t id, std::uint32_t ms) {
  m_timers[id] = ms;
  if (m_hWnd != nullptr) {
    ::SetTimer(m_hWnd, id, ms, nullptr);
  }
}

void KvViewArx::StopTimer(std::uintptr_t id) {
  m_timers.erase(id);
  if (m_hWnd != nullptr) {
    ::KillTimer(m_hWnd, id);
  }
}

int KvViewArx::OnCreate(LPCREATESTRUCT cs) {
  if (KvViewBase::OnCreate(cs) == -1) {
    return -1;
  }
  m_pToolTip->CreateTipWindow(this, true);
  // Timers asked for before the window existed start now.
  for (const auto& [id, ms] : m_timers) {
    ::SetTimer(m_hWnd, id, ms, nullptr);
  }
  return 0;
}

void KvViewArx::OnSize(UINT type, int cx, int cy) {
  Default();
  OnSizeImp(type, cx, cy);
}

void KvViewArx::OnTimer(UINT_PTR id) {
  bool runDefault = true;
  try {
    runDefault = OnTimerImp(id);
  } catch (...) {
    ::OutputDebugStringW(L"Tarvo异常修复,KvViewArx::OnTimer");
  }
  if (runDefault) {
    Default();
  }
}

LRESULT KvViewArx::ExecuteThreadedTasking_OpenFileComplete(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (KvSystemEventManager* events = Kv::SystemEventManager()) {
    events->FireOcxOpenDwgFile(GetDocBase());
  }
  return 0;
}

BOOL KvViewArx::PreTranslateMessage(MSG* msg) {
  m_pToolTip->RelayOwnerMessage(msg);
  return KvViewBase::PreTranslateMessage(msg);
}
