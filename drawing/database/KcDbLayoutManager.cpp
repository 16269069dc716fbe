// KcDbLayoutManager: switching the current layout of a database.
#include "drawing/database/KcDbLayoutManager.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KvDabebaseSystemVariable.h"

KcDbLayoutManager::KcDbLayoutManager() : m_pImp(new KcDbLayoutManagerImp) {}

KcDbLayoutManager::~KcDbLayoutManager() { delete m_pImp; }

KcDbLayoutManagerImp::~KcDbLayoutManagerImp() = default;

void KcDbLayoutManager::setDatabase(KcDbDatabase* database) { m_pImp->m_pDatabase = database; }

KcDbDatabase* KcDbLayoutManager::database() const { return m_pImp->m_pDatabase; }

Kcad::ErrorStatus KcDbLayoutManager::setCurrentLayoutId(const KcDbObjectId& id) {
  KcDbDatabase* db = m_pImp->m_pDatabase;
  KvDabebaseSystemVariable* variables = db && db->GetImp() ? db->GetImp()->SysVar() : nullptr;
  if (!variables) {
    return Kcad::eInvalidInput;
  }
  // The header table announces "CLAYOUTNAME" before and after the store.
  variables->SetCurLayoutId(id);
  return Kcad::eOk;
}

KcDbObjectId KcDbLayoutManager::currentLayoutId() const {
  KcDbDatabase* db = m_pImp->m_pDatabase;
  KvDabebaseSystemVariable* variables = db && db->GetImp() ? db->GetImp()->SysVar() : nullptr;
  return variables ? variables->GetCurLayoutId() : KcDbObjectId::kNull;
}

Kcad::ErrorStatus KcDbLayoutManager::setCurrentLayout(const XCHAR* name) {
  KcDbDatabase* db = m_pImp->m_pDatabase;
  KcDbDictionary* layouts = nullptr;
  if (!db || !db->GetImp() || db->GetImp()->getLayoutDictionary(layouts, KcDb::kForRead) != Kcad::eOk || !layouts) {
    return Kcad::eNothingDone;
  }
  KcDbObjectId id;
  const Kcad::ErrorStatus found = layouts->getAt(name, id);
  layouts->close();
  if (found != Kcad::eOk) {
    return Kcad::eInvalidInput;
  }
  return setCurrentLayoutId(id);
}
