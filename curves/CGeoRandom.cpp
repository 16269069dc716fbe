// Linear congruential generator with the constants of the 32-bit Windows C runtime.
#include "curves/CGeoRandom.h"

namespace {
uint32_t g_state = 1;  // unsigned: the multiplication wraps modulo 2^32 by definition
}

void CGeoRandom::srand(uint32_t seed) { g_state = seed; }

int32_t CGeoRandom::rand() {
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int32_t>((g_state >> 16) & 0x7FFFu);
}
