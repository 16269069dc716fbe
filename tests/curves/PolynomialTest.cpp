// Polynomials: closed-form roots up to degree four (double roots, vanishing leading coefficients),
// bracketed roots in an interval, and the coefficient arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"
#include "curves/CPolynomial.h"
#include "curves/CRealArray.h"

namespace {

// Checks polynomial root finding and arithmetic with tables of known roots, seeded random quartics
// and small hand-worked products. Coefficient lists become polynomials, the solvers fill a
// CRealArray, and the result is copied into a vector so that it can be sorted and compared. The
// two solvers differ in what a caller may rely on: the closed form may return quartic roots in any
// order and lowers the degree of its polynomial, while the interval search is expected to return
// ascending roots.
std::vector<double> itemsOf(const CRealArray& a) { return std::vector<double>(a.data(), a.data() + a.count()); }

// The degree is one less than the number of coefficients: {-4, 2} gives degree 1, that is 2x - 4.
// The size is cast before the subtraction so that the arithmetic is signed.
std::unique_ptr<CPolynomial> fromCoefficients(const std::vector<double>& c) {
  auto p = std::make_unique<CPolynomial>(static_cast<int32_t>(c.size()) - 1);
  for (size_t i = 0; i < c.size(); ++i) p->setCoefficient(static_cast<int32_t>(i), c[i]);
  return p;
}

struct RootCase {
  const char* name;
  std::vector<double> coefficients;  // lowest power first
  // An empty list also means that roots must return false.
  std::vector<double> roots;
  bool ordered;  // the order of the closed form is part of the contract
  // Zero demands the exact value; it is also used where there is no root to compare.
  double tolerance;
};

// Leading coefficients below 1e-6 count as zero, so {-4, 2, 1e-7} is solved as 2x - 4. A double
// root is listed once for quadratics and cubics, but the quartic with 1 and 2 as double roots
// lists each twice; x^4 - x^2, which goes through zero, lists its double root 0 once.
const RootCase kRootCases[] = {
    {"linear", {-4, 2}, {2}, true, 1e-15},
    {"linear with vanishing slope", {-4, 1e-7}, {}, true, 0},
    {"two roots, larger first", {2, -3, 1}, {2, 1}, true, 1e-15},
    {"double root once", {1, -2, 1}, {1}, true, 1e-15},
    {"no real roots", {1, 0, 1}, {}, true, 0},
    {"quadratic term below 1e-6", {-4, 2, 1e-7}, {2}, true, 1e-15},
    {"cubic, three roots", {-6, 11, -6, 1}, {3, 1, 2}, true, 1e-12},
    {"cubic through zero, complex pair", {0, 1, 0, 1}, {0}, true, 0},
    {"cubic through zero, real pair", {0, -1, 0, 1}, {1, -1, 0}, true, 1e-15},
    {"cubic, double root", {2, -3, 0, 1}, {-2, 1}, true, 1e-12},
    {"cubic, one real root", {-1, 0, 0, 1}, {1}, true, 1e-12},
    {"cubic, scaled", {-12, 22, -12, 2}, {3, 1, 2}, true, 1e-12},
    {"cubic term below 1e-6", {2, -3, 1, 5e-7}, {2, 1}, true, 1e-15},
    {"quartic, four roots", {24, -50, 35, -10, 1}, {1, 2, 3, 4}, false, 1e-10},
    {"quartic, two double roots", {4, -12, 13, -6, 1}, {1, 1, 2, 2}, false, 1e-9},
    {"quartic, biquadratic", {4, 0, -5, 0, 1}, {-2, -1, 1, 2}, false, 1e-12},
    {"quartic, no real roots", {1, 0, 0, 0, 1}, {}, false, 0},
    {"quartic through zero", {0, 0, -1, 0, 1}, {-1, 0, 1}, false, 1e-15},
    {"quartic, two real roots", {-2, 0, -1, 0, 1}, {-std::sqrt(2.0), std::sqrt(2.0)}, false, 1e-12},
    {"quartic term below 1e-6", {-1, 0, 1, 0, 1e-7}, {-1, 1}, false, 1e-15},
    {"quintic is not solved", {1, 2, 3, 4, 5, 6}, {}, true, 0},
    {"all coefficients vanish", {1e-7, 0, 1e-8}, {}, true, 0},
};

// GoogleTest finds this overload through the namespace of RootCase and prints the row's name
// instead of its raw bytes.
void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class PolynomialRootsTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(PolynomialRootsTest, ClosedForm) {
  const RootCase& c = GetParam();
  auto p = fromCoefficients(c.coefficients);
  CRealArray roots;
  roots.append(99);  // cleared first
  EXPECT_EQ(p->roots(&roots), !c.roots.empty());
  std::vector<double> found = itemsOf(roots);
  std::vector<double> expected = c.roots;
  // Both lists are sorted, so only the set of roots and their multiplicity is compared.
  if (!c.ordered) {
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
  }
  // Stops the test on a mismatch, because the loop below indexes both vectors with one counter.
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_NEAR(found[i], expected[i], c.tolerance) << "root " << i;
    // With {2, -3, 1, 5e-7} the dropped cubic term alone would add 4e-6 at x = 2 and exceed this
    // limit, so the check depends on roots having shortened p.
    EXPECT_NEAR(p->evaluate(found[i]), 0.0, 1e-6);  // of the polynomial as trimmed by roots
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PolynomialRootsTest, ::testing::ValuesIn(kRootCases),
                         [](const ::testing::TestParamInfo<RootCase>& tested) {
                           std::string name = tested.param.name;
                           for (char& ch : name) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must stay distinct after the replacement: "cubic, scaled"
                             // becomes "cubic__scaled". The cast matters because isalnum is
                             // undefined for negative char values.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// Calling roots changes the polynomial itself: the 1e-7 term is removed, leaving degree 1 and two
// coefficients.
TEST(CPolynomialTest, RootsDropVanishingLeadingCoefficients) {
  CPolynomial p(-4, 2, 1e-7);
  CRealArray roots;
  p.roots(&roots);
  EXPECT_EQ(p.degree(), 1);
  EXPECT_EQ(p.count(), 2);
}

TEST(CPolynomialTest, RootsInInterval) {
  struct Case {
    std::vector<double> coefficients;
    double low, high;
    std::vector<double> roots;
  };
  const Case cases[] = {
      {{-6, 11, -6, 1}, 0, 4, {1, 2, 3}},
      {{-6, 11, -6, 1}, 1.5, 2.5, {2}},
      {{-6, 11, -6, 1}, 0, 0.5, {}},
      {{-2, 0, 1}, 0, 2, {std::sqrt(2.0)}},
      {{-1, 2}, -3, 3, {0.5}},
      {{-1, 2}, 1, 3, {}},
      {{24, -50, 35, -10, 1}, 0.5, 3.5, {1, 2, 3}},
      {{4, 0, -5, 0, 1}, -10, 10, {-2, -1, 1, 2}},
      {{7}, -1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.low * 100 + c.coefficients.size());
    auto p = fromCoefficients(c.coefficients);
    CRealArray roots;
    EXPECT_EQ(p->rootsInInterval(&roots, c.low, c.high), !c.roots.empty());
    ASSERT_EQ(roots.count(), static_cast<int32_t>(c.roots.size()));
    // No sorting takes place, so the roots must arrive in ascending order. The tolerance is wider
    // than for the closed form because the search stops at a bracket width or a small residual.
    for (int32_t i = 0; i < roots.count(); ++i) EXPECT_NEAR(roots[i], c.roots[i], 1e-6);
  }
  // The root 0.5 lies between the given ends in both calls below, so a false result can only come
  // from the interval being refused.
  auto p = fromCoefficients({-1, 2});
  CRealArray roots;
  EXPECT_FALSE(p->rootsInInterval(&roots, 3, -3));  // reversed interval
  EXPECT_FALSE(p->rootsInInterval(&roots, 0, INFINITY));
}

TEST(CPolynomialTest, IntervalRootsAgreeWithClosedForm) {
  // A fixed seed repeats the same fifty quartics on every run.
  CGeoRandom::srand(11);
  for (int32_t trial = 0; trial < 50; ++trial) {
    SCOPED_TRACE(trial);
    // Four well separated roots in [-5, 5]: both methods stop at thresholds of 1e-6, so clustered roots
    // would only measure their conditioning.
    std::vector<double> r;
    while (r.size() < 4) {
      // The remainder runs from 0 to 2000, which maps to -5 to 5 in steps of 0.005; 1300 gives
      // 1.5.
      const double v = (CGeoRandom::rand() % 2001) / 200.0 - 5.0;
      // The first candidate always passes because the list is empty. Three accepted roots block at
      // most 3 of the 10 units, so a fourth can always be found.
      if (std::all_of(r.begin(), r.end(), [v](double x) { return std::fabs(x - v) >= 0.5; })) r.push_back(v);
    }
    CPolynomial p(0, 0, 1);  // x^2 ...
    // Cutting to degree 0 leaves the constant 0, which would turn every product into zero; setting
    // it to 1 gives the neutral start for the multiplications.
    p.setDegree(0);
    p.setCoefficient(0, 1);
    for (double root : r) {
      CPolynomial factor(1);
      factor.setCoefficient(0, -root);
      factor.setCoefficient(1, 1);
      ASSERT_EQ(p.multiplyBy(factor), kGeoOk);
    }
    CRealArray bracketed;
    ASSERT_TRUE(p.rootsInInterval(&bracketed, -6, 6));
    CRealArray closed;
    ASSERT_TRUE(p.roots(&closed));
    std::vector<double> a = itemsOf(bracketed);
    std::vector<double> b = itemsOf(closed);
    // The bracketed roots are deliberately left unsorted, so their order is tested along with
    // their values.
    std::sort(r.begin(), r.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(a[i], r[i], 1e-5);  // bracket of 1e-6, or an earlier stop at a residual of 1e-6
      EXPECT_NEAR(b[i], r[i], 1e-6);
    }
  }
}

TEST(CPolynomialTest, Arithmetic) {
  CPolynomial p(1, -3, 0, 2);  // 2x^3 - 3x + 1
  EXPECT_EQ(p.degree(), 3);
  EXPECT_EQ(p.evaluate(2), 11.0);
  std::unique_ptr<CPolynomial> d = p.derivative();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->degree(), 2);
  EXPECT_EQ(d->coefficient(0), -3.0);
  EXPECT_EQ(d->coefficient(2), 6.0);

  CPolynomial q(-1, 1, 0);
  // The three-argument constructor makes a quadratic, so the zero leading term is cut off to get a
  // true linear factor.
  q.setDegree(1);  // x - 1
  CPolynomial r(1, 1, 0);
  r.setDegree(1);  // x + 1
  ASSERT_EQ(q.multiplyBy(r), kGeoOk);
  CPolynomial expected(-1, 0, 1);
  EXPECT_TRUE(q.isEqual(expected));
  EXPECT_FALSE(q.isNotEqual(expected));
  // Scaling works in place, turning x^2 - 1 into 2x^2 - 2.
  q.scaleBy(2);
  EXPECT_TRUE(q.isNotEqual(expected));
  EXPECT_EQ(q.coefficient(2), 2.0);

  // Lowering zeroes the dropped terms; raising pads with zeros.
  ASSERT_EQ(p.setDegree(1), kGeoOk);
  // Only 1 - 3x is left, which is -5 at 2.
  EXPECT_EQ(p.evaluate(2), -5.0);
  ASSERT_EQ(p.setDegree(4), kGeoOk);
  EXPECT_EQ(p.coefficient(3), 0.0);
  EXPECT_EQ(p.evaluate(2), -5.0);

  ASSERT_EQ(p.assign(expected), kGeoOk);
  EXPECT_TRUE(p.isEqual(expected));
  // Assigning a polynomial to itself must keep its coefficients.
  ASSERT_EQ(p.assign(p), kGeoOk);
  EXPECT_TRUE(p.isEqual(expected));

  // Degree -1 stands for a polynomial without coefficients. It evaluates to 0, and multiplying by
  // it leaves the product without coefficients too.
  CPolynomial none(-1);
  EXPECT_EQ(none.count(), 0);
  EXPECT_EQ(none.evaluate(3), 0.0);
  ASSERT_EQ(p.multiplyBy(none), kGeoOk);
  EXPECT_EQ(p.count(), 0);
}

}  // namespace
