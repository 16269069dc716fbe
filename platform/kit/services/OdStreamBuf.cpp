// Streams: the base class's byte helpers, the memory stream and the file stream over a platform handle.
#include "kit/OdStreamBuf.h"
#include "kit/OdError.h"
#include "kit/OdFaultPoint.h"
#include "kit/services/OdFileStream_p.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

//! The absolute target of a seek; a target before the start is refused.
OdUInt64 seekTarget(OdUInt64 pos, OdUInt64 size, OdInt64 offset, OdDb::FilerSeekType from) {
  OdInt64 base = 0;
  switch (from) {
    case OdDb::kSeekFromStart:
      base = 0;
      break;
    case OdDb::kSeekFromCurrent:
      base = static_cast<OdInt64>(pos);
      break;
    case OdDb::kSeekFromEnd:
      base = static_cast<OdInt64>(size);
      break;
    default:
      throw OdError(eInvalidInput);
  }
  if ((offset < 0 && base < -offset) || (offset > 0 && base > std::numeric_limits<OdInt64>::max() - offset)) {
    throw OdError(eInvalidInput);
  }
  return static_cast<OdUInt64>(base + offset);
}

}  // namespace

OdStreamBuf::~OdStreamBuf() = default;

bool OdStreamBuf::isEof() { return tell() >= length(); }

OdUInt8 OdStreamBuf::getByte() {
  OdUInt8 value = 0;
  getBytes(&value, 1);
  return value;
}

void OdStreamBuf::putByte(OdUInt8 value) { putBytes(&value, 1); }

void OdStreamBuf::rewind() { seek(0, OdDb::kSeekFromStart); }

// ---- memory stream ----

OdMemoryStream::OdMemoryStream(OdUInt32 pageSize) : m_pageSize(pageSize == 0 ? 1 : pageSize) {}
OdMemoryStream::~OdMemoryStream() = default;

OdMemoryStreamPtr OdMemoryStream::createNew(OdUInt32 pageSize) {
  return OdMemoryStreamPtr(new OdMemoryStream(pageSize));
}

OdUInt64 OdMemoryStream::seek(OdInt64 offset, OdDb::FilerSeekType from) {
  m_pos = seekTarget(m_pos, m_data.size(), offset, from);
  return m_pos;
}

void OdMemoryStream::getBytes(void* buffer, OdUInt32 count) {
  if (count == 0) {
    return;
  }
  if (m_pos > m_data.size() || m_data.size() - m_pos < count) {
    throw OdError(eFileAccessErr);
  }
  std::memcpy(buffer, m_data.data() + m_pos, count);
  m_pos += count;
}

void OdMemoryStream::putBytes(const void* buffer, OdUInt32 count) {
  if (count == 0) {
    return;
  }
  const OdUInt64 end = m_pos + count;
  if (end > m_data.max_size()) {
    throw OdError(eOutOfRange);
  }
  if (end > m_data.size()) {
    if (end > m_data.capacity()) {
      const OdUInt64 pages = (end + m_pageSize - 1) / m_pageSize;
      m_data.reserve(std::max<std::size_t>(static_cast<std::size_t>(pages * m_pageSize), m_data.capacity() * 2));
    }
    m_data.resize(static_cast<std::size_t>(end));
  }
  std::memcpy(m_data.data() + m_pos, buffer, count);
  m_pos = end;
}

void OdMemoryStream::truncate() {
  if (m_pos < m_data.size()) {
    m_data.resize(static_cast<std::size_t>(m_pos));
  }
}

// ---- file stream ----

OdFileStream::OdFileStream(kitfile::Handle handle, OdUInt32 access, const OdString& path)
    : m_handle(handle), m_access(access), m_path(path) {}

OdFileStream::~OdFileStream() { kitfile::close(m_handle); }

OdUInt64 OdFileStream::seek(OdInt64 offset, OdDb::FilerSeekType from) {
  m_pos = seekTarget(m_pos, from == OdDb::kSeekFromEnd ? length() : 0, offset, from);
  return m_pos;
}

OdUInt64 OdFileStream::length() {
  const std::int64_t size = kitfile::length(m_handle);
  if (size < 0) {
    throw OdError(eFileAccessErr, u"Cannot query the size of " + m_path);
  }
  return static_cast<OdUInt64>(size);
}

void OdFileStream::getBytes(void* buffer, OdUInt32 count) {
  if (count == 0) {
    return;
  }
  if (!(m_access & OdSys::kFileRead)) {
    throw OdError(eFileAccessErr, m_path + u" is not open for reading");
  }
  std::size_t done = 0;
  auto* out = static_cast<unsigned char*>(buffer);
  while (done < count) {
    const std::int64_t got = kitfile::readAt(m_handle, m_pos + done, out + done, count - done);
    if (got <= 0) {
      throw OdError(eFileAccessErr);  // end of file or a read error: the position stays
    }
    done += static_cast<std::size_t>(got);
  }
  m_pos += count;
}

void OdFileStream::putBytes(const void* buffer, OdUInt32 count) {
  if (count == 0) {
    return;
  }
  if (!(m_access & OdSys::kFileWrite)) {
    throw OdError(eFileAccessErr, m_path + u" is not open for writing");
  }
  if (m_handle == kitfile::kInvalid) {
    throw OdError(eFileAccessErr, m_path + u" is closed");
  }
  KIT_FAULT_POINT("OdFileStream::putBytes", static_cast<OdInt64>(m_pos));
  if (!kitfile::writeAt(m_handle, m_pos, buffer, count)) {
    throw OdError(eFileAccessErr, u"Cannot write to " + m_path + u": " + kitfile::lastErrorText());
  }
  m_pos += count;
}

void OdFileStream::flushToDisk() {
  KIT_FAULT_POINT("OdFileStream::flushToDisk");
  if (m_handle == kitfile::kInvalid || !kitfile::flush(m_handle)) {
    throw OdError(eFileAccessErr, u"Cannot write " + m_path + u" to the disk: " + kitfile::lastErrorText());
  }
}

void OdFileStream::close() {
  if (m_handle == kitfile::kInvalid) {
    return;
  }
  const kitfile::Handle handle = m_handle;
  m_handle = kitfile::kInvalid;
  try {
    KIT_FAULT_POINT("OdFileStream::close");
  } catch (...) {
    kitfile::close(handle);  // a refused close in a test still frees the handle
    throw;
  }
  if (!kitfile::closeChecked(handle)) {
    throw OdError(eFileAccessErr, u"Cannot close " + m_path + u": " + kitfile::lastErrorText());
  }
}

void OdFileStream::truncate() {
  if (!(m_access & OdSys::kFileWrite) || !kitfile::resize(m_handle, m_pos)) {
    throw OdError(eFileAccessErr, u"Cannot truncate " + m_path);
  }
}
