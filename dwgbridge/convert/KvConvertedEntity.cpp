// The holder of a program object under conversion: deleted while the database does not hold it, erased
// and closed once it does.
#include "dwgbridge/convert/KvConvertedEntity.h"

#include "drawing/database/KcDbObject.h"

void KvConvertedDelete::operator()(KcDbObject* object) const {
  if (!object) {
    return;
  }
  if (object->objectId().isNull()) {
    delete object;
    return;
  }
  object->erase(true);
  object->close();
}
