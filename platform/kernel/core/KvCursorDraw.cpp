// The drawn cursor and the scoped special cursors.
#include "kernel/core/KvCursorDraw.h"

#include "kernel/core/IKernel.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelPlatform_p.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvRender_p.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxdc.h"

KvCursorDrawManager::KvCursorDrawManager(KvDisplay* display) : m_display(display) {}

int KvCursorDrawManager::ChangeCursor(int type) {
  const int previous = m_type;
  if (type >= kCrossHair && type <= kRectangle) {
    m_type = type;
  }
  return previous;
}

int KvCursorDrawManager::GetPickBoxWidth() const {
  return m_pickBox > 0 ? m_pickBox : KvDisplay::GetCursorRectWidth(KvDisplay::TraitsView(m_display));
}

int KvCursorDrawManager::GetCrossLong() const {
  if (m_crossLong >= 0) {
    return m_crossLong;
  }
  KvViewBase* view = KvDisplay::TraitsView(m_display);
  KvDocBase* doc = view != nullptr ? view->GetDocBase() : nullptr;
  return KvDocBase::IsLiveDoc(doc) ? doc->GetCrossLong() : Kv::GetCrossLong();
}

void KvCursorDrawManager::SetCursorPos(int x, int y) {
  m_pos = CPoint(x, y);
  m_hasPos = true;
}

bool KvCursorDrawManager::GetBakCursorPos(CPoint& pt) const {
  if (m_hasPos) {
    pt = m_pos;
  }
  return m_hasPos;
}

bool KvCursorDrawManager::GetCursorPosDocCoord(KcGePoint3d& pt) const {
  KvViewData* view = KvDisplay::GetViewData(m_display);
  if (!m_hasPos || view == nullptr) {
    return false;
  }
  const KcGePoint2d d = view->VpointToDpoint(KcGePoint2d(m_pos.x, m_pos.y));
  pt = KcGePoint3d(d.x, d.y, 0.0);
  return true;
}

KvCursorDrawManager::Look KvCursorDrawManager::Current() const {
  return Look{m_type, GetPickBoxWidth(), GetCrossLong(), m_rectW, m_rectH};
}

void KvCursorDrawManager::Paint(CDC* dc, CPoint pt, const Look& look) const {
  if (dc == nullptr || look.type == kNoDrawnCursor) {
    return;
  }
  KvViewData* view = KvDisplay::GetViewData(m_display);
  const int w = view != nullptr ? view->GetVxlong() : 0, h = view != nullptr ? view->GetVylong() : 0;
  const int oldRop = dc->SetROP2(R2_NOT);
  const int box = look.box / 2;
  auto line = [&](int x0, int y0, int x1, int y1) {
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
  };
  auto square = [&](int hw, int hh) {
    const POINT ring[5] = {{pt.x - hw, pt.y - hh},
                           {pt.x + hw, pt.y - hh},
                           {pt.x + hw, pt.y + hh},
                           {pt.x - hw, pt.y + hh},
                           {pt.x - hw, pt.y - hh}};
    dc->Polyline(ring, 5);
  };
  const bool boxShown = look.type == kPickBox || look.type == kCrossHairPickBox;
  if (look.type == kCrossHair || look.type == kCrossHairPickBox) {
    const int arm = look.crossLong;
    const int x0 = arm > 0 ? pt.x - arm : 0, x1 = arm > 0 ? pt.x + arm + 1 : w;
    const int y0 = arm > 0 ? pt.y - arm : 0, y1 = arm > 0 ? pt.y + arm + 1 : h;
    // The arms stop at the pick box so no pixel is inverted twice.
    const int gap = boxShown ? box : 0;
    // Without a box the horizontal line takes the centre pixel and the vertical one leaves it out.
    line(x0, pt.y, pt.x - gap, pt.y);
    line(pt.x + gap + (gap > 0 ? 1 : 0), pt.y, x1, pt.y);
    line(pt.x, y0, pt.x, pt.y - gap);
    line(pt.x, pt.y + gap + 1, pt.x, y1);
  }
  if (boxShown && box > 0) {
    square(box, box);
  }
  if (look.type == kRectangle && look.rectW > 0 && look.rectH > 0) {
    square(look.rectW / 2, look.rectH / 2);
  }
  dc->SetROP2(oldRop);
}

