// The rubber-band message command and the zoom window.
#include "control/view/TempZoomWindowMessageCommand.h"

#include "control/view/KvViewBand.h"

#include "control/view/ZoomPanKit_p.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewHelpers.h"

#include "afx/core/afxdc.h"
#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvCursorPosPrecisionMag.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewData.h"

namespace {

namespace kit = ZoomPanKit;

// Runs a two-corner zoom as a message command with a rubber band over the view. The first click,
// or a corner given at construction, fixes one corner; mouse moves stretch the band, and the
// closing click zooms and sets the exit flag. The base command listens to document and system
// events while it runs, hangs the band into the display's temporary objects and takes it down at
// the end. Band and command point to each other, so either may disappear first.
constexpr int kCursorWaitingSecond = 3;
constexpr int kCursorWaitingFirst = 4;
//! Colour index 7: white on the dark view.
constexpr COLORREF kBandColor = RGB(255, 255, 255);

}  // namespace

// --- TempDynDisplayMessageCommandGraphData

TempDynDisplayMessageCommandGraphData::~TempDynDisplayMessageCommandGraphData() {
  // When the band is destroyed from outside, this clears the command's pointer so that it never
  // refers to a freed band.
  if (m_ppOwner != nullptr) {
    *m_ppOwner = nullptr;
  }
}

// --- TempDynDisplayMessageCommand

TempDynDisplayMessageCommand::TempDynDisplayMessageCommand(KvDocBase* doc) : CTempMessageCommand(doc) {}

TempDynDisplayMessageCommand::~TempDynDisplayMessageCommand() {
  Kv::SystemEventManager()->RemoveReactor(this);
  // OnEndCommand removes the reactors too, but a command may be destroyed without ending, and by
  // then its document may be gone.
  if (KvDocBase::IsLiveDoc(m_pDoc)) {
    m_pDoc->GetInteriorReactors().RemoveReactor(this);
  }
  HideEntity();
}

void TempDynDisplayMessageCommand::OnBeginCommand() {
  CTempMessageCommand::OnBeginCommand();
  if (m_pDoc != nullptr) {
    m_pDoc->GetInteriorReactors().RegisterReactor(this);
  }
  Kv::SystemEventManager()->RegisterReactor(this);
}

void TempDynDisplayMessageCommand::OnEndCommand(bool forced) {
  CTempMessageCommand::OnEndCommand(forced);
  if (m_pDoc != nullptr) {
    m_pDoc->GetInteriorReactors().RemoveReactor(this);
  }
  Kv::SystemEventManager()->RemoveReactor(this);
  HideEntity();
}

void TempDynDisplayMessageCommand::IntelliRealZoomedEvent() {
  if (m_pDoc != nullptr) {
    // After a zoom the same pixel lies over another world point, so the move is replayed at the
    // resting cursor to bring the free corner up to date.
    OnViewMouseMove(0, m_pDoc->GetCursorPosPrecisionMag()->GetCurCursorPos());
  }
}

void TempDynDisplayMessageCommand::BeginDestoryDispalyHandle(KvDisplay* display) {
  // Only the display that holds the band matters; the band must leave it before the handle goes.
  if (m_pGraphData != nullptr && display == m_pGraphData->m_pDisplay) {
    HideEntity();
  }
}

void TempDynDisplayMessageCommand::ShowEntity(TempDynDisplayMessageCommandGraphData* band) {
  HideEntity();
  KvDisplay* display = m_pDoc != nullptr ? m_pDoc->DisplayHandle() : nullptr;
  if (band == nullptr || display == nullptr) {
    // ShowEntity takes ownership even when it cannot show the band, so callers never delete it.
    delete band;
    return;
  }
  m_pGraphData = band;
  // Set before Append, so that from then on the band's destruction resets m_pGraphData.
  band->m_ppOwner = &m_pGraphData;
  KvDisplay::GetTempDisplayObjectControl(display)->Append(band);
  UpdateEntity();
}

void TempDynDisplayMessageCommand::UpdateEntity() {
  if (m_pGraphData != nullptr) {
    kvkernel::TempObjectsChanged(m_pGraphData->m_pDisplay);
    kit::Redraw(m_pDoc);
  }
}

