// The drawing-file background and the kernel's background hook.
#include "control/window/CKvDwgBackGround.h"

#include "control/api/COcxDlg.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvBackGrounds.h"
#include "control/window/KvDwgBackGroundHost_p.h"
#include "control/window/KvWebFiles.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/database/KvLayoutViewport.h"
#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcCmColor.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include <memory>

namespace {

std::uint8_t TintChannel(std::uint8_t old, std::uint8_t tint) {
  // The sum is taken as an int and wraps instead of stopping at 255: 200 + 100 + 1 = 301 gives 45.
  // When old and tint add up to 255 the sum is 256, which wraps to 0 and is returned as 10, so the
  // result is never 0.
  const auto sum = static_cast<std::uint8_t>((old + tint + 1) % 256);
  return sum == 0 ? 10 : sum;
}

// Passes the colour through its packed 32-bit value, so that the rule for colour methods and
// channels stays in one place, TintColour.
KcCmColor Tinted(const KcCmColor& colour, COLORREF tint, bool plain) {
  KcCmColor out;
  out.setColor(CKvDwgBackGround::TintColour(colour.color(), tint, plain));
  return out;
}

void TintLayers(KcDbDatabase* database, COLORREF tint, bool plain) {
  KcDbSymbolTable* table = nullptr;
  if (database->getLayerTable(table, KcDb::kForRead) != Kcad::eOk || table == nullptr) {
    return;
  }
  KcDbSymbolTableIterator* raw = nullptr;
  const Kcad::ErrorStatus status = table->newIterator(raw);
  // The table is closed whether or not the iterator was made, and before the loop opens a layer
  // for write; that is why the status is kept and tested later.
  table->close();
  std::unique_ptr<KcDbSymbolTableIterator> it(raw);
  for (; status == Kcad::eOk && it && !it->done(); it->step()) {
    KcDbObjectId id;
    it->getRecordId(id);
    // A layer that does not open for write keeps its colour, and the walk goes on with the next
    // one.
    KcDbObjectPointer<KcDbLayerTableRecord> layer(id, KcDb::kForWrite);
    if (layer.openStatus() == Kcad::eOk) {
      layer->setColor(Tinted(layer->color(), tint, plain));
    }
  }
}

// Visits just the entities that stand directly in the current space. A block reference found there
// is recoloured itself, but the entities of its block definition are not entered.
void TintCurrentSpace(KcDbDatabase* database, COLORREF tint, bool plain) {
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->currentSpaceId(), KcDb::kForRead);
  if (space.openStatus() != Kcad::eOk) {
    return;
  }
  KcDbBlockTableRecordIterator* raw = nullptr;
  if (space->newIterator(raw) != Kcad::eOk) {
    return;
  }
  std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->setColor(Tinted(entity->color(), tint, plain));
    }
  }
}

// Null when the control, its document or the display is missing, so callers need one test for the
// whole chain.
KvDisplay* DisplayOf(COcxDlg* control) {
  COcxDoc* doc = control != nullptr ? control->GetOcxDoc() : nullptr;
  return doc != nullptr ? doc->DisplayHandle() : nullptr;
}

//! The view record's centre, height, width and twist; false when it does not open.
struct ViewWindow {
  KcGePoint2d centre;
  double height = 0.0;
  double width = 0.0;
  double twist = 0.0;
};
// Leaves `out` as it was when the record does not open, so the result must be tested before the
// values are used.
bool ActiveViewWindow(const COcxDoc& doc, ViewWindow& out) {
  KcDbObjectPointer<KcDbAbstractViewTableRecord> view(doc.GetAcitveViewportId(), KcDb::kForRead);
  if (view.openStatus() != Kcad::eOk) {
    return false;
  }
  out.centre = view->centerPoint();
  out.height = view->height();
  out.width = view->width();
  out.twist = view->viewTwist();
  return true;
}

}  // namespace

// --- CKvDwgBackGround

