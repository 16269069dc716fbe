// New GUIDs natively: version-4 (random) GUIDs from the system's random source.
#include "base/KvGuid_p.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>

namespace kvbase {
namespace {

// 16 random bytes: /dev/urandom, else std::random_device, else a clock-seeded generator (never
// repeating within the process thanks to the counter) so that a GUID is always returned.
void RandomBytes(std::uint8_t (&bytes)[16]) {
  if (std::FILE* f = std::fopen("/dev/urandom", "rb")) {
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    if (got == sizeof bytes) return;
  }
  try {
    std::random_device device;
    for (std::size_t i = 0; i < sizeof bytes; i += 4) {
      const unsigned value = device();
      for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(value >> (8 * k));
    }
    return;
  } catch (...) {
  }
  static std::atomic<std::uint64_t> counter{0};
  std::mt19937_64 generator(
      static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
      (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull));
  for (std::size_t i = 0; i < sizeof bytes; i += 8) {
    const std::uint64_t value = generator();
    for (std::size_t k = 0; k < 8; ++k) bytes[i + k] = static_cast<std::uint8_t>(value >> (8 * k));
  }
}

}  // namespace

GuidFields NewGuid() {
  std::uint8_t b[16];
  RandomBytes(b);
  GuidFields g;
  g.data1 = static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
            static_cast<std::uint32_t>(b[2]) << 8 | b[3];
  g.data2 = static_cast<std::uint16_t>(b[4] << 8 | b[5]);
  // Version 4 in the top nibble of the third field, variant 10x in the top bits of the fourth.
  g.data3 = static_cast<std::uint16_t>(((b[6] << 8 | b[7]) & 0x0FFF) | 0x4000);
  for (int i = 0; i < 8; ++i) g.data4[i] = b[8 + i];
  g.data4[0] = static_cast<std::uint8_t>((g.data4[0] & 0x3F) | 0x80);
  return g;
}

}  // namespace kvbase
