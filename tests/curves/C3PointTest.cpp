// Point arithmetic with the library's tolerances, and the portable random generator.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "curves/C3Point.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"

namespace {

// Pins down the point type and the random generator with hand-worked vectors, so most expectations
// are exact and a tolerance appears only where trigonometry or roots round. Table-driven tests
// walk rows of inputs and use SCOPED_TRACE to show which row failed. The generator's state
// outlives a test on the same thread, so tests that depend on its values seed it first. The last
// test joins both halves: it turns points at random and measures the result with the signed angle
// checked earlier.
constexpr double kHalfPi = kGeoExactPi / 2;

TEST(C3PointTest, LengthAndNormalizeThresholds) {
  EXPECT_EQ(C3Point(1e-8, 0, 0).length(), 0.0);  // squared length below 1e-15
  EXPECT_DOUBLE_EQ(C3Point(1e-7, 0, 0).length(), 1e-7);
  EXPECT_DOUBLE_EQ(C3Point(3, 4, 12).length(), 13.0);
  EXPECT_DOUBLE_EQ(C3Point::distance(C3Point(1, 1, 1), C3Point(4, 5, 1)), 5.0);

  // The squared length is 1e-20. A refused normalize() must leave the vector as it was, so callers
  // have to check the status before relying on unit length.
  C3Point tiny(1e-10, 0, 0);
  EXPECT_EQ(tiny.normalize(), kGeoZeroVector);
  EXPECT_EQ(tiny.x, 1e-10);
  C3Point small(1e-8, 0, 0);  // no length floor in normalize
  EXPECT_EQ(small.normalize(), kGeoOk);
  EXPECT_DOUBLE_EQ(small.x, 1.0);
}

TEST(C3PointTest, ProductsAndTurns) {
  const C3Point a(1, 2, 3);
  const C3Point b(-2, 0, 5);
  // By hand: (2*5 - 3*0, 3*-2 - 1*5, 1*0 - 2*-2) = (10, -11, 4). Small integers are exact in
  // doubles, so plain equality is enough.
  const C3Point c = a.cross(b);
  EXPECT_EQ(c.x, 10.0);
  EXPECT_EQ(c.y, -11.0);
  EXPECT_EQ(c.z, 4.0);
  EXPECT_EQ(c.dot(a), 0.0);
  EXPECT_EQ(C3Point::tripleProduct(a, b, C3Point(0, 0, 1)), 4.0);
  // A null axis selects the z component of the cross product, 4; passing the x axis picks out 10.
  EXPECT_EQ(C3Point::crossDot(a, b, nullptr), 4.0);
  const C3Point x(1, 0, 0);
  EXPECT_EQ(C3Point::crossDot(a, b, &x), 10.0);

  C3Point v(2, 1, 0);
  // With a null axis this is a counterclockwise quarter turn about +z: (2, 1) becomes (-1, 2).
  v.turnAbout(nullptr);
  EXPECT_EQ(v.x, -1.0);
  EXPECT_EQ(v.y, 2.0);
  EXPECT_EQ((C3Point(3, 6, 9) / 3.0).y, 2.0);
  EXPECT_EQ(C3Point::scaled(2.0, a).z, 6.0);
  EXPECT_EQ(C3Point(nullptr).z, 1.0);
}

TEST(C3PointTest, SignedAngleAboutNormal) {
  struct Case {
    C3Point to;
    bool flipNormal;
    double angle;
  };
  // Turning from +x to +y is +90 degrees about +z and -90 about the flipped normal. The half turn
  // must come out as +pi, not -pi.
  const Case cases[] = {{C3Point(0, 1, 0), false, kHalfPi},
                        {C3Point(0, -1, 0), false, -kHalfPi},
                        {C3Point(0, 1, 0), true, -kHalfPi},
                        {C3Point(0, -1, 0), true, kHalfPi},
                        {C3Point(-1, 0, 0), false, 3.141592653589793}};
  const C3Point down(0, 0, -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    double angle = 9;
    EXPECT_EQ(C3Point::angleTo(C3Point(1, 0, 0), c.to, &angle, c.flipNormal ? &down : nullptr), kGeoOk);
    EXPECT_NEAR(angle, c.angle, 1e-15);
  }
  // Starting from 9 proves that the failing call still writes 0 to the angle.
  double angle = 9;
  EXPECT_EQ(C3Point::angleTo(C3Point(1e-10, 0, 0), C3Point(0, 1e-10, 0), &angle, nullptr), kGeoZeroVector);
  EXPECT_EQ(angle, 0.0);
}

TEST(C3PointTest, EqualityIsStrict) {
  EXPECT_EQ(C3Point(0, 0, 0).isEqualTo(C3Point(0, 1e-9, 0)), 0);
  EXPECT_EQ(C3Point(0, 0, 0).isEqualTo(C3Point(0, 0.9e-9, 0)), 1);
  EXPECT_EQ(C3Point(1, 1, 1).isEqualTo(C3Point(1.05, 1, 1), 0.1), 1);
  // In doubles 1.1 - 1 is slightly above 0.1, so this pair lies just outside the tolerance, not
  // exactly on it.
  EXPECT_EQ(C3Point(1, 1, 1).isEqualTo(C3Point(1, 1, 1.1), 0.1), 0);
}

TEST(C3PointTest, Collinearity) {
  struct Case {
    C3Point p, q, r;
    double tolerance;
    int32_t expected;
  };
  // In the first two rows r is 1e-3 off the line: an offset equal to the tolerance is accepted, a
  // tolerance of 1e-4 rejects it.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {5, 1e-3, 0}, 1e-3, 1},
      {{0, 0, 0}, {1, 0, 0}, {5, 1e-3, 0}, 1e-4, 0},
      {{0, 0, 0}, {1, 0, 0}, {5, 0, 7}, 1e-9, 1},          // measured in XY only
      {{2, 2, 0}, {2, 2 + 1e-5, 0}, {9, -3, 0}, 1e-4, 1},  // p and q coincide within tolerance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tolerance);
    EXPECT_EQ(C3Point::isCollinear(c.p, c.q, c.r, c.tolerance), c.expected);
  }
}