CKvDwgBackGround::CKvDwgBackGround(COcxDlg* owner) : m_pOwner(owner) {}

CKvDwgBackGround::~CKvDwgBackGround() { DropInnerControl(); }

std::uint32_t CKvDwgBackGround::TintColour(std::uint32_t value, COLORREF tint, bool plain) {
  const auto method = static_cast<std::uint8_t>(value >> 24);
  // Colours set by another method, such as those taken from the layer, come back bit for bit. Such
  // an entity still changes its look, because TintLayers has recoloured the layer it follows.
  if (method != KcCmColor::kByColor && method != KcCmColor::kByIndex) {
    return value;
  }
  // A COLORREF keeps red in its lowest byte, while the packed value keeps blue there. The channels
  // are therefore taken apart and put together again; the two numbers must not be combined
  // directly.
  std::uint8_t r = GetRValue(tint);
  std::uint8_t g = GetGValue(tint);
  std::uint8_t b = GetBValue(tint);
  // With old channels 200, 10, 0 and a tint of 100, 5, 255 the result is 45, 16, 10: the last sum
  // is 256, which wraps to 0 and becomes 10. With `plain` the old channels are ignored and the
  // result is 100, 5, 255.
  if (!plain) {
    r = TintChannel(static_cast<std::uint8_t>(value >> 16), r);
    g = TintChannel(static_cast<std::uint8_t>(value >> 8), g);
    b = TintChannel(static_cast<std::uint8_t>(value), b);
  }
  return (static_cast<std::uint32_t>(KcCmColor::kByColor) << 24) | (static_cast<std::uint32_t>(r) << 16) |
         (static_cast<std::uint32_t>(g) << 8) | b;
}

void CKvDwgBackGround::TintDatabase(KcDbDatabase* database, COLORREF tint, bool plain) {
  if (database == nullptr) {
    return;
  }
  TintLayers(database, tint, plain);
  TintCurrentSpace(database, tint, plain);
}

bool CKvDwgBackGround::HasLiveWindow() const { return KvDwgBackGroundHost::HasLiveControl(m_pDialog); }

COcxDlg* CKvDwgBackGround::GetInnerControl() const { return KvDwgBackGroundHost::ControlOf(m_pDialog); }

bool CKvDwgBackGround::MakeInnerControl() {
  // A live second window is used again for the next drawing. A dialog whose control is no longer
  // live is deleted before a new one is made, since m_pDialog can own just one.
  if (HasLiveWindow()) {
    return true;
  }
  DropInnerControl();
  m_pDialog = KvDwgBackGroundHost::MakeDialog(m_pOwner);
  return m_pDialog != nullptr;
}

void CKvDwgBackGround::DropInnerControl() {
  KvDwgBackGroundHost::DeleteDialog(m_pDialog);
  // Cleared so that a further drop, such as the destructor's after a failed Open, does not delete
  // the same dialog twice.
  m_pDialog = nullptr;
}

void CKvDwgBackGround::RedrawOwner() {
  KvDisplay* display = DisplayOf(m_pOwner);
  // A display is found only through an owner that has a document, so past this test both can be
  // used without checking them again.
  if (display == nullptr) {
    return;
  }
  // The buffers are invalidated before the update, so that it does not show again what they held
  // with the former background.
  KvDisplay::InvalidateAllBufer(display);
  KvDisplay::UpdateDisplay(m_pOwner->GetOcxDoc(), display, nullptr, 0, 0, nullptr, 0, true, false, false, false);
}

