// Affine maps, frames, planes and projections, the library tolerance and the dense matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "curves/CAffine.h"
#include "curves/CGeoStatus.h"
#include "curves/CGeoTol.h"
#include "curves/CMatrix.h"
#include "curves/CPlane.h"
#include "curves/CPointArray.h"

namespace {

// The tolerance bounds each coordinate separately, not the distance between the points. Failures
// are reported at these lines, so the callers' traces are what tells one loop case from another.
void expectNear(const C3Point& actual, const C3Point& expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Column c of the linear part is the image of local axis c: 0 and 1 are the frame's x and y axes,
// 2 its normal.
C3Point column(const CAffine& m, int32_t c) { return {m.linear(0, c), m.linear(1, c), m.linear(2, c)}; }

// A transform that only knows points, to exercise the defaults of the interface.
class Shift : public CTransform {
 public:
  // The only override; vectors, point arrays and the affine query all fall through to the base
  // class.
  int32_t transformPoint(const C3Point& p, C3Point* out) const override {
    *out = p + C3Point(1, 2, 3);
    return kGeoOk;
  }
};

TEST(CAffineTest, FrameMapsLocalToWorldAndInverts) {
  const C3Point origin(5, -1, 2);
  // The unit axes are (0, 1, 0), (-1, 0, 0) and (0, 0, 1), so local (1, 1, 1) lands at (5 - 1, -1
  // + 1, 2 + 1) = (4, 0, 3).
  const CAffine frame(origin, C3Point(0, 2, 0), C3Point(-3, 0, 0), nullptr);  // axes normalised, z = x cross y
  C3Point p;
  frame.transformPoint(C3Point(1, 1, 1), &p);
  expectNear(p, C3Point(4, 0, 3), 1e-15);
  // A vector takes the linear part only; the origin must not be added.
  frame.transformVector(C3Point(1, 0, 0), &p);
  expectNear(p, C3Point(0, 1, 0), 1e-15);

  CAffine inverse;
  ASSERT_EQ(inverse.setToInverse(frame), kGeoOk);
  for (const C3Point& q : {C3Point(0, 0, 0), C3Point(3, -7, 11), C3Point(1e3, 2, -5)}) {
    C3Point local, back, direct;
    inverse.transformPoint(q, &local);
    frame.transformPoint(local, &back);
    expectNear(back, q, 1e-12);
    // The direct inverse mapping has to agree with the stored inverse, not merely undo the frame.
    ASSERT_EQ(frame.inverseTransformPoint(q, &direct), kGeoOk);
    expectNear(direct, local, 1e-12);
  }
  CAffine self = frame;
  // Source and target are the same object, so the inverse must not read entries it has already
  // overwritten.
  ASSERT_EQ(self.setToInverse(self), kGeoOk);  // inverting in place
  expectNear(self.translation(), inverse.translation(), 1e-12);
}

TEST(CAffineTest, SingularMapIsRefused) {
  CAffine singular;
  singular.setLinear(0, 0, 1e-5);
  singular.setLinear(1, 1, 1e-5);  // determinant 1e-10
  singular.setTranslation(C3Point(1, 1, 1));
  // The frame of -z has x axis (-1, 0, 0), so its linear part differs from the identity and a
  // target reset to the identity on failure would be noticed.
  CAffine target(C3Point(0, 0, -1));
  const CAffine before = target;
  EXPECT_EQ(target.setToInverse(singular), kGeoTooSmall);
  // A refused inversion leaves the target as it was; i / 3 is the row and i % 3 the column.
  for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(target.linear(i / 3, i % 3), before.linear(i / 3, i % 3));
  C3Point out(7, 7, 7);
  EXPECT_EQ(singular.inverseTransformPoint(C3Point(1, 2, 3), &out), kGeoTooSmall);
  EXPECT_EQ(out.x, 7.0);
}

TEST(CAffineTest, ArbitraryAxisFrames) {
  struct Case {
    C3Point normal, x, y;
  };
  // For a normal along z, either way, the x axis is world y cross the normal, giving (-1, 0, 0)
  // for -z; for the x normal it is world z cross the normal, giving (0, 1, 0). The normal of
  // length 3 shows that its length does not matter.
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 0, -3}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.normal.x * 100 + c.normal.z);
    const CAffine frame(c.normal);
    expectNear(column(frame, 0), c.x, 1e-15);
    expectNear(column(frame, 1), c.y, 1e-15);
  }
  // Any normal: a right-handed orthonormal frame with the normal as its z axis.
  for (const C3Point& n : {C3Point(0.01, 0.01, 1), C3Point(1, 2, 3), C3Point(-0.2, 0, -1), C3Point(0, 1, 0)}) {
    const CAffine frame(n);
    C3Point unit = n;
    unit.normalize();
    expectNear(column(frame, 2), unit, 1e-15);
    EXPECT_NEAR(column(frame, 0).dot(column(frame, 1)), 0.0, 1e-15);
    EXPECT_NEAR(column(frame, 0).length(), 1.0, 1e-15);
    // x cross y giving the normal, not its opposite, is what proves the frame right-handed.
    expectNear(column(frame, 0).cross(column(frame, 1)), unit, 1e-15);
  }
}

