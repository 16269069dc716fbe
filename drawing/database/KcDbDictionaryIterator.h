// KcDbDictionaryIterator: walks the entries of a dictionary in name order, passing over entries
// whose object is erased. Made by KcDbDictionary::newIterator and deleted by the caller.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

class KcDbObject;

class KVARX52_API KcDbDictionaryIterator : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbDictionaryIterator);

  ~KcDbDictionaryIterator() override;

  //! The current entry's (upper-cased) name, owned by the dictionary; null when done.
  virtual const XCHAR* name() const = 0;
  //! 129 when done; otherwise the status of opening the current entry's object in `mode`, and the
  //! object when it opened (the caller closes it).
  virtual Kcad::ErrorStatus getObject(KcDbObject*& object, KcDb::OpenMode mode) = 0;
  //! The current entry's id; the null id when done.
  virtual KcDbObjectId objectId() const = 0;
  virtual bool done() const = 0;
  //! Moves to the next live entry. Always true.
  virtual bool next() = 0;
  //! Searches from the first entry, erased ones included, for the entry holding `id`: true when
  //! found; false and done when not; false and unmoved for the null id.
  virtual bool setPosition(const KcDbObjectId& id) = 0;
  //! Moves to the first live entry. Always true.
  virtual bool rewind() = 0;

 protected:
  KcDbDictionaryIterator() = default;
};
