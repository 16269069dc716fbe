// Entity handles: kinds, copies and assignment between kinds, equality, planes and the linear
// entities' kernel queries.
#include "geometry/KcGeBoundBlock2d.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeLine2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGeNurbCurve2d.h"
#include "geometry/KcGePlane.h"
#include "geometry/KcGeRay2d.h"

#include "GeTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(EntityHandles, KindsCopiesAndAssignment) {
  KcGeLineSeg2d seg(KcGePoint2d(0, 0), KcGePoint2d(2, 0));
  KcGeLine2d line(KcGePoint2d(5, 5), KcGePoint2d(6, 5));
  EXPECT_EQ(seg.Type(), KcGe::kLineSeg2d);
  EXPECT_EQ(line.Type(), KcGe::kLine2d);

  // Assignment through the base between different kinds changes nothing.
  KcGeEntity2d& lineBase = line;
  lineBase = static_cast<const KcGeEntity2d&>(seg);
  EXPECT_EQ(line.Type(), KcGe::kLine2d);
  EXPECT_TRUE(line == KcGeLine2d(KcGePoint2d(5, 5), KcGePoint2d(6, 5)));

  // Same kinds copy the geometry; copies are independent.
  KcGeLineSeg2d copy(seg);
  EXPECT_TRUE(copy == seg);
  copy.set(KcGePoint2d(1, 1), KcGePoint2d(3, 3));
  EXPECT_FALSE(copy == seg);
  copy = seg;
  EXPECT_TRUE(Near(copy.endPoint(), KcGePoint2d(2, 0)));
  EXPECT_TRUE(Near(copy.midPoint(), KcGePoint2d(1, 0)));

  // A segment and a line through the same points are not equal.
  EXPECT_FALSE(static_cast<const KcGeEntity2d&>(KcGeLineSeg2d(KcGePoint2d(0, 0), KcGePoint2d(1, 0))) ==
               static_cast<const KcGeEntity2d&>(KcGeLine2d(KcGePoint2d(0, 0), KcGePoint2d(1, 0))));
  // A line through one point keeps the kernel's default line instead of failing.
  EXPECT_TRUE(KcGeLine2d(KcGePoint2d(1, 1), KcGePoint2d(1, 1)) == KcGeLine2d());
}

TEST(EntityHandles, LinearIntersectionsAndParallels) {
  const KcGeLineSeg2d a(KcGePoint2d(0, 0), KcGePoint2d(2, 2));
  const KcGeLineSeg2d b(KcGePoint2d(0, 2), KcGePoint2d(2, 0));
  KcGePoint2d p;
  EXPECT_TRUE(a.intersectWith(b, p));
  EXPECT_TRUE(Near(p, KcGePoint2d(1, 1)));
  const KcGeRay2d ray(KcGePoint2d(5, 0), KcGePoint2d(6, 0));
  EXPECT_FALSE(a.intersectWith(ray, p));
  EXPECT_TRUE(KcGeLine2d(KcGePoint2d(0, 1), KcGePoint2d(1, 1)).isParallelTo(ray));
  EXPECT_FALSE(a.isParallelTo(b));

  KcGeLineSeg2d moved(KcGePoint2d(0, 0), KcGePoint2d(1, 0));
  moved.transformBy(KcGeMatrix2d::translation(KcGeVector2d(0, 3)));
  EXPECT_TRUE(Near(moved.startPoint(), KcGePoint2d(0, 3)));
}

TEST(EntityHandles, PlanesCompareByKindOrByTheKernel) {
  EXPECT_TRUE(KcGePlane() == KcGePlane::kXYPlane);  // kind 0: the kernel's comparison
  EXPECT_FALSE(KcGePlane() == KcGePlane::kYZPlane);
  EXPECT_FALSE(KcGePlane::kXYPlane == KcGePlane::kZXPlane);
  KcGePlane copy(KcGePlane::kYZPlane);
  EXPECT_TRUE(copy == KcGePlane::kYZPlane);
  KcGePlane plane;
  plane.Init(2);
  EXPECT_TRUE(plane == KcGePlane::kZXPlane);
  plane.Init(7);  // nothing
  EXPECT_TRUE(plane == KcGePlane::kZXPlane);
}

TEST(EntityHandles, SplineEndsOfOtherKindsAreTheOrigin) {
  const KcGeNurbCurve2d empty;
  EXPECT_TRUE(Near(empty.startPoint(), KcGePoint2d(0, 0)));
  KcGeBoundBlock2d box;
  KcGePoint2d lo(5, 5);
  KcGePoint2d hi(5, 5);
  box.getMinMaxPoints(lo, hi);
  EXPECT_TRUE(Near(lo, KcGePoint2d(0, 0)));
  EXPECT_TRUE(Near(hi, KcGePoint2d(0, 0)));
}

}  // namespace
