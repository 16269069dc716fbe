// KcDbLayerTableRecordImp: the properties of a layer (switches, colour, lineweight, linetype, plot
// data, brightness, own extended data) and the display block that the graphics traits read live.
#pragma once

#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "base/UseMemPoolBaseObject.h"

#include "afx/core/afx.h"

#include <cstdint>

class KcDbLayerTableRecord;

//! The fields the graphics traits keep pointers to, so that a change shows without reopening.
struct KvLayerDisplayBlock {
  //! The colour bytes in the display kernel's order (red in the low byte, as the graph properties
  //! that point here read them); fourth byte 255.
  std::uint32_t m_nColor = 0xFFFFFFFFu;
  std::int32_t m_nLineWeight = 0;        //!< the lineweight, 0 for the by-layer/block/default values
  std::int32_t m_nOn = 1;                //!< 1 while the layer is not off
  std::uint8_t m_nBrightComplement = 0;  //!< 255 - brightness
  std::uint8_t m_nRedisplay = 0;         //!< frozen, off, colour or lineweight changed since close
};

class KVARX52_API KcDbLayerTableRecordImp : public UseMemPoolBaseObject {
 public:
  //! The bits of the flag word.
  enum : std::uint32_t { kFrozen = 0x1, kOff = 0x2, kLocked = 0x4 };
  //! The lowest brightness a layer takes.
  enum : std::uint8_t { kMinBright = 110 };

  explicit KcDbLayerTableRecordImp(KcDbLayerTableRecord* owner);
  //! Frees the extended-data chains.
  ~KcDbLayerTableRecordImp() override;
  KcDbLayerTableRecordImp(const KcDbLayerTableRecordImp&) = delete;
  KcDbLayerTableRecordImp& operator=(const KcDbLayerTableRecordImp&) = delete;

  KcDbLayerTableRecord* owner() const { return m_pOwner; }
  std::uint32_t flags() const { return m_nFlags; }
  bool isFrozen() const { return (m_nFlags & kFrozen) != 0; }
  bool isOff() const { return (m_nFlags & kOff) != 0; }
  bool isLocked() const { return (m_nFlags & kLocked) != 0; }
  void setIsFrozen(bool frozen);
  void setIsOff(bool off);
  void setIsLocked(bool locked);
  const KcCmColor& color() const { return m_color; }
  //! A by-layer or by-block colour becomes true-colour white.
  void setColor(const KcCmColor& color);
  std::int32_t lineWeight() const { return m_nLineWeight; }
  void setLineWeight(std::int32_t weight);
  KcDbObjectId linetype() const { return m_linetypeId; }
  void setLinetype(const KcDbObjectId& id) { m_linetypeId = id; }
  std::uint8_t bright() const { return static_cast<std::uint8_t>(~m_display.m_nBrightComplement); }
  //! A value below 110 is stored as 110.
  void setBright(std::uint8_t bright);
  bool VPDFLT() const { return m_bVPDFLT; }
  void setVPDFLT(bool on) { m_bVPDFLT = on; }
  bool isPlottable() const { return m_bPlottable; }
  void setIsPlottable(bool on) { m_bPlottable = on; }
  const CString& plotStyleName() const { return m_plotStyleName; }
  void setPlotStyleName(PCXSTR name) { m_plotStyleName = name ? name : u""; }
  const CString& description() const { return m_description; }
  void setDescription(PCXSTR text) { m_description = text ? text : u""; }
  bool isHidden() const { return m_bHidden; }
  void setIsHidden(bool on) { m_bHidden = on; }
  bool isReconciled() const { return m_bReconciled; }
  void setIsReconciled(bool on) { m_bReconciled = on; }

  //! 3 unless the chain begins with a named 1001 item; otherwise each application's piece
  //! replaces its data, and a piece of only the 1001 item removes it. 0.
  Kcad::ErrorStatus setXData(const resbuf* chain);
  //! A new copy of the application's chain (null when it has none); for a null or empty name the
  //! chains of all applications in name order. The caller frees it with Kv::kcutRelRb.
  resbuf* xData(PCXSTR appName) const;
  KcDbXDataMap& xDataStore() { return m_xdata; }
  //! Frees every chain and empties the store.
  void clearXData();

  KvLayerDisplayBlock* displayBlock() { return &m_display; }
  bool needsRedisplay() const { return m_display.m_nRedisplay != 0; }
  void clearRedisplay() { m_display.m_nRedisplay = 0; }

 private:
  KcDbLayerTableRecord* m_pOwner;
  std::uint32_t m_nFlags = 0;
  KcCmColor m_color;
  std::int32_t m_nLineWeight = 0;
  KcDbObjectId m_linetypeId;
  KvLayerDisplayBlock m_display;
  bool m_bVPDFLT = false;
  bool m_bPlottable = true;
  CString m_plotStyleName;
  CString m_description;
  bool m_bHidden = false;
  bool m_bReconciled = false;
  KcDbXDataMap m_xdata;  //!< upper-cased application name -> chain beginning with its 1001 item
};
