// KvIdList: the list of id stubs of one owner (the database's non-entity objects, or a block table
// record's entities), and the services through which every object is added, opened, upgraded and
// closed. A write close hands the undo controller what the open changed.
#pragma once

#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KcDbHandleTable;
class KcDbObject;
class KcDbUndoFiler;
class KvIdListIterator;
struct KvIdStub;

class KVARX52_API KvIdList {
 public:
  KvIdList() = default;
  //! Sends goodbye to every object still linked, deletes the objects and gives the stubs back to
  //! the pooled allocator; their ids are no longer valid afterwards.
  virtual ~KvIdList();
  KvIdList(const KvIdList&) = delete;
  KvIdList& operator=(const KvIdList&) = delete;

  //! Gives `object` a stub at the head of `list` and a handle from `handleTable` (when one is
  //! given): a non-zero `handle` the table accepts is used, otherwise the table's next handle, which
  //! is written back into `handle`. The object is left open for write. 3 for a null object or list.
  static Kcad::ErrorStatus addObject(KvIdList* list, KcDbObject* object, KcDbHandleTable* handleTable,
                                     KcDbHandle* handle, KcDbObjectId& id);
  //! 16 null, unknown (see `isKnownId`) or unlinked id; 80 erased (unless `openErased`) and 83 open for write, both
  //! only while open protection is on; 3 a mode other than read or write. Read opens are not counted.
  static Kcad::ErrorStatus openObject(const KcDbObjectId& id, KcDbObject*& object, KcDb::OpenMode mode,
                                      bool openErased);
  //! Open for write from any state: 3 without id; 80 erased and 83 open for write while open
  //! protection is on. Creates both undo filers and sends unappended.
  static Kcad::ErrorStatus upgradeOpen(KcDbObject* object);
  //! Closes the object; a write close records undo and may destroy an erased object whose stub
  //! carries the destroy bit, in which case `object` becomes null. 13 without id or unlinked.
  static Kcad::ErrorStatus closeObject(KcDbObject*& object);
  //! The object behind `id` marked open for read without any test or notification; the previous
  //! open state goes to `savedOpenState` for the caller to write back. Null for a null id.
  static KcDbObject* directOpenObject(const KcDbObjectId& id, std::int32_t& savedOpenState);

  static KcDbObjectId toObjectId(const KvIdStub* stub);
  //! True when `id` is null or names a stub this process handed out and has not yet given back to
  //! the allocator (linked, or waiting in the free-stub pool). A number from outside (a script's
  //! entity name, a spilled undo image, a damaged record) passes here before it becomes an id.
  static bool isKnownId(const KcDbObjectId& id);
  //! The stub of `id` when it passes `isKnownId`, else null (also for the null id).
  static KvIdStub* stubOf(const KcDbObjectId& id) { return isKnownId(id) ? stubOfUnchecked(id) : nullptr; }
  //! `value` as an id when it passes `isKnownId`, else the null id.
  static KcDbObjectId checkedId(std::int64_t value);
  //! Gives a stub's memory back to the stub pages; from then on its id is unknown.
  static void freeStub(const KvIdStub* stub);

 private:
  static KvIdStub* stubOfUnchecked(const KcDbObjectId& id);

 public:
  //! True when `id` is not null and its stub has any of `flags`.
  static bool hasStubFlags(const KcDbObjectId& id, std::uint32_t flags);
  //! The stub's whole-object / partial undo filer, created on first request (null when that fails
  //! or for a null id).
  static KcDbUndoFiler* undoFilerOf(const KcDbObjectId& id);
  static KcDbUndoFiler* partialUndoFilerOf(const KcDbObjectId& id);
  //! A new iterator over `list` with no current stub; null for a null list or when allocation fails.
  static KvIdListIterator* newIterator(KvIdList* list);

  //! The newest stub, or null.
  KvIdStub* head() const { return m_pHead; }
  //! The head field itself, for a walk kept by value (KvIdListIterator).
  KvIdStub** headField() { return &m_pHead; }

 private:
  KvIdStub* m_pHead = nullptr;
};
