// Dense matrices.
#include "curves/CMatrix.h"

#include <cassert>
#include <cstdlib>

#include "curves/CGeoStatus.h"

CMatrix::CMatrix(int32_t rows, int32_t columns, double fill, int32_t* status) {
  int32_t result = kGeoOk;
  if (rows > 0 && columns > 0) {
    const int64_t n = static_cast<int64_t>(rows) * columns;
    if (n < (int64_t{1} << 29)) m_data = static_cast<double*>(std::malloc(static_cast<size_t>(n) * sizeof(double)));
    if (m_data == nullptr) {
      result = kGeoOutOfMemory;
    } else {
      m_rows = rows;
      m_columns = columns;
      for (int64_t i = 0; i < n; ++i) m_data[i] = fill;
    }
  }
  if (status != nullptr) *status = result;
}

CMatrix::~CMatrix() { std::free(m_data); }

double CMatrix::at(int32_t row, int32_t column) const {
  assert(row >= 0 && row < m_rows && column >= 0 && column < m_columns && "matrix index out of range");
  return m_data[static_cast<int64_t>(row) * m_columns + column];
}

double& CMatrix::at(int32_t row, int32_t column) {
  assert(row >= 0 && row < m_rows && column >= 0 && column < m_columns && "matrix index out of range");
  return m_data[static_cast<int64_t>(row) * m_columns + column];
}
