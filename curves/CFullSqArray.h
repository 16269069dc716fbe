// Dense n x n matrix with in-place LU factorisation.
#pragma once

#include <cstdint>

#include "curves/CReal2DArray.h"
#include "curves/CRealSqArray.h"

class CFullSqArray : public CRealSqArray, public CReal2DArray {
 public:
  // n x n zeros. *status (optional) receives kGeoOk or kGeoOutOfMemory (then the size is 0).
  CFullSqArray(int32_t n, int32_t* status);
  ~CFullSqArray() override;

  int32_t size() const override;
  double* at(int32_t i, int32_t j) override;
  int32_t factorize() override;
  int32_t solvePoints(CPointArray* points) override;
  int32_t solveReals(CRealArray* reals) override;

  // Forward and back substitution over x[0..size-1] (double or C3Point entries); the matrix must be
  // factorised. Used by the bordered matrix for its corner.
  template <typename T>
  void substitute(T* x) const;
};
