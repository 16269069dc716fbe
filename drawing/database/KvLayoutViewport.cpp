// KvLayoutViewport: the display component of one layout.
#include "drawing/database/KvLayoutViewport.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvIdStub.h"

#include "kernel/core/KvDisplay.h"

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
}

KcDbObjectId KvLayoutViewport::getBlockTableRecordId() {
  return m_pLayout ? m_pLayout->m_blockTableRecordId : KcDbObjectId::kNull;
}

KcDbObjectId KvLayoutViewport::GeLayoutId() { return m_pLayout ? m_pLayout->GeLayoutId() : KcDbObjectId::kNull; }
