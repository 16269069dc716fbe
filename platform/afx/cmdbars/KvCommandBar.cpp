// The bar window shared by toolbars, the menu bar and popup bars: layout, drawing, mouse, update UI.
#include "afx/cmdbars/KvCommandBar.h"

#include "afx/cmdbars/CKvToolBar.h"
#include "afx/cmdbars/KvCommandBars.h"
#include "afx/cmdbars/KvImageManager.h"
#include "afx/cmdbars/KvPopupBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(KvCommandBar, CWnd)

BEGIN_MESSAGE_MAP(KvCommandBar, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

namespace {

constexpr int kBorder = 2;
constexpr int kGripper = 8;
constexpr int kGroupGap = 8;

int IconSize(const KvCommandBars* bars) {
  return bars && const_cast<KvCommandBars*>(bars)->GetCommandBarsOptions()->bLargeIcons ? 32 : 16;
}

// A screen DC with the bar font selected, for measuring.
class MeasureDC {
 public:
  MeasureDC() : m_dc(::GetDC(nullptr)), m_old(::SelectObject(m_dc, kvbars::BarFont())) {}
  ~MeasureDC() {
    ::SelectObject(m_dc, m_old);
    ::ReleaseDC(nullptr, m_dc);
  }
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  operator HDC() const { return m_dc; }

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  ::SetBkColor(dc, colour);
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

}  // namespace

namespace kvbars {

HFONT BarFont() { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

CString StripMnemonic(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 < text.GetLength() && text[i + 1] == u'&') out += u'&';
      ++i;
      if (i >= text.GetLength()) break;
      if (text[i] == u'&') continue;
    }
    out += text[i];
  }
  return out;
}

CSize TextExtent(HDC dc, const CString& text) {
  const CString shown = StripMnemonic(text);
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(dc, afx::W(shown), shown.GetLength(), &size);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  return CSize(size.cx, std::max<LONG>(size.cy, tm.tmHeight));
}

}  // namespace kvbars

// --- Update UI of one control.

void KvControlCmdUI::Enable(BOOL on) {
  m_bEnableChanged = TRUE;
  m_control->SetEnabled(on);
}

void KvControlCmdUI::SetCheck(int check) { m_control->SetChecked(check != 0); }

void KvControlCmdUI::SetText(PCXSTR text) { m_control->SetCaption(text); }

// --- KvCommandBar.

KvCommandBar::KvCommandBar() : m_controls(this) {}
KvCommandBar::~KvCommandBar() {
  // Controls refer back to this bar while they go.
  m_controls.RemoveAll();
  if (m_hWnd) DestroyWindow();
}

void KvCommandBar::SetTitle(PCXSTR title) {
  m_title = title;
  if (m_hWnd) SetWindowText(title);
}

void KvCommandBar::SetVisible(BOOL visible) {
  m_visible = visible ? TRUE : FALSE;
  if (m_hWnd == nullptr) return;
  ShowWindow(m_visible ? SW_SHOWNA : SW_HIDE);
  if (m_position == KV_BAR_FLOATING)
    ::ShowWindow(::GetParent(m_hWnd), m_visible ? SW_SHOWNA : SW_HIDE);  // its tool window
}

CWnd* KvCommandBar::GetSite() const {
  if (m_pCommandBars && m_pCommandBars->GetSite()) return m_pCommandBars->GetSite();
  return m_hWnd ? GetOwner() : nullptr;
}

BOOL KvCommandBar::CreateBarWindow(CWnd* parent, DWORD style, DWORD exStyle) {
  PCXSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, afx::W(reinterpret_cast<PCXSTR>(IDC_ARROW))));
  const HWND parentWnd = parent ? parent->m_hWnd : nullptr;
  if (!CreateEx(exStyle, cls, m_title, style, 0, 0, 0, 0, parentWnd, nullptr)) return FALSE;
  ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(kvbars::BarFont()), FALSE);
  return TRUE;
}

int KvCommandBar::GripperSize() const { return m_dockFlags != 0 ? kGripper : 0; }

