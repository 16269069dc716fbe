// KvDisplay's painting: the buffered pipeline of UpdateDisplay and rendering a window of a display into
// any device context.
#include "kernel/core/IKernel.h"
#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvRender_p.h"
#include "kernel/core/KvSystemEventCallUpDisplayReactor.h"
#include "kernel/core/KvTempDisplayObject.h"
#include "kernel/core/TarvoBackGroundBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

//! Two pixel steps of a drawing unit are the same when they differ by at most this part of the larger.
constexpr double kSameStepTol = 1e-12;
//! A shift within this of a whole number of pixels is a whole-pixel shift.
constexpr double kWholePixelTol = 1e-6;

//! Lineweights (1/100 mm) shown on screen at 96 pixels per inch times the display's width scale.
double ScreenWidthScale(KvDisplay* display) { return 96.0 / 25.4 / 100.0 * KvDisplay::GetShowWidthScale(display); }

//! Paints the display's units, or the w x h pixels of the view from (x, y) when w > 0.
void PaintUnits(KvDisplay* display, KvViewData* view, CDC* dc, COLORREF bk, int x = 0, int y = 0, int w = 0,
                int h = 0) {
  const std::vector<SpaceData::stuGraphUnit*>* heads = KvDisplay::GetPaintList(display);
  if (heads == nullptr) {
    return;
  }
  GraphUnitDraw draw(*heads, view);
  draw.SetFiledIn(display);
  draw.SetBackground(bk);
  draw.SetShowWidth(KvDisplay::GetIsShowWidth(display), ScreenWidthScale(display));
  draw.SetViewPart(x, y, w, h);
  draw.NormalCDCDraw(dc, false, 0, false, false);
}

//! The whole-pixel shift (dx, dy) from the painted view `from` to `to` (view keys of UpdateDisplay)
//! when the two differ by nothing else.
bool WholePixelShift(const double* from, const double* to, int& dx, int& dy) {
  if (from[6] != to[6] || from[7] != to[7]) {
    return false;
  }
  // The same scale and twist: the pixel steps of one drawing unit in x and y agree.
  for (int i = 2; i < 6; ++i) {
    const double a = from[i] - from[i % 2], b = to[i] - to[i % 2];
    if (!(std::fabs(a - b) <= kSameStepTol * std::max(std::fabs(a), std::fabs(b)))) {
      return false;
    }
  }
  const double sx = to[0] - from[0], sy = to[1] - from[1];
  if (!(std::fabs(sx) < to[6]) || !(std::fabs(sy) < to[7])) {
    return false;
  }
  dx = static_cast<int>(std::lround(sx));
  dy = static_cast<int>(std::lround(sy));
  return std::fabs(sx - dx) <= kWholePixelTol && std::fabs(sy - dy) <= kWholePixelTol;
}

void FillBackground(KvDisplay* display, CDC* dc, int w, int h) {
  COLORREF to = 0;
  int mode = 0;
  KvDisplay::GetBkGradientColor(display, to, mode);
  KvRenderUtil::FillGradient(dc, w, h, KvDisplay::GetBkColor(display), to, mode);
}

}  // namespace

