// KcDbBlockTableRecordIterator: a walk over the entities of one block table record, from the most
// recently appended (the head of the entity list) to the oldest, or backwards. The walk itself is its
// implementation's (KcDbBlockTableRecordIteratorImp), which the iterator owns.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

class KcDbBlockTableRecord;
class KcDbBlockTableRecordIteratorImp;
class KcDbObject;
class KvIdList;

class KVARX52_API KcDbBlockTableRecordIterator : public UseMemPoolBaseObject {
 public:
  //! An iterator over `list`, the entity list of `record`, with no current entity.
  KcDbBlockTableRecordIterator(KcDbBlockTableRecord* record, KvIdList* list);
  ~KcDbBlockTableRecordIterator() override;
  KcDbBlockTableRecordIterator(const KcDbBlockTableRecordIterator&) = delete;
  KcDbBlockTableRecordIterator& operator=(const KcDbBlockTableRecordIterator&) = delete;

  //! To the newest entity, or with `atBeginning` false to the oldest.
  void start(bool atBeginning = true, bool skipDeleted = true);
  //! Forward towards older entities, backward towards newer ones; passing either end ends the walk.
  void step(bool forward = true, bool skipDeleted = true);
  bool done() const;
  //! 129 when done; else the current entity's id and 0.
  Kcad::ErrorStatus getEntityId(KcDbObjectId& id) const;
  //! 129 when done; else the open's status (0 with the entity handed over).
  Kcad::ErrorStatus getEntity(KcDbObject*& entity, KcDb::OpenMode mode = KcDb::kForRead, bool openErased = false) const;
  //! 16 for a null id; walks from the head (erased entities included) to it: 0, or 3 and done when
  //! the list holds no such entity.
  Kcad::ErrorStatus seek(const KcDbObjectId& id);
  Kcad::ErrorStatus seek(const KcDbObject* entity);
  KcDbBlockTableRecord* blockTableRecord() const;
  KcDbBlockTableRecordIteratorImp* GetImp() const { return m_pImp; }

 private:
  KcDbBlockTableRecordIteratorImp* m_pImp;
};
