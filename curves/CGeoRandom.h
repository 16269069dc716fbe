// The curve library's one pseudo-random generator. It reproduces the classic 32-bit Windows C runtime
// sequence bit for bit, so random probe rays and samples, and therefore results, are identical on every
// platform. Operations that use it reseed it with 0 first.
#pragma once

#include <cstdint>

class CGeoRandom {
 public:
  static constexpr int32_t kMax = 32767;

  // Restarts the sequence; the state before any call is 1, as in the C runtime.
  static void srand(uint32_t seed);
  // Next value in 0 .. kMax.
  static int32_t rand();
};
