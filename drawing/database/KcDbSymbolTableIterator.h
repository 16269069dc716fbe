// KcDbSymbolTableIterator: walks the records of one symbol table in the order of their upper-cased
// names. A table hands out one live iterator at a time; the typed iterators add a typed getRecord.
#pragma once

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

class KcDbSymbolTableIteratorImp;
class KcDbSymbolTableRecord;

class KVARX52_API KcDbSymbolTableIterator : public UseMemPoolBaseObject {
 public:
  //! Takes over `imp`; the caller's pointer becomes null.
  explicit KcDbSymbolTableIterator(KcDbSymbolTableIteratorImp*& imp);
  //! Deletes the implementation, which frees the table for another iterator.
  ~KcDbSymbolTableIterator() override;
  KcDbSymbolTableIterator(const KcDbSymbolTableIterator&) = delete;
  KcDbSymbolTableIterator& operator=(const KcDbSymbolTableIterator&) = delete;

  void start(bool atBeginning = true, bool skipDeleted = true);
  void step(bool forward = true, bool skipDeleted = true);
  bool done() const;
  //! 129 when done; else the current id (erased or not) and 0.
  Kcad::ErrorStatus getRecordId(KcDbObjectId& id) const;
  //! 129 when done; else the open's status (46 for an object that is no record).
  Kcad::ErrorStatus getRecord(KcDbSymbolTableRecord*& record, KcDb::OpenMode mode = KcDb::kForRead,
                              bool openErased = false) const;
  //! 16 null id; 3 when the table lacks it (the iterator is then done); 0.
  Kcad::ErrorStatus seek(const KcDbObjectId& id);
  Kcad::ErrorStatus seek(const KcDbSymbolTableRecord* record);

 protected:
  //! The typed getRecord: 129 when done, else the typed open's status.
  template <class T>
  Kcad::ErrorStatus getTypedRecord(T*& record, KcDb::OpenMode mode, bool openErased) const {
    record = nullptr;
    KcDbObjectId id;
    const Kcad::ErrorStatus status = getRecordId(id);
    if (status != Kcad::eOk) {
      return status;
    }
    return kcdbOpenObject(record, id, mode, openErased);
  }

 private:
  KcDbSymbolTableIteratorImp* m_pImp;
};