void KvCursorDrawManager::DrawCursor(CPoint pt, CDC* dc) {
  const Look look = Current();
  auto paint = [&](CDC* target) {
    if (m_shown) {
      Paint(target, m_pos, m_shownLook);
    }
    Paint(target, pt, look);
  };
  if (dc != nullptr || KvPaintViewWindow(KvDisplay::TraitsView(m_display), paint)) {
    if (dc != nullptr) {
      paint(dc);
    }
    m_shown = true;
    m_shownLook = look;
  }
  m_pos = pt;
  m_hasPos = true;
}

void KvCursorDrawManager::DrawAfterRepaint(CDC* dc) {
  m_shown = false;
  if (m_hasPos && dc != nullptr) {
    m_shownLook = Current();
    Paint(dc, m_pos, m_shownLook);
    m_shown = true;
  }
}

int KvSpecialCursor::MapType(int type) {
  if (type >= KvCursorDrawManager::kCrossHair && type <= KvCursorDrawManager::kRectangle) {
    return type;
  }
  switch (type) {
    case 7:
      return KvCursorDrawManager::kNoDrawnCursor;
    case 8:
      return KvCursorDrawManager::kPickBox;
    case 13:
      return KvCursorDrawManager::kRectangle;
    default:
      return KvCursorDrawManager::kCrossHair;
  }
}

namespace {
KvDocBase* DocOf(KvDisplay* display) {
  KvViewBase* view = KvDisplay::TraitsView(display);
  return view != nullptr ? view->GetDocBase() : nullptr;
}
}  // namespace

KvSpecialCursor::KvSpecialCursor(KvDisplay* display, int type) : m_display(display) {
  if (KvCursorDrawManager* m = KvDisplay::GetCursorDrawManager(display)) {
    m_savedType = m->ChangeCursor(MapType(type));
  }
  if (IKernel* k = Kv::GetIKernel()) {
    m_savedCursor = k->GetCurrentCursor(DocOf(display));
  }
}

KvSpecialCursor::~KvSpecialCursor() {
  if (!m_restore) {
    return;
  }
  if (KvCursorDrawManager* m = KvDisplay::GetCursorDrawManager(m_display)) {
    m->ChangeCursor(m_savedType);
  }
  if (IKernel* k = Kv::GetIKernel()) {
    k->SetViewCursor(DocOf(m_display), m_savedCursor);
  }
}

KvSpecialCursorForCoustomRect::KvSpecialCursorForCoustomRect(KvDisplay* display)
    : KvSpecialCursor(display, KvCursorDrawManager::kRectangle) {}

void KvSpecialCursorForCoustomRect::SetCursorWidth(int w, int h) {
  if (KvCursorDrawManager* m = KvDisplay::GetCursorDrawManager(m_display)) {
    m->SetCursorWidth(w, h);
  }
}

namespace KvT {

HCURSOR GetCursor() { return kvkernel::platform::SystemCursor(); }

HCURSOR SetCursor(HCURSOR cursor) { return kvkernel::platform::SetSystemCursor(cursor); }

HCURSOR SetCursor(int kind) {
  constexpr int kFirstKind = 1, kLastKind = 30;
  if (kind < kFirstKind || kind > kLastKind) {
    return nullptr;
  }
  KvDocBase* doc = Kv::ActiveDoc();
  IKernel* kernel = Kv::GetIKernel();
  if (doc == nullptr || kernel == nullptr) {
    return nullptr;
  }
  return kernel->SetViewCursorByIndex(doc, static_cast<unsigned>(kind));
}

}  // namespace KvT
