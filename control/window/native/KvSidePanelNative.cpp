// Natively there are no panel windows: a side panel only records whether it is shown.
#include "control/window/KvSidePanel.h"

void KvSidePanel::RunRelayout() {
  if (m_relayout) {
    m_relayout();
  }
}

int KvSidePanel::LayoutSidePanel(RECT& /*rect*/) { return m_bShown ? 1 : 0; }

void KvSidePanel::PlaceInStrip(const RECT& /*strip*/) {}

bool KvSidePanel::HasPanelWindow() const { return false; }

void KvSidePanel::ShowSidePanel(bool show) {
  if (show == m_bShown) {
    return;
  }
  m_bShown = show;
  RunRelayout();
}

bool KvSidePanel::ViewScreenRect(RECT& /*rect*/) const { return false; }

bool KvSidePanel::GetSplitPanes(RECT& /*first*/, RECT& /*second*/, KvPaneLimits& /*firstLimits*/,
                                KvPaneLimits& /*secondLimits*/) {
  return false;
}

void KvSidePanel::OnSplitterMoved(int /*x*/, int /*y*/) {}
