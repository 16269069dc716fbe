// KvIdListDirectReadObject: reads an object in place without opening it. The stub shows "open for
// read" while the guard holds the object; Close or the destructor puts the saved state back.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KcDbObject;

class KVARX52_API KvIdListDirectReadObject {
 public:
  //! For a non-null id: saves the stub's open state, marks it open for read and holds its object
  //! (no test of the list link or of erasure). A null id holds nothing.
  explicit KvIdListDirectReadObject(const KcDbObjectId& id);
  KvIdListDirectReadObject(const KvIdListDirectReadObject& other) = default;
  KvIdListDirectReadObject& operator=(const KvIdListDirectReadObject& other) = default;
  virtual ~KvIdListDirectReadObject();

  //! Restores the saved open state once and forgets the object.
  void Close();
  KcDbObject* GetObjectW() const { return m_pObject; }

 private:
  KcDbObjectId m_id;
  KcDbObject* m_pObject = nullptr;
  std::int32_t m_nSavedOpenState = 0;
};
