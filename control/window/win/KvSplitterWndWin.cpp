// The splitter bar windows: flat painting, their cursor and the modal drag with an inverted tracker.
#include "control/window/KvSplitterWnd.h"

#include "control/api/TarvoData.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/win/KvShellWin_p.h"

#include "afx/win/afxwin.h"

namespace {

//! The halftone pattern the tracker is inverted with.
class HalftoneBrush {
 public:
  HalftoneBrush() {
    const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    m_bitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
    m_brush = ::CreatePatternBrush(m_bitmap);
  }
  ~HalftoneBrush() {
    ::DeleteObject(m_brush);
    ::DeleteObject(m_bitmap);
  }
  HalftoneBrush(const HalftoneBrush&) = delete;
  HalftoneBrush& operator=(const HalftoneBrush&) = delete;
  HBRUSH get() const { return m_brush; }

 private:
  HBITMAP m_bitmap;
  HBRUSH m_brush;
};

//! The tracker over the desktop: the desktop's updates locked and its window DC held while it lives.
class DesktopTracker {
 public:
  DesktopTracker() : m_desktop(::GetDesktopWindow()) {
    m_locked = ::LockWindowUpdate(m_desktop) != FALSE;
    m_dc = ::GetDCEx(m_desktop, nullptr, DCX_WINDOW | DCX_CACHE | (m_locked ? DCX_LOCKWINDOWUPDATE : 0));
  }
  ~DesktopTracker() {
    if (m_locked) {
      ::LockWindowUpdate(nullptr);
    }
    ::ReleaseDC(m_desktop, m_dc);
  }
  DesktopTracker(const DesktopTracker&) = delete;
  DesktopTracker& operator=(const DesktopTracker&) = delete;
  //! Inverts `r` (drawing it twice removes it).
  void Invert(const RECT& r) {
    const HGDIOBJ old = ::SelectObject(m_dc, m_brush.get());
    ::PatBlt(m_dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATINVERT);
    ::SelectObject(m_dc, old);
  }

 private:
  HWND m_desktop;
  HDC m_dc;
  bool m_locked = false;
  HalftoneBrush m_brush;
};

}  // namespace

struct KvSplitterWnd::Window : public CWnd {
  explicit Window(KvSplitterWnd& bar) : m_bar(bar) {}
  KvSplitterWnd& m_bar;
  HCURSOR m_cursor = nullptr;

 protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override {
    cs.hInstance = KvShellWin::ControlModule();
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_SETCURSOR:
        ::SetCursor(m_cursor);
        return 1;
      case WM_LBUTTONDOWN:
        Drag(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
      default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
  }

 private:
  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    const int half = m_bar.m_nThickness / 2;
    HBRUSH face = ::CreateSolidBrush(kFace);
    // Four bands across the bar: its first and last pixel line and the two halves between them.
    const bool horizontal = m_bar.m_bHorizontal;
    const int length = horizontal ? client.Height() : client.Width();
    const int cuts[] = {0, 1, half, length - 1, length};
    for (int i = 0; i + 1 < 5; ++i) {
      CRect band = client;
      if (horizontal) {
        band.top = cuts[i];
        band.bottom = cuts[i + 1];
      } else {
        band.left = cuts[i];
        band.right = cuts[i + 1];
      }
      ::FillRect(dc, &band, face);
    }
    ::DeleteObject(face);
    ::EndPaint(m_hWnd, &ps);
  }

  int Leading(const CRect& r) const { return m_bar.m_bHorizontal ? r.top : r.left; }
  int Along(const CPoint& p) const { return m_bar.m_bHorizontal ? p.y : p.x; }

  void Drag(CPoint pointer) {
    CRect bar;
    GetWindowRect(&bar);
    RECT first{};
    RECT second{};
    KvPaneLimits firstLimits;
    KvPaneLimits secondLimits;
    int low = 0;
    int high = 0;
    if (!m_bar.m_owner.GetSplitPanes(first, second, firstLimits, secondLimits) ||
        !KvSplitter::DragBounds(m_bar.m_bHorizontal, m_bar.m_nThickness, first, second, firstLimits, secondLimits, low,
                                high)) {
      return;
    }
    ClientToScreen(&pointer);
    const int offset = Leading(bar) - Along(pointer);
    SetCapture();
    bool accept = false;
    {
      DesktopTracker tracker;
      tracker.Invert(bar);
      MSG msg;
      while (::GetCapture() == m_hWnd && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_MOUSEMOVE) {
          CPoint p(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
          ::ClientToScreen(msg.hwnd, &p);
          const int to = KvSplitter::Clamp(Along(p) + offset, low, high);
          if (to != Leading(bar)) {
            tracker.Invert(bar);
            bar.OffsetRect(m_bar.m_bHorizontal ? 0 : to - bar.left, m_bar.m_bHorizontal ? to - bar.top : 0);
            tracker.Invert(bar);
          }
        } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
          break;
        } else if (msg.message == WM_LBUTTONUP) {
          accept = true;
          break;
        } else {
          ::DispatchMessageW(&msg);
        }
      }
      tracker.Invert(bar);
      if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
      }
    }
    if (accept) {
      m_bar.m_owner.OnSplitterMoved(bar.CenterPoint().x, bar.top);
    }
  }
};

KvSplitterWnd::KvSplitterWnd(IKvSplitterOwner& owner, bool horizontal, bool commandLineCursor)
    : m_bHorizontal(horizontal),
      m_bCommandLineCursor(commandLineCursor),
      m_owner(owner),
      m_pWindow(std::make_unique<Window>(*this)) {}

KvSplitterWnd::~KvSplitterWnd() {
  if (::IsWindow(m_pWindow->GetSafeHwnd())) {
    m_pWindow->DestroyWindow();
  }
}

bool KvSplitterWnd::CreateSplitter(CWnd* parent) {
  const KvResourcesManager* resources = Tarvo52::Data().m_resources;
  HCURSOR cursor = nullptr;
  if (resources != nullptr) {
    cursor = m_bCommandLineCursor ? resources->GetCommandSplitterCursor() : resources->GetPanelSplitterCursor();
  }
  if (cursor == nullptr) {
    cursor = ::LoadCursorW(nullptr, m_bHorizontal ? IDC_SIZENS : IDC_SIZEWE);
  }
  m_pWindow->m_cursor = cursor;
  if (parent == nullptr || !KvShellWin::RegisterClassOnce(u"KvSplitterWnd", 0, cursor, nullptr)) {
    return false;
  }
  return m_pWindow->CreateEx(0, u"KvSplitterWnd", u"KvSplitter",
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent,
                             0) != FALSE;
}

void KvSplitterWnd::MoveAround(int length, int cx, int cy) {
  if (!::IsWindow(m_pWindow->GetSafeHwnd())) {
    return;
  }
  const RECT r = KvSplitter::BarRect(m_bHorizontal, m_nThickness, length, cx, cy);
  m_pWindow->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void KvSplitterWnd::Show(bool show) {
  if (::IsWindow(m_pWindow->GetSafeHwnd())) {
    m_pWindow->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
}

HWND KvSplitterWnd::GetSafeHwnd() const { return m_pWindow->GetSafeHwnd(); }
