// The LZ77 variant of AC1021 containers.
//
// Compressed data alternates literal runs and copy codes. A literal run's length comes from the code
// byte before it (its value + 8, extended by a byte and then by 16-bit words when it reaches 0x17), and
// its bytes are stored shuffled: each 32 bytes in four 8-byte groups in reverse order, a shorter tail by
// a fixed pattern per length. A copy code's high nibble picks how its length and distance are packed;
// its last byte's low three bits count the literals that follow (0: another code follows, or, when that
// code's high nibble is 0, a literal run with its own length).
#include "kit/dwg/DwgContainer_p.h"

#include <array>
#include <cstring>

namespace kitdwg {

namespace {

//! The tails of literal runs (1 to 31 bytes): for each length the pieces in output order, each a source
//! offset and a kind (1, 2, 3: bytes reversed; 4, 8: in order; 16: two 8-byte groups swapped).
struct Piece {
  std::uint8_t from, kind;
};
constexpr Piece kTails[32][6] = {
    {},
    {{0, 1}},
    {{0, 2}},
    {{0, 3}},
    {{0, 4}},
    {{4, 1}, {0, 4}},
    {{5, 1}, {1, 4}, {0, 1}},
    {{5, 2}, {1, 4}, {0, 1}},
    {{0, 8}},
    {{8, 1}, {0, 8}},
    {{9, 1}, {1, 8}, {0, 1}},
    {{9, 2}, {1, 8}, {0, 1}},
    {{8, 4}, {0, 8}},
    {{12, 1}, {8, 4}, {0, 8}},
    {{13, 1}, {9, 4}, {1, 8}, {0, 1}},
    {{13, 2}, {9, 4}, {1, 8}, {0, 1}},
    {{0, 16}},
    {{9, 8}, {8, 1}, {0, 8}},
    {{17, 1}, {1, 16}, {0, 1}},
    {{16, 3}, {0, 16}},
    {{16, 4}, {8, 8}, {0, 8}},
    {{20, 1}, {16, 4}, {8, 8}, {0, 8}},
    {{20, 2}, {16, 4}, {8, 8}, {0, 8}},
    {{20, 3}, {16, 4}, {8, 8}, {0, 8}},
    {{16, 8}, {0, 16}},
    {{17, 8}, {16, 1}, {0, 16}},
    {{25, 1}, {17, 8}, {16, 1}, {0, 16}},
    {{25, 2}, {17, 8}, {16, 1}, {0, 16}},
    {{24, 4}, {16, 8}, {8, 8}, {0, 8}},
    {{28, 1}, {24, 4}, {16, 8}, {8, 8}, {0, 8}},
    {{28, 2}, {24, 4}, {16, 8}, {8, 8}, {0, 8}},
    {{30, 1}, {26, 4}, {18, 8}, {10, 8}, {2, 8}, {0, 2}},
};

//! For each tail length, the source offset of every output byte.
using TailOrder = std::array<std::array<std::uint8_t, 32>, 32>;

TailOrder makeTailOrder() {
  TailOrder order{};
  for (std::size_t length = 1; length < 32; ++length) {
    std::size_t at = 0;
    for (const Piece& p : kTails[length]) {
      if (!p.kind) break;
      for (unsigned i = 0; i < p.kind; ++i) {
        unsigned from = p.from + i;
        if (p.kind < 4) from = p.from + p.kind - 1 - i;
        if (p.kind == 16) from = p.from + (i < 8 ? i + 8 : i - 8);
        order[length][at++] = static_cast<std::uint8_t>(from);
      }
    }
  }
  return order;
}

const TailOrder& tailOrder() {
  static const TailOrder order = makeTailOrder();
  return order;
}

class Decompressor {
 public:
  Decompressor(const std::uint8_t* src, std::size_t srcSize, std::uint8_t* out, std::size_t outSize)
      : m_src(src), m_srcSize(srcSize), m_out(out), m_outSize(outSize) {}

