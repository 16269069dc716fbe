// KvModifyTheColor: the exported switch through which a host shows a drawing, or chosen entities, in
// one colour and later puts the real colours back (a handle over TempModifyBlackWhiteColor).
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"

class KcCmColor;
class KcDbDatabase;
class TempModifyBlackWhiteColor;

class TARVO52_API KvModifyTheColor {
 public:
  KvModifyTheColor();
  //! Puts the colours back when the flag last given to Do or DoEntity was true.
  virtual ~KvModifyTheColor();
  KvModifyTheColor(const KvModifyTheColor&) = delete;
  KvModifyTheColor& operator=(const KvModifyTheColor&) = delete;

  //! The whole drawing in `color` (index 7 when null); `restoreOnDestroy` as for the destructor.
  void Do(KcDbDatabase* database, bool restoreOnDestroy, KcCmColor* color);
  //! The listed entities, in array order, in `color` (index 7 when null).
  void DoEntity(const KcArray<KcDbObjectId>& ids, bool restoreOnDestroy, KcCmColor* color);
  //! Sets every remembered colour back.
  void Restore();
  //! Forgets the remembered colours: neither Restore nor the destructor changes colours afterwards.
  void ClearRestore();

 private:
  TempModifyBlackWhiteColor* m_pImp;
};
