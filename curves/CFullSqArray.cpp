// Dense LU without pivoting: NURBS fit matrices are diagonally dominant, so the pivot test suffices.
#include "curves/CFullSqArray.h"

#include <cmath>

#include "curves/C3Point.h"
#include "curves/CGeoStatus.h"
#include "curves/CPointArray.h"
#include "curves/CRealArray.h"

CFullSqArray::CFullSqArray(int32_t n, int32_t* status) : CReal2DArray(n, n, status) {}

CFullSqArray::~CFullSqArray() = default;

int32_t CFullSqArray::size() const { return rowCount(); }

double* CFullSqArray::at(int32_t i, int32_t j) {
  const int32_t n = size();
  if (n == 0) return nullptr;
  return cell(wrapIndex(i, n), wrapIndex(j, n));
}

// The factors overwrite the matrix row by row: multipliers go below the diagonal, with the lower
// factor's unit diagonal implied, and the upper factor takes the rest. Rows (4, 2) and (2, 5) turn
// the second into (0.5, 4), as 2 / 4 = 0.5 and 5 - 2 * 0.5 = 4.
int32_t CFullSqArray::factorize() {
  if (m_factored != 0) return kGeoOk;
  // A failed run may leave rows partly reduced, so they must not be factorised again as if they
  // were input.
  if (m_singular) return kGeoNotSupported;
  const int32_t n = size();
  if (n > 0 && std::fabs(*cell(0, 0)) <= kPivotTol) {
    m_singular = true;
    return kGeoNotSupported;
  }
  for (int32_t i = 1; i < n; ++i) {
    double* row = cell(i, 0);
    for (int32_t j = 0; j < i; ++j) {
      if (row[j] == 0.0) continue;
      const double* pivotRow = cell(j, 0);
      row[j] /= pivotRow[j];
      for (int32_t k = j + 1; k < n; ++k) {
        if (pivotRow[k] != 0.0) row[k] -= pivotRow[k] * row[j];
      }
    }
    // Row i is fully reduced by now, so this is the final pivot that later rows and back
    // substitution divide by.
    if (std::fabs(row[i]) <= kPivotTol) {
      m_singular = true;
      return kGeoNotSupported;
    }
  }
  m_factored = 1;
  return kGeoOk;
}

template <typename T>
void CFullSqArray::substitute(T* x) const {
  const int32_t n = rowCount();
  for (int32_t i = 1; i < n; ++i) {
    const double* row = cell(i, 0);
    for (int32_t j = 0; j < i; ++j) x[i] -= x[j] * row[j];
  }
  // Runs upwards because x[i] needs the solved entries after it. With the rows above, (8, 12)
  // becomes (8, 8) going forward, then 8 / 4 = 2 and (8 - 2 * 2) / 4 = 1.
  for (int32_t i = n - 1; i >= 0; --i) {
    const double* row = cell(i, 0);
    for (int32_t j = i + 1; j < n; ++j) x[i] -= x[j] * row[j];
    x[i] /= row[i];
  }
}

template void CFullSqArray::substitute<double>(double*) const;
template void CFullSqArray::substitute<C3Point>(C3Point*) const;

int32_t CFullSqArray::solvePoints(CPointArray* points) {
  if (m_factored == 0) return kGeoNotSupported;
  if (points->count() < size()) return kGeoInvalidArgument;
  // An empty matrix has no element 0 to point at; entries beyond the matrix size stay unchanged.
  if (size() > 0) substitute(&(*points)[0]);
  return kGeoOk;
}

int32_t CFullSqArray::solveReals(CRealArray* reals) {
  if (m_factored == 0) return kGeoNotSupported;
  if (reals->count() < size()) return kGeoInvalidArgument;
  if (size() > 0) substitute(reals->mutableData());
  return kGeoOk;
}
