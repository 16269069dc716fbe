// KcDbObjectId: the queries that reach the object behind an id. They read the id's record (its
// stub) directly instead of opening the object, so they answer for every kind of database object,
// whatever its open state, and leave that state as it was.
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/document/KvIdStub.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KcDbObjectId.h"

namespace {

//! The stub of a live object: linked into an id list and still holding its object.
const KvIdStub* liveStub(const KcDbObjectId& id) {
  const KvIdStub* stub = KvIdStub::of(id);
  return stub && stub->isLinked() && stub->m_pObject ? stub : nullptr;
}

}  // namespace

KcDbHandle KcDbObjectId::handle() const {
  const KvIdStub* stub = liveStub(*this);
  return stub ? KcDbHandle(stub->m_nHandleLow, stub->m_nHandleHigh) : KcDbHandle();
}

KcDbDatabase* KcDbObjectId::database() const {
  const KvIdStub* stub = liveStub(*this);
  return stub ? stub->m_pObject->GetImp()->database() : nullptr;
}

KcDbDatabase* KcDbObjectId::originalDatabase() const { return database(); }

bool KcDbObjectId::isErased() const {
  const KvIdStub* stub = liveStub(*this);
  return !stub || stub->has(KvIdStub::kErased);
}
