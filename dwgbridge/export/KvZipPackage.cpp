// The ZIP container written and read.
#include "dwgbridge/export/KvZipPackage.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::size_t kLocalSize = 30, kCentralSize = 46, kEndSize = 22;
//! The end record may be followed by a comment of at most this many bytes.
constexpr std::size_t kLongestComment = 0xFFFF;
//! Version 2.0 (needed for deflate; stored entries ask no more).
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kStored = 0, kDeflated = 8;
//! Bit 0 of the flags: encrypted.
constexpr std::uint16_t kEncrypted = 1;
constexpr std::uint32_t kMostDeflateRatio = 1032;

void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

std::uint16_t get16(std::string_view data, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) |
                                    (static_cast<unsigned char>(data[at + 1]) << 8));
}

std::uint32_t get32(std::string_view data, std::size_t at) {
  return get16(data, at) | (static_cast<std::uint32_t>(get16(data, at + 2)) << 16);
}

//! Raw deflate data into exactly `size` bytes; false when it is damaged or of another length.
bool inflateExactly(std::string_view packed, std::size_t size, std::string& out) {
  out.assign(size, '\0');
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
    return false;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  // One byte more than told: a stream that goes on past the size is caught.
  std::string spare(1, '\0');
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(size);
  int result = inflate(&stream, Z_FINISH);
  if (result != Z_STREAM_END && stream.avail_out == 0) {
    stream.next_out = reinterpret_cast<Bytef*>(spare.data());
    stream.avail_out = 1;
    result = inflate(&stream, Z_FINISH);
  }
  const bool whole = result == Z_STREAM_END && stream.total_out == size;
  inflateEnd(&stream);
  return whole;
}

}  // namespace

KvZipWriter::KvZipWriter(std::string prefix) : m_out(std::move(prefix)) {}

void KvZipWriter::Add(const std::string& name, std::string_view data) {
  const Entry entry{name, KvZipReader::Crc32(data), static_cast<std::uint32_t>(data.size()),
                    static_cast<std::uint32_t>(m_out.size())};
  put32(m_out, kLocalSignature);
  put16(m_out, kVersion);
  put16(m_out, 0);  // flags
  put16(m_out, kStored);
  put16(m_out, 0);     // time
  put16(m_out, 0x21);  // date: 1980-01-01
  put32(m_out, entry.crc);
  put32(m_out, entry.size);
  put32(m_out, entry.size);
  put16(m_out, static_cast<std::uint32_t>(name.size()));
  put16(m_out, 0);  // extra field
  m_out += name;
  m_out.append(data.data(), data.size());
  m_entries.push_back(entry);
}

std::string KvZipWriter::Finish() {
  const auto directory = static_cast<std::uint32_t>(m_out.size());
  for (const Entry& entry : m_entries) {
    put32(m_out, kCentralSignature);
    put16(m_out, kVersion);  // made by
    put16(m_out, kVersion);  // needed
    put16(m_out, 0);
    put16(m_out, kStored);
    put16(m_out, 0);
    put16(m_out, 0x21);
    put32(m_out, entry.crc);
    put32(m_out, entry.size);
    put32(m_out, entry.size);
    put16(m_out, static_cast<std::uint32_t>(entry.name.size()));
    put16(m_out, 0);  // extra
    put16(m_out, 0);  // comment
    put16(m_out, 0);  // disk
    put16(m_out, 0);  // internal attributes
    put32(m_out, 0);  // external attributes
    put32(m_out, entry.offset);
    m_out += entry.name;
  }
  const auto size = static_cast<std::uint32_t>(m_out.size()) - directory;
  put32(m_out, kEndSignature);
  put16(m_out, 0);
  put16(m_out, 0);
  put16(m_out, static_cast<std::uint32_t>(m_entries.size()));
  put16(m_out, static_cast<std::uint32_t>(m_entries.size()));
  put32(m_out, size);
  put32(m_out, directory);
  put16(m_out, 0);
  return std::move(m_out);
}

std::uint32_t KvZipReader::Crc32(std::string_view data) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const char* at = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const auto step = static_cast<uInt>(std::min<std::size_t>(left, std::numeric_limits<uInt>::max()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(at), step);
    at += step;
    left -= step;
  }
  return static_cast<std::uint32_t>(crc);
}