TEST(CTransformTest, PointArraysAndInterfaceDefaults) {
  CPointArray source(4, nullptr);
  CPointArray shortTarget(3, nullptr);
  const CAffine move(C3Point(1, 0, 0), C3Point(1, 0, 0), C3Point(0, 1, 0), nullptr);
  // A target shorter than the source is refused before any point is written. A longer one is
  // accepted, and its entries past the source's count keep their values.
  EXPECT_EQ(move.transformPointsInto(source, &shortTarget), kGeoInvalidArgument);
  EXPECT_EQ(shortTarget[0].x, 0.0);
  CPointArray target(5, nullptr);
  EXPECT_EQ(move.transformPointsInto(source, &target), kGeoOk);
  EXPECT_EQ(target[3].x, 1.0);
  EXPECT_EQ(target[4].x, 0.0);

  const Shift shift;
  EXPECT_EQ(shift.isAffine(), 0);
  EXPECT_EQ(move.isAffine(), 1);
  C3Point v;
  // Without an override vectors cannot be mapped, while arrays can, since the default applies
  // transformPoint to each entry.
  EXPECT_EQ(shift.transformVector(C3Point(1, 0, 0), &v), kGeoNotSupported);
  EXPECT_EQ(shift.transformPointsInPlace(&source), kGeoOk);
  EXPECT_EQ(source[2].z, 3.0);
}

