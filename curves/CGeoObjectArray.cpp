// Owning array of curve-library objects.
#include "curves/CGeoObjectArray.h"

#include <cstring>
#include <utility>

#include "curves/CGeoStatus.h"

// Keeps raw pointers in the base array's storage and separates the operations by what happens to
// the objects. deleteAll, deleteAt and the destructor destroy them; removeAt, removeRange, pop and
// removeAll only forget pointers, so whoever calls these must already have another hold on the
// objects or they leak. After appendRange both arrays hold the same pointers, and the source must
// go through removeAll before it is destroyed, or the objects are deleted twice.
CGeoObjectArray::CGeoObjectArray() : CGeoArray(10) {}

// The virtual call runs this class's deleteAll, because any derived part is already destroyed by
// now.
CGeoObjectArray::~CGeoObjectArray() { deleteAll(); }

void CGeoObjectArray::deleteAll() {
  CGeoObject** a = items();
  for (int32_t i = 0; i < m_count; ++i) delete a[i];
  releaseStorage();
}

int32_t CGeoObjectArray::add(CGeoObject* object) { return insertAt(object, m_count); }

int32_t CGeoObjectArray::insertAt(CGeoObject* object, int32_t index) {
  if (index < 0) return kGeoNotSupported;
  const int32_t result = makeRoomBytes(index, 1, sizeof(CGeoObject*), kMaxElements);
  if (result == kGeoOk) items()[index] = object;
  return result;
}

int32_t CGeoObjectArray::freeExtra() { return reallocExact(m_count, sizeof(CGeoObject*), kMaxElements); }

CGeoObject* CGeoObjectArray::getAt(int32_t index) const {
  if (index < 0 || index >= m_count) return nullptr;
  return items()[index];
}

int32_t CGeoObjectArray::makeRoom(int32_t index, int32_t n) {
  return makeRoomBytes(index, n, sizeof(CGeoObject*), kMaxElements);
}

int32_t CGeoObjectArray::removeAt(int32_t index) {
  if (index < 0 || index >= m_count) return m_count;
  closeGap(index, 1, sizeof(CGeoObject*));
  return m_count;
}

int32_t CGeoObjectArray::removeRange(int32_t index, int32_t n) {
  if (n >= m_count) {
    releaseStorage();
    return 0;
  }
  if (n <= 0 || index < 0 || index >= m_count) return m_count;
  // Clips a range that runs past the end: with 5 elements, index 3 and n 4 become n = 2.
  if (index + n > m_count) n = m_count - index;
  closeGap(index, n, sizeof(CGeoObject*));
  return m_count;
}

void CGeoObjectArray::deleteAt(int32_t index) {
  if (index < 0 || index >= m_count) return;
  delete items()[index];
  items()[index] = nullptr;
}

CGeoObject* CGeoObjectArray::pop() {
  if (m_count == 0) return nullptr;
  --m_count;
  CGeoObject* last = items()[m_count];
  items()[m_count] = nullptr;
  return last;
}

int32_t CGeoObjectArray::appendRange(const CGeoObjectArray& source, int32_t first, int32_t n) {
  // Comparing first with count - n avoids the overflow that first + n could hit; with 5 elements
  // and n = 3, first may be 0 to 2.
  if (&source == this || first < 0 || n < 0 || first > source.m_count - n) return kGeoInvalidArgument;
  const int32_t at = m_count;
  const int32_t result = makeRoomBytes(at, n, sizeof(CGeoObject*), kMaxElements);
  if (result != kGeoOk) return result;
  if (n > 0) std::memcpy(items() + at, source.items() + first, static_cast<size_t>(n) * sizeof(CGeoObject*));
  return kGeoOk;
}

void CGeoObjectArray::removeAll() { releaseStorage(); }

void CGeoObjectArray::reverse() {
  CGeoObject** a = items();
  for (int32_t i = 0, j = m_count - 1; i < j; ++i, --j) std::swap(a[i], a[j]);
}
