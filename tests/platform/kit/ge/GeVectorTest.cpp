// Vectors and points: signed angles about a reference, parallelism under a relative tolerance, rotation
// about an axis and its refusal of a zero axis.
#include "kit/OdGeVector3d.h"

#include "GeTestSupport.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdGePoint3d.h"

#include "tests/platform/kit/KitTestConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kittest::kPi;

// The angle lies in [0, 2π): it is the plain angle a between the vectors, or 2π - a when the
// reference points against from × to. A reference perpendicular to that product leaves a as it is.
// In the tilted case the product is exactly (-1, -1, 1) and the cosine 1/2, hence π/3.
TEST(GeVectorTest, AngleToAboutAReference) {
  const OdGeVector3d x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  struct Case {
    const char* name;
    OdGeVector3d from, to, reference;
    double expected;
  };
  const Case cases[] = {
      {"quarter turn, reference along the cross product", x, y, z, kPi / 2},
      {"quarter turn seen from below", x, y, -z, 3 * kPi / 2},
      {"reference perpendicular to the cross product", x, y, x, kPi / 2},
      {"same direction", x, x * 3.0, z, 0.0},
      {"opposite: π whatever the reference", x, -x, -z, kPi},
      {"seven eighths", x, OdGeVector3d(1, -1, 0), z, 7 * kPi / 4},
      {"zero vector", OdGeVector3d(), y, z, 0.0},
      {"tilted plane", OdGeVector3d(1, 0, 1), OdGeVector3d(0, 1, 1), OdGeVector3d(-1, -1, 1), kPi / 3},
      // 2π − 1e-17 rounds to 2π, which is outside [0, 2π).
      {"tiny angle on the negative side", x, OdGeVector3d(1, -1e-17, 0), z, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double angle = c.from.angleTo(c.to, c.reference);
    EXPECT_NEAR(angle, c.expected, 1e-12);
    EXPECT_GE(angle, 0.0);
    // Strictly below 2π, so a result rounded up to a full turn has to come back as 0.
    EXPECT_LT(angle, 2 * kPi);
    // Without a reference the smaller of the two angles is returned: 3π/2 becomes π/2.
    EXPECT_NEAR(c.from.angleTo(c.to), std::min(c.expected, 2 * kPi - c.expected), 1e-12);
  }
}

TEST(GeVectorTest, ParallelismIsRelativeToLengthAndOppositeCounts) {
  // The limit applies to the angle, not to the difference of the vectors: {1e6, 1e-5, 0} is 1e-5
  // off but turned by only 1e-11, so it passes. A turn of 1e-9 fails, and a zero vector is
  // parallel to nothing.
  const OdGeTol tol(1e-10, 1e-10);
  struct Case {
    const char* name;
    OdGeVector3d a, b;
    bool parallel, codirectional;
  };
  const Case cases[] = {
      {"same direction, other length", {1, 2, 3}, {2, 4, 6}, true, true},
      {"opposite", {1, 2, 3}, {-1, -2, -3}, true, false},
      {"long vectors 1e-11 apart in angle", {1e6, 0, 0}, {1e6, 1e-5, 0}, true, true},
      {"1e-9 apart in angle", {1, 0, 0}, {1, 1e-9, 0}, false, false},
      {"zero vector", {0, 0, 0}, {1, 0, 0}, false, false},
      {"perpendicular", {1, 0, 0}, {0, 0, 1}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a.isParallelTo(c.b, tol), c.parallel);
    EXPECT_EQ(c.b.isParallelTo(c.a, tol), c.parallel);
    EXPECT_EQ(c.a.isCodirectionalTo(c.b, tol), c.codirectional);
  }
}

class GeRotationTest : public GeErrorTest {};

TEST_F(GeRotationTest, RotationIsRightHandedAboutTheAxisThroughTheCentre) {
  OdGeVector3d v(1, 0, 0);
  v.rotateBy(kPi / 2, OdGeVector3d(0, 0, 2));  // the axis need not be unit
  EXPECT_TRUE(v.isEqualTo(OdGeVector3d(0, 1, 0)));
  // A third of a turn about (1, 1, 1) cycles the axes x → y → z.
  OdGeVector3d cycled(1, 0, 0);
  // Unlike the quarter turn, this axis mixes all three coordinates, so each entry of the rotation
  // takes part.
  cycled.rotateBy(2 * kPi / 3, OdGeVector3d(1, 1, 1));
  EXPECT_TRUE(cycled.isEqualTo(OdGeVector3d(0, 1, 0), OdGeTol(1e-12)));

  OdGePoint3d p(2, 1, 5);
  // A half-turn about the vertical line through (1, 1) takes x from 2 to 0 and keeps the height 5.
  p.rotateBy(kPi, OdGeVector3d(0, 0, 1), OdGePoint3d(1, 1, 0));
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(0, 1, 5)));
  // Each coordinate becomes 1 + 2 · (3 - 1) = 5.
  EXPECT_TRUE(OdGePoint3d(3, 3, 3).scaleBy(2, OdGePoint3d(1, 1, 1)).isEqualTo(OdGePoint3d(5, 5, 5)));
  // Checked before expectGeFailure clears the list: the successful calls above must not have
  // raised the callback.
  EXPECT_TRUE(reported().empty());

  OdGeVector3d unchanged(1, 2, 3);
  expectGeFailure(
      eInvalidInput, [&] { unchanged.rotateBy(1.0, OdGeVector3d()); }, reported());
  // The refusal must come before any component is written.
  EXPECT_EQ(unchanged, OdGeVector3d(1, 2, 3));
  // An axis need not be exactly zero to be refused; a length of 1e-12 is already too short to give
  // a direction.
  expectGeFailure(
      eInvalidInput, [&] { OdGeMatrix3d::rotation(1.0, OdGeVector3d(0, 0, 1e-12)); }, reported());
}

}  // namespace
