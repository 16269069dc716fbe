// KcDbDirectRead: makes an object readable without opening it: the stub shows "open for read" while
// the guard holds the object, and its former open state comes back at Close or destruction.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

class KcDbObject;
class KvIdListDirectReadObject;

class KVARX52_API KcDbDirectRead {
 public:
  //! Holds nothing for a null id; nothing is opened, notified or tested.
  explicit KcDbDirectRead(const KcDbObjectId& id);
  //! Restores the stub's open state when something is still held.
  virtual ~KcDbDirectRead();
  KcDbDirectRead(const KcDbDirectRead&) = delete;
  KcDbDirectRead& operator=(const KcDbDirectRead&) = delete;

  //! The held object, or null.
  KcDbObject* GetObjectW() const;
  void Close();

 private:
  KvIdListDirectReadObject* m_pRead;
};
