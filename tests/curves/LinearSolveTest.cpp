// Dense, banded and bordered LU solves, each checked against a dense reference and a known solution.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "curves/CAugmentedArray.h"
#include "curves/CBandedArray.h"
#include "curves/CFullSqArray.h"
#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"
#include "curves/CPointArray.h"
#include "curves/CRealArray.h"

namespace {

// Dividing by 32767.0 keeps the fraction that integer division would drop. For rand() values from
// 0 to 32767 the result lies between -0.5 and 0.5, and the diagonals built below count on that
// bound to stay dominant.
double noise() { return CGeoRandom::rand() / 32767.0 - 0.5; }

// Copies any square matrix into a dense one through its element access.
std::unique_ptr<CFullSqArray> denseCopy(CRealSqArray& m) {
  // The reference goes through at(), so entries outside a band arrive as the zeros that at()
  // reports for them. The tests take the copy before factorising, so both solvers start from the
  // same coefficients.
  int32_t status = -1;
  auto dense = std::make_unique<CFullSqArray>(m.size(), &status);
  EXPECT_EQ(status, kGeoOk);
  for (int32_t i = 0; i < m.size(); ++i) {
    for (int32_t j = 0; j < m.size(); ++j) *dense->at(i, j) = *m.at(i, j);
  }
  return dense;
}

// Right-hand sides for the known solutions x_k = (k + 1, -2k, 0.5 k^2) (reals: the x components).
void knownSystem(CRealSqArray& m, CRealArray* reals, CPointArray* points) {
  const int32_t n = m.size();
  // Emptied first because the values are appended; leftovers would shift the new right-hand side.
  reals->removeAll();
  points->removeAll();
  for (int32_t i = 0; i < n; ++i) {
    C3Point sum;
    // Multiplies row i by the known vectors, so solving must give them back. For j = 2 the vector
    // is (3, -4, 2).
    for (int32_t j = 0; j < n; ++j) sum += C3Point(j + 1.0, -2.0 * j, 0.5 * j * j) * *m.at(i, j);
    reals->append(sum.x);
    points->append(sum);
  }
}

// The real solution and the x components share one expected value, k + 1, which ties solveReals to
// solvePoints. The count comes from reals, so points needs at least as many entries.
void expectKnownSolution(const CRealArray& reals, const CPointArray& points, double tolerance) {
  for (int32_t k = 0; k < reals.count(); ++k) {
    EXPECT_NEAR(reals[k], k + 1.0, tolerance);
    EXPECT_NEAR(points[k].x, k + 1.0, tolerance);
    EXPECT_NEAR(points[k].y, -2.0 * k, tolerance);
    EXPECT_NEAR(points[k].z, 0.5 * k * k, tolerance);
  }
}

TEST(CFullSqArrayTest, OneByOne) {
  // Nothing is written to this matrix, so its single element is still 0 and cannot serve as a
  // pivot.
  CFullSqArray zero(1, nullptr);
  EXPECT_EQ(zero.factorize(), kGeoNotSupported);
  CFullSqArray two(1, nullptr);
  *two.at(0, 0) = 2;
  ASSERT_EQ(two.factorize(), kGeoOk);
  CRealArray rhs;
  rhs.append(4);
  ASSERT_EQ(two.solveReals(&rhs), kGeoOk);
  EXPECT_EQ(rhs[0], 2.0);
}

TEST(CFullSqArrayTest, WrappedIndicesAndRepeatedFactorize) {
  CFullSqArray m(4, nullptr);
  // Indices wrap around modulo the size: -1 becomes 3, 5 becomes 1 and -4 becomes 0. Comparing
  // addresses shows they reach the same cell.
  EXPECT_EQ(m.at(-1, -1), m.at(3, 3));
  EXPECT_EQ(m.at(5, -4), m.at(1, 0));
  // The matrix is upper triangular with pivots 2, 3, 4 and 5, so the first factorisation must
  // succeed.
  for (int32_t i = 0; i < 4; ++i) *m.at(i, i) = 2 + i;
  *m.at(0, 1) = 1;
  ASSERT_EQ(m.factorize(), kGeoOk);
  *m.at(1, 1) = 42;  // a second call must not touch the elements
  EXPECT_EQ(m.factorize(), kGeoOk);
  EXPECT_EQ(*m.at(1, 1), 42.0);
}

TEST(CFullSqArrayTest, SingularStaysSingularAndNothingIsSolved) {
  CFullSqArray m(2, nullptr);
  *m.at(0, 0) = 1;
  *m.at(0, 1) = 2;
  *m.at(1, 0) = 2;
  *m.at(1, 1) = 4;
  // The second row is twice the first, so elimination leaves the pivot 4 - 2 * 2 = 0. This
  // right-hand side does have solutions, but a singular matrix is refused all the same.
  CRealArray rhs;
  rhs.append(1);
  rhs.append(2);
  EXPECT_EQ(m.solveReals(&rhs), kGeoNotSupported);  // not factorised yet
  EXPECT_EQ(m.factorize(), kGeoNotSupported);
  EXPECT_EQ(m.factorize(), kGeoNotSupported);  // the partly factorised matrix never passes
  EXPECT_EQ(m.solveReals(&rhs), kGeoNotSupported);
  // A refused solve must leave the right-hand side untouched.
  EXPECT_EQ(rhs[1], 2.0);
}

TEST(CFullSqArrayTest, ShortRightHandSideIsRefused) {
  CFullSqArray m(3, nullptr);
  for (int32_t i = 0; i < 3; ++i) *m.at(i, i) = 1;
  // Factorising first makes the length the one remaining reason to refuse: the status is
  // kGeoInvalidArgument, not the kGeoNotSupported of a matrix without factors.
  ASSERT_EQ(m.factorize(), kGeoOk);
  CRealArray reals(2, nullptr);
  CPointArray points(2, nullptr);
  EXPECT_EQ(m.solveReals(&reals), kGeoInvalidArgument);
  EXPECT_EQ(m.solvePoints(&points), kGeoInvalidArgument);
}

TEST(CBandedArrayTest, StorageAndOutOfBandCell) {
  // The requested half bandwidth 7 is cut to n - 1 = 4, at which point the band covers the full 5
  // by 5 matrix.
  CBandedArray wide(5, 7, nullptr);
  EXPECT_EQ(wide.halfBandwidth(), 4);
  EXPECT_EQ(wide.storedCount(), 25);
  CBandedArray tri(6, 1, nullptr);
  EXPECT_EQ(tri.storedCount(), 16);  // 6 + 2 * 5
  // Column 3 lies outside a band of half width 1 in row 0, so at() returns the shared cell instead
  // of null. The value has to be read through a fresh at() call, as below, to see the zero again.
  double* outside = tri.at(0, 3);
  *outside = 5;  // a stray write through the shared cell does not stick
  EXPECT_EQ(*tri.at(0, 3), 0.0);
  EXPECT_EQ(*tri.at(-1, -2), *tri.at(5, 4));
  // An element inside the band has storage of its own, apart from the shared cell.
  EXPECT_NE(tri.at(5, 4), tri.at(0, 3));
}

// halfBandwidth is the requested width and may exceed n - 1, as in {12, 20}.
struct BandCase {
  int32_t n;
  int32_t halfBandwidth;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BandCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const BandCase& c, std::ostream* os) { *os << "n " << c.n << ", b " << c.halfBandwidth; }

class BandedSolveTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandedSolveTest, AgreesWithDenseReference) {
  const BandCase c = GetParam();
  // Seeding from the parameters gives a case the same matrix whatever ran before it; {5, 1} seeds
  // with 156.
  CGeoRandom::srand(static_cast<uint32_t>(c.n * 31 + c.halfBandwidth));
  int32_t status = -1;
  CBandedArray banded(c.n, c.halfBandwidth, &status);
  ASSERT_EQ(status, kGeoOk);
  // Read back from the matrix because the constructor may have reduced it: a request of 20 for n =
  // 12 becomes 11.
  const int32_t b = banded.halfBandwidth();
  for (int32_t i = 0; i < c.n; ++i) {
    double rowSum = 0;
    // Clips the band at the matrix edges. For n = 6, b = 2 and i = 5, j runs from 3 to 5.
    for (int32_t j = std::max(0, i - b); j <= std::min(c.n - 1, i + b); ++j) {
      if (j == i) continue;
      *banded.at(i, j) = noise();
      // Sums the magnitudes beside the diagonal, so the diagonal set afterwards exceeds them by at
      // least 0.5 and elimination meets no zero pivot.
      rowSum += std::fabs(*banded.at(i, j));
    }
    *banded.at(i, i) = rowSum + 1 + noise();  // dominant: no pivoting needed
  }
  std::unique_ptr<CFullSqArray> dense = denseCopy(banded);
  CRealArray reals, denseReals;
  CPointArray points, densePoints;
  knownSystem(banded, &reals, &points);
  knownSystem(*dense, &denseReals, &densePoints);

