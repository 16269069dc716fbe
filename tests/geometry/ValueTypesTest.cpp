// Value types of the geometry library: the tolerance tables, angles, normalisation, the scoped
// tolerance, plane conversions and the growth of KcArray.
#include "geometry/KcArray.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeInterval.h"
#include "geometry/KcGeKnotVector.h"
#include "geometry/KcGePlane.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeScale3d.h"
#include "geometry/KcGeTolTmpSet.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KcGeVector3d.h"

#include "GeTestSupport.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using KvConst::kPi;

TEST(ValueTypes, ProcessToleranceStartsAtOneE11) {
  EXPECT_EQ(KcGeContext::gTol.equalVector(), 1e-11);
  EXPECT_EQ(KcGeContext::gTol.equalPoint(), 1e-11);
  EXPECT_EQ(KcGeTol(0.5).equalVector(), 0.5);
  EXPECT_EQ(KcGeTol(0.5).equalPoint(), 0.5);
}

struct PointCase {
  const char* name;
  KcGePoint2d a;
  KcGePoint2d b;
  double pointTol;
  bool equal;
};

TEST(ValueTypes, PointEqualityTable) {
  const PointCase cases[] = {
      {"5e-11 apart: within 1e-10", {0, 0}, {5e-11, 0}, 1e-11, true},
      {"exactly 1e-10 apart (inclusive bound)", {0, 0}, {0, 1e-10}, 1e-11, true},
      {"2e-10 apart", {0, 0}, {2e-10, 0}, 1e-11, false},
      {"2e-10 apart, point tolerance 1e-9", {0, 0}, {2e-10, 0}, 1e-9, true},
      {"far apart, point tolerance 1", {0, 0}, {0.6, 0.8}, 1.0, true},
      {"just beyond point tolerance", {0, 0}, {0.6, 0.8 + 1e-9}, 1.0, false},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    KcGeTol tol;
    tol.setEqualPoint(c.pointTol);
    EXPECT_EQ(c.a.isEqualTo(c.b, tol), c.equal);
    const KcGePoint3d a3 = c.a.Point3d();
    const KcGePoint3d b3 = c.b.Point3d();
    EXPECT_EQ(a3.isEqualTo(b3, tol), c.equal);
  }
  // The operators use the process tolerance.
  EXPECT_TRUE(KcGePoint2d(1, 1) == KcGePoint2d(1 + 5e-11, 1));
  EXPECT_TRUE(KcGePoint2d(1, 1) != KcGePoint2d(1 + 2e-10, 1));
}

TEST(ValueTypes, VectorEqualityComparesTheSquaredLength) {
  // |difference| = 1e-5: its square 1e-10 is within 1e-10, so the vectors count as equal.
  EXPECT_TRUE(KcGeVector2d(0, 1) == KcGeVector2d(0, 1) + KcGeVector2d(9.9e-6, 0));
  EXPECT_TRUE(KcGeVector3d(1, 0, 0) == KcGeVector3d(1, 0, 9.9e-6));
  EXPECT_FALSE(KcGeVector2d(1, 0) == KcGeVector2d(1 + 2e-5, 0));
  // The point member of the tolerance bounds the squared length.
  KcGeTol tol;
  tol.setEqualPoint(0.01);
  EXPECT_TRUE(KcGeVector2d(0, 0).isEqualTo(KcGeVector2d(0.09, 0), tol));
  EXPECT_FALSE(KcGeVector2d(0, 0).isEqualTo(KcGeVector2d(0.11, 0), tol));
}

struct DirectionCase {
  const char* name;
  KcGeVector2d a;
  KcGeVector2d b;
  bool parallel;
  bool perpendicular;
};

TEST(ValueTypes, Vector2dDirectionTable) {
  const DirectionCase cases[] = {
      {"same direction, other length", {2, 0}, {1, 0}, true, false},
      {"opposite directions are not parallel", {-1, 1}, {1, -1}, false, false},
      {"quarter turn", {1, 1}, {-1, 1}, false, true},
      {"tiny angle beyond tolerance", {1, 0}, {1, 1e-6}, false, false},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a.isParallelTo(c.b), c.parallel);
    EXPECT_EQ(c.a.isCodirectionalTo(c.b), c.parallel);
    EXPECT_EQ(c.a.isPerpendicularTo(c.b), c.perpendicular);
  }
}

