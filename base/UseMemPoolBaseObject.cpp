// Pool-backed storage for implementation objects.
#include "base/UseMemPoolBaseObject.h"

#include "base/MemPoolAlloc.h"

// Sends single objects and arrays alike to MemPoolAlloc. Its blocks record no size, so each delete
// must pass on the same size that the matching new requested.
UseMemPoolBaseObject::~UseMemPoolBaseObject() = default;

void* UseMemPoolBaseObject::operator new(std::size_t size) { return MemPoolAlloc::allocate(size); }

void UseMemPoolBaseObject::operator delete(void* p, std::size_t size) { MemPoolAlloc::deallocate(p, size); }

void* UseMemPoolBaseObject::operator new[](std::size_t size) { return MemPoolAlloc::allocate(size); }

void UseMemPoolBaseObject::operator delete[](void* p, std::size_t size) { MemPoolAlloc::deallocate(p, size); }
