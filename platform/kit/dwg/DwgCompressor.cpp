// The LZ77 variant of AC1018 and later containers, compressing: the twin of DwgCompression.cpp's
// decompressor. Matches are found through hash chains of three-byte prefixes within 16 KiB back (the
// one- and two-byte offset codes); longer reaches are left to literals.
#include "kit/dwg/DwgContainer_p.h"

#include <algorithm>
#include <array>

namespace kitdwg {

namespace {

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxDistance = 0x4000;  //!< the two-byte offset's reach
constexpr std::size_t kHashBits = 14;
constexpr unsigned kChainSteps = 32;  //!< candidates tried per position

class Compressor {
 public:
  Compressor(const std::uint8_t* src, std::size_t size, std::vector<std::uint8_t>& out)
      : m_src(src), m_size(size), m_out(out), m_previous(size, kNone) {
    m_head.fill(kNone);
  }

  void run() {
    std::size_t literalStart = 0;
    std::size_t at = 0;
    // The first literal run cannot say 1 to 3 bytes: matches start at 4 at the earliest.
    while (at < m_size) {
      std::size_t length = 0, distance = 0;
      if (at >= 4) findMatch(at, length, distance);
      if (length < kMinMatch) {
        insert(at++);
        continue;
      }
      literalRun(literalStart, at);
      m_pending = true;
      m_pendingLength = length;
      m_pendingDistance = distance;
      for (std::size_t i = 0; i < length; ++i) insert(at + i);
      at += length;
      literalStart = at;
    }
    literalRun(literalStart, m_size);
    m_out.push_back(0x11);  // the end
    m_out.push_back(0);
    m_out.push_back(0);
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  std::size_t hashAt(std::size_t at) const {
    const std::uint32_t v = m_src[at] | (std::uint32_t(m_src[at + 1]) << 8) | (std::uint32_t(m_src[at + 2]) << 16);
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  void insert(std::size_t at) {
    if (at + kMinMatch > m_size) return;
    const std::size_t h = hashAt(at);
    m_previous[at] = m_head[h];
    m_head[h] = static_cast<std::uint32_t>(at);
  }

  void findMatch(std::size_t at, std::size_t& length, std::size_t& distance) const {
    if (at + kMinMatch > m_size) return;
    std::uint32_t candidate = m_head[hashAt(at)];
    const std::size_t most = m_size - at;
    for (unsigned step = 0; step < kChainSteps && candidate != kNone; ++step, candidate = m_previous[candidate]) {
      const std::size_t back = at - candidate;
      if (back > kMaxDistance) break;
      std::size_t n = 0;
      while (n < most && m_src[candidate + n] == m_src[at + n]) ++n;
      if (n > length) {
        length = n;
        distance = back;
        if (n == most) break;
      }
    }
  }

  //! A count as zero bytes of 255 each and a last byte of 1 to 255.
  void longCount(std::size_t value) {
    while (value > 0xFF) {
      m_out.push_back(0);
      value -= 0xFF;
    }
    m_out.push_back(static_cast<std::uint8_t>(value));
  }

  //! A literal count of 4 or more before the bytes: 1 to 15 for 4 to 18, else 0 and a long count.
  void literalCount(std::size_t count) {
    if (count <= 0x12) {
      m_out.push_back(static_cast<std::uint8_t>(count - 3));
    } else {
      m_out.push_back(0);
      longCount(count - 0x12);
    }
  }

  //! The copy waiting for its literals, then the literal bytes [begin, end): a count of 1 to 3 goes into
  //! the copy's code. The first run of data shorter than 4 bytes is padded to 4 with zeros.
  void literalRun(std::size_t begin, std::size_t end) {
    const std::size_t count = end - begin;
    if (m_pending) {
      copy(count >= 1 && count <= 3 ? unsigned(count) : 0);
      if (count >= 4) literalCount(count);
      m_out.insert(m_out.end(), m_src + begin, m_src + end);
      return;
    }
    if (count == 0) return;
    literalCount(std::max<std::size_t>(count, 4));
    m_out.insert(m_out.end(), m_src + begin, m_src + end);
    for (std::size_t i = count; i < 4; ++i) m_out.push_back(0);
  }

  //! The pending copy, `low` literals following it.
  void copy(unsigned low) {
    const std::size_t length = m_pendingLength, offset = m_pendingDistance - 1;
    if (length <= 14 && offset < 0x400) {
      m_out.push_back(static_cast<std::uint8_t>(((length + 1) << 4) | ((offset & 3) << 2) | low));
      m_out.push_back(static_cast<std::uint8_t>(offset >> 2));
    } else {
      if (length <= 0x21) {
        m_out.push_back(static_cast<std::uint8_t>(0x1E + length));
      } else {
        m_out.push_back(0x20);
        longCount(length - 0x21);
      }
      m_out.push_back(static_cast<std::uint8_t>(((offset & 0x3F) << 2) | low));
      m_out.push_back(static_cast<std::uint8_t>(offset >> 6));
    }
    m_pending = false;
  }

  const std::uint8_t* m_src;
  std::size_t m_size;
  std::vector<std::uint8_t>& m_out;
  std::array<std::uint32_t, std::size_t(1) << kHashBits> m_head{};
  std::vector<std::uint32_t> m_previous;
  bool m_pending = false;
  std::size_t m_pendingLength = 0, m_pendingDistance = 0;
};

}  // namespace

void compressAC1018(const std::uint8_t* src, std::size_t size, std::vector<std::uint8_t>& out) {
  Compressor(src, size, out).run();
}

}  // namespace kitdwg
