// OdDbObject: the base of every object a database holds: its id, owner, erased flag, extended data,
// extension dictionary and persistent reactors. Opening is bookkeeping only: the object is resident.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDb.h"
#include "kit/OdDbHandle.h"
#include "kit/OdDbObjectId.h"
#include "kit/OdGiDrawable.h"
#include "kit/OdResBuf.h"
#include "kit/OdResult.h"
#include "kit/OdRxObject.h"
#include "kit/OdString.h"

#include <memory>

class OdDbDatabase;
struct OdDbObjectExtra;

class KVKITDB_API OdDbObject : public OdGiDrawable {
  KIT_RX_DECLARE_MEMBERS(OdDbObject)

 public:
  ~OdDbObject() override;

  //! Null until the object is added to a database.
  OdDbObjectId objectId() const noexcept;
  OdDbObjectId ownerId() const noexcept { return m_ownerId; }
  void setOwnerId(OdDbObjectId ownerId) noexcept { m_ownerId = ownerId; }
  //! Null until the object is added to a database.
  OdDbDatabase* database() const noexcept;
  OdDbHandle getDbHandle() const noexcept;
  OdDbHandle handle() const noexcept { return getDbHandle(); }
  bool isDBRO() const noexcept { return m_stub != nullptr; }
  //! objectId() and isDBRO() as a drawable.
  OdDbObjectId id() const override { return objectId(); }
  bool isPersistent() const override { return isDBRO(); }

  bool isErased() const noexcept;
  //! Marks the object erased (or un-erases it). Erased objects stay resident, are skipped by iterators
  //! that skip erased ones and are not written. Records that must exist refuse with eInvalidInput.
  OdResult erase(bool erasing = true);

  void upgradeOpen() noexcept { m_openMode = OdDb::kForWrite; }
  void downgradeOpen() noexcept { m_openMode = OdDb::kForRead; }
  bool isReadEnabled() const noexcept { return true; }
  bool isWriteEnabled() const noexcept { return m_openMode == OdDb::kForWrite || m_stub == nullptr; }
  //! Recorded by OdDbObjectId::openObject (no open counting).
  void setOpenMode(OdDb::OpenMode mode) noexcept { m_openMode = mode; }

  //! "" or "*": every application's data in storage order; a name: that application's 1001 node and
  //! its items, or null when the object has none. The chain is a copy.
  OdResBufPtr xData(const OdString& appName = OdString()) const;
  //! Replaces, per 1001 group of the chain, that application's data by the group's items; a group
  //! without items removes the application's data. Refusals throw before anything changes:
  //! eRegappIdNotFound (application not registered in the database of a resident object),
  //! eInvalidInput (chain not starting with 1001, item code outside 1000–1071, unbalanced 1002 braces,
  //! one application's data over 65535 bytes in a drawing file).
  void setXData(const OdResBuf* chain);
  //! Stores a chain as read from a file: no registration check (the reader registers the applications).
  void setXDataUnchecked(const OdResBuf* chain);
  //! Names of the applications with data on this object, in storage order.
  OdArray<OdString> xDataApplications() const;

  //! The hard-owned extension dictionary; null when there is none.
  OdDbObjectId extensionDictionary() const noexcept { return m_extensionDictionary; }
  //! Creates it when missing (the object must be resident); true when one was created.
  bool createExtensionDictionary();
  //! Erases an empty extension dictionary; false when there is none or it holds entries.
  bool releaseExtensionDictionary();
  //! For readers: sets the id without checks.
  void setExtensionDictionary(OdDbObjectId id) noexcept { m_extensionDictionary = id; }

  //! Persistent reactors (ids of objects that follow this one), in insertion order, no duplicates.
  void addPersistentReactor(OdDbObjectId id);
  void removePersistentReactor(OdDbObjectId id);
  bool hasPersistentReactor(OdDbObjectId id) const;
  OdDbObjectIdArray getPersistentReactors() const;

 protected:
  OdDbObject();
  OdDbObject(const OdDbObject&) = delete;
  OdDbObject& operator=(const OdDbObject&) = delete;
  //! Lets a class refuse erasing (records that must exist); the default accepts.
  virtual OdResult subErase(bool erasing);

 private:
  friend class OdDbDatabase;
  friend struct OdDbDatabaseImpl;

  OdDbStub* m_stub = nullptr;  //!< set while the object is resident; cleared when its database goes
  OdDbObjectId m_ownerId;
  OdDbObjectId m_extensionDictionary;
  OdDb::OpenMode m_openMode = OdDb::kForWrite;
  std::unique_ptr<OdDbObjectExtra> m_extra;  //!< extended data and reactors; most objects have none
};
