// FuzzBytes: reads little pieces off a fuzz input, zeros once it runs out. Fuzz entries derive their
// own reader from it for the values their targets take (reals, texts, codes).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvfuzz {

class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool more() const { return m_pos < m_size; }
  uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  //! Two bytes, the first the low one.
  uint16_t word() { return static_cast<uint16_t>(byte() | (byte() << 8)); }
  //! Two words, the first the low one.
  uint32_t dword() { return word() | (static_cast<uint32_t>(word()) << 16); }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

}  // namespace kvfuzz
