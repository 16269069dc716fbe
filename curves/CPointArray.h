// Growable array of C3Point values; new slots are (0, 0, 0).
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CGeoArray.h"

class CPointArray : public CGeoArray {
 public:
  // At most 2^32 bytes of points, so that counts and byte sizes fit 32-bit arithmetic on every target.
  static constexpr int64_t kMaxElements = (int64_t{1} << 32) / 24;

  CPointArray();
  // n points (0, 0, 0). *status (optional) receives kGeoOk or kGeoOutOfMemory (then the array is empty).
  CPointArray(int32_t n, int32_t* status);
  // A copy of the source's points. *status (optional) receives kGeoOk or kGeoOutOfMemory.
  CPointArray(const CPointArray& source, int32_t* status);
  ~CPointArray() override;

  // Shrinks the storage to the count (frees it when empty). Returns kGeoOk or kGeoOutOfMemory.
  virtual int32_t freeExtra();

  const C3Point& operator[](int32_t index) const;
  C3Point& operator[](int32_t index);
  const C3Point* data() const { return static_cast<const C3Point*>(m_items); }

  // Opens n slots at index (0..count), moving the tail up; the capacity grows by max(grow step, n)
  // when needed. Returns kGeoOk, kGeoOutOfMemory (unchanged) or kGeoNotSupported for a bad index or count.
  int32_t insertSlots(int32_t index, int32_t n);
  int32_t append(const C3Point& point);
  // Frees the storage; count and capacity 0.
  void removeAll();
  void reverse();
  // Writes the count (int32) and every point as three doubles, advancing *cursor.
  int32_t pack(uint8_t** cursor) const;
  int32_t packedSize() const { return 4 + 24 * m_count; }

 protected:
  explicit CPointArray(int32_t growStep);
  C3Point* items() { return static_cast<C3Point*>(m_items); }
};
