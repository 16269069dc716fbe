// Tolerance compares, angle normalisation and the arc, ellipse and rectangle helpers of KvT.
#include "base/KvConstants.h"
#include "base/KvMath.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using KvConst::kPi;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The exported angles name the directions they stand for, checked with the library's sine and cosine
// rather than against the formulas that define them.
TEST(KvMathTest, ExportedAnglesPointWhereTheirNamesSay) {
  struct Case {
    const char* name;
    double angle;
    double cosine;
    double sine;
  };
  const Case cases[] = {
      {"half turn", KvBase::kPI, -1.0, 0.0},
      {"quarter turn", KvBase::kPIDiv2, 0.0, 1.0},
      {"three quarters", KvBase::k270PI, 0.0, -1.0},
      {"full turn", KvBase::k2PI, 1.0, 0.0},
      {"90 degrees", 90 * KvBase::kPIDiv180, 0.0, 1.0},
      {"270 degrees", 270 * KvBase::kPIDiv180, 0.0, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(std::cos(c.angle), c.cosine, 1e-15);
    EXPECT_NEAR(std::sin(c.angle), c.sine, 1e-15);
  }
  // Degrees to radians and back lands on every whole degree of a turn.
  for (int degrees = -360; degrees <= 720; ++degrees) {
    EXPECT_EQ(std::lround(degrees * KvBase::kPIDiv180 * KvBase::k180DivPI), degrees);
  }
}

struct ToleranceCase {
  const char* name;
  double a;
  double b;
  double tol;
  bool equal;
};

// Bounds are inclusive: a difference of exactly the tolerance still counts as equal. The values
// 0.5 and 0.25 are exact in binary, so "exactly" means exactly.
TEST(KvMathTest, IsEqualAndIsZeroIncludeTheBounds) {
  const ToleranceCase cases[] = {
      {"same", 1.0, 1.0, 0.0, true},
      {"upper bound", 1.5, 1.0, 0.5, true},
      {"lower bound", 1.0, 1.5, 0.5, true},
      {"just above", 1.5 + 1e-12, 1.0, 0.5, false},
      {"just below", 1.0, 1.5 + 1e-12, 0.5, false},
      {"quarter bound", -0.25, 0.0, 0.25, true},
      {"epsilon bound", 1e-10, 0.0, KvBase::kDblEpsilon, true},
      {"negative epsilon bound", -1e-10, 0.0, KvBase::kDblEpsilon, true},
      {"past epsilon", 1.0001e-10, 0.0, KvBase::kDblEpsilon, false},
      {"past negative epsilon", -1.0001e-10, 0.0, KvBase::kDblEpsilon, false},
      {"zero tolerance apart", 1.0, std::nextafter(1.0, 2.0), 0.0, false},
      {"NaN", kNaN, 0.0, 1.0, false},
      {"infinite difference", kInf, 0.0, 1e300, false},
  };
  for (const ToleranceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KvT::IsEqual(c.a, c.b, c.tol), c.equal);
    const double diff = c.a - c.b;
    EXPECT_EQ(KvT::IsZero(diff, c.tol), c.equal);
    EXPECT_EQ(KvT::IsZeroInline(diff, c.tol), c.equal);
  }
}

TEST(KvMathTest, IsValidRealAndIsNaN) {
  struct Case {
    const char* name;
    double value;
    bool valid;
    bool nan;
  };
  const Case cases[] = {
      {"zero", 0.0, true, false},
      {"negative zero", -0.0, true, false},
      {"1e-300", 1e-300, true, false},
      {"smallest normal", DBL_MIN, true, false},
      {"largest", DBL_MAX, true, false},
      {"subnormal 1e-310", 1e-310, false, false},
      {"negative subnormal", -DBL_MIN / 2, false, false},
      {"infinity", kInf, false, false},
      {"negative infinity", -kInf, false, false},
      {"quiet NaN", kNaN, false, true},
      {"signalling NaN", std::numeric_limits<double>::signaling_NaN(), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KvT::IsValidReal(c.value), c.valid);
    EXPECT_EQ(KvT::IsNaN(c.value), c.nan);
  }
}

