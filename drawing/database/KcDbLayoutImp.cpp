// KcDbLayoutImp: model-layout names, the layout's display component, its paper sheet from the plot
// settings and the layout's own items.
#include "drawing/database/KcDbLayoutImp.h"

#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutBackground.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvLayoutViewport.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/database/KvUndo.h"

#include <algorithm>
#include <cmath>

namespace {

//! Set while a layout makes its display component, so that a request arriving meanwhile gets what
//! there is instead of making a second one.
bool s_bCreatingViewport = false;

//! The custom background draws below everything else of its layout.
constexpr std::int32_t kCustomBackgroundDrawOrder = -2097152;
//! A standard scale this close to zero is taken as it is, not turned over.
constexpr double kZeroScale = 0.00001;
//! Smaller scale factors cannot be meant and become 1.
constexpr double kSmallestFactor = 1e-6;
constexpr double kMillimetresToInches = 0.03937007874015748;

}  // namespace

// Only the component is deleted here. The viewport record, sheet and custom background were added
// to the database and are not touched.
KcDbLayoutImp::~KcDbLayoutImp() { delete m_pViewportComponent; }

// A null name is treated as empty and matches neither form. The answer rests on the name alone, so
// renaming a layout can turn it into the model layout or back, and with it what
// KcDbLayout::updatePlot does.
bool KcDbLayoutImp::IsModelSpaceName(const XCHAR* name) {
  const CString text(name ? name : u"");
  return text.CompareNoCase(u"Model") == 0 || text.Compare(u"模型") == 0;
}

KcDbObjectId KcDbLayoutImp::GeLayoutId() const { return m_pOwner->objectId(); }

KcDbObjectId KcDbLayoutImp::activeViewportId() {
  KvLayoutViewportComponent* component = GetViewprotComponent();
  return component ? component->ActiveViewRecordId() : KcDbObjectId::kNull;
}

// The flag is shared by all layouts: while one is making its component, a request to another
// layout also gets what that one has, possibly null. When making one fails, the pointer stays null
// and the next request tries again.
KvLayoutViewportComponent* KcDbLayoutImp::GetViewprotComponent() {
  if (m_pViewportComponent || s_bCreatingViewport) {
    return m_pViewportComponent;
  }
  return CreateDefOneViewport();
}

KvLayoutViewportComponent* KcDbLayoutImp::CreateDefOneViewport() {
  // The pointer is cleared at once, so that the early returns below and any request arriving
  // meanwhile do not see the deleted component.
  delete m_pViewportComponent;
  m_pViewportComponent = nullptr;
  KcDbDatabase* database = m_pOwner->database();
  KcDbDatabaseImp* imp = database ? database->GetImp() : nullptr;
  if (!imp) {
    return nullptr;
  }
  // The former value is restored instead of plain false, so that a nested call does not end the
  // protection of the outer one.
  const bool wasCreating = s_bCreatingViewport;
  s_bCreatingViewport = true;
  {
    // Both guards last to the end of this block, so they also cover the closing of the viewport
    // and the making of the display handle.
    CNoRecordUndoManager noUndo(imp->UndoController(), false);
    CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvents;
    auto* viewport = new KcDbViewportTableRecord;
    KcDbObjectId viewportId;
    // An object that could not be added is still ours and must be deleted; one that was added
    // belongs to the database and is closed instead.
    if (imp->addKcDbObject(viewportId, viewport, imp->GetIdList(), nullptr, false) != Kcad::eOk) {
      delete viewport;
      // The flag has no guard object, so each way out must restore it by hand. Left set, it would
      // keep every layout from making a component on demand.
      s_bCreatingViewport = wasCreating;
      return nullptr;
    }
    auto* sheet = new KcDbLayoutBackground;
    KcDbObjectId sheetId;
    if (imp->addKcDbObject(sheetId, sheet, imp->GetIdList(), nullptr, false) == Kcad::eOk) {
      sheet->close();
    } else {
      delete sheet;
    }
    KcDbObjectId customId;
    if (!imp->isBackgroundDatabase()) {
      CDisableCloseOption noCloseWork;
      auto* custom = new KcDbCustomBackground(GeLayoutId());
      custom->setDrawOrder(kCustomBackgroundDrawOrder);
      // Ties the background to the block record known now; setBlockTableRecordId does not pass a
      // later id on to it.
      custom->setOwnerId(m_blockTableRecordId);
      if (imp->addKcDbObject(customId, custom, imp->GetIdList(), nullptr, false) == Kcad::eOk) {
        custom->close();
      } else {
        delete custom;
        customId.setNull();
      }
    }
    // The document layer gives a layout its document; without documents there is none.
    auto* component = new KvLayoutViewport(this, viewportId, nullptr, sheetId, customId);
    // Set before the viewport is linked and closed and the display handle is made: a request
    // arriving during those steps is answered with this pointer.
    m_pViewportComponent = component;
    viewport->GetViewImp()->SetLayoutViewport(component);
    viewport->close();
    component->CreateDisplayHandle();
  }
  s_bCreatingViewport = wasCreating;
  return m_pViewportComponent;
}

