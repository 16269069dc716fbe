// CKvDataMemBlockArchive: the definitions of what CKvDataMemBlockArchive.h declares (described there).
#include "drawing/database/CKvDataMemBlockArchive.h"

#include "afx/core/afxhost.h"

#include "base/MemPoolAlloc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

namespace {

// Keeps a byte stream in one pooled memory block: a storing archive appends at the length, a
// loading archive copies from the read position. The typed writers and readers turn values into
// little-endian bytes and go through writeBytes and readBytes, which hold the mode and bounds
// checks. Writers return nothing, so a caller learns of a failed growth from the failed flag,
// while readers report each failure by their result. Items carry no type tags, so they must be
// read in the order and with the widths they were written. This constant caps the share of the
// growth step that follows the current length.
constexpr std::int32_t kLargeStep = 65536;

void putLE(std::uint8_t* out, std::uint64_t value, int n) {
  // The lowest byte goes first whatever the host's byte order: 0x1234 in two bytes is stored as 34
  // 12.
  for (int i = 0; i < n; ++i) {
    out[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

std::uint64_t getLE(const std::uint8_t* in, int n) {
  std::uint64_t value = 0;
  for (int i = 0; i < n; ++i) {
    value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  }
  return value;
}

}  // namespace

CKvDataMemBlockArchive::CKvDataMemBlockArchive(std::int32_t minimumGrowth)
    : m_nMinGrowth(std::max<std::int32_t>(minimumGrowth, 0)), m_nMode(kStoring) {}

CKvDataMemBlockArchive::CKvDataMemBlockArchive(const void* bytes, std::size_t size)
    : m_nMinGrowth(8), m_nMode(kLoading) {
  // Length, capacity and position are 32-bit, so a larger size is refused. The archive then stays
  // empty with the failed flag clear, unlike after a failed allocation.
  if (!bytes || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return;
  }
  try {
    m_pBuffer = static_cast<std::uint8_t*>(MemPoolAlloc::allocate(size));
  } catch (const std::bad_alloc&) {
    m_bFailed = true;
    return;
  }
  std::memcpy(m_pBuffer, bytes, size);
  m_nCapacity = static_cast<std::int32_t>(size);
  m_nLength = m_nCapacity;
}

CKvDataMemBlockArchive::~CKvDataMemBlockArchive() {
  MemPoolAlloc::deallocate(m_pBuffer, static_cast<std::size_t>(m_nCapacity));
}

bool CKvDataMemBlockArchive::grow(std::int32_t capacity) {
  std::uint8_t* block = nullptr;
  if (capacity > 0) {
    try {
      block = static_cast<std::uint8_t*>(MemPoolAlloc::allocate(static_cast<std::size_t>(capacity)));
    } catch (const std::bad_alloc&) {
      AfxOutputDebugString(u"需要分配的内存太大，分配失败....");
      // A failed growth gives up the old block too: everything written so far is gone and the
      // length is 0, not just the new bytes.
      MemPoolAlloc::deallocate(m_pBuffer, static_cast<std::size_t>(m_nCapacity));
      m_pBuffer = nullptr;
      m_nCapacity = 0;
      m_nLength = 0;
      m_bFailed = true;
      return false;
    }
    // Clears the whole block, so the bytes past the length are zero rather than leftover memory.
    std::memset(block, 0, static_cast<std::size_t>(capacity));
    const std::int32_t kept = std::min(m_nLength, capacity);
    if (kept > 0) {
      std::memcpy(block, m_pBuffer, static_cast<std::size_t>(kept));
    }
  }
  // The old block is returned with its own capacity, so this must come before m_nCapacity changes.
  MemPoolAlloc::deallocate(m_pBuffer, static_cast<std::size_t>(m_nCapacity));
  m_pBuffer = block;
  m_nCapacity = capacity;
  m_nLength = std::min(m_nLength, capacity);
  return true;
}

void CKvDataMemBlockArchive::writeBytes(const void* bytes, std::int32_t n) {
  if (m_nMode != kStoring || m_bFailed || n <= 0) {
    return;
  }
  // Compares the free space with n instead of adding n to the length, which could overflow 32
  // bits.
  if (m_nCapacity - m_nLength < n) {
    // Doubles the block while it is small, then grows it by 64 KiB (or more when asked for).
    const std::int64_t step =
        std::max<std::int64_t>(m_nMinGrowth, std::max<std::int64_t>(n, std::min(m_nLength, kLargeStep)));
    // The step is at least n, so the bytes fit after one growth. With a minimum growth of 8, four
    // bytes into an empty archive give a capacity of 8; four more into a full block of 100 give
    // 200, and into a full block of 100000 give 165536.
    const std::int64_t capacity = static_cast<std::int64_t>(m_nLength) + step;
    if (capacity > std::numeric_limits<std::int32_t>::max()) {
      AfxOutputDebugString(u"需要分配的内存太大，分配失败....");
      // Here the block and its contents are kept, unlike when the allocation in grow() fails; only
      // later writes are dropped.
      m_bFailed = true;
      return;
    }
    if (!grow(static_cast<std::int32_t>(capacity))) {
      return;
    }
  }
  std::memcpy(m_pBuffer + m_nLength, bytes, static_cast<std::size_t>(n));
  m_nLength += n;
}

bool CKvDataMemBlockArchive::readBytes(void* bytes, std::int32_t n) {
  if (m_nMode != kLoading || n < 0) {
    return false;
  }
  // A read is all or nothing: with 3 bytes left, a request for 4 copies none and leaves the
  // position alone.
  if (remaining() < n) {
    return false;
  }
  if (n > 0) {
    std::memcpy(bytes, m_pBuffer + m_nReadPos, static_cast<std::size_t>(n));
  }
  m_nReadPos += n;
  return true;
}

bool CKvDataMemBlockArchive::isEnd() const { return m_nMode == kStoring || m_nReadPos >= m_nLength; }

// --- Fixed-width values.

#define KV_ARCHIVE_INTEGER(WRITE, READ, TYPE)                      \
  void CKvDataMemBlockArchive::WRITE(TYPE value) {                 \
    std::uint8_t bytes[sizeof(TYPE)];                              \
    putLE(bytes, static_cast<std::uint64_t>(value), sizeof(TYPE)); \
    writeBytes(bytes, sizeof(TYPE));                               \
  }                                                                \
  bool CKvDataMemBlockArchive::READ(TYPE& value) {                 \
    std::uint8_t bytes[sizeof(TYPE)];                              \
    if (!readBytes(bytes, sizeof(TYPE))) {                         \
      value = 0;                                                   \
      return false;                                                \
    }                                                              \
    value = static_cast<TYPE>(getLE(bytes, sizeof(TYPE)));         \
    return true;                                                   \
  }

// Signed values pass through their unsigned bit pattern: -2 as 16 bits is stored as FE FF and
// reads back as -2. A failed read sets the value to 0.
KV_ARCHIVE_INTEGER(writeLong, readLong, std::int32_t)
KV_ARCHIVE_INTEGER(writeInt, readInt, std::int32_t)
KV_ARCHIVE_INTEGER(writeShort, readShort, std::int16_t)
KV_ARCHIVE_INTEGER(writeInt16, readInt16, std::int16_t)
KV_ARCHIVE_INTEGER(writeUInt32, readUInt32, std::uint32_t)
KV_ARCHIVE_INTEGER(writeUInt16, readUInt16, std::uint16_t)
KV_ARCHIVE_INTEGER(writeUInt8, readUInt8, std::uint8_t)
KV_ARCHIVE_INTEGER(writeInt64, readInt64, std::int64_t)

#undef KV_ARCHIVE_INTEGER

void CKvDataMemBlockArchive::writeChar(char value) { writeUInt8(static_cast<std::uint8_t>(value)); }

bool CKvDataMemBlockArchive::readChar(char& value) {
  std::uint8_t byte = 0;
  const bool ok = readUInt8(byte);
  value = static_cast<char>(byte);
  return ok;
}

void CKvDataMemBlockArchive::writeDouble(double value) {
  std::uint64_t bits = 0;
  // Copies the bit pattern, so every double, NaN included, keeps its bits: 1.0 is stored as six
  // zero bytes, then F0 3F.
  std::memcpy(&bits, &value, sizeof bits);
  writeInt64(static_cast<std::int64_t>(bits));
}

bool CKvDataMemBlockArchive::readDouble(double& value) {
  std::int64_t bits = 0;
  const bool ok = readInt64(bits);
  // After a failed read the bits are zero, so the value becomes 0.0.
  std::memcpy(&value, &bits, sizeof value);
  return ok;
}

// --- Strings and chunks.

void CKvDataMemBlockArchive::writeString(const XCHAR* value) {
  const std::size_t count = value ? std::char_traits<XCHAR>::length(value) : 0;
  // The limit keeps count * 2 + 2, the size of the units with their terminator, within 32 bits. A
  // longer text is written as an empty one, so the reader still finds a valid count.
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2 - 1)) {
    writeInt(0);
    return;
  }
  writeInt(static_cast<std::int32_t>(count));
  if (count == 0) {
    return;
  }
  // AB takes 10 bytes: the count 2 in four, two units in four and the terminator in two. An empty
  // text is the count alone.
  for (std::size_t i = 0; i <= count; ++i) {  // the units and the terminating zero
    writeUInt16(static_cast<std::uint16_t>(value[i]));
  }
}

bool CKvDataMemBlockArchive::readString(CString& value) {
  value.Empty();
  std::int32_t count = 0;
  if (!readInt(count)) {
    return false;
  }
  if (count <= 0) {
    return true;
  }
  // A text running past the end reads as empty; the position stays after the count.
  const std::int64_t bytes = static_cast<std::int64_t>(count) * 2 + 2;
  // The size was computed in 64 bits because the count comes from the stream and doubling it could
  // overflow 32.
  if (bytes > remaining()) {
    return false;
  }
  const auto* units = m_pBuffer + m_nReadPos;
  std::int32_t length = 0;
  // A zero unit ends the text early, yet the position still moves past the full stored size. With
  // a count of 5 and a zero as third unit, the text has 2 characters and the position advances 12
  // bytes.
  while (length < count && getLE(units + 2 * length, 2) != 0) {
    ++length;
  }
  XCHAR* text = value.GetBuffer(length);
  for (std::int32_t i = 0; i < length; ++i) {
    text[i] = static_cast<XCHAR>(getLE(units + 2 * i, 2));
  }
  value.ReleaseBuffer(length);
  m_nReadPos += static_cast<std::int32_t>(bytes);
  return true;
}

void CKvDataMemBlockArchive::writeBChunk(const vds_binary& value) {
  const std::int32_t length = value.clen;
  writeInt(length);
  if (length > 0 && value.buf) {
    writeBytes(value.buf, length);
  } else if (length > 0) {
    // The length is already written, so a missing buffer is replaced by that many zeros to keep
    // later items aligned.
    std::uint8_t zero = 0;
    for (std::int32_t i = 0; i < length; ++i) {
      writeBytes(&zero, 1);
    }
  }
}

bool CKvDataMemBlockArchive::readBChunk(vds_binary& value) {
  value.clen = 0;
  value.buf = nullptr;
  std::int32_t length = 0;
  if (!readInt(length)) {
    return false;
  }
  if (length <= 0) {
    return true;
  }
  // Checked before allocating, so a damaged length cannot ask for more memory than the archive
  // holds bytes.
  if (length > remaining()) {
    return false;  // the position stays after the length
  }
  auto* bytes = static_cast<char*>(std::malloc(static_cast<std::size_t>(length)));
  if (!bytes) {
    return false;
  }
  // Cannot fail here: readInt() succeeded, so the archive is loading, and the length was checked
  // above.
  readBytes(bytes, length);
  value.clen = length;
  // The caller owns this malloc block and must release it with free().
  value.buf = bytes;
  return true;
}
