// Little-endian byte writing and bounds-checked reading for the .kvg container. The reader never
// reads or allocates past what it holds: a count or length that names more bytes than are left
// makes it fail, and every later read fails too.
#pragma once

#include "kvfile/KvFile52Export.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using KvgBuffer = std::vector<std::uint8_t>;

class KVFILE52_API KvgByteWriter {
 public:
  explicit KvgByteWriter(KvgBuffer& out) : m_out(out) {}
  void u8(std::uint8_t value) { m_out.push_back(value); }
  void u16(std::uint16_t value);
  void u32(std::uint32_t value);
  void u64(std::uint64_t value);
  void f64(double value);
  void bytes(const void* data, std::size_t length);
  //! A u32 count of UTF-16 units, then the units.
  void text(const std::u16string& value);
  //! A u32 length, then the bytes.
  void blob(const KvgBuffer& value);
  std::size_t size() const { return m_out.size(); }

 private:
  KvgBuffer& m_out;
};

class KVFILE52_API KvgByteReader {
 public:
  KvgByteReader(const std::uint8_t* data, std::size_t length) : m_data(data), m_length(length) {}
  explicit KvgByteReader(const KvgBuffer& buffer) : KvgByteReader(buffer.data(), buffer.size()) {}

  bool u8(std::uint8_t& value);
  bool u16(std::uint16_t& value);
  bool u32(std::uint32_t& value);
  bool u64(std::uint64_t& value);
  bool f64(double& value);
  bool text(std::u16string& value);
  bool blob(KvgBuffer& value);
  //! Points `data` at the next `length` bytes and steps over them.
  bool view(std::size_t length, const std::uint8_t*& data);
  //! True when `count` items of at least `itemBytes` bytes each can still follow.
  bool canHold(std::uint64_t count, std::size_t itemBytes) const;

  bool ok() const { return m_ok; }
  bool atEnd() const { return m_ok && m_at == m_length; }
  std::size_t remaining() const { return m_ok ? m_length - m_at : 0; }

 private:
  bool take(std::size_t length, const std::uint8_t*& at);

  const std::uint8_t* m_data;
  std::size_t m_length;
  std::size_t m_at = 0;
  bool m_ok = true;
};
