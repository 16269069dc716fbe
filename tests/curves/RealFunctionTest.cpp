// Real functions: the damped Newton search with its domain rules, linear and rational interpolants,
// line crossings of sampled paths and the trigonometric equation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "curves/CGeoEquations.h"
#include "curves/CGeoStatus.h"
#include "curves/CInterceptor.h"
#include "curves/CLinearFunction.h"
#include "curves/CRationalFunction.h"
#include "curves/CRealArray.h"

#include "tests/curves/CurveTestSupport.h"

namespace {

using curvetest::kPi;

// A function given by closures for its value and derivative.
class Lambda : public CRealFunction {
 public:
  // A period of 0 marks a function that does not repeat, so leaving the domain leads to its ends
  // instead of wrapping round.
  Lambda(std::function<double(double)> f, std::function<double(double)> df, double lower, double upper,
         double period = 0)
      : m_f(std::move(f)), m_df(std::move(df)), m_period(period) {
    setDomain(lower, upper);
  }
  // Returns null if the allocation fails; otherwise the caller owns the copy, which also takes
  // over the current evaluation count.
  CRealFunction* clone() const override { return new (std::nothrow) Lambda(*this); }
  double period() const override { return m_period; }
  int32_t evaluateWithDerivative(double x, double* value, double* derivative) const override {
    ++evaluations;
    *value = m_f(x);
    *derivative = m_df(x);
    return kGeoOk;
  }
  // Mutable because evaluation is const; the tests read it to see how many points a search
  // visited.
  mutable int32_t evaluations = 0;

