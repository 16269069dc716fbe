// UseMemPoolBaseObject: base of the implementation objects; their storage comes from MemPoolAlloc.
#pragma once

#include "base/KvBaseExport.h"

#include <cstddef>
#include <new>

//! Objects of derived classes are allocated from the pooled allocator and given back with their
//! own size: the destructor is virtual, so deleting through a base pointer passes the size of the
//! object's real class.
class KVBASE52_API UseMemPoolBaseObject {
 public:
  UseMemPoolBaseObject() = default;
  virtual ~UseMemPoolBaseObject();

  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);
  static void* operator new[](std::size_t size);
  static void operator delete[](void* p, std::size_t size);
  //! Placement forms stay available to derived classes.
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}
};
