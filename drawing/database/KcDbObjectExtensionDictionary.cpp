// KcDbObject::createExtensionDictionary: kept beside the dictionary classes it needs, apart from
// the object layer proper.
#include "drawing/database/KcDbObject.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbObjectImp.h"

#include <memory>
#include <new>

// Adds a new KcDbDictionary to the object's own database, makes this object its owner and stores
// the new id in the implementation object. An object that already has a dictionary keeps it. The
// id is stored last, so a failed allocation or add leaves the object as it was.
Kcad::ErrorStatus KcDbObject::createExtensionDictionary() {
  assertWriteEnabled();
  KcDbObjectImp* imp = GetImp();
  if (!imp->extensionDictionary().isNull()) {
    return Kcad::eOk;
  }
  KcDbDatabase* database = imp->database();
  if (!database) {
    return Kcad::eNotInDatabase;
  }
  std::unique_ptr<KcDbDictionary> dictionary(new (std::nothrow) KcDbDictionary());
  if (!dictionary) {
    return Kcad::eOutOfMemory;
  }
  KcDbDatabaseImp* databaseImp = database->GetImp();
  KcDbObjectId id;
  const Kcad::ErrorStatus status =
      databaseImp->addKcDbObject(id, dictionary.get(), databaseImp->GetIdList(), nullptr, true);
  if (status != Kcad::eOk) {
    // The unique_ptr still holds the dictionary here and deletes it on return.
    return status;
  }
  // From here on the database owns the dictionary.
  KcDbDictionary* added = dictionary.release();
  added->setOwnerId(objectId());
  added->close();
  imp->setExtensionDictionary(id);
  return Kcad::eOk;
}
