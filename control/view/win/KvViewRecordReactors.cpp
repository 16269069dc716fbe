// The view tools' reactors on the current view record.
#include "control/view/win/KvViewRecordReactors.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"

namespace KvViewRecordReactors {
namespace {

// Finds the current viewport record through the database's system variables, and lets a reactor be
// added to or removed from it. The id is looked up again on every call, so Attach and Detach each
// act on the record that is current at that moment. When a link from document to system variables
// is missing the id is null, the open fails and both return false.
KcDbObjectId CurrentViewport(KvDocBase* doc) {
  KvDocArx* arx = dynamic_cast<KvDocArx*>(doc);
  KcDbDatabase* database = arx != nullptr ? arx->DataBase() : nullptr;
  if (database == nullptr || database->GetImp() == nullptr || database->GetImp()->SysVar() == nullptr) {
    return KcDbObjectId();
  }
  return database->GetImp()->SysVar()->GetCurViewportId();
}

}  // namespace

bool Attach(KvDocBase* doc, KcDbObjectReactor* reactor) {
  KcDbObjectPointer<KcDbObject> record(CurrentViewport(doc), KcDb::kForWrite);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  // The record stays open for write until `record` leaves scope at the return.
  record->addReactor(reactor);
  return true;
}

bool Detach(KvDocBase* doc, KcDbObjectReactor* reactor) {
  KcDbObjectPointer<KcDbObject> record(CurrentViewport(doc), KcDb::kForWrite);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  record->removeReactor(reactor);
  return true;
}

bool IsViewRecordWritten(const KcDbObject* object) {
  // Write access is a state of the open object, so ask while the record is still open; a record
  // opened for read gives false.
  return object != nullptr && KcDbAbstractViewTableRecord::cast(object) != nullptr && object->isWriteEnabled();
}

}  // namespace KvViewRecordReactors
