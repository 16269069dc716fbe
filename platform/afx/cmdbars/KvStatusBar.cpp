// The status bar: panes, layout from the right-hand fixed widths, drawing, clicks and update UI.
#include "afx/cmdbars/KvStatusBar.h"

#include "afx/cmdbars/KvCommandBar.h"
#include "afx/cmdbars/KvImageManager.h"

#include "afx/win/afxgdi.h"

#include <algorithm>

// Shows a row of owned panes along the bottom of a parent window. Changes to pane widths, styles
// or the set of panes go through RecalcLayout, which stores a rectangle in each pane; Draw,
// HitTest and the partial repaints then rely on those rectangles. The parent drives the bar with
// two messages: WM_SIZEPARENT makes it claim a strip of the remaining area, and WM_IDLEUPDATECMDUI
// makes it run a KvStatusPaneCmdUI for each pane with a nonzero id, which writes the handlers'
// answers back through the pane setters.
IMPLEMENT_DYNAMIC(KvStatusBar, CWnd)

BEGIN_MESSAGE_MAP(KvStatusBar, CWnd)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Added after every pane in the layout, the last one included.
constexpr int kPaneGap = 2;
constexpr int kBorder = 2;

}  // namespace

// --- Update UI of one pane.

KvStatusPaneCmdUI::KvStatusPaneCmdUI(KvStatusBar* bar, int index) : m_bar(bar) {
  m_nIndex = static_cast<UINT>(index);
  m_nID = bar->GetItemID(index);
  m_nIndexMax = static_cast<UINT>(bar->GetPaneCount());
}

void KvStatusPaneCmdUI::Enable(BOOL on) {
  // Records that a handler has decided the enabled state, so that the default handling of CCmdUI
  // does not override it.
  m_bEnableChanged = TRUE;
  const int index = static_cast<int>(m_nIndex);
  const UINT style = m_bar->GetPaneStyle(index);
  // Only the disabled bit changes, and SetPaneStyle returns early for an equal style, so repeated
  // idle updates cause no new layout.
  m_bar->SetPaneStyle(index, on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
}

void KvStatusPaneCmdUI::SetCheck(int check) { m_bar->SetPaneCheck(static_cast<int>(m_nIndex), check != 0); }

void KvStatusPaneCmdUI::SetText(PCXSTR text) { m_bar->SetPaneText(static_cast<int>(m_nIndex), text); }

// --- KvStatusBar.

KvStatusBar::KvStatusBar() = default;
KvStatusBar::~KvStatusBar() {
  // The window has to go while the panes still exist, because messages sent during destruction can
  // still reach this object's handlers.
  if (m_hWnd) DestroyWindow();
}

BOOL KvStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  PCXSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, afx::W(reinterpret_cast<PCXSTR>(IDC_ARROW))));
  // The CBRS_* bits are the bar's own: they are not window styles.
  const DWORD windowStyle = (style & (WS_CHILD | WS_VISIBLE | WS_DISABLED)) | WS_CLIPCHILDREN | WS_CHILD;
  // The window starts with an empty rectangle and gets its real place when the parent lays out its
  // bars with WM_SIZEPARENT.
  if (!CreateEx(0, cls, u"", windowStyle, CRect(0, 0, 0, 0), parent, id)) return FALSE;
  ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(kvbars::BarFont()), FALSE);
  return TRUE;
}

KvStatusBarPane* KvStatusBar::AddIndicator(UINT id, int index) {
  auto pane = std::make_unique<KvStatusBarPane>(id);
  CString text;
  if (text.LoadString(id)) pane->m_text = text;
  pane->m_width = 60;  // a pane without text, until the owner sets its width
  // The raw pointer stays valid after the move and after later insertions, since the vector holds
  // owning pointers and not the panes themselves.
  KvStatusBarPane* added = pane.get();
  // Any index out of range, such as -1, means append; the corrected value is also what BestFit
  // needs below.
  if (index < 0 || index >= GetPaneCount()) index = GetPaneCount();
  m_panes.insert(m_panes.begin() + index, std::move(pane));
  if (!added->m_text.IsEmpty()) BestFit(index);
  RecalcLayout();
  return added;
}

int KvStatusBar::CommandToIndex(UINT id) const {
  // With duplicate ids the first pane wins. The -1 for no match may be passed straight to GetPane,
  // which answers null.
  for (size_t i = 0; i < m_panes.size(); ++i) {
    if (m_panes[i]->m_id == id) return static_cast<int>(i);
  }
  return -1;
}