TEST(KvMathTest, NormalizerAngBringsAnglesIntoOneTurn) {
  struct Case {
    const char* name;
    double start;
    double end;  // NaN in `hasEnd == false` rows is not used
    bool hasEnd;
    double wantStart;
    double wantEnd;
  };
  const Case cases[] = {
      {"quarter turns", -kPi / 2, kPi / 2, true, 3 * kPi / 2, 5 * kPi / 2},
      {"start alone above a turn", 7.0, 0.0, false, 7.0 - 2 * kPi, 0.0},
      {"start too large, end untouched", 2e6, 5.0, true, 0.0, 5.0},
      {"start NaN, end untouched", kNaN, 5.0, true, 0.0, 5.0},
      {"end invalid", 1.0, kInf, true, 1.0, 0.0},
      {"end before start", 3.0, 1.0, true, 3.0, 1.0 + 2 * kPi},
      {"full circle kept", 0.0, 2 * kPi, true, 0.0, 2 * kPi},
      {"within tolerance below zero kept", -5e-11, 1.0, true, -5e-11, 1.0},
      {"many turns back", -20 * kPi + 1.0, -20 * kPi + 2.0, true, 1.0, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double start = c.start;
    double end = c.end;
    KvT::NormalizerAng(&start, c.hasEnd ? &end : nullptr);
    EXPECT_NEAR(start, c.wantStart, 1e-9);
    if (c.hasEnd) {
      EXPECT_NEAR(end, c.wantEnd, 1e-9);
    }
  }
}

TEST(KvMathTest, NormalizerAngReducesLargeAnglesModuloATurn) {
  for (double a : {12345.678, -98765.4321, 999999.0, -999999.0}) {
    SCOPED_TRACE(a);
    double start = a;
    KvT::NormalizerAng(&start, nullptr);
    EXPECT_GE(start, -1e-10);
    EXPECT_LT(start, 2 * kPi + 1e-10);
    // Same direction: sine and cosine agree up to the rounding of the many subtractions.
    EXPECT_NEAR(std::sin(start), std::sin(a), 1e-8);
    EXPECT_NEAR(std::cos(start), std::cos(a), 1e-8);
  }
}

TEST(KvMathTest, ArcArcIntersection) {
  struct Case {
    const char* name;
    double c1x, c1y, r1, s1, e1;
    double c2x, c2y, r2, s2, e2;
    int mask;
    double x1, y1, x2, y2;
  };
  const double h = std::sqrt(0.75);
  const Case cases[] = {
      {"touching circles", 0, 0, 1, 0, 2 * kPi, 2, 0, 1, 0, 2 * kPi, 15, 1, 0, 1, 0},
      {"full arcs crossing", 0, 0, 1, 0, 2 * kPi, 1, 0, 1, 0, 2 * kPi, 15, 0.5, h, 0.5, -h},
      {"upper halves", 0, 0, 1, 0, kPi, 1, 0, 1, 0, kPi, 1 | 2, 0.5, h, 0.5, -h},
      {"lower halves", 0, 0, 1, kPi, 2 * kPi, 1, 0, 1, kPi, 2 * kPi, 4 | 8, 0.5, h, 0.5, -h},
      {"upper and lower", 0, 0, 1, 0, kPi, 1, 0, 1, kPi, 2 * kPi, 1 | 8, 0.5, h, 0.5, -h},
      {"negative radii", 0, 0, -1, 0, 2 * kPi, 1, 0, -1, 0, 2 * kPi, 15, 0.5, h, 0.5, -h},
      {"arcs miss the points", 0, 0, 1, 0.1, 0.5, 1, 0, 1, 0.1, 0.5, 0, 0.5, h, 0.5, -h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_EQ(
        KvT::ComputerIntersectArcAndArc(c.c1x, c.c1y, c.r1, c.s1, c.e1, c.c2x, c.c2y, c.r2, c.s2, c.e2, x1, y1, x2, y2),
        c.mask);
    EXPECT_NEAR(x1, c.x1, 1e-12);
    EXPECT_NEAR(y1, c.y1, 1e-12);
    EXPECT_NEAR(x2, c.x2, 1e-12);
    EXPECT_NEAR(y2, c.y2, 1e-12);
  }
}

TEST(KvMathTest, ArcArcIntersectionRejectsCirclesThatDoNotMeet) {
  struct Case {
    const char* name;
    double c2x, r1, r2;
  };
  const Case cases[] = {
      {"apart", 3, 1, 1},
      {"concentric", 0, 1, 1},
      {"one inside the other", 0.5, 3, 1},
      {"zero radius", 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double x1 = -7, y1 = -7, x2 = -7, y2 = -7;
    EXPECT_EQ(KvT::ComputerIntersectArcAndArc(0, 0, c.r1, 0, 2 * kPi, c.c2x, 0, c.r2, 0, 2 * kPi, x1, y1, x2, y2), -1);
    EXPECT_EQ(x1, -7);
    EXPECT_EQ(y2, -7);
  }
}

TEST(KvMathTest, EllipseAngleOnACircleIsTheNormalisedAngle) {
  for (double t : {0.0, 0.3, 2.0, kPi, 4.0, -1.0, 7.0}) {
    SCOPED_TRACE(t);
    double want = t;
    KvT::NormalizerAng(&want, nullptr);
    for (int16_t flag : {int16_t{0}, int16_t{1}}) {
      double got = -1;
      KvT::ComputerEllipseArcAng(t, &got, 2.5, 2.5, flag);
      EXPECT_NEAR(got, want, 1e-12);
    }
  }
}

TEST(KvMathTest, EllipseAngleConversionsAreInverse) {
  const double a = 2.0;
  const double b = 1.0;
  // Parameter pi/4 is the point (sqrt 2, sqrt 2 / 2), at polar angle atan(1/2).
  double polar = 0;
  KvT::ComputerEllipseArcAng(kPi / 4, &polar, a, b, 1);
  EXPECT_NEAR(polar, std::atan(0.5), 1e-12);
  for (double t : {0.1, 1.0, 2.5, 3.5, 5.0, 6.2}) {
    SCOPED_TRACE(t);
    double p = 0;
    double back = 0;
    KvT::ComputerEllipseArcAng(t, &p, a, b, 1);
    EXPECT_NEAR(std::atan2(b * std::sin(t), a * std::cos(t)), p > kPi ? p - 2 * kPi : p, 1e-12);
    KvT::ComputerEllipseArcAng(p, &back, a, b, 0);
    EXPECT_NEAR(back, t, 1e-12);
  }
}

TEST(KvMathTest, RectWithinRectIncludesEdges) {
  struct Case {
    const char* name;
    int r1[4];
    int r2[4];
    bool within;
  };
  const Case cases[] = {
      {"inside", {1, 1, 9, 9}, {0, 0, 10, 10}, true},      {"equal", {0, 0, 10, 10}, {0, 0, 10, 10}, true},
      {"left out", {-1, 1, 9, 9}, {0, 0, 10, 10}, false},  {"bottom out", {1, -1, 9, 9}, {0, 0, 10, 10}, false},
      {"right out", {1, 1, 11, 9}, {0, 0, 10, 10}, false}, {"top out", {1, 1, 9, 11}, {0, 0, 10, 10}, false},
      {"around", {0, 0, 10, 10}, {1, 1, 9, 9}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int* a = c.r1;
    const int* b = c.r2;
    EXPECT_EQ(KvT::RectWithinRect(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]), c.within);
    EXPECT_EQ(KvT::RectWithinRect(a[0], a[1], a[2], a[3], double(b[0]), double(b[1]), double(b[2]), double(b[3])),
              c.within);
    EXPECT_EQ(KvT::RectWithinRect(double(a[0]), double(a[1]), double(a[2]), double(a[3]), double(b[0]), double(b[1]),
                                  double(b[2]), double(b[3])),
              c.within);
  }
}

TEST(KvMathTest, RectIntersect) {
  struct Case {
    const char* name;
    double r1[4];
    double r2[4];
    bool overlap;
    double want[4];
    bool firstWithin;
  };
  const Case cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}, false},
      {"first inside second", {2, 2, 3, 3}, {0, 0, 10, 10}, true, {2, 2, 3, 3}, true},
      {"second inside first", {0, 0, 10, 10}, {2, 2, 3, 3}, true, {2, 2, 3, 3}, false},
      {"shared edge", {0, 0, 10, 10}, {10, 0, 20, 10}, false, {-1, -1, -1, -1}, false},
      {"apart", {0, 0, 1, 1}, {5, 5, 6, 6}, false, {-1, -1, -1, -1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double r[4] = {-1, -1, -1, -1};
    bool firstWithin = false;
    EXPECT_EQ(KvT::RectIntersect(c.r1[0], c.r1[1], c.r1[2], c.r1[3], c.r2[0], c.r2[1], c.r2[2], c.r2[3], r[0], r[1],
                                 r[2], r[3], firstWithin),
              c.overlap);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r[i], c.want[i]) << i;
    EXPECT_EQ(firstWithin, c.firstWithin);
  }
}

TEST(KvMathTest, CalcRectEncircleCentresTheBox) {
  struct Case {
    const char* name;
    double rect[4];
    double w, h;
    bool ok;
    double want[4];
  };
  const Case cases[] = {
      {"wide rectangle, square box", {0, 0, 10, 4}, 1, 1, true, {3, 0, 7, 4}},
      {"corners reversed", {10, 4, 0, 0}, 1, 1, true, {3, 0, 7, 4}},
      {"tall rectangle", {0, 0, 4, 10}, 2, 1, true, {0, 4, 4, 6}},
      {"flat rectangle", {0, 0, 10, 1e-11}, 1, 1, false, {-1, -1, -1, -1}},
      {"zero box width", {0, 0, 10, 4}, 0, 1, false, {-1, -1, -1, -1}},
      {"zero box height", {0, 0, 10, 4}, 1, 1e-10, false, {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double r[4] = {-1, -1, -1, -1};
    EXPECT_EQ(KvT::CalcRectEncircle(c.rect[0], c.rect[1], c.rect[2], c.rect[3], c.w, c.h, r[0], r[1], r[2], r[3]),
              c.ok);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(r[i], c.want[i]) << i;
  }
}

}  // namespace
