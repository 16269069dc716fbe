// KcDbDwgFiler: the record filer through which database objects file their fields out
// (dwgOutFields) and back in (dwgInFields). What is written is kept as an in-memory record of
// typed items (KcDbDwgFilerImp), read back in the same order. Reads never fail: an item that is
// missing or of another type reads as the default value and leaves the cursor in place.
#pragma once

#include "drawing/database/KcDbFilerType.h"
#include "drawing/database/KcDbXDataMap.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeScale3d.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>

class KcDbDwgFilerImp;
class KcDbObject;

class KVARX52_API KcDbDwgFiler : public KcRxObject {
  KCRX_DECLARE_MEMBERS(KcDbDwgFiler);

 public:
  //! Filer type 0, version 11.
  KcDbDwgFiler();
  KcDbDwgFiler(KcDb::FilerType type, KcDb::KcDbKvEntityVersion version);
  //! Releases the record.
  ~KcDbDwgFiler() override;
  KcDbDwgFiler(const KcDbDwgFiler&) = delete;
  KcDbDwgFiler& operator=(const KcDbDwgFiler&) = delete;

  virtual KcDb::FilerType filerType() const;
  virtual KcDb::KcDbKvEntityVersion getEntityVersion() const;
  //! Always 0.
  virtual Kcad::ErrorStatus filerStatus() const;
  //! Moves the cursor: whence 0 from the start, 1 from the cursor, 2 from the end; any other
  //! whence rewinds. Clamped to the record.
  virtual Kcad::ErrorStatus seek(std::int32_t offset, int whence);
  //! Items in the whole record, wherever the cursor stands.
  virtual std::int32_t tell() const;

  virtual Kcad::ErrorStatus readVector3d(KcGeVector3d* value);
  virtual Kcad::ErrorStatus writeVector3d(const KcGeVector3d& value);
  virtual Kcad::ErrorStatus readVector2d(KcGeVector2d* value);
  virtual Kcad::ErrorStatus writeVector2d(const KcGeVector2d& value);
  virtual Kcad::ErrorStatus readPoint3d(KcGePoint3d* value);
  virtual Kcad::ErrorStatus writePoint3d(const KcGePoint3d& value);
  //! The 16-bit item, sign-extended.
  virtual Kcad::ErrorStatus readInt(int* value);
  //! Keeps the low 16 bits.
  virtual Kcad::ErrorStatus writeInt(int value);
  virtual Kcad::ErrorStatus readLong(std::int32_t* value);
  virtual Kcad::ErrorStatus writeLong(std::int32_t value);
  virtual Kcad::ErrorStatus readObjectId(KcDbObjectId* value);
  virtual Kcad::ErrorStatus writeObjectId(const KcDbObjectId& value);
  virtual Kcad::ErrorStatus readHardOwnershipId(KcDbHardOwnershipId* value);
  virtual Kcad::ErrorStatus writeHardOwnershipId(const KcDbHardOwnershipId& value);
  virtual Kcad::ErrorStatus readSoftOwnershipId(KcDbSoftOwnershipId* value);
  virtual Kcad::ErrorStatus writeSoftOwnershipId(const KcDbSoftOwnershipId& value);
  virtual Kcad::ErrorStatus readHardPointerId(KcDbHardPointerId* value);
  virtual Kcad::ErrorStatus writeHardPointerId(const KcDbHardPointerId& value);
  virtual Kcad::ErrorStatus readSoftPointerId(KcDbSoftPointerId* value);
  virtual Kcad::ErrorStatus writeSoftPointerId(const KcDbSoftPointerId& value);
  //! A missing colour reads as true colour white (method 3, red, green and blue 255).
  virtual Kcad::ErrorStatus readColor(KcCmColor* value);
  virtual Kcad::ErrorStatus writeColor(const KcCmColor& value);
  virtual Kcad::ErrorStatus readDouble(double* value);
  virtual Kcad::ErrorStatus writeDouble(double value);
  //! The item's own string, valid while the filer lives; `value` stays untouched when missing.
  virtual Kcad::ErrorStatus readString(const XCHAR*& value);
  //! A new copy the caller frees with Kv::kcutDelString; a new empty string when missing.
  virtual Kcad::ErrorStatus readString(XCHAR** value);
  //! A null string is written as the empty string.
  virtual Kcad::ErrorStatus writeString(const XCHAR* value);
  virtual Kcad::ErrorStatus readScale3d(KcGeScale3d* value);
  virtual Kcad::ErrorStatus writeScale3d(const KcGeScale3d& value);
  virtual Kcad::ErrorStatus readPoint2d(KcGePoint2d* value);
  virtual Kcad::ErrorStatus writePoint2d(const KcGePoint2d& value);
  virtual Kcad::ErrorStatus readInt32(std::int32_t* value);
  virtual Kcad::ErrorStatus writeInt32(std::int32_t value);
  virtual Kcad::ErrorStatus readInt16(std::int16_t* value);
  virtual Kcad::ErrorStatus writeInt16(std::int16_t value);
  virtual Kcad::ErrorStatus readUInt32(std::uint32_t* value);
  virtual Kcad::ErrorStatus writeUInt32(std::uint32_t value);
  virtual Kcad::ErrorStatus readUInt16(std::uint16_t* value);
  virtual Kcad::ErrorStatus writeUInt16(std::uint16_t value);
  //! The low byte of the 16-bit item.
  virtual Kcad::ErrorStatus readUInt8(std::uint8_t* value);
  virtual Kcad::ErrorStatus writeUInt8(std::uint8_t value);
  virtual Kcad::ErrorStatus readBoolean(bool* value);
  virtual Kcad::ErrorStatus writeBoolean(bool value);
  virtual Kcad::ErrorStatus readBool(bool* value);
  virtual Kcad::ErrorStatus writeBool(bool value);
  //! A new copy of the bytes (malloc) the caller frees; length 0 and null when missing.
  virtual Kcad::ErrorStatus readBChunk(vds_binary* value);
  //! Bytes are copied; a length below 1 or null bytes are written as an empty chunk.
  virtual Kcad::ErrorStatus writeBChunk(const vds_binary& value);