UINT KvStatusBar::GetItemID(int index) const {
  const KvStatusBarPane* pane = GetPane(index);
  return pane ? pane->m_id : 0;
}

KvStatusBarPane* KvStatusBar::GetPane(int index) const {
  if (index < 0 || index >= GetPaneCount()) return nullptr;
  return m_panes[static_cast<size_t>(index)].get();
}

KvStatusBarPane* KvStatusBar::FindPane(UINT id) const { return GetPane(CommandToIndex(id)); }

BOOL KvStatusBar::RemoveIndicator(UINT id) {
  const int index = CommandToIndex(id);
  if (index < 0) return FALSE;
  // This deletes the pane, so pointers obtained earlier from AddIndicator, GetPane or FindPane
  // become invalid. A hosted window is not destroyed with it.
  m_panes.erase(m_panes.begin() + index);
  RecalcLayout();
  return TRUE;
}

BOOL KvStatusBar::SetPaneText(int index, PCXSTR text, BOOL update) {
  KvStatusBarPane* pane = GetPane(index);
  if (pane == nullptr) return FALSE;
  // Null counts as empty text, and unchanged text ends here, which spares a repaint when update
  // handlers set the same text at every idle pass.
  if (pane->m_text == CString(text ? text : u"")) return TRUE;
  pane->m_text = text;
  // Only this pane is repainted and its width stays as it was; longer text is clipped until
  // BestFit or SetPaneWidth is called.
  if (update && m_hWnd) InvalidateRect(&pane->m_rect);
  return TRUE;
}

CString KvStatusBar::GetPaneText(int index) const {
  const KvStatusBarPane* pane = GetPane(index);
  return pane ? pane->m_text : CString();
}

void KvStatusBar::SetPaneWidth(int index, int cx) {
  if (KvStatusBarPane* pane = GetPane(index)) {
    pane->m_width = std::max(0, cx);
    RecalcLayout();
  }
}

void KvStatusBar::SetPaneStyle(int index, UINT style) {
  KvStatusBarPane* pane = GetPane(index);
  if (pane == nullptr || pane->m_style == style) return;
  pane->m_style = style;
  RecalcLayout();
}

UINT KvStatusBar::GetPaneStyle(int index) const {
  const KvStatusBarPane* pane = GetPane(index);
  return pane ? pane->m_style : 0;
}

void KvStatusBar::SetPaneCheck(int index, BOOL checked) {
  KvStatusBarPane* pane = GetPane(index);
  // Both sides are reduced to 0 or 1, so any nonzero value counts as the same checked state.
  if (pane == nullptr || pane->m_checked == (checked != 0)) return;
  pane->m_checked = checked != 0;
  if (m_hWnd) InvalidateRect(&pane->m_rect);
}

void KvStatusBar::BestFit(int index) {
  KvStatusBarPane* pane = GetPane(index);
  if (pane == nullptr) return;
  // The screen's device context allows measuring before the bar has a window.
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, kvbars::BarFont());
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(dc, afx::W(pane->m_text), pane->m_text.GetLength(), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  // Text 40 pixels wide gives a pane of 48; Draw insets the text by 3 on each side, which leaves
  // 42 for it.
  SetPaneWidth(index, size.cx + 8);
}

BOOL KvStatusBar::AddControl(CWnd* control, UINT paneId, BOOL) {
  KvStatusBarPane* pane = FindPane(paneId);
  if (pane == nullptr || control == nullptr) return FALSE;
  // Only the pointer is kept, so the control object must outlive its stay in the pane.
  pane->m_control = control;
  RecalcLayout();
  return TRUE;
}

int KvStatusBar::GetBarHeight() const {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, kvbars::BarFont());
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return tm.tmHeight + 8;
}

