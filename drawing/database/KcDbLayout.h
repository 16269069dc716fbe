// KcDbLayout: one sheet of a drawing, the model sheet ("Model") or a paper sheet. It is a page setup
// (KcDbPlotSettings) with a name, a tab position, the block table record that holds its entities,
// limits and extents. Layouts live in the layout dictionary of their database.
#pragma once

#include "drawing/database/KcDbPlotSettings.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

class KcDbLayoutImp;

class KVARX52_API KcDbLayout : public KcDbPlotSettings {
 public:
  KCRX_DECLARE_MEMBERS(KcDbLayout);

  KcDbLayout();
  ~KcDbLayout() override;

  KcDbLayoutImp* GetLayoutImp() const { return m_pLayoutImp; }

  KcDbObjectId getBlockTableRecordId() const;
  //! Stores the id; a layout in a database also marks that block record as its sheet. 0.
  virtual Kcad::ErrorStatus setBlockTableRecordId(const KcDbObjectId& id);
  //! Enters the layout into the database's layout dictionary under its name with `blockTableRecord`
  //! as its sheet: 26 when the layout is in a database already, 3 for an empty name or an
  //! unreachable dictionary, else the dictionary's status.
  virtual Kcad::ErrorStatus addToLayoutDict(KcDbDatabase* database, KcDbObjectId blockTableRecord);
  //! Changes only the layout's own name (the dictionary key stays). 0.
  virtual Kcad::ErrorStatus setLayoutName(const XCHAR* name);
  virtual void setTabOrder(int order);
  //! Checks read mode only and records no modification.
  virtual void setTabSelected(bool selected);

  Kcad::ErrorStatus getLayoutName(const XCHAR*& name) const;
  const XCHAR* getLayoutConstName() const;
  int getTabOrder() const;
  bool getTabSelected() const;
  //! Always empty: the viewports of a sheet are not listed here.
  KcArray<KcDbObjectId> getViewportArray() const;
  bool annoAllVisible() const;
  //! Checks read mode only and records no modification. 0.
  Kcad::ErrorStatus setAnnoAllVisible(bool visible);
  const KcGePoint2d& getLIMMIN() const;
  const KcGePoint2d& getLIMMAX() const;
  const KcGePoint3d& getEXTMIN() const;
  const KcGePoint3d& getEXTMAX() const;
  const KcGePoint3d& getINSBASE() const;
  //! Checks read mode only and records no modification.
  void setLIMMIN(const KcGePoint2d& point);
  void setLIMMAX(const KcGePoint2d& point);
  void setEXTMIN(const KcGePoint3d& point);
  void setEXTMAX(const KcGePoint3d& point);
  void setINSBASE(const KcGePoint3d& point);
  bool getPSLTSCALE() const;
  void setPSLTSCALE(bool on);
  bool getLIMCHECK() const;
  void setLIMCHECK(bool on);
  //! True for the name "Model" in any letter case and for "模型".
  bool IsModelSpace() const;
  //! The layout's viewport record (made on first demand; the same id afterwards).
  KcDbObjectId activeViewportId();
  //! Places the paper sheet of a paper layout from its plot settings; nothing for the model layout.
  void updatePlot();

  //! The object fields, the page setup, then (file filer only) the layout's own items.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcDbLayoutImp* m_pLayoutImp;
};
