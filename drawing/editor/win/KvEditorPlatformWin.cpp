// The editor's platform calls on Windows.
#include "drawing/editor/KvEditorPlatform_p.h"
#include "drawing/editor/KvOsmodeObject.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewBase.h"

#include "afx/core/afxapp.h"
#include "afx/core/afxdc.h"
#include "afx/win/afxwin.h"

#include <cmath>
#include <vector>

namespace KvEditorPlatform {

// Resolves a document to the window handle of its view and builds the other calls on that: posting
// Escape, turning client points into screen points and back, and finding the cursor. Marker
// drawing and ViewClientDc borrow a device context and leave it as they found it. Without a window
// the calls answer null or false, or return the point unshifted.
HWND ThreadMainWindow() {
  CWinApp* app = AfxGetApp();
  CWnd* main = app ? app->GetMainWnd() : nullptr;
  return main ? main->GetSafeHwnd() : nullptr;
}

HWND ViewWindow(KvDocBase* doc) {
  KvViewBase* view = doc ? doc->GetView() : nullptr;
  return view ? view->GetViewWnd() : nullptr;
}

// Posted, not sent: the function returns before the view has handled the keys.
bool PostEscapeToView(KvDocBase* doc) {
  HWND window = ViewWindow(doc);
  if (!window) {
    return false;
  }
  ::PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
  ::PostMessageW(window, WM_KEYUP, VK_ESCAPE, 0);
  return true;
}

// The high bit means pressed, which makes the returned SHORT negative.
bool IsShiftDown() { return ::GetKeyState(VK_SHIFT) < 0; }

bool HasViewWindow(KvDocBase* doc) {
  HWND window = ViewWindow(doc);
  return window != nullptr && ::IsWindow(window);
}

CPoint ViewToScreen(KvDocBase* doc, const KcGePoint2d& point) {
  POINT p{static_cast<LONG>(std::lround(point.x)), static_cast<LONG>(std::lround(point.y))};
  if (HWND window = ViewWindow(doc)) {
    ::ClientToScreen(window, &p);
  }
  return CPoint(p.x, p.y);
}

// The point is written only on success.
bool CursorInView(KvDocBase* doc, CPoint& point) {
  HWND window = ViewWindow(doc);
  POINT p{};
  if (window == nullptr || !::GetCursorPos(&p) || !::ScreenToClient(window, &p)) {
    return false;
  }
  point = CPoint(p.x, p.y);
  return true;
}

bool DrawMarker(CDC* dc, const KvOsmodeMarkerShape& shape, std::uint32_t color) {
  HDC hdc = dc != nullptr ? dc->GetSafeHdc() : nullptr;
  if (hdc == nullptr) {
    return false;
  }
  // The hollow brush keeps Ellipse from filling the circles.
  HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
  // Each pen is deselected before it is deleted, as GDI objects must not be deleted while
  // selected.
  auto withPen = [&](int width, auto draw) {
    HPEN pen = ::CreatePen(PS_SOLID, width, static_cast<COLORREF>(color));
    HGDIOBJ previous = ::SelectObject(hdc, pen);
    draw();
    ::SelectObject(hdc, previous);
    ::DeleteObject(pen);
  };
  for (const KvOsmodeMarkerShape::Circle& c : shape.circles) {
    withPen(c.width, [&] {
      ::Ellipse(hdc, static_cast<int>(c.left), static_cast<int>(c.top), static_cast<int>(c.right),
                static_cast<int>(c.bottom));
    });
  }
  for (const KvOsmodeMarkerShape::Stroke& s : shape.strokes) {
    std::vector<POINT> points;
    for (const KcGePoint2d& p : s.points) {
      // The casts cut towards zero, 3.9 to 3, whereas ViewToScreen rounds.
      points.push_back(POINT{static_cast<LONG>(p.x), static_cast<LONG>(p.y)});
    }
    withPen(s.width, [&] { ::Polyline(hdc, points.data(), static_cast<int>(points.size())); });
  }
  ::SelectObject(hdc, oldBrush);
  return true;
}

bool IsMouseInputWaiting() {
  MSG msg;
  // PM_NOREMOVE leaves the message in the queue for the normal loop.
  return ::PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_XBUTTONDBLCLK, PM_NOREMOVE) != FALSE;
}

ViewClientDc::ViewClientDc(KvDisplay* display) {
  KvViewBase* view = KvDisplay::TraitsView(display);
  m_hWnd = view != nullptr ? view->GetViewWnd() : nullptr;
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) {
    // Cleared so that a stale handle is not used later.
    m_hWnd = nullptr;
    return;
  }
  m_hDc = ::GetDC(m_hWnd);
  if (m_hDc != nullptr) {
    m_pDc = new CDC();
    m_pDc->Attach(m_hDc);
  }
}

ViewClientDc::~ViewClientDc() {
  if (m_pDc != nullptr) {
    // Detached first, because the CDC would otherwise delete a handle that must go back through
    // ReleaseDC.
    m_pDc->Detach();
    delete m_pDc;
  }
  if (m_hDc != nullptr) {
    ::ReleaseDC(m_hWnd, m_hDc);
  }
}

}  // namespace KvEditorPlatform
