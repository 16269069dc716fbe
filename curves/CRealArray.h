// Growable array of reals that remembers whether it is known to be sorted; the base of knot vectors and
// of the library's n-component vectors.
#pragma once

#include <cstdint>

#include "curves/CGeoArray.h"

class CRealArray : public CGeoArray {
 public:
  // Element counts at or above this fail as out of memory (2^32 bytes of reals: counts and byte sizes
  // fit 32-bit arithmetic on every target).
  static constexpr int64_t kMaxElements = int64_t{1} << 29;

  CRealArray();
  // n zeros; n <= 0 gives an empty array. *status (optional) receives kGeoOk or kGeoOutOfMemory.
  CRealArray(int32_t n, int32_t* status);
  // Items and sorted flag of the source; storage of exactly its count. *status receives kGeoOk or kGeoOutOfMemory.
  CRealArray(const CRealArray& source, int32_t* status);
  ~CRealArray() override;

  // Removes n elements from index; a range of n at or above the count empties the array and frees its
  // storage. A range running past the end is cut at the end. Returns the new count.
  virtual int32_t removeRange(int32_t index, int32_t n);
  // Ascending sort in place, unless already known to be sorted.
  virtual void sort();
  // Shrinks the storage to the count (frees it when empty). Returns kGeoOk or kGeoOutOfMemory.
  virtual int32_t freeExtra();

  double operator[](int32_t index) const { return data()[index]; }
  const double* data() const { return static_cast<const double*>(m_items); }
  // Writable view of the items; the array forgets that it was sorted.
  double* mutableData();
  // Stores one item (index in 0..count-1, else ignored); the array forgets that it was sorted.
  void setAt(int32_t index, double value);
  bool isSorted() const { return m_sorted; }

  // The shared growth rule: room for n items at index (see CGeoArray). Returns kGeoOk, kGeoOutOfMemory or
  // kGeoNotSupported.
  int32_t makeRoom(int32_t index, int32_t n);
  int32_t append(double value);
  // Room for one item at index (0..count, or beyond it to extend the count), then stores it.
  int32_t insertAt(double value, int32_t index);
  // Returns the new count (unchanged for an index outside 0..count-1).
  int32_t removeAt(int32_t index);
  // Frees the storage; count and capacity 0.
  void removeAll();
  void reverse();

  // Sorts, then finds the last item not above value + tolerance (*index -1 when none). Returns 1 when
  // that item lies within tolerance of value, else 0.
  int32_t locate(double value, double tolerance, int32_t* index);
  // 1 when some item lies within tolerance of value (bisection when sorted, else a linear scan).
  int32_t contains(double value, double tolerance) const;
  // Sorts, then the last index i in [first, last) with item i <= value; first when there is none.
  int32_t lastNotAbove(double value, int32_t first, int32_t last);
  // Inserts value in order unless an item lies within tolerance of it; *index (optional) receives the
  // matching or the new item's index. Returns kGeoOk or the growth status.
  int32_t insertUnique(double value, double tolerance, int32_t* index);
  int32_t addUnique(double value);

 protected:
  double* items() { return static_cast<double*>(m_items); }
  // Last index i in [first, last) with item i <= value (first when none); the items must be sorted.
  int32_t bisectLastNotAbove(double value, int32_t first, int32_t last) const;

  bool m_sorted = false;
};
