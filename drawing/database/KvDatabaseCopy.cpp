// The copying steps shared by the database's copies and the entities that write themselves in their
// own way, and the hook of those entities.
#include "drawing/database/KvDatabaseCopy_p.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbDeepCloneSupport_p.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbIdPair.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/entities/KcDbEntity.h"

#include <memory>
#include <new>

namespace KvDatabaseCopy {

namespace {
InPlaceWriter& writerSlot() {
  static InPlaceWriter writer = nullptr;
  return writer;
}
}  // namespace

void setInPlaceWriter(InPlaceWriter writer) { writerSlot() = writer; }

InPlaceWriter inPlaceWriter() { return writerSlot(); }

Kcad::ErrorStatus cloneEntityInto(const KcDbObject* source, KcDbBlockTableRecord* target, KcDbObject*& clone,
                                  KcDbIdMapping& mapping) {
  clone = nullptr;
  KcDbIdPair pair(source->objectId(), KcDbObjectId::kNull, false, true, true);
  if (mapping.compute(pair) && !pair.value().isNull()) {
    return Kcad::eAlreadyCloned;
  }
  KcDbObject* copy = nullptr;
  std::unique_ptr<KcDbDeepCloneFiler> filer;
  if (const Kcad::ErrorStatus made = KcDbDeepClone::filedCopy(source, copy, filer); made != Kcad::eOk) {
    return made;
  }

  KcDbObjectId copyId;
  Kcad::ErrorStatus status;
  {
    // The copy keeps the layer, colour and linetype it was filed with.
    CDisableSetDefValForAddObject keepValues;
    status = target->appendAcDbEntity(copyId, copy);
  }
  if (status != Kcad::eOk) {
    delete copy;
    return status;
  }
  clone = copy;
  KcDbDeepClone::recordPair(mapping, KcDbIdPair(source->objectId(), copyId, true, true, false));
  KcDbDeepClone::cloneReferencedObjects(filer.get(), copy, mapping);
  return Kcad::eOk;
}

void copyDrawOrder(const KcDbObject* source, KcDbObject* clone) {
  const KcDbEntity* from = KcDbEntity::cast(source);
  KcDbEntity* to = KcDbEntity::cast(clone);
  if (from && to) {
    to->setDrawOrder(from->getDrawOrder());
  }
}

}  // namespace KvDatabaseCopy