  ASSERT_EQ(banded.factorize(), kGeoOk);
  ASSERT_EQ(dense->factorize(), kGeoOk);
  // The solvers overwrite the right-hand side with the solution, which is why the dense reference
  // has arrays of its own.
  ASSERT_EQ(banded.solveReals(&reals), kGeoOk);
  ASSERT_EQ(banded.solvePoints(&points), kGeoOk);
  ASSERT_EQ(dense->solveReals(&denseReals), kGeoOk);
  ASSERT_EQ(dense->solvePoints(&densePoints), kGeoOk);
  expectKnownSolution(reals, points, 1e-9);
  for (int32_t k = 0; k < c.n; ++k) {
    // The two solvers must agree to 1e-11, closer than the 1e-9 allowed against the known
    // solution.
    EXPECT_NEAR(reals[k], denseReals[k], 1e-11);
    EXPECT_NEAR(points[k].z, densePoints[k].z, 1e-11);
  }
}

// Covers a single element, narrow bands and a request wider than the matrix.
INSTANTIATE_TEST_SUITE_P(Bands, BandedSolveTest,
                         ::testing::Values(BandCase{1, 0}, BandCase{5, 1}, BandCase{6, 2}, BandCase{10, 3},
                                           BandCase{12, 20}, BandCase{30, 4}));

