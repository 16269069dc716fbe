// The print preview's window half: the view window reparented into the panel and back, and the sheet
// around it painted with GDI.
#include "control/print/KvPreviewPlatform_p.h"

#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvViewBase.h"

#include "afx/core/afxdc.h"
#include "afx/win/afxwin.h"

#include <windows.h>

namespace {

// Lends the document's view window to a host window for the preview and paints the paper around
// it. Adopt records the view's parent, rectangle and styles in a Placement before changing them,
// and GiveBack restores from that same record, so the two calls belong together. Move and
// Invalidate serve the time in between. The view's handle is looked up afresh on every call and
// may be null.
HWND ViewWindowOf(KvDocArx* document) {
  KvViewBase* view = document != nullptr ? document->GetView() : nullptr;
  return view != nullptr ? view->GetViewWnd() : nullptr;
}

}  // namespace

namespace KvPreviewPlatform {

HWND HandleOf(CWnd* window) { return window != nullptr ? window->GetSafeHwnd() : nullptr; }

void Adopt(KvDocArx* document, CWnd* host, Placement& old) {
  const HWND view = ViewWindowOf(document);
  // Reset before the checks, so after an early return the parent is null and a later GiveBack does
  // nothing.
  old = Placement{};
  if (view == nullptr || host == nullptr || host->GetSafeHwnd() == nullptr) {
    return;
  }
  old.parent = ::GetParent(view);
  RECT r{};
  ::GetWindowRect(view, &r);
  // A child window is positioned in its parent's client coordinates. With the parent's client
  // origin at screen 100, 50, a view at 110, 70 is stored as 10, 20.
  if (old.parent != nullptr) {
    ::MapWindowPoints(nullptr, old.parent, reinterpret_cast<POINT*>(&r), 2);
  }
  old.rect = CRect(r);
  // Both styles are saved before the borders are stripped. The closing SetWindowPos moves nothing;
  // its SWP_FRAMECHANGED makes the system apply the new frame.
  old.style = ::GetWindowLongPtrW(view, GWL_STYLE);
  old.exStyle = ::GetWindowLongPtrW(view, GWL_EXSTYLE);
  ::SetParent(view, host->GetSafeHwnd());
  ::SetWindowLongPtrW(view, GWL_EXSTYLE, old.exStyle & ~WS_EX_STATICEDGE);
  ::SetWindowLongPtrW(view, GWL_STYLE, old.style & ~WS_BORDER);
  ::SetWindowPos(view, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void GiveBack(KvDocArx* document, const Placement& old) {
  const HWND view = ViewWindowOf(document);
  if (view == nullptr || !::IsWindow(view) || old.parent == nullptr) {
    return;
  }
  // The parent may have been destroyed in the meantime, in which case no reparenting is attempted.
  if (::IsWindow(old.parent)) {
    ::SetParent(view, old.parent);
  }
  ::SetWindowLongPtrW(view, GWL_EXSTYLE, old.exStyle);
  ::SetWindowLongPtrW(view, GWL_STYLE, old.style);
  // These are client coordinates of the old parent, so they fit only after SetParent.
  const CRect& rect = old.rect;
  ::SetWindowPos(view, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_FRAMECHANGED);
}

void Move(KvDocArx* document, const CRect& rect) {
  const HWND view = ViewWindowOf(document);
  // An empty or inverted rectangle leaves the view where it is.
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
  // System and stock brushes belong to the system and are not deleted; the pen created below is.
  const HBRUSH shadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
  ::FillRect(hdc, &rects.rightShadow, shadow);
  ::FillRect(hdc, &rects.bottomShadow, shadow);
  const HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  for (const CRect* strip : {&rects.leftStrip, &rects.rightStrip, &rects.topStrip, &rects.bottomStrip}) {
    ::FillRect(hdc, strip, white);
  }
  ::FrameRect(hdc, &rects.page, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  // PS_DOT works only with a pen width of 1.
  const HPEN dotted = ::CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  const HGDIOBJ old = ::SelectObject(hdc, dotted);
  const auto line = [hdc](int x1, int y1, int x2, int y2) {
    ::MoveToEx(hdc, x1, y1, nullptr);
    ::LineTo(hdc, x2, y2);
  };
  // The dotted margin lines lie just inside the white strips and are drawn after them, or the fill
  // would cover them. FillRect leaves out the right edge, so a left strip from 0 to 20 gets its
  // line at 19, its last filled column.
  line(rects.leftStrip.right - 1, rects.page.top, rects.leftStrip.right - 1, rects.page.bottom);
  line(rects.rightStrip.left + 1, rects.page.top, rects.rightStrip.left + 1, rects.page.bottom);
  line(rects.page.left, rects.topStrip.bottom - 1, rects.page.right, rects.topStrip.bottom - 1);
  line(rects.page.left, rects.bottomStrip.top + 1, rects.page.right, rects.bottomStrip.top + 1);
  ::SelectObject(hdc, old);
  ::DeleteObject(dotted);
}

}  // namespace KvPreviewPlatform
