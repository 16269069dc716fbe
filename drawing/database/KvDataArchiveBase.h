// KvDataArchiveBase: a byte stream of fixed-width little-endian values, packed without tags or
// lengths between them; only a reader that knows the order of the writes can read it back.
// Reads answer false with a zero value when the stream is not being read or holds too few bytes;
// the read position then stays where it was.
#pragma once

#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afx.h"

#include <cstdint>

class KVARX52_API KvDataArchiveBase {
 public:
  virtual ~KvDataArchiveBase() = default;

  //! True while storing, or while loading once the read position has reached the length.
  virtual bool isEnd() const = 0;
  virtual void writeLong(std::int32_t value) = 0;
  virtual bool readLong(std::int32_t& value) = 0;
  virtual void writeDouble(double value) = 0;
  virtual bool readDouble(double& value) = 0;
  virtual void writeInt(std::int32_t value) = 0;
  virtual bool readInt(std::int32_t& value) = 0;
  virtual void writeChar(char value) = 0;
  virtual bool readChar(char& value) = 0;
  virtual void writeShort(std::int16_t value) = 0;
  virtual bool readShort(std::int16_t& value) = 0;
  //! A 32-bit count of UTF-16 units; when above zero the units and one 16-bit zero follow. A null
  //! text is written as the empty string.
  virtual void writeString(const XCHAR* value) = 0;
  //! A count of 0 or below reads as the empty string; a text running past the end reads as the
  //! empty string with the position after the count (false).
  virtual bool readString(CString& value) = 0;
  virtual void writeInt16(std::int16_t value) = 0;
  virtual bool readInt16(std::int16_t& value) = 0;
  virtual void writeUInt32(std::uint32_t value) = 0;
  virtual bool readUInt32(std::uint32_t& value) = 0;
  virtual void writeUInt16(std::uint16_t value) = 0;
  virtual bool readUInt16(std::uint16_t& value) = 0;
  virtual void writeUInt8(std::uint8_t value) = 0;
  virtual bool readUInt8(std::uint8_t& value) = 0;
  //! A 32-bit length, then the bytes when it is above 0. The bytes come back in a new buffer
  //! (malloc) that the chunk's owner frees; a length that does not fit the chunk or runs past the
  //! end gives false with an empty chunk, the position after the length.
  virtual bool readBChunk(vds_binary& value) = 0;
  virtual void writeBChunk(const vds_binary& value) = 0;
  //! Two 32-bit words, low first.
  virtual bool readInt64(std::int64_t& value) = 0;
  virtual void writeInt64(std::int64_t value) = 0;
};
