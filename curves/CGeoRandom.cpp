// Linear congruential generator (the Windows C runtime's rand() constants), one state per thread.
#include "curves/CGeoRandom.h"

namespace {
thread_local uint32_t t_state = 1;  // unsigned: the multiplication wraps modulo 2^32 by definition
}

void CGeoRandom::srand(uint32_t seed) { t_state = seed; }

int32_t CGeoRandom::rand() {
  t_state = t_state * 214013u + 2531011u;
  return static_cast<int32_t>((t_state >> 16) & 0x7FFFu);
}
