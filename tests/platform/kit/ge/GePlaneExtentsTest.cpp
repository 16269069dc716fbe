// Planes compare as point sets; extents start empty and grow; intervals and knot vectors keep their bounds.
#include "kit/OdGePlane.h"

#include "GeTestSupport.h"
#include "kit/OdGeExtents2d.h"
#include "kit/OdGeExtents3d.h"
#include "kit/OdGeInterval.h"
#include "kit/OdGeKnotVector.h"
#include "kit/OdGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The error recorder is needed for the refused zero normal; the extents and interval tests below
// do without it.
class GePlaneTest : public GeErrorTest {};

TEST_F(GePlaneTest, EqualityIsOfThePointSets) {
  // The offsets 5e-11 and 2e-10 lie on either side of the point tolerance, while the tilt of 1e-8
  // exceeds the vector tolerance even though both planes pass through the origin.
  const OdGeTol tol(1e-10, 1e-10);
  struct Case {
    const char* name;
    OdGePlane other;
    bool equal;
  };
  const Case cases[] = {
      {"the default plane", OdGePlane(), true},
      {"flipped normal", OdGePlane(OdGePoint3d(), OdGeVector3d(0, 0, -5)), true},
      {"another origin in the plane", OdGePlane(OdGePoint3d(7, -3, 0), OdGeVector3d(0, 0, 1)), true},
      {"offset by 5e-11", OdGePlane(OdGePoint3d(0, 0, 5e-11), OdGeVector3d(0, 0, 1)), true},
      {"offset by 2e-10", OdGePlane(OdGePoint3d(0, 0, 2e-10), OdGeVector3d(0, 0, 1)), false},
      {"tilted", OdGePlane(OdGePoint3d(), OdGeVector3d(0, 1e-8, 1)), false},
      {"the YZ plane", OdGePlane::kYZPlane, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OdGePlane::kXYPlane.isEqualTo(c.other, tol), c.equal);
    // Equality must not depend on which plane is asked.
    EXPECT_EQ(c.other.isEqualTo(OdGePlane::kXYPlane, tol), c.equal);
  }
  // The normal follows the order of the axes in the name: Z × X = +Y.
  EXPECT_EQ(OdGePlane::kZXPlane.normal(), OdGeVector3d(0, 1, 0));
  EXPECT_EQ(OdGePlane().type(), OdGe::kPlane);

  OdGePlane kept(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, 0));
  expectGeFailure(
      eInvalidInput, [&] { kept.set(OdGePoint3d(), OdGeVector3d()); }, reported());
  EXPECT_EQ(kept.pointOnPlane(), OdGePoint3d(1, 1, 1));  // refused before anything is stored
  EXPECT_EQ(kept.normal(), OdGeVector3d(1, 0, 0));
}

TEST(GeExtentsTest, EmptyUntilTheFirstPointAndTransformedByCorners) {
  OdGeExtents3d box;
  EXPECT_FALSE(box.isValidExtents());
  box.addExt(OdGeExtents3d());  // an empty box adds nothing
  EXPECT_FALSE(box.isValidExtents());
  box.addPoint(OdGePoint3d(1, 2, 3));
  EXPECT_TRUE(box.isValidExtents());
  EXPECT_EQ(box.minPoint(), OdGePoint3d(1, 2, 3));
  EXPECT_EQ(box.maxPoint(), OdGePoint3d(1, 2, 3));
  // The corners come unordered in x and y and count as the box (-1, 2, 3) to (0, 5, 4). Joined
  // with the point (1, 2, 3), this gives the bounds below.
  box.addExt(OdGeExtents3d(OdGePoint3d(0, 5, 3), OdGePoint3d(-1, 2, 4)));
  EXPECT_EQ(box.minPoint(), OdGePoint3d(-1, 2, 3));
  EXPECT_EQ(box.maxPoint(), OdGePoint3d(1, 5, 4));

  // A unit square turned by 45° about its centre: the box of the turned corners.
  OdGeExtents3d square(OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 0));
  // Corner (1, 1) turns to (0, √2) and (1, -1) to (√2, 0), so the new box reaches √2 in both
  // directions, larger than the turned square itself.
  square.transformBy(OdGeMatrix3d::rotation(std::numbers::pi / 4, OdGeVector3d(0, 0, 1)));
  EXPECT_TRUE(square.maxPoint().isEqualTo(OdGePoint3d(std::sqrt(2.0), std::sqrt(2.0), 0)));
  EXPECT_TRUE(square.center().isEqualTo(OdGePoint3d()));
  OdGeExtents3d empty;
  empty.transformBy(OdGeMatrix3d::scaling(-1.0));  // would swap the sentinels into a huge valid box
  EXPECT_FALSE(empty.isValidExtents());

  OdGeExtents2d flat;
  flat.addPoint({3, 1}).addPoint({-1, 4});
  EXPECT_EQ(flat.minPoint(), OdGePoint2d(-1, 1));
  EXPECT_EQ(flat.center(), OdGePoint2d(1, 2.5));
}

TEST(GeIntervalTest, BoundsAndKnots) {
  const OdGeInterval unbounded;
  EXPECT_TRUE(unbounded.isUnBounded());
  EXPECT_EQ(unbounded.tolerance(), OdGeContext::gTol.equalPoint());
  EXPECT_TRUE(unbounded.contains(-1e300));
  // With true the value is the lower bound and the upper side stays open.
  const OdGeInterval ray(true, 2.0);
  EXPECT_TRUE(ray.isBoundedBelow());
  EXPECT_FALSE(ray.isBoundedAbove());
  EXPECT_TRUE(ray.contains(1e300));
  EXPECT_FALSE(ray.contains(1.9));
  // Bounds given in reverse order are swapped, so the length is 2 and not -2.
  const OdGeInterval span(3.0, 1.0);
  EXPECT_EQ(span.lowerBound(), 1.0);
  EXPECT_EQ(span.length(), 2.0);
  // Membership allows for the interval's tolerance; half of it beyond the upper bound is still
  // inside.
  EXPECT_TRUE(span.contains(3.0 + 0.5 * span.tolerance()));

  OdGeKnotVector knots(OdGeDoubleArray{0, 0, 1, 1 - 1e-10, 2});
  EXPECT_TRUE(knots.isNonDecreasing());  // within the knot tolerance 1e-9
  // append returns the new count, not the index. The drop from 2 to 1.5 is far beyond the knot
  // tolerance.
  EXPECT_EQ(knots.append(1.5), 6);
  EXPECT_FALSE(knots.isNonDecreasing());
  EXPECT_THROW(knots[-1], OdError);
  // Six knots have the indices 0 to 5, so 6 is the first one past the end.
  EXPECT_THROW(knots[6], OdError);
  // The end parameter is the last knot, even here where 2 is the largest.
  EXPECT_EQ(knots.endParam(), 1.5);
}

}  // namespace
