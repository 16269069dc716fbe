// KcDbBlockTableRecordIteratorImp: the walk behind a KcDbBlockTableRecordIterator: an id-list walk
// over the entity list of one block table record (no current stub means done), the list and the
// record it was made for.
#pragma once

#include "drawing/database/KvIdListIterator.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

class KcDbBlockTableRecord;
class KcDbObject;
class KvIdList;

class KVARX52_API KcDbBlockTableRecordIteratorImp : public UseMemPoolBaseObject {
 public:
  //! A walk over `list`, the entity list of `record` (null: an iterator that is always done).
  KcDbBlockTableRecordIteratorImp(KcDbBlockTableRecord* record, KvIdList* list);
  ~KcDbBlockTableRecordIteratorImp() override;
  KcDbBlockTableRecordIteratorImp(const KcDbBlockTableRecordIteratorImp&) = delete;
  KcDbBlockTableRecordIteratorImp& operator=(const KcDbBlockTableRecordIteratorImp&) = delete;

  void start(bool atBeginning, bool skipDeleted);
  void step(bool forward, bool skipDeleted);
  bool done() const { return m_pList == nullptr || m_walk.done(); }
  Kcad::ErrorStatus getEntityId(KcDbObjectId& id) const;
  Kcad::ErrorStatus getEntity(KcDbObject*& entity, KcDb::OpenMode mode, bool openErased) const;
  Kcad::ErrorStatus seek(const KcDbObjectId& id);
  KcDbBlockTableRecord* blockTableRecord() const { return m_pRecord; }

 private:
  KvIdListIterator m_walk;
  KvIdList* m_pList;
  KcDbBlockTableRecord* m_pRecord;
};