  std::size_t run() {
    if (m_srcSize == 0) return 0;
    unsigned op = next();
    std::size_t literals = 0;
    if ((op & 0xF0) == 0x20) {
      need(3);
      literals = m_src[m_in + 2] & 7;
      m_in += 3;
    }
    while (m_in < m_srcSize) {
      copyLiterals(literals ? literals : literalLength(op));
      if (m_in >= m_srcSize) break;
      literals = copies(op);
    }
    return m_at;
  }

  //! What `run` wrote so far (after a fault, the bytes before it).
  std::size_t written() const { return m_at; }

 private:
  [[noreturn]] void fail(const std::string& what) const { throw ContainerFault{"compressed data", m_in, what}; }

  void need(std::size_t count) const {
    if (count > m_srcSize - m_in) fail("the compressed data ends inside a code");
  }
  unsigned next() {
    need(1);
    return m_src[m_in++];
  }

  //! The length of a literal run that a code byte below 0x10 announces.
  std::size_t literalLength(unsigned op) {
    std::size_t length = op + 8;
    if (length != 0x17) return length;
    unsigned n = next();
    length += n;
    if (n != 0xFF) return length;
    do {
      n = next();
      n |= next() << 8;
      length += n;
    } while (n == 0xFFFF);
    return length;
  }

  //! The copy codes after a literal run; returns the literal count that ends them (0: a literal run
  //! announced by `op`).
  std::size_t copies(unsigned& op) {
    op = next();
    for (;;) {
      std::size_t length = 0, distance = 0;
      instruction(op, length, distance);
      copyMatch(length, distance);
      const std::size_t literals = op & 7;
      if (literals || m_in >= m_srcSize) return literals;
      op = next();
      if ((op >> 4) == 0) return 0;
      if ((op >> 4) == 15) op &= 15;
    }
  }

  //! Reads one copy code starting with `op`; `op` becomes its last byte.
  void instruction(unsigned& op, std::size_t& length, std::size_t& distance) {
    switch (op >> 4) {
      case 0:
        length = (op & 0xF) + 0x13;
        distance = next();
        op = next();
        length += (op >> 3) & 0x10;
        distance += ((op & 0x78) << 5) + 1;
        break;
      case 1:
        length = (op & 0xF) + 3;
        distance = next();
        op = next();
        distance += ((op & 0xF8) << 5) + 1;
        break;
      case 2:
        distance = next();
        distance |= next() << 8;
        length = op & 7;
        if ((op & 8) == 0) {
          op = next();
          length += op & 0xF8;
        } else {
          ++distance;
          length += std::size_t(next()) << 3;
          op = next();
          length += (std::size_t(op & 0xF8) << 8) + 0x100;
        }
        break;
      default:
        length = op >> 4;
        distance = op & 15;
        op = next();
        distance += ((op & 0xF8) << 1) + 1;
        break;
    }
  }

  void copyLiterals(std::size_t count) {
    if (count > m_srcSize - m_in) fail("a literal run of " + std::to_string(count) + " bytes runs past the data");
    if (count > m_outSize - m_at)
      fail("a literal run of " + std::to_string(count) + " bytes runs past the page's size");
    const std::uint8_t* from = m_src + m_in;
    std::uint8_t* to = m_out + m_at;
    m_in += count;
    m_at += count;
    for (; count >= 32; count -= 32, from += 32, to += 32) {
      for (int group = 0; group < 4; ++group) std::memcpy(to + 8 * group, from + 8 * (3 - group), 8);
    }
    const std::array<std::uint8_t, 32>& order = tailOrder()[count];
    for (std::size_t i = 0; i < count; ++i) to[i] = from[order[i]];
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

std::size_t decompressAC1021(const std::uint8_t* src, std::size_t srcSize, std::uint8_t* out, std::size_t outSize) {
  return Decompressor(src, srcSize, out, outSize).run();
}

std::size_t decompressAC1021Prefix(const std::uint8_t* src, std::size_t srcSize, std::uint8_t* out,
                                   std::size_t outSize) {
  Decompressor d(src, srcSize, out, outSize);
  try {
    return d.run();
  } catch (const ContainerFault&) {
    return d.written();
  }
}

}  // namespace kitdwg
