// The view's window: painting through the display update, input routed to the document's message
// manager, the document's cursor.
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

struct KvViewWindowAccess {
  static void SetWnd(KvViewBase* view, HWND wnd) { view->m_hViewWnd = wnd; }
};

namespace {

const wchar_t kViewClass[] = L"KvViewBase";

KvDisplay* CurrentDisplay(KvDocBase* doc) {
  if (doc == nullptr || !KvDocBase::IsLiveDoc(doc) || doc->GetDisplayTable() == nullptr) {
    return nullptr;
  }
  return doc->GetDisplayTable()->GetCurDisplayData();
}

long Route(KvDocBase* doc, HWND wnd, UINT message, WPARAM wp, LPARAM lp) {
  if (doc == nullptr || !KvDocBase::IsLiveDoc(doc) || doc->GetMessageManager() == nullptr) {
    return 0;
  }
  MSG msg{};
  msg.hwnd = wnd;
  msg.message = message;
  msg.wParam = wp;
  msg.lParam = lp;
  msg.time = static_cast<DWORD>(::GetMessageTime());
  const DWORD pos = ::GetMessagePos();
  msg.pt.x = static_cast<short>(LOWORD(pos));
  msg.pt.y = static_cast<short>(HIWORD(pos));
  return doc->GetMessageManager()->ViewMsg(&msg);
}

LRESULT CALLBACK ViewProc(HWND wnd, UINT message, WPARAM wp, LPARAM lp) {
  auto* view = reinterpret_cast<KvViewBase*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    ::SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    return ::DefWindowProcW(wnd, message, wp, lp);
  }
  if (view == nullptr) {
    return ::DefWindowProcW(wnd, message, wp, lp);
  }
  KvDocBase* doc = view->GetDocBase();
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the buffer covers the client area
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = ::BeginPaint(wnd, &ps);
      if (KvDisplay* display = CurrentDisplay(doc)) {
        CDC dc;
        dc.Attach(hdc);
        KvDisplay::UpdateDisplay(doc, display, &dc, 1, 0, nullptr, 0, true, false, false, false);
        KvDisplay::GetCursorDrawManager(display)->DrawAfterRepaint(&dc);
        dc.Detach();
      }
      ::EndPaint(wnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      KvDisplay* display = CurrentDisplay(doc);
      if (display != nullptr && Kv::GetIKernel() != nullptr) {
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(wp));
        Kv::GetIKernel()->DrawViewToDC(display, &dc, 0, 0, view->GetClientWidth(), view->GetClientHeight(), 1.0, 1.0);
        dc.Detach();
      }
      return 0;
    }
    case WM_SIZE:
      view->onWindowSize(LOWORD(lp), HIWORD(lp));
      return 0;
    case WM_SETCURSOR: {
      if (LOWORD(lp) == HTCLIENT) {
        if (Route(doc, wnd, message, wp, lp) != 0) {
          return TRUE;
        }
        HCURSOR cursor = nullptr;
        if (doc != nullptr && Kv::GetIKernel() != nullptr) {
          cursor = Kv::GetIKernel()->GetCurrentCursor(doc);
        }
        ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
      }
      break;
    }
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
      Route(doc, wnd, message, wp, lp);
      return 0;
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
      KvViewWindowAccess::SetWnd(view, nullptr);
      break;
    default:
      break;
  }
  return ::DefWindowProcW(wnd, message, wp, lp);
}

bool RegisterViewClass() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &ViewProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = nullptr;  // WM_SETCURSOR decides
    wc.lpszClassName = kViewClass;
    return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

}  // namespace

bool KvViewBase::Create(const RECT& rect, CWnd* parent, unsigned id) {
  if (m_hViewWnd != nullptr || !RegisterViewClass()) {
    return false;
  }
  HWND parentWnd = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
  const DWORD style = (parentWnd != nullptr ? WS_CHILD : WS_POPUP) | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  HWND wnd =
      ::CreateWindowExW(0, kViewClass, L"", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        parentWnd, parentWnd != nullptr ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr,
                        ::GetModuleHandleW(nullptr), this);
  if (wnd == nullptr) {
    return false;
  }
  m_hViewWnd = wnd;
  RECT client{};
  ::GetClientRect(wnd, &client);
  onWindowSize(client.right, client.bottom);
  return true;
}

void KvViewBase::DestroyViewWindow() {
  if (m_hViewWnd != nullptr) {
    HWND wnd = m_hViewWnd;
    m_hViewWnd = nullptr;
    ::SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
    ::DestroyWindow(wnd);
  }
}

void KvViewBase::SetFocus() {
  if (m_hViewWnd != nullptr) {
    ::SetFocus(m_hViewWnd);
  }
}

void KvViewBase::KvSetCapture() {
  if (m_hViewWnd != nullptr) {
    ::SetCapture(m_hViewWnd);
  }
}

void KvViewBase::KvReleaseCapture() {
  if (m_hViewWnd != nullptr && ::GetCapture() == m_hViewWnd) {
    ::ReleaseCapture();
  }
}
