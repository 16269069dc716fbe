// Shared part of the square matrices.
#include "curves/CRealSqArray.h"

CRealSqArray::~CRealSqArray() = default;

int32_t CRealSqArray::wrapIndex(int32_t i, int32_t n) {
  if (n <= 0) return 0;
  const int32_t r = i % n;
  return r < 0 ? r + n : r;
}
