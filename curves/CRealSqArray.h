// Interface of the square matrices that NURBS fits solve: fill through at(), factorise once into
// Doolittle LU (no pivoting), then solve any number of right-hand sides in place.
#pragma once

#include <cstdint>

#include "curves/CGeoObject.h"

class CPointArray;
class CRealArray;

class CRealSqArray : public CGeoObject {
 public:
  // Pivots of this magnitude or less make the matrix singular.
  static constexpr double kPivotTol = 1e-9;

  ~CRealSqArray() override;

  virtual int32_t size() const = 0;
  // The element at (i, j), both wrapped into 0..size-1 (-1 is the last row or column); null for an
  // empty matrix.
  virtual double* at(int32_t i, int32_t j) = 0;
  // kGeoOk at once when already factorised; kGeoNotSupported for a pivot of 1e-9 or less (the matrix is then left
  // partly factorised and every later call answers kGeoNotSupported again); else kGeoOk with L and U stored in place.
  virtual int32_t factorize() = 0;
  // Replace the right-hand side by the solution. kGeoNotSupported unless factorised, kGeoInvalidArgument when the
  // right-hand side has fewer entries than the size.
  virtual int32_t solvePoints(CPointArray* points) = 0;
  virtual int32_t solveReals(CRealArray* reals) = 0;

  bool isFactored() const { return m_factored != 0; }

  // i reduced into 0..n-1 by whole multiples of n.
  static int32_t wrapIndex(int32_t i, int32_t n);

 protected:
  int32_t m_factored = 0;
  // Set when a factorisation failed: the partly factorised elements must never pass as a solution.
  bool m_singular = false;
};
