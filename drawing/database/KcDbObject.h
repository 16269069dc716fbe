// KcDbObject: the base of everything stored in a drawing database. It is opened for read or write
// through its id, changed only while open for write, and closed again; every member begins with the
// read check or the write check and forwards to its KcDbObjectImp.
//
// What a caller gets from the checks: every failure of the library comes back as a
// Kcad::ErrorStatus, except one. A member used against the open protocol (a setter on an object in a
// database that is not open for write, a getter on a stub whose open state is damaged) throws
// std::logic_error with the text "assertWriteEnabled" or "assertReadEnabled" before it changes
// anything. That is a fault in the calling code, not a failure of the call: no input data, file or
// script argument leads to it, because the library's own entry points open objects before they use
// them. A module that calls members of objects it did not open itself catches std::logic_error at
// its own boundary.
#pragma once

#include "drawing/database/KvWriteCheck.h"
#include "drawing/graphics/KcGiDrawable.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

class KcDbDatabase;
class KcDbDwgFiler;
class KcDbDxfFiler;
class KcDbIdMapping;
class KcDbObjectImp;
class KcDbObjectReactor;
class KcDbUndoFiler;

//! Large binary data carried beside an object's record: (bytes from malloc, length) pairs.
using KcDbInnerAryBinData = std::vector<std::pair<void*, std::int32_t>>;

class KVARX52_API KcDbObject : public KcGiDrawable {
 public:
  KCRX_DECLARE_MEMBERS(KcDbObject);

  //! Memory of the requested size from the pooled allocator, given back with the same size.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);
  //! Null instead of an exception when the pool has no memory left (the class creators use it).
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;

  KcDbObject();
  //! Deletes the implementation object.
  ~KcDbObject() override;
  KcDbObject(const KcDbObject&) = delete;
  KcDbObject& operator=(const KcDbObject&) = delete;

  KcDbObjectImp* GetImp() const { return m_pImp; }

  // Identity and ownership.
  KcDbObjectId objectId() const;
  //! Read check; null before the object was added.
  KcDbDatabase* database() const;
  //! Read check; the handle of the stub, or 0:0 without id.
  void getAcDbHandle(KcDbHandle& handle) const;
  KcDbObjectId ownerId() const;
  Kcad::ErrorStatus setOwnerId(const KcDbObjectId& id);
  //! Read check; the extension dictionary's id (null when the object has none).
  KcDbObjectId extensionDictionary() const;
  //! Write check, then a new extension dictionary owned by this object (0 when it has one already);
  //! 124 outside a database, or the status of adding the dictionary.
  Kcad::ErrorStatus createExtensionDictionary();

  // Open state.
  Kcad::ErrorStatus close();
  //! Read check, then open for write: 3 without id, 80 erased and 83 already open for write while
  //! open protection is on.
  Kcad::ErrorStatus upgradeOpen();
  //! Read check; an object open for write is closed and reopened for read. Always 0.
  Kcad::ErrorStatus downgradeOpen();
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNoAssert() const;
  //! True while the object is not in a database.
  bool isNewObject() const;
  //! Read check; true for an object without id (a new object counts as erased) or an erased one.
  bool isErased() const;

