// The LZ77 variant of AC1018 and later containers, and the checksum of their pages.
//
// A compressed page is a run of literals followed by codes. Each code copies bytes already written (its
// length and distance packed into one to three bytes) and names how many literals follow it: 1-3 in its
// own low bits, or, when those are 0, a literal-length byte below 0x10 may follow. Code 0x11 ends the data.
#include "kit/dwg/DwgContainer_p.h"

#include <algorithm>
#include <cstring>

namespace kitdwg {

namespace {

class Decompressor {
 public:
  Decompressor(const std::uint8_t* src, std::size_t srcSize, std::uint8_t* out, std::size_t outSize)
      : m_src(src), m_srcSize(srcSize), m_out(out), m_outSize(outSize) {}

  std::size_t run() {
    copyLiterals(literalLength());
    for (;;) {
      if (m_in >= m_srcSize) return m_at;  // some writers end a page without the end code
      const unsigned code = next();
      std::size_t length = 0, distance = 0;
      unsigned literals = 0;
      if (code == 0x11) return m_at;
      if (code >= 0x40) {
        length = ((code & 0xF0) >> 4) - 1;
        const unsigned second = next();
        distance = ((second << 2) | ((code & 0x0C) >> 2)) + 1;
        literals = code & 0x03;
      } else if (code >= 0x20) {
        length = code == 0x20 ? longLength() + 0x21 : code - 0x1E;
        distance = twoByteOffset(literals) + 1;
      } else if (code >= 0x10) {
        length = code == 0x10 ? longLength() + 9 : (code & 0x0F) + 2;
        distance = twoByteOffset(literals) + 0x4000;
      } else {
        fail("a literal length where a copy code belongs");
      }
      copyMatch(length, distance);
      copyLiterals(literals ? literals : literalLength());
    }
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { throw ContainerFault{"compressed data", m_in, what}; }

  unsigned next() {
    if (m_in >= m_srcSize) fail("the compressed data ends inside a code");
    return m_src[m_in++];
  }

  //! Zero bytes add 255 each; the first non-zero byte ends the count.
  std::size_t longLength() {
    std::size_t total = 0;
    for (unsigned b = next(); b == 0; b = next()) total += 0xFF;
    return total + m_src[m_in - 1];
  }

  //! A literal length when the next byte is one (below 0x10); otherwise 0 and the byte stays.
  std::size_t literalLength() {
    if (m_in >= m_srcSize) return 0;
    const unsigned b = m_src[m_in];
    if (b >= 0x10) return 0;
    ++m_in;
    return b == 0 ? longLength() + 0x12 : b + 3;
  }

  std::size_t twoByteOffset(unsigned& literals) {
    const unsigned first = next();
    const unsigned second = next();
    literals = first & 0x03;
    return (first >> 2) | (second << 6);
  }

  void copyLiterals(std::size_t count) {
    if (count > m_srcSize - m_in) fail("a literal run of " + std::to_string(count) + " bytes runs past the data");
    if (count > m_outSize - m_at)
      fail("a literal run of " + std::to_string(count) + " bytes runs past the page's size");
    std::memcpy(m_out + m_at, m_src + m_in, count);
    m_in += count;
    m_at += count;
  }

  void copyMatch(std::size_t length, std::size_t distance) {
    if (distance > m_at) fail("a copy reaches " + std::to_string(distance) + " bytes back, before the page's start");
    if (length > m_outSize - m_at) fail("a copy of " + std::to_string(length) + " bytes runs past the page's size");
    // Copies may overlap what they write (distance below length): byte by byte.
    const std::uint8_t* from = m_out + m_at - distance;
    for (std::size_t i = 0; i < length; ++i) m_out[m_at + i] = from[i];
    m_at += length;
  }

  const std::uint8_t* m_src;
  std::size_t m_srcSize;
  std::uint8_t* m_out;
  std::size_t m_outSize;
  std::size_t m_in = 0, m_at = 0;
};

}  // namespace

std::size_t decompressAC1018(const std::uint8_t* src, std::size_t srcSize, std::uint8_t* out, std::size_t outSize) {
  return Decompressor(src, srcSize, out, outSize).run();
}

std::uint32_t pageChecksum(const std::uint8_t* data, std::size_t size, std::uint32_t seed) {
  std::uint32_t sum1 = seed & 0xFFFF, sum2 = seed >> 16;
  while (size) {
    const std::size_t run = std::min<std::size_t>(size, 0x15B0);
    for (std::size_t i = 0; i < run; ++i) {
      sum1 += data[i];
      sum2 += sum1;
    }
    sum1 %= 0xFFF1;
    sum2 %= 0xFFF1;
    data += run;
    size -= run;
  }
  return (sum2 << 16) | (sum1 & 0xFFFF);
}

}  // namespace kitdwg
