// The ruler windows: each paints its whole face, off-screen, when its background is erased.
#include "control/window/KvRulerManager.h"

#include "control/api/TarvoData.h"
#include "control/window/KvShellPanels.h"
#include "control/window/win/KvShellWin_p.h"

#include "afx/win/afxgdi.h"
#include "afx/win/afxwin.h"

#include <cmath>

namespace {

constexpr COLORREF kRulerBackground = RGB(200, 200, 200);
constexpr COLORREF kLight = RGB(230, 230, 230);
constexpr COLORREF kDark = RGB(100, 100, 100);

//! Drawing of one erase: off-screen over the target's clip box, copied back at the end; straight on
//! the target while printing.
class CRulerMemDC {
 public:
  explicit CRulerMemDC(HDC target) : m_target(target) {
    m_buffered = ::GetDeviceCaps(target, TECHNOLOGY) != DT_RASPRINTER;
    if (!m_buffered) {
      m_dc = target;
      return;
    }
    ::GetClipBox(target, &m_clip);
    m_dc = ::CreateCompatibleDC(target);
    m_bitmap = ::CreateCompatibleBitmap(target, m_clip.right - m_clip.left, m_clip.bottom - m_clip.top);
    m_previous = ::SelectObject(m_dc, m_bitmap);
    ::SetWindowOrgEx(m_dc, m_clip.left, m_clip.top, nullptr);
    ::FillRect(m_dc, &m_clip, ::GetSysColorBrush(COLOR_WINDOW));
  }
  ~CRulerMemDC() {
    if (!m_buffered) {
      return;
    }
    ::BitBlt(m_target, m_clip.left, m_clip.top, m_clip.right - m_clip.left, m_clip.bottom - m_clip.top, m_dc,
             m_clip.left, m_clip.top, SRCCOPY);
    ::SelectObject(m_dc, m_previous);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
  }
  CRulerMemDC(const CRulerMemDC&) = delete;
  CRulerMemDC& operator=(const CRulerMemDC&) = delete;
  HDC dc() const { return m_dc; }

 private:
  RECT m_clip{0, 0, 0, 0};
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  HDC m_target;
  HDC m_dc = nullptr;
  bool m_buffered = false;
};

//! How far a tick of each kind reaches from the tick edge (towards the ruler's inside).
int Reach(KvRulerTick::Kind kind) { return kind == KvRulerTick::kMajor ? 9 : kind == KvRulerTick::kMiddle ? 6 : 4; }

class CRulerWnd : public CWnd {
 public:
  explicit CRulerWnd(int flags) { m_scale.flags = flags; }
  KvRulerScale m_scale;

 protected:
  //! The class is registered in the control core's module.
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override {
    cs.hInstance = KvShellWin::ControlModule();
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ERASEBKGND) {
      Paint(reinterpret_cast<HDC>(wParam));
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  bool Vertical() const { return (m_scale.flags & KvRulerScale::kVertical) != 0; }
  bool TicksAtEnd() const { return (m_scale.flags & KvRulerScale::kTicksBottomRight) != 0; }

  void Paint(HDC target) {
    CRulerMemDC mem(target);
    CDC* dc = CDC::FromHandle(mem.dc());
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, m_scale.background);
    if ((m_scale.flags & KvRulerScale::kRaised) != 0) {
      dc->Draw3dRect(&client, kLight, kDark);
    } else if ((m_scale.flags & KvRulerScale::kSunken) != 0) {
      dc->Draw3dRect(&client, kDark, kLight);
    }
    CFont font;
    LOGFONTW lf{};
    lf.lfHeight = -::MulDiv(8, ::GetDeviceCaps(mem.dc(), LOGPIXELSY), 72);
    lf.lfEscapement = lf.lfOrientation = Vertical() ? (TicksAtEnd() ? 900 : -900) : 0;
    ::wcscpy(lf.lfFaceName, L"Arial");
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_scale.text);
    const double low = Vertical() ? client.top : client.left;
    const double high = Vertical() ? client.bottom : client.right;
    const int edge =
        Vertical() ? (TicksAtEnd() ? client.right : client.left) : (TicksAtEnd() ? client.bottom : client.top);
    for (const KvRulerTick& tick : KvRulers::Ticks(m_scale, low, high)) {
      DrawTick(*dc, tick, edge);
    }
    dc->SelectObject(oldFont);
  }

  void DrawTick(CDC& dc, const KvRulerTick& tick, int edge) {
    const int at = static_cast<int>(tick.pos);
    const int reach = Reach(tick.kind);
    const int from = TicksAtEnd() ? edge - reach : edge - 1;
    const int to = TicksAtEnd() ? edge + 1 : edge + reach;
    if (Vertical()) {
      dc.Draw3dRect(from, at, to - from, 2, RGB(0, 0, 0), RGB(255, 255, 255));
    } else {
      dc.Draw3dRect(at, from, 2, to - from, RGB(0, 0, 0), RGB(255, 255, 255));
    }
    if (tick.labelled) {
      DrawLabel(dc, KvRulers::Label(tick.value), at, edge);
    }
  }

  void DrawLabel(CDC& dc, const CString& text, int at, int edge) {
    if (Vertical()) {
      dc.TextOut(TicksAtEnd() ? edge - 24 : edge + 24, TicksAtEnd() ? at + 3 : at - 2, text);
      return;
    }
    const int c = static_cast<int>(5 * m_scale.minorPixels);
    CRect box(at - c, TicksAtEnd() ? edge - 23 : edge + 10, at + c + 2, TicksAtEnd() ? edge - 10 : edge + 23);
    dc.DrawText(text, &box, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
  }
};

}  // namespace

