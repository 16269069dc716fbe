// n x n matrix with half-bandwidth b that stores only its band: row i keeps columns max(0, i - b) to
// min(n - 1, i + b), (2n - b)(b + 1) - n doubles in all, so a fit through many points stays linear.
#pragma once

#include <cstdint>

#include "curves/CReal2DArray.h"
#include "curves/CRealSqArray.h"

class CBandedArray : public CRealSqArray, public CReal2DArray {
 public:
  // A half-bandwidth of n or more is reduced to n - 1. *status (optional) receives kGeoOk or kGeoOutOfMemory (then the
  // size is 0).
  CBandedArray(int32_t n, int32_t halfBandwidth, int32_t* status);
  ~CBandedArray() override;

  int32_t size() const override;
  // Outside the band: a shared cell that reads 0 (reset on every call; callers must not write it).
  double* at(int32_t i, int32_t j) override;
  int32_t factorize() override;
  int32_t solvePoints(CPointArray* points) override;
  int32_t solveReals(CRealArray* reals) override;
  // Solves for points[first + i] in place of entry i. kGeoNotSupported unless factorised; kGeoInvalidArgument when the
  // points do not reach first + size.
  int32_t solvePointsFrom(CPointArray* points, int32_t first);

  int32_t halfBandwidth() const { return m_halfBandwidth; }
  // Number of doubles stored.
  int64_t storedCount() const { return m_stored; }

  // In-band element (i, j), both in range; for the bordered matrix's use of L and U.
  double band(int32_t i, int32_t j) const { return *cell(i, j); }
  // Forward substitution through L (unit lower) over x[0..size-1].
  template <typename T>
  void forward(T* x) const;
  // Back substitution through U over x[0..size-1].
  template <typename T>
  void backward(T* x) const;

 private:
  static int32_t clampedBandwidth(int32_t n, int32_t b);
  static int64_t cellCount(int32_t n, int32_t b);

  int32_t m_halfBandwidth;
  double m_zero = 0.0;
  int64_t m_stored;
};
