// KvDataArchiveFiler: a record filer (filer type 12, version 11) whose reads and writes go straight
// to a data archive, so that any object's dwgOutFields and dwgInFields can file into a byte stream.
// Object ids and addresses are written as whole 64-bit values: a stream holding them can only be
// read back by the process that wrote it.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KvDataArchiveBase;

class KVARX52_API KvDataArchiveFiler : public KcDbDwgFiler {
  KCRX_DECLARE_MEMBERS(KvDataArchiveFiler);

 public:
  //! Over `archive` (not owned; may be null: then every read fails with zero and writes are dropped).
  //! A read the archive cannot satisfy (too few bytes left) answers eInvalidInput with a zero value
  //! and leaves the archive's position where it was.
  explicit KvDataArchiveFiler(KvDataArchiveBase* archive);
  ~KvDataArchiveFiler() override;

  KvDataArchiveBase* archive() const { return m_pArchive; }

  Kcad::ErrorStatus readVector3d(KcGeVector3d* value) override;
  Kcad::ErrorStatus writeVector3d(const KcGeVector3d& value) override;
  Kcad::ErrorStatus readVector2d(KcGeVector2d* value) override;
  Kcad::ErrorStatus writeVector2d(const KcGeVector2d& value) override;
  Kcad::ErrorStatus readPoint3d(KcGePoint3d* value) override;
  Kcad::ErrorStatus writePoint3d(const KcGePoint3d& value) override;
  //! 32 bits in the stream.
  Kcad::ErrorStatus readInt(int* value) override;
  Kcad::ErrorStatus writeInt(int value) override;
  Kcad::ErrorStatus readLong(std::int32_t* value) override;
  Kcad::ErrorStatus writeLong(std::int32_t value) override;
  //! The id's whole value.
  Kcad::ErrorStatus readObjectId(KcDbObjectId* value) override;
  Kcad::ErrorStatus writeObjectId(const KcDbObjectId& value) override;
  Kcad::ErrorStatus readHardOwnershipId(KcDbHardOwnershipId* value) override;
  Kcad::ErrorStatus writeHardOwnershipId(const KcDbHardOwnershipId& value) override;
  Kcad::ErrorStatus readSoftOwnershipId(KcDbSoftOwnershipId* value) override;
  Kcad::ErrorStatus writeSoftOwnershipId(const KcDbSoftOwnershipId& value) override;
  Kcad::ErrorStatus readHardPointerId(KcDbHardPointerId* value) override;
  Kcad::ErrorStatus writeHardPointerId(const KcDbHardPointerId& value) override;
  Kcad::ErrorStatus readSoftPointerId(KcDbSoftPointerId* value) override;
  Kcad::ErrorStatus writeSoftPointerId(const KcDbSoftPointerId& value) override;
  //! The colour's packed 32-bit value.
  Kcad::ErrorStatus readColor(KcCmColor* value) override;
  Kcad::ErrorStatus writeColor(const KcCmColor& value) override;
  Kcad::ErrorStatus readDouble(double* value) override;
  Kcad::ErrorStatus writeDouble(double value) override;
  //! Into one process-wide string of the filer code, valid until the next such read.
  Kcad::ErrorStatus readString(const XCHAR*& value) override;
  //! A new copy the caller frees with Kv::kcutDelString.
  Kcad::ErrorStatus readString(XCHAR** value) override;
  Kcad::ErrorStatus writeString(const XCHAR* value) override;
  Kcad::ErrorStatus readScale3d(KcGeScale3d* value) override;
  Kcad::ErrorStatus writeScale3d(const KcGeScale3d& value) override;
  Kcad::ErrorStatus readPoint2d(KcGePoint2d* value) override;
  Kcad::ErrorStatus writePoint2d(const KcGePoint2d& value) override;
  Kcad::ErrorStatus readInt32(std::int32_t* value) override;
  Kcad::ErrorStatus writeInt32(std::int32_t value) override;
  Kcad::ErrorStatus readInt16(std::int16_t* value) override;
  Kcad::ErrorStatus writeInt16(std::int16_t value) override;
  Kcad::ErrorStatus readUInt32(std::uint32_t* value) override;
  Kcad::ErrorStatus writeUInt32(std::uint32_t value) override;
  Kcad::ErrorStatus readUInt16(std::uint16_t* value) override;
  Kcad::ErrorStatus writeUInt16(std::uint16_t value) override;
  Kcad::ErrorStatus readUInt8(std::uint8_t* value) override;
  Kcad::ErrorStatus writeUInt8(std::uint8_t value) override;
  //! A 32-bit 1 or 0; any value but 0 reads as true.
  Kcad::ErrorStatus readBoolean(bool* value) override;
  Kcad::ErrorStatus writeBoolean(bool value) override;
  Kcad::ErrorStatus readBool(bool* value) override;
  Kcad::ErrorStatus writeBool(bool value) override;
  Kcad::ErrorStatus readBChunk(vds_binary* value) override;
  Kcad::ErrorStatus writeBChunk(const vds_binary& value) override;

  //! A pointer as a 64-bit value.
  virtual Kcad::ErrorStatus readAddress(void** value);
  virtual Kcad::ErrorStatus writeAddress(const void* value);
  //! The archive's end test (true without archive).
  virtual bool isEnd() const;
  //! How many reads have succeeded so far; every successful read consumes at least one byte, so a
  //! list reader that sees this number stand still has reached what the archive holds.
  std::int64_t goodReads() const { return m_nGoodReads; }

 private:
  //! eOk (counting the read) or eInvalidInput.
  Kcad::ErrorStatus noteRead(bool ok);

  KvDataArchiveBase* m_pArchive;
  std::int64_t m_nGoodReads = 0;
};