TEST(CBandedArrayTest, SolvesASliceOfPoints) {
  CBandedArray m(3, 1, nullptr);
  for (int32_t i = 0; i < 3; ++i) *m.at(i, i) = 2;
  *m.at(0, 1) = 1;
  CPointArray points;
  for (int32_t i = 0; i < 5; ++i) points.append(C3Point(i, i, i));
  EXPECT_EQ(m.solvePointsFrom(&points, 2), kGeoNotSupported);  // not factorised
  ASSERT_EQ(m.factorize(), kGeoOk);
  // Starting at 3 leaves two points for three unknowns.
  EXPECT_EQ(m.solvePointsFrom(&points, 3), kGeoInvalidArgument);
  // The slice holds 2, 3, 4. Back substitution gives 4 / 2 = 2, then 3 / 2 = 1.5, then (2 - 1 *
  // 1.5) / 2 = 0.25.
  ASSERT_EQ(m.solvePointsFrom(&points, 2), kGeoOk);
  EXPECT_EQ(points[1].x, 1.0);  // before the slice: untouched
  EXPECT_DOUBLE_EQ(points[4].x, 2.0);
  EXPECT_DOUBLE_EQ(points[3].y, 1.5);
  EXPECT_DOUBLE_EQ(points[2].z, (2.0 - 1.5) / 2);
}

// A banded block of n rows with border further full rows and columns, n + border unknowns in
// total.
struct BorderCase {
  int32_t n;
  int32_t halfBandwidth;
  int32_t border;
};

void PrintTo(const BorderCase& c, std::ostream* os) {
  *os << "n " << c.n << ", b " << c.halfBandwidth << ", d " << c.border;
}

class BorderedSolveTest : public ::testing::TestWithParam<BorderCase> {};