TEST(C3PointTest, WritesTwentyFourBytes) {
  uint8_t buffer[32] = {};
  uint8_t* cursor = buffer;
  EXPECT_EQ(C3Point(1.5, -2, 4).writeTo(&cursor), kGeoOk);
  EXPECT_EQ(cursor - buffer, C3Point::byteSize());
  double y = 0;
  // The second double starts at byte 8; memcpy reads it without assuming that the byte buffer is
  // aligned for a double.
  std::memcpy(&y, buffer + 8, 8);
  EXPECT_EQ(y, -2.0);
}

TEST(CGeoRandomTest, GivesTheWindowsRuntimeSequence) {
  CGeoRandom::srand(1);
  const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int32_t value : expected) EXPECT_EQ(CGeoRandom::rand(), value);
  CGeoRandom::srand(0);
  EXPECT_EQ(CGeoRandom::rand(), 38);
  EXPECT_EQ(CGeoRandom::rand(), 7719);
}

TEST(CGeoRandomTest, EachThreadKeepsItsOwnSequence) {
  // The reference: what one thread sees from a given seed, and from a fresh thread's start state.
  const auto draw = [](int count) {
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(CGeoRandom::rand());
    return values;
  };
  constexpr int kCount = 4000;
  CGeoRandom::srand(0);
  const std::vector<int32_t> fromZero = draw(kCount);
  CGeoRandom::srand(1);
  const std::vector<int32_t> fromOne = draw(kCount);

  // Two threads draw in strict alternation; the second reseeds with 0 every 100 draws. With one shared
  // state each would see the other's draws and reseeds in its own sequence.
  std::atomic<int> turn{0};
  std::vector<int32_t> seen[2];
  const auto run = [&](int self) {
    for (int i = 0; i < kCount; ++i) {
      while (turn.load() % 2 != self) std::this_thread::yield();
      // This includes i = 0, so the second thread's output is the first 100 values of seed 0,
      // repeated.
      if (self == 1 && i % 100 == 0) CGeoRandom::srand(0);
      seen[self].push_back(CGeoRandom::rand());
      // The turn passes on only after the draw is stored. Even counts belong to thread 0, odd ones
      // to thread 1.
      turn.fetch_add(1);
    }
  };
  std::thread first(run, 0);  // never seeds: a new thread starts from state 1
  std::thread second(run, 1);
  first.join();
  second.join();
  EXPECT_EQ(seen[0], fromOne);
  ASSERT_EQ(seen[1].size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(seen[1][i], fromZero[i % 100]) << i;
}

TEST(C3PointTest, RandomTurnStaysBetweenSixtyAndHundredTwentyDegrees) {
  CGeoRandom::srand(0);
  for (int32_t i = 0; i < 500; ++i) {
    C3Point v(3, 4, 2);
    v.rotateRandomly();
    double angle = 0;
    // z is zeroed on both sides because the shared height of 2 would make the measured angle
    // smaller than the turn in XY. The angle is signed, so the positive lower bound also requires
    // a counterclockwise turn.
    ASSERT_EQ(C3Point::angleTo(C3Point(3, 4, 0), C3Point(v.x, v.y, 0), &angle, nullptr), kGeoOk);
    EXPECT_GE(angle, 1.0471975511965976 - 1e-12);
    EXPECT_LE(angle, 2.0943951023931957 + 1e-12);
    EXPECT_NEAR(std::hypot(v.x, v.y), 5.0, 1e-12);
    EXPECT_EQ(v.z, 2.0);
  }
  // Reseeding repeats the turn exactly.
  CGeoRandom::srand(0);
  C3Point a(1, 0, 0);
  a.rotateRandomly();
  CGeoRandom::srand(0);
  C3Point b(1, 0, 0);
  b.rotateRandomly();
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
}

}  // namespace