struct KvRulerManager::Windows {
  CRulerWnd vertical{KvRulerScale::kVertical | KvRulerScale::kTicksBottomRight};
  CRulerWnd horizontal{KvRulerScale::kHorizontal | KvRulerScale::kTicksBottomRight};
};

KvRulerManager::KvRulerManager(COcxDlg* control) : m_pWindows(std::make_unique<Windows>()), m_pControl(control) {
  KvShellPanels::Enter(control, this);
}

KvRulerManager::~KvRulerManager() {
  KvShellPanels::Leave(this);
  for (CRulerWnd* ruler : {&m_pWindows->vertical, &m_pWindows->horizontal}) {
    if (::IsWindow(ruler->GetSafeHwnd())) {
      ruler->DestroyWindow();
    }
  }
}

bool KvRulerManager::WindowsExist() const {
  return ::IsWindow(m_pWindows->vertical.GetSafeHwnd()) && ::IsWindow(m_pWindows->horizontal.GetSafeHwnd());
}

void KvRulerManager::CreateRulers(CWnd* parent, RECT& rect, bool show) {
  if (!KvShellWin::RegisterClassOnce(u"CRulerWnd", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                     ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE))) {
    AfxThrowResourceException();
  }
  const int mode = Tarvo52::Data().m_rulerMode;
  const int s = m_nSize;
  const DWORD style = WS_CHILD | WS_BORDER;
  CRulerWnd& vertical = m_pWindows->vertical;
  CRulerWnd& horizontal = m_pWindows->horizontal;
  vertical.m_scale.background = horizontal.m_scale.background = kRulerBackground;
  vertical.m_scale.flags = KvRulerScale::kVertical | KvRulerScale::kTicksBottomRight;
  horizontal.m_scale.flags = KvRulerScale::kHorizontal | KvRulerScale::kTicksBottomRight;
  vertical.CreateEx(0, u"CRulerWnd", u"", style,
                    CRect(rect.left, mode == 2 ? rect.top : rect.top + s, rect.left + s, rect.bottom), parent,
                    kVerticalId);
  horizontal.CreateEx(0, u"CRulerWnd", u"", style,
                      CRect(mode == 1 ? rect.left : rect.left + s, rect.top, rect.right, rect.top + s), parent,
                      kHorizontalId);
  if (show && (mode == 0 || mode == 2)) {
    vertical.ShowWindow(SW_SHOW);
  }
  if (show && (mode == 0 || mode == 1)) {
    horizontal.ShowWindow(SW_SHOW);
  }
  m_bShown = show;
  if (m_bShown) {
    ShrinkByRulers(rect);
  }
}

int KvRulerManager::LayoutRulers(RECT& rect) {
  if (!m_bShown || !WindowsExist()) {
    return 1;
  }
  const int mode = Tarvo52::Data().m_rulerMode;
  const int s = m_nSize;
  const int y0 = mode == 2 ? rect.top : rect.top + s;
  const int x0 = mode == 1 ? rect.left : rect.left + s;
  m_pWindows->vertical.MoveWindow(rect.left, y0, s, rect.bottom - y0);
  m_pWindows->horizontal.MoveWindow(x0, rect.top, rect.right - x0, s);
  ShrinkByRulers(rect);
  return 1;
}

int KvRulerManager::ShowRulers(bool show) {
  const int mode = Tarvo52::Data().m_rulerMode;
  const int command = show ? SW_SHOW : SW_HIDE;
  CRulerWnd& vertical = m_pWindows->vertical;
  CRulerWnd& horizontal = m_pWindows->horizontal;
  if ((mode != 2 && !::IsWindow(horizontal.GetSafeHwnd())) || (mode != 1 && !::IsWindow(vertical.GetSafeHwnd()))) {
    return 0;
  }
  if (mode != 2) {
    horizontal.ShowWindow(command);
  }
  if (mode != 1) {
    vertical.ShowWindow(command);
  }
  m_bShown = show;
  UpdateRulers();
  return 1;
}

void KvRulerManager::UpdateRulersFromView(double cx, double cy, double w, double h, const KvViewData& view) {
  if (!m_bShown || !WindowsExist()) {
    return;
  }
  KvRulerScale horizontal = m_pWindows->horizontal.m_scale;
  KvRulerScale vertical = m_pWindows->vertical.m_scale;
  if (!KvRulers::ScalesFromView(cx, cy, w, h, view, horizontal, vertical)) {
    return;
  }
  m_pWindows->horizontal.m_scale = horizontal;
  m_pWindows->vertical.m_scale = vertical;
  m_pWindows->horizontal.Invalidate();
  m_pWindows->vertical.Invalidate();
}

HWND KvRulerManager::GetVerticalRuler() const { return m_pWindows->vertical.GetSafeHwnd(); }
HWND KvRulerManager::GetHorizontalRuler() const { return m_pWindows->horizontal.GetSafeHwnd(); }

const KvRulerScale* KvRulerManager::GetHorizontalScale() const {
  return WindowsExist() ? &m_pWindows->horizontal.m_scale : nullptr;
}
const KvRulerScale* KvRulerManager::GetVerticalScale() const {
  return WindowsExist() ? &m_pWindows->vertical.m_scale : nullptr;
}
