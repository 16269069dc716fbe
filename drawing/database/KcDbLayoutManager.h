// KcDbLayoutManager: switches the current layout of one database, by name or by id, and announces
// the switch as the header-variable change "CLAYOUTNAME".
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

#include "afx/core/afx.h"

class KcDbDatabase;
class KcDbLayoutManagerImp;

class KVARX52_API KcDbLayoutManager : public UseMemPoolBaseObject {
 public:
  KcDbLayoutManager();
  ~KcDbLayoutManager() override;
  KcDbLayoutManager(const KcDbLayoutManager&) = delete;
  KcDbLayoutManager& operator=(const KcDbLayoutManager&) = delete;

  KcDbLayoutManagerImp* GetImp() const { return m_pImp; }
  void setDatabase(KcDbDatabase* database);
  KcDbDatabase* database() const;

  //! Stores `id` as the current layout between the will-change and changed events of
  //! "CLAYOUTNAME"; the id is not tested. 3 without a database.
  Kcad::ErrorStatus setCurrentLayoutId(const KcDbObjectId& id);
  //! The current layout id; null without a database.
  KcDbObjectId currentLayoutId() const;
  //! The layout named `name` in the layout dictionary becomes current: 291 when the dictionary does
  //! not open, 3 when it has no such entry (nothing is announced then).
  Kcad::ErrorStatus setCurrentLayout(const XCHAR* name);

 private:
  KcDbLayoutManagerImp* m_pImp;
};

class KVARX52_API KcDbLayoutManagerImp : public UseMemPoolBaseObject {
 public:
  KcDbLayoutManagerImp() = default;
  ~KcDbLayoutManagerImp() override;
  KcDbLayoutManagerImp(const KcDbLayoutManagerImp&) = delete;
  KcDbLayoutManagerImp& operator=(const KcDbLayoutManagerImp&) = delete;

  KcDbDatabase* m_pDatabase = nullptr;
};
