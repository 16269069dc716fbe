// KvLayoutViewport: the display component of one layout.
#include "drawing/database/KvLayoutViewport.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutBackground.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcDbExtents.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewData.h"

#include <cmath>

KvLayoutViewport::KvLayoutViewport(KcDbLayoutImp* layout, const KcDbObjectId& viewRecordId, KvDocArx* document,
                                   const KcDbObjectId& layoutBackgroundId, const KcDbObjectId& customBackgroundId)
    : m_viewRecordId(viewRecordId),
      m_pDocument(document),
      m_pLayout(layout),
      m_layoutBackgroundId(layoutBackgroundId),
      m_customBackgroundId(customBackgroundId) {}

KvLayoutViewport::~KvLayoutViewport() {
  // The viewport record outlives its component when the layout makes its display again; it must
  // not keep asking a component that is gone for its display. While the database is torn down the
  // record may be deleted already: its stub then holds no object.
  const KvIdStub* stub = KvIdStub::of(m_viewRecordId);
  if (stub && stub->isLinked()) {
    if (KcDbAbstractViewTableRecord* record = KcDbAbstractViewTableRecord::cast(stub->m_pObject)) {
      if (record->GetViewImp()->LayoutViewport() == this) {
        record->GetViewImp()->SetLayoutViewport(nullptr);
      }
    }
  }
  // A display made through the document's table belongs to the table: it goes through the table,
  // and when the table has already let it go (the document is closing) there is nothing to do.
  if (!m_pDisplay) {
    return;
  }
  if (m_pDocument) {
    KvDispalyTable* table = m_pDocument->GetDisplayTable();
    if (table && table->Contains(m_pDisplay)) {
      table->RemoveRcord(m_pDisplay);
    }
  } else {
    KvDisplay::Release(m_pDisplay);
  }
}

void KvLayoutViewport::CreateDisplayHandle() {
  if (m_pDisplay || !m_pLayout) {
    return;
  }
  if (!m_pDocument) {
    const KvIdStub* stub = KvIdStub::of(m_pLayout->GeLayoutId());
    KcDbObject* layout = stub && stub->isLinked() ? stub->m_pObject : nullptr;
    m_pDocument = layout ? KvDocArx::FromDatabase(layout->database()) : nullptr;
  }
  if (!m_pDocument || !m_pDocument->GetDisplayTable()) {
    return;
  }
  const int space = m_pLayout->IsModelSpace() ? KvDisplay::kModelSpace : KvDisplay::kPaperSpace;
  m_pDisplay = m_pDocument->GetDisplayTable()->CreateRecord(m_pDocument->GetView(), space);
  if (m_pDisplay) {
    FitLayoutView(m_pDocument->DataBase());
  }
}

namespace {

//! Grows `bound` (x, y minimum and maximum; `has` whether it holds anything) by the sheet's extents.
bool growBySheet(const KcDbObjectId& sheetId, double bound[4], bool& has) {
  KcDbObjectPointer<KcDbLayoutBackground> sheet(sheetId, KcDb::kForRead);
  if (sheet.openStatus() != Kcad::eOk) {
    return false;
  }
  KcDbExtents extents;
  if (sheet->getGeomExtents(extents) != Kcad::eOk || !extents.IsValid()) {
    return false;
  }
  if (!has) {
    bound[0] = extents.minPoint().x;
    bound[1] = extents.minPoint().y;
    bound[2] = extents.maxPoint().x;
    bound[3] = extents.maxPoint().y;
    has = true;
    return true;
  }
  bound[0] = std::min(bound[0], extents.minPoint().x);
  bound[1] = std::min(bound[1], extents.minPoint().y);
  bound[2] = std::max(bound[2], extents.maxPoint().x);
  bound[3] = std::max(bound[3], extents.maxPoint().y);
  return true;
}

}  // namespace

