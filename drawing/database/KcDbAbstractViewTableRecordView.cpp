// KcDbAbstractViewTableRecordImp: the window pushed into the display's view data, zoom and pan
// through it, and the shown window read back.
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvMath.h"
#include "geometry/KcGeMatrix2d.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

namespace {

//! The constant last argument of every forced zoom.
const double kForcedZoomRatio = 512.0;

//! Consecutive refusals after which a zoom is forced, and a pan regenerates.
enum { kZoomForceCount = 8, kPanRegenCount = 60 };

}  // namespace

// Null is an ordinary result here: GetViewData hands it on unchecked, and the callers take a null
// view data as "no display bound".
KvDisplay* KcDbAbstractViewTableRecordImp::GetDisplayHandle() const {
  return m_pLayoutViewport ? m_pLayoutViewport->DisplayHandle() : nullptr;
}

KvViewData* KcDbAbstractViewTableRecordImp::GetViewData() const { return KvDisplay::GetViewData(GetDisplayHandle()); }

KcDbDatabase* KcDbAbstractViewTableRecordImp::ownerDatabase() const {
  return m_pOwner ? m_pOwner->GetImp()->database() : nullptr;
}

// A document object whose inner document() is null counts as no document. For ZoomOn and PanOn
// that means no regeneration request and no counting of refusals.
KcApDocument* KcDbAbstractViewTableRecordImp::ownerDocument() const {
  const KcDbDatabase* db = ownerDatabase();
  KcApDocument* document = db ? db->GetDocument() : nullptr;
  return document && document->document() ? document : nullptr;
}

void KcDbAbstractViewTableRecordImp::regenerateLayout(bool updateAfter) const {
  if (KcApDocument* document = ownerDocument(); document && m_pLayoutViewport) {
    Kv::Regen(document, m_pLayoutViewport->GeLayoutId(), updateAfter);
  }
}

// m_pOwner needs no test of its own in the comparison: a non-null table implies a database, and
// ownerDatabase gives one only when there is an owner.
bool KcDbAbstractViewTableRecordImp::isCurrentViewport() const {
  KcDbDatabase* db = ownerDatabase();
  const KvDabebaseSystemVariable* table = db ? db->GetImp()->SysVar() : nullptr;
  return table && m_pOwner->objectId() == table->GetCurViewportId();
}

void KcDbAbstractViewTableRecordImp::viewShownChanged() const { KvDisplay::InvalidateViewBufer(GetDisplayHandle()); }

// With centre (10, 5), width 8 and height 4 the corners are (6, 3) and (14, 7). A quarter turn
// counter-clockwise moves them to (12, 1) and (8, 9), so with a twist the first corner need not
// have the smaller x. Callers must treat the pair as opposite corners of a turned window and pass
// the twist along.
void KcDbAbstractViewTableRecordImp::WindowCorners(KcGePoint2d& lowerLeft, KcGePoint2d& upperRight) const {
  lowerLeft.set(m_center.x - m_width / 2, m_center.y - m_height / 2);
  upperRight.set(m_center.x + m_width / 2, m_center.y + m_height / 2);
  if (!KvT::IsZero(m_viewTwist, KvBase::kDblEpsilon)) {
    const KcGeMatrix2d turn = KcGeMatrix2d::rotation(m_viewTwist, m_center);
    lowerLeft.transformBy(turn);
    upperRight.transformBy(turn);
  }
}

// Size comes from pixels times drawing units per pixel: 800 by 600 pixels at 0.5 give 400 by 300.
// The fields are written directly because the setters would mark a display update as pending and
// push the same window back.
void KcDbAbstractViewTableRecordImp::ReadBack(const KvViewData& view) {
  const double halfX = view.GetVxlong() / 2.0;
  const double halfY = view.GetVylong() / 2.0;
  m_center.set(view.VxToDx(halfX, halfY), view.VyToDy(halfX, halfY));
  m_width = view.GetVxlong() * view.GetUnitsPerPixel();
  m_height = view.GetVylong() * view.GetUnitsPerPixel();
  m_viewTwist = view.GetTwist();
}

