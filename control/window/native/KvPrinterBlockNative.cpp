// The printer's blocks on the heap: a header with the size and the lock count before the bytes.
#include "control/window/KvPrinterBlock.h"

#include <cstdlib>
#include <new>

namespace {

struct Header {
  std::size_t size;
  unsigned locks;
  // Keeps the bytes after the header aligned for any record.
  alignas(std::max_align_t) unsigned char bytes[1];
};

Header* HeaderOf(HGLOBAL block) { return static_cast<Header*>(block); }

}  // namespace

namespace KvPrinterBlock {

HGLOBAL Alloc(std::size_t bytes) {
  if (bytes == 0) {
    return nullptr;
  }
  void* memory = std::calloc(1, offsetof(Header, bytes) + bytes);
  if (memory == nullptr) {
    return nullptr;
  }
  auto* header = static_cast<Header*>(memory);
  header->size = bytes;
  return header;
}

void* Lock(HGLOBAL block) {
  if (block == nullptr) {
    return nullptr;
  }
  ++HeaderOf(block)->locks;
  return HeaderOf(block)->bytes;
}

bool Unlock(HGLOBAL block) {
  if (block == nullptr || HeaderOf(block)->locks == 0) {
    return false;
  }
  return --HeaderOf(block)->locks != 0;
}

unsigned LockCount(HGLOBAL block) { return block == nullptr ? 0u : HeaderOf(block)->locks; }

std::size_t Size(HGLOBAL block) { return block == nullptr ? 0u : HeaderOf(block)->size; }

void Free(HGLOBAL block) { std::free(block); }

}  // namespace KvPrinterBlock
