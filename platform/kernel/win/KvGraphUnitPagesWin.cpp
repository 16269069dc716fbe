// Windows page memory of the graph-unit store: the C run-time heap.
#include "kernel/core/KvGraphUnitStore_p.h"

#include <cstdlib>

void* KvGraphUnitPageAlloc(size_t size) { return std::malloc(size); }

void KvGraphUnitPageFree(void* page) { std::free(page); }
