// The layer table and its records.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdCmColor.h"
#include "kit/OdDbSymbolTable.h"

class KVKITDB_API OdDbLayerTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE_MEMBERS(OdDbLayerTableRecord)
  KIT_RX_DECLARE_CREATE(OdDbLayerTableRecord)

 public:
  ~OdDbLayerTableRecord() override;

  bool isFrozen() const noexcept { return m_frozen; }
  void setIsFrozen(bool frozen) noexcept { m_frozen = frozen; }
  bool isOff() const noexcept { return m_off; }
  void setIsOff(bool off) noexcept { m_off = off; }
  bool isLocked() const noexcept { return m_locked; }
  void setIsLocked(bool locked) noexcept { m_locked = locked; }
  const OdCmColor& color() const noexcept { return m_color; }
  //! A layer needs a real colour: by layer and by block are stored as index 7.
  void setColor(const OdCmColor& color);
  OdDbObjectId linetypeObjectId() const noexcept { return m_linetype; }
  void setLinetypeObjectId(OdDbObjectId id) noexcept { m_linetype = id; }
  OdDb::LineWeight lineWeight() const noexcept { return m_lineWeight; }
  void setLineWeight(OdDb::LineWeight weight) noexcept { m_lineWeight = weight; }
  bool isPlottable() const noexcept { return m_plottable; }
  void setIsPlottable(bool plottable) noexcept { m_plottable = plottable; }
  //! Frozen in new viewports.
  bool VPDFLT() const noexcept { return m_vpdflt; }
  void setVPDFLT(bool frozen) noexcept { m_vpdflt = frozen; }
  const OdString& plotStyleName() const noexcept { return m_plotStyleName; }
  void setPlotStyleName(const OdString& name) { m_plotStyleName = name; }
  const OdString& description() const noexcept { return m_description; }
  void setDescription(const OdString& description) { m_description = description; }
  bool isHidden() const noexcept { return m_hidden; }
  void setIsHidden(bool hidden) noexcept { m_hidden = hidden; }
  const OdCmTransparency& transparency() const noexcept { return m_transparency; }
  void setTransparency(const OdCmTransparency& transparency) noexcept { m_transparency = transparency; }

 protected:
  OdDbLayerTableRecord();
  //! Layer "0" of its database.
  bool isProtected() const override;

 private:
  bool m_frozen = false;
  bool m_off = false;
  bool m_locked = false;
  bool m_plottable = true;
  bool m_vpdflt = false;
  bool m_hidden = false;
  OdCmColor m_color = OdCmColor::fromIndex(7);
  OdDbObjectId m_linetype;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLwDefault;
  OdString m_plotStyleName;
  OdString m_description;
  OdCmTransparency m_transparency;
};

class KVKITDB_API OdDbLayerTable : public OdDbSymbolTable {
  KIT_RX_DECLARE_MEMBERS(OdDbLayerTable)
  KIT_RX_DECLARE_CREATE(OdDbLayerTable)

 public:
  ~OdDbLayerTable() override;

 protected:
  OdDbLayerTable();
  OdRxClass* recordClass() const override;
};

using OdDbLayerTablePtr = OdSmartPtr<OdDbLayerTable>;
using OdDbLayerTableRecordPtr = OdSmartPtr<OdDbLayerTableRecord>;
