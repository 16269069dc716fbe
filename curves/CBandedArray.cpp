// Banded LU: the elimination never leaves the band, so no fill-in needs storage.
#include "curves/CBandedArray.h"

#include <algorithm>
#include <cmath>

#include "curves/C3Point.h"
#include "curves/CGeoStatus.h"
#include "curves/CPointArray.h"
#include "curves/CRealArray.h"

// Stores only the diagonals within a half bandwidth of the main one, row after row, and solves
// with an LU factorisation that stays inside them. The bandwidth is clamped to 0..n-1 before it
// sizes the storage and the row offsets, so these agree. factorize replaces the elements by both
// factors; after that, each solve runs forward and then backward over the right-hand side in
// place.
int32_t CBandedArray::clampedBandwidth(int32_t n, int32_t b) {
  if (b >= n) b = n - 1;
  return b < 0 ? 0 : b;
}

int64_t CBandedArray::cellCount(int32_t n, int32_t b) {
  if (n <= 0) return 0;
  // Counts the band cells with b already clamped, in 64 bits against overflow. For n = 4 and b = 1
  // it gives 7 * 2 - 4 = 10, the sum of rows of 2, 3, 3 and 2.
  return (2 * static_cast<int64_t>(n) - b) * (b + 1) - n;
}

CBandedArray::CBandedArray(int32_t n, int32_t halfBandwidth, int32_t* status)
    : CReal2DArray(n, n, cellCount(n, clampedBandwidth(n, halfBandwidth)), status),
      m_halfBandwidth(clampedBandwidth(n, halfBandwidth)),
      m_stored(hasStorage() ? cellCount(n, m_halfBandwidth) : 0) {
  // Row i starts where the previous rows end; its offset names column 0 so cell(i, j) needs no shift.
  ptrdiff_t start = 0;
  for (int32_t i = 0; i < rowCount(); ++i) {
    const int32_t lo = std::max(0, i - m_halfBandwidth);
    const int32_t hi = std::min(rowCount() - 1, i + m_halfBandwidth);
    // For n = 4 and b = 1, row 2 starts at cell 5 with column 1, so its offset is 4 and column 1
    // lands on 5.
    setRowOffset(i, start - lo);
    start += hi - lo + 1;
  }
}

CBandedArray::~CBandedArray() = default;

int32_t CBandedArray::size() const { return rowCount(); }

double* CBandedArray::at(int32_t i, int32_t j) {
  const int32_t n = size();
  // Cells outside the band share this one element, reset on each call, so a value written there is
  // lost and the next lookup reads 0.
  m_zero = 0.0;
  if (n == 0) return &m_zero;
  i = wrapIndex(i, n);
  j = wrapIndex(j, n);
  if (j < i - m_halfBandwidth || j > i + m_halfBandwidth) return &m_zero;
  return cell(i, j);
}

int32_t CBandedArray::factorize() {
  if (m_factored != 0) return kGeoOk;
  if (m_singular) return kGeoNotSupported;
  const int32_t n = size();
  const int32_t b = m_halfBandwidth;
  // Row 0 is never reduced, so its pivot is tested before the loop divides by it.
  if (n > 0 && std::fabs(*cell(0, 0)) <= kPivotTol) {
    m_singular = true;
    return kGeoNotSupported;
  }
  for (int32_t r = 1; r < n; ++r) {
    for (int32_t i = std::max(0, r - b); i < r; ++i) {
      // The multiplier takes the place of the eliminated element. Row i ends at column i + b,
      // which lies inside the band of the later row r, so nothing spills out. For [[4, 2], [2, 3]]
      // the multiplier is 0.5 and the second pivot 3 - 2 * 0.5 = 2.
      double* ri = cell(r, i);
      if (*ri == 0.0) continue;
      *ri /= *cell(i, i);
      const int32_t last = std::min(i + b, n - 1);
      for (int32_t k = i + 1; k <= last; ++k) {
        const double ik = *cell(i, k);
        if (ik != 0.0) *cell(r, k) -= ik * *ri;
      }
    }
    // The pivot is final only once all earlier rows are subtracted. Rows are not exchanged, so a
    // tiny pivot ends the factorisation even when another row order would work.
    if (std::fabs(*cell(r, r)) <= kPivotTol) {
      m_singular = true;
      return kGeoNotSupported;
    }
  }
  m_factored = 1;
  return kGeoOk;
}

template <typename T>
void CBandedArray::forward(T* x) const {
  const int32_t n = rowCount();
  // L has an implied unit diagonal, so row 0 is already solved and no division occurs.
  for (int32_t i = 1; i < n; ++i) {
    for (int32_t j = std::max(0, i - m_halfBandwidth); j < i; ++j) x[i] -= x[j] * *cell(i, j);
  }
}

template <typename T>
void CBandedArray::backward(T* x) const {
  const int32_t n = rowCount();
  for (int32_t i = n - 1; i >= 0; --i) {
    const int32_t last = std::min(i + m_halfBandwidth, n - 1);
    for (int32_t j = i + 1; j <= last; ++j) x[i] -= x[j] * *cell(i, j);
    x[i] /= *cell(i, i);
  }
}

// The templates are defined in this source file, so other source files, such as the bordered
// matrix calling forward, can link only to the types instantiated here.
template void CBandedArray::forward<double>(double*) const;
template void CBandedArray::forward<C3Point>(C3Point*) const;
template void CBandedArray::backward<double>(double*) const;
template void CBandedArray::backward<C3Point>(C3Point*) const;

int32_t CBandedArray::solvePointsFrom(CPointArray* points, int32_t first) {
  if (m_factored == 0) return kGeoNotSupported;
  // A nonzero first solves a stretch of a longer list in place; entries outside it are untouched.
  if (first < 0 || points->count() - first < size()) return kGeoInvalidArgument;
  if (size() == 0) return kGeoOk;
  C3Point* x = &(*points)[first];
  forward(x);
  backward(x);
  return kGeoOk;
}

int32_t CBandedArray::solvePoints(CPointArray* points) { return solvePointsFrom(points, 0); }

int32_t CBandedArray::solveReals(CRealArray* reals) {
  if (m_factored == 0) return kGeoNotSupported;
  if (reals->count() < size()) return kGeoInvalidArgument;
  if (size() == 0) return kGeoOk;
  // With the factors of [[4, 2], [2, 3]] and right-hand side (2, 3), forward gives (2, 2) and
  // backward then gives (0, 1).
  double* x = reals->mutableData();
  forward(x);
  backward(x);
  return kGeoOk;
}
