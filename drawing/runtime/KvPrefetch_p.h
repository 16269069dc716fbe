// Kv::PrefetchBytes: asks the processor to bring a block of memory into cache ahead of use. Walks over
// many objects (each in its own allocations) wait on memory at every step; requesting the next
// object's cache lines while the current one is worked on lets those waits overlap. A prefetch never
// faults, so an address that turns out unused costs nothing but the request.
#pragma once

#include <cstddef>

namespace Kv {

constexpr std::size_t kCacheLineBytes = 64;

inline void PrefetchBytes(const void* address, std::size_t bytes) {
  if (!address) {
    return;
  }
  const char* at = static_cast<const char*>(address);
  for (std::size_t offset = 0; offset < bytes; offset += kCacheLineBytes) {
    __builtin_prefetch(at + offset);
  }
}

}  // namespace Kv
