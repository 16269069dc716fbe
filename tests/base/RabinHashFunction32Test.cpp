// Rabin fingerprints against a bit-at-a-time polynomial reduction, and the continuation rule.
#include "base/RabinHashFunction32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The message as a polynomial over GF(2) (first byte highest, most significant bit first) modulo
// x^32 + P, one bit at a time: what the table-driven hash computes when it starts from 0.
std::int32_t SlowFingerprint(std::uint32_t p, const std::vector<std::uint8_t>& bytes) {
  std::uint32_t r = 0;
  for (std::uint8_t byte : bytes) {
    for (int bit = 7; bit >= 0; --bit) {
      const bool carry = (r & 0x80000000u) != 0;
      r = (r << 1) | ((byte >> bit) & 1u);
      if (carry) r ^= p;
    }
  }
  return static_cast<std::int32_t>(r);
}

std::vector<std::uint8_t> RandomBytes(std::mt19937& gen, std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
  return bytes;
}

TEST(RabinHashFunction32, ConstantsAndTablesOfTheDefaultPolynomial) {
  EXPECT_EQ(0x8D, RabinHashFunction32::DEFAULT_IRREDUCIBLE_POLY);
  EXPECT_EQ(32, RabinHashFunction32::P_DEGREE);
  EXPECT_EQ(static_cast<std::int32_t>(0x80000000u), RabinHashFunction32::X_P_DEGREE);
  EXPECT_EQ(1024, RabinHashFunction32::READ_BUFFER_SIZE);

  const RabinHashFunction32 rabin(RabinHashFunction32::DEFAULT_IRREDUCIBLE_POLY);
  EXPECT_EQ(0x8D, rabin.getP());
  EXPECT_EQ(0, rabin.T32At(0));
  EXPECT_EQ(0, rabin.T40At(0));
  EXPECT_EQ(0, rabin.T48At(0));
  EXPECT_EQ(0, rabin.T56At(0));
  EXPECT_EQ(0x8D, rabin.T32At(1));
  EXPECT_EQ(0x8D << 1, rabin.T32At(2));
}

TEST(RabinHashFunction32, MatchesBitwiseReductionForEveryLength) {
  // 0x8D, a polynomial with the top bit set (exercises the reduction inside the tables) and a
  // negative one.
  std::mt19937 gen(12345);
  for (std::uint32_t p : {0x8Du, 0xC96C5795u, 0x04C11DB7u}) {
    const RabinHashFunction32 rabin(static_cast<std::int32_t>(p));
    for (std::size_t n = 0; n <= 40; ++n) {
      SCOPED_TRACE(testing::Message() << "P=" << std::hex << p << " n=" << std::dec << n);
      const auto bytes = RandomBytes(gen, n);
      EXPECT_EQ(SlowFingerprint(p, bytes), rabin.hash(bytes.data(), bytes.size()));
    }
  }
}

TEST(RabinHashFunction32, ContinuesAtMultiplesOfFourOnly) {
  const RabinHashFunction32 rabin(RabinHashFunction32::DEFAULT_IRREDUCIBLE_POLY);
  std::mt19937 gen(7);
  const auto bytes = RandomBytes(gen, 64);
  EXPECT_EQ(-12345, rabin.hash(bytes.data(), 10, 0, -12345)) << "no bytes: the start value";

  const std::int32_t whole = rabin.hash(bytes.data(), 64);
  for (std::size_t k : {4u, 8u, 20u, 60u}) {
    const std::int32_t head = rabin.hash(bytes.data(), 0, k, 0);
    EXPECT_EQ(whole, rabin.hash(bytes.data(), k, 64 - k, head)) << k;
  }
  // n = 62: the first two bytes go in one at a time, so a split after 4 bytes does not continue.
  const std::int32_t whole62 = rabin.hash(bytes.data(), 62);
  const std::int32_t head = rabin.hash(bytes.data(), 0, 4, 0);
  EXPECT_NE(whole62, rabin.hash(bytes.data(), 4, 58, head));
}

TEST(RabinHashFunction32, ComputeWShiftedIsMultiplicationByX32) {
  const std::uint32_t p = 0xC96C5795u;
  const RabinHashFunction32 rabin(static_cast<std::int32_t>(p));
  for (std::uint32_t w : {0u, 1u, 0x80000000u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
    // w followed by four zero bytes is w * x^32.
    const std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(w >> 24),
                                             static_cast<std::uint8_t>(w >> 16),
                                             static_cast<std::uint8_t>(w >> 8),
                                             static_cast<std::uint8_t>(w),
                                             0,
                                             0,
                                             0,
                                             0};
    EXPECT_EQ(SlowFingerprint(p, bytes), rabin.computeWShifted(static_cast<std::int32_t>(w))) << std::hex << w;
  }
  const RabinHashFunction32 copy(rabin);
  EXPECT_EQ(rabin.computeWShifted(0x1234567), copy.computeWShifted(0x1234567));
}

}  // namespace
