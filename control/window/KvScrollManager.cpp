// The scroll bars' positions from the view and the view from a scroll position.
#include "control/window/KvScrollManager.h"

#include "control/api/COcxDlg.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvViewHelpers.h"

#include "geometry/KcGePoint2d.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include <cmath>

namespace KvScrollBars {
namespace {

constexpr double kHundredths = 100.0;

int Hundredths(double value, double low, double high) {
  const double step = std::fabs(high - low) / kHundredths;
  return step == 0.0 ? 0 : static_cast<int>((value - low) / step);
}

//! `value` kept `half` inside [low, high] (the lower limit first, then the upper one).
double KeepInside(double value, double half, double low, double high) {
  if (value < low + half) {
    value = low + half;
  }
  if (value > high - half) {
    value = high - half;
  }
  return value;
}

}  // namespace

void Positions(double cx, double cy, const Bounds& bounds, int& horizontal, int& vertical) {
  horizontal = static_cast<int>(kHundredths) - Hundredths(cx, bounds.minX, bounds.maxX);
  vertical = Hundredths(cy, bounds.minY, bounds.maxY);
}

double VerticalTarget(int p, double h, const Bounds& bounds) {
  const double y = bounds.minY + std::fabs(bounds.maxY - bounds.minY) / kHundredths * p;
  return KeepInside(y, h / 2, bounds.minY, bounds.maxY);
}

double HorizontalTarget(int p, double w, const Bounds& bounds) {
  const double x = bounds.minX + std::fabs(bounds.maxX - bounds.minX) / kHundredths * (kHundredths - p);
  return KeepInside(x, w / 2, bounds.minX, bounds.maxX);
}

}  // namespace KvScrollBars

namespace {

KvScrollManager::PanFunction& PanHook() {
  static KvScrollManager::PanFunction pan;
  return pan;
}

//! Process-wide guards: a scroll does not start again from inside itself.
bool g_inVerticalScroll = false;
bool g_inHorizontalScroll = false;

//! Clears `flag` and re-enables syncing at the end of a scroll.
class ScrollScope {
 public:
  ScrollScope(bool& flag, bool& syncEnabled) : m_flag(flag), m_sync(syncEnabled) {
    m_flag = true;
    m_sync = false;
  }
  ~ScrollScope() {
    m_sync = true;
    m_flag = false;
  }
  ScrollScope(const ScrollScope&) = delete;
  ScrollScope& operator=(const ScrollScope&) = delete;

 private:
  bool& m_flag;
  bool& m_sync;
};

const KvViewData* ViewOf(COcxDlg* control) {
  COcxDoc* doc = control ? control->GetOcxDoc() : nullptr;
  return doc && doc->DisplayHandle() ? KvDisplay::GetViewData(doc->DisplayHandle()) : nullptr;
}

KvScrollBars::Bounds BoundsOf(const KvViewData& view) {
  KvScrollBars::Bounds b;
  view.GetDocBound(b.minX, b.minY, b.maxX, b.maxY);
  return b;
}

}  // namespace

KvScrollManager::PanFunction KvScrollManager::SetPanFunction(PanFunction pan) {
  PanFunction previous = PanHook();
  PanHook() = std::move(pan);
  return previous;
}

void KvScrollManager::UpdateScrollBars() {
  COcxDoc* doc = m_pControl ? m_pControl->GetOcxDoc() : nullptr;
  if (!m_bShown || doc == nullptr) {
    return;
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(), KcDb::kForRead);
  SyncScrollBars(record.object());
}

void KvScrollManager::SyncScrollBars(const KcDbAbstractViewTableRecord* record) {
  const KvViewData* view = ViewOf(m_pControl);
  if (record == nullptr || view == nullptr) {
    return;
  }
  const KcGePoint2d centre = record->centerPoint();
  SyncScrollBars(centre.x, centre.y, record->width(), record->height(), *view);
}

void KvScrollManager::SyncScrollBars(double cx, double cy, double w, double h, const KvViewData& view) {
  if (!m_bShown || !m_bSyncEnabled || !DialogExists() || m_hHorizontalBar == nullptr || w == 0.0 || h == 0.0) {
    return;
  }
  int horizontal = 0;
  int vertical = 0;
  KvScrollBars::Positions(cx, cy, BoundsOf(view), horizontal, vertical);
  SetPositions(horizontal, vertical);
}

bool KvScrollManager::ActiveView(double& cx, double& cy, double& w, double& h, KvScrollBars::Bounds& bounds) const {
  COcxDoc* doc = m_pControl ? m_pControl->GetOcxDoc() : nullptr;
  const KvViewData* view = ViewOf(m_pControl);
  if (!m_bShown || doc == nullptr || view == nullptr) {
    return false;
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(), KcDb::kForRead);
  if (record.object() == nullptr) {
    return false;
  }
  cx = record->centerPoint().x;
  cy = record->centerPoint().y;
  w = record->width();
  h = record->height();
  bounds = BoundsOf(*view);
  return w != 0.0 && h != 0.0;
}

void KvScrollManager::Pan(double x, double y) {
  if (PanHook()) {
    PanHook()(m_pControl, x, y);
    return;
  }
  COcxDoc* doc = m_pControl ? m_pControl->GetOcxDoc() : nullptr;
  if (doc != nullptr) {
    Kv::ZoomCenter(x, y, doc->KcApDoc());
  }
}

void KvScrollManager::OnVerticalScroll(int p) {
  if (g_inVerticalScroll) {
    return;
  }
  ScrollScope scope(g_inVerticalScroll, m_bSyncEnabled);
  double cx = 0, cy = 0, w = 0, h = 0;
  KvScrollBars::Bounds bounds;
  if (ActiveView(cx, cy, w, h, bounds)) {
    Pan(cx, KvScrollBars::VerticalTarget(p, h, bounds));
  }
}

void KvScrollManager::OnHorizontalScroll(int p) {
  if (g_inHorizontalScroll) {
    return;
  }
  ScrollScope scope(g_inHorizontalScroll, m_bSyncEnabled);
  double cx = 0, cy = 0, w = 0, h = 0;
  KvScrollBars::Bounds bounds;
  if (ActiveView(cx, cy, w, h, bounds)) {
    Pan(KvScrollBars::HorizontalTarget(p, w, bounds), cy);
  }
}