void KvDisplay::UpdateDisplay(KvDocBase* doc, KvDisplay* display, CDC* dc, int drawMode, int /*reserved*/, KvBmpDC* bmp,
                              int /*reserved2*/, bool updateNow, bool tempOnly, bool noTempObjects, bool noOverlays) {
  if (display == nullptr) {
    return;
  }
  auto tellReactors = [&](bool now) {
    CReactorControl<KvSystemEventCallUpDisplayReactor>* reactors = Kv::SystemEventCallUpDisplayFunManager();
    if (reactors == nullptr) {
      return;
    }
    // A copy: a reactor may unregister itself while being told.
    const std::vector<KvSystemEventCallUpDisplayReactor*> list(reactors->Begin(), reactors->End());
    for (KvSystemEventCallUpDisplayReactor* r : list) {
      if (reactors->IsRegistered(r)) {
        r->update(display, now, tempOnly);
      }
    }
  };
  if (!updateNow) {
    KvInvalidateViewWindow(display->m_pView);
    tellReactors(false);
    return;
  }
  KvViewData* view = &display->m_view;
  const int w = view->GetVxlong(), h = view->GetVylong();
  const COLORREF bk = display->m_bkColor;

  // (1) The main buffer.
  if (!display->m_pMainBuffer || display->m_pMainBuffer->GetWidth() != w || display->m_pMainBuffer->GetHeight() != h) {
    display->m_pMainBuffer = std::make_unique<KvBmpDC>();
    if (!display->m_pMainBuffer->Create(w, h, dc)) {
      display->m_pMainBuffer.reset();
      return;
    }
    display->m_bBufferStale = true;
    display->m_bViewOnlyStale = false;
  }
  CDC* mainDc = display->m_pMainBuffer->GetDC();
  const double viewKey[8] = {view->DxToVx(0.0, 0.0), view->DyToVy(0.0, 0.0), view->DxToVx(1.0, 0.0),
                             view->DyToVy(1.0, 0.0), view->DxToVx(0.0, 1.0), view->DyToVy(0.0, 1.0),
                             static_cast<double>(w), static_cast<double>(h)};
  double painted[8];
  std::copy(display->m_paintedView, display->m_paintedView + 8, painted);
  if (!std::equal(viewKey, viewKey + 8, display->m_paintedView)) {
    display->m_bViewOnlyStale = display->m_bViewOnlyStale || !display->m_bBufferStale;
    display->m_bBufferStale = true;
    std::copy(viewKey, viewKey + 8, display->m_paintedView);
  }
  int dx = 0, dy = 0;
  if (display->m_bBufferStale && display->m_bViewOnlyStale && WholePixelShift(painted, viewKey, dx, dy) &&
      display->ShiftMainBuffer(doc, dx, dy, dc)) {
    display->m_bBufferStale = display->m_bViewOnlyStale = false;
    display->m_bTempBufferStale = true;
  }
  if (display->m_bBufferStale) {
    FillBackground(display, mainDc, w, h);
    if (TarvoBackGroundBase* hook = Kv::GetDrawBackGrondCall()) {
      int drawn = 0;
      hook->Draw(doc, display->m_pMainBuffer.get(), drawn);
    }
    PaintUnits(display, view, mainDc, bk);
    if (doc != nullptr) {
      doc->DrawTarvoAnimation(display, mainDc);
    }
    display->m_bBufferStale = display->m_bViewOnlyStale = false;
    display->m_bTempBufferStale = true;
  }

  // (2) The temporary buffer: the main buffer plus the buffered temporary objects.
  if (!display->m_pTempBuffer || display->m_pTempBuffer->GetWidth() != w || display->m_pTempBuffer->GetHeight() != h) {
    display->m_pTempBuffer = std::make_unique<KvBmpDC>();
    if (!display->m_pTempBuffer->Create(w, h, dc)) {
      display->m_pTempBuffer.reset();
      return;
    }
    display->m_bTempBufferStale = true;
  }
  CDC* tempDc = display->m_pTempBuffer->GetDC();
  if (display->m_bTempBufferStale) {
    display->m_pMainBuffer->CopyToDc(tempDc, 0, 0);
    if (display->m_pTempObjects) {
      display->m_pTempObjects->DrawAll(tempDc);
    }
    display->m_bTempBufferStale = false;
  }

  // (3)-(7) on the target.
  auto onTarget = [&](CDC* target) {
    PaintOnTarget(doc, display, target, bmp == nullptr && drawMode != 1, noTempObjects, noOverlays, nullptr);
  };
  if (bmp != nullptr) {
    if (bmp->GetDC() == nullptr || bmp->GetWidth() != w || bmp->GetHeight() != h) {
      bmp->Create(w, h, dc);
    }
    if (bmp->GetDC() != nullptr) {
      onTarget(bmp->GetDC());
    }
  } else if (drawMode == 1 && dc != nullptr) {
    onTarget(dc);
  } else {
    KvPaintViewWindow(display->m_pView, onTarget);
  }
  // (8)
  tellReactors(true);
}

