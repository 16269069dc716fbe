// The header-variable pass: the run over the variable table and its text store.
#include "dwgbridge/KvOptSysVar.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptSysVarTable.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"

KvOptSysVar::KvOptSysVar(KvOptDatabase* owner) : m_pOwner(owner), m_pTable(owner->database()->GetImp()->SysVar()) {}

KvOptSysVar::~KvOptSysVar() = default;

OdDbDatabase* KvOptSysVar::kitDatabase() const { return m_pOwner->kitDatabase(); }

bool KvOptSysVar::Od2Kc() {
  KvDabebaseSystemVariableNoFireEvent quiet(m_pTable);
  KvDabebaseSystemVariableAutoCreateSysVar create(m_pTable);
  for (const KvSysVarRow& row : KvSysVarRows()) {
    row.read(*this, row.name);
  }
  return true;
}

bool KvOptSysVar::SetStringSysVar(const OdString& text, const XCHAR* name) {
  return m_pTable->SetSysVar(name, CString(text.c_str()).GetString());
}
