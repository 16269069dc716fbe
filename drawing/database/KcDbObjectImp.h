// KcDbObjectImp: the implementation behind every KcDbObject: database, owner, own id, extension
// dictionary, reactors and display-data control, and the open-mode checks, close, erase and the
// notifications that the public members forward to.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcArray.h"

#include "base/UseMemPoolBaseObject.h"

#include <cstdint>
#include <set>

class KcDbDatabase;
class KcDbObject;
class KcDbObjectReactor;
class KcDbUndoFiler;
class KvDisplayDataControl;
struct KvIdStub;

class KVARX52_API KcDbObjectImp : public UseMemPoolBaseObject {
 public:
  //! The bits of the notification-in-progress word.
  enum : std::uint16_t {
    kObjectCloseRunning = 0x01,
    kOpenedForModifyRunning = 0x02,
    kUnappendedRunning = 0x04,
    kGoodbyeRunning = 0x08,
    kErasedRunning = 0x10,
    kModifiedRunning = 0x20,
  };

  //! An implementation for `object` with a base display-data control.
  explicit KcDbObjectImp(KcDbObject* object);
  //! Deletes the display-data control.
  ~KcDbObjectImp() override;
  KcDbObjectImp(const KcDbObjectImp&) = delete;
  KcDbObjectImp& operator=(const KcDbObjectImp&) = delete;

  KcDbObject* object() const { return m_pObject; }
  KcDbDatabase* database() const { return m_pDatabase; }
  void SetDatabase(KcDbDatabase* database) { m_pDatabase = database; }
  KcDbObjectId objectId() const { return m_id; }
  void SetId(const KcDbObjectId& id) { m_id = id; }
  KcDbObjectId ownerId() const { return m_ownerId; }
  void setOwnerId(const KcDbObjectId& id) { m_ownerId = id; }
  KcDbObjectId extensionDictionary() const { return m_extensionDictionaryId; }
  void setExtensionDictionary(const KcDbObjectId& id) { m_extensionDictionaryId = id; }

  KvDisplayDataControl* GetDisplayDataControl() const { return m_pDisplayDataControl; }
  //! Takes over `control`, deleting the previous one.
  void SetDisplayDataControl(KvDisplayDataControl* control);

  //! The stub of the own id, or null for an object that is not in a database.
  KvIdStub* stub() const;
  //! True when the object has a stub that is linked into a list.
  bool isLinked() const;
  //! True without id or while the stub carries the direct-access flag.
  bool isNoAssert() const;
  bool isErased() const;
  //! Sets the mode to read; false without id, else true with write when the stub is open for write.
  bool getOpenStatus(KcDb::OpenMode& mode) const;
  bool IsAdyEdited() const;
  //! True while the entity's cached extents are valid (never without an id).
  bool extentsCached() const;
  //! Marks the cached extents valid or stale (no effect without an id).
  void setExtentsCached(bool valid);
  //! Marks the entity highlighted or not and notes the change for its display (no effect without an id).
  void setHighlightMark(bool highlighted);
  bool highlightMark() const;
  //! True once after each change of the highlight mark: the display takes the change.
  bool takeHighlightChange();
  bool isOpenForWrite() const;
  void SetAdyEdited(bool edited);

  // The checks. assertReadEnabled and assertWriteEnabledImp are the stub tests; readCheck and
  // writeCheck are what every public getter and setter runs first.
  //! Throws std::logic_error("assertReadEnabled") for an open state other than 0, 1 or 2.
  void assertReadEnabled() const;
  //! Throws std::logic_error("assertWriteEnabled") when the object is not open for write; files the
  //! automatic undo image, informs the display-data control and marks the stub modified.
  void assertWriteEnabledImp(std::uint32_t code);
  //! The code (b1 ? 4 : 0) | (b2 ? (b4 ? 2 : 1) : 0) | (b3 ? 0 : 8) through the write check's
  //! conditions and assertWriteEnabledImp; the modified notification only when `notify`.
  void assertWriteEnabled(bool b1, bool b2, bool b3, bool b4, bool notify);
  //! The read check: with an id, while animation allows the checks and read assertions are on.
  void readCheck() const;
  //! The write check: while write assertions are on and the stub is linked and not in direct access,
  //! assertWriteEnabledImp with `code`, then the modified notification.
  void writeCheck(std::uint32_t code);

  // Open state.
  //! Closes through the id list (undo, destroy) with the close-time work around it.
  Kcad::ErrorStatus close();
  //! An object open for write is closed and opened again for read (erased allowed). Always 0.
  Kcad::ErrorStatus downgradeOpen();
  //! Sets or clears the erased flag; notifies erased when the value changes. 0.
  Kcad::ErrorStatus erase(bool erasing);
  //! The stub's partial undo filer while the object is open for write, undo records and the
  //! whole-object filer is still empty; otherwise null.
  KcDbUndoFiler* undoFiler() const;

  // Reactors.
  void addReactor(KcDbObjectReactor* reactor) { m_transientReactors.insert(reactor); }
  void removeReactor(KcDbObjectReactor* reactor) { m_transientReactors.erase(reactor); }
  const std::set<KcDbObjectReactor*>& transientReactors() const { return m_transientReactors; }
  void GetPersistentReactors(KcArray<KcDbObjectId>& ids) const { ids = m_persistentReactors; }
  //! Replaces the persistent reactors; each linked reactor object gets this object as owner.
  void SetPersistentReactors(const KcArray<KcDbObjectId>& ids);
  bool hasPersistentReactor(const KcDbObjectId& id) const { return m_persistentReactors.contains(id); }
  //! Appends the id unless it is there already.
  void addPersistentReactor(const KcDbObjectId& id) {
    if (!hasPersistentReactor(id)) {
      m_persistentReactors.append(id);
    }
  }
  //! False when the id was not there.
  bool removePersistentReactor(const KcDbObjectId& id) {
    return m_persistentReactors.removeAt(m_persistentReactors.find(id));
  }

  // Notifications: false when the same notification of this object is already running.
  bool NotifyopenedForModify();
  bool Notifyunappended();
  bool NotifyobjectClose();
  bool Notifyerased(bool erasing);
  bool Notifygoodbye();
  bool Notifymodified();
  std::uint16_t notifyFlags() const { return m_nNotifyFlags; }

 private:
  KcDbDatabase* m_pDatabase = nullptr;
  KcDbObject* m_pObject = nullptr;
  KvDisplayDataControl* m_pDisplayDataControl = nullptr;
  KcArray<KcDbObjectId> m_persistentReactors{0, 8};
  std::set<KcDbObjectReactor*> m_transientReactors;
  std::uint16_t m_nNotifyFlags = 0;
  KcDbObjectId m_extensionDictionaryId;
  KcDbObjectId m_ownerId;
  KcDbObjectId m_id;
};
