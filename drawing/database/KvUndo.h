// KvUndo: the undo controller of a database. The id list hands it what every write close changed
// (an add, an edit, a partial edit or a whole erase) while it records; the items go into its store.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstddef>
#include <cstdint>

class KcDbDatabaseImp;
class KcDbUndoFiler;
class KcRxClass;
class KvIdList;
class KvRedo;
class KvUndoData;
struct resbuf;

class KVARX52_API KvUndo {
 public:
  //! One recorded change, from the pooled allocator; it owns its chain of filed items.
  struct KVARX52_API stuUdUnit {
    enum : std::int32_t { kEdit = 0, kPartialEdit = 1, kAllErase = 2, kAdd = 3, kCommand = 4 };

    //! A zeroed item, or null when no memory is left.
    static stuUdUnit* create(std::int32_t kind);
    //! Releases the chain, the text and gives the item back to the pool (null is ignored).
    static void free(stuUdUnit* item);

    std::int32_t kind = kEdit;
    KcDbObjectId objectId;                   //!< kinds 0, 1, 3
    const KcRxClass* objectClass = nullptr;  //!< kind 2: class of the destroyed object; not owned
    resbuf* data = nullptr;                  //!< kinds 0, 1, 2: owned chain of filed items
    CString commandText;                     //!< kind 4
    KvIdList* ownerList = nullptr;           //!< kind 2: the list that held the object; not owned
    std::uint32_t commandFlags = 0;          //!< kind 4: 0 command, 1 undone with an equal older one, 2 mark

   private:
    stuUdUnit() = default;
    ~stuUdUnit();
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };

  //! A controller recording from the start when `record` is set, for `database` (not owned). Its
  //! store keeps everything in memory after Kv::SetLimitedUndo(true) (KvArxSwitches.h), else
  //! spills into temporary files.
  KvUndo(bool record, KcDbDatabaseImp* database);
  //! Clears and deletes the store (spill files deleted) and the redo controller.
  virtual ~KvUndo();
  KvUndo(const KvUndo&) = delete;
  KvUndo& operator=(const KvUndo&) = delete;

  bool IsRecordUndo() const { return m_bRecording; }
  void SetRecordUndo(bool record) { m_bRecording = record; }
  KcDbDatabaseImp* database() const { return m_pDatabase; }
  //! The store of the recorded items.
  KvUndoData* undoData() const { return m_pData; }
  KvRedo* redoController() const { return m_pRedo; }
  std::int32_t markCount() const { return m_nMarkCount; }

  // Recording. These do not look at the recording flag: the id list does. Chains pass to the
  // controller, which releases them when it records nothing.
  //! An edit (whole before-image). Nothing for a null chain. Merged into the newest item when that
  //! is an edit of the same object, unless the object's stub forbids merging.
  void InEdit(const KcDbObjectId& id, resbuf* chain);
  //! A partial edit; never merged. Nothing for a null chain.
  void InPartialEdit(const KcDbObjectId& id, resbuf* chain);
  //! A whole erase of a destroyed object of class `cls` from `ownerList`; the chain may be null.
  void InAllErase(KvIdList* ownerList, resbuf* chain, const KcRxClass* cls);
  void InAdd(const KcDbObjectId& id);
  //! A command item, only while recording. Redo is kept.
  void InCmdFlag(const CString& text, std::uint32_t flags);
  //! While recording: clears redo and frees the newest item in memory.
  void PopData();
  //! Clears redo and the store and resets the mark count.
  void Clear();
  //! True when the store holds nothing.
  bool UndoDataIsEmpty() const;
  //! True while marks are set; otherwise whether the redo store holds nothing.
  bool RedoDataIsEmpty() const;

  // Undo and redo steps. The text of the step's command item comes back ("" for none or when the
  // walk ran out of items).
  //! Undoes back to the previous command boundary; in back mode, to the newest flagged command
  //! item. Nothing while not recording.
  CString UndoCmd(bool back);
  //! Records an undo mark (an empty command item with flags 2) and counts it.
  void UndoMark();
  //! Undoes back to the newest mark while one is counted.
  void UndoBack();
  //! Replays one redo step while recording and with no mark counted.
  CString RedoCmd();

  // Undoing one item.
  void OutEdit(stuUdUnit* item);
  void OutPartialEdit(stuUdUnit* item);
  //! Re-creates a destroyed object in the controller's database; nothing for an item without class
  //! or owner list (its class and list are kept in memory when it was spilled).
  void OutAllErase(stuUdUnit* item);
  void OutAdd(stuUdUnit* item);

  //! A new undo filer over `chain` (ownership passes), read position at its start; null when no
  //! filer can be made (the chain is released).
  static KcDbUndoFiler* newFilerOver(resbuf* chain);

 private:
  //! Stores `item` (null: nothing) in the store and applies its limit.
  void push(stuUdUnit* item);
  //! Pushes a new item of `kind` for `id` owning `chain` (freed when no item can be made).
  void pushChainItem(std::int32_t kind, const KcDbObjectId& id, resbuf* chain);

  KvUndoData* m_pData = nullptr;
  bool m_bRecording = false;
  KvRedo* m_pRedo = nullptr;
  std::int32_t m_nMarkCount = 0;
  KcDbDatabaseImp* m_pDatabase = nullptr;
};

//! Recording off for the guard's lifetime, optionally after emptying the controller's data.
class KVARX52_API CNoRecordUndoManager {
 public:
  //! A null controller is left alone.
  CNoRecordUndoManager(KvUndo* undo, bool clear);
  virtual ~CNoRecordUndoManager();
  CNoRecordUndoManager(const CNoRecordUndoManager&) = delete;
  CNoRecordUndoManager& operator=(const CNoRecordUndoManager&) = delete;

 private:
  KvUndo* m_pUndo;
  bool m_bSaved = false;
};
