// Guards over handle assignment.
#include "drawing/database/KcDbHandleGuards.h"

#include "drawing/database/KcDbDatabaseImp.h"

#include "drawing/runtime/ArxData.h"

KcDbHandle CSetObjectFixHandle::s_handle;
KcDbObject* CSetObjectFixHandle::s_pObject = nullptr;

CSetObjectFixHandle::CSetObjectFixHandle(KcDbObject* object, const KcDbHandle& handle, KcDbDatabaseImp* imp)
    : m_pImp(imp) {
  s_handle = handle;
  if (!handle.isNull() && imp) {
    m_pfnSaved = imp->SetAddOBjectProc(&CSetObjectFixHandle::CallAddObject);
    s_pObject = object;
  } else {
    s_pObject = nullptr;
  }
}

CSetObjectFixHandle::~CSetObjectFixHandle() {
  if (!s_handle.isNull()) {
    if (m_pImp) {
      m_pImp->SetAddOBjectProc(m_pfnSaved);
    }
    s_handle.setNull();
    s_pObject = nullptr;
  }
}

void CSetObjectFixHandle::CallAddObject(KcDbObject* object, KcDbHandle* handle) {
  if (handle && object && object == s_pObject) {
    *handle = s_handle;
  }
}

CDisableHandleAlloc::CDisableHandleAlloc() { ArxData::current()->switches().m_bNoHandleAlloc = true; }

CDisableHandleAlloc::~CDisableHandleAlloc() { ArxData::current()->switches().m_bNoHandleAlloc = false; }

CSetEnableRecordUndo::CSetEnableRecordUndo(bool enable) {
  ArxData::current()->switches().m_bRecordUndoInNewDatabases = enable;
}

CSetEnableRecordUndo::~CSetEnableRecordUndo() { ArxData::current()->switches().m_bRecordUndoInNewDatabases = false; }
