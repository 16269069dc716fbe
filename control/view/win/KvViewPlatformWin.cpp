// The view tools' platform calls on Windows.
#include "control/view/KvViewPlatform_p.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvViewBase.h"

#include "afx/core/afxdc.h"

#include <objidl.h>  // PROPID and IStream, which <gdiplus.h> needs
#include <windows.h>

#include <gdiplus.h>

#include <vector>

namespace KvViewPlatform {

namespace {
// Gives the view tools their key state, mouse queue, timer, painting and DC calls in Win32 terms.
// Most calls start from ViewWindow, which finds a document's window through its view and yields
// null when either is absent. SetViewTimer and RouteTimer form a pair: the timer is set on the
// view window, and its ticks come back through the callback into the document's message manager.
constexpr UINT kIdleUpdateCmdUi = 0x0363;

//! The view window's timers of the view tools reach the document's message routing as view
//! messages (the view window itself hands on only mouse and key input).
void CALLBACK RouteTimer(HWND window, UINT message, UINT_PTR id, DWORD time) {
  // The documents are listed anew on each tick and matched by window, so no document pointer is
  // kept with the timer.
  std::vector<KvDocBase*> docs;
  KvDocBase::GetAllDocs(docs);
  for (KvDocBase* doc : docs) {
    if (ViewWindow(doc) == window && doc->GetMessageManager() != nullptr) {
      MSG msg{};
      msg.hwnd = window;
      msg.message = message;
      msg.wParam = id;
      msg.time = time;
      doc->GetMessageManager()->ViewMsg(&msg);
      return;
    }
  }
}

// Returning TRUE keeps the enumeration going to the next window.
BOOL CALLBACK UpdateOne(HWND child, LPARAM) {
  ::SendMessageW(child, kIdleUpdateCmdUi, TRUE, 0);
  return TRUE;
}
}  // namespace

// The high bit of the SHORT means pressed, hence the test for a negative value. The state belongs
// to the last message this thread took from its queue, not to the present instant.
bool IsShiftDown() { return ::GetKeyState(VK_SHIFT) < 0; }

bool IsCtrlDown() { return ::GetKeyState(VK_CONTROL) < 0; }

void RemovePendingMouseMoves() {
  MSG msg;
  // The null window takes in moves for any window of the calling thread, not just the view.
  while (::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
  }
}

bool IsMouseMovePending() {
  MSG msg;
  return ::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE) != FALSE;
}

void UpdateDescendantsUi(HWND window) {
  if (window != nullptr && ::IsWindow(window)) {
    // EnumChildWindows walks every descendant, not only the direct children.
    ::EnumChildWindows(window, UpdateOne, 0);
  }
}

bool IsWindowHandle(HWND window) { return window != nullptr && ::IsWindow(window); }

HWND ViewWindow(KvDocBase* doc) {
  KvViewBase* view = doc != nullptr ? doc->GetView() : nullptr;
  return view != nullptr ? view->GetViewWnd() : nullptr;
}

bool IsViewVisible(KvDocBase* doc) {
  HWND window = ViewWindow(doc);
  // IsWindowVisible also needs every parent to be visible, but a view merely covered by other
  // windows still counts.
  return window != nullptr && ::IsWindow(window) && ::IsWindowVisible(window);
}

bool HasViewWindow(KvDocBase* doc) {
  HWND window = ViewWindow(doc);
  return window != nullptr && ::IsWindow(window);
}

bool SetViewTimer(KvDocBase* doc, unsigned id, unsigned periodMs) {
  HWND window = ViewWindow(doc);
  // Setting an id already in use on this window replaces that timer and restarts its period.
  return window != nullptr && ::IsWindow(window) && ::SetTimer(window, id, periodMs, RouteTimer) != 0;
}

void KillViewTimer(KvDocBase* doc, unsigned id) {
  if (HWND window = ViewWindow(doc)) {
    ::KillTimer(window, id);
  }
}

// Needs GDI+ to be started already. The top byte of `argb` is the opacity, so 0x80FF0000 is a
// half-transparent red.
void FillTranslucentRect(HDC dc, const RECT& rect, std::uint32_t argb) {
  RECT clip{};
  RECT shown{};
  // Only the part inside the clip box is filled: a rectangle 0,0 to 1000,1000 with a clip box
  // 200,100 to 500,300 is filled at 200,100 with 300 x 200. No overlap means nothing to draw.
  if (dc == nullptr || ::GetClipBox(dc, &clip) == ERROR || !::IntersectRect(&shown, &rect, &clip)) {
    return;
  }
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics.SetPageUnit(Gdiplus::UnitPixel);
  Gdiplus::SolidBrush brush{Gdiplus::Color(static_cast<Gdiplus::ARGB>(argb))};
  graphics.FillRectangle(&brush, static_cast<INT>(shown.left), static_cast<INT>(shown.top),
                         static_cast<INT>(shown.right - shown.left), static_cast<INT>(shown.bottom - shown.top));
}

ViewClientDc::ViewClientDc(KvDocBase* doc) : m_hWnd(ViewWindow(doc)) {
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
    m_hDc = ::GetDC(m_hWnd);
  }
  if (m_hDc != nullptr) {
    m_pDc = new CDC;
    m_pDc->Attach(m_hDc);
  }
}

ViewClientDc::~ViewClientDc() {
  if (m_pDc != nullptr) {
    // Detached first, because the CDC destructor would delete the handle, while a DC from GetDC
    // has to be given back with ReleaseDC.
    m_pDc->Detach();
    delete m_pDc;
  }
  if (m_hDc != nullptr) {
    ::ReleaseDC(m_hWnd, m_hDc);
  }
}

}  // namespace KvViewPlatform
