// The zoom and pan tools' platform calls on Windows.
#include "control/view/KvZoomPanPlatform_p.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewBase.h"

#include <windows.h>

#include <cmath>

namespace KvZoomPanPlatform {

namespace {
// Converts between screen and view client coordinates for the zoom and pan tools. The ViewWindow
// helper returns only live windows, so callers need a single null test. Without a window, points
// stay in screen coordinates and the client rectangle is empty.
HWND ViewWindow(KvDocBase* doc) {
  KvViewBase* view = doc != nullptr ? doc->GetView() : nullptr;
  HWND window = view != nullptr ? view->GetViewWnd() : nullptr;
  return window != nullptr && ::IsWindow(window) ? window : nullptr;
}
}  // namespace

CPoint ScreenToView(KvDocBase* doc, const KcGePoint2d& screen) {
  // Rounds halves away from zero, so 100.5 becomes 101 and -0.5 becomes -1; a plain cast would cut
  // towards zero.
  POINT at{static_cast<LONG>(std::lround(screen.x)), static_cast<LONG>(std::lround(screen.y))};
  if (HWND window = ViewWindow(doc)) {
    ::ScreenToClient(window, &at);
  }
  return CPoint(at.x, at.y);
}

CRect ViewClientRect(KvDocBase* doc) {
  RECT rect{0, 0, 0, 0};
  if (HWND window = ViewWindow(doc)) {
    ::GetClientRect(window, &rect);
  }
  return CRect(rect.left, rect.top, rect.right, rect.bottom);
}

CPoint CursorInView(KvDocBase* doc) {
  POINT at{0, 0};
  ::GetCursorPos(&at);
  if (HWND window = ViewWindow(doc)) {
    ::ScreenToClient(window, &at);
  }
  return CPoint(at.x, at.y);
}

}  // namespace KvZoomPanPlatform
