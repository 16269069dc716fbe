// KcDbOle2Frame: an embedded or linked OLE object placed in the drawing: its compound-document bytes,
// its rectangle and the OLE bookkeeping values. The frame stores, copies and files them; it shows the
// object only when the host has switched OLE display on (Kv::SetEnableOleShow, off at start), because
// loading the bytes starts whatever server program they name.
#pragma once

#include "drawing/entities/KcDbEntity.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <utility>
#include <vector>

class COleClientItem;
class COleDocument;
class KcDbOle2FrameImp;

//! A rectangle in space as its four corners, first to fourth.
struct KcRectangle3d {
  KcGePoint3d corners[4];
};

//! Loads compound-document bytes into a new OLE client item of a new document, for the display
//! kernel to show (the kernel's unit owns the document from then on); false (nothing made) when the
//! bytes do not load. The library installs its loader when it is loaded on Windows (KvOleCntrItem);
//! natively there is none and frames are not shown.
typedef bool (*KvOleItemLoader)(const unsigned char* bytes, std::int32_t length, std::int32_t drawAspect,
                                COleDocument*& document, COleClientItem*& item);

class KVARX52_API KcDbOle2Frame : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbOle2Frame);

  enum Type : std::int32_t { kUnknown = 0, kLink = 1, kEmbedded = 2, kStatic = 3 };
  enum PlotQuality : std::int32_t { kMonochrome = 0, kLowGraphics = 1, kHighPhoto = 2 };
  //! The OLE draw aspects (content 1, thumbnail 2, icon 4, document print 8).
  enum DvAspect : std::int32_t { kContent = 1, kThumbnail = 2, kIcon = 4, kDocPrint = 8 };

  KcDbOle2Frame();
  ~KcDbOle2Frame() override;

  //! The loader used to show frames (null: frames are not shown); returns the previous one.
  static KvOleItemLoader SetOleItemLoader(KvOleItemLoader loader);

  std::int32_t unhandled_unknown0() const;
  std::uint8_t unhandled_unknown1() const;
  std::uint8_t unhandled_unknown2() const;
  void unhandled_setUnknown(std::int32_t value0, std::uint8_t value1, std::uint8_t value2);
  std::uint16_t unhandled_himetricWidth() const;
  std::uint16_t unhandled_himetricHeight() const;
  void unhandled_setHimetricSize(std::uint16_t width, std::uint16_t height);
  void position(KcRectangle3d& rectangle) const;
  void setPosition(const KcRectangle3d& rectangle);
  const XCHAR* getUserType() const;
  void setUserType(const XCHAR* type);
  Type getType() const;
  void setType(Type type);
  const XCHAR* getLinkName() const;
  void setLinkName(const XCHAR* name);
  const XCHAR* getLinkPath() const;
  void setLinkPath(const XCHAR* path);
  PlotQuality outputQuality() const;
  void setOutputQuality(PlotQuality quality);
  //! A new malloc copy of the bytes (the caller frees it) and its length; null and 0 without bytes.
  void getCompoundDocument(unsigned char** bytes, long* length) const;
  //! Keeps a copy of the bytes; a length of 0 leaves the frame without bytes.
  void setCompoundDocument(const unsigned char* bytes, long length);
  DvAspect drawAspect() const;
  void setDrawAspect(DvAspect aspect);
  bool monikerAssigned() const;
  void setMonikerAssigned(bool assigned);
  std::uint32_t itemId() const;
  void setItemId(std::uint32_t id);
  DvAspect adviseType() const;
  void setAdviseType(DvAspect aspect);

  //! One (pointer, length) pair referring to the frame's own bytes (not copied), in a new vector the
  //! caller deletes; null without bytes.
  std::vector<std::pair<unsigned char*, std::int32_t>>* GetInnerAryBinData() const;
  //! Frees the frame's bytes and adopts the first pair's (malloc) buffer, when there is one.
  void SetInnerAryBinData(std::vector<std::pair<unsigned char*, std::int32_t>>* data);

  //! Nothing unless OLE display is on, the frame has bytes and a loader makes an item of them.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcDbOle2FrameImp* m_pImp;
};