// Goes straight to the object behind the id without opening it, so it needs no open mode. An id
// whose object is not linked gives null, and so does an object of another class.
KvLayoutViewportComponent* KcDbLayoutImp::GetViewprotComponent(const KcDbObjectId& layoutId) {
  const KvIdStub* stub = KvIdStub::of(layoutId);
  KcDbLayout* layout = stub && stub->isLinked() ? KcDbLayout::cast(stub->m_pObject) : nullptr;
  return layout ? layout->GetLayoutImp()->GetViewprotComponent() : nullptr;
}

KcDbObjectId KcDbLayoutImp::GetActiveViewportId(const KcDbObjectId& layoutId) {
  KvLayoutViewportComponent* component = GetViewprotComponent(layoutId);
  return component ? component->ActiveViewRecordId() : KcDbObjectId::kNull;
}

// Works out the paper and its printable area as two rectangles in drawing units, then takes the
// margins from the differences. Example: paper 297 x 210 with left and bottom margins 14 and 18,
// no rotation, factor 2 and the window corner at (0, 0) gives the origin (-28, -36) and a size of
// 594 x 420, with the left margin 28.
KvLayoutSheet KcDbLayoutImp::sheetFromPlotSettings(const KcDbLayout* layout, const KcGePoint3d* windowMin) {
  double width = 0.0;
  double height = 0.0;
  layout->getPlotPaperSize(width, height);
  // Distances of the printable area from the paper's left, bottom, right and top edges.
  double m[4] = {0.0, 0.0, 0.0, 0.0};
  layout->getPlotPaperMargins(m[0], m[1], m[2], m[3]);
  double numerator = 1.0;
  double denominator = 1.0;
  layout->getCustomPrintScale(numerator, denominator);
  double windowMinX = 0.0;
  double windowMinY = 0.0;
  double windowMaxX = 0.0;
  double windowMaxY = 0.0;
  layout->getPlotWindowArea(windowMinX, windowMinY, windowMaxX, windowMaxY);
  if (windowMin) {
    windowMinX = windowMin->x;
    windowMinY = windowMin->y;
  }
  double standardScale = 1.0;
  layout->getStdScale(standardScale);

  // The paper turned by the plot rotation: a quarter turn swaps its sides and moves each margin on.
  const std::int32_t rotation = layout->plotRotation();
  // Other values, 0 included, leave the paper unturned. A half turn (2) keeps width and height but
  // still exchanges opposite margins.
  if (rotation >= 1 && rotation <= 3) {
    if (rotation != 2) {
      std::swap(width, height);
    }
    // With m as left, bottom, right, top, rotation 1 gives the old top, left, bottom, right: what
    // was at the top is now on the left. The margins must turn together with the sides, or the
    // printable area would sit at the wrong edges.
    std::rotate(m, m + (4 - rotation), m + 4);
  }

  // Drawing units per paper millimetre.
  double factor;
  // A standard scale of 0.5 gives 2 drawing units per millimetre. A scale of 0 is passed through
  // undivided and becomes 1 in the test below.
  if (layout->useStandardScale()) {
    factor = std::fabs(standardScale) < kZeroScale ? standardScale : 1.0 / standardScale;
  } else {
    // The custom scale is paper units per drawing units, so a plot of 2 : 1 halves the drawing.
    factor = std::fabs(numerator) > kSmallestFactor ? denominator / numerator : denominator;
  }
  // Written as a negated comparison so that a NaN also becomes 1, as zero and negative factors do.
  if (!(factor >= kSmallestFactor)) {
    factor = 1.0;
  }
  // Paper sizes are in millimetres, so for inches the factor is converted: at 1 : 1 a width of 297
  // becomes about 11.69 units.
  if (layout->plotPaperUnits() == 0) {
    factor *= kMillimetresToInches;
  }
  // Subtracting the left and bottom margins before scaling puts the printable area's corner, not
  // the paper's, on the window corner.
  auto place = [&](double x, double y) {
    return KcGePoint3d((x - m[0]) * factor + windowMinX, (y - m[1]) * factor + windowMinY, 0.0);
  };
  const KcGePoint3d paperA = place(0.0, 0.0);
  const KcGePoint3d paperB = place(width, height);
  const KcGePoint3d printA = place(m[0], m[1]);
  const KcGePoint3d printB = place(width - m[2], height - m[3]);
  const double paperMinX = std::min(paperA.x, paperB.x);
  const double paperMinY = std::min(paperA.y, paperB.y);
  const double paperMaxX = std::max(paperA.x, paperB.x);
  const double paperMaxY = std::max(paperA.y, paperB.y);
  KvLayoutSheet sheet;
  sheet.origin = KcGePoint3d(paperMinX, paperMinY, 0.0);
  sheet.width = paperMaxX - paperMinX;
  sheet.height = paperMaxY - paperMinY;
  sheet.left = std::min(printA.x, printB.x) - paperMinX;
  sheet.right = paperMaxX - std::max(printA.x, printB.x);
  sheet.top = paperMaxY - std::max(printA.y, printB.y);
  sheet.bottom = std::min(printA.y, printB.y) - paperMinY;
  return sheet;
}

