// KcDbGroupIterator: walks the ids of a group in id order. Made by KcDbGroup::newIterator and
// deleted by the caller; not a registered class.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

class KcDbObject;

class KVARX52_API KcDbGroupIterator {
 public:
  virtual ~KcDbGroupIterator();
  KcDbGroupIterator(const KcDbGroupIterator&) = delete;
  KcDbGroupIterator& operator=(const KcDbGroupIterator&) = delete;

  //! 3 when done; 93 when the current id does not open in `mode`; otherwise 0 and the object,
  //! which the caller closes.
  virtual Kcad::ErrorStatus getObject(KcDbObject*& object, KcDb::OpenMode mode) = 0;
  //! The current id; the null id when done.
  virtual KcDbObjectId objectId() const = 0;
  virtual bool done() const = 0;
  //! Moves to the next id. Always true.
  virtual bool next() = 0;

 protected:
  KcDbGroupIterator() = default;
};
