// The view's window, a window of the class layer: painting through the display update, input routed
// to the document's message manager, the document's cursor.
#include "kernel/core/IKernel.h"
#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvViewBase.h"

#include "afx/core/afxdc.h"
#include "afx/win/afxwin.h"

#include <windows.h>

namespace {

// Connects a CWnd-based view window to its document. Painting goes from the window messages to the
// document's current display, while mouse, keyboard and cursor messages are rebuilt as an MSG and
// handed to its message manager. The document can be gone while the window still receives
// messages, so it is checked with IsLiveDoc before its tables or manager are touched. Without a
// live document the handlers still answer Windows, but draw and route nothing.
KvDisplay* CurrentDisplay(KvDocBase* doc) {
  if (doc == nullptr || !KvDocBase::IsLiveDoc(doc) || doc->GetDisplayTable() == nullptr) {
    return nullptr;
  }
  return doc->GetDisplayTable()->GetCurDisplayData();
}

// Returns the manager's answer, or 0 if there is nobody to ask, which OnSetCursor reads as "not
// handled".
long Route(KvDocBase* doc, HWND wnd, UINT message, WPARAM wp, LPARAM lp) {
  if (doc == nullptr || !KvDocBase::IsLiveDoc(doc) || doc->GetMessageManager() == nullptr) {
    return 0;
  }
  MSG msg{};
  msg.hwnd = wnd;
  msg.message = message;
  msg.wParam = wp;
  msg.lParam = lp;
  // A window procedure receives neither time nor position, so both are taken from the message last
  // retrieved by this thread.
  msg.time = static_cast<DWORD>(::GetMessageTime());
  const DWORD pos = ::GetMessagePos();
  // The cast to short keeps the sign, as monitors left of or above the primary one have negative
  // coordinates: a low word of 65526 means -10.
  msg.pt.x = static_cast<short>(LOWORD(pos));
  msg.pt.y = static_cast<short>(HIWORD(pos));
  return doc->GetMessageManager()->ViewMsg(&msg);
}

bool IsViewInput(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      return true;
    default:
      return false;
  }
}

}  // namespace

IMPLEMENT_DYNCREATE(KvViewBase, CWnd)

BEGIN_MESSAGE_MAP(KvViewBase, CWnd)
ON_WM_CREATE()
ON_WM_NCDESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETCURSOR()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

int KvViewBase::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) {
    return -1;
  }
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  m_cx = client.right;
  m_cy = client.bottom;
  return 0;
}

void KvViewBase::OnNcDestroy() {
  // Done ahead of the base handler, which detaches the window handle that this comparison needs.
  if (::GetCapture() == m_hWnd) {
    ::ReleaseCapture();
  }
  CWnd::OnNcDestroy();
}

// The message map goes first, so handlers declared there win. Input left over is routed to the
// document and reported as handled with result 0, whatever the manager answered, so default
// processing does not follow.
BOOL KvViewBase::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (CWnd::OnWndMsg(message, wParam, lParam, result)) {
    return TRUE;
  }
  if (!IsViewInput(message)) {
    return FALSE;
  }
  Route(GetDocBase(), m_hWnd, message, wParam, lParam);
  if (result != nullptr) {
    *result = 0;
  }
  return TRUE;
}

void KvViewBase::OnPaint() {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even without a display: they validate the update region, and
  // without them Windows would keep sending WM_PAINT.
  HDC hdc = ::BeginPaint(m_hWnd, &ps);
  KvDocBase* doc = GetDocBase();
  if (KvDisplay* display = CurrentDisplay(doc)) {
    CDC dc;
    dc.Attach(hdc);
    KvDisplay::UpdateDisplay(doc, display, &dc, 1, 0, nullptr, 0, true, false, false, false);
    // The cursor graphics come after the update, which would otherwise paint over them.
    KvDisplay::GetCursorDrawManager(display)->DrawAfterRepaint(&dc);
    dc.Detach();
  }
  ::EndPaint(m_hWnd, &ps);
}

BOOL KvViewBase::OnEraseBkgnd(CDC* /*dc*/) {
  return TRUE;  // the buffer covers the client area
}

void KvViewBase::OnSize(UINT /*type*/, int cx, int cy) { onWindowSize(cx, cy); }

BOOL KvViewBase::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  // Borders and other non-client parts keep their standard cursors, such as the sizing arrows.
  if (hitTest != HTCLIENT) {
    return CWnd::OnSetCursor(wnd, hitTest, message);
  }
  KvDocBase* doc = GetDocBase();
  const WPARAM wp = reinterpret_cast<WPARAM>(wnd != nullptr ? wnd->GetSafeHwnd() : m_hWnd);
  // Rebuilds the WM_SETCURSOR parameters: the window under the cursor, then the hit test in the
  // low word and the mouse message in the high word. A non-zero answer means the manager has set
  // the cursor itself.
  if (Route(doc, m_hWnd, WM_SETCURSOR, wp, MAKELPARAM(hitTest, message)) != 0) {
    return TRUE;
  }
  HCURSOR cursor = nullptr;
  if (doc != nullptr && KvDocBase::IsLiveDoc(doc) && Kv::GetIKernel() != nullptr) {
    cursor = Kv::GetIKernel()->GetCurrentCursor(doc);
  }
  ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorW(nullptr, IDC_ARROW));
  return TRUE;
}

LRESULT KvViewBase::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/) {
  KvDisplay* display = CurrentDisplay(GetDocBase());
  if (display != nullptr && Kv::GetIKernel() != nullptr) {
    CDC dc;
    // The DC belongs to the sender of the message, so it is only borrowed and is detached again
    // below.
    dc.Attach(reinterpret_cast<HDC>(wParam));
    Kv::GetIKernel()->DrawViewToDC(display, &dc, 0, 0, GetClientWidth(), GetClientHeight(), 1.0, 1.0);
    dc.Detach();
  }
  return 0;
}

bool KvViewBase::Create(const RECT& rect, CWnd* parent, unsigned id) {
  // One object holds one window at a time; DestroyViewWindow has to come before a second Create.
  if (m_hWnd != nullptr) {
    return false;
  }
  // No class cursor: WM_SETCURSOR decides. A new size keeps the drawing's middle in the middle, so the
  // whole picture moves and every size change repaints the whole client area (a shrink exposes
  // nothing and would otherwise leave the old picture, or none, on screen).
  PCXSTR className = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
  HWND parentWnd = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
  // Without a parent handle the view becomes a popup. The id is then dropped, because for a popup
  // the same argument of CreateEx is a menu handle.
  const DWORD style = (parentWnd != nullptr ? WS_CHILD : WS_POPUP) | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (!CWnd::CreateEx(0, className, nullptr, style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                      parentWnd, parentWnd != nullptr ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr,
                      nullptr)) {
    return false;
  }
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // Passes on the client size actually obtained, not the size requested in rect.
  onWindowSize(client.right, client.bottom);
  return true;
}

void KvViewBase::DestroyViewWindow() {
  if (m_hWnd != nullptr) {
    CWnd::DestroyWindow();
  }
}

void KvViewBase::SetFocus() {
  if (m_hWnd != nullptr) {
    ::SetFocus(m_hWnd);
  }
}

void KvViewBase::KvSetCapture() {
  if (m_hWnd != nullptr) {
    ::SetCapture(m_hWnd);
  }
}

void KvViewBase::KvReleaseCapture() {
  // ReleaseCapture acts on whichever window of the thread has the capture, so the test keeps this
  // view from ending another window's drag.
  if (m_hWnd != nullptr && ::GetCapture() == m_hWnd) {
    ::ReleaseCapture();
  }
}
