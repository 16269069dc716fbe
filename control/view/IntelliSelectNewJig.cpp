// Window and crossing selection as a jig: the rubber band entity and the drag that ends in the selection.
#include "control/view/IntelliSelectNewJig.h"

#include "control/commands/TarvoSysCommands.h"
#include "control/view/IntelliSelect.h"
#include "control/view/KvViewPlatform_p.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

constexpr int kAcquireFollow = 3;
constexpr KcEdJig::CursorType kSelectionCursor = 13;
// Translucent fills: green for a crossing, blue for a window.
constexpr std::uint32_t kCrossingFill = 0x4600FF00;
// In both fill values the low byte is blue, the reverse of a COLORREF, so RGB() would swap red and
// blue here.
constexpr std::uint32_t kWindowFill = 0x460000FF;

//! What the fill of one drawing needs: the window-pixel box of the band and its kind.
struct FillRecord {
  // Worked out in worldDraw, so it fits the view as it was when the band was drawn.
  RECT box;
  std::int32_t crossing;
};

// Paints from the record alone and ignores the rectangle and brush arguments. Returns 0 when there
// is nothing to paint with.
int FillBand(HDC dc, int, int, int, int, int, int, int, HBRUSH, int, int, int, void* record) {
  const auto* fill = static_cast<const FillRecord*>(record);
  if (dc == nullptr || fill == nullptr) {
    return 0;
  }
  KvViewPlatform::FillTranslucentRect(dc, fill->box, fill->crossing != 0 ? kCrossingFill : kWindowFill);
  return 1;
}

// Counterpart of record.release() in worldDraw; the cast must name the type allocated there.
bool FreeBand(void* record) {
  delete static_cast<FillRecord*>(record);
  return true;
}

// Turns p counterclockwise about the given point for a positive angle in radians and keeps its z:
// (1, 0) about the origin by a quarter turn gives (0, 1).
KcGePoint3d Rotated(const KcGePoint3d& p, const KcGePoint3d& about, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double x = p.x - about.x;
  const double y = p.y - about.y;
  return KcGePoint3d(about.x + x * c - y * s, about.y + x * s + y * c, p.z);
}

const KvViewData* ViewOf(KvDocBase* doc) {
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  return display != nullptr ? KvDisplay::GetViewData(display) : nullptr;
}

}  // namespace

// --- IntelliSelectNewEnt

IntelliSelectNewEnt::IntelliSelectNewEnt(const KcGePoint3d& first, IntelliSelectNewJig* jig, KvDocBase* doc)
    : m_first(first), m_second(first), m_pJig(jig), m_pDoc(doc) {}

// Compares screen x, not world x, because a twisted view can reverse the two. SelectWindow makes
// the same comparison, so the band shows the kind that will be selected. Equal x counts as a
// window, and so does a missing view.
bool IntelliSelectNewEnt::IsCrossing() const {
  const KvViewData* view = ViewOf(m_pDoc);
  return view != nullptr && view->DxToVx(m_first.x, m_first.y) > view->DxToVx(m_second.x, m_second.y);
}

// Example with a twist of 90 degrees, first (0, 0) and second (-1, 2): turned back, the second is
// (2, 1), the square runs (0, 0), (2, 0), (2, 1), (0, 1), and turned forward again it gives (0,
// 0), (0, 2), (-1, 2), (-1, 0). corners[0] is the low corner of the turned frame, so it is m_first
// only when the drag goes right and up in that frame.
void IntelliSelectNewEnt::Corners(KcGePoint3d corners[4]) const {
  // In the frame turned back by the twist the rectangle is square to the axes.
  const KcGePoint3d second = Rotated(m_second, m_first, -m_twist);
  const double x0 = std::min(m_first.x, second.x);
  const double x1 = std::max(m_first.x, second.x);
  const double y0 = std::min(m_first.y, second.y);
  const double y1 = std::max(m_first.y, second.y);
  const KcGePoint3d square[4] = {KcGePoint3d(x0, y0, m_first.z), KcGePoint3d(x1, y0, m_first.z),
                                 KcGePoint3d(x1, y1, m_first.z), KcGePoint3d(x0, y1, m_first.z)};
  for (int i = 0; i < 4; ++i) {
    corners[i] = Rotated(square[i], m_first, m_twist);
  }
}

