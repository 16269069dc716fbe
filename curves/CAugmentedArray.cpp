// Block LU of a bordered banded matrix: the banded part keeps its band, the border stays dense.
#include "curves/CAugmentedArray.h"

#include <algorithm>

#include "curves/C3Point.h"
#include "curves/CBandedArray.h"
#include "curves/CGeoStatus.h"
#include "curves/CPointArray.h"
#include "curves/CRealArray.h"

namespace {

// Solves a banded system with a dense border by block LU. Factorising reduces the banded block
// first, then carries the border through its factors, and last factors what remains of the corner;
// the solves repeat these stages on the right-hand side. Factors overwrite the elements, including
// those of the caller's banded block, so the whole matrix must be filled in through at() before
// factorize, and a solve is refused until factorize has succeeded.
int32_t bandedSize(const CBandedArray* banded) { return banded != nullptr ? banded->size() : 0; }

}  // namespace

CAugmentedArray::CAugmentedArray(CBandedArray* banded, int32_t borderSize, int32_t* status)
    : m_banded(banded),
      m_rows(borderSize, bandedSize(banded), nullptr),
      m_columns(borderSize, bandedSize(banded), nullptr),
      m_corner(borderSize, nullptr),
      m_size(bandedSize(banded) + (borderSize > 0 ? borderSize : 0)) {
  int32_t result = kGeoOk;
  if (banded == nullptr || borderSize < 0) {
    result = kGeoInvalidArgument;
  } else if (borderSize > 0 && banded->size() > 0 && (!m_rows.hasStorage() || !m_columns.hasStorage())) {
    result = kGeoOutOfMemory;
  } else if (borderSize > 0 && !m_corner.hasStorage()) {
    result = kGeoOutOfMemory;
  }
  // A failed construction becomes an empty matrix: at() then gives null and factorize refuses, so
  // neither reaches the banded block.
  if (result != kGeoOk) {
    m_banded = nullptr;
    m_size = 0;
  }
  if (status != nullptr) *status = result;
}

CAugmentedArray::~CAugmentedArray() = default;

int32_t CAugmentedArray::size() const { return m_size; }

double* CAugmentedArray::at(int32_t i, int32_t j) {
  if (m_size == 0) return nullptr;
  const int32_t n = m_banded->size();
  // Wrapping over the full size comes before the block is chosen. With n = 4 and d = 2, (5, 1) is
  // cell (1, 1) of the border rows, and (1, 5) is cell (1, 1) of the transposed border columns.
  i = wrapIndex(i, m_size);
  j = wrapIndex(j, m_size);
  if (i >= n && j < n) return m_rows.cell(i - n, j);
  if (i >= n) return m_corner.at(i - n, j - n);
  if (j >= n) return m_columns.cell(j - n, i);
  return m_banded->at(i, j);
}

int32_t CAugmentedArray::factorize() {
  // A second elimination would treat factors as matrix elements, so a repeated call does nothing.
  // After a failure the elements may be partly overwritten, hence the lasting refusal.
  if (m_factored != 0) return kGeoOk;
  if (m_singular || m_banded == nullptr) return kGeoNotSupported;
  const int32_t status = m_banded->factorize();
  if (status != kGeoOk) {
    m_singular = true;
    return status;
  }
  const CBandedArray& a = *m_banded;
  const int32_t n = a.size();
  const int32_t b = a.halfBandwidth();
  const int32_t d = m_corner.size();
  for (int32_t k = 0; k < d; ++k) {
    // Column k of C through L^-1 (unit lower, band-limited).
    for (int32_t j = 1; j < n; ++j) {
      double sum = 0.0;
      // Uses entries already updated for smaller j, so j must ascend. Entry 0 needs no work
      // because L has a unit diagonal, and multipliers further than b from the diagonal are zero.
      for (int32_t m = std::max(0, j - b); m < j; ++m) sum += *m_columns.cell(k, m) * a.band(j, m);
      *m_columns.cell(k, j) -= sum;
    }
    // Row k of R times U^-1.
    for (int32_t j = 0; j < n; ++j) {
      double sum = 0.0;
      // Solves R' U = R from left to right; U has its pivots on the diagonal, so unlike the
      // columns this divides.
      for (int32_t m = std::max(0, j - b); m < j; ++m) sum += a.band(m, j) * *m_rows.cell(k, m);
      *m_rows.cell(k, j) = (*m_rows.cell(k, j) - sum) / a.band(j, j);
    }
  }
  // The corner becomes the Schur complement D - R' C'.
  for (int32_t i = 0; i < d; ++i) {
    for (int32_t j = 0; j < d; ++j) {
      double sum = 0.0;
      // With single elements A = 4, C = 2, R = 2 and D = 3, C' stays 2, R' is 0.5 and the corner
      // becomes 3 - 0.5 * 2 = 2.
      for (int32_t m = 0; m < n; ++m) sum += *m_columns.cell(j, m) * *m_rows.cell(i, m);
      *m_corner.at(i, j) -= sum;
    }
  }
  const int32_t cornerStatus = m_corner.factorize();
  if (cornerStatus != kGeoOk) {
    m_singular = true;
    return cornerStatus;
  }
  m_factored = 1;
  return kGeoOk;
}

template <typename T>
void CAugmentedArray::substitute(T* x) const {
  const CBandedArray& a = *m_banded;
  const int32_t n = a.size();
  const int32_t b = a.halfBandwidth();
  const int32_t d = m_corner.size();
  T* border = x + n;
  // The order matters: the border needs the forward-reduced x, and the back substitution needs the
  // solved border. For the one-element example with right-hand side (8, 7), the border becomes 7 -
  // 8 * 0.5 = 3, then 3 / 2 = 1.5, and x is (8 - 1.5 * 2) / 4 = 1.25.
  a.forward(x);
  for (int32_t k = 0; k < d; ++k) {
    for (int32_t j = 0; j < n; ++j) border[k] -= x[j] * *m_rows.cell(k, j);
  }
  m_corner.substitute(border);
  // Runs downwards because row i needs the finished x of later rows, within the band, and all
  // border unknowns.
  for (int32_t i = n - 1; i >= 0; --i) {
    const int32_t last = std::min(i + b, n - 1);
    for (int32_t j = i + 1; j <= last; ++j) x[i] -= x[j] * a.band(i, j);
    for (int32_t k = 0; k < d; ++k) x[i] -= border[k] * *m_columns.cell(k, i);
    x[i] /= a.band(i, i);
  }
}

int32_t CAugmentedArray::solvePoints(CPointArray* points) {
  if (m_factored == 0) return kGeoNotSupported;
  // The first n entries belong to the banded block and the next d to the border; further entries
  // stay untouched.
  if (points->count() < m_size) return kGeoInvalidArgument;
  if (m_size > 0) substitute(&(*points)[0]);
  return kGeoOk;
}

int32_t CAugmentedArray::solveReals(CRealArray* reals) {
  if (m_factored == 0) return kGeoNotSupported;
  if (reals->count() < m_size) return kGeoInvalidArgument;
  if (m_size > 0) substitute(reals->mutableData());
  return kGeoOk;
}
