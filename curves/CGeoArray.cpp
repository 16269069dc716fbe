// The growth rule and raw storage moves shared by all curve-library arrays. Elements are plain bytes:
// nothing is constructed or destroyed by a move.
#include "curves/CGeoArray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "curves/CGeoStatus.h"

CGeoArray::CGeoArray(int32_t growStep) : m_growStep(growStep < 1 ? 1 : growStep) {}

CGeoArray::~CGeoArray() { std::free(m_items); }

int32_t CGeoArray::makeRoomBytes(int32_t index, int32_t n, size_t elementSize, int64_t maxElements) {
  if (index < 0 || n < 0) return kGeoNotSupported;
  const int32_t oldCount = m_count;
  // An index past the end counts from the index: with 5 elements, opening 2 at index 7 gives a
  // count of 9. The 64-bit sum cannot overflow before the limit check.
  const int64_t newCount = static_cast<int64_t>(n) + std::max(index, oldCount);
  if (newCount >= maxElements || newCount > INT32_MAX) return kGeoOutOfMemory;
  if (newCount > m_capacity) {
    // With capacity 8 and grow step 4, a count of 9 gives capacity 12, while a count of 20 gives
    // exactly 20.
    const int64_t newCapacity = static_cast<int64_t>(m_capacity) + std::max<int64_t>(m_growStep, newCount - m_capacity);
    // The capacity obeys the element-count limit too, so that a count always fits a 32-bit index.
    if (newCapacity >= maxElements || newCapacity > INT32_MAX) return kGeoOutOfMemory;
    // The old block is released only after the new one is filled, so a failed allocation leaves
    // the array intact. Growth moves the elements, and pointers into the old block become invalid.
    void* fresh = std::calloc(static_cast<size_t>(newCapacity), elementSize);
    if (fresh == nullptr) return kGeoOutOfMemory;
    if (oldCount > 0) std::memcpy(fresh, m_items, static_cast<size_t>(oldCount) * elementSize);
    std::free(m_items);
    m_items = fresh;
    m_capacity = static_cast<int32_t>(newCapacity);
  }
  unsigned char* base = bytes();
  if (index < oldCount) {
    // Source and destination overlap whenever the tail is longer than n, hence memmove.
    std::memmove(base + (static_cast<size_t>(index) + n) * elementSize, base + static_cast<size_t>(index) * elementSize,
                 static_cast<size_t>(oldCount - index) * elementSize);
  }
  // Clearing starts at the old end if index lies beyond it: count 5, index 7, n 2 clears slots 5
  // to 8. For index 2 and n 3 it clears just slots 2 to 4, whose old contents have already moved
  // up.
  const int32_t clearFrom = std::min(index, oldCount);
  const size_t clearCount = static_cast<size_t>(index) + n - clearFrom;
  if (clearCount > 0) std::memset(base + static_cast<size_t>(clearFrom) * elementSize, 0, clearCount * elementSize);
  m_count = static_cast<int32_t>(newCount);
  return kGeoOk;
}

int32_t CGeoArray::reallocExact(int32_t capacity, size_t elementSize, int64_t maxElements) {
  if (capacity < 0) return kGeoNotSupported;
  if (capacity == m_capacity) return kGeoOk;
  if (capacity == 0) {
    releaseStorage();
    return kGeoOk;
  }
  if (capacity >= maxElements) return kGeoOutOfMemory;
  void* fresh = std::calloc(static_cast<size_t>(capacity), elementSize);
  if (fresh == nullptr) return kGeoOutOfMemory;
  // Shrinking below the count drops the elements at the end; when growing, the slots past the kept
  // ones are zero from calloc.
  const int32_t kept = std::min(m_count, capacity);
  if (kept > 0) std::memcpy(fresh, m_items, static_cast<size_t>(kept) * elementSize);
  std::free(m_items);
  m_items = fresh;
  m_capacity = capacity;
  m_count = kept;
  return kGeoOk;
}

int32_t CGeoArray::copyStorageFrom(const CGeoArray& source, size_t elementSize) {
  // Copying onto itself returns early and so keeps the spare capacity, which the code below would
  // trim to the count.
  if (&source == this) return kGeoOk;
  void* fresh = nullptr;
  if (source.m_count > 0) {
    fresh = std::malloc(static_cast<size_t>(source.m_count) * elementSize);
    if (fresh == nullptr) return kGeoOutOfMemory;
    std::memcpy(fresh, source.m_items, static_cast<size_t>(source.m_count) * elementSize);
  }
  // An empty source leaves fresh null, so the old storage is freed and the array ends with no
  // block.
  std::free(m_items);
  m_items = fresh;
  m_count = source.m_count;
  m_capacity = source.m_count;
  return kGeoOk;
}

void CGeoArray::releaseStorage() {
  std::free(m_items);
  // The pointer must be cleared, since the destructor frees it again and free accepts null.
  m_items = nullptr;
  m_count = 0;
  m_capacity = 0;
}

void CGeoArray::closeGap(int32_t index, int32_t n, size_t elementSize) {
  unsigned char* base = bytes();
  // Removing 3 of 8 elements at index 2 moves a tail of 3 down and leaves 5. Capacity is kept, and
  // the vacated slots hold stale bytes until makeRoomBytes clears them on reuse.
  const int32_t tail = m_count - index - n;
  if (tail > 0) {
    std::memmove(base + static_cast<size_t>(index) * elementSize, base + (static_cast<size_t>(index) + n) * elementSize,
                 static_cast<size_t>(tail) * elementSize);
  }
  m_count -= n;
}
