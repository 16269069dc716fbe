// Storage shared by the curve library's growable arrays: count, capacity, grow step and the growth rule.
#pragma once

#include <cstddef>
#include <cstdint>

#include "curves/CGeoObject.h"

class CGeoArray : public CGeoObject {
 public:
  ~CGeoArray() override;
  CGeoArray(const CGeoArray&) = delete;
  CGeoArray& operator=(const CGeoArray&) = delete;

  int32_t count() const { return m_count; }
  int32_t capacity() const { return m_capacity; }
  bool isEmpty() const { return m_count == 0; }
  // Minimum number of elements added when the storage grows (at least 1).
  int32_t growStep() const { return m_growStep; }
  void setGrowStep(int32_t step) { m_growStep = step < 1 ? 1 : step; }

 protected:
  explicit CGeoArray(int32_t growStep);

  // The growth rule of every array: the count becomes n + max(index, count); when that exceeds the
  // capacity, the capacity grows by max(grow step, shortfall) into new storage. Elements from index
  // move up by n. The opened slots (and any gap between the old count and index) are zeroed, so an
  // unfilled slot never repeats an element. Returns kGeoOk, kGeoOutOfMemory (nothing changed) or kGeoNotSupported for a
  // negative index or count.
  int32_t makeRoomBytes(int32_t index, int32_t n, size_t elementSize, int64_t maxElements);
  // Reallocates the storage to exactly `capacity` elements (frees it for 0); the count is clipped.
  int32_t reallocExact(int32_t capacity, size_t elementSize, int64_t maxElements);
  // Takes a copy of another array's elements (storage of exactly its count; the grow step stays).
  int32_t copyStorageFrom(const CGeoArray& source, size_t elementSize);
  // Frees the storage without touching the elements; count and capacity 0.
  void releaseStorage();
  // Removes n elements at index by moving the tail down (index and n already checked).
  void closeGap(int32_t index, int32_t n, size_t elementSize);

  unsigned char* bytes() const { return static_cast<unsigned char*>(m_items); }

  int32_t m_count = 0;
  int32_t m_capacity = 0;
  int32_t m_growStep;
  void* m_items = nullptr;
};
