// KcDbDatabase: construction and the members that forward to the implementation.
#include "drawing/database/KcDbDatabase.h"

#include "drawing/database/KcDbDatabaseImp.h"

namespace {

// Set by the first database the process makes, never cleared.
bool g_databaseExists = false;

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbDatabase, KcRxObject, nullptr)

KcDbDatabase::KcDbDatabase(bool buildDefaultDrawing, bool) {
  m_pImp = new KcDbDatabaseImp(this, buildDefaultDrawing);
  m_pImp->InitOpt();
  g_databaseExists = true;
}

KcDbDatabase::~KcDbDatabase() { delete m_pImp; }

bool KcDbDatabase::databaseExists() { return g_databaseExists; }

Kcad::ErrorStatus KcDbDatabase::addKcDbObject(KcDbObject* object) {
  KcDbObjectId id;
  return m_pImp->addKcDbObject(id, object, m_pImp->GetIdList(), nullptr, true);
}

Kcad::ErrorStatus KcDbDatabase::addKcDbObject(KcDbObjectId& id, KcDbObject* object, bool recordAsLastAdded) {
  return m_pImp->addKcDbObject(id, object, m_pImp->GetIdList(), nullptr, recordAsLastAdded);
}

Kcad::ErrorStatus KcDbDatabase::addKcDbObject(KcDbObject* object, KvIdList* list) {
  KcDbObjectId id;
  return m_pImp->addKcDbObject(id, object, list, nullptr, true);
}

Kcad::ErrorStatus KcDbDatabase::addKcDbObject(KcDbObjectId& id, KcDbObject* object, KvIdList* list) {
  return m_pImp->addKcDbObject(id, object, list, nullptr, true);
}

Kcad::ErrorStatus KcDbDatabase::getAcDbObjectId(KcDbObjectId& id, bool createIfNotFound,
                                                const KcDbHandle& handle, std::uint32_t reserved) const {
  return m_pImp->getAcDbObjectId(id, createIfNotFound, handle, reserved);
}

void KcDbDatabase::setModifyed(bool modified) { m_pImp->SetModifyed(modified); }

bool KcDbDatabase::isModifyed() const { return m_pImp->IsModifyed(); }

KvUndo* KcDbDatabase::undoController() const { return m_pImp->UndoController(); }

KcApDocument* KcDbDatabase::GetDocument() const { return m_pImp->GetDocument(); }

KcDbObjectId KcDbDatabase::modelSpace() const { return m_pImp->modelSpace(); }

bool KcDbDatabase::isHaveTzEntity() const { return m_pImp->isHaveTzEntity(); }

void KcDbDatabase::addReactor(KcDbDatabaseReactor* reactor) const { m_pImp->addReactor(reactor); }

void KcDbDatabase::removeReactor(KcDbDatabaseReactor* reactor) const { m_pImp->removeReactor(reactor); }
