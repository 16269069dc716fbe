// Regeneration, zoom and view helpers: they resolve the document, open the current view record (or
// the layout) through an open pointer, and leave the display work to the kernel.
#include "drawing/document/KvViewHelpers.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutBackground.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/document/KvApiTargets_p.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvEntityDisplayDataControl.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvMath.h"
#include "geometry/KcGeMatrix2d.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvGeometryTools.h"
#include "kernel/core/KvViewData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

//! The smallest zoom factor the scale functions accept.
constexpr double kMinZoomFactor = 0.00001;
//! The half size given to a drawing extent without width or height.
constexpr double kDegenerateHalfSize = 0.0001;

KvViewData* viewDataOf(KvDocArx* doc) { return doc ? KvDisplay::GetViewData(doc->DisplayHandle()) : nullptr; }

//! The current view record of the document's database, opened for write (status not 0 on failure).
class CurrentView : public KcDbObjectPointer<KcDbAbstractViewTableRecord> {
 public:
  // Accepts a null document: nothing is opened then, and the caller sees it in openStatus.
  // ZoomPan, ZoomCenter and ZoomScale rely on this and pass the resolved document on unchecked.
  // The record stays open for write until the object goes out of scope.
  explicit CurrentView(KvDocArx* doc) {
    KcDbDatabase* db = doc ? doc->DataBase() : nullptr;
    KvDabebaseSystemVariable* vars = db && db->GetImp() ? db->GetImp()->SysVar() : nullptr;
    if (vars) {
      m_status = kcdbOpenObject(m_ptr, vars->GetCurViewportId(), KcDb::kForWrite);
    }
  }
};

//! Gives the layout background the view's background colour while a build runs.
class BackgroundColourScope {
 public:
  BackgroundColourScope(const KcDbObjectId& id, KvViewData* view) : m_id(id) {
    // A null id is the usual case for model space, where BulidSpaceData finds no layout
    // background; the scope then does nothing at either end.
    if (m_id.isNull() || !view) {
      return;
    }
    // The pointer lives only in this constructor, so the background is closed again before the
    // build that follows needs to open it. That is why the destructor opens it a second time by
    // id.
    KcDbObjectPointer<KcDbLayoutBackground> background(m_id, KcDb::kForWrite);
    if (background.openStatus() == Kcad::eOk) {
      m_saved = background->paperColor();
      // Keeps the low 24 bits of the colour: 0xFF202020 is stored as 0x202020.
      background->setPaperColor(view->GetBkColor() & 0xFFFFFFu);
      m_changed = true;
    }
  }
  ~BackgroundColourScope() {
    // Without this test a background that could not be opened in the constructor might be given
    // the initial 0 of m_saved as its colour.
    if (!m_changed) {
      return;
    }
    KcDbObjectPointer<KcDbLayoutBackground> background(m_id, KcDb::kForWrite);
    if (background.openStatus() == Kcad::eOk) {
      background->setPaperColor(m_saved);
    }
  }
  BackgroundColourScope(const BackgroundColourScope&) = delete;
  BackgroundColourScope& operator=(const BackgroundColourScope&) = delete;

 private:
  KcDbObjectId m_id;
  std::uint32_t m_saved = 0;
  bool m_changed = false;
};

// The layout must be open and not null; callers test openStatus first.
bool isModelSpaceLayout(const KcDbLayout* layout) {
  return KcDbLayoutImp::IsModelSpaceName(layout->getLayoutConstName());
}

// Null means that the entity, its implementation or a control of this type is missing, so callers
// need a single test.
KvEntityDisplayDataControl* displayControlOf(const KcDbEntity* entity) {
  if (!entity || !entity->GetImp()) {
    return nullptr;
  }
  return dynamic_cast<KvEntityDisplayDataControl*>(entity->GetImp()->GetDisplayDataControl());
}

//! The rectangle turned by `angle` about the origin: its box.
void turnedBox(const KcGePoint2d* corners, int count, double angle, double& x0, double& y0, double& x1, double& y1) {
  // The box is widened, not reset, so the caller sets the starting limits and can gather several
  // point sets in one box. With an angle of 90 degrees the corner (1, 0) counts as (0, 1).
  const KcGeMatrix2d turn = KcGeMatrix2d::rotation(angle, KcGePoint2d(0, 0));
  for (int i = 0; i < count; ++i) {
    KcGePoint2d p = corners[i];
    p.transformBy(turn);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
}

}  // namespace