TEST(ValueTypes, Vector3dParallelUsesTheKernelTolerance) {
  // Opposite vectors are parallel in 3D (the kernel's test), but not codirectional.
  EXPECT_TRUE(KcGeVector3d(1, 2, 3).isParallelTo(KcGeVector3d(-2, -4, -6)));
  EXPECT_FALSE(KcGeVector3d(1, 2, 3).isCodirectionalTo(KcGeVector3d(-2, -4, -6)));
  EXPECT_TRUE(KcGeVector3d(1, 2, 3).isCodirectionalTo(KcGeVector3d(2, 4, 6)));
  // The given tolerance is ignored: a huge one does not make these parallel.
  EXPECT_FALSE(KcGeVector3d(1, 0, 0).isParallelTo(KcGeVector3d(1, 1e-3, 0), KcGeTol(1.0)));
  // The flagged overloads answer false.
  KcGe::ErrorCondition flag = KcGe::kArg1TooBig;
  EXPECT_FALSE(KcGeVector3d(1, 0, 0).isParallelTo(KcGeVector3d(1, 0, 0), KcGeTol(), flag));
  EXPECT_EQ(flag, KcGe::kArg1TooBig);
}

struct AngleCase {
  KcGeVector2d v;
  double angle;
};

TEST(ValueTypes, Vector2dAngleByQuadrant) {
  const AngleCase cases[] = {
      {{0, 0}, 0.0},           {{5, 0}, 0.0},
      {{1, 1}, kPi / 4},       {{0, 2}, kPi / 2},
      {{-1, 1}, 3 * kPi / 4},  {{-2, 0}, kPi},
      {{-1, -1}, 5 * kPi / 4}, {{0, -3}, 3 * kPi / 2},
      {{1, -1}, 7 * kPi / 4},  {{1e-11, 1}, kPi / 2 - 1e-11},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.v));
    EXPECT_NEAR(c.v.angle(), c.angle, 1e-12);
  }
}

TEST(ValueTypes, AngleToAndNormalize) {
  EXPECT_NEAR(KcGeVector2d(1, 0).angleTo(KcGeVector2d(-1, 0)), kPi, 1e-12);
  EXPECT_NEAR(KcGeVector2d(1, 0).angleTo(KcGeVector2d(0, -5)), kPi / 2, 1e-12);
  EXPECT_EQ(KcGeVector2d(0, 0).angleTo(KcGeVector2d(1, 0)), kPi / 2);  // cosine 0 with a forced divisor
  EXPECT_NEAR(KcGeVector3d(1, 0, 0).angleTo(KcGeVector3d(0, 1, 0), KcGeVector3d(0, 0, -1)), 3 * kPi / 2, 1e-12);

  KcGeVector2d tiny(1e-11, 0);
  EXPECT_TRUE(tiny.normalize().isEqualTo(KcGeVector2d(0, 0), KcGeTol(0.0)));
  KcGeVector3d v(3, 0, 4);
  v.normalize();
  EXPECT_DOUBLE_EQ(v.x, 0.6);
  EXPECT_DOUBLE_EQ(v.z, 0.8);
  EXPECT_TRUE(KcGeVector3d(0, 0, 1e-11).normal() == KcGeVector3d::kIdentity);
}

TEST(ValueTypes, PerpCrossRotateAndConstants) {
  const KcGeVector3d p = KcGeVector3d(1, 2, 3).perpVector();
  EXPECT_EQ(p.x, -2);
  EXPECT_EQ(p.y, 1);
  EXPECT_EQ(p.z, 3);
  const KcGeVector3d c = KcGeVector3d(1, 0, 0).crossProduct(KcGeVector3d(0, 1, 0));
  EXPECT_TRUE(Near(KcGePoint3d(c.x, c.y, c.z), KcGePoint3d(0, 0, 1)));
  KcGeVector2d r(1, 0);
  r.rotateBy(kPi / 2);
  EXPECT_NEAR(r.x, 0, 1e-15);
  EXPECT_NEAR(r.y, 1, 1e-15);
  KcGeVector3d axisless(1, 0, 0);
  axisless.rotateBy(1.0, KcGeVector3d::kIdentity);  // the kernel refuses a zero axis
  EXPECT_EQ(axisless.x, 1);
  EXPECT_EQ(KcGeVector2d::kIdentity.length(), 0);  // the "identity" vectors are zero vectors
  EXPECT_EQ(KcGeVector3d::kIdentity.length(), 0);
  EXPECT_TRUE(KcGeScale3d(2) == KcGeScale3d(2, 2, 2 + 9e-11));
  EXPECT_FALSE(KcGeScale3d(2) == KcGeScale3d(2, 2, 2 + 1e-9));
}