void KvLayoutViewport::FitLayoutView(KcDbDatabase* database) {
  const KcDbObjectId blockId = getBlockTableRecordId();
  const KvIdStub* blockStub = KvIdStub::of(blockId);
  if (!database || !blockStub || !blockStub->isLinked()) {
    return;
  }
  const bool model = m_pLayout->IsModelSpace();
  // The layout is read in place: it may be closed while its component makes the display.
  CDisableAssertRead noReadCheck;
  if (KvViewData* view = KvDisplay::GetViewData(m_pDisplay)) {
    view->SetPaperSpace(!model);
    if (!model) {
      view->SetBkColor(ArxData::current()->switches().m_bDrawLayoutBackground ? RGB(255, 255, 255)
                                                                              : Kv::GetLayoutBkColor());
    }
  }

  // An ISO A4 sheet until the plot settings say otherwise.
  double paperWidth = 210.0;
  double paperHeight = 297.0;
  m_pLayout->owner()->getPlotPaperSize(paperWidth, paperHeight);

  double bound[4] = {0.0, 0.0, 0.0, 0.0};
  bool has = Kv::GetKcDbDatabaseBound(database, blockId, bound[0], bound[1], bound[2], bound[3]);
  if (!has) {
    // Nothing drawn: model space keeps its view; a paper layout shows its sheet.
    if (model || !growBySheet(m_layoutBackgroundId, bound, has)) {
      return;
    }
  } else if (!model) {
    placeSheet(paperWidth, paperHeight, bound);
    growBySheet(m_layoutBackgroundId, bound, has);
  }

  KcDbDatabaseImp* imp = database->GetImp();
  CNoRecordUndoManager noUndo(imp ? imp->UndoController() : nullptr, false);
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvent;
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(m_viewRecordId, KcDb::kForWrite);
  if (record.openStatus() != Kcad::eOk) {
    return;
  }
  KcDbAbstractViewTableRecordImp* viewImp = record->GetViewImp();
  viewImp->SetCheckViewport(false);
  record->setWidth(std::fabs(bound[2] - bound[0]));
  record->setHeight(std::fabs(bound[3] - bound[1]));
  record->setCenterPoint(KcGePoint2d(bound[0] + (bound[2] - bound[0]) / 2.0, bound[1] + (bound[3] - bound[1]) / 2.0));
  viewImp->SetCheckViewport(true);
}

void KvLayoutViewport::placeSheet(double paperWidth, double paperHeight, const double bound[4]) {
  KcDbObjectPointer<KcDbLayoutBackground> sheet(m_layoutBackgroundId, KcDb::kForWrite);
  if (sheet.openStatus() != Kcad::eOk) {
    return;
  }
  if (paperWidth < kSmallestPaper || paperHeight < kSmallestPaper) {
    sheet->fitToWindow(bound[0], bound[1], bound[2], bound[3]);
  } else {
    const KcDbLayout* layout = m_pLayout->owner();
    const std::int32_t plotType = layout->plotType();
    const KcGePoint3d boundMin(bound[0], bound[1], 0.0);
    KvLayoutSheet placed = KcDbLayoutImp::sheetFromPlotSettings(layout, plotType == 1 ? &boundMin : nullptr);
    if (plotType == 0 || plotType == 5) {
      // Display and extents plots: the sheet is the drawing's own box, with the paper's margins.
      placed.origin = boundMin;
      placed.width = bound[2] - bound[0];
      placed.height = bound[3] - bound[1];
    }
    sheet->setOrigin(placed.origin);
    sheet->setSize(placed.width, placed.height);
    sheet->setMargins(placed.left, placed.right, placed.top, placed.bottom);
  }
}

namespace Kv {

bool GetKcDbDatabaseBound(KcDbDatabase* database, const KcDbObjectId& blockId, double& minX, double& minY, double& maxX,
                          double& maxY) {
  if (!database) {
    return false;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForRead);
  if (block.openStatus() != Kcad::eOk) {
    return false;
  }
  KcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it) != Kcad::eOk || !it) {
    return false;
  }
  KcDbExtents all;
  for (it->start(); !it->done(); it->step()) {
    KcDbObjectId id;
    if (it->getEntityId(id) != Kcad::eOk) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    KcDbExtents extents;
    if (entity->getGeomExtents(extents) == Kcad::eOk && extents.IsValid()) {
      all.addExt(extents);
    }
  }
  delete it;
  if (!all.IsValid()) {
    return false;
  }
  minX = all.minPoint().x;
  minY = all.minPoint().y;
  maxX = all.maxPoint().x;
  maxY = all.maxPoint().y;
  return true;
}

}  // namespace Kv

KcDbObjectId KvLayoutViewport::getBlockTableRecordId() {
  return m_pLayout ? m_pLayout->m_blockTableRecordId : KcDbObjectId::kNull;
}

KcDbObjectId KvLayoutViewport::GeLayoutId() { return m_pLayout ? m_pLayout->GeLayoutId() : KcDbObjectId::kNull; }