// Only the current viewport's record drives the display (unless the check is switched off), only
// with a window change pending, and only for a drawing a document shows.
Kcad::ErrorStatus KcDbAbstractViewTableRecordImp::UpDisplay() {
  if (m_bCheckViewport && !isCurrentViewport()) {
    // The mark is dropped and not kept for later, so a window set while another viewport was
    // current is not pushed when this record becomes current.
    m_bUpDisplay = false;
    return Kcad::eNothingDone;
  }
  if (!m_bUpDisplay) {
    return Kcad::eNothingDone;
  }
  KvViewData* view = GetViewData();
  if (!view || !ownerDocument()) {
    m_bUpDisplay = false;
    return Kcad::eNothingDone;
  }
  bool regen = false;
  const Kcad::ErrorStatus status = UpDisplayOn(*view, regen);
  if (regen) {
    regenerateLayout(false);
    // UpDisplayOn has already read the window back, but that was before the regeneration; the
    // record must hold what the view shows after it.
    ReadBack(*view);
  }
  return status;
}

Kcad::ErrorStatus KcDbAbstractViewTableRecordImp::UpDisplayOn(KvViewData& view, bool& regen) {
  regen = false;
  if (!m_bUpDisplay) {
    return Kcad::eNothingDone;
  }
  m_bUpDisplay = false;
  KcGePoint2d c0;
  KcGePoint2d c1;
  WindowCorners(c0, c1);
  double twist = m_viewTwist;
  // The test has to run before ZoomW, while the view still shows the old window. It only decides
  // whether a regeneration is reported; the zoom below happens either way.
  if (m_bAutoRegenWhenClose) {
    bool needsRegen = false;
    unsigned long status = 0;
    view.ZoomWTest(c0.x, c0.y, c1.x, c1.y, needsRegen, status, &twist);
    regen = needsRegen;
  }
  view.ZoomW(c0.x, c0.y, c1.x, c1.y, &twist);
  // The shown window can differ from the requested one: on a view of 800 by 600 pixels a requested
  // 400 by 400 window reads back with a 4:3 ratio.
  ReadBack(view);
  return Kcad::eOk;
}

// Runs twice on the way through Zoom, ZoomAbsolute and Pan, once in the outer method and once in
// the `...On` form; the repeat changes nothing. The pending mark goes because these operations
// start from the shown window, and a successful one overwrites the record's window through
// ReadBack.
void KcDbAbstractViewTableRecordImp::beginViewChange(bool& changed) {
  changed = false;
  if (m_pOwner) {
    m_pOwner->assertWriteEnabled();
  }
  m_bUpDisplay = false;
}

// A factor below 1 shrinks the window and so enlarges the drawing. For an 800 by 600 view without
// a base point, 0.5 scales about (400, 300) and gives the pixel corners (200, 150) and (600, 450),
// which are then converted to drawing points. The base point maps to itself and so stays in place
// on screen.
void KcDbAbstractViewTableRecordImp::scaledViewWindow(const KvViewData& view, double s, const KcGePoint2d* basePoint,
                                                      KcGePoint2d& c0, KcGePoint2d& c1) {
  KcGePoint2d base;
  if (basePoint) {
    base.set(view.DxToVx(basePoint->x, basePoint->y), view.DyToVy(basePoint->x, basePoint->y));
  } else {
    base.set(view.GetVxlong() / 2, view.GetVylong() / 2);
  }
  const KcGeMatrix2d scale = KcGeMatrix2d::scaling(s, base);
  KcGePoint2d v0(0, 0);
  KcGePoint2d v1(view.GetVxlong(), view.GetVylongJs());
  v0.transformBy(scale);
  v1.transformBy(scale);
  c0 = view.VpointToDpoint(v0);
  c1 = view.VpointToDpoint(v1);
}

int KcDbAbstractViewTableRecordImp::ZoomAbsolute(double factor, KcGePoint2d* basePoint, bool& changed) {
  beginViewChange(changed);
  KvViewData* view = GetViewData();
  if (!view) {
    // 0 also stands for "no display bound"; `changed` is still false then, which tells it from a
    // zoom that went through.
    return 0;
  }
  bool regen = false;
  const int status = ZoomAbsoluteOn(*view, factor, basePoint, ownerDocument() != nullptr, changed, regen);
  if (regen) {
    regenerateLayout(true);
  } else if (status == 0) {
    viewShownChanged();
  }
  return status;
}

int KcDbAbstractViewTableRecordImp::ZoomAbsoluteOn(KvViewData& view, double factor, const KcGePoint2d* basePoint,
                                                   bool hasDocument, bool& changed, bool& regen) {
  beginViewChange(changed);
  regen = false;
  KcGePoint2d c0;
  KcGePoint2d c1;
  scaledViewWindow(view, factor, basePoint, c0, c1);
  unsigned long status = 0;
  if (view.OnlyZoomW(c0.x, c0.y, c1.x, c1.y, status)) {
    ReadBack(view);
    changed = true;
    return 0;
  }
  // The forced zoom reports into its own variable, so the caller still receives the reason for the
  // first refusal. A regeneration is requested only with a document, since regenerateLayout can do
  // nothing without one.
  unsigned long forced = 0;
  if (view.ZoomWImp(c0.x, c0.y, c1.x, c1.y, forced, false, kForcedZoomRatio) && hasDocument) {
    regen = true;
  }
  changed = true;
  return static_cast<int>(status);
}

