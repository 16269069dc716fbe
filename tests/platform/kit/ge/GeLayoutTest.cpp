// The value types share their layout with the geometry library's twins, which hand their objects to the
// kit unchanged. The twins below are written from that library's description of its types (members,
// order, types); the asserts are the ones the library makes, and the test checks that each shared
// member means the same on both sides.
#include "kit/OdGeInterval.h"

#include "GeTestSupport.h"
#include "kit/OdGeMatrix2d.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeScale3d.h"
#include "kit/OdGeTol.h"
#include "kit/OdGeVector2d.h"
#include "kit/OdGeVector3d.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

namespace twin {
struct Point2d {
  double x, y;
};
struct Point3d {
  double x, y, z;
};
struct Scale3d {
  double sx, sy, sz;
};
struct Tol {
  double equalVector, equalPoint;
};
struct Matrix2d {
  double entry[3][3];
};
struct Matrix3d {
  double entry[4][4];
};
struct Interval {
  double tolerance, upperBound, lowerBound;
  unsigned char boundedAbove, boundedBelow;
};
}  // namespace twin

#define KIT_SAME_SIZE(Kit, Twin) static_assert(sizeof(Kit) == sizeof(Twin) && alignof(Kit) == alignof(Twin))
#define KIT_SAME_OFFSET(Kit, kitMember, Twin, twinMember) \
  static_assert(offsetof(Kit, kitMember) == offsetof(Twin, twinMember))

KIT_SAME_SIZE(OdGePoint2d, twin::Point2d);
KIT_SAME_SIZE(OdGeVector2d, twin::Point2d);
KIT_SAME_SIZE(OdGePoint3d, twin::Point3d);
KIT_SAME_SIZE(OdGeVector3d, twin::Point3d);
KIT_SAME_SIZE(OdGeScale3d, twin::Scale3d);
KIT_SAME_SIZE(OdGeTol, twin::Tol);
KIT_SAME_SIZE(OdGeMatrix2d, twin::Matrix2d);
KIT_SAME_SIZE(OdGeMatrix3d, twin::Matrix3d);
KIT_SAME_SIZE(OdGeInterval, twin::Interval);
KIT_SAME_OFFSET(OdGePoint2d, y, twin::Point2d, y);
KIT_SAME_OFFSET(OdGeVector2d, y, twin::Point2d, y);
KIT_SAME_OFFSET(OdGePoint3d, z, twin::Point3d, z);
KIT_SAME_OFFSET(OdGeVector3d, z, twin::Point3d, z);
KIT_SAME_OFFSET(OdGeScale3d, sz, twin::Scale3d, sz);
KIT_SAME_OFFSET(OdGeTol, m_equalPoint, twin::Tol, equalPoint);
KIT_SAME_OFFSET(OdGeMatrix3d, entry, twin::Matrix3d, entry);
KIT_SAME_OFFSET(OdGeInterval, m_tol, twin::Interval, tolerance);
KIT_SAME_OFFSET(OdGeInterval, m_upper, twin::Interval, upperBound);
KIT_SAME_OFFSET(OdGeInterval, m_lower, twin::Interval, lowerBound);
KIT_SAME_OFFSET(OdGeInterval, m_boundedAbove, twin::Interval, boundedAbove);
KIT_SAME_OFFSET(OdGeInterval, m_boundedBelow, twin::Interval, boundedBelow);

template <class Kit, class Twin>
Kit asKit(const Twin& value) {
  Kit kit;
  std::memcpy(static_cast<void*>(&kit), &value, sizeof kit);
  return kit;
}

TEST(GeLayoutTest, TwinObjectsReadTheSameThroughTheKit) {
  const auto interval = asKit<OdGeInterval>(twin::Interval{1e-6, 5.0, 2.0, 1, 0});
  EXPECT_EQ(interval.lowerBound(), 2.0);
  EXPECT_EQ(interval.upperBound(), 5.0);
  EXPECT_EQ(interval.tolerance(), 1e-6);
  EXPECT_TRUE(interval.isBoundedAbove());
  EXPECT_FALSE(interval.isBoundedBelow());

  const auto tol = asKit<OdGeTol>(twin::Tol{1e-3, 1e-4});
  EXPECT_EQ(tol.equalVector(), 1e-3);
  EXPECT_EQ(tol.equalPoint(), 1e-4);

  // Row-major with the translation in the last column: both matrices move the origin by it.
  const auto m3 = asKit<OdGeMatrix3d>(twin::Matrix3d{{{1, 0, 0, 7}, {0, 1, 0, 8}, {0, 0, 1, 9}, {0, 0, 0, 1}}});
  EXPECT_EQ(m3 * OdGePoint3d(0, 0, 0), OdGePoint3d(7, 8, 9));
  const auto m2 = asKit<OdGeMatrix2d>(twin::Matrix2d{{{0, -1, 7}, {1, 0, 8}, {0, 0, 1}}});
  EXPECT_EQ(m2 * OdGePoint2d(1, 0), OdGePoint2d(7, 9));

  const auto scale = asKit<OdGeScale3d>(twin::Scale3d{2, 3, 4});
  EXPECT_EQ(OdGeMatrix3d::scaling(scale) * OdGeVector3d(1, 1, 1), OdGeVector3d(2, 3, 4));
  EXPECT_EQ(asKit<OdGePoint3d>(twin::Point3d{1, 2, 3}), OdGePoint3d(1, 2, 3));
}

}  // namespace