  // The operation for each argument type.
  Kcad::ErrorStatus readItem(KcGeVector3d* value) { return readVector3d(value); }
  Kcad::ErrorStatus writeItem(const KcGeVector3d& value) { return writeVector3d(value); }
  Kcad::ErrorStatus readItem(KcGeVector2d* value) { return readVector2d(value); }
  Kcad::ErrorStatus writeItem(const KcGeVector2d& value) { return writeVector2d(value); }
  Kcad::ErrorStatus readItem(KcGePoint3d* value) { return readPoint3d(value); }
  Kcad::ErrorStatus writeItem(const KcGePoint3d& value) { return writePoint3d(value); }
  Kcad::ErrorStatus readItem(KcGePoint2d* value) { return readPoint2d(value); }
  Kcad::ErrorStatus writeItem(const KcGePoint2d& value) { return writePoint2d(value); }
  Kcad::ErrorStatus readItem(KcGeScale3d* value) { return readScale3d(value); }
  Kcad::ErrorStatus writeItem(const KcGeScale3d& value) { return writeScale3d(value); }
  Kcad::ErrorStatus readItem(bool* value) { return readBool(value); }
  Kcad::ErrorStatus writeItem(bool value) { return writeBool(value); }
  Kcad::ErrorStatus readItem(std::int16_t* value) { return readInt16(value); }
  Kcad::ErrorStatus writeItem(std::int16_t value) { return writeInt16(value); }
  //! An int is the 16-bit item; 32-bit values go through readLong and writeLong.
  Kcad::ErrorStatus readItem(int* value) { return readInt(value); }
  Kcad::ErrorStatus writeItem(int value) { return writeInt(value); }
  //! `long` is the 32-bit Windows long of the record (readLong / writeLong); natively, where long has
  //! 64 bits, the value written is its low 32 bits and the value read is sign-extended.
  Kcad::ErrorStatus readItem(long* value) {
    std::int32_t word = 0;
    const Kcad::ErrorStatus status = readLong(&word);
    if (value) {
      *value = word;
    }
    return status;
  }
  Kcad::ErrorStatus writeItem(long value) { return writeLong(static_cast<std::int32_t>(value)); }
  Kcad::ErrorStatus readItem(KcDbObjectId* value) { return readObjectId(value); }
  Kcad::ErrorStatus writeItem(const KcDbObjectId& value) { return writeObjectId(value); }
  Kcad::ErrorStatus readItem(KcDbHardOwnershipId* value) { return readHardOwnershipId(value); }
  Kcad::ErrorStatus writeItem(const KcDbHardOwnershipId& value) { return writeHardOwnershipId(value); }
  Kcad::ErrorStatus readItem(KcDbSoftOwnershipId* value) { return readSoftOwnershipId(value); }
  Kcad::ErrorStatus writeItem(const KcDbSoftOwnershipId& value) { return writeSoftOwnershipId(value); }
  Kcad::ErrorStatus readItem(KcDbHardPointerId* value) { return readHardPointerId(value); }
  Kcad::ErrorStatus writeItem(const KcDbHardPointerId& value) { return writeHardPointerId(value); }
  Kcad::ErrorStatus readItem(KcDbSoftPointerId* value) { return readSoftPointerId(value); }
  Kcad::ErrorStatus writeItem(const KcDbSoftPointerId& value) { return writeSoftPointerId(value); }
  Kcad::ErrorStatus readItem(KcCmColor* value) { return readColor(value); }
  Kcad::ErrorStatus writeItem(const KcCmColor& value) { return writeColor(value); }
  Kcad::ErrorStatus readItem(double* value) { return readDouble(value); }
  Kcad::ErrorStatus writeItem(double value) { return writeDouble(value); }
  Kcad::ErrorStatus readItem(XCHAR** value) { return readString(value); }
  Kcad::ErrorStatus writeItem(const XCHAR* value) { return writeString(value); }

  //! A pointer to a live object, not owned, passed between the halves of an operation.
  Kcad::ErrorStatus writeTempObject(void* object);
  //! Null when missing.
  Kcad::ErrorStatus readTempObject(void** object);

  //! The object being filled by a reader, when the reading code needs it (not owned).
  KcDbObject* getCurrentObject() const;
  void setCurrentObject(KcDbObject* object);

  //! The value class of a group code in the portable extended-data block: 10 reference, 11 text,
  //! 12 point, 13 real, 14 16-bit, 15 32-bit, 16 id item, 17 binary, 0 anything else. Only 11 to
  //! 15 and 17 carry a value.
  static std::uint8_t DXFToType(int groupCode);

  //! The portable extended-data block, written through the virtual slots.
  void writeXdataTempToFile(const KcDbXDataMap& xdata);
  //! Reads that block into `xdata` (not emptied first). Counts are trusted only as far as the
  //! record has items left; a name already present keeps its chain.
  void readXdataTempToFile(KcDbXDataMap& xdata);

  //! The record.
  KcDbDwgFilerImp* imp() const { return m_pImp; }

 private:
  KcDbDwgFilerImp* m_pImp;
};