int KcDbAbstractViewTableRecordImp::Zoom(double scale, KcGePoint2d* basePoint, bool& changed) {
  beginViewChange(changed);
  KvViewData* view = GetViewData();
  if (!view) {
    return 0;
  }
  bool regen = false;
  const int status = ZoomOn(*view, scale, basePoint, ownerDocument() != nullptr, changed, regen);
  if (regen) {
    regenerateLayout(true);
  } else if (changed) {
    viewShownChanged();
  }
  return status;
}

int KcDbAbstractViewTableRecordImp::ZoomOn(KvViewData& view, double scale, const KcGePoint2d* basePoint,
                                           bool hasDocument, bool& changed, bool& regen) {
  beginViewChange(changed);
  regen = false;
  KcGePoint2d c0;
  KcGePoint2d c1;
  // A view scale of 2 and a requested scale of 4 give the factor 0.5: half the window, twice the
  // enlargement. `scale` is the divisor and must not be zero.
  scaledViewWindow(view, view.GetVscale() / scale, basePoint, c0, c1);
  unsigned long status = 0;
  if (view.OnlyZoomW(c0.x, c0.y, c1.x, c1.y, status)) {
    ReadBack(view);
    changed = true;
    return KvViewData::kScaleOk;
  }
  // The enlarge bit alone decides the class; a refusal without it counts as the shrink limit.
  const std::uint16_t refusal =
      (status & KvViewData::kZoomEnlargeLimit) ? KvViewData::kScaleEnlargeLimit : KvViewData::kScaleShrinkLimit;
  if (!Kv::IsUnlimitScale() || !hasDocument) {
    return refusal;
  }
  // The first refusal of a class sets the count to 0, so the ninth in a row reaches 8 and forces
  // the zoom. PanOn uses the same two fields, so a refused pan with a different status restarts
  // the run.
  m_nRepeatCount = refusal == m_nLastRefusal ? static_cast<std::uint16_t>(m_nRepeatCount + 1) : 0;
  m_nLastRefusal = refusal;
  if (m_nRepeatCount < kZoomForceCount) {
    return refusal;
  }
  m_nRepeatCount = 0;
  status = 0;
  if (view.ZoomWImp(c0.x, c0.y, c1.x, c1.y, status, false, kForcedZoomRatio)) {
    regen = true;
  }
  return static_cast<int>(status);
}

bool KcDbAbstractViewTableRecordImp::Pan(int dx, int dy, unsigned long& status, bool /*reserved*/, void* /*bmpDC*/,
                                         bool& changed) {
  beginViewChange(changed);
  KvViewData* view = GetViewData();
  if (!view) {
    // `status` is not written on this path, so the caller has to initialise it before the call.
    return false;
  }
  bool regen = false;
  const bool panned = PanOn(*view, dx, dy, status, ownerDocument() != nullptr, changed, regen);
  if (panned) {
    viewShownChanged();
  } else if (regen) {
    regenerateLayout(true);
  }
  return panned;
}

// A refused pan is never forced, unlike a zoom: the result stays false and the window stays put.
// The first refusal counts as 0, so the 61st with the same status reaches 60, asks for a
// regeneration and starts the count again.
bool KcDbAbstractViewTableRecordImp::PanOn(KvViewData& view, int dx, int dy, unsigned long& status, bool hasDocument,
                                           bool& changed, bool& regen) {
  beginViewChange(changed);
  regen = false;
  status = 0;
  if (view.OffsetLogicBase(dx, dy, status, false)) {
    ReadBack(view);
    changed = true;
    return true;
  }
  if (Kv::IsUnlimitScale() && hasDocument) {
    // The last refusal keeps the low 16 bits only, so a status above 65535 never repeats.
    m_nRepeatCount = status == m_nLastRefusal ? static_cast<std::uint16_t>(m_nRepeatCount + 1) : 0;
    m_nLastRefusal = static_cast<std::uint16_t>(status);
    if (m_nRepeatCount >= kPanRegenCount) {
      m_nRepeatCount = 0;
      regen = true;
    }
  }
  return false;
}
