// The views around a transfer: before a write's viewport pass the current view goes into the "*Active"
// viewport record; after a read the current viewport takes the view of "*Active" (or is fitted to the
// drawing when the file had none), and paper layouts without any viewport get two.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptViewportTable.h"
#include "dwgbridge/KvReadExtents.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTable.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/more-entities/KcDbViewport.h"

#include "base/KvMath.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

const XCHAR* const kActiveViewport = u"*Active";

//! A view size that is zero within 0.001 is stored as 0.001.
constexpr double kViewSizeTolerance = 0.001;

double viewSize(double size) { return KvT::IsZero(size, kViewSizeTolerance) ? kViewSizeTolerance : size; }

//! The paper of a layout that gets its viewports after a read: 297 by 210, centred on the sheet.
constexpr double kPaperWidth = 297.0;
constexpr double kPaperHeight = 210.0;
//! A paper layout with this many plain entities is left without new viewports.
constexpr int kPlainEntityLimit = 5;

//! The view values the two directions carry between a viewport record and "*Active".
struct KvViewValues {
  double width;
  double height;
  double elevation;
  double twist;
  KcGePoint3d target;
  KcGeVector3d direction;
  KcGePoint2d centre;
};

KvViewValues viewValuesOf(const KcDbAbstractViewTableRecord& record) {
  return {viewSize(record.width()), viewSize(record.height()), record.elevation(),  record.viewTwist(),
          record.target(),          record.viewDirection(),    record.centerPoint()};
}

//! The centre of `view` converted between world (`toView` false: into world) and display coordinates.
KcGePoint2d convertCentre(const KvViewValues& view, bool toView) {
  return ConvertViewPoint(toView, view.centre.x, view.centre.y, view.direction.x, view.direction.y, view.direction.z,
                          view.twist, view.target.x, view.target.y, view.target.z, view.elevation);
}

//! The block record of the current layout; null when there is no current layout.
KcDbObjectId currentLayoutBlock(KvDabebaseSystemVariable* variables) {
  KcDbObjectPointer<KcDbLayout> layout(variables->GetCurLayoutId(), KcDb::kForRead);
  return layout.openStatus() == Kcad::eOk ? layout->getBlockTableRecordId() : KcDbObjectId();
}

//! A record's rectangle; `found` is false when nothing in it counted.
struct KvBound {
  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
  bool found = false;
};

//! The rectangle of `block` as the drawing library counts it; the model space's from the extents the
//! read gathered (`gathered`, when it has them), without walking it again.
KvBound boundOf(KcDbDatabase* database, const KvReadExtents* gathered, const KcDbObjectId& block) {
  KvBound bound;
  const bool model = block.isNull() || block == database->modelSpace();
  if (gathered && model) {
    const KcDbExtents shown = gathered->Shown();
    if (shown.IsValid()) {
      bound = {shown.minPoint().x, shown.minPoint().y, shown.maxPoint().x, shown.maxPoint().y, true};
    }
    return bound;
  }
  bound.found = Kv::GetKcDbDatabaseBound(database, bound.minX, bound.minY, bound.maxX, bound.maxY, block);
  return bound;
}

//! The current viewport fitted to `bound` (nothing without extents).
void fitCurrentViewport(KvDabebaseSystemVariable* variables, const KvBound& bound) {
  if (!bound.found) {
    return;
  }
  const double minX = bound.minX;
  const double minY = bound.minY;
  const double maxX = bound.maxX;
  const double maxY = bound.maxY;
  KcDbObjectPointer<KcDbAbstractViewTableRecord> current(variables->GetCurViewportId(), KcDb::kForWrite);
  if (current.openStatus() != Kcad::eOk) {
    return;
  }
  current->setWidth(viewSize(std::fabs(maxX - minX)));
  current->setHeight(viewSize(std::fabs(maxY - minY)));
  current->setCenterPoint(KcGePoint2d((minX + maxX) / 2.0, (minY + maxY) / 2.0));
}