// May make the display component first. The sheet has to be open for write, since each of its
// setters makes a write check.
void KcDbLayoutImp::updatePlot() {
  KvLayoutViewportComponent* component = GetViewprotComponent();
  if (!component) {
    return;
  }
  const KcDbObjectId sheetId = component->LayoutBackgroundId();
  if (sheetId.isNull()) {
    return;
  }
  const KvLayoutSheet placed = sheetFromPlotSettings(m_pOwner);
  KcDbObjectPointer<KcDbLayoutBackground> sheet(sheetId, KcDb::kForWrite);
  if (sheet.openStatus() != Kcad::eOk) {
    return;
  }
  sheet->setOrigin(placed.origin);
  sheet->setSize(placed.width, placed.height);
  sheet->setMargins(placed.left, placed.right, placed.top, placed.bottom);
}

// The items carry no tags, so their order and types are the format: a change here needs the same
// change in dwgInFields.
void KcDbLayoutImp::dwgOutFields(KcDbDwgFiler* filer) const {
  filer->writeString(m_layoutName.GetString());
  filer->writeInt32(m_nTabOrder);
  filer->writeBool(m_bTabSelected);
  filer->writeBool(m_bAnnoAllVisible);
  filer->writePoint2d(m_limMin);
  filer->writePoint2d(m_limMax);
  filer->writePoint3d(m_extMin);
  filer->writePoint3d(m_extMax);
  filer->writePoint3d(m_insBase);
  filer->writeBool(m_bLimCheck);
  filer->writeBool(m_bPsLtScale);
}

void KcDbLayoutImp::dwgInFields(KcDbDwgFiler* filer) {
  const XCHAR* name = nullptr;
  filer->readString(name);
  // When the filer supplies no string the present name is kept. The reading goes on either way, so
  // the items after it stay in step.
  if (name) {
    m_layoutName = name;
  }
  filer->readInt32(&m_nTabOrder);
  filer->readBool(&m_bTabSelected);
  filer->readBool(&m_bAnnoAllVisible);
  filer->readPoint2d(&m_limMin);
  filer->readPoint2d(&m_limMax);
  filer->readPoint3d(&m_extMin);
  filer->readPoint3d(&m_extMax);
  filer->readPoint3d(&m_insBase);
  filer->readBool(&m_bLimCheck);
  filer->readBool(&m_bPsLtScale);
}
