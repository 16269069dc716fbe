// The container's byte writer and its bounds-checked reader.
#include "kvfile/KvgBytes.h"

#include <cstring>

// The low byte goes first: 0x1234 is written as 34 12. u32 and u64 build on this, so their halves
// follow the same order on any machine.
void KvgByteWriter::u16(std::uint16_t value) {
  u8(static_cast<std::uint8_t>(value));
  u8(static_cast<std::uint8_t>(value >> 8));
}

void KvgByteWriter::u32(std::uint32_t value) {
  u16(static_cast<std::uint16_t>(value));
  u16(static_cast<std::uint16_t>(value >> 16));
}

void KvgByteWriter::u64(std::uint64_t value) {
  u32(static_cast<std::uint32_t>(value));
  u32(static_cast<std::uint32_t>(value >> 32));
}

// Stores the bit pattern itself, so the value comes back exactly, with no rounding through text.
void KvgByteWriter::f64(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  u64(bits);
}

// With length 0 the pointer is not used, since the data() of an empty vector may be null.
void KvgByteWriter::bytes(const void* data, std::size_t length) {
  const auto* first = static_cast<const std::uint8_t*>(data);
  if (length != 0) {
    m_out.insert(m_out.end(), first, first + length);
  }
}

void KvgByteWriter::text(const std::u16string& value) {
  u32(static_cast<std::uint32_t>(value.size()));
  for (const char16_t unit : value) {
    u16(static_cast<std::uint16_t>(unit));
  }
}

void KvgByteWriter::blob(const KvgBuffer& value) {
  u32(static_cast<std::uint32_t>(value.size()));
  bytes(value.data(), value.size());
}

// Every read goes through here. The length is compared with what is left, not added to m_at, so a
// huge length cannot wrap around. A failure leaves the position alone but clears m_ok, which makes
// all later reads fail.
bool KvgByteReader::take(std::size_t length, const std::uint8_t*& at) {
  if (!m_ok || length > m_length - m_at) {
    m_ok = false;
    return false;
  }
  at = m_data + m_at;
  m_at += length;
  return true;
}

bool KvgByteReader::u8(std::uint8_t& value) {
  const std::uint8_t* at = nullptr;
  if (!take(1, at)) {
    return false;
  }
  value = at[0];
  return true;
}

bool KvgByteReader::u16(std::uint16_t& value) {
  const std::uint8_t* at = nullptr;
  if (!take(2, at)) {
    return false;
  }
  value = static_cast<std::uint16_t>(at[0] | (at[1] << 8));
  return true;
}

bool KvgByteReader::u32(std::uint32_t& value) {
  const std::uint8_t* at = nullptr;
  if (!take(4, at)) {
    return false;
  }
  // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or more
  // shifted by 24 would reach the sign bit.
  value = static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
          (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
  return true;
}

// `value` is written only when both halves were read, so a failed read leaves it unchanged.
bool KvgByteReader::u64(std::uint64_t& value) {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  if (!u32(low) || !u32(high)) {
    return false;
  }
  value = low | (static_cast<std::uint64_t>(high) << 32);
  return true;
}

bool KvgByteReader::f64(double& value) {
  std::uint64_t bits = 0;
  if (!u64(bits)) {
    return false;
  }
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

bool KvgByteReader::text(std::u16string& value) {
  std::uint32_t units = 0;
  const std::uint8_t* at = nullptr;
  // canHold comes before the multiplication: with a 32-bit size_t, 0x80000001 units times 2 would
  // wrap to 2 and pass take(). As canHold itself does not mark the reader failed, the branch does
  // so.
  if (!u32(units) || !canHold(units, 2) || !take(std::size_t{units} * 2, at)) {
    m_ok = false;
    return false;
  }
  value.resize(units);
  for (std::uint32_t i = 0; i < units; ++i) {
    value[i] = static_cast<char16_t>(at[2 * i] | (at[2 * i + 1] << 8));
  }
  return true;
}

bool KvgByteReader::blob(KvgBuffer& value) {
  std::uint32_t length = 0;
  const std::uint8_t* at = nullptr;
  // take() proves the length before assign() allocates for it.
  if (!u32(length) || !take(length, at)) {
    return false;
  }
  value.assign(at, at + length);
  return true;
}

bool KvgByteReader::view(std::size_t length, const std::uint8_t*& data) { return take(length, data); }

// Divides instead of multiplying, so no count can overflow: with 10 bytes left and items of 4
// bytes, 2 fit and 3 do not. An item size of 0 accepts any count.
bool KvgByteReader::canHold(std::uint64_t count, std::size_t itemBytes) const {
  return m_ok && (itemBytes == 0 || count <= (m_length - m_at) / itemBytes);
}
