// Growable array that owns curve-library objects: it deletes every element it still holds.
#pragma once

#include <cstdint>

#include "curves/CGeoArray.h"

class CGeoObjectArray : public CGeoArray {
 public:
  static constexpr int64_t kMaxElements = int64_t{1} << 30;

  CGeoObjectArray();
  // Deletes every element still held.
  ~CGeoObjectArray() override;

  // Deletes every non-null element, frees the storage; count and capacity 0.
  virtual void deleteAll();
  // Appends and takes ownership; on failure (status kGeoOutOfMemory) the caller still owns the object.
  virtual int32_t add(CGeoObject* object);
  // Room at index (0..count, or beyond to extend the count), store, take ownership; kGeoNotSupported for a negative
  // index. On failure the caller still owns the object.
  virtual int32_t insertAt(CGeoObject* object, int32_t index);
  // Shrinks the storage to the count (frees it when empty). Returns kGeoOk or kGeoOutOfMemory.
  virtual int32_t freeExtra();

  // The element, or null outside 0..count-1 or for an empty slot.
  CGeoObject* getAt(int32_t index) const;
  // The shared growth rule: n empty slots at index. Returns kGeoOk, kGeoOutOfMemory or kGeoNotSupported.
  int32_t makeRoom(int32_t index, int32_t n);
  // Removes the pointer at index without deleting the object; returns the new count.
  int32_t removeAt(int32_t index);
  // Removes n pointers from index without deleting the objects; a range of n at or above the count
  // empties the array and frees the storage. Returns the new count.
  int32_t removeRange(int32_t index, int32_t n);
  // Deletes the object at index and leaves its slot null; the count does not change.
  void deleteAt(int32_t index);
  // Hands back the last element without deleting it and drops the count; null when empty.
  CGeoObject* pop();
  // Appends n pointers of source from first. Ownership moves with them: the caller then empties the
  // source with removeAll. Returns kGeoOk, kGeoOutOfMemory, or kGeoInvalidArgument for a range outside the source.
  int32_t appendRange(const CGeoObjectArray& source, int32_t first, int32_t n);
  // Frees the storage without deleting the elements; count and capacity 0.
  void removeAll();
  void reverse();

 private:
  CGeoObject** items() const { return static_cast<CGeoObject**>(m_items); }
};