namespace Kv {

// Works out the view data for the layout's display first and then rebuilds its contents through
// BulidSpaceData. A null layout id means the current layout and the document's own display; a
// given one uses the display of that layout's viewport component.
void Regen(KcApDocument* document, KcDbObjectId layoutId, bool updateAfter) {
  KvDocArx* doc = kvapi::resolveDocument(document);
  if (!doc) {
    return;
  }
  KvDisplay* display = doc->DisplayHandle();
  if (!layoutId.isNull()) {
    KvLayoutViewportComponent* component = KcDbLayoutImp::GetViewprotComponent(layoutId);
    display = component ? component->DisplayHandle() : nullptr;
  } else {
    layoutId = doc->GetCurLayoutId();
  }
  KcDbObjectId blockId;
  // -1 is kept for model space. For a paper layout the value follows its PSLTSCALE: 1 when it is
  // on, 0 when it is off.
  double linetypeScale = -1.0;
  {
    // The block closes the layout before BulidSpaceData opens it again.
    KcDbObjectPointer<KcDbLayout> layout(layoutId, KcDb::kForRead);
    if (layout.openStatus() != Kcad::eOk) {
      return;
    }
    blockId = layout->getBlockTableRecordId();
    if (!isModelSpaceLayout(layout.object())) {
      linetypeScale = layout->getPSLTSCALE() ? 1.0 : 0.0;
    }
  }
  // -1 stays in both when the database bound is switched off or cannot be found. A bound from x =
  // -20 to 30 gives a width of 50.
  double width = -1.0;
  double height = -1.0;
  const bool useBound = Kv::isRegenUseDatabaseBound();
  if (useBound) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (Kv::GetKcDbDatabaseBound(doc->DataBase(), x0, y0, x1, y1, blockId)) {
      width = std::fabs(x1 - x0);
      height = std::fabs(y1 - y0);
    }
  }
  if (KvViewData* view = KvDisplay::GetViewData(display)) {
    view->ReCalcData(width, height, -1.0, useBound);
  }
  // The id is no longer null here, so BulidSpaceData treats the layout as given even when it is
  // the current one.
  BulidSpaceData(doc->KcApDoc(), layoutId, linetypeScale, updateAfter);
}

// Gathers what the build needs, the display, the block and the background objects to draw with it,
// and passes it to KvBulidSpaceDataOpt. It returns without building when the document, the
// component, the layout or its block cannot be had.
void BulidSpaceData(KcApDocument* document, KcDbObjectId layoutId, double viewportLinetypeScale, bool updateAfter) {
  KvDocArx* doc = kvapi::resolveDocument(document);
  if (!doc) {
    return;
  }
  const bool layoutGiven = !layoutId.isNull();
  const KcDbObjectId current = doc->GetCurLayoutId();
  // Must be worked out before a null id is replaced below; layoutGiven likewise keeps what the
  // caller passed.
  const bool isCurrent = !layoutGiven || layoutId == current;
  if (!layoutGiven) {
    layoutId = current;
  }
  KvLayoutViewportComponent* component = KcDbLayoutImp::GetViewprotComponent(layoutId);
  if (!component) {
    return;
  }
  KvDisplay* display = component->DisplayHandle();
  KcDbObjectId blockId;
  bool modelSpace = true;
  {
    KcDbObjectPointer<KcDbLayout> layout(layoutId, KcDb::kForRead);
    if (layout.openStatus() != Kcad::eOk) {
      return;
    }
    blockId = layout->getBlockTableRecordId();
    modelSpace = isModelSpaceLayout(layout.object());
  }
  if (blockId.isNull()) {
    return;
  }
  std::vector<KcDbObjectId> extra;
  KcDbObjectId background;
  KcDbDatabase* db = doc->DataBase();
  // A background database gets neither kind of background. The layout background is further
  // limited to paper layouts with the switch on, while the custom one is added for model space
  // too.
  if (db && db->GetImp() && !db->GetImp()->isBackgroundDatabase()) {
    if (ArxData::current()->switches().m_bDrawLayoutBackground && !modelSpace) {
      background = component->LayoutBackgroundId();
      if (!background.isNull()) {
        extra.push_back(background);
      }
    }
    const KcDbObjectId custom = component->CustomBackgroundId();
    if (!custom.isNull()) {
      extra.push_back(custom);
    }
  }
  // Has to be a named local that outlives the next call: its destructor puts the paper colour back
  // once the build has returned.
  BackgroundColourScope colour(background, KvDisplay::GetViewData(display));
  KvBulidSpaceDataOpt::Do(display, blockId, &extra, layoutGiven, isCurrent, viewportLinetypeScale, updateAfter);
}

