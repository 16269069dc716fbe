// Plot settings and layouts: the parts the database core needs (names, blocks, tab order). The plot
// fields and the layout manager build on these classes.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbObject.h"

class KVKITDB_API OdDbPlotSettings : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbPlotSettings)
  KIT_RX_DECLARE_CREATE(OdDbPlotSettings)

 public:
  ~OdDbPlotSettings() override;
  const OdString& getPlotSettingsName() const noexcept { return m_plotSettingsName; }
  void setPlotSettingsName(const OdString& name) { m_plotSettingsName = name; }
  //! True for the settings of model space.
  bool modelType() const noexcept { return m_modelType; }
  void setModelType(bool modelType) noexcept { m_modelType = modelType; }

 protected:
  OdDbPlotSettings();

 private:
  OdString m_plotSettingsName;
  bool m_modelType = false;
};

class KVKITDB_API OdDbLayout : public OdDbPlotSettings {
  KIT_RX_DECLARE_MEMBERS(OdDbLayout)
  KIT_RX_DECLARE_CREATE(OdDbLayout)

 public:
  ~OdDbLayout() override;

  const OdString& getLayoutName() const noexcept { return m_name; }
  //! Refuses with OdError(eInvalidLayoutName) ("Invalid Layout name"): empty, longer than 255
  //! characters, any of < > / \ " : ; ? * | = `, "Model" for a paper layout, a name another layout of
  //! the database has.
  void setLayoutName(const OdString& name);
  //! Stores without checks (the group-chain path and readers).
  void setLayoutNameUnchecked(const OdString& name) { m_name = name; }
  OdDbObjectId getBlockTableRecordId() const noexcept { return m_blockId; }
  void setBlockTableRecordId(OdDbObjectId id) noexcept { m_blockId = id; }
  int getTabOrder() const noexcept { return m_tabOrder; }
  void setTabOrder(int order) noexcept { m_tabOrder = order; }

 protected:
  OdDbLayout();

 private:
  OdString m_name;
  OdDbObjectId m_blockId;
  int m_tabOrder = 0;
};

using OdDbPlotSettingsPtr = OdSmartPtr<OdDbPlotSettings>;
using OdDbLayoutPtr = OdSmartPtr<OdDbLayout>;

//! The layout-name rule of setLayoutName without the database part (true when the text may be a name).
KVKITDB_API bool odDbIsValidLayoutNameText(const OdString& name);
