// KcDbGroupImp: the data of a group (description, selectable, name, anonymous, the id set in id
// order) and its record.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

#include "afx/core/afxstr.h"

#include <set>

class KcDbDwgFiler;

using KcDbGroupIds = std::set<KcDbObjectId>;

class KVARX52_API KcDbGroupImp : public UseMemPoolBaseObject {
 public:
  KcDbGroupImp() = default;
  KcDbGroupImp(const XCHAR* name, bool selectable, bool anonymous)
      : m_selectable(selectable), m_name(name), m_anonymous(anonymous) {}
  ~KcDbGroupImp() override;
  KcDbGroupImp(const KcDbGroupImp&) = delete;
  KcDbGroupImp& operator=(const KcDbGroupImp&) = delete;

  //! Reads the group's part of a record; text fields that are missing keep their value, and the
  //! ids replace the set.
  virtual Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer);
  virtual Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const;

  CString m_description;
  bool m_selectable = true;
  CString m_name;
  bool m_anonymous = true;
  KcDbGroupIds m_ids;
};