bool ZoomE(KcApDocument* document) {
  bool needsRegen = false;
  return ZoomE(document, needsRegen);
}

// Fits the extent of the current layout's block. It gives false without touching needsRegen when
// there is no document or no extent.
bool ZoomE(KcApDocument* document, bool& needsRegen) {
  KvDocArx* doc = kvapi::resolveDocument(document);
  if (!doc) {
    return false;
  }
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!Kv::GetKcDbDatabaseBound(doc->DataBase(), x0, y0, x1, y1, doc->GetCurLayoutBlockTableRecordId())) {
    return false;
  }
  // A flat extent is widened so that the window has a size in both directions: a single point at x
  // = 5 becomes 4.9999 to 5.0001, a width of 0.0002.
  if (std::fabs(x1 - x0) < kDegenerateHalfSize) {
    x0 -= kDegenerateHalfSize;
    x1 += kDegenerateHalfSize;
  }
  if (std::fabs(y1 - y0) < kDegenerateHalfSize) {
    y0 -= kDegenerateHalfSize;
    y1 += kDegenerateHalfSize;
  }
  return ZoomWImp(x0, y0, x1, y1, doc->KcApDoc(), needsRegen, true);
}

bool ZoomW(double x1, double y1, double x2, double y2, KcApDocument* document) {
  bool needsRegen = false;
  return ZoomWImp(x1, y1, x2, y2, document, needsRegen, false);
}

bool ZoomW(double x1, double y1, double x2, double y2, KcApDocument* document, bool& needsRegen) {
  return ZoomWImp(x1, y1, x2, y2, document, needsRegen, false);
}

// Turns a window in drawing coordinates into width, height and centre of the current view record.
// The corners may come in any order. Without view data the record is still written, with a twist
// of 0 and needsRegen false.
bool ZoomWImp(double x1, double y1, double x2, double y2, KcApDocument* document, bool& needsRegen, bool fit) {
  KvDocArx* doc = kvapi::resolveDocument(document);
  if (!doc || !doc->DataBase()) {
    return false;
  }
  needsRegen = false;
  KvViewData* view = viewDataOf(doc);
  if (view) {
    unsigned long status = 0;
    double twist = view->GetTwist();
    // Asked before the record is changed, so the new window is tested against the view as it
    // stands.
    view->ZoomWTest(x1, y1, x2, y2, needsRegen, status, &twist);
  }
  CurrentView record(doc);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  double width = std::fabs(x2 - x1);
  double height = std::fabs(y2 - y1);
  const KcGePoint2d centre((x1 + x2) / 2, (y1 + y2) / 2);
  const double twist = view ? view->GetTwist() : 0.0;
  // The record's width and height run along the view's axes, so under a twist the window is
  // replaced by the box that holds it when turned. The centre stays, since turning a window about
  // its middle does not move it.
  if (!KvT::IsZero(twist, KvBase::kDblEpsilon)) {
    double turnedWidth = width;
    double turnedHeight = height;
    KvT::CalcRotationRect(width, height, -twist, turnedWidth, turnedHeight);
    width = turnedWidth;
    height = turnedHeight;
  }
  // Leaves a narrow margin on the side that fits tightest; the zero tests also guard the
  // divisions. For 800 x 600 pixels and a 100 x 100 extent, across is 8 and down is 6, so the
  // height grows. At 0.25 units per pixel it grows by the smaller of 10 and 0.5, to 100.5.
  if (fit && view && !KvT::IsZero(width, KvBase::kDblEpsilon) && !KvT::IsZero(height, KvBase::kDblEpsilon)) {
    const double across = view->GetVxlong() / width;
    const double down = view->GetVylong() / height;
    const double twoPixels = 2.0 * view->GetUnitsPerPixel();
    if (down < across) {
      height += std::min(0.1 * height, twoPixels);
    } else {
      width += std::min(0.1 * width, twoPixels);
    }
  }
  record->setWidth(width);
  record->setHeight(height);
  record->setCenterPoint(centre);
  return true;
}

// Shifts the centre by drawing units and leaves the size alone: a centre of (10, 0) with dx = 5
// becomes (15, 0), so the drawing appears to move the other way.
bool ZoomPan(double dx, double dy, KcApDocument* document) {
  CurrentView record(kvapi::resolveDocument(document));
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  const KcGePoint2d centre = record->centerPoint();
  record->setCenterPoint(KcGePoint2d(centre.x + dx, centre.y + dy));
  return true;
}