void KvStatusBar::RecalcLayout() {
  // Without a window there is no client width yet; the stored widths take effect at the first
  // WM_SIZE.
  if (m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // Fixed panes keep their widths; stretching panes share what is left (never below their width).
  int fixed = 0, stretching = 0;
  for (const auto& p : m_panes) {
    // A stretching pane's own width is counted too, so the spare space is purely an addition to
    // it.
    fixed += p->m_width + kPaneGap;
    if (p->m_style & SBPS_STRETCH) ++stretching;
  }
  // Three panes of 60 in a client width of 400 take 186 with their gaps, leaving 400 - 4 - 186 =
  // 210; a single stretching pane becomes 270 wide. When the panes need more than the client
  // width, the spare is 0 and the last ones run past the right edge.
  const int spare = std::max(0, client.Width() - 2 * kBorder - fixed);
  int x = kBorder;
  for (const auto& p : m_panes) {
    int width = p->m_width;
    // Integer division may leave a few pixels unused at the right end.
    if ((p->m_style & SBPS_STRETCH) && stretching > 0) width += spare / stretching;
    p->m_rect = CRect(x, kBorder, x + width, client.bottom - 1);
    x += width + kPaneGap;
    if (p->m_control && p->m_control->m_hWnd) {
      CRect r = p->m_rect;
      r.DeflateRect(1, 1);
      p->m_control->MoveWindow(&r);
    }
  }
  Invalidate();
}

KvStatusBarPane* KvStatusBar::HitTest(CPoint client) const {
  // A point in a gap or on the border belongs to no pane.
  for (const auto& p : m_panes) {
    if (p->m_rect.PtInRect(client)) return p.get();
  }
  return nullptr;
}

void KvStatusBar::OnPaneClick(KvStatusBarPane*) {}

void KvStatusBar::Draw(HDC dc) {
  CRect client;
  GetClientRect(&client);
  ::SetBkColor(dc, KvPaintManager::BarBackground());
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  HGDIOBJ old = ::SelectObject(dc, kvbars::BarFont());
  ::SetBkMode(dc, TRANSPARENT);
  for (const auto& p : m_panes) {
    CRect r = p->m_rect;
    // The checked look takes precedence over the border styles, so even a pane with SBPS_NOBORDERS
    // gets a sunken edge.
    if (p->m_checked) {
      ::SetBkColor(dc, KvPaintManager::HotFill());
      ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
      ::DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    } else if (!(p->m_style & SBPS_NOBORDERS)) {
      ::DrawEdge(dc, &r, (p->m_style & SBPS_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    }
    // The hosted window paints its own content; the bar contributes only the edge around it.
    if (p->m_control) continue;
    r.DeflateRect(3, 1);
    ::SetTextColor(dc, KvPaintManager::TextColor(!(p->m_style & SBPS_DISABLED)));
    ::DrawTextW(dc, afx::W(p->m_text), p->m_text.GetLength(), &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
  ::SelectObject(dc, old);
}

void KvStatusBar::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  Draw(dc);
  ::EndPaint(m_hWnd, &ps);
}

// Draw fills the whole client area, so erasing first would only add flicker.
BOOL KvStatusBar::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT KvStatusBar::OnPrintClient(WPARAM wParam, LPARAM) {
  Draw(reinterpret_cast<HDC>(wParam));
  return 0;
}

LRESULT KvStatusBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  if (!(GetStyle() & WS_VISIBLE)) return 0;  // its own flag: the owner may be hidden
  const int height = GetBarHeight();
  CRect strip(layout->rect);
  // With a remaining area ending at 600 and a height of 24, the bar takes 576 to 600 and the area
  // then ends at 576, so bars asked later are placed above it.
  strip.top = strip.bottom - height;
  layout->rect.bottom -= height;
  layout->sizeTotal.cy += height;
  // A null handle means that the parent is only measuring. DeferWindowPos may return a different
  // handle, which must replace the old one for the next bar.
  if (layout->hDWP) {
    layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, strip.left, strip.top, strip.Width(), strip.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return 0;
}

LRESULT KvStatusBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  CWnd* target = GetParent();
  if (target == nullptr || !(GetStyle() & WS_VISIBLE)) return 0;
  for (int i = 0; i < GetPaneCount(); ++i) {
    if (GetItemID(i) == 0) continue;
    KvStatusPaneCmdUI ui(this, i);
    ui.DoUpdate(target, static_cast<BOOL>(wParam));
  }
  return 0;
}

void KvStatusBar::OnLButtonDown(UINT flags, CPoint point) {
  if (KvStatusBarPane* pane = HitTest(point)) OnPaneClick(pane);
  CWnd::OnLButtonDown(flags, point);
}

void KvStatusBar::OnRButtonDown(UINT flags, CPoint point) { CWnd::OnRButtonDown(flags, point); }

void KvStatusBar::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  RecalcLayout();
}

void KvStatusBar::OnTimer(UINT_PTR id) { CWnd::OnTimer(id); }

void KvStatusBar::OnDestroy() { CWnd::OnDestroy(); }