void KvDisplay::PaintOnTarget(KvDocBase* doc, KvDisplay* display, CDC* target, bool onView, bool noTempObjects,
                              bool noOverlays, const RECT* clip) {
  const int saved = clip != nullptr ? KvClipToRect(target, *clip) : 0;
  if (clip != nullptr) {
    target->BitBlt(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top,
                   display->m_pTempBuffer->GetDC(), clip->left, clip->top, SRCCOPY);
  } else {
    display->m_pTempBuffer->CopyToDc(target, 0, 0);
  }
  if (!noTempObjects && display->m_pTempObjectsNoBuffer) {
    display->m_pTempObjectsNoBuffer->DrawAll(target);
  }
  if (!noOverlays) {
    KvDrawCoordObject* coord = &display->m_coord;
    if (coord->IsDrawCoord()) {
      if (KvDrawUcsIconFun icon = Kv::GetDrawUcsIconFun()) {
        icon(target, display, coord->IsReverseDrawXY() ? 1 : 0, coord->IsDrawOriginPoint());
      }
    }
    if (coord->IsDrawScaleBar()) {
      if (KvDrawScaleBarFun bar = Kv::GetDrawScaleBarFun()) {
        bar(target, display);
      }
    }
  }
  if (doc != nullptr && Kv::GetIKernel() != nullptr && doc->GetDisplayTable() != nullptr &&
      doc->GetDisplayTable()->GetCurDisplayData() == display) {
    Kv::GetIKernel()->DrawTwinkle(doc, target);
  }
  // (7) The cross-hair over the fresh picture, on the view only.
  if (onView) {
    GetCursorDrawManager(display)->DrawAfterRepaint(target);
  }
  if (clip != nullptr) {
    KvUnclip(target, saved);
  }
}

bool KvDisplay::ShiftMainBuffer(KvDocBase* doc, int dx, int dy, CDC* compatible) {
  // The picture moves with the view only when nothing in it is fixed to the window: no background
  // drawn by the host or blended across the window, no animation; paper space shows viewports.
  if (!Kv::IsEableUserFastDrawRect() || Kv::GetDrawBackGrondCall() != nullptr || m_nBkGradientMode == 1 ||
      m_nBkGradientMode == 2 || m_nSpaceType != kModelSpace || (doc != nullptr && doc->DrawsTarvoAnimation()) ||
      !m_pMainBuffer) {
    return false;
  }
  const int w = m_view.GetVxlong(), h = m_view.GetVylong();
  CDC* mainDc = m_pMainBuffer->GetDC();
  if (dx != 0 || dy != 0) {
    // Through a copy: a device need not copy a surface onto itself when the two overlap.
    KvBmpDC copy;
    if (!copy.Create(w, h, compatible) || !m_pMainBuffer->CopyToDc(copy.GetDC(), 0, 0)) {
      return false;
    }
    mainDc->BitBlt(dx, dy, w, h, copy.GetDC(), 0, 0, SRCCOPY);
  }
  // The strips uncovered: a column of |dx| pixels and a row of |dy|, each painted whole on a surface
  // of its own and copied in.
  std::vector<RECT> strips;
  if (dx != 0) {
    strips.push_back(dx > 0 ? RECT{0, 0, dx, h} : RECT{w + dx, 0, w, h});
  }
  if (dy != 0) {
    strips.push_back(dy > 0 ? RECT{0, 0, w, dy} : RECT{0, h + dy, w, h});
  }
  for (const RECT& r : strips) {
    const int sw = r.right - r.left, sh = r.bottom - r.top;
    KvBmpDC strip;
    if (!strip.Create(sw, sh, compatible)) {
      return false;
    }
    strip.GetDC()->FillSolidRect(0, 0, sw, sh, m_bkColor);
    PaintUnits(this, &m_view, strip.GetDC(), m_bkColor, r.left, r.top, sw, sh);
    mainDc->BitBlt(r.left, r.top, sw, sh, strip.GetDC(), 0, 0, SRCCOPY);
  }
  return true;
}

bool KvDisplay::BuffersCurrent() const {
  const int w = m_view.GetVxlong(), h = m_view.GetVylong();
  if (!m_pMainBuffer || !m_pTempBuffer || m_bBufferStale || m_pMainBuffer->GetWidth() != w ||
      m_pMainBuffer->GetHeight() != h || m_pTempBuffer->GetWidth() != w || m_pTempBuffer->GetHeight() != h) {
    return false;
  }
  const double viewKey[8] = {m_view.DxToVx(0.0, 0.0), m_view.DyToVy(0.0, 0.0), m_view.DxToVx(1.0, 0.0),
                             m_view.DyToVy(1.0, 0.0), m_view.DxToVx(0.0, 1.0), m_view.DyToVy(0.0, 1.0),
                             static_cast<double>(w),  static_cast<double>(h)};
  return std::equal(viewKey, viewKey + 8, m_paintedView);
}