bool ZoomCenter(double x, double y, KcApDocument* document) {
  CurrentView record(kvapi::resolveDocument(document));
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  record->setCenterPoint(KcGePoint2d(x, y));
  return true;
}

// The factor applies to the window, not to the picture: 2 doubles width and height, so twice as
// much is seen at half the size. The centre stays where it is.
bool ZoomScale(double factor, KcApDocument* document) {
  // Written as a negated comparison so that NaN is refused as well, along with zero and negative
  // factors.
  if (!(factor >= kMinZoomFactor)) {
    return false;
  }
  CurrentView record(kvapi::resolveDocument(document));
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  record->setWidth(record->width() * factor);
  record->setHeight(record->height() * factor);
  return true;
}

bool ZoomScale2(double factor, const KcGePoint3d& base, KcApDocument* document) {
  if (!(factor >= kMinZoomFactor)) {
    return false;
  }
  KvDocArx* doc = kvapi::resolveDocument(document);
  bool changed = false;
  {
    CurrentView record(doc);
    if (record.openStatus() != Kcad::eOk) {
      return false;
    }
    KcGePoint2d point(base.x, base.y);
    record->GetViewImp()->ZoomAbsolute(factor, &point, changed);
  }
  if (changed) {
    KvDisplay::UpdateDisplay(doc, doc->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false, false, false);
  }
  // True means the record could be opened, even if ZoomAbsolute reported no change and the display
  // was not updated.
  return true;
}

