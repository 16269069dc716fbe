// KvStampEntity: an image or block stamp. An image stamp holds its picture file's bytes as hexadecimal
// text in chunks of 256 characters and shows the picture centred on its position, each pixel the
// scale's x factor wide, turned by the rotation; a block stamp shows its block through a temporary
// block reference at the position with the scale and rotation. With neither it shows nothing.
//
// The record, after the common entity record (left out for the custom-entity filer), begins with its
// version (2): position, block (hard pointer), scale, rotation, chunk count, then the chunks (not for
// the custom-entity filer; version 1 records have none). Through DWG the picture travels in the
// extension dictionary's xrecord "StampImageData" (one string item per chunk), from which the first
// drawing restores the chunks.
//
// The picture is decoded once per change of the chunks: the bytes go to a temporary file of the
// control's that the stamp keeps (and removes when the chunks change or the stamp goes), which extents
// queries read; the first drawing loads the file for the display and later drawings show that loaded
// picture without reading the file again.
#pragma once

#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeScale3d.h"

#include <cstdint>
#include <memory>
#include <vector>

struct resbuf;

class KvStampEntity : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KvStampEntity);

  static constexpr std::int16_t kRecordVersion = 2;
  static constexpr int kChunkLength = 256;

  KvStampEntity();
  ~KvStampEntity() override;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! One grip: the position.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! Moves the position, whatever grip is named.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! A block stamp: its block reference's extents. Otherwise the unrotated picture's box (halves of the
  //! pixel size truncated), collapsed to the position when the picture cannot be read.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  //! A block reference for a block stamp, else an invisible point at the position.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  //! The position for the insertion mode.
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   const KcGeMatrix3d& view, KcArray<KcGePoint3d>& points,
                                   KcArray<int>& geomIds) const override;
  virtual Kcad::ErrorStatus setBlockId(const KcDbObjectId& id);

  KcGePoint3d position() const;
  Kcad::ErrorStatus setPosition(const KcGePoint3d& point);
  KcDbObjectId blockId() const;
  KcGeScale3d scale() const;
  Kcad::ErrorStatus setScale(const KcGeScale3d& scale);
  double rotation() const;
  Kcad::ErrorStatus setRotation(double rotation);
  const std::vector<CString>& imageData() const;
  //! Replaces the chunks (callers assert write first); the decoded picture goes with the old ones.
  void setImageData(const std::vector<CString>& chunks);

  //! The chunks of the "StampImageData" record of the stamp's extension dictionary (empty when any
  //! piece is missing).
  std::vector<CString> recordChunks() const;

 private:
  struct Picture;
  //! The decoded picture of the chunks (made on first use after a change); null when they do not
  //! decode.
  const Picture* picture() const;
  //! The stamp's block reference (in no drawing) as the stamp shows it.
  std::unique_ptr<KcDbEntity> makeReference() const;

  KcGePoint3d m_position;
  KcDbHardPointerId m_blockId;
  KcGeScale3d m_scale{1.0, 1.0, 1.0};
  double m_rotation = 0.0;
  std::vector<CString> m_imageData;
  mutable std::shared_ptr<Picture> m_picture;
};

//! Registers the class ("KvStampEntity" under "KcDbEntity", DXF name "StampEntity", application
//! "TarvoObj StampEntity Custom Entity") when the class dictionary does not know it; the class.
KcRxClass* RegisterKvStampEntityClass();

//! Stores `chain` as the data of the "StampImageData" record of the entity's extension dictionary (both
//! made when missing). False for a null chain or when a step fails; an old record is then unchanged.
bool saveStampImageData(const KcDbObjectId& id, const resbuf* chain);
