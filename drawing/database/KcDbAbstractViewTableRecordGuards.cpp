// Scoped guards of view records.
#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"

#include "drawing/database/KcDbAbstractViewTableRecordImp.h"

bool CTempDisableKcDbAbstractViewTableRecordCloseEvent::s_isDisable = false;

CTempDisableKcDbAbstractViewTableRecordCloseEvent::CTempDisableKcDbAbstractViewTableRecordCloseEvent()
    : m_bSaved(s_isDisable) {
  s_isDisable = true;
}

CTempDisableKcDbAbstractViewTableRecordCloseEvent::~CTempDisableKcDbAbstractViewTableRecordCloseEvent() {
  s_isDisable = m_bSaved;
}

bool CTempDisableKcDbAbstractViewTableRecordCloseEvent::IsDisable() { return s_isDisable; }

CNoCheckViewportWhenUpDisplayForKcDbAbstractViewTableRecord::
    CNoCheckViewportWhenUpDisplayForKcDbAbstractViewTableRecord(KcDbAbstractViewTableRecordImp* imp)
    : m_pImp(imp), m_bSaved(imp ? imp->IsCheckViewport() : true) {
  if (m_pImp) {
    m_pImp->SetCheckViewport(false);
  }
}

CNoCheckViewportWhenUpDisplayForKcDbAbstractViewTableRecord::
    ~CNoCheckViewportWhenUpDisplayForKcDbAbstractViewTableRecord() {
  if (m_pImp) {
    m_pImp->SetCheckViewport(m_bSaved);
  }
}
