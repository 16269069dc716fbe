// The side panels' layout, their show and hide, and their bar's panes.
#include "control/window/KvSidePanel.h"

#include <cstdlib>

namespace KvSidePanels {

KvSidePanelLayout Layout(RECT& rect, int width, bool dockedRight, int thickness) {
  const int room = rect.right - rect.left;
  const int p = width < room ? width : room / 2;
  RECT strip = rect;
  if (dockedRight) {
    strip.left = rect.right - p;
    rect.right -= p;
  } else {
    strip.right = rect.left + p;
    rect.left += p;
  }
  return InStrip(strip, dockedRight, thickness);
}

KvSidePanelLayout InStrip(const RECT& strip, bool dockedRight, int thickness) {
  KvSidePanelLayout out;
  out.strip = strip;
  out.panel = strip;
  out.barY = (strip.top + strip.bottom) / 2;
  out.barLength = strip.bottom - strip.top;
  if (dockedRight) {
    out.barX = strip.left + thickness / 2;
    out.panel.left += thickness;
  } else {
    out.barX = strip.right - thickness / 2;
    out.panel.right -= thickness;
  }
  return out;
}

int WidthAfterMove(int x, const RECT& panelScreen, bool dockedRight) {
  constexpr int kLeast = 10;
  const int width = dockedRight ? std::abs(panelScreen.right - x) : std::abs(x - panelScreen.left);
  return width < kLeast ? kLeast : width;
}

}  // namespace KvSidePanels

KvSidePanel::KvSidePanel(int width, int firstMinWidth, int secondMinWidth, int maxWidth)
    : m_nWidth(width), m_nFirstMinWidth(firstMinWidth), m_nSecondMinWidth(secondMinWidth), m_nMaxWidth(maxWidth) {}

KvSidePanel::~KvSidePanel() = default;
