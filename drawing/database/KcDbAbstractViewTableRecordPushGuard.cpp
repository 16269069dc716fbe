// CPushDisplayDataForKcDbAbstractViewTableRecord: the guarded push of a view record's view.
#include "drawing/database/KcDbAbstractViewTableRecordPushGuard.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbObjectPointer.h"

#include "base/KvMath.h"

// Keeps one previous-view entry on a view record for the length of a scope. Construction opens the
// record for write, copies its window, pushes the entry and attaches the guard as a reactor;
// destruction opens it again, detaches, ends the save and pops the entry if the window ended where
// it began. The in-progress mark on the record ties both ends together and keeps a nested guard
// inactive. If the record goes away first, goodbye turns the destructor into a no-op.
CPushDisplayDataForKcDbAbstractViewTableRecord::CPushDisplayDataForKcDbAbstractViewTableRecord(
    KvDocBase* doc, const KcDbObjectId& record, PrvDisplayDataType kind, bool force)
    : m_id(record), m_pDoc(doc) {
  KcDbAbstractViewTableRecordImp* loaded = KcDbAbstractViewTableRecordImp::LoadedImpOf(m_id);
  if (!loaded || !loaded->IsRecordPrvData() || loaded->IsSavePrvDataing()) {
    return;
  }
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvent;
  // The guard's own opens are part of the save: they record no previous view of their own.
  loaded->SetSavePrvDataing(true);
  KcDbObjectPointer<KcDbAbstractViewTableRecord> view(m_id, KcDb::kForWrite);
  if (view.openStatus() != Kcad::eOk) {
    loaded->SetSavePrvDataing(false);
    return;
  }
  KcDbAbstractViewTableRecordImp* imp = view->GetViewImp();
  m_center = imp->centerPoint();
  m_width = imp->width();
  m_height = imp->height();
  m_viewTwist = imp->viewTwist();
  // The mark has to come off first, because BeginSavePrvData refuses while a save is running. If
  // the push is refused, m_bPushed stays false but the guard is still active and must still
  // detach.
  imp->SetSavePrvDataing(false);
  m_bPushed = imp->BeginSavePrvData(kind, force);
  view->addReactor(this);
  m_bActive = true;
}

CPushDisplayDataForKcDbAbstractViewTableRecord::~CPushDisplayDataForKcDbAbstractViewTableRecord() {
  if (!m_bActive) {
    return;
  }
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvent;
  KcDbObjectPointer<KcDbAbstractViewTableRecord> view(m_id, KcDb::kForWrite);
  KcDbAbstractViewTableRecord* record = view.object();
  if (!record) {
    // The caller holds the record open for write: the reactor still has to go.
    KcDbAbstractViewTableRecordImp* loaded = KcDbAbstractViewTableRecordImp::LoadedImpOf(m_id);
    record = loaded ? loaded->owner() : nullptr;
    if (!record || !record->isWriteEnabled()) {
      if (loaded) {
        loaded->EndSavePrvData();
      }
      return;
    }
  }
  record->removeReactor(this);
  KcDbAbstractViewTableRecordImp* imp = record->GetViewImp();
  imp->EndSavePrvData();
  // Without a push of its own the newest entry belongs to an earlier operation, so it must stay. A
  // zoom from width 10 to 5 and back to 10 drops the entry; ending at 5 keeps it.
  if (m_bPushed && imp->centerPoint().isEqualTo(m_center, KcGeContext::gTol) &&
      KvT::IsEqual(imp->width(), m_width, KvBase::kDblEpsilon) &&
      KvT::IsEqual(imp->height(), m_height, KvBase::kDblEpsilon) &&
      KvT::IsEqual(imp->viewTwist(), m_viewTwist, KvBase::kDblEpsilon)) {
    KcGePoint2d center;
    double width = 0.0;
    double height = 0.0;
    double twist = 0.0;
    imp->PopData(center, width, height, twist);
  }
}

void CPushDisplayDataForKcDbAbstractViewTableRecord::goodbye(const KcDbObject* /*dbObj*/) {
  m_id = KcDbObjectId();
  m_bActive = false;
}
