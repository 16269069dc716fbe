// RabinHashFunction32: 32-bit Rabin fingerprints of byte sequences under a caller-chosen
// irreducible polynomial of degree 32, computed four bytes at a time through four lookup tables.
#pragma once

#include "base/KvBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class KVBASE52_API RabinHashFunction32 {
 public:
  // Enumerators rather than static data members: a constant has no address a DLL would have to export.
  enum : std::int32_t {
    DEFAULT_IRREDUCIBLE_POLY = 0x8D,
    P_DEGREE = 32,
    X_P_DEGREE = INT32_MIN,  //!< 2^31: only the top bit set
    READ_BUFFER_SIZE = 1024,
  };

  //! `P` holds the coefficients of x^31 ... x^0; the x^32 term is implicit. There is no fallback to
  //! DEFAULT_IRREDUCIBLE_POLY: callers pass their own polynomial.
  explicit RabinHashFunction32(std::int32_t P);
  ~RabinHashFunction32();
  RabinHashFunction32(const RabinHashFunction32& other);
  RabinHashFunction32& operator=(const RabinHashFunction32& other);

  std::int32_t getP() const noexcept { return P_; }

  //! The fingerprint of `length` bytes, starting from 0.
  std::int32_t hash(const std::uint8_t* data, std::size_t length) const noexcept;
  //! The fingerprint of `length` bytes from `offset`, continued from `w`. The first length mod 4
  //! bytes are shifted in one at a time, the rest four at a time, so only splits at multiples of 4
  //! continue a fingerprint exactly.
  std::int32_t hash(const std::uint8_t* data, std::size_t offset, std::size_t length, std::int32_t w) const noexcept;
  //! w times x^32 modulo the polynomial: T32[w & 0xFF] ^ T40[(w >> 8) & 0xFF] ^ T48[(w >> 16) & 0xFF]
  //! ^ T56[w >> 24], with logical shifts.
  std::int32_t computeWShifted(std::int32_t w) const noexcept;

  //! Table entry `i` (0-255) of T32, T40, T48 or T56, for checks of the construction.
  std::int32_t T32At(int i) const noexcept { return T32[i & 0xFF]; }
  std::int32_t T40At(int i) const noexcept { return T40[i & 0xFF]; }
  std::int32_t T48At(int i) const noexcept { return T48[i & 0xFF]; }
  std::int32_t T56At(int i) const noexcept { return T56[i & 0xFF]; }

 private:
  void initializeTables();

  std::int32_t P_;
  // Each table holds the residues of x^(32 + 8k + j) for the set bits j of its index.
  std::unique_ptr<std::int32_t[]> T32;
  std::unique_ptr<std::int32_t[]> T40;
  std::unique_ptr<std::int32_t[]> T48;
  std::unique_ptr<std::int32_t[]> T56;
};