int CKvDwgBackGround::Open(const CString& path, COLORREF tint, bool plain, bool zoom, bool redraw) {
  if (!MakeInnerControl()) {
    return 0;
  }
  Kv::SetIsEableUserFastDrawRect(false);
  // A failed open gives up the whole second window, including a drawing it showed from an earlier
  // call. The owner is redrawn after the drop, so that its background hook no longer finds that
  // drawing.
  if (!KvWebFiles::OpenWebDwgFile(nullptr, path, GetInnerControl())) {
    DropInnerControl();
    RedrawOwner();
    return 0;
  }
  KcDbDatabase* inner = GetInnerControl()->GetOcxDoc()->DataBase();
  // Changes the layers and entities of the second control's database; the owner's own drawing
  // keeps its colours.
  TintDatabase(inner, tint, plain);
  COcxDoc* doc = m_pOwner->GetOcxDoc();
  // The unit square is just a starting value: the zoom is reached only when the bounds call has
  // succeeded. The conditions run left to right, so no bounds are computed when `zoom` is false or
  // the owner has no document.
  double minX = 0.0, minY = 0.0, maxX = 1.0, maxY = 1.0;
  if (zoom && doc != nullptr && Kv::GetKcDbDatabaseBound(inner, inner->currentSpaceId(), minX, minY, maxX, maxY)) {
    Kv::ZoomW(minX, minY, maxX, maxY, doc->KcApDoc());
  }
  if (KvDisplay* display = DisplayOf(m_pOwner)) {
    // Done even when `redraw` is false, so that the owner's next paint takes in the new
    // background; `redraw` decides only whether that paint happens now.
    KvDisplay::InvalidateAllBufer(display);
    if (redraw) {
      KvDisplay::UpdateDisplay(doc, display, nullptr, 0, 0, nullptr, 0, true, false, false, false);
    }
  }
  if (doc != nullptr) {
    doc->GetInformationFace()->RetSet();
  }
  return 1;
}

// Gives the second control the view of the owner, then updates its display into the caller's
// buffer. The view record, the background colour and the two switches stay changed in the second
// control afterwards and are set again at the next call.
int CKvDwgBackGround::Draw(KvBmpDC* buffer, COLORREF background, const KcGePoint2d& centre, double height, double width,
                           double twist) {
  COcxDoc* doc = HasLiveWindow() ? GetInnerControl()->GetOcxDoc() : nullptr;
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  if (display == nullptr || buffer == nullptr) {
    return 0;
  }
  {
    // The inner block ends before the display is updated, so the record is no longer held open for
    // write while the drawing is painted.
    KcDbObjectPointer<KcDbAbstractViewTableRecord> view(doc->GetAcitveViewportId(), KcDb::kForWrite);
    if (view.openStatus() == Kcad::eOk) {
      view->setCenterPoint(centre);
      view->setHeight(height);
      view->setWidth(width);
      view->setViewTwist(twist);
    }
  }
  // The colour goes to the view data and to the display, so that the second control paints on the
  // same background as the view it lies under.
  if (KvViewData* data = KvDisplay::GetViewData(display)) {
    data->SetBkColor(background);
  }
  KvDisplay::SetBkColor(display, background);
  // Turned off for the second display, as its coordinate mark and scale bar would otherwise be
  // painted beneath the owner's view as well.
  KvDisplay::GetCoordObject(display)->SetIsDrawCoord(false);
  KvDisplay::GetCoordObject(display)->SetIsDrawScaleBar(false);
  // Paints into the buffer's device context and passes no document, whereas the redraws of the
  // owner pass the document and no device context.
  KvDisplay::UpdateDisplay(nullptr, display, buffer->GetDC(), 1, 0, nullptr, 0, true, false, false, false);
  return 1;
}

void CKvDwgBackGround::FollowOwner() {
  if (!HasLiveWindow() || m_pOwner == nullptr) {
    return;
  }
  // The dialog is placed by the owner's rectangle in its parent, but the inner view is sized by
  // the owner's view client rectangle. The two calls need different rectangles, so one cannot
  // serve for both.
  KvDwgBackGroundHost::MoveDialog(m_pDialog, m_pOwner->GetRectInParent());
  GetInnerControl()->MoveViewWindow(m_pOwner->GetViewClientRect());
}

