// KvIdStubPages: where id stubs live. Stubs are carved from aligned pages that hold nothing else, and
// each page keeps a bit per slot that says whether the slot is a stub now. Telling whether a number
// names a stub then costs a look-up of its page and one bit test, without a lock, so every open can
// afford the check.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include <cstddef>

struct KvIdStub;

class KVARX52_API KvIdStubPages {
 public:
  //! Memory for one stub (not constructed, contents undefined), marked live. Throws std::bad_alloc.
  static KvIdStub* allocate();
  //! Marks the stub's slot free and keeps it for the next `allocate`. Pages are never returned.
  static void release(const KvIdStub* stub);
  //! True when `address` is the start of a live stub slot. Safe against any value: an address that is
  //! not in a stub page is never read.
  static bool isLive(const void* address);
  //! Number of live stubs (for tests).
  static std::size_t liveCount();
};
