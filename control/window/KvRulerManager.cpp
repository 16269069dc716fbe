// The rulers' scale from the view, their ticks, and the manager's portable steps.
#include "control/window/KvRulerManager.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoData.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvOverlays.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"

#include "base/KvMath.h"
#include "geometry/KcGePoint2d.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include <cfloat>
#include <cmath>

namespace KvRulers {
namespace {

constexpr double kHundredTolerance = 2.2e-16;
constexpr double kMinMajorPixels = 4.0;
constexpr int kMinorPerMajor = 10;
constexpr int kMiddleCount = 5;

double NearestStep(const std::vector<double>& steps, double v) {
  double best = steps.front();
  for (const double step : steps) {
    if (std::fabs(step - v) < std::fabs(best - v)) {
      best = step;
    }
  }
  return best;
}

bool IsHundred(double v) { return std::fabs(v - 100.0) <= kHundredTolerance; }

//! The first multiple of `step` past the edge `low` (exclusive for a positive edge).
double FirstMajor(double low, double step) {
  return low < 0 ? low + std::fmod(std::fabs(low), step) : low + step - std::fmod(low, step);
}

KvRulerTick::Kind KindOf(int counter) {
  return counter == 0 ? KvRulerTick::kMajor : counter == kMiddleCount ? KvRulerTick::kMiddle : KvRulerTick::kMinor;
}

}  // namespace

const std::vector<double>& DefaultSteps() {
  static const std::vector<double> steps{10, 20, 25, 50, 100};
  return steps;
}

bool NiceStep(const std::vector<double>& steps, double& value) {
  double v = value;
  if (steps.empty() || std::fabs(v) <= KvBase::kDblEpsilon || !std::isfinite(v)) {
    return false;
  }
  double result = 0.0;
  if (v > 100.0 || IsHundred(v)) {
    double scale = 1.0;
    while (v > 100.0 || IsHundred(v)) {
      v /= 10.0;
      scale *= 10.0;
    }
    result = NearestStep(steps, v) * scale;
  } else if (v < 10.0) {
    double scale = 1.0;
    while (v < 10.0) {
      v *= 10.0;
      scale *= 10.0;
    }
    result = NearestStep(steps, v) / scale;
  } else {
    result = NearestStep(steps, v);
  }
  if (result == 0.0) {
    return false;
  }
  value = result;
  return true;
}

bool ScalesFromView(double cx, double cy, double w, double h, const KvViewData& view, KvRulerScale& horizontal,
                    KvRulerScale& vertical) {
  const double u = view.GetUnitsPerPixel();
  if (w == 0.0 || h == 0.0 || 10.0 * u == 0.0) {
    return false;
  }
  double step = 100.0 * u;
  if (!NiceStep(DefaultSteps(), step)) {
    return false;
  }
  const double x0 = FirstMajor(cx - w / 2, step);
  const double y0 = FirstMajor(cy - h / 2, step);
  const double majorPixels = step / u;
  if (majorPixels < kMinMajorPixels) {
    return false;
  }
  const KcGePoint2d pixel = view.DpointToVpoint(KcGePoint2d(x0, y0));
  horizontal.minorPixels = vertical.minorPixels = majorPixels / kMinorPerMajor;
  horizontal.majorStep = vertical.majorStep = step;
  horizontal.firstPos = pixel.x;
  horizontal.firstValue = x0;
  vertical.firstPos = pixel.y;
  vertical.firstValue = y0;
  return true;
}

std::vector<KvRulerTick> Ticks(const KvRulerScale& scale, double low, double high) {
  std::vector<KvRulerTick> ticks;
  if (!(scale.minorPixels > 0.0)) {
    return ticks;
  }
  // Along the values: rightwards on a horizontal ruler, upwards (pixels decreasing) on a vertical one.
  const bool vertical = (scale.flags & KvRulerScale::kVertical) != 0;
  const double forward = vertical ? -scale.minorPixels : scale.minorPixels;
  auto inside = [&](double pos, bool ahead) { return ahead == vertical ? pos > low : pos < high; };
  double value = scale.firstValue;
  int counter = 0;
  for (double pos = scale.firstPos; inside(pos, true); pos += forward) {
    KvRulerTick tick{pos, KindOf(counter), counter == 0, value};
    if (counter == 0) {
      value += scale.majorStep;
    }
    ticks.push_back(tick);
    counter = (counter + 1) % kMinorPerMajor;
  }
  counter = kMinorPerMajor - 1;
  for (double pos = scale.firstPos - forward; inside(pos, false); pos -= forward) {
    ticks.push_back({pos, counter == kMiddleCount ? KvRulerTick::kMiddle : KvRulerTick::kMinor, false, 0.0});
    counter = counter == 0 ? kMinorPerMajor - 1 : counter - 1;
  }
  return ticks;
}

CString Label(double value) { return KvOverlays::FormatLength(value); }

}  // namespace KvRulers

void KvRulerManager::ShrinkByRulers(RECT& rect) const {
  const int mode = Tarvo52::Data().m_rulerMode;
  if (mode == 0 || mode == 2) {
    rect.left += m_nSize;
  }
  if (mode == 0 || mode == 1) {
    rect.top += m_nSize;
  }
  if (rect.right <= rect.left) {
    rect.right = rect.left + 2;
  }
  if (rect.bottom <= rect.top) {
    rect.bottom = rect.top + 2;
  }
}

void KvRulerManager::UpdateRulers() {
  COcxDoc* doc = m_pControl ? m_pControl->GetOcxDoc() : nullptr;
  if (!m_bShown || !WindowsExist() || doc == nullptr) {
    return;
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(), KcDb::kForRead);
  UpdateRulersFromView(record.object());
}

void KvRulerManager::UpdateRulersFromView(const KcDbAbstractViewTableRecord* record) {
  COcxDoc* doc = m_pControl ? m_pControl->GetOcxDoc() : nullptr;
  const KvViewData* view = doc && doc->DisplayHandle() ? KvDisplay::GetViewData(doc->DisplayHandle()) : nullptr;
  if (record == nullptr || view == nullptr) {
    return;
  }
  const KcGePoint2d centre = record->centerPoint();
  UpdateRulersFromView(centre.x, centre.y, record->width(), record->height(), *view);
}
