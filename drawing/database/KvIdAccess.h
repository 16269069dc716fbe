// Reading objects through their ids outside the object store, without the id stubs' fields: the
// object an id holds in memory, its linked and erased states, and an in-place read of a closed object.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KcDbObject;
struct KvIdStub;

namespace KvIdAccess {

//! The object an id holds in memory, read without opening it; null for the null id or once the
//! object is destroyed. The id is taken as it is: only ids of a live database may be asked.
KVARX52_API KcDbObject* residentObject(const KcDbObjectId& id);
//! As residentObject, for an id that lies in a database's list only (null otherwise).
KVARX52_API KcDbObject* linkedObject(const KcDbObjectId& id);
//! residentObject for an id checked against the ids handed out (null for any other value).
KVARX52_API KcDbObject* checkedObject(const KcDbObjectId& id);

}  // namespace KvIdAccess

//! Reads an object in place through its id for the guard's life: a closed object is marked open for
//! read and put back to closed at the end; an object that is open stays as it is.
class KVARX52_API KvInPlaceRead {
 public:
  explicit KvInPlaceRead(const KcDbObjectId& id);
  ~KvInPlaceRead();
  KvInPlaceRead(const KvInPlaceRead&) = delete;
  KvInPlaceRead& operator=(const KvInPlaceRead&) = delete;

  //! The object, or null when the id holds none in memory.
  KcDbObject* object() const;
  bool erased() const;

 private:
  KvIdStub* m_pStub;
  bool m_bRestore = false;
};
