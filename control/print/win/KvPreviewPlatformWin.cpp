// The print preview's window half: the view window reparented into the panel and back, and the sheet
// around it painted with GDI.
#include "control/print/KvPreviewPlatform_p.h"

#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvViewBase.h"

#include "afx/win/afxwin.h"

#include <windows.h>

namespace {

HWND ViewWindowOf(KvDocArx* document) {
  KvViewBase* view = document != nullptr ? document->GetView() : nullptr;
  return view != nullptr ? view->GetViewWnd() : nullptr;
}

}  // namespace

namespace KvPreviewPlatform {

HWND HandleOf(CWnd* window) { return window != nullptr ? window->GetSafeHwnd() : nullptr; }

void Adopt(KvDocArx* document, CWnd* host, HWND& oldParent, CRect& oldRect) {
  const HWND view = ViewWindowOf(document);
  oldParent = nullptr;
  oldRect = CRect();
  if (view == nullptr || host == nullptr || host->GetSafeHwnd() == nullptr) {
    return;
  }
  oldParent = ::GetParent(view);
  RECT r{};
  ::GetWindowRect(view, &r);
  if (oldParent != nullptr) {
    ::MapWindowPoints(nullptr, oldParent, reinterpret_cast<POINT*>(&r), 2);
  }
  oldRect = CRect(r);
  ::SetParent(view, host->GetSafeHwnd());
  ::SetWindowLongPtrW(view, GWL_EXSTYLE, ::GetWindowLongPtrW(view, GWL_EXSTYLE) & ~WS_EX_STATICEDGE);
  ::SetWindowLongPtrW(view, GWL_STYLE, ::GetWindowLongPtrW(view, GWL_STYLE) & ~WS_BORDER);
  ::SetWindowPos(view, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void GiveBack(KvDocArx* document, HWND parent, const CRect& rect) {
  const HWND view = ViewWindowOf(document);
  if (view == nullptr || !::IsWindow(view)) {
    return;
  }
  if (parent != nullptr && ::IsWindow(parent)) {
    ::SetParent(view, parent);
  }
  ::SetWindowLongPtrW(view, GWL_EXSTYLE, ::GetWindowLongPtrW(view, GWL_EXSTYLE) | WS_EX_STATICEDGE);
  ::SetWindowLongPtrW(view, GWL_STYLE, ::GetWindowLongPtrW(view, GWL_STYLE) | WS_BORDER);
  ::SetWindowPos(view, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_FRAMECHANGED);
}

void Move(KvDocArx* document, const CRect& rect) {
  const HWND view = ViewWindowOf(document);
  if (view != nullptr && ::IsWindow(view) && rect.Width() > 0 && rect.Height() > 0) {
    ::MoveWindow(view, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  }
}

void Invalidate(CWnd* host) {
  if (host != nullptr && host->GetSafeHwnd() != nullptr) {
    ::InvalidateRect(host->GetSafeHwnd(), nullptr, TRUE);
  }
}

void PaintSheet(CDC* dc, const KvPreviewPageRects& rects) {
  if (dc == nullptr || rects.page.IsRectEmpty()) {
    return;
  }
  const HDC hdc = dc->GetSafeHdc();
  const HBRUSH shadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
  ::FillRect(hdc, &rects.rightShadow, shadow);
  ::FillRect(hdc, &rects.bottomShadow, shadow);
  const HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  for (const CRect* strip : {&rects.leftStrip, &rects.rightStrip, &rects.topStrip, &rects.bottomStrip}) {
    ::FillRect(hdc, strip, white);
  }
  ::FrameRect(hdc, &rects.page, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  const HPEN dotted = ::CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  const HGDIOBJ old = ::SelectObject(hdc, dotted);
  const auto line = [hdc](int x1, int y1, int x2, int y2) {
    ::MoveToEx(hdc, x1, y1, nullptr);
    ::LineTo(hdc, x2, y2);
  };
  line(rects.leftStrip.right - 1, rects.page.top, rects.leftStrip.right - 1, rects.page.bottom);
  line(rects.rightStrip.left + 1, rects.page.top, rects.rightStrip.left + 1, rects.page.bottom);
  line(rects.page.left, rects.topStrip.bottom - 1, rects.page.right, rects.topStrip.bottom - 1);
  line(rects.page.left, rects.bottomStrip.top + 1, rects.page.right, rects.bottomStrip.top + 1);
  ::SelectObject(hdc, old);
  ::DeleteObject(dotted);
}

}  // namespace KvPreviewPlatform
