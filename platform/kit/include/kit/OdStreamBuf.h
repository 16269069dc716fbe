// Byte streams of the kit: the abstract stream, an in-memory stream and (through the system services)
// file streams. A short read throws eFileAccessErr; nothing is read past the end.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdRxObject.h"
#include "kit/OdTypes.h"

#include <vector>

namespace OdDb {
enum FilerSeekType { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };
}

class KVKITDB_API OdStreamBuf : public OdRxObject {
 public:
  ~OdStreamBuf() override;

  virtual OdUInt64 tell() = 0;
  //! Moves the position; a target before the start throws eInvalidInput (a target past the end is
  //! allowed: writing there fills the gap with zeros).
  virtual OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType from) = 0;
  virtual OdUInt64 length() = 0;
  virtual bool isEof();
  virtual OdUInt8 getByte();
  //! Reads exactly `count` bytes; fewer available throws eFileAccessErr (the position is unchanged).
  virtual void getBytes(void* buffer, OdUInt32 count) = 0;
  virtual void putByte(OdUInt8 value);
  virtual void putBytes(const void* buffer, OdUInt32 count) = 0;
  virtual void rewind();
  //! Cuts the stream at the current position.
  virtual void truncate() = 0;

 protected:
  OdStreamBuf() = default;
};
using OdStreamBufPtr = OdSmartPtr<OdStreamBuf>;

//! A growable stream in memory (pages of `pageSize` bytes are only the growth step).
class KVKITDB_API OdMemoryStream : public OdStreamBuf {
 public:
  static OdSmartPtr<OdMemoryStream> createNew(OdUInt32 pageSize = 2048);
  ~OdMemoryStream() override;

  OdUInt64 tell() override { return m_pos; }
  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType from) override;
  OdUInt64 length() override { return m_data.size(); }
  void getBytes(void* buffer, OdUInt32 count) override;
  void putBytes(const void* buffer, OdUInt32 count) override;
  void truncate() override;

  //! The bytes written so far.
  const std::vector<OdUInt8>& data() const noexcept { return m_data; }

 private:
  explicit OdMemoryStream(OdUInt32 pageSize);
  std::vector<OdUInt8> m_data;
  OdUInt64 m_pos = 0;
  OdUInt32 m_pageSize;
};
using OdMemoryStreamPtr = OdSmartPtr<OdMemoryStream>;