void KvDisplay::UpdateTempObjectsInRect(KvDocBase* doc, KvDisplay* display, const RECT& rect, bool wasFresh) {
  if (display == nullptr) {
    return;
  }
  if (!wasFresh || !display->BuffersCurrent()) {
    UpdateDisplay(doc, display, nullptr, 0, 0, nullptr, 0, true, true, false, false);
    return;
  }
  const RECT r{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0),
               std::min<LONG>(rect.right, display->m_view.GetVxlong()),
               std::min<LONG>(rect.bottom, display->m_view.GetVylong())};
  display->m_bTempBufferStale = false;
  if (r.right <= r.left || r.bottom <= r.top) {
    return;  // the change lies outside the view
  }
  // The temporary buffer inside the rectangle: the main buffer, then every buffered object clipped to it.
  CDC* tempDc = display->m_pTempBuffer->GetDC();
  tempDc->BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, display->m_pMainBuffer->GetDC(), r.left, r.top,
                 SRCCOPY);
  if (display->m_pTempObjects) {
    const int saved = KvClipToRect(tempDc, r);
    display->m_pTempObjects->DrawAll(tempDc);
    KvUnclip(tempDc, saved);
  }
  KvPaintViewWindow(display->m_pView,
                    [&](CDC* target) { PaintOnTarget(doc, display, target, true, false, false, &r); });
  if (CReactorControl<KvSystemEventCallUpDisplayReactor>* reactors = Kv::SystemEventCallUpDisplayFunManager()) {
    const std::vector<KvSystemEventCallUpDisplayReactor*> list(reactors->Begin(), reactors->End());
    for (KvSystemEventCallUpDisplayReactor* reactor : list) {
      if (reactors->IsRegistered(reactor)) {
        reactor->update(display, true, true);
      }
    }
  }
}

KvBmpDC* KvDisplay::GetAnimationBuffer(KvDisplay* display) {
  if (display == nullptr || !display->m_pMainBuffer || display->m_bBufferStale) {
    return nullptr;
  }
  auto copy = std::make_unique<KvBmpDC>();
  if (!copy->Create(display->m_pMainBuffer->GetWidth(), display->m_pMainBuffer->GetHeight(), nullptr) ||
      !display->m_pMainBuffer->CopyToDc(copy->GetDC(), 0, 0)) {
    return nullptr;
  }
  return copy.release();
}

bool KvDisplay::CoustomViewParamForDisplay(KvDisplay* display, int w, int h, double x1, double y1, double x2, double y2,
                                           CDC* dc, const COLORREF* bk, bool useSourceSettings, bool drawBackgroundHook,
                                           void* /*reserved1*/, void* /*reserved2*/) {
  if (display == nullptr || dc == nullptr || w < 1 || h < 1) {
    return false;
  }
  const double ww = std::fabs(x2 - x1), wh = std::fabs(y2 - y1);
  if (!(ww > 0.0) || !(wh > 0.0) || !std::isfinite(ww) || !std::isfinite(wh)) {
    return false;
  }
  // A view of w x h pixels over the window, same twist, scale fitted with the aspect kept, centred.
  KvViewData view = display->m_view;
  if (!view.SetViewSize(w, h, true)) {
    return false;
  }
  double twist = view.GetTwist();
  if (!view.ZoomW(x1, y1, x2, y2, &twist)) {
    return false;
  }
  const COLORREF back = bk != nullptr ? *bk : display->m_bkColor;
  KvBmpDC buffer;
  if (!buffer.Create(w, h, dc)) {
    return false;
  }
  if (bk != nullptr) {
    buffer.GetDC()->FillSolidRect(0, 0, w, h, back);  // a given background replaces the gradient too
  } else {
    FillBackground(display, buffer.GetDC(), w, h);
  }
  if (drawBackgroundHook) {
    if (TarvoBackGroundBase* hook = Kv::GetDrawBackGrondCall()) {
      int drawn = 0;
      hook->Draw(nullptr, &buffer, drawn);
    }
  }
  std::vector<SpaceData::stuGraphUnit*> heads;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  if (KvDisplay::GetDisplayDataAndVirtual(heads, virtualChain, display, true)) {
    GraphUnitDraw draw(heads, &view);
    draw.SetFiledIn(display);
    draw.SetBackground(back);
    if (useSourceSettings) {
      draw.SetShowWidth(display->m_bShowWidth, ScreenWidthScale(display));
    }
    draw.NormalCDCDraw(buffer.GetDC(), false, 0, false, false);
  }
  return buffer.CopyToDc(dc, 0, 0);
}

KvCursorDrawManager* KvDisplay::GetCursorDrawManager(KvDisplay* display) {
  if (display == nullptr) {
    return nullptr;
  }
  if (!display->m_pCursor) {
    display->m_pCursor = std::make_unique<KvCursorDrawManager>(display);
  }
  return display->m_pCursor.get();
}
