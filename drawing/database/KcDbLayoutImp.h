// KcDbLayoutImp: what a layout adds to its page setup: its name, tab position, the block table
// record that holds its entities, its limits, extents and insertion base, and its display component
// (viewport record, paper sheet and custom background).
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
class KvLayoutViewportComponent;

//! The paper sheet of a layout worked out from its plot settings, in drawing units.
struct KVARX52_API KvLayoutSheet {
  KcGePoint3d origin;
  double width = 0.0;
  double height = 0.0;
  double left = 0.0;
  double right = 0.0;
  double top = 0.0;
  double bottom = 0.0;
};

class KVARX52_API KcDbLayoutImp : public UseMemPoolBaseObject {
 public:
  explicit KcDbLayoutImp(KcDbLayout* owner) : m_pOwner(owner) {}
  KcDbLayout* owner() const { return m_pOwner; }
  ~KcDbLayoutImp() override;
  KcDbLayoutImp(const KcDbLayoutImp&) = delete;
  KcDbLayoutImp& operator=(const KcDbLayoutImp&) = delete;

  //! True for the name "Model" in any letter case and for "模型" exactly.
  static bool IsModelSpaceName(const XCHAR* name);

  //! The layout this record belongs to.
  KcDbLayout* GetOwner() const { return m_pOwner; }
  CString getLayoutName() const { return m_layoutName; }
  //! The owning layout's id.
  KcDbObjectId GeLayoutId() const;
  bool IsModelSpace() const { return IsModelSpaceName(m_layoutName); }
  bool getLIMCHECK() const { return m_bLimCheck; }
  void setLIMCHECK(bool on) { m_bLimCheck = on; }

  //! The viewport record of the layout's display component (the display is made on first demand);
  //! null outside a database or when the record cannot be added.
  KcDbObjectId activeViewportId();
  //! Makes the layout's display component again: a viewport record, a paper sheet and (outside a
  //! background database) a custom background, all in the database without an owning table, with
  //! undo recording and view-record close events off. Null when the layout is not in a database or
  //! the viewport record cannot be added; the other two are simply missing when they cannot be.
  KvLayoutViewportComponent* CreateDefOneViewport();
  //! The display component, made on first demand (a request that arrives while one is being made
  //! gets what there is).
  KvLayoutViewportComponent* GetViewprotComponent();
  //! The display component of the layout behind `layoutId`; null for a null id or no layout.
  static KvLayoutViewportComponent* GetViewprotComponent(const KcDbObjectId& layoutId);
  //! The active viewport of the layout behind `layoutId` (made on demand); null for a null id or an
  //! id whose object is no layout.
  static KcDbObjectId GetActiveViewportId(const KcDbObjectId& layoutId);
  //! Places the paper sheet from the layout's plot settings (paper size and margins turned by the
  //! plot rotation, scaled to drawing units, the printable area's corner at the plot window's).
  //! Nothing when the layout has no sheet or it does not open.
  void updatePlot();
  //! The sheet that the plot settings of `layout` describe.
  //! `windowMin` (may be null) takes the place of the plot window's lower-left corner.
  static KvLayoutSheet sheetFromPlotSettings(const KcDbLayout* layout, const KcGePoint3d* windowMin = nullptr);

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
  KvLayoutViewportComponent* m_pViewportComponent = nullptr;
};
