// MD5 digests: the RFC 1321 algorithm over strings and files read in 1024-byte blocks.
#include "base/KvMd5.h"

#include "afx/core/afxfile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The MD5 state of RFC 1321: chaining words, bit count, pending block and, once finalised, the digest.
class Md5 {
 public:
  Md5() noexcept : m_state{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u} {}

  void Update(const unsigned char* data, std::size_t size) noexcept {
    std::size_t used = static_cast<std::size_t>((m_bits >> 3) & 63u);
    m_bits += static_cast<std::uint64_t>(size) << 3;
    const std::size_t room = 64 - used;
    std::size_t i = 0;
    if (size >= room) {
      std::memcpy(m_block.data() + used, data, room);
      Transform(m_block.data());
      for (i = room; i + 63 < size; i += 64) Transform(data + i);
      used = 0;
    }
    if (size > i) std::memcpy(m_block.data() + used, data + i, size - i);
  }

  //! Pads, appends the bit count and returns the digest as text; the object is spent afterwards.
  std::string Final() {
    unsigned char length[8];
    for (int k = 0; k < 8; ++k) length[k] = static_cast<unsigned char>(m_bits >> (8 * k));
    static const unsigned char kPadding[64] = {0x80};
    const std::size_t used = static_cast<std::size_t>((m_bits >> 3) & 63u);
    Update(kPadding, used < 56 ? 56 - used : 120 - used);
    Update(length, 8);

    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (std::uint32_t word : m_state) {
      for (int k = 0; k < 4; ++k) {
        const unsigned byte = (word >> (8 * k)) & 0xFFu;
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
      }
    }
    return text;
  }

 private:
  static std::uint32_t Rotl(std::uint32_t x, int n) noexcept { return (x << n) | (x >> (32 - n)); }

  void Transform(const unsigned char* block) noexcept {
    // Per-round shift amounts and the sine table T[i] = floor(abs(sin(i + 1)) * 2^32).
    static const int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    static const std::uint32_t kSine[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

    std::uint32_t x[16];
    for (int k = 0; k < 16; ++k) {
      x[k] = static_cast<std::uint32_t>(block[4 * k]) | static_cast<std::uint32_t>(block[4 * k + 1]) << 8 |
             static_cast<std::uint32_t>(block[4 * k + 2]) << 16 | static_cast<std::uint32_t>(block[4 * k + 3]) << 24;
    }
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
      std::uint32_t f;
      int g;
      switch (i / 16) {
        case 0:
          f = (b & c) | (~b & d);
          g = i;
          break;
        case 1:
          f = (d & b) | (~d & c);
          g = (5 * i + 1) % 16;
          break;
        case 2:
          f = b ^ c ^ d;
          g = (3 * i + 5) % 16;
          break;
        default:
          f = c ^ (b | ~d);
          g = (7 * i) % 16;
          break;
      }
      const std::uint32_t next = b + Rotl(a + f + kSine[i] + x[g], kShift[i / 16][i % 4]);
      a = d;
      d = c;
      c = b;
      b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
  }

  std::array<std::uint32_t, 4> m_state;
  std::uint64_t m_bits = 0;  // input length in bits, modulo 2^64 as the standard says
  std::array<unsigned char, 64> m_block{};
};

}  // namespace

namespace KvT {

std::string getMd5(const std::string& text) {
  Md5 md5;
  md5.Update(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  return md5.Final();
}

std::string getFileMd5(const CString& path) {
  Md5 md5;
  CFile file;
  if (!path.IsEmpty() && file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
    unsigned char buffer[1024];
    try {
      while (const UINT got = file.Read(buffer, sizeof buffer)) md5.Update(buffer, got);
    } catch (const CFileException&) {
      // A file that cannot be read to its end is treated like one that cannot be opened: a digest
      // of part of the file would pass for the digest of the file.
      md5 = Md5();
    }
    file.Abort();
  }
  return md5.Final();
}

}  // namespace KvT