TEST(ValueTypes, ConvertToPlanes) {
  const KcGePoint3d p(1, 2, 3);
  EXPECT_TRUE(Near(p.convert2d(KcGePlane::kXYPlane), KcGePoint2d(1, 2)));
  EXPECT_TRUE(Near(p.convert2d(KcGePlane::kYZPlane), KcGePoint2d(2, 3)));
  EXPECT_TRUE(Near(p.convert2d(KcGePlane::kZXPlane), KcGePoint2d(3, 1)));
  EXPECT_TRUE(Near(p.convert2d(KcGePlane()), KcGePoint2d(1, 2)));
  const KcGeVector2d v = KcGeVector3d(1, 2, 3).convert2d(KcGePlane::kYZPlane);
  EXPECT_EQ(v.x, 2);
  EXPECT_EQ(v.y, 3);
  EXPECT_NEAR(KcGeVector3d(0, -1, 0).angleOnPlane(KcGePlane::kXYPlane), 3 * kPi / 2, 1e-12);
  EXPECT_EQ(KcGeVector3d(0, -1, 0).angleOnPlane(KcGePlane::kYZPlane), 0);
}

TEST(ValueTypes, TolTmpSetRestoresOnlyWhatItChanged) {
  const KcGeTol before = KcGeContext::gTol;
  {
    KcGeTolTmpSet set(0, 1e-6);
    EXPECT_EQ(KcGeContext::gTol.equalPoint(), 1e-6);
    EXPECT_EQ(KcGeContext::gTol.equalVector(), before.equalVector());
    KcGeContext::gTol.setEqualVector(0.5);  // not saved: stays after the guard
  }
  EXPECT_EQ(KcGeContext::gTol.equalPoint(), before.equalPoint());
  EXPECT_EQ(KcGeContext::gTol.equalVector(), 0.5);
  KcGeContext::gTol = before;
  {
    KcGeTolTmpSet outer(1e-3, 1e-3);
    KcGeTolTmpSet copy(outer);  // a copy restores the same saved values again
    KcGeContext::gTol = KcGeTol(7.0);
  }
  EXPECT_EQ(KcGeContext::gTol.equalVector(), before.equalVector());
  EXPECT_EQ(KcGeContext::gTol.equalPoint(), before.equalPoint());
}

TEST(ValueTypes, KcArrayGrowth) {
  KcArray<double> a;
  EXPECT_EQ(a.physicalLength(), 0);
  for (int i = 0; i < 3; ++i) {
    a.append(i);
  }
  a.setPhysicalLength(3);
  a.append(a[0]);  // the value is taken out before the block moves
  EXPECT_EQ(a.physicalLength(), 11);
  EXPECT_EQ(a.length(), 4);
  EXPECT_EQ(a[3], 0.0);

  KcArray<double> big(10000);
  big.setLogicalLength(10000);
  big.append(1.0);
  EXPECT_EQ(big.physicalLength(), 10000 + 8192);

  KcArray<KcGePoint3d> points(0, 8);
  points.setLogicalLength(30000);
  points.setPhysicalLength(30000);
  points.append(KcGePoint3d(1, 2, 3));
  EXPECT_EQ(points.physicalLength(), 30000 + 65536 / 24);
  EXPECT_TRUE(Near(points.last(), KcGePoint3d(1, 2, 3)));

  // Shrinking the block cuts the logical length; assignment keeps a bigger block.
  a.setPhysicalLength(2);
  EXPECT_EQ(a.length(), 2);
  KcArray<double> b(20);
  b = a;
  EXPECT_EQ(b.physicalLength(), 20);
  EXPECT_EQ(b.length(), 2);
  KcArray<double> c(a);
  EXPECT_EQ(c.physicalLength(), 2);
  EXPECT_TRUE(c.insertAt(1, 9.0));
  EXPECT_EQ(c[1], 9.0);
  EXPECT_EQ(c[2], 1.0);
  EXPECT_FALSE(c.insertAt(5, 1.0));
  EXPECT_FALSE(c.removeAt(3));
}

