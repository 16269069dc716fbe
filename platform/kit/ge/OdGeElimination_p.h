// Gaussian elimination shared by the 2D and 3D matrices: how close to singular a matrix is, measured at
// its own scale.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {

//! The smallest pivot of elimination with partial pivoting, divided by the largest absolute entry: 0 for
//! a singular matrix, 1 for the identity; NaN entries give 0. Independent of a uniform scale of the matrix.
template <int N>
double smallestRelativePivot(const double (&entry)[N][N]) noexcept {
  double a[N][N];
  double largest = 0.0;
  for (int i = 0; i < N; ++i) {
    for (int j = 0; j < N; ++j) {
      a[i][j] = entry[i][j];
      largest = std::max(largest, std::fabs(entry[i][j]));
    }
  }
  if (!(largest > 0.0)) {
    return 0.0;
  }
  double smallest = largest;
  for (int col = 0; col < N; ++col) {
    int pivot = col;
    for (int row = col + 1; row < N; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) {
        pivot = row;
      }
    }
    if (!(std::fabs(a[pivot][col]) > 0.0)) {
      return 0.0;
    }
    std::swap(a[pivot], a[col]);
    smallest = std::min(smallest, std::fabs(a[col][col]));
    for (int row = col + 1; row < N; ++row) {
      const double f = a[row][col] / a[col][col];
      for (int k = col; k < N; ++k) {
        a[row][k] -= f * a[col][k];
      }
    }
  }
  return smallest / largest;
}

}  // namespace kit
