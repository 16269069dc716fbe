// KcDbLayoutImp: what a layout adds to its page setup: its name, tab position, the block table
// record that holds its entities, its limits, extents and insertion base, and the viewport record
// that shows it.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afx.h"

#include <cstdint>

class KcDbDwgFiler;
class KcDbLayout;

class KVARX52_API KcDbLayoutImp : public UseMemPoolBaseObject {
 public:
  explicit KcDbLayoutImp(KcDbLayout* owner) : m_pOwner(owner) {}
  ~KcDbLayoutImp() override;
  KcDbLayoutImp(const KcDbLayoutImp&) = delete;
  KcDbLayoutImp& operator=(const KcDbLayoutImp&) = delete;

  //! True for the name "Model" in any letter case and for "模型" exactly.
  static bool IsModelSpaceName(const XCHAR* name);

  CString getLayoutName() const { return m_layoutName; }
  //! The owning layout's id.
  KcDbObjectId GeLayoutId() const;
  bool IsModelSpace() const { return IsModelSpaceName(m_layoutName); }

  //! The layout's viewport record, made on first demand: a viewport table record in the layout's
  //! database that no table owns. Null outside a database or when the record cannot be added.
  KcDbObjectId activeViewportId();
  //! Makes the layout's viewport record again (undo recording and view-record close events off);
  //! the null id when the layout is not in a database or the add fails.
  KcDbObjectId CreateDefOneViewport();
  //! The active viewport of the layout behind `layoutId` (made on demand); null for a null id or an
  //! id whose object is no layout.
  static KcDbObjectId GetActiveViewportId(const KcDbObjectId& layoutId);

  //! The layout's own items (only the file filer carries them).
  void dwgOutFields(KcDbDwgFiler* filer) const;
  void dwgInFields(KcDbDwgFiler* filer);

  KcDbObjectId m_blockTableRecordId;
  CString m_layoutName;
  std::int32_t m_nTabOrder = 0;
  bool m_bTabSelected = false;
  bool m_bAnnoAllVisible = false;
  KcGePoint2d m_limMin;
  KcGePoint2d m_limMax;
  KcGePoint3d m_extMin;
  KcGePoint3d m_extMax;
  KcGePoint3d m_insBase;
  bool m_bLimCheck = false;
  bool m_bPsLtScale = false;

 private:
  KcDbLayout* m_pOwner;
  KcDbObjectId m_activeViewportId;
};
