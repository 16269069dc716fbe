// The registered-application pass, both directions.
#include "dwgbridge/KvOptRegAppTable.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptTableSupport.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbRegAppTable.h"
#include "drawing/database/KcDbRegAppTableIterator.h"
#include "drawing/database/KcDbRegAppTableRecord.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdError.h"

#include <memory>

namespace {

//! Adds one kit record's name to the program table; an existing name is left alone.
void addProgramRecord(KvOptDatabase& owner, KcDbRegAppTable* table, const OdDbRegAppTableRecord& kitRecord) {
  auto* record = new KcDbRegAppTableRecord;
  record->setName(kitRecord.getName().c_str());
  Kcad::ErrorStatus status;
  {
    std::unique_ptr<CSetObjectHandle> hook;
    if (owner.keepHandles()) {
      hook = std::make_unique<CSetObjectHandle>(record, kitRecord.getDbHandle(), owner.database(), &owner);
    }
    status = table->add(record);
    if (status != Kcad::eOk && hook) {
      hook->Disarm();
    }
  }
  if (status == Kcad::eOk) {
    record->close();
  } else {
    delete record;
  }
}

//! Adds one program record to the kit table under its own handle.
void addKitRecord(KvOptDatabase& owner, OdDbRegAppTable* table, KcDbRegAppTableRecord* record, const CString& name) {
  try {
    OdSmartPtr<OdDbRegAppTableRecord> kitRecord = OdDbRegAppTableRecord::createObject();
    kitRecord->setName(OdString(name.GetString()));
    owner.AddOdObjectWithHandle(table->objectId(), record, kitRecord.get());
    table->add(kitRecord.get());
  } catch (...) {
    AfxOutputDebugString(u"app name set error");
  }
}

}  // namespace

KvOptRegAppTable::~KvOptRegAppTable() = default;

bool KvOptRegAppTable::Od2Kc() {
  OdDbRegAppTablePtr kitTable = m_pOwner->kitDatabase()->getRegAppTableId().safeOpenObject(OdDb::kForRead);
  OdDbSymbolTableIteratorPtr it = kitTable->newIterator(true, true);
  KcDbSymbolTablePointer<KcDbRegAppTable> table(m_pOwner->database(), KcDb::kForWrite);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  for (; !it->done(); it->step(true, true)) {
    OdSmartPtr<OdDbRegAppTableRecord> kitRecord;
    try {
      kitRecord = it->getRecordId().safeOpenObject(OdDb::kForRead);
    } catch (const OdError&) {
      AfxOutputDebugString(u"Error KvOptRegAppTable::Od2Kc pTableIter->getRecordId().safeOpenObject();");
      continue;
    }
    addProgramRecord(*m_pOwner, table.object(), *kitRecord);
  }
  return true;
}

bool KvOptRegAppTable::Kc2Od() {
  OdDbRegAppTablePtr kitTable = m_pOwner->kitDatabase()->getRegAppTableId().openObject(OdDb::kForWrite);
  if (kitTable.isNull()) {
    return false;
  }
  KcDbSymbolTablePointer<KcDbRegAppTable> table(m_pOwner->database(), KcDb::kForRead);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  KcDbRegAppTableIterator* raw = nullptr;
  if (table->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return true;
  }
  std::unique_ptr<KcDbRegAppTableIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    it->getRecordId(id);
    KcDbObjectPointer<KcDbRegAppTableRecord> record(id, KcDb::kForRead);
    if (record.openStatus() != Kcad::eOk) {
      continue;
    }
    CString name;
    record->getNameEx(name);
    if (name.CompareNoCase(u"ACAD") != 0) {
      addKitRecord(*m_pOwner, kitTable.get(), record.object(), name);
    } else {
      KvTableSupport::FindKitRecord(*m_pOwner, kitTable.get(), record.object(), name);
    }
  }
  return true;
}
