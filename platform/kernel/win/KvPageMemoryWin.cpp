// Windows page memory: the C run-time heap (large pages need a privilege a process seldom holds).
#include "kernel/core/KvPageMemory_p.h"

#include <cstdlib>

void* KvPageAlloc(size_t size) { return std::malloc(size); }

void KvPageFree(void* block) { std::free(block); }
