// KvLayoutViewport: the display component of one layout.
#include "drawing/database/KvLayoutViewport.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbLayoutImp.h"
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
  // The documents' display tables do not exist yet, so the component releases its own display.
  KvDisplay::Release(m_pDisplay);
}

void KvLayoutViewport::CreateDisplayHandle() {
  // A display belongs to the view window of a document, made through the document's display
  // table. The library has no documents yet, so no layout gets a display here.
}

KcDbObjectId KvLayoutViewport::getBlockTableRecordId() {
  return m_pLayout ? m_pLayout->m_blockTableRecordId : KcDbObjectId::kNull;
}

KcDbObjectId KvLayoutViewport::GeLayoutId() { return m_pLayout ? m_pLayout->GeLayoutId() : KcDbObjectId::kNull; }