// Widens the window of the given view record just enough to take in the points as well as what it
// showed before; it does not shrink it.
bool ZoomPointToSearchSpace(const std::vector<std::pair<double, double>>& points, KcDbObjectId viewRecordId) {
  if (points.empty() || viewRecordId.isNull()) {
    return false;
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(viewRecordId, KcDb::kForWrite);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  KcDbAbstractViewTableRecordImp* imp = record->GetViewImp();
  KvViewData* view = imp->GetViewData();
  if (!view) {
    return false;
  }
  // The record's own update flag is held off while the window is worked out and put back after.
  struct UpdateFlagScope {
    KcDbAbstractViewTableRecordImp* imp;
    bool saved;
    // The scope object is declared after the record pointer and so is destroyed before it, while
    // the record is still open and imp can be used.
    ~UpdateFlagScope() { imp->SetIsUpDisplay(saved); }
  } flagScope{imp, imp->IsUpDisplay()};
  imp->SetIsUpDisplay(false);

  double px0 = std::numeric_limits<double>::max(), py0 = px0;
  double px1 = -px0, py1 = -px0;
  for (const auto& [x, y] : points) {
    px0 = std::min(px0, x);
    py0 = std::min(py0, y);
    px1 = std::max(px1, x);
    py1 = std::max(py1, y);
  }
  if (view->HasDocBound()) {
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0;
    view->GetDocBound(b0, b1, b2, b3);
    // Points strictly inside the view's document bound need no change, so the record is left as it
    // is and its flag returns to its earlier value. A point exactly on the edge counts as outside.
    if (px0 > b0 && py0 > b1 && px1 < b2 && py1 < b3) {
      return true;
    }
  }
  const KcGePoint2d centre = record->centerPoint();
  const double hw = record->width() / 2;
  const double hh = record->height() / 2;
  const double twist = record->viewTwist();
  double x0 = std::numeric_limits<double>::max(), y0 = x0;
  double x1 = -x0, y1 = -x0;
  KcGePoint2d newCentre;
  if (KvT::IsZero(twist, KvBase::kDblEpsilon)) {
    // The union of window and points: a 100 x 100 window about (0, 0) and the point (80, 0) give x
    // from -50 to 80, so the width is 130 and the centre x is 15, while the height stays 100.
    x0 = std::min(centre.x - hw, px0);
    y0 = std::min(centre.y - hh, py0);
    x1 = std::max(centre.x + hw, px1);
    y1 = std::max(centre.y + hh, py1);
    newCentre.set((x0 + x1) / 2, (y0 + y1) / 2);
  } else {
    // Into the view-aligned frame: the window's corners turn about the centre by the twist (its
    // place on the drawing) and then back about the origin; the points only turn back.
    KcGePoint2d corners[4] = {{centre.x - hw, centre.y - hh},
                              {centre.x + hw, centre.y - hh},
                              {centre.x + hw, centre.y + hh},
                              {centre.x - hw, centre.y + hh}};
    const KcGeMatrix2d place = KcGeMatrix2d::rotation(twist, centre);
    for (KcGePoint2d& corner : corners) {
      corner.transformBy(place);
    }
    turnedBox(corners, 4, -twist, x0, y0, x1, y1);
    std::vector<KcGePoint2d> given;
    given.reserve(points.size());
    for (const auto& [x, y] : points) {
      given.emplace_back(x, y);
    }
    // Continues with the limits left by the call for the corners, so the result covers both window
    // and points.
    turnedBox(given.data(), static_cast<int>(given.size()), -twist, x0, y0, x1, y1);
    newCentre.set((x0 + x1) / 2, (y0 + y1) / 2);
    // The middle was found in the view-aligned frame; the record wants it as a drawing point, so
    // it is turned forward again.
    newCentre.transformBy(KcGeMatrix2d::rotation(twist, KcGePoint2d(0, 0)));
  }
  record->setWidth(x1 - x0);
  record->setHeight(y1 - y0);
  record->setCenterPoint(newCentre);
  // After a change the flag ends up on, whatever it was before; the scope's destructor sets it
  // once the three values above are written.
  flagScope.saved = true;
  return true;
}

// A point on the edge is outside, the same rule by which ZoomPointToSearchSpace decides to widen.
// Without view data or a document bound the answer is false.
bool PointIsInSearchSpace(double x, double y, KvDisplay* display) {
  KvViewData* view = KvDisplay::GetViewData(display);
  if (!view || !view->HasDocBound()) {
    return false;
  }
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  view->GetDocBound(x0, y0, x1, y1);
  return x > x0 && x < x1 && y > y0 && y < y1;
}

// The list is emptied first, so a failed call leaves no ids of an earlier one. Each unit found
// adds its id without a test for repeats, unlike KvViewArx::EntitiesAt.
bool SelectEnt(double x1, double y1, double x2, double y2, KcArray<KcDbObjectId>& ids, int flag, KvDisplay* display) {
  ids.removeAll();
  if (!display) {
    return false;
  }
  std::unique_ptr<SpaceDataForGet> found(KvDisplay::GetFastSelectData(x1, y1, x2, y2, display, flag, true));
  for (SpaceData::stuGraphUnit* unit = found ? found->Data : nullptr; unit; unit = unit->m_pNext) {
    KcDbObjectId id;
    id.setFromOldId(unit->m_nOldId);
    ids.append(id);
  }
  return !ids.isEmpty();
}

void kcedUpdateDisplay() {
  KvDocBase* doc = Kv::ActiveDoc();
  if (!doc) {
    return;
  }
  KvDisplay::UpdateDisplay(doc, doc->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false, false, false);
}

// The result is zeroed first, so without an active view it is the origin, and z stays 0 in any
// case. Each conversion takes both pixel coordinates, because in a twisted view x and y both
// depend on them.
void kcedCoordFromPixelToWorld(const CPoint& pixel, double world[3]) {
  world[0] = world[1] = world[2] = 0.0;
  KvDocBase* doc = Kv::ActiveDoc();
  KvViewData* view = doc ? KvDisplay::GetViewData(doc->DisplayHandle()) : nullptr;
  if (!view) {
    return;
  }
  world[0] = view->VxToDx(static_cast<double>(pixel.x), static_cast<double>(pixel.y));
  world[1] = view->VyToDy(static_cast<double>(pixel.x), static_cast<double>(pixel.y));
}

int IsHaveDisplayData(const KcDbEntity* entity) { return GetEntityDisplayData(entity) ? 1 : 0; }

SpaceData::stuGraphUnit* GetEntityDisplayData(const KcDbEntity* entity) {
  KvEntityDisplayDataControl* control = displayControlOf(entity);
  return control ? control->graphUnits() : nullptr;
}

// A null id counts as unsupported, but a record that cannot be opened gives false. For an open
// record either of the two flags is enough for true.
bool isNoSupAsnycRegenBlockRecord(KcDbObjectId blockRecordId) {
  if (blockRecordId.isNull()) {
    return true;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> record(blockRecordId, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  const std::uint16_t flags = record->GetBlockImp()->flags();
  return (flags & (KcDbBlockTableRecordImp::kFromExternalReference | KcDbBlockTableRecordImp::kInstanceWorldDraw)) != 0;
}

}  // namespace Kv
