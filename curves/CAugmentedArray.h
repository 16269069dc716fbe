// Bordered matrix [[A, C], [R, D]]: a banded n x n block A (held by the caller) with d dense border
// rows R, columns C and corner D, as closed (periodic) interpolation needs.
#pragma once

#include <cstdint>

#include "curves/CFullSqArray.h"
#include "curves/CReal2DArray.h"
#include "curves/CRealSqArray.h"

class CBandedArray;

class CAugmentedArray : public CRealSqArray {
 public:
  // banded stays the caller's and must outlive this matrix. *status (optional) receives kGeoOk, kGeoOutOfMemory out of
  // memory, or kGeoInvalidArgument for a missing block.
  CAugmentedArray(CBandedArray* banded, int32_t borderSize, int32_t* status);
  ~CAugmentedArray() override;

  int32_t size() const override;
  // Wrapped over n + d: the border parts beyond n, the banded block inside it.
  double* at(int32_t i, int32_t j) override;
  // Factorises A, then the border (C := L^-1 C, R := R U^-1) and the corner's Schur complement. The
  // flag is set only when the corner factorises too.
  int32_t factorize() override;
  int32_t solvePoints(CPointArray* points) override;
  int32_t solveReals(CRealArray* reals) override;

 private:
  template <typename T>
  void substitute(T* x) const;

  CBandedArray* m_banded;
  CReal2DArray m_rows;     // R: d x n
  CReal2DArray m_columns;  // C stored transposed: row k is column k of C
  CFullSqArray m_corner;   // D: d x d
  int32_t m_size;
};
