// The own DXF module's read and write, with the database state a read needs.
#include "drawing/database/KvDxfOpt.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/database/KvUndo.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "geometry/KcGePoint2d.h"

#include <cmath>
#include <optional>

namespace {

//! Centres the current layout's view on what its block shows and makes it cover exactly that.
void fitCurrentView(KcDbDatabase* database) {
  KvDabebaseSystemVariable* variables = database->GetImp()->SysVar();
  if (!variables) {
    return;
  }
  // Only the id leaves the inner scope, so the layout is closed again before its block is opened.
  KcDbObjectId blockId;
  {
    KcDbObjectPointer<KcDbLayout> layout(variables->GetCurLayoutId(), KcDb::kForRead);
    if (layout.openStatus() != Kcad::eOk) {
      return;
    }
    blockId = layout->getBlockTableRecordId();
  }
  KcDbExtents bound;
  {
    KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForRead);
    // A block that cannot give valid extents, such as one with nothing to measure, leaves the view
    // as the file stored it.
    if (block.openStatus() != Kcad::eOk || block->GetBlockImp()->getGeomExtents(bound) != Kcad::eOk ||
        !bound.IsValid()) {
      return;
    }
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> view(variables->GetCurViewportId(), KcDb::kForWrite);
  if (view.openStatus() != Kcad::eOk) {
    return;
  }
  const KcGePoint3d low = bound.minPoint();
  const KcGePoint3d high = bound.maxPoint();
  // Extents from (10, 20) to (110, 70) give width 100, height 50 and centre (60, 45). No margin is
  // added, and z plays no part.
  view->setWidth(std::fabs(high.x - low.x));
  view->setHeight(std::fabs(high.y - low.y));
  view->setCenterPoint(KcGePoint2d(low.x + (high.x - low.x) / 2.0, low.y + (high.y - low.y) / 2.0));
}

}  // namespace

// The module is looked up once, here: one registered later is not seen by an existing object.
KvDxfOpt::KvDxfOpt() : m_pDxf(IKvDxf::registered()) {}

KvDxfOpt::~KvDxfOpt() = default;

Kcad::ErrorStatus KvDxfOpt::readDxfFile(KcDbDatabase* database, const XCHAR* path) {
  if (!m_pDxf) {
    return Kcad::eInvalidInput;
  }
  if (!database) {
    return Kcad::eInvalidInput;
  }
  Kcad::ErrorStatus status;
  {
    // The guards hold until the end of this block, so the view fit and the emptying of the undo
    // data still run under them. They are released in reverse order before the status is returned.
    KvSetCallReadOpt reading;
    CNoAutoUpdateGraphicsManager noGraphics(database);
    // Recording is off for the read; the old undo data are dropped only once the read succeeded,
    // so a failed read leaves the user's undo history as it was.
    CNoRecordUndoManager noUndo(database->undoController(), false);
    CTempDisableKcDbAbstractViewTableRecordCloseEvent noViewCloseEvent;
    KvDabebaseSystemVariable* variables = database->GetImp()->SysVar();
    // These two guards need the variable table, so they are built only when there is one; being
    // declared last, they are released first.
    std::optional<KvDabebaseSystemVariableAutoCreateSysVar> autoCreate;
    std::optional<KvDabebaseSystemVariableNoFireEvent> noEvents;
    if (variables) {
      autoCreate.emplace(variables);
      noEvents.emplace(variables);
    }
    status = m_pDxf->readDxf(database, path);
    if (status == Kcad::eOk) {
      // Fitting writes to the view record, so it belongs inside the block, where recording is
      // still off and the change leaves no undo step.
      fitCurrentView(database);
      if (KvUndo* undo = database->undoController()) {
        undo->Clear();
      }
    }
  }
  return status;
}

// Writing needs none of the read's guards; the null database test is left to the module too.
Kcad::ErrorStatus KvDxfOpt::writeDxfFile(KcDbDatabase* database, const XCHAR* path) {
  if (!m_pDxf) {
    return Kcad::eInvalidInput;
  }
  return m_pDxf->writeDxf(database, path);
}
