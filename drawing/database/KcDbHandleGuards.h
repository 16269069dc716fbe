// Scoped guards over the handle assignment of added objects: one object added with a fixed handle,
// objects added without handles, and whether new databases record undo.
#pragma once

#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KvArx52Export.h"

class KcDbDatabaseImp;
class KcDbObject;

//! The database's add-object callback (the same type the database implementation declares).
typedef void (*KvAddObjectProc)(KcDbObject* object, KcDbHandle* handle);

//! While it lives, `object` added to the database of `imp` takes `handle` (when the handle table
//! accepts it). One guard at a time in the process: the handle and object are class-wide.
class KVARX52_API CSetObjectFixHandle {
 public:
  CSetObjectFixHandle(KcDbObject* object, const KcDbHandle& handle, KcDbDatabaseImp* imp);
  virtual ~CSetObjectFixHandle();
  CSetObjectFixHandle(const CSetObjectFixHandle&) = delete;
  CSetObjectFixHandle& operator=(const CSetObjectFixHandle&) = delete;

  //! The add-object callback the guard installs: writes s_handle for s_pObject.
  static void CallAddObject(KcDbObject* object, KcDbHandle* handle);

  static KcDbHandle s_handle;
  static KcDbObject* s_pObject;

 private:
  KvAddObjectProc m_pfnSaved = nullptr;
  KcDbDatabaseImp* m_pImp = nullptr;
};

//! While it lives, handle tables hand out the null handle.
class KVARX52_API CDisableHandleAlloc {
 public:
  CDisableHandleAlloc();
  virtual ~CDisableHandleAlloc();
};

//! Sets whether databases made while it lives record undo; its end switches that off (whatever it
//! was before).
class KVARX52_API CSetEnableRecordUndo {
 public:
  explicit CSetEnableRecordUndo(bool enable);
  virtual ~CSetEnableRecordUndo();
};
