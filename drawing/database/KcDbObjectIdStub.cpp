// The members of KcDbObjectId that look at the id's stub.
#include "drawing/runtime/KcDbObjectId.h"

#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"

bool KcDbObjectId::isValid() const {
  const KvIdStub* stub = KvIdStub::of(*this);
  return stub && KvIdList::isKnownId(*this) && stub->isLinked();
}
