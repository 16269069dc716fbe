// The printer's global memory blocks (device mode, device names): allocation, locking and freeing.
// On Windows they are the system's movable global blocks; natively heap blocks that count their locks
// the same way.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

#include <cstddef>

namespace KvPrinterBlock {
//! A zero-filled movable block of `bytes` bytes; null on failure or for 0 bytes.
TARVO52_API HGLOBAL Alloc(std::size_t bytes);
//! The block's first byte, its lock count raised; null for a null block.
TARVO52_API void* Lock(HGLOBAL block);
//! Lowers the lock count; true while the block stays locked.
TARVO52_API bool Unlock(HGLOBAL block);
TARVO52_API unsigned LockCount(HGLOBAL block);
//! The block's size in bytes; 0 for a null block.
TARVO52_API std::size_t Size(HGLOBAL block);
//! Frees the block (locked or not); nothing for null.
TARVO52_API void Free(HGLOBAL block);
}  // namespace KvPrinterBlock