namespace {

//! An element with a virtual destructor (as the database ids have) that counts the live elements.
struct Counted {
  static inline int live = 0;
  int value = 0;
  Counted() { ++live; }
  explicit Counted(int v) : value(v) { ++live; }
  Counted(const Counted& other) : value(other.value) { ++live; }
  Counted& operator=(const Counted&) = default;
  virtual ~Counted() { --live; }
};

}  // namespace

// Every way an element ends destroys it exactly once, through its own destructor: removal, a shorter
// logical or physical length, assignment over it, and the array's end.
TEST(ValueTypes, KcArrayDestroysEachElementOnce) {
  {
    KcArray<Counted> a;
    for (int i = 0; i < 40; ++i) {
      a.append(Counted(i));  // grows the block several times: elements move by their bytes
    }
    EXPECT_EQ(Counted::live, 40);
    EXPECT_TRUE(a.removeAt(3));
    EXPECT_EQ(Counted::live, 39);
    EXPECT_EQ(a[3].value, 4);
    a.setLogicalLength(30);
    EXPECT_EQ(Counted::live, 30);
    a.setPhysicalLength(20);
    EXPECT_EQ(Counted::live, 20);
    a.setLogicalLength(25);  // five made anew
    EXPECT_EQ(Counted::live, 25);
    KcArray<Counted> b(a);
    EXPECT_EQ(Counted::live, 50);
    b = KcArray<Counted>();
    EXPECT_EQ(Counted::live, 25);
    b = a;
    EXPECT_EQ(Counted::live, 50);
    EXPECT_EQ(b[19].value, 20);
    // Appended in one pass after the elements there: grown once to hold them, each made once.
    EXPECT_TRUE(b.appendEach(100, [](int i) { return Counted(1000 + i); }));
    EXPECT_EQ(b.length(), 125);
    EXPECT_EQ(b.physicalLength(), 125);
    EXPECT_EQ(b[19].value, 20);  // moved with the block
    EXPECT_EQ(b[25].value, 1000);
    EXPECT_EQ(b[124].value, 1099);
    EXPECT_EQ(Counted::live, 150);
    EXPECT_TRUE(b.appendEach(0, [](int) { return Counted(); }));
    EXPECT_EQ(b.length(), 125);
  }
  EXPECT_EQ(Counted::live, 0);
}

TEST(ValueTypes, KcArrayRefusesBlocksBeyond32BitsOfBytes) {
  KcArray<KcGePoint3d> a;
  a.append(KcGePoint3d(1, 1, 1));
  a.setPhysicalLength(200000000);  // 4.8e9 bytes: a failed allocation
  EXPECT_EQ(a.length(), 0);
  EXPECT_EQ(a.physicalLength(), 0);
  EXPECT_EQ(a.append(KcGePoint3d()), 0);  // usable again afterwards
}

TEST(ValueTypes, KnotVectorAndInterval) {
  KcArray<double> knots;
  knots.append(0);
  knots.append(1);
  KcGeKnotVector kv(knots, 1e-6);
  EXPECT_EQ(kv.append(2), 3);
  EXPECT_EQ(kv.tolerance(), 1e-6);
  KcGeKnotVector copy(kv);
  EXPECT_EQ(copy.length(), 3);
  EXPECT_EQ(copy[2], 2.0);
  EXPECT_EQ(KcGeKnotVector().tolerance(), 1e-9);

  KcGeInterval interval;
  EXPECT_EQ(interval.tolerance(), KcGeContext::gTol.equalPoint());
  interval.set(1, 4);
  EXPECT_EQ(interval.lowerBound(), 1);
  EXPECT_EQ(interval.upperBound(), 4);
  EXPECT_FALSE(interval.isBoundedAbove());
  double value = 3;
  EXPECT_FALSE(interval.isPeriodicallyOn(2, value));
}

}  // namespace