CSize KvCommandBar::ControlSize(HDC dc, const KvControl& control) const {
  if (control.GetType() == KV_CONTROL_CUSTOM) {
    CWnd* wnd = control.GetCustomWindow();
    if (wnd == nullptr || wnd->m_hWnd == nullptr) return CSize(0, 0);
    CRect r;
    wnd->GetWindowRect(&r);
    return m_horizontal ? CSize(r.Width(), r.Height()) : CSize(r.Height(), r.Width());
  }
  const int icon = IconSize(m_pCommandBars);
  int along = icon + 7;
  const int across = icon + 6;
  const int style = control.GetStyle();
  if ((style & KV_BUTTON_CAPTION) && m_horizontal) {
    const CSize text = kvbars::TextExtent(dc, control.GetCaption());
    along = (style & KV_BUTTON_ICON) ? along + text.cx + 6 : text.cx + 12;
  }
  return CSize(along, across);
}

CSize KvCommandBar::CalcSize(bool horizontal) {
  const bool saved = m_horizontal;
  m_horizontal = horizontal;
  MeasureDC dc;
  int along = kBorder + GripperSize();
  int across = 0;
  bool first = true;
  for (int i = 0; i < m_controls.GetCount(); ++i) {
    const KvControl* c = m_controls.GetAt(i);
    if (!c->IsVisible()) continue;
    if (c->GetBeginGroup() && !first) along += kGroupGap;
    const CSize s = ControlSize(dc, *c);
    along += s.cx;
    across = std::max<int>(across, s.cy);
    first = false;
  }
  if (across == 0) across = IconSize(m_pCommandBars) + 6;
  along += kBorder;
  m_horizontal = saved;
  return horizontal ? CSize(along, across + 2 * kBorder) : CSize(across + 2 * kBorder, along);
}

