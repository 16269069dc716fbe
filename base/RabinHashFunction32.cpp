// Rabin fingerprints: table construction from the residues of x^32 ... x^63 and the four-byte step.
#include "base/RabinHashFunction32.h"

#include <algorithm>
#include <climits>

// Fingerprints are remainders of polynomials over GF(2), so addition is XOR and nothing carries.
// The constructor turns P into four 256-entry tables, one for each byte of a 32-bit value;
// computeWShifted combines one entry from each to multiply by x^32, and hash repeats that step for
// every four-byte group. After construction only assignment changes the tables, so they always
// match P_.
static_assert(RabinHashFunction32::X_P_DEGREE == static_cast<std::int32_t>(1u << 31));

RabinHashFunction32::RabinHashFunction32(std::int32_t P)
    : P_(P),
      T32(new std::int32_t[256]()),
      T40(new std::int32_t[256]()),
      T48(new std::int32_t[256]()),
      T56(new std::int32_t[256]()) {
  initializeTables();
}

RabinHashFunction32::~RabinHashFunction32() = default;

// Rebuilds the tables from P rather than copying them, so each object owns its own arrays.
RabinHashFunction32::RabinHashFunction32(const RabinHashFunction32& other) : RabinHashFunction32(other.P_) {}

// Copies into the arrays this object already owns, so nothing is allocated and P_ and the tables
// change together.
RabinHashFunction32& RabinHashFunction32::operator=(const RabinHashFunction32& other) {
  if (this != &other) {
    std::copy_n(other.T32.get(), 256, T32.get());
    std::copy_n(other.T40.get(), 256, T40.get());
    std::copy_n(other.T48.get(), 256, T48.get());
    std::copy_n(other.T56.get(), 256, T56.get());
    P_ = other.P_;
  }
  return *this;
}

void RabinHashFunction32::initializeTables() {
  // mods[i] = x^(32 + i) modulo the polynomial: multiply by x and reduce when x^32 appears.
  std::uint32_t mods[P_DEGREE];
  const std::uint32_t p = static_cast<std::uint32_t>(P_);
  mods[0] = p;
  for (int i = 1; i < P_DEGREE; ++i) {
    const std::uint32_t previous = mods[i - 1];
    mods[i] = previous << 1;
    // The top bit is tested before the shift that drops it. With P = 0x8D, mods[0] is 0x8D and
    // mods[1] is 0x11A, so T32[3] becomes 0x8D ^ 0x11A = 0x197.
    if (previous & static_cast<std::uint32_t>(X_P_DEGREE)) mods[i] ^= p;
  }
  for (int i = 0; i < 256; ++i) {
    std::uint32_t t32 = 0, t40 = 0, t48 = 0, t56 = 0;
    for (int j = 0; j < 8; ++j) {
      if ((i & (1 << j)) == 0) continue;
      t32 ^= mods[j];
      t40 ^= mods[j + 8];
      t48 ^= mods[j + 16];
      t56 ^= mods[j + 24];
    }
    T32[i] = static_cast<std::int32_t>(t32);
    T40[i] = static_cast<std::int32_t>(t40);
    T48[i] = static_cast<std::int32_t>(t48);
    T56[i] = static_cast<std::int32_t>(t56);
  }
}

std::int32_t RabinHashFunction32::computeWShifted(std::int32_t w) const noexcept {
  // Unsigned, so that u >> 24 stays within 0-255; a negative w would otherwise give a negative
  // index.
  const std::uint32_t u = static_cast<std::uint32_t>(w);
  return T32[u & 0xFF] ^ T40[(u >> 8) & 0xFF] ^ T48[(u >> 16) & 0xFF] ^ T56[u >> 24];
}

std::int32_t RabinHashFunction32::hash(const std::uint8_t* data, std::size_t length) const noexcept {
  return hash(data, 0, length, 0);
}

std::int32_t RabinHashFunction32::hash(const std::uint8_t* data, std::size_t offset, std::size_t length,
                                       std::int32_t w) const noexcept {
  if (length == 0) return w;
  const std::uint8_t* p = data + offset;
  const std::uint8_t* const end = p + length;
  // Shifts are done unsigned: the top byte of w falls off as in the reference, without overflow.
  std::uint32_t u = static_cast<std::uint32_t>(w);
  // Takes the odd bytes first so that the rest divides into whole groups: 6 bytes give 2 single
  // steps and one group.
  for (std::size_t k = length % 4; k > 0; --k) u = (u << 8) ^ *p++;
  for (; p < end; p += 4) {
    const std::uint32_t group = static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
                                static_cast<std::uint32_t>(p[2]) << 8 | p[3];
    u = static_cast<std::uint32_t>(computeWShifted(static_cast<std::int32_t>(u))) ^ group;
  }
  return static_cast<std::int32_t>(u);
}