//! The current viewport takes the view of "*Active"; the UCS, GRIDMODE and SNAPUNIT follow it.
void takeActiveView(KcDbDatabase* database, KvDabebaseSystemVariable* variables,
                    const KcDbViewportTableRecord& active) {
  KcDbObjectPointer<KcDbAbstractViewTableRecord> current(variables->GetCurViewportId(), KcDb::kForWrite);
  if (current.openStatus() != Kcad::eOk) {
    return;
  }
  const KvViewValues view = viewValuesOf(active);
  current->setViewTwist(view.twist);
  current->setWidth(view.width);
  current->setHeight(view.height);
  current->setCenterPoint(convertCentre(view, false));

  KcGePoint3d origin;
  KcGeVector3d xAxis;
  KcGeVector3d yAxis;
  active.getUcs(origin, xAxis, yAxis);
  if (xAxis.isZeroLength() || yAxis.isZeroLength()) {
    xAxis = KcGeVector3d::kXAxis;
    yAxis = KcGeVector3d::kYAxis;
  }
  KcGeMatrix3d ucs;
  ucs.setCoordSystem(origin, xAxis, yAxis, KcGeVector3d::kZAxis);
  database->GetImp()->setUcsMatrix(ucs);
  variables->SetSysVar(KvDabebaseSystemVariable::kGRIDMODE, std::int32_t{active.gridEnabled() ? 1 : 0}, true);
  const KcGePoint2d grid = active.gridIncrements();
  variables->SetSysVar(KvDabebaseSystemVariable::kSNAPUNIT, KcGePoint3d(grid.x, grid.y, 0.0), true);
}

KcDbObjectId modelSpaceBlock(KcDbDatabase* database) {
  KcDbSymbolTablePointer<KcDbBlockTable> blocks(database, KcDb::kForRead);
  KcDbObjectId id;
  if (blocks.openStatus() != Kcad::eOk || blocks->getAt(u"*Model_Space", id) != Kcad::eOk) {
    return KcDbObjectId();
  }
  return id;
}

//! The view of the model space that new paper viewports show.
struct KvModelView {
  double height = 1.0;
  KcGePoint2d centre;
};

KvModelView modelView(const KvBound& bound) {
  KvModelView view;
  if (!bound.found) {
    return view;
  }
  const double width = bound.maxX - bound.minX;
  const double height = bound.maxY - bound.minY;
  view.centre = KcGePoint2d(bound.minX + width / 2.0, bound.minY + height / 2.0);
  view.height = height / kPaperHeight < width / kPaperWidth ? width * kPaperHeight / kPaperWidth : height;
  return view;
}

//! True when the block holds no viewport and fewer than five other entities.
bool wantsViewports(KcDbBlockTableRecord* block) {
  KcDbBlockTableRecordIterator* iterator = nullptr;
  if (block->newIterator(iterator, true, true) != Kcad::eOk || !iterator) {
    return false;
  }
  int plain = 0;
  bool viewport = false;
  for (; !iterator->done() && plain < kPlainEntityLimit; iterator->step(true, true)) {
    KcDbObjectId id;
    iterator->getEntityId(id);
    KcDbObjectPointer<KcDbObject> entity(id, KcDb::kForRead);
    if (entity.openStatus() == Kcad::eOk && KcDbViewport::cast(entity.object())) {
      viewport = true;
      break;
    }
    ++plain;
  }
  delete iterator;
  return !viewport && plain < kPlainEntityLimit;
}

void appendPaperViewport(KcDbBlockTableRecord* block, const KvModelView& view, bool valid) {
  auto* viewport = new KcDbViewport;
  viewport->setHeight(kPaperHeight);
  viewport->setWidth(kPaperWidth);
  viewport->setCenterPoint(KcGePoint3d(kPaperWidth / 2.0, kPaperHeight / 2.0, 0.0));
  viewport->setViewHeight(view.height);
  viewport->setViewCenter(view.centre);
  viewport->setOn();
  KcDbObjectId id;
  if (block->appendAcDbEntity(id, viewport) != Kcad::eOk) {
    delete viewport;
    return;
  }
  if (!valid) {
    viewport->setIsValid(false);
  }
  viewport->close();
}

}  // namespace