void TempDynDisplayMessageCommand::HideEntity() {
  if (m_pGraphData == nullptr) {
    return;
  }
  TempDynDisplayMessageCommandGraphData* band = m_pGraphData;
  // Both links are cut before the band is removed: its destructor then writes nothing back, and a
  // nested HideEntity finds nothing to do.
  m_pGraphData = nullptr;
  band->m_ppOwner = nullptr;
  if (band->m_pDisplay != nullptr) {
    // Read before Del, after which the band is not touched again.
    KvDisplay* display = band->m_pDisplay;
    KvDisplay::GetTempDisplayObjectControl(display)->Del(band);
    if (!kit::IsClosing(m_pDoc)) {
      kit::Redraw(m_pDoc);
    }
  } else {
    // A band without a display is in no list, so it is deleted directly.
    delete band;
  }
}

// --- TempZoomWindowMessageCommandEntity

int TempZoomWindowMessageCommandEntity::Draw(CDC* dc) {
  const KvViewData* view = m_pDisplay != nullptr ? KvDisplay::GetViewData(m_pDisplay) : nullptr;
  if (dc == nullptr || view == nullptr) {
    return 0;
  }
  CPen pen(PS_SOLID, 1, kBandColor);
  CPen* oldPen = dc->SelectObject(&pen);
  KvViewBand::DrawOutline(dc, *view, m_first, m_second);
  // The old pen must be back in place before `pen` is destroyed, as a GDI object may not be
  // deleted while selected.
  dc->SelectObject(oldPen);
  return 1;
}

// --- TempZoomWindowMessageCommand

TempZoomWindowMessageCommand::TempZoomWindowMessageCommand(KvDocBase* doc, const KcGePoint2d* firstCorner)
    : TempDynDisplayMessageCommand(doc), m_bWaitFirst(firstCorner == nullptr) {
  if (firstCorner != nullptr) {
    // Taken as a world point, since it later reaches ZoomW unconverted. Both corners start equal,
    // giving a band without extent.
    m_first = m_second = *firstCorner;
  }
}

TempZoomWindowMessageCommand::~TempZoomWindowMessageCommand() = default;

void TempZoomWindowMessageCommand::SetSpecialCursor(int kind) { m_specialCursor.Set(m_pDoc, kind); }

void TempZoomWindowMessageCommand::ShowBand() {
  auto* band = new TempZoomWindowMessageCommandEntity;
  band->m_first = m_first;
  band->m_second = m_second;
  m_pBand = band;
  ShowEntity(band);
  // Without a display ShowEntity has already deleted the band, so the typed pointer must not keep
  // it.
  if (ShownEntity() == nullptr) {
    m_pBand = nullptr;
  }
}

void TempZoomWindowMessageCommand::OnBeginCommand() {
  TempDynDisplayMessageCommand::OnBeginCommand();
  if (!m_bWaitFirst) {
    ShowBand();
  }
  SetSpecialCursor(m_bWaitFirst ? kCursorWaitingFirst : kCursorWaitingSecond);
}

void TempZoomWindowMessageCommand::OnEndCommand(bool forced) {
  TempDynDisplayMessageCommand::OnEndCommand(forced);
  // The base call has already taken the band down, so the pointer is just forgotten.
  m_pBand = nullptr;
  m_specialCursor.Reset();
  if (!kit::IsClosing(m_pDoc)) {
    Kv::RestoreCmdStatus(m_pDoc);
  }
}

long TempZoomWindowMessageCommand::OnViewLButtonDown(unsigned /*flags*/, KcGePoint2d point) {
  const KcGePoint2d world = kit::World(m_pDoc, point);
  if (!m_bWaitFirst) {
    KvDocArx* arx = kit::Arx(m_pDoc);
    // Uses the clicked point itself, not the last mouse move: with corners (10, 5) and (30, 20)
    // the zoom gets exactly these four values.
    Kv::ZoomW(m_first.x, m_first.y, world.x, world.y, arx != nullptr ? arx->KcApDoc() : nullptr);
    kit::Redraw(m_pDoc);
    SetExitFlag(true);
    return 1;
  }
  // Overwrites whatever earlier mouse moves left in m_second, so the new band starts at the
  // clicked point.
  m_first = m_second = world;
  m_bWaitFirst = false;
  ShowBand();
  SetSpecialCursor(kCursorWaitingSecond);
  return 1;
}

long TempZoomWindowMessageCommand::OnViewMouseMove(unsigned /*flags*/, KcGePoint2d point) {
  m_second = kit::World(m_pDoc, point);
  // A band destroyed with its display clears the base pointer but not m_pBand, so the two are
  // compared before m_pBand is used.
  if (m_pBand != nullptr && ShownEntity() == m_pBand) {
    m_pBand->m_second = m_second;
    UpdateEntity();
  }
  return 0;
}
