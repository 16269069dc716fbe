// CKvDataMemBlockArchive: a data archive over a growable block of memory from the pooled allocator,
// either being written (storing) or read (loading).
#pragma once

#include "drawing/database/KvDataArchiveBase.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstddef>
#include <cstdint>

class KVARX52_API CKvDataMemBlockArchive : public KvDataArchiveBase {
 public:
  enum Mode : std::int32_t { kLoading = 0, kStoring = 1 };

  //! An empty storing archive that grows by at least `minimumGrowth` bytes.
  explicit CKvDataMemBlockArchive(std::int32_t minimumGrowth);
  //! A loading archive over a copy of `size` bytes (minimum growth 8). Without bytes, or when the
  //! copy cannot be made, it holds nothing.
  CKvDataMemBlockArchive(const void* bytes, std::size_t size);
  //! Returns the block to the pool.
  ~CKvDataMemBlockArchive() override;
  CKvDataMemBlockArchive(const CKvDataMemBlockArchive&) = delete;
  CKvDataMemBlockArchive& operator=(const CKvDataMemBlockArchive&) = delete;

  bool isEnd() const override;
  void writeLong(std::int32_t value) override;
  bool readLong(std::int32_t& value) override;
  void writeDouble(double value) override;
  bool readDouble(double& value) override;
  void writeInt(std::int32_t value) override;
  bool readInt(std::int32_t& value) override;
  void writeChar(char value) override;
  bool readChar(char& value) override;
  void writeShort(std::int16_t value) override;
  bool readShort(std::int16_t& value) override;
  void writeString(const XCHAR* value) override;
  bool readString(CString& value) override;
  void writeInt16(std::int16_t value) override;
  bool readInt16(std::int16_t& value) override;
  void writeUInt32(std::uint32_t value) override;
  bool readUInt32(std::uint32_t& value) override;
  void writeUInt16(std::uint16_t value) override;
  bool readUInt16(std::uint16_t& value) override;
  void writeUInt8(std::uint8_t value) override;
  bool readUInt8(std::uint8_t& value) override;
  bool readBChunk(vds_binary& value) override;
  void writeBChunk(const vds_binary& value) override;
  bool readInt64(std::int64_t& value) override;
  void writeInt64(std::int64_t value) override;

  const std::uint8_t* buffer() const { return m_pBuffer; }
  std::int32_t capacity() const { return m_nCapacity; }
  std::int32_t length() const { return m_nLength; }
  std::int32_t readPosition() const { return m_nReadPos; }
  bool isStoring() const { return m_nMode == kStoring; }
  //! True once a growth failed; every later write is dropped, so the stream is incomplete.
  bool failed() const { return m_bFailed; }

 private:
  //! Appends `n` bytes, growing the block first when needed.
  void writeBytes(const void* bytes, std::int32_t n);
  //! Copies the next `n` bytes out and advances; false when fewer remain (the position then stays).
  bool readBytes(void* bytes, std::int32_t n);
  //! Replaces the block by one of `capacity` bytes keeping the old contents; false when it fails.
  bool grow(std::int32_t capacity);
  std::int32_t remaining() const { return m_nLength - m_nReadPos; }

  std::uint8_t* m_pBuffer = nullptr;
  std::int32_t m_nCapacity = 0;
  std::int32_t m_nLength = 0;
  std::int32_t m_nMinGrowth = 0;
  std::int32_t m_nReadPos = 0;
  std::int32_t m_nMode = kStoring;
  bool m_bFailed = false;
};
