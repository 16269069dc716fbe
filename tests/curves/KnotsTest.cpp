// Knot vectors and control points: validation, the span search, multiplicity and insertion, and the
// B-spline basis checked by its properties and against a naive recursion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "curves/CControlPoints.h"
#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CPlane.h"

namespace {

// A knot vector of the given degree holding `knots`, with knot `count` (the period's end) at `end`.
std::unique_ptr<CKnots> makeKnots(int32_t degree, const std::vector<double>& knots, double end) {
  int32_t status = -1;
  auto k = std::make_unique<CKnots>(degree, static_cast<int32_t>(knots.size()), &status);
  EXPECT_EQ(status, kGeoOk);
  for (size_t i = 0; i < knots.size(); ++i) k->setAt(static_cast<int32_t>(i), knots[i]);
  // The end goes in last. Knot `count` is knot 0 plus the period, so with first knot 1 and end 11
  // the period becomes 10.
  k->setAt(k->count(), end);
  return k;
}

// Copies the stored knots only. The end is not among them, so a comparison through this helper
// says nothing about the period.
std::vector<double> itemsOf(const CRealArray& a) { return std::vector<double>(a.data(), a.data() + a.count()); }

TEST(CKnotsTest, ConstructionChecksDegreeAndCount) {
  struct Case {
    int32_t degree, count, status;
  };
  // The table straddles the limits: 2640 knots pass and 2641 fail, and degrees 0 and 10 fail,
  // while degree 9 passes validation in kKnotCases below.
  const Case cases[] = {{3, 10, kGeoOk},
                        {1, 2640, kGeoOk},
                        {3, 2641, kGeoInvalidKnots},
                        {0, 4, kGeoInvalidKnots},
                        {10, 4, kGeoInvalidKnots}};
  for (const Case& c : cases) {
    // Packs both inputs into one number for the failure message: degree 3 with 2641 knots shows as
    // 32641.
    SCOPED_TRACE(c.degree * 10000 + c.count);
    int32_t status = -1;
    CKnots k(c.degree, c.count, &status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(k.count(), c.count);  // the storage is kept even when refused
  }
}

TEST(CKnotsTest, Validation) {
  struct Case {
    const char* name;
    int32_t degree;
    std::vector<double> knots;
    double end;
    int32_t status;
  };
  // Each refused row breaks one rule. Five zeros exceed the run of four that degree 3 allows, and
  // an end of 2.5 falls short of the last knot 3. An end equal to the last knot is accepted, as
  // the clamped cubic shows with 2 and 2.
  const Case cases[] = {
      {"clamped cubic", 3, {0, 0, 0, 0, 1, 2, 2, 2, 2}, 2, kGeoOk},
      {"run longer than degree + 1", 3, {0, 0, 0, 0, 0, 1, 2, 2, 2}, 2, kGeoInvalidKnots},
      {"decreasing", 2, {0, 0, 2, 1, 3}, 4, kGeoInvalidKnots},
      {"period shorter than the knots", 2, {0, 1, 2, 3}, 2.5, kGeoInvalidKnots},
      {"zero period", 2, {0, 1, 2, 3}, 0, kGeoInvalidKnots},
      {"too few knots", 3, {0, 1}, 2, kGeoInvalidKnots},
      {"periodic", 3, {0, 1, 2, 3, 4, 5}, 6, kGeoOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = makeKnots(c.degree, c.knots, c.end);
    EXPECT_EQ(k->validate(), c.status);
  }
  // validate() also edits the vector: a knot within its tolerance of the one before is set exactly
  // equal to it, so 1.0000000001 becomes 1 and the exact comparison below holds.
  auto k = makeKnots(1, {0, 1, 1.0000000001}, 3);
  ASSERT_EQ(k->validate(), kGeoOk);
  EXPECT_EQ(itemsOf(*k), (std::vector<double>{0, 1, 1}));
  int32_t span = -1;
  ASSERT_EQ(k->findSpan(0.5, &span), kGeoOk);
  EXPECT_EQ(span, 0);
}

TEST(CKnotsTest, PeriodicExtensionAndRanges) {
  auto k = makeKnots(2, {1, 2, 4, 7}, 11);  // period 10
  EXPECT_EQ(k->period(), 10.0);
  EXPECT_EQ(k->knotAt(5), 12.0);    // knot 1 + 10
  EXPECT_EQ(k->knotAt(-1), -3.0);   // knot 3 - 10
  EXPECT_EQ(k->knotAt(-9), -23.0);  // knot 3 - 3 periods
  int32_t index = -9;
  // wrapIndex rewrites the index in place and returns the whole periods it moved by: -9 = 3 - 3 *
  // 4, so index 3 and -3 periods. knotAt(-9) follows the same split, 7 - 3 * 10 = -23.
  EXPECT_EQ(k->wrapIndex(&index), -3);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(k->isPeriodic(), 10.0);
  double first = 0, last = 0, period = 0;
  k->rangeAndPeriod(&first, &last, &period);
  EXPECT_EQ(first, 1.0);
  EXPECT_EQ(last, 11.0);
  EXPECT_EQ(period, 10.0);

  auto clamped = makeKnots(2, {0, 0, 0, 1}, 2);
  // isPeriodic returns the period itself rather than a flag, and 0 for a vector whose first degree
  // + 1 knots coincide. rangeAndPeriod reports 0 there too, though its last value is still the
  // end, 2, and not the last stored knot, 1.
  EXPECT_EQ(clamped->isPeriodic(), 0.0);
  clamped->rangeAndPeriod(&first, &last, &period);
  EXPECT_EQ(last, 2.0);
  EXPECT_EQ(period, 0.0);
  // With four knots, index 4 sets the end. Index 7 lies beyond that and is refused, not wrapped as
  // a control point index would be.
  EXPECT_EQ(clamped->setAt(7, 1.0), kGeoNotSupported);
}

TEST(CKnotsTest, FindSpanOnClampedCubic) {
  auto k = makeKnots(3, {0, 0, 0, 0, 1, 2, 2, 2, 2}, 2);
  ASSERT_EQ(k->validate(), kGeoOk);
  const struct {
    double t;
    // A span is the index of the knot that starts it. At 0 that is the last knot of the run, 3,
    // since spans 0 to 2 have no width; at 1 it is 4, as a knot belongs to the span on its right.
    // Stepping from 1.5 back to 0.25 makes the search move backwards on the same object.
    int32_t span;
  } cases[] = {{0, 3}, {0.5, 3}, {1, 4}, {1.5, 4}, {0.25, 3}, {1.99, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    int32_t span = -1;
    EXPECT_EQ(k->findSpan(c.t, &span), kGeoOk);
    EXPECT_EQ(span, c.span);
  }
  CKnots empty(3, 0, nullptr);
  int32_t span = 0;
  EXPECT_EQ(empty.findSpan(0.5, &span), kGeoInvalidKnots);
}

TEST(CKnotsTest, FindSpanOnPeriodicVectorCountsPeriods) {
  auto k = makeKnots(2, {0, 1, 2, 3}, 4);
  ASSERT_EQ(k->validate(), kGeoOk);
  int32_t span = -1;
  EXPECT_EQ(k->findSpan(5.5, &span), kGeoOk);  // 1.5 in the next period
  EXPECT_EQ(span, 1 + 4);
  // -0.5 is 3.5 one period back, and 3.5 lies in span 3, so the answer is 3 - 4 = -1. A negative
  // span is therefore a valid result, and failure has to be read from the status.
  EXPECT_EQ(k->findSpan(-0.5, &span), kGeoOk);
  EXPECT_EQ(span, 3 - 4);
  EXPECT_EQ(k->findSpan(4 * 9 + 0.5, &span), kGeoNotSupported);  // nine periods away
  // Here the number of periods would not fit an int32_t, so the refusal must not depend on
  // converting it first.
  EXPECT_EQ(k->findSpan(1e300, &span), kGeoNotSupported);
}

// The knot vectors of the basis and span tests: clamped and periodic, uniform and not.
struct KnotCase {
  const char* name;
  int32_t degree;
  std::vector<double> knots;
  double end;
  double tolerance;  // for the finite-difference comparisons
};

// The clamped cases repeat only their first knot. The end needs no copies, because the periodic
// extension supplies them: for {0, 0, 1, 2.5} with end 3, knots 4 and 5 are both 0 + 3 = 3.
const KnotCase kKnotCases[] = {
    {"clamped cubic", 3, {0, 0, 0, 0, 1, 2, 3}, 4, 1e-6},
    {"clamped quadratic, double knot", 2, {0, 0, 0, 1, 1, 2}, 3, 1e-6},
    {"periodic cubic", 3, {0, 1, 2, 3, 4, 5}, 6, 1e-6},
    {"clamped quintic, uneven", 5, {0, 0, 0, 0, 0, 0, 0.3, 1.1, 2, 2.2}, 3.5, 2e-4},
    {"clamped linear", 1, {0, 0, 1, 2.5}, 3, 1e-6},
    {"periodic quadratic, uneven", 2, {0, 0.5, 2, 2.2, 3}, 4, 1e-5},
    {"clamped degree 9", 9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 2, 5e-3},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KnotCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const KnotCase& c, std::ostream* os) { *os << c.name; }

// Cox-de Boor straight from its definition on the periodic extension, as a reference.
double referenceBasis(const CKnots& k, int32_t i, int32_t p, double t) {
  // The interval is half open, so a parameter on a knot counts in one interval and not in both
  // neighbours, and an interval between equal knots contributes 0.
  if (p == 0) return k.knotAt(i) <= t && t < k.knotAt(i + 1) ? 1.0 : 0.0;
  double value = 0.0;
  const double d1 = k.knotAt(i + p) - k.knotAt(i);
  // A zero denominator means the lower-degree function has no width. Its term is dropped, which is
  // the 0/0 = 0 convention; dividing would give NaN at repeated knots.
  if (d1 != 0.0) value += (t - k.knotAt(i)) / d1 * referenceBasis(k, i, p - 1, t);
  const double d2 = k.knotAt(i + p + 1) - k.knotAt(i + 1);
  if (d2 != 0.0) value += (k.knotAt(i + p + 1) - t) / d2 * referenceBasis(k, i + 1, p - 1, t);
  return value;
}

class BasisTest : public ::testing::TestWithParam<KnotCase> {};

TEST_P(BasisTest, SpanBracketsEveryParameterWhateverTheQueryOrder) {
  const KnotCase& c = GetParam();
  auto k = makeKnots(c.degree, c.knots, c.end);
  ASSERT_EQ(k->validate(), kGeoOk);
  double start = 0, end = 0;
  k->parameterRange(&start, &end);
  std::vector<double> queries;
  for (int32_t j = 0; j < k->count(); ++j) queries.push_back(k->knotAt(j));  // on knots
  // The offset 0.41 keeps the samples strictly inside the range, from 0.41/23 to 22.41/23 of its
  // length.
  for (int32_t i = 0; i < 23; ++i) queries.push_back(start + (end - start) * (i + 0.41) / 23);
  // Shuffle with the library's generator; the span cache must never change an answer.
  CGeoRandom::srand(7);
  // A Fisher-Yates shuffle. It stops at i = 1, which also keeps the unsigned index from wrapping
  // below 0, and the fixed seed makes a failing order repeatable.
  for (size_t i = queries.size() - 1; i > 0; --i) std::swap(queries[i], queries[CGeoRandom::rand() % (i + 1)]);
  for (double t : queries) {
    SCOPED_TRACE(t);
    int32_t span = -1;
    ASSERT_EQ(k->findSpan(t, &span), kGeoOk);
    EXPECT_LE(k->knotAt(span), t);
    // The strict upper bound forces a span of non-zero width. For {0, 0, 0, 1, 1, 2} at t = 1,
    // span 3 would fail here because knot 4 is 1 as well; only span 4 passes.
    EXPECT_LT(t, k->knotAt(span + 1));
    // A vector that has answered no query yet gives the result without help from an earlier span.
    // freshSpan starts at a different value from span, so an output left unwritten cannot match by
    // accident.
    auto fresh = makeKnots(c.degree, c.knots, c.end);
    int32_t freshSpan = -2;
    fresh->findSpan(t, &freshSpan);
    EXPECT_EQ(freshSpan, span);
  }
}

TEST_P(BasisTest, PartitionOfUnityDerivativesAndReference) {
  const KnotCase& c = GetParam();
  auto k = makeKnots(c.degree, c.knots, c.end);
  ASSERT_EQ(k->validate(), kGeoOk);
  const int32_t p = c.degree;
  double start = 0, end = 0;
  k->parameterRange(&start, &end);
  const double h = 1e-6;
  for (int32_t i = 0; i < 40; ++i) {
    const double t = start + (end - start) * (i + 0.37) / 40;
    SCOPED_TRACE(t);
    int32_t span = -1;
    ASSERT_EQ(k->findSpan(t, &span), kGeoOk);
    // Ten entries hold the degree + 1 functions of the largest degree, 9.
    double n[10], dn[10], d2n[10], n0[10], dnMinus[10], dnPlus[10], nMinus[10], nPlus[10];
    ASSERT_EQ(k->basisFunctions(span, t, n, dn, d2n), kGeoOk);
    ASSERT_EQ(k->basisFunctions(span, t, n0, nullptr, nullptr), kGeoOk);
    // The span found for t is kept for t - h and t + h. Both then evaluate the same polynomial
    // piece, even if a knot falls between them, so the difference quotients stay valid.
    ASSERT_EQ(k->basisFunctions(span, t - h, nMinus, dnMinus, nullptr), kGeoOk);
    ASSERT_EQ(k->basisFunctions(span, t + h, nPlus, dnPlus, nullptr), kGeoOk);
    double sum = 0, dsum = 0, d2sum = 0;
    for (int32_t r = 0; r <= p; ++r) {
      sum += n[r];
      dsum += dn[r];
      d2sum += d2n[r];
      EXPECT_GE(n[r], -1e-15);
      EXPECT_EQ(n0[r], n[r]);  // the optional outputs do not change the values
      // Entry r is the function with index span - p + r. Near the start of a periodic vector that
      // index is negative, -3 for a cubic in span 0, and knotAt's extension makes the reference
      // work there.
      EXPECT_NEAR(n[r], referenceBasis(*k, span - p + r, p, t), 1e-12);
      // Scaling by 1 + |dn| makes the bound absolute for small derivatives and relative for large
      // ones, which grow with the degree and with narrow spans.
      EXPECT_NEAR(dn[r], (nPlus[r] - nMinus[r]) / (2 * h), c.tolerance * (1 + std::fabs(dn[r])));
      if (p >= 2) {
        // Differences the first derivatives instead of taking a second difference of the values:
        // dividing by h * h = 1e-12 would blow rounding of about 1e-16 up to 1e-4.
        EXPECT_NEAR(d2n[r], (dnPlus[r] - dnMinus[r]) / (2 * h), c.tolerance * (1 + std::fabs(d2n[r])));
      } else {
        EXPECT_EQ(d2n[r], 0.0);
      }
    }
    // The functions sum to the constant 1, so their first and second derivatives must each sum to
    // 0. The bounds widen with the order because the terms that cancel get larger.
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_NEAR(dsum, 0.0, 1e-9);
    EXPECT_NEAR(d2sum, 0.0, 1e-7);
  }
}

INSTANTIATE_TEST_SUITE_P(KnotVectors, BasisTest, ::testing::ValuesIn(kKnotCases),
                         [](const ::testing::TestParamInfo<KnotCase>& tested) {
                           std::string name = tested.param.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "clamped linear" becomes clamped_linear. Names must also
                           // stay distinct after the replacement. The cast is needed because
                           // isalnum is undefined for negative char values.
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(CKnotsTest, BasisRefusesBadDegree) {
  // Construction with a refused degree still leaves a usable object, and the null status hides the
  // refusal, so basisFunctions has to check the degree itself.
  CKnots k(12, 3, nullptr);
  double n[13];
  EXPECT_EQ(k.basisFunctions(1, 0.5, n, nullptr, nullptr), kGeoInvalidKnots);
}

TEST(CKnotsTest, MultiplicityAndRaising) {
  auto k = makeKnots(3, {0, 0, 0, 0, 1, 1, 2}, 3);
  ASSERT_EQ(k->validate(), kGeoOk);
  struct Case {
    double t, snapped;
    int32_t first, last, multiplicity;
  };
  // Between knots the multiplicity is 0 and first and last are the neighbours: 1.5 lies between
  // knot 5 (1) and knot 6 (2). On a knot they bound its run, and a parameter within tolerance is
  // moved onto the knot's exact value.
  const Case cases[] = {{1.0000000005, 1, 4, 5, 2}, {1.5, 1.5, 5, 6, 0}, {0, 0, 0, 3, 4}, {2, 2, 6, 6, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    double t = c.t;
    int32_t first = -1, last = -1, m = -1;
    ASSERT_EQ(k->multiplicityAt(&t, &first, &last, &m), kGeoOk);
    EXPECT_EQ(t, c.snapped);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(m, c.multiplicity);
  }

  double t = 1.0;
  int32_t index = -1, inserted = -1;
  // The second argument is how far below the degree the multiplicity should stop. With 0 the
  // target at t = 1 is 3, so one knot is added to the two present; with 1 the target at 1.5 is 2,
  // so two are added.
  ASSERT_EQ(k->raiseMultiplicity(&t, 0, &index, &inserted), kGeoOk);
  EXPECT_EQ(inserted, 1);  // degree 3 - multiplicity 2
  EXPECT_EQ(itemsOf(*k), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 2}));
  t = 1.0;
  ASSERT_EQ(k->raiseMultiplicity(&t, 0, &index, &inserted), kGeoOk);
  EXPECT_EQ(inserted, 0);  // already at the degree
  t = 1.5;
  ASSERT_EQ(k->raiseMultiplicity(&t, 1, &index, &inserted), kGeoOk);
  EXPECT_EQ(inserted, 2);
  // The index is that of the first inserted knot: four zeros and three ones precede it.
  EXPECT_EQ(index, 7);
  EXPECT_EQ(itemsOf(*k), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1.5, 1.5, 2}));

  // A parameter in the next period of a periodic vector lands in the stored knots.
  auto periodic = makeKnots(2, {0, 1, 2, 3}, 4);
  ASSERT_EQ(periodic->validate(), kGeoOk);
  t = 5.5;
  ASSERT_EQ(periodic->raiseMultiplicity(&t, 0, &index, &inserted), kGeoOk);
  EXPECT_EQ(inserted, 2);
  EXPECT_EQ(itemsOf(*periodic), (std::vector<double>{0, 1, 1.5, 1.5, 2, 3}));
  EXPECT_EQ(periodic->validate(), kGeoOk);
}

TEST(CKnotsTest, InsertRepeatedLimits) {
  auto k = makeKnots(2, {0, 0, 1}, 2);
  EXPECT_EQ(k->insertRepeated(0.5, 2, -1), kGeoInvalidKnots);
  // 3 + 2638 = 2641 knots would pass the limit by one, while 2637 reaches it exactly. The final
  // count also shows that the refused calls inserted nothing. Run length is not checked here: 2637
  // equal knots are accepted, though validate() refuses runs longer than degree + 1.
  EXPECT_EQ(k->insertRepeated(0.5, 2, 2638), kGeoTooManyKnots);
  EXPECT_EQ(k->insertRepeated(0.5, 9, 1), kGeoInvalidArgument);
  ASSERT_EQ(k->insertRepeated(0.5, 2, 2637), kGeoOk);
  EXPECT_EQ(k->count(), 2640);
}

TEST(CKnotsTest, RemoveRangeWrapsToTheFront) {
  auto k = makeKnots(1, {0, 1, 2, 3, 4}, 5);
  // The arguments are a first index and a number of knots, and the result equals the number left:
  // 5 - 3 = 2 here and 5 - 1 = 4 below.
  EXPECT_EQ(k->removeRange(3, 3), 2);  // indices 3, 4 and 0
  EXPECT_EQ(itemsOf(*k), (std::vector<double>{1, 2}));
  auto w = makeKnots(1, {0, 1, 2, 3, 4}, 5);
  EXPECT_EQ(w->removeRange(-1, 1), 4);  // -1 wraps to the last knot
  EXPECT_EQ(itemsOf(*w), (std::vector<double>{0, 1, 2, 3}));
}

TEST(CKnotsTest, ReverseMirrorsTheParameter) {
  auto k = makeKnots(3, {0, 0, 0, 0, 0.5}, 2);
  ASSERT_EQ(k->reverse(), kGeoOk);
  // Each knot t maps to first + end - t, so 0.5 becomes 1.5. The four zeros land on 2, the end,
  // and come back as the start of the vector one period earlier.
  EXPECT_EQ(itemsOf(*k), (std::vector<double>{0, 0, 0, 0, 1.5}));
  auto uneven = makeKnots(2, {0, 0.5, 2, 2.2, 3}, 4);
  const std::vector<double> before = itemsOf(*uneven);
  ASSERT_EQ(uneven->reverse(), kGeoOk);
  EXPECT_NE(itemsOf(*uneven), before);
  ASSERT_EQ(uneven->reverse(), kGeoOk);
  const std::vector<double> after = itemsOf(*uneven);
  ASSERT_EQ(after.size(), before.size());
  // Only near equality is possible, since every reversal subtracts in floating point: 2.2 goes to
  // about 1.8 and back.
  for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-12);
}

TEST(CKnotsTest, BreaksAndRunsOfMultiplicity) {
  auto k = makeKnots(3, {0, 0, 0, 0, 1, 1, 1}, 2);  // a corner at 1
  ASSERT_EQ(k->validate(), kGeoOk);
  std::unique_ptr<CRealArray> breaks;
  // The third argument is the continuity required. A triple knot leaves a cubic with 3 - 3 = 0
  // continuous derivatives, so 1 is a break for C1 but not for C0. The start of the range is
  // listed even when it is no knot, as with 0.5 below; its end is not.
  ASSERT_EQ(k->breaksIn(0, 2, 1, &breaks), kGeoOk);
  ASSERT_TRUE(breaks);
  EXPECT_EQ(itemsOf(*breaks), (std::vector<double>{0, 1}));
  ASSERT_EQ(k->breaksIn(0, 2, 0, &breaks), kGeoOk);
  EXPECT_EQ(itemsOf(*breaks), (std::vector<double>{0}));  // C0 at the corner is enough
  ASSERT_EQ(k->breaksIn(0.5, 2, 1, &breaks), kGeoOk);
  EXPECT_EQ(itemsOf(*breaks), (std::vector<double>{0.5, 1}));

  auto runs = makeKnots(3, {0, 0, 0, 0, 1, 1, 2}, 3);
  struct Case {
    int32_t m;
    std::vector<double> expected;
  };
  // The end 3 is reported with multiplicity 4 although it is not stored, because the vector is
  // clamped. Asking for multiplicity 1 yields nothing, even though 2 occurs once.
  const Case cases[] = {{2, {1}}, {4, {0, 3}}, {1, {}}, {5, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m);
    CRealArray result;
    EXPECT_EQ(runs->knotsOfMultiplicity(c.m, &result), static_cast<int32_t>(c.expected.size()));
    EXPECT_EQ(itemsOf(result), c.expected);
  }
}

TEST(CKnotsTest, WritesCountDegreePeriodAndKnots) {
  auto k = makeKnots(2, {0, 0, 1}, 3);
  std::vector<uint8_t> buffer(static_cast<size_t>(k->byteSize()));
  // The layout is a 4-byte count, a 4-byte degree, an 8-byte period, then 8 bytes per knot. The
  // third knot therefore starts at 16 + 2 * 8 = 32. The end is recoverable only as knot 0 plus the
  // period.
  ASSERT_EQ(buffer.size(), 8u * 3 + 16);
  uint8_t* cursor = buffer.data();
  ASSERT_EQ(k->writeTo(&cursor), kGeoOk);
  EXPECT_EQ(cursor, buffer.data() + buffer.size());
  int32_t count = 0, degree = 0;
  double period = 0, last = 0;
  std::memcpy(&count, buffer.data(), 4);
  std::memcpy(&degree, buffer.data() + 4, 4);
  std::memcpy(&period, buffer.data() + 8, 8);
  std::memcpy(&last, buffer.data() + 32, 8);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(degree, 2);
  EXPECT_EQ(period, 3.0);
  EXPECT_EQ(last, 1.0);

  int32_t status = -1;
  CKnots copy(*k, &status);
  EXPECT_EQ(status, kGeoOk);
  EXPECT_EQ(copy.period(), 3.0);
  EXPECT_EQ(copy.degree(), 2);
}

TEST(CControlPointsTest, IndicesWrap) {
  CControlPoints points(3, nullptr);
  for (int32_t i = 0; i < 3; ++i) points.setAt(i, C3Point(i, 0, 0));
  EXPECT_EQ(points.pointAt(-1).x, 2.0);
  EXPECT_EQ(points.pointAt(3).x, 0.0);
  EXPECT_EQ(points.pointAt(-7).x, 2.0);
  EXPECT_EQ(points.setAt(5, C3Point(9, 9, 9)), 2);
  EXPECT_EQ(points.growStep(), 4);
  ASSERT_EQ(points.makeRoomAt(-2, 1), kGeoOk);  // before the point at index 1
  // Index -2 wraps to 1, so the point there moves up to 2. Slot 2 held x = 9 from the setAt above,
  // so reading 1 proves the shift.
  EXPECT_EQ(points.pointAt(2).x, 1.0);
  CControlPoints empty;
  // With no points there is nothing to wrap an index into, so setAt reports -1 instead of a stored
  // index.
  EXPECT_EQ(empty.setAt(0, C3Point()), -1);
}

TEST(CControlPointsTest, Planarity) {
  struct Case {
    const char* name;
    std::vector<C3Point> points;
    bool planar;
  };
  // The order of points matters: when the first three are collinear they define no plane, and a
  // later point has to supply it before the rest can be judged. Points on one line count as
  // planar.
  const Case cases[] = {
      {"square in a tilted plane", {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}, {0.5, 0.5, 0.5}}, true},
      {"one point off the plane", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1e-3}}, false},
      {"first three collinear, then off the plane", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 5}}, false},
      {"first three collinear, all in one plane", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {3, 2, 0}}, true},
      {"all on one line", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {5, 5, 5}}, true},
      {"three points", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CControlPoints points;
    for (const C3Point& p : c.points) points.append(p);
    EXPECT_EQ(points.isPlanar(), c.planar);
  }
}

