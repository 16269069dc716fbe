// Dense rows x columns matrix of doubles in row-major order, filled by the NURBS fitting code.
#pragma once

#include <cstdint>

#include "curves/CGeoObject.h"

class CMatrix : public CGeoObject {
 public:
  // Every element set to fill. *status (optional) receives kGeoOk, or kGeoOutOfMemory with an empty 0 x 0 matrix.
  CMatrix(int32_t rows, int32_t columns, double fill, int32_t* status = nullptr);
  CMatrix(const CMatrix&) = delete;
  CMatrix& operator=(const CMatrix&) = delete;
  ~CMatrix() override;

  int32_t rows() const { return m_rows; }
  int32_t columns() const { return m_columns; }
  double at(int32_t row, int32_t column) const;
  double& at(int32_t row, int32_t column);
  const double* data() const { return m_data; }

 private:
  int32_t m_columns = 0;
  int32_t m_rows = 0;
  double* m_data = nullptr;
};
