// KcDbLayerTableRecord: a layer: the colour, linetype and lineweight that entities take by layer,
// the switches that hide, freeze, lock or keep its entities from plotting, a plot style name, a
// description, a brightness and extended data of its own.
#pragma once

#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/Resbuf.h"

#include <cstdint>

class KcDbLayerTable;
class KcDbLayerTableRecordImp;

class KVARX52_API KcDbLayerTableRecord : public KcDbSymbolTableRecord {
 public:
  KCRX_DECLARE_MEMBERS(KcDbLayerTableRecord);
  using TableType = KcDbLayerTable;

  KcDbLayerTableRecord();
  ~KcDbLayerTableRecord() override;

  KcDbLayerTableRecordImp* GetLayerImp() const { return m_pLayerImp; }

  bool isFrozen() const;
  //! 0; a change marks the layer for redisplay at close.
  Kcad::ErrorStatus setIsFrozen(bool frozen);
  bool isOff() const;
  void setIsOff(bool off);
  bool isLocked() const;
  void setIsLocked(bool locked);
  KcCmColor color() const;
  //! A by-layer or by-block colour is stored as true-colour white.
  void setColor(const KcCmColor& color);
  std::int32_t lineWeight() const;
  Kcad::ErrorStatus setLineWeight(std::int32_t weight);
  //! As a record's deep clone, into the layer table (a missing linetype becomes "Continuous",
  //! no anonymous renaming), and the layer's linetype comes along into the linetype table.
  Kcad::ErrorStatus deepClone(KcDbObject* owner, KcDbObject*& clone, KcDbIdMapping& idMapping,
                              bool isPrimary = false) const override;
  KcDbObjectId linetypeObjectId() const;
  void setLinetypeObjectId(const KcDbObjectId& id);
  std::uint8_t bright() const;
  //! Values below 110 are stored as 110.
  void setBright(std::uint8_t bright);
  bool VPDFLT() const;
  void setVPDFLT(bool on);
  bool isPlottable() const;
  Kcad::ErrorStatus setIsPlottable(bool on);
  //! A new copy (Kv::kcutNewString) the caller frees with Kv::kcutDelString.
  XCHAR* plotStyleName() const;
  const XCHAR* plotStyleNameConst() const;
  void setPlotStyleName(const XCHAR* name);
  XCHAR* description() const;
  const XCHAR* descriptionConst() const;
  void setDescription(const XCHAR* text);
  bool isHidden() const;
  Kcad::ErrorStatus setIsHidden(bool on);
  bool isReconciled() const;
  Kcad::ErrorStatus setIsReconciled(bool on);

  //! The layer's own extended data: 3 unless the chain begins with a named 1001 item.
  Kcad::ErrorStatus setXData(const resbuf* chain);
  //! A copy of one application's chain, or of all of them for a null or empty name; the caller
  //! frees it with Kv::kcutRelRb.
  resbuf* xData(const XCHAR* appName = nullptr) const;

  //! Clears the redisplay mark.
  void objectClose(const KcDbObject* dbObj) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcDbLayerTableRecordImp* m_pLayerImp;
};
