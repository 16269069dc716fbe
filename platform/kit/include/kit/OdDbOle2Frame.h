// [OLE2FRAME]: an embedded OLE object's frame and its data. Until the layout of the file's OLE data
// block is verified on samples, the whole block is kept as the compound document and the item fields
// keep their defaults, so a round trip is byte-exact.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbEntity.h"
#include "kit/OdStreamBuf.h"

struct OdRectangle3d {
  OdGePoint3d upLeft;
  OdGePoint3d upRight;
  OdGePoint3d lowLeft;
  OdGePoint3d lowRight;
};

class KVKITDB_API OdOleItemHandler {
 public:
  enum Type : int { kUnknown = 0, kLink = 1, kEmbedded = 2, kStatic = 3 };
  Type type() const noexcept { return m_compound.isEmpty() ? kUnknown : kEmbedded; }
  OdUInt32 getItemId() const noexcept { return m_itemId; }
  void setItemId(OdUInt32 id) noexcept { m_itemId = id; }
  OdUInt32 adviseType() const noexcept { return m_adviseType; }
  void setAdviseType(OdUInt32 type) noexcept { m_adviseType = type; }
  bool monikerAssigned() const noexcept { return m_moniker; }
  void setMonikerAssigned(bool assigned) noexcept { m_moniker = assigned; }
  OdUInt32 drawAspect() const noexcept { return m_drawAspect; }
  void setDrawAspect(OdUInt32 aspect) noexcept { m_drawAspect = aspect; }
  //! The compound document bytes (the whole OLE data block for now).
  const OdBinaryData& compoundDocument() const noexcept { return m_compound; }
  void setCompoundDocument(const OdBinaryData& data) { m_compound = data; }
  //! Writes the compound document at the stream's position.
  void getCompoundDocument(OdStreamBuf& stream) const;
  //! Reads `size` bytes from the stream's position as the new compound document. A size larger than
  //! what remains in the stream (or above kMaxCompoundDocumentSize) throws eFileAccessErr before
  //! anything is read; the old document and the stream position are then unchanged.
  void setCompoundDocument(OdUInt32 size, OdStreamBuf& stream);
  static constexpr OdUInt32 kMaxCompoundDocumentSize = 0x40000000u;  // 1 GiB

 private:
  OdUInt32 m_itemId = 0;
  OdUInt32 m_adviseType = 0;
  bool m_moniker = false;
  OdUInt32 m_drawAspect = 1;
  OdBinaryData m_compound;
};

class KVKITDB_API OdDbOle2Frame : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbOle2Frame)
  KIT_RX_DECLARE_CREATE(OdDbOle2Frame)

 public:
  ~OdDbOle2Frame() override;
  void position(OdRectangle3d& rectangle) const { rectangle = m_position; }
  void setPosition(const OdRectangle3d& rectangle);
  const OdString& userType() const noexcept { return m_userType; }
  void setUserType(const OdString& type) { m_userType = type; }
  OdUInt8 outputQuality() const noexcept { return m_quality; }
  void setOutputQuality(OdUInt8 quality) noexcept { m_quality = quality; }
  OdInt32 unhandled_himetricWidth() const noexcept { return m_himetricWidth; }
  OdInt32 unhandled_himetricHeight() const noexcept { return m_himetricHeight; }
  void unhandled_setHimetricSize(OdInt32 width, OdInt32 height) noexcept {
    m_himetricWidth = width;
    m_himetricHeight = height;
  }
  OdUInt32 unhandled_unknown0() const noexcept { return m_unknown[0]; }
  OdUInt32 unhandled_unknown1() const noexcept { return m_unknown[1]; }
  OdUInt32 unhandled_unknown2() const noexcept { return m_unknown[2]; }
  void unhandled_setUnknown(OdUInt32 u0, OdUInt32 u1, OdUInt32 u2) noexcept {
    m_unknown[0] = u0;
    m_unknown[1] = u1;
    m_unknown[2] = u2;
  }
  OdOleItemHandler* getItemHandler() noexcept { return &m_item; }
  const OdOleItemHandler* getItemHandler() const noexcept { return &m_item; }

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbOle2Frame();

 private:
  OdRectangle3d m_position;
  OdString m_userType;
  OdUInt8 m_quality = 0;
  OdInt32 m_himetricWidth = 0;
  OdInt32 m_himetricHeight = 0;
  OdUInt32 m_unknown[3] = {0, 0, 0};
  OdOleItemHandler m_item;
};

using OdDbOle2FramePtr = OdSmartPtr<OdDbOle2Frame>;
