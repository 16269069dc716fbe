// Test support of the geometry library's tests: readable gtest output for points, vectors and matrices,
// and near-equality helpers.
#pragma once

#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KcGeVector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// Gives gtest a way to print the geometry types and compares points within a tolerance. gtest
// finds the PrintTo overloads through the argument's type, so they stay in the same global
// namespace as the types. Near returns an assertion result instead of a bool, so EXPECT_TRUE shows
// both points when it fails. Everything is inline because several test files include this header.
inline void PrintTo(const KcGePoint2d& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const KcGeVector2d& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const KcGePoint3d& p, std::ostream* out) {
  *out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline void PrintTo(const KcGeVector3d& v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
// Rows follow one another on a single line, each in its own brackets.
inline void PrintTo(const KcGeMatrix3d& m, std::ostream* out) {
  for (const auto& row : m.entry) {
    *out << "[" << row[0] << " " << row[1] << " " << row[2] << " " << row[3] << "]";
  }
}
inline void PrintTo(const KcGeMatrix2d& m, std::ostream* out) {
  for (const auto& row : m.entry) {
    *out << "[" << row[0] << " " << row[1] << " " << row[2] << "]";
  }
}

// Each coordinate is compared on its own and the limit itself passes, so points may be up to √2 *
// tol apart. A NaN coordinate fails the comparison.
inline ::testing::AssertionResult Near(const KcGePoint2d& a, const KcGePoint2d& b, double tol = 1e-9) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

inline ::testing::AssertionResult Near(const KcGePoint3d& a, const KcGePoint3d& b, double tol = 1e-9) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}
