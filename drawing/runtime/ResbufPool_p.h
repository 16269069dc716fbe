// Node storage of resbuf chains: zero-filled nodes from the pooled allocator of the base library.
// Private to the drawing library; chains leave through Kv::kcutRelRb.
#pragma once

#include "drawing/runtime/Resbuf.h"

#include "base/MemPoolAlloc.h"

#include <cstring>

namespace KvRbPool {

//! A zero-filled node of the given type; throws std::bad_alloc like the pool.
inline resbuf* newNode(std::int16_t type) {
  auto* node = static_cast<resbuf*>(MemPoolAlloc::allocate(sizeof(resbuf)));
  std::memset(static_cast<void*>(node), 0, sizeof(resbuf));
  node->restype = type;
  return node;
}

//! Gives one node back to the pool; what it owns must have been released.
inline void freeNode(resbuf* node) { MemPoolAlloc::deallocate(node, sizeof(resbuf)); }

}  // namespace KvRbPool