bool KvZipReader::Fail(const char* reason) {
  m_error = reason;
  return false;
}

bool KvZipReader::Open(std::string_view file) {
  m_file = file;
  m_names.clear();
  m_entries.clear();
  m_error.clear();
  if (file.size() < kEndSize) {
    return Fail("no ZIP end record");
  }
  // The end record: the last signature within the longest comment of the end.
  std::size_t end = std::string_view::npos;
  const std::size_t lowest = file.size() - kEndSize > kLongestComment ? file.size() - kEndSize - kLongestComment : 0;
  for (std::size_t at = file.size() - kEndSize + 1; at-- > lowest;) {
    if (get32(file, at) == kEndSignature && at + kEndSize + get16(file, at + 20) == file.size()) {
      end = at;
      break;
    }
  }
  if (end == std::string_view::npos) {
    return Fail("no ZIP end record");
  }
  if (get16(file, end + 4) != 0 || get16(file, end + 6) != 0) {
    return Fail("a ZIP file of several parts");
  }
  const std::size_t count = get16(file, end + 10);
  const std::uint64_t size = get32(file, end + 12), offset = get32(file, end + 16);
  if (size > end || offset > end - size) {
    return Fail("the ZIP directory lies outside the file");
  }
  // Bytes before the container the offsets do not count (a prefix the archiver did not know of).
  const std::uint64_t shift = end - size - offset;
  std::size_t at = static_cast<std::size_t>(offset + shift);
  const std::size_t stop = end;
  for (std::size_t i = 0; i < count; ++i) {
    if (stop - at < kCentralSize || get32(file, at) != kCentralSignature) {
      return Fail("a damaged ZIP directory");
    }
    const std::size_t nameLength = get16(file, at + 28), extra = get16(file, at + 30), comment = get16(file, at + 32);
    if (stop - at - kCentralSize < nameLength + extra + comment) {
      return Fail("a damaged ZIP directory");
    }
    Entry entry{};
    entry.method = get16(file, at + 10);
    if ((get16(file, at + 8) & kEncrypted) != 0) {
      entry.method = 0xFFFF;
    }
    entry.crc = get32(file, at + 16);
    entry.packed = get32(file, at + 20);
    entry.size = get32(file, at + 24);
    entry.local = get32(file, at + 42) + shift;
    m_names.emplace_back(file.substr(at + kCentralSize, nameLength));
    m_entries.push_back(entry);
    at += kCentralSize + nameLength + extra + comment;
  }
  return true;
}

bool KvZipReader::Read(const std::string& name, std::string& data) {
  const auto found = std::find(m_names.begin(), m_names.end(), name);
  if (found == m_names.end()) {
    return Fail("a part of the package is missing");
  }
  const Entry& entry = m_entries[static_cast<std::size_t>(found - m_names.begin())];
  if (entry.local > m_file.size() || m_file.size() - entry.local < kLocalSize ||
      get32(m_file, static_cast<std::size_t>(entry.local)) != kLocalSignature) {
    return Fail("a damaged ZIP entry");
  }
  const auto local = static_cast<std::size_t>(entry.local);
  const std::uint64_t start = entry.local + kLocalSize + get16(m_file, local + 26) + get16(m_file, local + 28);
  if (start > m_file.size() || m_file.size() - start < entry.packed) {
    return Fail("a ZIP entry runs past the end of the file");
  }
  if (entry.size > kLargestEntry) {
    return Fail("a ZIP entry too large");
  }
  const std::string_view packed = m_file.substr(static_cast<std::size_t>(start), entry.packed);
  if (entry.method == kStored) {
    if (entry.packed != entry.size) {
      return Fail("a damaged ZIP entry");
    }
    data.assign(packed.data(), packed.size());
  } else if (entry.method == kDeflated) {
    // Deflate packs at most about 1032 bytes into one: a larger claim is damage.
    if (entry.size / kMostDeflateRatio > entry.packed + 1u || !inflateExactly(packed, entry.size, data)) {
      return Fail("a damaged compressed ZIP entry");
    }
  } else {
    return Fail("a ZIP entry of an unknown compression or encrypted");
  }
  if (Crc32(data) != entry.crc) {
    return Fail("a ZIP entry whose checksum does not match");
  }
  return true;
}