void KvCommandBar::LayoutControls() {
  MeasureDC dc;
  const CSize whole = CalcSize(m_horizontal);
  const int thickness = (m_horizontal ? whole.cy : whole.cx) - 2 * kBorder;
  int pos = kBorder + GripperSize();
  bool first = true;
  for (int i = 0; i < m_controls.GetCount(); ++i) {
    KvControl* c = m_controls.GetAt(i);
    if (!c->IsVisible()) {
      c->SetRect(CRect());
      continue;
    }
    if (c->GetBeginGroup() && !first) pos += kGroupGap;
    const CSize s = ControlSize(dc, *c);
    const bool custom = c->GetType() == KV_CONTROL_CUSTOM;
    const int across = custom ? s.cy : thickness;
    const int offset = kBorder + (thickness - across) / 2;
    const CRect r = m_horizontal ? CRect(pos, offset, pos + s.cx, offset + across)
                                 : CRect(offset, pos, offset + across, pos + s.cx);
    c->SetRect(r);
    if (custom && c->GetCustomWindow() && c->GetCustomWindow()->m_hWnd) {
      c->GetCustomWindow()->SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pos += s.cx;
    first = false;
  }
}

void KvCommandBar::OnControlChanged(bool layout) {
  if (m_hWnd == nullptr) return;
  if (layout) LayoutControls();
  Invalidate();
}

KvControl* KvCommandBar::HitTestControl(CPoint client) const {
  for (int i = 0; i < m_controls.GetCount(); ++i) {
    KvControl* c = m_controls.GetAt(i);
    if (c->IsVisible() && c->GetRect().PtInRect(client)) return c;
  }
  return nullptr;
}

void KvCommandBar::UpdateControls(CCmdTarget* target, BOOL disableIfNoHandler) {
  if (target == nullptr) target = GetSite();
  if (target == nullptr) return;
  for (int i = 0; i < m_controls.GetCount(); ++i) {
    KvControl* c = m_controls.GetAt(i);
    if ((c->GetFlags() & KV_FLAG_MANUAL_UPDATE) || c->GetID() == 0 || c->GetType() == KV_CONTROL_POPUP) continue;
    KvControlCmdUI ui(c);
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_nIndexMax = static_cast<UINT>(m_controls.GetCount());
    ui.DoUpdate(target, disableIfNoHandler);
  }
}

void KvCommandBar::ExecuteControl(KvControl* control) {
  if (control == nullptr || !control->GetEnabled()) return;
  CWnd* site = GetSite();
  if (control->GetType() == KV_CONTROL_POPUP) {
    KvPopupBar* popup = control->GetDropDown();
    CRect r = control->GetRect();
    ClientToScreen(&r);
    const CPoint at = m_horizontal ? CPoint(r.left, r.bottom) : CPoint(r.right, r.top);
    if (!popup->Popup(at.x, at.y, site, site)) return;
    const UINT chosen = KvCommandBars::TrackPopupBar(popup);
    if (chosen != 0 && site) site->SendMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return;
  }
  if (control->GetType() == KV_CONTROL_BUTTON && site) {
    // The command may remove this bar: nothing of it is touched afterwards.
    site->SendMessage(WM_COMMAND, MAKEWPARAM(control->GetID(), 0), 0);
  }
}

// --- Drawing.

void KvCommandBar::DrawControl(HDC dc, const KvControl& c) {
  CRect r = c.GetRect();
  const bool hot = &c == m_hot && c.GetEnabled();
  const bool pressed = &c == m_pressed && hot;
  if (c.GetType() == KV_CONTROL_CUSTOM) return;  // the hosted window draws itself
  if (pressed || c.GetChecked()) {
    FillSolid(dc, r, KvPaintManager::HotFill());
    ::DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  } else if (hot) {
    if (KvPaintManager::GetTheme() == 0) {
      ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    } else {
      FillSolid(dc, r, KvPaintManager::HotFill());
      ::FrameRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
  }
  const int icon = IconSize(m_pCommandBars);
  int textLeft = r.left + 6;
  if (c.GetStyle() & KV_BUTTON_ICON) {
    if (HICON h = KvImageManager::GetInstance()->GetIcon(c.GetID(), icon)) {
      const bool iconOnly = !(c.GetStyle() & KV_BUTTON_CAPTION) || !m_horizontal;
      const int x = iconOnly ? r.left + (r.Width() - icon) / 2 : r.left + 3;
      const int y = r.top + (r.Height() - icon) / 2;
      if (c.GetEnabled()) {
        ::DrawIconEx(dc, x, y, h, icon, icon, 0, nullptr, DI_NORMAL);
      } else {
        ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(h), 0, x, y, icon, icon, DST_ICON | DSS_DISABLED);
      }
      textLeft = x + icon + 3;
    }
  }
  if ((c.GetStyle() & KV_BUTTON_CAPTION) && m_horizontal) {
    CRect tr(textLeft, r.top, r.right - 3, r.bottom);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, KvPaintManager::TextColor(c.GetEnabled()));
    const CString caption = c.GetCaption();
    ::DrawTextW(dc, afx::W(caption), caption.GetLength(), &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
}

void KvCommandBar::Draw(HDC dc) {
  CRect client;
  GetClientRect(&client);
  FillSolid(dc, client, Background());
  if (KvPaintManager::GetTheme() == 2 && m_dockFlags != 0) {
    TRIVERTEX v[2] = {{client.left, client.top, 0xFF00, 0xFF00, 0xFF00, 0},
                      {client.right, client.bottom, 0xD800, 0xE000, 0xEC00, 0}};
    GRADIENT_RECT g{0, 1};
    ::GdiGradientFill(dc, v, 2, &g, 1, m_horizontal ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
  }
  if (GripperSize() > 0) {
    CRect g = m_horizontal ? CRect(3, 3, 6, client.bottom - 3) : CRect(3, 3, client.right - 3, 6);
    ::DrawEdge(dc, &g, BDR_RAISEDINNER, BF_RECT);
  }
  HGDIOBJ oldFont = ::SelectObject(dc, kvbars::BarFont());
  bool first = true;
  for (int i = 0; i < m_controls.GetCount(); ++i) {
    const KvControl* c = m_controls.GetAt(i);
    if (!c->IsVisible()) continue;
    if (c->GetBeginGroup() && !first) {
      const CRect r = c->GetRect();
      CRect sep = m_horizontal ? CRect(r.left - kGroupGap / 2 - 1, r.top + 2, r.left - kGroupGap / 2 + 1, r.bottom - 2)
                               : CRect(r.left + 2, r.top - kGroupGap / 2 - 1, r.right - 2, r.top - kGroupGap / 2 + 1);
      ::DrawEdge(dc, &sep, EDGE_ETCHED, m_horizontal ? BF_LEFT : BF_TOP);
    }
    DrawControl(dc, *c);
    first = false;
  }
  ::SelectObject(dc, oldFont);
}

COLORREF KvCommandBar::Background() const { return KvPaintManager::BarBackground(); }

void KvCommandBar::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  Draw(dc);
  ::EndPaint(m_hWnd, &ps);
}

BOOL KvCommandBar::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT KvCommandBar::OnPrintClient(WPARAM wParam, LPARAM) {
  Draw(reinterpret_cast<HDC>(wParam));
  return 0;
}

// --- Mouse.

void KvCommandBar::OnMouseMove(UINT, CPoint point) {
  KvControl* hot = HitTestControl(point);
  if (hot != m_hot) {
    m_hot = hot;
    Invalidate(FALSE);
  }
  if (!m_trackingLeave) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    m_trackingLeave = ::TrackMouseEvent(&tme) != FALSE;
  }
}

LRESULT KvCommandBar::OnMouseLeave(WPARAM, LPARAM) {
  m_trackingLeave = false;
  if (m_hot && m_pressed == nullptr) {
    m_hot = nullptr;
    Invalidate(FALSE);
  }
  return 0;
}

bool KvCommandBar::OnGripper(CPoint client) const {
  const int grip = kBorder + GripperSize();
  return GripperSize() > 0 && (m_horizontal ? client.x < grip : client.y < grip);
}

void KvCommandBar::OnLButtonDown(UINT, CPoint point) {
  if (OnGripper(point) && m_pCommandBars && dynamic_cast<CKvToolBar*>(this)) {
    m_dragging = true;  // the bar goes where the button comes up
    SetCapture();
    return;
  }
  KvControl* c = HitTestControl(point);
  if (c == nullptr || !c->GetEnabled()) return;
  m_hot = c;
  if (c->GetType() == KV_CONTROL_POPUP) {  // drop-downs open on the press
    Invalidate(FALSE);
    ExecuteControl(c);
    return;
  }
  m_pressed = c;
  SetCapture();
  Invalidate(FALSE);
}

void KvCommandBar::OnLButtonUp(UINT, CPoint point) {
  if (m_dragging) {
    m_dragging = false;
    if (GetCapture() == this) ::ReleaseCapture();
    ClientToScreen(&point);
    m_pCommandBars->EndDrag(static_cast<CKvToolBar*>(this), point);
    return;
  }
  KvControl* pressed = m_pressed;
  m_pressed = nullptr;
  if (GetCapture() == this) ::ReleaseCapture();
  Invalidate(FALSE);
  if (pressed != nullptr && HitTestControl(point) == pressed) ExecuteControl(pressed);
}

void KvCommandBar::OnRButtonUp(UINT, CPoint point) {
  if (m_pCommandBars == nullptr || !m_pCommandBars->GetCommandBarsOptions()->bToolbarsContextMenu) return;
  ClientToScreen(&point);
  m_pCommandBars->ShowContextMenu(point);  // may remove this bar: nothing of it is touched afterwards
}

LRESULT KvCommandBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (m_visible) UpdateControls(nullptr, static_cast<BOOL>(wParam));
  return 0;
}

INT_PTR KvCommandBar::OnToolHitTest(CPoint point, TOOLINFOW* info) const {
  if (m_pCommandBars && !m_pCommandBars->GetCommandBarsOptions()->bShowToolTips) return -1;
  const KvControl* c = HitTestControl(point);
  if (c == nullptr || c->GetID() == 0) return -1;
  if (info) {
    info->hwnd = m_hWnd;
    info->uId = c->GetID();
    info->rect = c->GetRect();
    CString tip = c->GetTooltip().IsEmpty() ? kvbars::StripMnemonic(c->GetCaption()) : c->GetTooltip();
    m_tipText = tip;
    info->lpszText = const_cast<LPWSTR>(afx::W(m_tipText.GetString()));
  }
  return static_cast<INT_PTR>(c->GetID());
}
