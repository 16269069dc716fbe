// Sheet-style tabs with an embedded scroll bar, and the hyperlink static.
#include "afx/cmdbars/CKvExcelTabCtrl.h"

#include "afx/cmdbars/KvCommandBar.h"
#include "afx/cmdbars/KvImageManager.h"

#include <shellapi.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CKvExcelTabCtrl, CWnd)

BEGIN_MESSAGE_MAP(CKvExcelTabCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_SIZE()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

namespace {

constexpr int kTabPad = 10;  // text inset on each side of a tab
constexpr int kSlant = 6;    // the slanted edges of a sheet tab
constexpr UINT kScrollId = 1;
constexpr int kArrow = 16;  // width of each scroll arrow

}  // namespace

CKvExcelTabCtrl::CKvExcelTabCtrl() = default;
CKvExcelTabCtrl::~CKvExcelTabCtrl() {
  if (m_hWnd) DestroyWindow();
}

BOOL CKvExcelTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  m_kvStyle = style & (KV_TAB_BOTTOM | KV_TAB_ARROWS | KV_TAB_HSCROLL);
  const DWORD windowStyle = (style & 0xFFFF0000u) | WS_CHILD | WS_CLIPCHILDREN;
  PCXSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, afx::W(reinterpret_cast<PCXSTR>(IDC_ARROW))));
  if (!CreateEx(0, cls, u"", windowStyle, rect, parent, id)) return FALSE;
  ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(kvbars::BarFont()), FALSE);
  if ((m_kvStyle & KV_TAB_HSCROLL) &&
      !m_scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, kScrollId)) {
    return FALSE;
  }
  Layout();
  return TRUE;
}

int CKvExcelTabCtrl::InsertItem(int index, PCXSTR label, PCXSTR storedText, CWnd* page) {
  Item item{label, storedText ? CString(storedText) : CString(), page, CRect()};
  if (index < 0 || index > GetItemCount()) index = GetItemCount();
  m_items.insert(m_items.begin() + index, std::move(item));
  if (m_cur >= index) ++m_cur;
  if (m_cur < 0) m_cur = 0;
  Layout();
  return index;
}

CString CKvExcelTabCtrl::GetItemLabel(int index) const {
  return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].label : CString();
}

CString CKvExcelTabCtrl::GetItemStoredText(int index) const {
  return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].stored : CString();
}

CWnd* CKvExcelTabCtrl::GetItemPage(int index) const {
  return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].page : nullptr;
}

BOOL CKvExcelTabCtrl::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  m_items.erase(m_items.begin() + index);
  if (m_cur >= GetItemCount())
    m_cur = GetItemCount() - 1;
  else if (m_cur > index)
    --m_cur;
  Layout();
  return TRUE;
}

void CKvExcelTabCtrl::DeleteAllItems() {
  m_items.clear();
  m_cur = -1;
  m_firstVisible = 0;
  Layout();
}

int CKvExcelTabCtrl::SetCurSel(int index) {
  if (index < 0 || index >= GetItemCount()) return -1;
  const int previous = m_cur;
  m_cur = index;
  if (m_hWnd) Invalidate();
  return previous;
}

BOOL CKvExcelTabCtrl::GetItemRect(int index, LPRECT rect) const {
  if (index < 0 || index >= GetItemCount() || rect == nullptr) return FALSE;
  *rect = m_items[static_cast<size_t>(index)].rect;
  return TRUE;
}

int CKvExcelTabCtrl::HitTest(CPoint client) const {
  // The selected tab is drawn over its neighbours, so it wins where slants overlap.
  if (m_cur >= 0 && m_items[static_cast<size_t>(m_cur)].rect.PtInRect(client)) return m_cur;
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].rect.PtInRect(client)) return static_cast<int>(i);
  }
  return -1;
}

int CKvExcelTabCtrl::GetTabHeight() const {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, kvbars::BarFont());
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return std::max<int>(tm.tmHeight + 6, ::GetSystemMetrics(SM_CYHSCROLL));
}

void CKvExcelTabCtrl::SetTabSizes(int tabsWidth, int scrollWidth) {
  if (tabsWidth != 0) m_tabsWidth = tabsWidth;
  if (scrollWidth != 0) m_scrollWidth = scrollWidth;
  Layout();
}

