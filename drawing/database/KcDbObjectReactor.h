// KcDbObjectReactor: a transient listener registered by pointer on database objects. The object
// never deletes it; whoever adds it owns it.
#pragma once

#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

class KcDbObject;

class KVARX52_API KcDbObjectReactor : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbObjectReactor);

  KcDbObjectReactor() = default;
  ~KcDbObjectReactor() override;

  // The notifications; the base does nothing.
  virtual void goodbye(const KcDbObject* dbObj);
  virtual void openedForModify(const KcDbObject* dbObj);
  virtual void unappended(const KcDbObject* dbObj);
  virtual void objectClose(const KcDbObject* dbObj);
  virtual void erased(const KcDbObject* dbObj, bool erasing);
  virtual void modified(const KcDbObject* dbObj);
};