// --- CKvDwgBackGroundRector

CKvDwgBackGroundRector& CKvDwgBackGroundRector::Instance() {
  // Lives for the whole process: the kernel and the system-event list keep its address.
  static auto* hook = new CKvDwgBackGroundRector();
  return *hook;
}

CKvDwgBackGroundRector::~CKvDwgBackGroundRector() = default;

// Paints one background at most and reports it through `drawn`. That is set to 0 at the start, so
// each early return tells the kernel that nothing was painted.
void CKvDwgBackGroundRector::Draw(KvDocBase* base, KvBmpDC* buffer, int& drawn) {
  drawn = 0;
  auto* doc = dynamic_cast<COcxDoc*>(base);
  COcxDlg* control = doc != nullptr ? doc->GetOwner() : nullptr;
  if (control == nullptr) {
    return;
  }
  CKvDwgBackGround* drawing = control->GetDwgBackGround();
  CKvImageBackGround* image = control->GetImageBackGround();
  CKvCDCBackGroud* host = control->GetCDCBackGround();
  const bool hasDrawing = drawing != nullptr && drawing->HasLiveWindow();
  if (!hasDrawing && !(image != nullptr && image->HasImage()) && !(host != nullptr && host->HasReactors())) {
    return;
  }
  KvLayoutViewportComponent* component = doc->GetViewprotComponent();
  KvDisplay* display = doc->DisplayHandle();
  // Goes on only when the viewport component shows the document's current display, because the
  // view values read below belong to the active viewport.
  if (component == nullptr || display == nullptr || component->DisplayHandle() != display) {
    return;
  }
  const COLORREF background = KvDisplay::GetBkColor(display);
  ViewWindow view;
  if (hasDrawing) {
    // A live drawing background settles the choice even when it paints nothing, as in a paper
    // layout: the return below keeps the image and the host from taking its place.
    if (doc->IsModelSpace() && ActiveViewWindow(*doc, view)) {
      drawn = drawing->Draw(buffer, background, view.centre, view.height, view.width, view.twist);
    }
    return;
  }
  // An image that is loaded but hidden is passed over, so the host can still draw.
  if (image != nullptr && image->HasImage() && image->IsVisible()) {
    drawn = image->Draw(buffer, background);
    return;
  }
  KvViewData* data = KvDisplay::GetViewData(display);
  if (host == nullptr || !host->HasReactors() || data == nullptr || !ActiveViewWindow(*doc, view)) {
    return;
  }
  // The view's rectangle before its twist: centre (100, 50), width 40 and height 20 give the
  // corners (80, 40) and (120, 60). The twist is handed to the host separately.
  const KcGePoint3d minCorner(view.centre.x - view.width / 2, view.centre.y - view.height / 2, 0);
  const KcGePoint3d maxCorner(view.centre.x + view.width / 2, view.centre.y + view.height / 2, 0);
  const CPoint minPixel(data->Display_DxToVVx(minCorner.x, minCorner.y),
                        data->Display_DyToVVy(minCorner.x, minCorner.y));
  const CPoint maxPixel(data->Display_DxToVVx(maxCorner.x, maxCorner.y),
                        data->Display_DyToVVy(maxCorner.x, maxCorner.y));
  drawn = host->Draw(minCorner, maxCorner, minPixel, maxPixel, display, buffer, background, view.twist) ? 1 : 0;
}

void CKvDwgBackGroundRector::KvViewOnSize(KvDocBase* base, unsigned /*type*/, int /*cx*/, int /*cy*/) {
  auto* doc = dynamic_cast<COcxDoc*>(base);
  COcxDlg* control = doc != nullptr ? doc->GetOwner() : nullptr;
  // A control without a drawing background is left alone, and FollowOwner itself returns when
  // there is no live second window.
  if (control != nullptr && control->GetDwgBackGround() != nullptr) {
    control->GetDwgBackGround()->FollowOwner();
  }
}