TEST(CPlaneTest, AxesFromNormalAndDirection) {
  struct Case {
    const char* name;
    C3Point normal;
    int32_t principal;
    C3Point x;
  };
  // Only the +z and +x normals get codes of their own, 0 and 1; y, -x and slanted ones are the
  // general case 3. The default x axis is world x with its part along the normal removed: for (1,
  // 1, 1) that is (2/3, -1/3, -1/3), then normalised. It vanishes when the normal is along x, and
  // (0, 1, 0) steps in.
  const Case cases[] = {
      {"z", {0, 0, 1}, 0, {1, 0, 0}},
      {"x: default x axis equals the normal", {1, 0, 0}, 1, {0, 1, 0}},
      {"y", {0, 1, 0}, 3, {1, 0, 0}},
      {"-x: default x axis opposite the normal", {-1, 0, 0}, 3, {0, 1, 0}},
      {"slanted", {1, 1, 1}, 3, {0.816496580927726, -0.408248290463863, -0.408248290463863}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CPlane plane(c.normal);
    EXPECT_EQ(plane.principalCase(), c.principal);
    expectNear(plane.xAxis(), c.x, 1e-12);
    // Always a right-handed orthonormal frame.
    EXPECT_NEAR(plane.xAxis().length(), 1.0, 1e-15);
    EXPECT_NEAR(plane.xAxis().dot(plane.normal()), 0.0, 1e-15);
    expectNear(plane.normal().cross(plane.xAxis()), plane.yAxis(), 1e-15);
  }
  // The principal case depends on position too: the normal is exactly z, yet lifting the plane by
  // 1e-6 makes it general.
  const CPlane off(C3Point(0, 0, 1e-6), C3Point(0, 0, 1), nullptr);
  EXPECT_EQ(off.principalCase(), 3);
  const C3Point leaning(1, 0, 1);
  // The given direction need not lie in the plane; its part along the normal is dropped, leaving
  // (1, 0, 0).
  const CPlane fromDirection(C3Point(), C3Point(0, 0, 2), &leaning);
  expectNear(fromDirection.xAxis(), C3Point(1, 0, 0), 1e-15);
  const C3Point alongNormal(0, 0, -5);
  // A direction along the normal has no part in the plane, so another x axis must be chosen. Only
  // its unit length is fixed here.
  const CPlane fromParallel(C3Point(), C3Point(0, 0, 1), &alongNormal);
  EXPECT_NEAR(fromParallel.xAxis().length(), 1.0, 1e-15);
}

TEST(CPlaneTest, PointsCoordinatesAndDistances) {
  const C3Point origin(1, 2, 3);
  const C3Point x(0, 1, 0);
  // The y axis is normal cross x = (0, 0, 1), so pointAt(2, 5) is (1, 2 + 2, 3 + 5) = (1, 4, 8).
  const CPlane plane(origin, C3Point(1, 0, 0), &x);
  C3Point p;
  ASSERT_EQ(plane.pointAt(2, 5, &p), kGeoOk);
  expectNear(p, C3Point(1, 4, 8), 1e-15);
  C3Point foot, coordinates;
  ASSERT_EQ(plane.projectPoint(C3Point(4, 4, 8), &foot, &coordinates), kGeoOk);
  expectNear(foot, C3Point(1, 4, 8), 1e-15);
  // The third coordinate is the signed height over the plane, 4 - 1 = 3, and worldToPlane below
  // must yield the same triple.
  expectNear(coordinates, C3Point(2, 5, 3), 1e-15);
  EXPECT_DOUBLE_EQ(plane.signedDistance(C3Point(-1, 0, 0)), -2.0);
  CAffine toPlane;
  ASSERT_EQ(plane.worldToPlane(&toPlane), kGeoOk);
  toPlane.transformPoint(C3Point(4, 4, 8), &p);
  expectNear(p, coordinates, 1e-15);
}

TEST(CPlaneTest, ProjectionAlongDirectionsMeetsThePlaneOnTheLine) {
  const C3Point x(1, 1, 0);
  const CPlane plane(C3Point(1, -2, 0.5), C3Point(0.3, -0.2, 1), &x);
  const C3Point point(4, 5, 6);
  // Both senses of the normal and directions of various lengths: the projection runs along the
  // whole line, forwards or backwards.
  const C3Point directions[] = {plane.normal(), plane.normal().negated(), C3Point(1, 0, 1), C3Point(-2, 3, -1),
                                C3Point(0.5, 0.5, -4)};
  for (const C3Point& d : directions) {
    SCOPED_TRACE(d.x * 100 + d.y * 10 + d.z);
    C3Point q;
    ASSERT_EQ(plane.projectAlong(point, d, &q, false), kGeoOk);
    EXPECT_NEAR(plane.signedDistance(q), 0.0, 1e-12);        // on the plane
    EXPECT_NEAR((q - point).cross(d).length(), 0.0, 1e-11);  // on the line
    C3Point inPlane;
    // With the last argument true the answer is in plane coordinates, z zero, and pointAt takes it
    // back to the same world point.
    ASSERT_EQ(plane.projectAlong(point, d, &inPlane, true), kGeoOk);
    C3Point back;
    plane.pointAt(inPlane.x, inPlane.y, &back);
    expectNear(back, q, 1e-12);
    EXPECT_EQ(inPlane.z, 0.0);
  }
  C3Point foot, q;
  plane.projectPoint(point, &foot, nullptr);
  ASSERT_EQ(plane.projectAlong(point, plane.normal(), &q, false), kGeoOk);
  expectNear(q, foot, 1e-12);  // along the normal: the orthogonal foot
  // A cross product with the normal is perpendicular to it, so this direction runs within the
  // plane and no single meeting point exists.
  C3Point parallel = x.cross(plane.normal());
  EXPECT_EQ(plane.projectAlong(point, parallel, &q, false), kGeoNotSupported);

  C3Point v;
  // Projecting a vector along the normal removes its normal part, leaving one that lies in the
  // plane.
  ASSERT_EQ(plane.projectVectorAlong(C3Point(0, 0, 1), plane.normal(), &v, false), kGeoOk);
  EXPECT_NEAR(v.dot(plane.normal()), 0.0, 1e-12);

  double distance = 0;
  EXPECT_EQ(plane.intersectLine(point, parallel, &distance), 0);
  // The distance is a true length, not a multiple of the direction: from (4, 5, 6) the plane is
  // met at (4, 5, 1), which gives 5 although the direction has length 2.
  EXPECT_EQ(plane.intersectLine(point, C3Point(0, 0, -2), &distance), 1);
  C3Point hit;
  plane.projectAlong(point, C3Point(0, 0, -2), &hit, false);
  EXPECT_NEAR(distance, C3Point::distance(point, hit), 1e-12);
}

TEST(CPlaneTest, TransformCopyAndEquality) {
  const CPlane plane(C3Point(1, 2, 3), C3Point(0, 0, 1), nullptr);
  std::unique_ptr<CSurface> copy(plane.clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(plane.isEqual(*copy), 1);
  EXPECT_EQ(copy->typeCode(), 0);

  // A quarter turn about x, then a shift.
  CAffine turn(C3Point(0, 0, 10), C3Point(1, 0, 0), C3Point(0, 0, 1), nullptr);
  CSurface* moved = nullptr;
  ASSERT_EQ(plane.transformedCopy(turn, &moved), kGeoOk);
  // The caller owns the transformed copy.
  std::unique_ptr<CSurface> owned(moved);
  EXPECT_EQ(plane.isEqual(*moved), 0);
  C3Point mappedPoint, coordinates, original;
  turn.transformPoint(C3Point(4, -1, 3), &mappedPoint);  // (4, -1) in plane coordinates, on the plane
  // Plane coordinates travel with the surface: relative to the origin (1, 2) the point (4, -1) is
  // (3, -3) both before and after the turn.
  ASSERT_EQ(moved->projectPoint(mappedPoint, nullptr, &coordinates), kGeoOk);
  expectNear(coordinates, C3Point(3, -3, 0), 1e-12);
  plane.projectPoint(C3Point(4, -1, 3), nullptr, &original);
  expectNear(coordinates, original, 1e-12);

  const Shift shift;                // cannot map vectors: the copy is refused
  // Starting from a live pointer shows that the failed call itself writes null; `owned` still
  // holds the plane.
  CSurface* refused = owned.get();  // must come back null
  EXPECT_EQ(plane.transformedCopy(shift, &refused), kGeoNotSupported);
  EXPECT_EQ(refused, nullptr);

  // The tolerance on equality lies between the two offsets, 5e-10 and 2e-9.
  const CPlane nearby(C3Point(1, 2, 3 + 5e-10), C3Point(0, 0, 1), nullptr);
  EXPECT_EQ(plane.isEqual(nearby), 1);
  const CPlane away(C3Point(1, 2, 3 + 2e-9), C3Point(0, 0, 1), nullptr);
  EXPECT_EQ(plane.isEqual(away), 0);
}

TEST(CSurfaceTest, DefaultsSupportNothing) {
  // Implements only the two methods needed to create an object, so every other answer below comes
  // from the base class.
  class Bare : public CSurface {
   public:
    CSurface* clone() const override { return nullptr; }
    int32_t typeCode() const override { return 7; }
  };
  const Bare bare;
  C3Point p;
  double value = 0;
  CPlane sentinel(C3Point(0, 0, 1));
  CSurface* out = &sentinel;  // must come back null
  EXPECT_EQ(bare.pointAt(0, 0, &p), kGeoNotSupported);
  EXPECT_EQ(bare.projectAlong(p, p, &p, false), kGeoNotSupported);
  EXPECT_EQ(bare.transformedCopy(CAffine(), &out), kGeoNotSupported);
  EXPECT_EQ(out, nullptr);
  // These two return no status: the defaults are 0, for no hit, and a distance of -1.
  EXPECT_EQ(bare.intersectLine(p, p, &value), 0);
  EXPECT_EQ(bare.signedDistance(p), -1.0);
  EXPECT_EQ(CPlane(C3Point(0, 0, 1)).isEqual(bare), 0);
}

TEST(CGeoTolTest, ComparesTheComputedDifference) {
  EXPECT_EQ(CGeoTol::get().tolerance(), 1e-10);
  EXPECT_EQ(&CGeoTol::get(), &CGeoTol::get());
  EXPECT_TRUE(CGeoTol::isEqual(0, 5e-11));
  EXPECT_TRUE(CGeoTol::isEqual(0, -1e-10));
  EXPECT_FALSE(CGeoTol::isEqual(0, 2e-10));
  // The bound is inclusive, as -1e-10 against 0 shows, but 1 + 1e-10 is rounded when stored and
  // its difference from 1 comes out slightly above 1e-10.
  EXPECT_FALSE(CGeoTol::isEqual(1, 1 + 1e-10));
}

TEST(CMatrixTest, RowMajorFill) {
  int32_t status = -1;
  CMatrix m(2, 3, 1.5, &status);
  ASSERT_EQ(status, kGeoOk);
  EXPECT_EQ(m.rows(), 2);
  EXPECT_EQ(m.columns(), 3);
  m.at(1, 0) = 4;
  // Row 1, column 0 sits at index 1 * 3 + 0 = 3.
  EXPECT_EQ(m.data()[3], 4.0);
  EXPECT_EQ(m.at(0, 2), 1.5);
  // 2^30 elements are refused through the status, and the matrix is left with no rows.
  CMatrix huge(1 << 15, 1 << 15, 0.0, &status);
  EXPECT_EQ(status, kGeoOutOfMemory);
  EXPECT_EQ(huge.rows(), 0);
}

}  // namespace
