// KvIdListDirectWriteObject: changes an object in place without opening it. While the guard holds
// the object its stub carries the direct-access flag, under which the object layer's read and write
// assertions return at once (no open check, no undo image, no modified notification).
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

class KcDbObject;

class KVARX52_API KvIdListDirectWriteObject {
 public:
  //! For a non-null id whose stub is linked: sets the direct-access flag and holds the object.
  //! The open state is not touched.
  explicit KvIdListDirectWriteObject(const KcDbObjectId& id);
  KvIdListDirectWriteObject(const KvIdListDirectWriteObject& other) = default;
  KvIdListDirectWriteObject& operator=(const KvIdListDirectWriteObject& other) = default;
  virtual ~KvIdListDirectWriteObject();

  //! Clears the flag once and forgets the object.
  void Close();
  KcDbObject* GetObjectW() const { return m_pObject; }

 private:
  KcDbObjectId m_id;
  KcDbObject* m_pObject = nullptr;
};
