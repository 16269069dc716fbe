// Line-line intersection: how the mode and the four extension flags limit a crossing.
#include "kernel/core/CKvGeometry.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CKvGeometry, IntersecLineAndLineModesAndFlags) {
  // S-E runs from (0,0) to (1,0); A-B is vertical at x, from y = 1 to y = 2 (its line meets S-E's at
  // u = -1, before A). Each row puts the crossing before, on or after the first segment.
  struct Case {
    const char* name;
    double x;  // crossing parameter on S-E
    int mode;
    int flags;
    bool ok;
  };
  const Case cases[] = {
      {"on first, second not extended", 0.5, 0, 15, false},
      {"on first, second extended, before A allowed", 0.5, 2, 0x4, true},
      {"on first, second extended, only after B allowed", 0.5, 2, 0x8, false},
      {"before S, both extended, all allowed", -0.5, 3, 15, true},
      {"before S, both extended, S side refused", -0.5, 3, 0x2 | 0x4, false},
      {"after E, both extended, E side allowed", 1.5, 3, 0x2 | 0x4, true},
      {"after E, only second extended", 1.5, 2, 15, false},
      {"at E within tolerance", 1.0 + 5e-11, 2, 0x4, true},
      {"mode out of range extends nothing", 0.5, 7, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KcGePoint3d out(9, 9, 9);
    const bool ok =
        CKvGeometry::intersecLineAndLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 10), KcGePoint3d(c.x, 1, 0),
                                         KcGePoint3d(c.x, 2, 0), c.mode, out, c.flags);
    EXPECT_EQ(ok, c.ok);
    if (ok) {
      EXPECT_NEAR(out.x, c.x, 1e-12);
      EXPECT_NEAR(out.y, 0.0, 1e-12);
      EXPECT_NEAR(out.z, 10 * c.x, 1e-9);  // z interpolated along S-E
    } else {
      EXPECT_EQ(out.x, 9.0);
    }
  }
}

TEST(CKvGeometry, CrossingSegmentsParallelAndDegenerate) {
  KcGePoint2d out;
  EXPECT_TRUE(CKvGeometry::intersecLineAndLine(KcGePoint2d(0, 0), KcGePoint2d(2, 2), KcGePoint2d(0, 2),
                                               KcGePoint2d(2, 0), 0, out, 0));
  EXPECT_NEAR(out.x, 1, 1e-12);
  EXPECT_NEAR(out.y, 1, 1e-12);
  EXPECT_FALSE(CKvGeometry::intersecLineAndLine(KcGePoint2d(0, 0), KcGePoint2d(1, 0), KcGePoint2d(0, 1),
                                                KcGePoint2d(1, 1), 3, out, 15));
  EXPECT_FALSE(CKvGeometry::intersecLineAndLine(KcGePoint2d(0, 0), KcGePoint2d(0, 0), KcGePoint2d(0, 1),
                                                KcGePoint2d(1, 1), 3, out, 15));
  EXPECT_FALSE(CKvGeometry::intersecLineAndLine(KcGePoint2d(0, 0), KcGePoint2d(1, NAN), KcGePoint2d(0, 1),
                                                KcGePoint2d(1, -1), 3, out, 15));
}

TEST(CKvGeometry, IsAddIntersectPointBySide) {
  // The line (2,0)-(3,0) and the unit circle meet at (1,0) and (-1,0): both lie before the start.
  const KcGePoint3d s(2, 0, 0), e(3, 0, 0);
  EXPECT_TRUE(CKvGeometry::IsAddIntersectPoint(s, e, KcGePoint3d(1, 0, 0), 0x1));
  EXPECT_TRUE(CKvGeometry::IsAddIntersectPoint(s, e, KcGePoint3d(-1, 0, 0), 0x1));
  EXPECT_FALSE(CKvGeometry::IsAddIntersectPoint(s, e, KcGePoint3d(1, 0, 0), 0x2));
  EXPECT_TRUE(CKvGeometry::IsAddIntersectPoint(s, e, KcGePoint3d(4, 0, 0), 0x2));
  EXPECT_TRUE(CKvGeometry::IsAddIntersectPoint(s, e, KcGePoint3d(2.5, 0, 0), 0));
  EXPECT_TRUE(CKvGeometry::IsAddIntersectPoint(KcGePoint2d(1, 1), KcGePoint2d(1, 1), KcGePoint2d(1, 1), 0));
  EXPECT_FALSE(CKvGeometry::IsAddIntersectPoint(KcGePoint2d(1, 1), KcGePoint2d(1, 1), KcGePoint2d(2, 1), 3));
}
