// KcDbStatisticObjectIdFiler and KvKcDbObjectIdStatistic: collecting the ids every object of a
// database files, by kind.
#include "drawing/more-entities/KvKcDbObjectIdStatistic.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"

// Finds which object ids are hard-referenced by filing objects into a filer that stores ids and
// discards other values. A run starts with a fresh filer, feeds it the database's own id list,
// then walks the block table and feeds it each block's entity list. The objects' own dwgOutFields
// calls fill the sets, which later queries search. Queries thus answer from the last run, not from
// the live database.
KCRX_DEFINE_MEMBERS(KcDbStatisticObjectIdFiler, KcDbDwgFiler, nullptr)

KcDbStatisticObjectIdFiler::KcDbStatisticObjectIdFiler()
    : KcDbDwgFiler(KcDb::kIdStatisticFiler, KcDb::kKvEntityVersionCurrent) {}

KcDbStatisticObjectIdFiler::~KcDbStatisticObjectIdFiler() = default;

// An id written only as a soft pointer or soft owner gives false; one further hard pointer to it
// from a filed object gives true.
bool KcDbStatisticObjectIdFiler::isReferenced(const KcDbObjectId& id) const {
  return m_hardOwnership.count(id) != 0 || m_hardPointer.count(id) != 0 || m_plain.count(id) != 0;
}

Kcad::ErrorStatus KcDbStatisticObjectIdFiler::writeObjectId(const KcDbObjectId& value) {
  m_plain.insert(value);
  return Kcad::eOk;
}
Kcad::ErrorStatus KcDbStatisticObjectIdFiler::writeHardOwnershipId(const KcDbHardOwnershipId& value) {
  m_hardOwnership.insert(value);
  return Kcad::eOk;
}
Kcad::ErrorStatus KcDbStatisticObjectIdFiler::writeSoftOwnershipId(const KcDbSoftOwnershipId& value) {
  m_softOwnership.insert(value);
  return Kcad::eOk;
}
Kcad::ErrorStatus KcDbStatisticObjectIdFiler::writeHardPointerId(const KcDbHardPointerId& value) {
  m_hardPointer.insert(value);
  return Kcad::eOk;
}
Kcad::ErrorStatus KcDbStatisticObjectIdFiler::writeSoftPointerId(const KcDbSoftPointerId& value) {
  m_softPointer.insert(value);
  return Kcad::eOk;
}
Kcad::ErrorStatus KcDbStatisticObjectIdFiler::readString(const XCHAR*& value) {
  value = nullptr;
  return Kcad::eOk;
}
// The output is cleared so that a caller never goes on with a stale string pointer.
Kcad::ErrorStatus KcDbStatisticObjectIdFiler::readString(XCHAR** value) {
  if (value) {
    *value = nullptr;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbStatisticObjectIdFiler::fileList(KvIdList* list) {
  if (!list) {
    return Kcad::eInvalidInput;
  }
  for (KvIdStub* stub = list->head(); stub; stub = stub->m_pNext) {
    // A stub without an object in memory is skipped too, so the references it would file are not
    // counted.
    if ((stub->m_nFlags & KvIdStub::kErased) != 0 || !stub->m_pObject) {
      continue;
    }
    // dwgOutFields may assert that its object is open for read, so the stub is marked that way for
    // the call and then gets its earlier state back, whatever it was.
    const std::int32_t saved = stub->m_nOpenState;
    stub->m_nOpenState = KvIdStub::kOpenForRead;
    setCurrentObject(stub->m_pObject);
    stub->m_pObject->dwgOutFields(this);
    setCurrentObject(nullptr);
    stub->m_nOpenState = saved;
  }
  return Kcad::eOk;
}

KvKcDbObjectIdStatisticImp::~KvKcDbObjectIdStatisticImp() { delete m_pFiler; }

// The old filer goes before the database is checked, so a null database leaves an empty set of
// ids. A failure at the block table keeps the ids already gathered from the database's list.
Kcad::ErrorStatus KvKcDbObjectIdStatisticImp::statistic(KcDbDatabase* database) {
  delete m_pFiler;
  m_pFiler = new KcDbStatisticObjectIdFiler;
  if (!database) {
    return Kcad::eInvalidInput;
  }
  m_pFiler->fileList(database->GetImp()->GetIdList());
  KcDbSymbolTable* blocks = nullptr;
  if (database->getBlockTable(blocks, KcDb::kForRead) != Kcad::eOk || !blocks) {
    return Kcad::eObjectToBeOpenedFailed;
  }
  KcDbSymbolTableIterator* it = nullptr;
  if (blocks->newIterator(it, true, true) != Kcad::eOk || !it) {
    blocks->close();
    return Kcad::eNothingDone;
  }
  for (; !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    it->getRecordId(id);
    std::int32_t saved = 0;
    KcDbObject* object = KvIdList::directOpenObject(id, saved);
    if (const KcDbBlockTableRecord* block = KcDbBlockTableRecord::cast(object)) {
      m_pFiler->fileList(block->GetBlockImp()->entityList());
    }
    // Puts back the open state that directOpenObject reported through `saved`.
    if (KvIdStub* stub = KvIdList::stubOf(id)) {
      stub->m_nOpenState = saved;
    }
  }
  delete it;
  blocks->close();
  return Kcad::eOk;
}

// Since copies share this object, running Statistic on one changes the answers of the others.
KvKcDbObjectIdStatistic::KvKcDbObjectIdStatistic() : m_pImp(std::make_shared<KvKcDbObjectIdStatisticImp>()) {}

KvKcDbObjectIdStatistic::~KvKcDbObjectIdStatistic() = default;

Kcad::ErrorStatus KvKcDbObjectIdStatistic::Statistic(KcDbDatabase* database) { return m_pImp->statistic(database); }

bool KvKcDbObjectIdStatistic::IsHardReference(const KcDbObjectId& id) const {
  return m_pImp->filer() && m_pImp->filer()->isReferenced(id);
}