void CKvExcelTabCtrl::Layout() {
  if (m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  int tabsRight = client.right;
  if (m_scroll.m_hWnd) {
    const int scrollWidth = m_scrollWidth > 0 ? std::min<int>(m_scrollWidth, client.Width()) : client.Width() / 2;
    tabsRight =
        m_tabsWidth > 0 ? std::min<int>(m_tabsWidth, client.Width() - scrollWidth) : client.Width() - scrollWidth;
    m_scroll.MoveWindow(tabsRight, client.top, client.right - tabsRight, client.Height());
  }
  m_tabsRight = tabsRight;
  int x = client.left + 2;
  if (m_kvStyle & KV_TAB_ARROWS) {
    m_arrowLeft = CRect(client.left, client.top, client.left + kArrow, client.bottom);
    m_arrowRight = CRect(m_arrowLeft.right, client.top, m_arrowLeft.right + kArrow, client.bottom);
    x = m_arrowRight.right + 2;
  }
  m_firstVisible = std::clamp(m_firstVisible, 0, std::max(0, GetItemCount() - 1));
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(dc, kvbars::BarFont());
  for (size_t i = 0; i < m_items.size(); ++i) {
    const CSize text = kvbars::TextExtent(dc, m_items[i].label);
    const int width = text.cx + 2 * kTabPad + kSlant;
    m_items[i].rect = static_cast<int>(i) < m_firstVisible ? CRect() : CRect(x, client.top, x + width, client.bottom);
    if (static_cast<int>(i) >= m_firstVisible) x += width - kSlant;
    if (m_items[i].rect.right > tabsRight) m_items[i].rect.right = std::max<int>(m_items[i].rect.left, tabsRight);
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  Invalidate();
}

void CKvExcelTabCtrl::Draw(HDC dc) {
  CRect client;
  GetClientRect(&client);
  ::SetBkColor(dc, KvPaintManager::BarBackground());
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  HGDIOBJ oldFont = ::SelectObject(dc, kvbars::BarFont());
  ::SetBkMode(dc, TRANSPARENT);
  const bool bottom = (m_kvStyle & KV_TAB_BOTTOM) != 0;
  auto drawTab = [&](size_t i) {
    const CRect r = m_items[i].rect;
    if (r.IsRectEmpty()) return;
    const bool selected = static_cast<int>(i) == m_cur;
    const int edge = bottom ? r.bottom - 1 : r.top;
    const int base = bottom ? r.top : r.bottom - 1;
    POINT shape[4] = {{r.left, base}, {r.left + kSlant, edge}, {r.right - kSlant, edge}, {r.right, base}};
    HBRUSH brush = ::CreateSolidBrush(selected ? RGB(0xFF, 0xFF, 0xFF) : KvPaintManager::BarBackground());
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    ::Polygon(dc, shape, 4);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(brush);
    CRect tr = r;
    ::SetTextColor(dc, KvPaintManager::TextColor(true));
    const CString label = m_items[i].label;
    ::DrawTextW(dc, afx::W(label), label.GetLength(), &tr, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  };
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (static_cast<int>(i) != m_cur) drawTab(i);
  }
  if (m_cur >= 0) drawTab(static_cast<size_t>(m_cur));
  if (m_kvStyle & KV_TAB_ARROWS) {
    const bool canLeft = m_firstVisible > 0;
    const bool canRight = !m_items.empty() && m_items.back().rect.right >= m_tabsRight;
    ::DrawFrameControl(dc, &m_arrowLeft, DFC_SCROLL, DFCS_SCROLLLEFT | (canLeft ? 0 : DFCS_INACTIVE));
    ::DrawFrameControl(dc, &m_arrowRight, DFC_SCROLL, DFCS_SCROLLRIGHT | (canRight ? 0 : DFCS_INACTIVE));
  }
  ::SelectObject(dc, oldFont);
}

void CKvExcelTabCtrl::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  Draw(dc);
  ::EndPaint(m_hWnd, &ps);
}

BOOL CKvExcelTabCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CKvExcelTabCtrl::OnPrintClient(WPARAM wParam, LPARAM) {
  Draw(reinterpret_cast<HDC>(wParam));
  return 0;
}

void CKvExcelTabCtrl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Layout();
}

void CKvExcelTabCtrl::OnLButtonDown(UINT flags, CPoint point) {
  if (m_arrowLeft.PtInRect(point)) {
    if (m_firstVisible > 0) --m_firstVisible;
    Layout();
    return;
  }
  if (m_arrowRight.PtInRect(point)) {
    // Scrolls while the last tab is cut off at the end of the tab area.
    if (!m_items.empty() && m_items.back().rect.right >= m_tabsRight) ++m_firstVisible;
    Layout();
    return;
  }
  const int hit = HitTest(point);
  if (hit < 0 || hit == m_cur) {
    CWnd::OnLButtonDown(flags, point);
    return;
  }
  SetCurSel(hit);
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  NMHDR nm{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(TCN_SELCHANGE)};
  parent->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// --- CKvHyperLink.

IMPLEMENT_DYNAMIC(CKvHyperLink, CStatic)

BEGIN_MESSAGE_MAP(CKvHyperLink, CStatic)
ON_WM_SETCURSOR()
ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CKvHyperLink::CKvHyperLink() = default;
CKvHyperLink::~CKvHyperLink() = default;

void CKvHyperLink::PreSubclassWindow() {
  ModifyStyle(0, SS_NOTIFY);  // clicks reach the parent, which reflects them here
  CStatic::PreSubclassWindow();
}

BOOL CKvHyperLink::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
  return TRUE;
}

BOOL CKvHyperLink::OpenURL() {
  if (m_url.IsEmpty()) return FALSE;
  const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", afx::W(m_url), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

void CKvHyperLink::OnClicked() { OpenURL(); }