TEST_P(BorderedSolveTest, AgreesWithDenseReference) {
  const BorderCase c = GetParam();
  CGeoRandom::srand(static_cast<uint32_t>(c.n * 97 + c.halfBandwidth * 7 + c.border));
  int32_t status = -1;
  CBandedArray banded(c.n, c.halfBandwidth, &status);
  ASSERT_EQ(status, kGeoOk);
  // The bordered matrix works on the caller's banded block rather than a copy, so banded has to
  // outlive it.
  CAugmentedArray bordered(&banded, c.border, &status);
  ASSERT_EQ(status, kGeoOk);
  const int32_t size = bordered.size();
  ASSERT_EQ(size, c.n + c.border);
  const int32_t b = banded.halfBandwidth();
  for (int32_t i = 0; i < size; ++i) {
    for (int32_t j = 0; j < size; ++j) {
      const bool inBlock = i < c.n && j < c.n;
      // Positions outside the band are skipped because they have no storage, while the border rows
      // and columns are filled completely. A row has at most size - 1 entries of magnitude 0.5
      // beside a diagonal of at least size + 0.5, so it stays dominant.
      if (i == j || (inBlock && std::abs(i - j) > b)) continue;
      *bordered.at(i, j) = noise();
    }
    *bordered.at(i, i) = size + 1 + noise();
  }
  std::unique_ptr<CFullSqArray> dense = denseCopy(bordered);
  CRealArray reals, denseReals;
  CPointArray points, densePoints;
  knownSystem(bordered, &reals, &points);
  knownSystem(*dense, &denseReals, &densePoints);

  ASSERT_EQ(bordered.factorize(), kGeoOk);
  // Factorising the bordered matrix also factorises the block it was given.
  EXPECT_TRUE(banded.isFactored());
  ASSERT_EQ(dense->factorize(), kGeoOk);
  ASSERT_EQ(bordered.solveReals(&reals), kGeoOk);
  ASSERT_EQ(bordered.solvePoints(&points), kGeoOk);
  ASSERT_EQ(dense->solveReals(&denseReals), kGeoOk);
  ASSERT_EQ(dense->solvePoints(&densePoints), kGeoOk);
  expectKnownSolution(reals, points, 1e-9);
  for (int32_t k = 0; k < size; ++k) {
    EXPECT_NEAR(reals[k], denseReals[k], 1e-11);
    EXPECT_NEAR(points[k].y, densePoints[k].y, 1e-11);
  }
}

// Runs from the smallest system, 2 by 2, through a block whose band is already full, {6, 5, 2}, to
// a border of 4.
INSTANTIATE_TEST_SUITE_P(Borders, BorderedSolveTest,
                         ::testing::Values(BorderCase{1, 0, 1}, BorderCase{4, 1, 1}, BorderCase{8, 2, 2},
                                           BorderCase{12, 1, 3}, BorderCase{6, 5, 2}, BorderCase{20, 3, 4}));

TEST(CAugmentedArrayTest, SingularCornerIsNeverReportedAsFactorised) {
  CBandedArray banded(2, 1, nullptr);
  *banded.at(0, 0) = 1;
  *banded.at(1, 1) = 1;
  int32_t status = -1;
  CAugmentedArray bordered(&banded, 1, &status);
  ASSERT_EQ(status, kGeoOk);
  *bordered.at(2, 0) = 1;  // R
  *bordered.at(0, 2) = 1;  // C
  *bordered.at(2, 2) = 1;  // D: the Schur complement 1 - 1 * 1 vanishes
  // The block is the identity and has good pivots, so the failure comes from the corner alone.
  // Rows 0 and 2 of the whole matrix are equal.
  EXPECT_EQ(bordered.factorize(), kGeoNotSupported);
  EXPECT_FALSE(bordered.isFactored());
  // A repeated call must refuse again and not mistake the earlier attempt for a finished
  // factorisation.
  EXPECT_EQ(bordered.factorize(), kGeoNotSupported);
  CRealArray rhs(3, nullptr);
  EXPECT_EQ(bordered.solveReals(&rhs), kGeoNotSupported);

  // The object still exists after a failed construction, but with size 0 and a null at(), so its
  // elements must not be dereferenced.
  CAugmentedArray missing(nullptr, 2, &status);
  EXPECT_EQ(status, kGeoInvalidArgument);
  EXPECT_EQ(missing.size(), 0);
  EXPECT_EQ(missing.at(0, 0), nullptr);
}

TEST(CAugmentedArrayTest, SingularBlockIsReported) {
  CBandedArray banded(2, 1, nullptr);  // all zeros
  CAugmentedArray bordered(&banded, 1, nullptr);
  *bordered.at(2, 2) = 1;
  EXPECT_EQ(bordered.factorize(), kGeoNotSupported);
  EXPECT_EQ(bordered.factorize(), kGeoNotSupported);
}

}  // namespace
