// Growable array of points.
#include "curves/CPointArray.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "curves/CGeoStatus.h"

// Manages a heap block of points as raw bytes, moving them with memcpy and memmove, which is why
// their size is pinned here. Sized construction and append both go through insertSlots, the one
// place in this code that grows the block. Growth replaces the block, so pointers and references
// to elements do not survive it.
static_assert(sizeof(C3Point) == 24, "points are packed and moved as 24 raw bytes");
static_assert(std::endian::native == std::endian::little, "packed data is little-endian");

CPointArray::CPointArray() : CGeoArray(10) {}

CPointArray::CPointArray(int32_t growStep) : CGeoArray(growStep) {}

CPointArray::CPointArray(int32_t n, int32_t* status) : CGeoArray(10) {
  // A zero or negative n yields an empty array and kGeoOk.
  const int32_t result = n > 0 ? insertSlots(0, n) : kGeoOk;
  if (status != nullptr) *status = result;
}

CPointArray::CPointArray(const CPointArray& source, int32_t* status) : CGeoArray(10) {
  const int32_t result = copyStorageFrom(source, sizeof(C3Point));
  if (status != nullptr) *status = result;
}

CPointArray::~CPointArray() = default;

int32_t CPointArray::freeExtra() { return reallocExact(m_count, sizeof(C3Point), kMaxElements); }

const C3Point& CPointArray::operator[](int32_t index) const {
  assert(index >= 0 && index < m_count && "point index out of range");
  return data()[index];
}

C3Point& CPointArray::operator[](int32_t index) {
  // The check disappears when NDEBUG is defined, so callers must keep the index within 0..count-1
  // themselves.
  assert(index >= 0 && index < m_count && "point index out of range");
  return items()[index];
}

int32_t CPointArray::insertSlots(int32_t index, int32_t n) {
  if (index < 0 || index > m_count || n < 0) return kGeoNotSupported;
  // Summed in 64 bits because two int32 values could overflow before the limit check.
  const int64_t newCount = static_cast<int64_t>(m_count) + n;
  if (newCount >= kMaxElements) return kGeoOutOfMemory;
  if (newCount > m_capacity) {
    // With capacity 10, full, and a grow step of 10, appending one point gives capacity 20, while
    // inserting 25 gives 35.
    const int64_t newCapacity = static_cast<int64_t>(m_capacity) + std::max(m_growStep, n);
    if (newCapacity >= kMaxElements) return kGeoOutOfMemory;
    void* fresh = std::malloc(static_cast<size_t>(newCapacity) * sizeof(C3Point));
    if (fresh == nullptr) return kGeoOutOfMemory;
    if (m_count > 0) std::memcpy(fresh, m_items, static_cast<size_t>(m_count) * sizeof(C3Point));
    // Freed after the new block exists and is filled, so a failed allocation leaves the array as
    // it was.
    std::free(m_items);
    m_items = fresh;
    m_capacity = static_cast<int32_t>(newCapacity);
  }
  C3Point* a = items();
  if (index < m_count) {
    // Source and target may overlap, hence memmove. With count 5, index 1 and n 2, slots 1..4 move
    // to 3..6.
    std::memmove(a + index + n, a + index, static_cast<size_t>(m_count - index) * sizeof(C3Point));
  }
  for (int32_t i = index; i < index + n; ++i) a[i] = C3Point();
  m_count = static_cast<int32_t>(newCount);
  return kGeoOk;
}

int32_t CPointArray::append(const C3Point& point) {
  const int32_t result = insertSlots(m_count, 1);
  if (result == kGeoOk) items()[m_count - 1] = point;
  return result;
}

void CPointArray::removeAll() { releaseStorage(); }

void CPointArray::reverse() {
  C3Point* a = items();
  for (int32_t i = 0, j = m_count - 1; i < j; ++i, --j) std::swap(a[i], a[j]);
}

// Nothing here checks the space left: the caller must provide packedSize() bytes, for example 4 +
// 48 = 52 for two points.
int32_t CPointArray::pack(uint8_t** cursor) const {
  std::memcpy(*cursor, &m_count, sizeof(int32_t));
  *cursor += sizeof(int32_t);
  for (int32_t i = 0; i < m_count; ++i) data()[i].writeTo(cursor);
  return kGeoOk;
}