void KvOptDatabase::WriteCurrentViewToActive() {
  KvDabebaseSystemVariable* variables = m_pDatabase->GetImp()->SysVar();
  if (!variables) {
    return;
  }
  std::int32_t gridMode = 0;
  variables->GetSysVar(KvDabebaseSystemVariable::kGRIDMODE, gridMode);
  KcGePoint3d snapUnit;
  variables->GetSysVar(KvDabebaseSystemVariable::kSNAPUNIT, snapUnit);
  KcDbObjectId viewId = KcDbLayoutImp::GetActiveViewportId(m_pDatabase->modelSpaceLayoutId());
  if (viewId.isNull()) {
    viewId = variables->GetCurViewportId();
  }
  KcDbSymbolTableRecordPointer<KcDbViewportTableRecord> active(kActiveViewport, m_pDatabase, KcDb::kForWrite);
  if (active.openStatus() != Kcad::eOk) {
    return;
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> view(viewId, KcDb::kForRead);
  if (view.openStatus() != Kcad::eOk) {
    return;
  }
  const KvViewValues values = viewValuesOf(*view.object());
  active->setWidth(values.width);
  active->setHeight(values.height);
  active->setCenterPoint(convertCentre(values, true));
  active->setViewTwist(values.twist);
  active->setTarget(KcGePoint3d(0.0, 0.0, 0.0));
  active->setGridEnabled(gridMode != 0);
  active->setGridIncrements(KcGePoint2d(snapUnit.x, snapUnit.y));
  KcGePoint3d origin;
  KcGeVector3d xAxis;
  KcGeVector3d yAxis;
  KcGeVector3d zAxis;
  m_pDatabase->GetImp()->getUcsMatrix().getCoordSystem(origin, xAxis, yAxis, zAxis);
  active->setUcs(origin, xAxis, yAxis);
}

void KvOptDatabase::FixViewsAfterRead() {
  KvDabebaseSystemVariable* variables = m_pDatabase->GetImp()->SysVar();
  if (!variables) {
    return;
  }
  const KcDbObjectId layoutBlock = currentLayoutBlock(variables);
  {
    KcDbSymbolTableRecordPointer<KcDbViewportTableRecord> active(kActiveViewport, m_pDatabase, KcDb::kForRead);
    if (active.openStatus() == Kcad::eOk) {
      takeActiveView(m_pDatabase, variables, *active.object());
    } else {
      fitCurrentViewport(variables, boundOf(m_pDatabase, m_pModelExtents.get(), layoutBlock));
    }
  }
  addPaperViewports();
}

void KvOptDatabase::addPaperViewports() {
  const KcDbObjectId modelSpace = modelSpaceBlock(m_pDatabase);
  if (modelSpace.isNull()) {
    return;
  }
  KcDbDictionary* layouts = nullptr;
  if (m_pDatabase->getLayoutDictionary(layouts, KcDb::kForRead) != Kcad::eOk || !layouts) {
    return;
  }
  bool viewComputed = false;
  KvModelView view;
  const std::unique_ptr<KcDbDictionaryIterator> iterator(layouts->newIterator());
  for (; iterator && !iterator->done(); iterator->next()) {
    KcDbObjectPointer<KcDbLayout> layout(iterator->objectId(), KcDb::kForRead);
    if (layout.openStatus() != Kcad::eOk || layout->IsModelSpace() || layout->getBlockTableRecordId() == modelSpace) {
      continue;
    }
    KcDbObjectPointer<KcDbBlockTableRecord> block(layout->getBlockTableRecordId(), KcDb::kForWrite);
    if (block.openStatus() != Kcad::eOk || !wantsViewports(block.object())) {
      continue;
    }
    if (!viewComputed) {
      view = modelView(boundOf(m_pDatabase, m_pModelExtents.get(), modelSpace));
      viewComputed = true;
    }
    appendPaperViewport(block.object(), view, false);
    appendPaperViewport(block.object(), view, true);
    noteAudit(u"VIEWPORT made for a paper layout that had none");
    noteAudit(u"VIEWPORT made for a paper layout that had none");
  }
  layouts->close();
}
