// The headless halves of the view window and its tooltip: timers are pending entries, the tooltip
// keeps its state without a window and measures text at a fixed cell size.
#include "drawing/document/CPPToolTip.h"
#include "drawing/document/KvViewArx.h"

#include <algorithm>

void KvViewArx::StartTimer(std::uintptr_t id, std::uint32_t ms) { m_timers[id] = ms; }

void KvViewArx::StopTimer(std::uintptr_t id) { m_timers.erase(id); }

BOOL KvViewArx::PreTranslateMessage(MSG* msg) {
  m_pToolTip->RelayOwnerMessage(msg);
  return KvViewBase::PreTranslateMessage(msg);
}

int KvViewArx::OnCreate() { return m_pToolTip->CreateTipWindow(this, true) ? 0 : -1; }

namespace {
// A headless tip measures each character as one 7 x 16 cell.
constexpr int kCellW = 7;
constexpr int kCellH = 16;
}  // namespace

bool CPPToolTip::PlatformCreate(bool /*balloon*/) { return true; }

void CPPToolTip::PlatformDestroy() {}

void CPPToolTip::PlatformMeasure(int& width, int& height) {
  int lines = 1;
  int column = 0;
  int widest = 0;
  for (const PPToolTipToken& t : Parse(m_text, m_colours.data())) {
    if (t.kind == PPToolTipToken::kText) {
      column += t.text.GetLength();
    } else if (t.kind == PPToolTipToken::kBreak) {
      widest = std::max(widest, column);
      column = 0;
      lines += t.count;
    }
  }
  widest = std::max(widest, column);
  width = widest * kCellW;
  height = lines * kCellH;
}

void CPPToolTip::PlatformShow(const RECT& /*rect*/) {}

void CPPToolTip::PlatformHide() {}

POINT CPPToolTip::PlatformCursor() const { return POINT{0, 0}; }

POINT CPPToolTip::PlatformToScreen(POINT client) const { return client; }

void CPPToolTip::PlatformLimits(int& right, int& bottom) const {
  right = 1920;
  bottom = 1080;
}

void CPPToolTip::PlatformStartTimer(std::uintptr_t /*id*/, std::uint32_t /*ms*/) {}

void CPPToolTip::PlatformKillTimer(std::uintptr_t /*id*/) {}
