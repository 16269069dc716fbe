// The side panels in the control window: their windows placed, shown and hidden, and the panes of
// their bar's drag.
#include "control/window/KvSidePanel.h"

#include "control/api/COcxDlg.h"
#include "control/window/COcxDoc.h"

#include "drawing/document/KvViewArx.h"

#include "afx/win/afxwin.h"

namespace {

constexpr int kPaneMinHeight = 1000;

CRect ScreenRect(HWND window) {
  CRect r;
  ::GetWindowRect(window, &r);
  return r;
}

}  // namespace

void KvSidePanel::RunRelayout() {
  if (m_relayout) {
    m_relayout();
    return;
  }
  if (m_pControl != nullptr && m_pControl->HasValidWindow()) {
    m_pControl->RecalcLayout();
    ::RedrawWindow(m_pControl->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

int KvSidePanel::LayoutSidePanel(RECT& rect) {
  if (!m_bShown) {
    return 0;
  }
  if (!HasPanelWindow()) {
    return 1;
  }
  const KvSidePanelLayout layout = KvSidePanels::Layout(rect, m_nWidth, m_bDockedRight, m_splitter.GetThickness());
  PlaceInStrip(layout.strip);
  return 1;
}

void KvSidePanel::PlaceInStrip(const RECT& strip) {
  const HWND panel = PanelWindow();
  if (panel == nullptr || !::IsWindow(panel)) {
    return;
  }
  const KvSidePanelLayout layout = KvSidePanels::InStrip(strip, m_bDockedRight, m_splitter.GetThickness());
  m_splitter.MoveAround(layout.barLength, layout.barX, layout.barY);
  ::MoveWindow(panel, layout.panel.left, layout.panel.top, layout.panel.right - layout.panel.left,
               layout.panel.bottom - layout.panel.top, TRUE);
}

bool KvSidePanel::HasPanelWindow() const {
  const HWND panel = PanelWindow();
  return panel != nullptr && ::IsWindow(panel);
}

void KvSidePanel::ShowSidePanel(bool show) {
  if (show == m_bShown) {
    return;
  }
  m_bShown = show;
  if (const HWND panel = PanelWindow(); panel != nullptr && ::IsWindow(panel)) {
    ::ShowWindow(panel, show ? SW_SHOW : SW_HIDE);
  }
  m_splitter.Show(show);
  RunRelayout();
}

bool KvSidePanel::ViewScreenRect(RECT& rect) const {
  COcxDoc* doc = m_pControl ? m_pControl->GetOcxDoc() : nullptr;
  HWND view = doc && doc->ViewArx() ? doc->ViewArx()->GetSafeHwnd() : nullptr;
  if (view == nullptr && m_pControl != nullptr) {
    view = m_pControl->GetSafeHwnd();
  }
  if (view == nullptr || !::IsWindow(view)) {
    return false;
  }
  rect = ScreenRect(view);
  return true;
}

bool KvSidePanel::GetSplitPanes(RECT& first, RECT& second, KvPaneLimits& firstLimits, KvPaneLimits& secondLimits) {
  const HWND panel = PanelWindow();
  RECT view{};
  if (!m_bShown || panel == nullptr || !::IsWindow(panel) || !ViewScreenRect(view)) {
    return false;
  }
  const CRect panelRect = ScreenRect(panel);
  if (m_bDockedRight) {
    view.right = panelRect.left;
    view.bottom = panelRect.bottom;
    first = view;
    second = panelRect;
  } else {
    view.left = panelRect.right;
    first = panelRect;
    second = view;
  }
  int firstMin = 0;
  int secondMin = 0;
  PaneMinWidths(firstMin, secondMin);
  firstLimits = KvPaneLimits{firstMin, kPaneMinHeight, m_nMaxWidth, m_nMaxWidth};
  secondLimits = KvPaneLimits{secondMin, kPaneMinHeight, m_nMaxWidth, m_nMaxWidth};
  return true;
}

void KvSidePanel::OnSplitterMoved(int x, int /*y*/) {
  const HWND panel = PanelWindow();
  if (panel == nullptr || !::IsWindow(panel)) {
    return;
  }
  m_nWidth = KvSidePanels::WidthAfterMove(x, ScreenRect(panel), m_bDockedRight);
  RunRelayout();
}