  //! The read check that every reading member runs first; throws std::logic_error (see above).
  void assertReadEnabled() const;
  //! The write check with the code (autoUndo ? 4 : 0) | (recordModified ? 2 : 0) | (third ? 0 : 8);
  //! throws std::logic_error when the object is not open for write (see above).
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true, bool third = true);

  // Filing and copying.
  //! Makes this object the filer's current object around dwgInFields / dwgOutFields.
  Kcad::ErrorStatus dwgIn(KcDbDwgFiler* filer);
  Kcad::ErrorStatus dwgOut(KcDbDwgFiler* filer) const;
  //! Read check; the partial undo filer while undo records a write open without whole image.
  KcDbUndoFiler* undoFiler();

  // Reactors.
  //! The light write check (code 8), then the reactor joins (once) or leaves the transient set.
  void addReactor(KcDbObjectReactor* reactor);
  void removeReactor(KcDbObjectReactor* reactor);
  //! Read check; whether the id is one of the persistent reactors.
  bool hasPersistentReactor(const KcDbObjectId& id) const;

  // Virtual operations, in the order of the class's table.
  //! Read check; a new object of the same class filed from this one through a copy filer, with no
  //! id; null when the class has no creator or makes no database object.
  KcRxObject* clone() const override;
  //! Write check (code 6), then the erased flag is set or cleared. 0.
  virtual Kcad::ErrorStatus erase(bool erasing = true);
  //! Write check; 291.
  virtual Kcad::ErrorStatus clear();
  //! Write check (code 6); 3 for a null source or one that is no database object; otherwise the
  //! source is filed into this object through a copy filer.
  virtual Kcad::ErrorStatus copyFrom(const KcRxObject* other);
  //! Write check (code 6); reads the erased flag (nothing for filer type 10 or 0).
  virtual Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer);
  //! Read check; writes the erased flag (nothing for filer type 10 or 0).
  virtual Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const;
  //! Write check with code 0; reads nothing for classes the base does not know. 0.
  virtual Kcad::ErrorStatus applyPartialUndo(KcDbDwgFiler* filer, KcRxClass* cls);
  //! Read check; a copy of this object added to the database of `owner` (open for write, handed
  //! back in `clone`) and recorded in `idMapping`, followed by the deep clones of every object this
  //! one references. 3001 when the mapping holds a clone already, 6 when the class makes no
  //! instance, 3 for an instance that is no database object or a null owner, 124 for an owner
  //! outside a database.
  virtual Kcad::ErrorStatus deepClone(KcDbObject* owner, KcDbObject*& clone, KcDbIdMapping& idMapping,
                                      bool isPrimary = true) const;

  // The hooks through which the object hears its own notifications and, as a persistent reactor,
  // those of other objects.
  //! Calls subClose.
  virtual void objectClose(const KcDbObject* dbObj);
  virtual void openedForModify(const KcDbObject* dbObj);
  virtual void unappended(const KcDbObject* dbObj);
  virtual void goodbye(const KcDbObject* dbObj);
  virtual void erased(const KcDbObject* dbObj, bool erasing);
  virtual void modified(const KcDbObject* dbObj);

  //! A new KcDbInnerAryBinData with the object's large binary data; the base has none: null.
  virtual void* GetInnerAryBinData();
  //! Takes the bytes of a KcDbInnerAryBinData (or null); the base keeps none and frees every
  //! pair's bytes with free. The vector itself stays the caller's.
  virtual void SetInnerAryBinData(void* data);
  //! 20017: the base class files no DXF.
  virtual Kcad::ErrorStatus dxfInFields(KcDbDxfFiler* filer);
  virtual Kcad::ErrorStatus dxfOutFields(KcDbDxfFiler* filer) const;
  //! Run by objectClose; 0.
  virtual Kcad::ErrorStatus subClose();
  //! Write check (code 6) and modified notification, then the id joins the persistent reactors
  //! (once), which hear this object's notifications through their hooks. eInvalidInput for the null id.
  virtual Kcad::ErrorStatus addPersistentReactor(const KcDbObjectId& id);
  //! The same checks; the id leaves the persistent reactors (status 1 when it was not there).
  virtual Kcad::ErrorStatus removePersistentReactor(const KcDbObjectId& id);
  virtual void cancelled(const KcDbObject* dbObj);
  virtual void copied(const KcDbObject* dbObj, const KcDbObject* newObj);
  //! The own id (objectId).
  virtual KcDbObjectId id() const;
  virtual bool isModifiedGraphics() const;
  virtual void modifiedXData(const KcDbObject* dbObj);
  virtual void modifyUndone(const KcDbObject* dbObj);
  virtual void objectClosed(const KcDbObjectId& id);
  virtual void reappended(const KcDbObject* dbObj);
  virtual void subObjModified(const KcDbObject* dbObj, const KcDbObject* subObj);

 private:
  KcDbObjectImp* m_pImp;
};
