// KcDbObject::deepClone: a copy of an object in its owner's database through a deep-clone filer,
// recorded in the id mapping, followed by the objects it references.
#include "drawing/database/KcDbObject.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbDeepCloneSupport_p.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvIdList.h"

#include <memory>
#include <new>

// Copies an object by filing it into a deep-clone filer and reading the data back into a new
// instance, which is then added to the owner's database. The source and copy ids go into the id
// mapping before the ids met while filing are followed and those objects are cloned in turn. All
// levels of this recursion share the mapping, so an object referenced twice, or one that refers
// back to its source, ends with eAlreadyCloned instead of being copied again. The caller gets the
// copy still open and closes it.
Kcad::ErrorStatus KcDbObject::deepClone(KcDbObject* owner, KcDbObject*& clone, KcDbIdMapping& idMapping,
                                        bool isPrimary) const {
  assertReadEnabled();
  clone = nullptr;
  KcDbIdPair pair(objectId(), KcDbObjectId::kNull, false, isPrimary, true);
  // An entry whose value is still null does not count as a clone, so copying goes ahead.
  if (idMapping.compute(pair) && !pair.value().isNull()) {
    return Kcad::eAlreadyCloned;
  }
  KcDbDatabase* database = owner ? owner->GetImp()->database() : nullptr;
  if (!owner) {
    return Kcad::eInvalidInput;
  }
  if (!database) {
    return Kcad::eNotInDatabase;
  }

  KcDbObject* copy = nullptr;
  std::unique_ptr<KcDbDeepCloneFiler> filer;
  if (const Kcad::ErrorStatus made = KcDbDeepClone::filedCopy(this, copy, filer); made != Kcad::eOk) {
    return made;
  }

  KcDbObjectId copyId;
  const Kcad::ErrorStatus added = database->addKcDbObject(copyId, copy);
  if (added != Kcad::eOk) {
    // The database did not take the copy, so it is still owned here.
    delete copy;
    return added;
  }
  clone = copy;
  // The copy belongs to the copy of its source's owner when that was made already (an entry cloned
  // with its dictionary), otherwise to the object it was cloned for; the filed fields carry no owner.
  KcDbIdPair ownerPair(ownerId(), KcDbObjectId::kNull, false);
  if (!ownerId().isNull() && idMapping.compute(ownerPair) && !ownerPair.value().isNull()) {
    copy->setOwnerId(ownerPair.value());
  } else {
    copy->setOwnerId(owner->objectId());
  }

  pair = KcDbIdPair(objectId(), copyId, true, isPrimary, false);
  KcDbDeepClone::recordPair(idMapping, pair);
  KcDbDeepClone::cloneReferencedObjects(filer.get(), copy, idMapping);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDeepClone::filedCopy(const KcDbObject* source, KcDbObject*& copy,
                                           std::unique_ptr<KcDbDeepCloneFiler>& filer) {
  copy = nullptr;
  const KcRxClass* cls = source->isA();
  KcRxObject* created = cls ? cls->create() : nullptr;
  if (!created) {
    return Kcad::eOutOfMemory;
  }
  KcDbObject* made = KcDbObject::cast(created);
  if (!made) {
    delete created;
    return Kcad::eInvalidInput;
  }
  filer.reset(new (std::nothrow) KcDbDeepCloneFiler());
  if (!filer) {
    delete made;
    return Kcad::eOutOfMemory;
  }
  source->dwgOut(filer.get());
  // Back to the start, since reading would otherwise begin behind the data just written.
  filer->seek(0, 0);
  made->dwgIn(filer.get());
  copy = made;
  return Kcad::eOk;
}

void KcDbDeepClone::recordPair(KcDbIdMapping& mapping, const KcDbIdPair& pair) {
  if (!mapping.change(pair)) {
    mapping.assign(pair);
  }
}

void KcDbDeepClone::cloneReferencedObjects(KcDbDeepCloneFiler* filer, KcDbObject* owner, KcDbIdMapping& mapping) {
  KcDbObjectId referencedId;
  while (filer->imp()->nextReferencedId(&referencedId)) {
    if (referencedId.isNull()) {
      continue;
    }
    KcDbObject* referenced = nullptr;
    if (KvIdList::openObject(referencedId, referenced, KcDb::kForRead, false) != Kcad::eOk || !referenced) {
      continue;
    }
    KcDbObject* subClone = nullptr;
    // The copy acts as owner for the next level. A reference cloned earlier leaves subClone null,
    // so there is nothing to close for it.
    referenced->deepClone(owner, subClone, mapping, false);
    if (subClone) {
      subClone->close();
    }
    referenced->close();
  }
}
