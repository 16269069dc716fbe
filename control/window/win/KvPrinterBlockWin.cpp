// The printer's blocks as the system's movable global blocks.
#include "control/window/KvPrinterBlock.h"

#include <windows.h>

namespace KvPrinterBlock {

HGLOBAL Alloc(std::size_t bytes) { return bytes == 0 ? nullptr : GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes); }

void* Lock(HGLOBAL block) { return block == nullptr ? nullptr : GlobalLock(block); }

bool Unlock(HGLOBAL block) { return block != nullptr && GlobalUnlock(block) != 0; }

unsigned LockCount(HGLOBAL block) { return block == nullptr ? 0u : (GlobalFlags(block) & GMEM_LOCKCOUNT); }

std::size_t Size(HGLOBAL block) { return block == nullptr ? 0u : GlobalSize(block); }

void Free(HGLOBAL block) {
  if (block != nullptr) {
    GlobalFree(block);
  }
}

}  // namespace KvPrinterBlock