TEST(CControlPointsTest, ProjectedCopies) {
  CControlPoints points;
  points.append(C3Point(1, 2, 3));
  points.append(C3Point(-4, 5, 6));
  struct Case {
    const char* name;
    C3Point normal;
    bool keep;
    C3Point expected;  // image of the first point
  };
  // With keep set, the image is given in the plane's own two coordinates with z = 0: (1, 2, 3) on
  // YZ becomes (2, 3, 0) instead of (0, 2, 3). The null direction below means projecting along the
  // normal.
  const Case cases[] = {
      {"XY", {0, 0, 1}, false, {1, 2, 0}},
      {"XY, plane coordinates", {0, 0, 1}, true, {1, 2, 0}},
      {"YZ", {1, 0, 0}, false, {0, 2, 3}},
      {"YZ, plane coordinates", {1, 0, 0}, true, {2, 3, 0}},
      {"XZ by its normal", {0, 1, 0}, false, {1, 0, 3}},  // not a principal case: along -N
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CPlane plane(c.normal);
    std::unique_ptr<CControlPoints> copy = points.projectedCopy(plane, nullptr, c.keep);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->count(), 2);
    EXPECT_NEAR(copy->pointAt(0).x, c.expected.x, 1e-12);
    EXPECT_NEAR(copy->pointAt(0).y, c.expected.y, 1e-12);
    EXPECT_NEAR(copy->pointAt(0).z, c.expected.z, 1e-12);
  }
  // Along a given direction onto a plane away from the origin.
  const CPlane raised(C3Point(0, 0, 1), C3Point(0, 0, 1), nullptr);
  // From (1, 2, 3) two steps of (1, 0, -1) reach z = 1, giving x = 1 + 2 = 3.
  const C3Point slant(1, 0, -1);
  std::unique_ptr<CControlPoints> copy = points.projectedCopy(raised, &slant, false);
  ASSERT_TRUE(copy);
  EXPECT_NEAR(copy->pointAt(0).x, 3.0, 1e-12);
  EXPECT_NEAR(copy->pointAt(0).z, 1.0, 1e-12);
  const C3Point alongPlane(1, 0, 0);
  // A direction parallel to the plane never reaches it, so no copy is returned and callers must
  // test the pointer.
  EXPECT_FALSE(points.projectedCopy(raised, &alongPlane, false));
}

}  // namespace
