// The curve library's pseudo-random generator: a fixed linear congruential sequence (multiplier
// 214013, increment 2531011, bits 16..30 of the state), the same as the Windows C runtime's rand(), so
// random probe rays and samples, and therefore results, are identical on every platform. Operations that use it reseed
// it with 0 first. Each thread has a state of its own, starting at 1, so an operation on one thread never shifts the
// sequence another thread sees.
#pragma once

#include <cstdint>

class CGeoRandom {
 public:
  static constexpr int32_t kMax = 32767;

  // Restarts the calling thread's sequence; the state before any call is 1, as in the C runtime.
  static void srand(uint32_t seed);
  // Next value of the calling thread's sequence, in 0 .. kMax.
  static int32_t rand();
};
