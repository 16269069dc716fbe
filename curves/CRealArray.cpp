// Growable array of reals with its sorting and tolerant search.
#include "curves/CRealArray.h"

#include <cmath>
#include <utility>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

namespace {

// Straight insertion with gap h; strict comparison, so equal items keep their order.
void insertionPass(double* a, int32_t n, int32_t h) {
  for (int32_t i = h; i < n; ++i) {
    const double v = a[i];
    int32_t j = i;
    // v is held outside the array while larger items move up by h, so the slot at j is free to be
    // overwritten until v is stored.
    while (j >= h && v < a[j - h]) {
      a[j] = a[j - h];
      j -= h;
    }
    a[j] = v;
  }
}

// Restores the max-heap order below root, provided both subtrees of root are heaps already. The
// children of i are 2i+1 and 2i+2, and the larger one moves up.
void siftDown(double* a, int32_t root, int32_t n) {
  for (;;) {
    int32_t child = 2 * root + 1;
    if (child >= n) return;
    if (child + 1 < n && a[child] < a[child + 1]) ++child;
    if (!(a[root] < a[child])) return;
    std::swap(a[root], a[child]);
    root = child;
  }
}

void heapSort(double* a, int32_t n) {
  // Starting at n / 2 may include one leaf, for which siftDown returns at once.
  for (int32_t i = n / 2; i >= 0; --i) siftDown(a, i, n);
  // The largest remaining item goes to the end and the heap shrinks by one, so a[end..n-1] is
  // always in final order.
  for (int32_t end = n - 1; end > 0; --end) {
    std::swap(a[0], a[end]);
    siftDown(a, 0, end);
  }
}

}  // namespace

CRealArray::CRealArray() : CGeoArray(10) {}

CRealArray::CRealArray(int32_t n, int32_t* status) : CGeoArray(10) {
  int32_t result = kGeoOk;
  if (n > 0) result = makeRoom(0, n);
  if (status != nullptr) *status = result;
}

CRealArray::CRealArray(const CRealArray& source, int32_t* status) : CGeoArray(10) {
  const int32_t result = copyStorageFrom(source, sizeof(double));
  // A failed or empty copy stays marked unsorted.
  if (result == kGeoOk) m_sorted = source.m_count > 0 && source.m_sorted;
  if (status != nullptr) *status = result;
}

CRealArray::~CRealArray() = default;

int32_t CRealArray::removeRange(int32_t index, int32_t n) {
  // Tested before the index, so with 3 items removeRange(7, 3) still empties the array.
  if (n >= m_count) {
    removeAll();
    return 0;
  }
  if (n <= 0 || index < 0 || index >= m_count) return m_count;
  if (index + n > m_count) n = m_count - index;
  // Closing a gap keeps the order of the remaining items, so the sorted flag stays as it is.
  closeGap(index, n, sizeof(double));
  return m_count;
}

void CRealArray::sort() {
  if (m_sorted) return;
  const int32_t n = m_count;
  double* a = items();
  if (n > 40) {
    heapSort(a, n);
  } else if (n > 10) {
    int32_t h = 1;
    while (h < n) h = 3 * h + 1;
    // For n = 30 the loop above stops at h = 40, and the passes use gaps 13, 4 and 1. The final
    // pass with gap 1 is what guarantees full order.
    for (h /= 3; h >= 1; h /= 3) insertionPass(a, n, h);
  } else if (n > 1) {
    insertionPass(a, n, 1);
  }
  m_sorted = true;
}

int32_t CRealArray::freeExtra() { return reallocExact(m_count, sizeof(double), kMaxElements); }

double* CRealArray::mutableData() {
  // The flag is cleared on this call, not on each write. Fetch the pointer again after a sort, or
  // later writes leave the flag wrongly set.
  m_sorted = false;
  return items();
}

void CRealArray::setAt(int32_t index, double value) {
  if (index < 0 || index >= m_count) return;
  items()[index] = value;
  m_sorted = false;
}

int32_t CRealArray::makeRoom(int32_t index, int32_t n) {
  const int32_t result = makeRoomBytes(index, n, sizeof(double), kMaxElements);
  // Zero-filled slots may break the order.
  if (result == kGeoOk && n > 0) m_sorted = false;
  return result;
}

