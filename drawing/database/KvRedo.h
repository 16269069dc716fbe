// KvRedo: the redo controller owned by an undo controller. Every undo step records here what it
// changed, so the undone steps can be replayed until a new change is recorded. Its store is always
// the file store.
#pragma once

#include "drawing/database/KvUndo.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

class KcDbDatabaseImp;
class KcDbObject;
class KvUndoData;

class KVARX52_API KvRedo {
 public:
  using Item = KvUndo::stuUdUnit;

  //! A controller for `database` (not owned; may be null: then no status event is sent).
  explicit KvRedo(KcDbDatabaseImp* database);
  virtual ~KvRedo();
  KvRedo(const KvRedo&) = delete;
  KvRedo& operator=(const KvRedo&) = delete;

  //! Empties the redo store.
  void clear();
  //! Files the object's state before an undo changes it.
  void recordEdit(KcDbObject* object);
  //! Notes that an undo erased an added object.
  void recordAdd(KcDbObject* object);
  //! Ends the redo step of one undo step.
  void recordCommand(const CString& text);
  //! Replays the newest redo step. Returns the text the step reports ("" for none).
  CString replay();
  //! Files an item's chain back into its object.
  void redoEdit(Item* item);
  //! Un-erases the object of an add item.
  void redoAdd(Item* item);

  bool isEmpty() const;
  bool isSuspended() const { return m_bSuspended; }
  KvUndoData* redoData() const { return m_pData; }
  KcDbDatabaseImp* database() const { return m_pDatabase; }

 private:
  //! Appends an item and applies the store's limit.
  void push(Item* item);

  KvUndoData* m_pData;
  bool m_bSuspended = false;
  KcDbDatabaseImp* m_pDatabase;
};

//! Notes whether the redo store is empty on construction; on destruction fires "REDOSTATUS" on
//! the redo controller's database when that has changed.
class KVARX52_API CNodifyRedoStatusModifyEvent {
 public:
  explicit CNodifyRedoStatusModifyEvent(KvRedo* redo);
  virtual ~CNodifyRedoStatusModifyEvent();
  CNodifyRedoStatusModifyEvent(const CNodifyRedoStatusModifyEvent&) = delete;
  CNodifyRedoStatusModifyEvent& operator=(const CNodifyRedoStatusModifyEvent&) = delete;

 private:
  KvRedo* m_pRedo;
  bool m_bWasEmpty;
};