bool IntelliSelectNewEnt::worldDraw(KcGiWorldDraw* worldDraw) {
  worldDraw->subEntityTraits().setColor(7);
  worldDraw->subEntityTraits().setLayer(KcDbObjectId::kNull);
  worldDraw->subEntityTraits().setLineType(KcDbObjectId::kNull);
  const bool crossing = IsCrossing();
  if (m_pJig != nullptr) {
    // The dash is a setting of the jig, not a trait of the entity, and is set at each drawing
    // because the drag can cross to the other side of the first corner.
    m_pJig->setUseDashPen(crossing);
  }
  KcGePoint3d corners[4];
  Corners(corners);
  for (int i = 0; i < 4; ++i) {
    worldDraw->geometry().line(corners[i], corners[(i + 1) % 4]);
  }
  const KvViewData* view = ViewOf(m_pDoc);
  // The outline needs no view, but the pixel box does, so without one the band stays unfilled.
  if (view == nullptr) {
    return true;
  }
  auto record = std::make_unique<FillRecord>();
  // Starts inside out, so the first corner sets all four sides.
  record->box = RECT{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  KcGePoint2d low(corners[0].x, corners[0].y);
  KcGePoint2d high = low;
  for (const KcGePoint3d& corner : corners) {
    // Minimum and maximum are taken over all four corners, since world y and pixel y may run in
    // opposite directions and a twist changes which corner is outermost.
    const CPoint pixel = view->Display_VpointToVVpoint(KcGePoint2d(corner.x, corner.y));
    record->box.left = std::min<LONG>(record->box.left, pixel.x);
    record->box.top = std::min<LONG>(record->box.top, pixel.y);
    record->box.right = std::max<LONG>(record->box.right, pixel.x);
    record->box.bottom = std::max<LONG>(record->box.bottom, pixel.y);
    low = KcGePoint2d(std::min(low.x, corner.x), std::min(low.y, corner.y));
    high = KcGePoint2d(std::max(high.x, corner.x), std::max(high.y, corner.y));
  }
  record->crossing = crossing ? 1 : 0;
  // Ownership of the record passes on here and FreeBand deletes it later, so the record must be
  // complete before this call. low and high are world extents, while the box in the record is in
  // pixels.
  worldDraw->geometry().OwnerDraw(low, high, record.release(), FillBand, FreeBand, true, false);
  return true;
}

// --- IntelliSelectNewJig

IntelliSelectNewJig::IntelliSelectNewJig(IntelliSelect* tool)
    : m_pEntity(std::make_unique<IntelliSelectNewEnt>(tool != nullptr ? tool->FirstCorner() : KcGePoint3d(), this,
                                                      Kv::ActiveDoc())),
      m_pTool(tool) {}

IntelliSelectNewJig::~IntelliSelectNewJig() = default;

// Also returns false when the active document is not a KvDocArx. True means that the drag ran, not
// that anything was selected.
bool IntelliSelectNewJig::DragWindow(IntelliSelectNewJig& jig) {
  auto* doc = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  if (doc == nullptr) {
    return false;
  }
  {
    // The inner block closes the viewport record before the drag begins, so it is not held open
    // while the user moves the mouse.
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(), KcDb::kForRead);
    if (record.openStatus() != Kcad::eOk) {
      return false;
    }
    // Read once, so the band keeps this twist for the whole drag.
    jig.m_pEntity->m_twist = record->viewTwist();
  }
  Kv::kcutPrintf(u"%s", TarvoSysCommands::Text(u"ID_II_FISTPOINT", u"\n 指定对角点:").GetString());
  if (jig.drag() != kNormal || jig.m_pTool == nullptr) {
    return true;
  }
  const KcGePoint3d& first = jig.m_pEntity->m_first;
  const KcGePoint3d& second = jig.m_pEntity->m_second;
  // No key flags are passed, so Shift and Ctrl count here only through the keyboard state that
  // ClickRules reads.
  IntelliSelect::SelectWindow(jig.m_pTool->GetDoc(), jig.m_pTool, first.x, first.y, second.x, second.y);
  return true;
}

KcEdJig::DragStatus IntelliSelectNewJig::sampler() {
  // Enter without a point is accepted as an answer; it gives a status other than kNormal, and
  // DragWindow then selects nothing.
  setUserInputControls(kAcceptNullResponse);
  setSpecialCursorType(kSelectionCursor);
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kAcquireFollow);
  // With any other status the point is not used and the corner stays at its last good place.
  if (status == kNormal) {
    m_pEntity->m_second = point;
  }
  return status;
}

// Nothing is left to apply: sampler has already moved the second corner.
bool IntelliSelectNewJig::ApplySample() { return true; }

// The jig keeps ownership; the pointer is valid only as long as the jig lives.
KcDbEntity* IntelliSelectNewJig::DragEntity() { return m_pEntity.get(); }
