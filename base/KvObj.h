// KvObj: root of the light run-time type system; each object answers its class record.
#pragma once

#include "base/KvBaseExport.h"
#include "base/KvDynCreate.h"

#include "afx/core/afxstr.h"

class KVBASE52_API KvObj {
 public:
  KvObj() = default;
  virtual ~KvObj();
  //! The record of the object's class; derived classes return their own.
  virtual KvDynCreate* GetRuntimeClass() const;

  //! 1 when `pClass` is the object's class record or one of its bases, else 0.
  int IsKindOf(const KvDynCreate* pClass) const;
  //! The class name of the object's record, as UTF-16 text.
  CString GetClassNameW() const;
  //! The extended name of the object's record, or an empty string when it has none.
  CString GetExClassName() const;

  //! "KvObj": not creatable, no base, no extended name.
  static KvDynCreate classKvObj;
};
