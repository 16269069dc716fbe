// The exported one-colour switch: forwards to the recolouring object it owns.
#include "control/commands/KvModifyTheColor.h"

#include "control/commands/TempModifyBlackWhiteColor.h"

// Creates one TempModifyBlackWhiteColor and deletes it with the handle, so Restore and
// ClearRestore act on the same object that the earlier Do and DoEntity calls used.
KvModifyTheColor::KvModifyTheColor() : m_pImp(new TempModifyBlackWhiteColor()) {}

KvModifyTheColor::~KvModifyTheColor() { delete m_pImp; }

void KvModifyTheColor::Do(KcDbDatabase* database, bool restoreOnDestroy, KcCmColor* color) {
  m_pImp->Apply(color, database, restoreOnDestroy);
}

void KvModifyTheColor::DoEntity(const KcArray<KcDbObjectId>& ids, bool restoreOnDestroy, KcCmColor* color) {
  m_pImp->ApplyToEntities(restoreOnDestroy, ids, color);
}

void KvModifyTheColor::Restore() { m_pImp->Restore(); }

void KvModifyTheColor::ClearRestore() { m_pImp->Clear(); }