int32_t CRealArray::append(double value) {
  const bool wasSorted = m_sorted;
  // Calls makeRoomBytes directly because makeRoom would clear the sorted flag. The count has
  // already grown when it succeeds.
  const int32_t result = makeRoomBytes(m_count, 1, sizeof(double), kMaxElements);
  if (result != kGeoOk) return result;
  double* a = items();
  a[m_count - 1] = value;
  // Appending 3 to a sorted 1, 3 keeps the flag; appending 2 clears it.
  m_sorted = wasSorted && (m_count < 2 || !(value < a[m_count - 2]));
  return kGeoOk;
}

int32_t CRealArray::insertAt(double value, int32_t index) {
  const bool wasSorted = m_sorted;
  const int32_t oldCount = m_count;
  const int32_t result = makeRoomBytes(index, 1, sizeof(double), kMaxElements);
  if (result != kGeoOk) return result;
  double* a = items();
  a[index] = value;
  // Only the neighbour before is compared; a gap opened beyond the old count holds zeros.
  m_sorted = wasSorted && index <= oldCount && !(index > 0 && value < a[index - 1]);
  return kGeoOk;
}

int32_t CRealArray::removeAt(int32_t index) {
  if (index < 0 || index >= m_count) return m_count;
  closeGap(index, 1, sizeof(double));
  return m_count;
}

void CRealArray::removeAll() {
  releaseStorage();
  m_sorted = false;
}

void CRealArray::reverse() {
  double* a = items();
  for (int32_t i = 0, j = m_count - 1; i < j; ++i, --j) std::swap(a[i], a[j]);
  m_sorted = false;
}

// With items 1, 3, 3, 7 and value 3 over [0, 4), mid 2 moves lo to 3, mid 3 moves hi to 3, and the
// result is 2.
int32_t CRealArray::bisectLastNotAbove(double value, int32_t first, int32_t last) const {
  const double* a = data();
  int32_t lo = first;  // invariant: items before lo are <= value
  int32_t hi = last;   // items from hi on are > value
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (a[mid] <= value) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // first is also the answer when every item is above value, so callers that must tell the cases
  // apart test the first item beforehand.
  return lo > first ? lo - 1 : first;
}

int32_t CRealArray::locate(double value, double tolerance, int32_t* index) {
  sort();
  int32_t found = -1;
  int32_t hit = 0;
  if (m_count > 0 && !(data()[0] > value + tolerance)) {
    found = bisectLastNotAbove(value + tolerance, 0, m_count);
    // Testing this one item is enough: it is the largest not above value + tolerance, so if it
    // lies too far below value, all earlier ones do too.
    hit = std::fabs(data()[found] - value) <= tolerance ? 1 : 0;
  }
  if (index != nullptr) *index = found;
  return hit;
}

int32_t CRealArray::contains(double value, double tolerance) const {
  if (m_count == 0) return 0;
  const double* a = data();
  if (m_sorted) {
    if (a[0] > value + tolerance) return 0;
    const int32_t i = bisectLastNotAbove(value + tolerance, 0, m_count);
    return std::fabs(a[i] - value) <= tolerance ? 1 : 0;
  }
  // A const method cannot sort, so unsorted items are scanned one by one.
  for (int32_t i = 0; i < m_count; ++i) {
    if (std::fabs(a[i] - value) <= tolerance) return 1;
  }
  return 0;
}

int32_t CRealArray::lastNotAbove(double value, int32_t first, int32_t last) {
  sort();
  if (first < 0) first = 0;
  if (last > m_count) last = m_count;
  // For an empty range the result need not be the index of an item.
  if (first >= last) return first;
  return bisectLastNotAbove(value, first, last);
}

int32_t CRealArray::insertUnique(double value, double tolerance, int32_t* index) {
  if (m_count == 0) {
    if (index != nullptr) *index = 0;
    return append(value);
  }
  int32_t at = -1;
  if (locate(value, tolerance, &at) == 1) {
    if (index != nullptr) *index = at;
    return kGeoOk;
  }
  // Without a match, items up to at lie below value and later ones above it, so at + 1 keeps the
  // order. For 1, 2, 5 and value 3, at is 1 and the new index 2; at = -1 gives 0.
  if (index != nullptr) *index = at + 1;
  return insertAt(value, at + 1);
}

int32_t CRealArray::addUnique(double value) { return insertUnique(value, kGeoPointTol, nullptr); }