 private:
  // Private, so code outside the class can copy a Lambda only through clone.
  Lambda(const Lambda&) = default;
  std::function<double(double)> m_f;
  std::function<double(double)> m_df;
  double m_period;
};

TEST(CRealFunctionTest, NewtonFindsRootInsideDomain) {
  const Lambda f([](double x) { return x * x - 2; }, [](double x) { return 2 * x; }, 0, 3);
  double x = 0;
  EXPECT_EQ(f.findRoot(1.0, &x), kGeoOk);
  EXPECT_NEAR(x, std::sqrt(2.0), 1e-12);
  EXPECT_EQ(f.iterationLimit(), 20);
}

TEST(CRealFunctionTest, FlatStartStopsAtOnce) {
  const Lambda lifted([](double t) { return t * t + 1; }, [](double t) { return 2 * t; }, -1, 1);
  // Starts away from the expected result, so the check for 0 proves that x is written even when no
  // root is found.
  double x = 5;
  EXPECT_EQ(lifted.findRoot(0.0, &x), kGeoNothingToDo);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(lifted.evaluations, 1);
  const Lambda touching([](double t) { return t * t + 5e-10; }, [](double t) { return 2 * t; }, -1, 1);
  EXPECT_EQ(touching.findRoot(0.0, &x), kGeoOk);  // |f| within the acceptance tolerance
}

TEST(CRealFunctionTest, SecondStepBelowTheDomainStopsAtItsEnd) {
  // The root -10 lies outside [0, 5]: the first step is pulled back to 0, the second leaves again.
  const Lambda f([](double x) { return x + 10; }, [](double) { return 1.0; }, 0, 5);
  double x = 9;
  EXPECT_EQ(f.findRoot(1.0, &x), kGeoNothingToDo);
  EXPECT_EQ(x, 0.0);
  // One evaluation at the start 1 and one at the end 0; the search does not go on evaluating at
  // the end.
  EXPECT_EQ(f.evaluations, 2);
  // The mirror case at the upper end: from 1 the step aims at 10 and is pulled back to 5, where
  // the next step leaves again.
  const Lambda g([](double t) { return t - 10; }, [](double) { return 1.0; }, 0, 5);
  EXPECT_EQ(g.findRoot(1.0, &x), kGeoNothingToDo);
  EXPECT_EQ(x, 5.0);
}

TEST(CRealFunctionTest, PeriodicSearchWrapsEvenAfterAWildStep) {
  // cos has a tiny slope near 0: the first Newton step lands about 1e5 away.
  const Lambda f([](double x) { return std::cos(x); }, [](double x) { return -std::sin(x); }, 0, 2 * kPi, 2 * kPi);
  double x = -1;
  EXPECT_EQ(f.findRoot(1e-5, &x), kGeoOk);
  EXPECT_GE(x, -1e-9);
  EXPECT_LE(x, 2 * kPi + 1e-9);
  // Either pi/2 or 3pi/2 may be reached after the wrap, so the test checks the cosine rather than
  // a particular root.
  EXPECT_NEAR(std::cos(x), 0.0, 1e-9);

  bool low = false, high = false;
  // Neighbouring doubles near 1e12 are about 1e-4 apart, so the wrapped position carries no exact
  // meaning and only its range is checked.
  double y = -1e12;
  EXPECT_EQ(f.keepInRange(&y, &low, &high), 0);
  EXPECT_GE(y, 0.0);
  EXPECT_LE(y, 2 * kPi);
  y = 3 * kPi;
  EXPECT_EQ(f.keepInRange(&y, &low, &high), 0);
  EXPECT_NEAR(y, kPi, 1e-12);
}

// The caller holds the two flags between calls. The first excursion past an end moves x onto it,
// sets that end's flag and returns 0; a second one with the flag still set returns 1. A value
// inside the domain clears the flag.
TEST(CRealFunctionTest, KeepInRangeRestsOnAnEndOnce) {
  const Lambda f([](double x) { return x; }, [](double) { return 1.0; }, 0, 1);
  bool low = false, high = false;
  double x = -0.5;
  EXPECT_EQ(f.keepInRange(&x, &low, &high), 0);
  EXPECT_EQ(x, 0.0);
  EXPECT_TRUE(low);
  x = 0.5;  // back inside: the flag clears
  EXPECT_EQ(f.keepInRange(&x, &low, &high), 0);
  EXPECT_FALSE(low);
  x = 1.5;
  EXPECT_EQ(f.keepInRange(&x, &low, &high), 0);
  x = 1.2;
  // The flag set by 1.5 is still up, so this call returns 1, yet x is moved to the end all the
  // same.
  EXPECT_EQ(f.keepInRange(&x, &low, &high), 1);
  EXPECT_EQ(x, 1.0);
  x = 1.0 + 5e-10;  // within 1e-9 of the end counts as inside
  EXPECT_EQ(f.keepInRange(&x, &low, &high), 0);
  EXPECT_FALSE(high);
}

TEST(CLinearFunctionTest, InterpolatesAndRefusesAnEmptyDomain) {
  // The arguments are the two ends of the domain, then the values there: the slope is (30 - 10) /
  // (6 - 2) = 5, and at 3 the value is 10 + 5 = 15.
  const CLinearFunction f(2, 6, 10, 30);
  double v = 0, d = 0;
  EXPECT_EQ(f.evaluateWithDerivative(3, &v, &d), kGeoOk);
  EXPECT_DOUBLE_EQ(v, 15.0);
  EXPECT_DOUBLE_EQ(d, 5.0);
  std::unique_ptr<CRealFunction> copy(f.clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->evaluate(6, &v), kGeoOk);
  EXPECT_DOUBLE_EQ(v, 30.0);

  const CLinearFunction flat(1, 1 + 1e-10, 7, 9);
  // A domain only 1e-10 wide gives no usable slope. The call reports this but still writes the
  // first value and a zero derivative, replacing the 30 and 5 left from above.
  EXPECT_EQ(flat.evaluateWithDerivative(1, &v, &d), kGeoNotSupported);
  EXPECT_EQ(v, 7.0);
  EXPECT_EQ(d, 0.0);
}

// Parameters, values and slopes at the samples. The lengths may differ, which the table of refused
// samples uses.
struct Samples {
  std::vector<double> t, y, s;
};

// Appends without clearing, so the arrays must be empty when passed in.
void toArrays(const Samples& in, CRealArray* t, CRealArray* y, CRealArray* s) {
  for (double v : in.t) t->append(v);
  for (double v : in.y) y->append(v);
  for (double v : in.s) s->append(v);
}

TEST(CRationalFunctionTest, InterpolatesValuesAndSlopes) {
  const Samples cases[] = {
      {{0, 1, 2.5, 4}, {0, 2, 2.5, 7}, {3, 1, 0.2, 5}},  // increasing, uneven slopes
      {{1, 2, 3}, {10, 4, -1}, {-2, -8, -3}},            // decreasing
      {{0, 0.25}, {5, 5.5}, {2, 2}},                     // a straight line
  };
  for (const Samples& c : cases) {
    SCOPED_TRACE(c.y.front());
    CRealArray t, y, s;
    toArrays(c, &t, &y, &s);
    // The constructor reports through this argument; -1 shows whether it was written at all.
    int32_t status = -1;
    const CRationalFunction f(t, y, s, &status);
    ASSERT_EQ(status, kGeoOk);
    EXPECT_EQ(f.lower(), c.t.front());
    EXPECT_EQ(f.upper(), c.t.back());
    for (size_t i = 0; i < c.t.size(); ++i) {
      double v = 0, d = 0;
      ASSERT_EQ(f.evaluateWithDerivative(c.t[i], &v, &d), kGeoOk);
      EXPECT_NEAR(v, c.y[i], 1e-12);
      // The tolerance grows with the slope: for -8 it is 9e-9.
      EXPECT_NEAR(d, c.s[i], 1e-9 * (1 + std::fabs(c.s[i])));
    }
    // Strictly monotone in between, like the samples.
    const double sign = c.s.front() > 0 ? 1 : -1;
    double previous = c.y.front();
    // Starts at 1 because the point at 0 equals the first value and would fail the strict
    // comparison.
    for (int32_t i = 1; i <= 200; ++i) {
      const double x = c.t.front() + (c.t.back() - c.t.front()) * i / 200;
      double v = 0;
      ASSERT_EQ(f.evaluate(x, &v), kGeoOk);
      EXPECT_GT((v - previous) * sign, 0.0);
      previous = v;
    }
    // Outside the domain the plain evaluation clamps.
    double v = 0;
    ASSERT_EQ(f.evaluate(c.t.back() + 10, &v), kGeoOk);
    EXPECT_NEAR(v, c.y.back(), 1e-12);
    std::unique_ptr<CRealFunction> copy(f.clone());
    ASSERT_TRUE(copy);
    double w = 0;
    const double mid = (c.t.front() + c.t.back()) / 2;
    f.evaluate(mid, &v);
    copy->evaluate(mid, &w);
    // Exact equality is intended: the copy has to repeat the same arithmetic on the same data.
    EXPECT_EQ(v, w);
  }
}

// The plain evaluation clamps into the domain, the one with a derivative continues the end pieces: on a
// straight line both routes are exact, so they differ beyond the domain and nowhere inside it.
TEST(CRationalFunctionTest, DerivativeEvaluationContinuesBeyondTheDomain) {
  CRealArray t, y, s;
  // All three samples lie on y = 5 + 2x. At 3 the evaluation with a derivative gives 11, while the
  // plain one stays at 7, the value at the end 1.
  toArrays({{0, 0.25, 1}, {5, 5.5, 7}, {2, 2, 2}}, &t, &y, &s);
  int32_t status = -1;
  const CRationalFunction f(t, y, s, &status);
  ASSERT_EQ(status, kGeoOk);
  for (double x : {-1.5, 0.1, 0.6, 3.0}) {
    SCOPED_TRACE(x);
    double v = 0, d = 0, clamped = 0;
    ASSERT_EQ(f.evaluateWithDerivative(x, &v, &d), kGeoOk);
    ASSERT_EQ(f.evaluate(x, &clamped), kGeoOk);
    EXPECT_NEAR(v, 5 + 2 * x, 1e-12);
    EXPECT_NEAR(d, 2, 1e-12);
    EXPECT_NEAR(clamped, 5 + 2 * std::clamp(x, 0.0, 1.0), 1e-12);
  }
}

// The object exists even when its samples are refused, so besides the status the test makes sure
// that a later evaluation does not report success.
TEST(CRationalFunctionTest, InvalidSamplesAreRefused) {
  struct Case {
    const char* name;
    Samples samples;
  };
  const Case cases[] = {
      {"one sample", {{0}, {0}, {1}}},
      {"values not monotone", {{0, 1, 2}, {0, 1, 0.5}, {1, 1, 1}}},
      {"slope against the values", {{0, 1, 2}, {0, 1, 2}, {1, -1, 1}}},
      {"flat first slope", {{0, 1}, {0, 1}, {1e-10, 1}}},
      {"parameters not increasing", {{0, 1, 1}, {0, 1, 2}, {1, 1, 1}}},
      {"slopes missing", {{0, 1, 2}, {0, 1, 2}, {1, 1}}},
      {"values missing", {{0, 1, 2}, {0, 1}, {1, 1, 1}}},
      {"not a number", {{0, 1}, {0, NAN}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRealArray t, y, s;
    toArrays(c.samples, &t, &y, &s);
    int32_t status = -1;
    const CRationalFunction f(t, y, s, &status);
    EXPECT_EQ(status, kGeoInvalidArgument);
    double v = 0;
    EXPECT_NE(f.evaluate(0.5, &v), kGeoOk);
  }
}

// The interceptor remembers the previous sample, so the calls to step form one path and their
// order matters. A crossing is reported when two successive samples lie on opposite sides of the
// line.
TEST(CInterceptorTest, ReportsCrossingsBetweenSamples) {
  int32_t status = -1;
  // The third argument is a direction, and the parameter counts in multiples of it: x = 1.75 gives
  // 0.175.
  CInterceptor line(nullptr, C3Point(0, 0, 0), C3Point(10, 0, 0), &status);
  ASSERT_EQ(status, kGeoOk);
  double parameter = -1, weight = -1;
  EXPECT_EQ(line.step(C3Point(1, 1, 0), &parameter, &weight), 0);  // the first sample only records
  EXPECT_EQ(parameter, 0.0);
  // The distances from the line are 1 and 3, so the crossing lies a quarter of the way along: x =
  // 1 + 3/4 = 1.75.
  EXPECT_EQ(line.step(C3Point(4, -3, 0), &parameter, &weight), 1);
  EXPECT_DOUBLE_EQ(parameter, 0.175);  // the chord crosses at x = 1.75
  EXPECT_DOUBLE_EQ(weight, 0.75);      // three quarters of the crossing come from the previous sample
  EXPECT_EQ(line.step(C3Point(6, -1, 0), &parameter, &weight), 0);  // same side
  EXPECT_EQ(weight, 0.0);
  // The side changes from -1 to 1, so the crossing is halfway at x = 7. The height of 5 does not
  // affect the result.
  EXPECT_EQ(line.step(C3Point(8, 1, 5), &parameter, &weight), 1);
  EXPECT_DOUBLE_EQ(parameter, 0.7);

  // A direction of length 1e-5 already counts as zero and is refused.
  CInterceptor point(nullptr, C3Point(1, 1, 0), C3Point(1e-5, 0, 0), &status);
  EXPECT_EQ(status, kGeoZeroVector);
}

// Solves a cos x + b sin x + c = 0. Two roots that coincide are counted once, as for cos x = 1,
// and an equation without roots still returns kGeoOk with a count of 0. Only a = b = 0 is refused
// in the table, because x then drops out.
TEST(SolveCosSinTest, RootsOfTheTrigonometricEquation) {
  struct Case {
    double a, b, c;
    int32_t status, count;
    double first, second;
  };
  const Case cases[] = {
      {1, 0, -1, kGeoOk, 1, 0, 0},          {1, 0, 0, kGeoOk, 2, -kPi / 2, kPi / 2},
      {1, 0, 2, kGeoOk, 0, 0, 0},           {1, 0, 1, kGeoOk, 1, 3.1415926535898, 0},  // the library's rounded pi
      {0, 0, 1, kGeoNotSupported, 0, 0, 0}, {0, 2, -2, kGeoOk, 1, kPi / 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a * 100 + c.b * 10 + c.c);
    // Starts at -1, so the refused case also shows that the count is set to 0.
    int32_t count = -1;
    double first = 0, second = 0;
    EXPECT_EQ(solveCosSin(c.a, c.b, c.c, &count, &first, &second), c.status);
    EXPECT_EQ(count, c.count);
    if (c.count >= 1) {
      EXPECT_NEAR(first, c.first, 1e-13);
    }
    if (c.count == 2) {
      EXPECT_NEAR(second, c.second, 1e-13);
    }
  }
  // A general case: both roots satisfy the equation.
  int32_t count = 0;
  double first = 0, second = 0;
  // The left side 3 cos x + 4 sin x swings between -5 and 5, so it takes the value 2 twice per
  // turn.
  ASSERT_EQ(solveCosSin(3, 4, -2, &count, &first, &second), kGeoOk);
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(3 * std::cos(first) + 4 * std::sin(first) - 2, 0.0, 1e-12);
  EXPECT_NEAR(3 * std::cos(second) + 4 * std::sin(second) - 2, 0.0, 1e-12);
}

}  // namespace
