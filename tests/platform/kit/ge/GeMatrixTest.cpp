// Matrices: the arbitrary-axis frames, inversion and its refusal of singular matrices, and the standard
// transformations checked by their geometric properties and against each other.
#include "kit/OdGeMatrix3d.h"

#include "GeTestSupport.h"
#include "kit/OdGeLine3d.h"
#include "kit/OdGeMatrix2d.h"
#include "kit/OdGePlane.h"

#include "tests/platform/kit/KitTestConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using kittest::kPi;

// Takes the linear part of column c; the bottom row is left out. Column 3 would give the
// translation.
OdGeVector3d column(const OdGeMatrix3d& m, int c) { return {m.entry[0][c], m.entry[1][c], m.entry[2][c]}; }

class GeMatrixTest : public GeErrorTest {};

TEST_F(GeMatrixTest, ArbitraryAxisTable) {
  struct Case {
    const char* name;
    OdGeVector3d normal;
    // Kept unnormalised so that it can be read off the cross product: world Y × n = (nz, 0, -nx)
    // when both |nx| and |ny| are below 1/64, otherwise world Z × n = (-ny, nx, 0).
    OdGeVector3d xAxis;  // expected first column (before normalisation)
  };
  const Case cases[] = {
      {"+Z: the identity", {0, 0, 1}, {1, 0, 0}},
      {"-Z: X flips", {0, 0, -1}, {-1, 0, 0}},
      {"+X", {1, 0, 0}, {0, 1, 0}},
      {"+Y", {0, 1, 0}, {-1, 0, 0}},
      {"(0.01, 0.01, 1): below 1/64, world Y rule", {0.01, 0.01, 1}, {1, 0, -0.01}},
      {"(0.016, 0.016, 1): above 1/64, world Z rule", {0.016, 0.016, 1}, {-1, 1, 0}},
      // The test is on the normalised normal: 0.0156/|n| < 1/64 < 0.0157/|n|.
      {"x just below 1/64", {0.0156, 0, 1}, {1, 0, -0.0156}},
      {"x just above 1/64", {0.0157, 0, 1}, {0, 1, 0}},
      {"length does not matter", {0, 0, 1e-3}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(c.normal);
    const OdGeVector3d ax = column(toWorld, 0), ay = column(toWorld, 1), n = column(toWorld, 2);
    EXPECT_TRUE(ax.isEqualTo(c.xAxis.normal(), OdGeTol(1e-12)));
    EXPECT_TRUE(n.isEqualTo(c.normal.normal(), OdGeTol(1e-12)));
    EXPECT_TRUE(ay.isEqualTo(n.crossProduct(ax), OdGeTol(1e-12)));
    EXPECT_NEAR(toWorld.det(), 1.0, 1e-12);  // orthonormal and right-handed
    // The overload that takes only a normal places the frame at the origin, so the translation
    // must be zero with no tolerance.
    EXPECT_TRUE(toWorld.translation().isEqualTo(OdGeVector3d(), OdGeTol(0)));
    EXPECT_TRUE((OdGeMatrix3d::worldToPlane(c.normal) * toWorld).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTol(1e-12)));
  }
  // Exactly, not just nearly: an identity frame must not disturb coordinates at all.
  EXPECT_EQ(std::memcmp(OdGeMatrix3d::planeToWorld(OdGeVector3d(0, 0, 1)).entry, OdGeMatrix3d::kIdentity.entry,
                        sizeof OdGeMatrix3d::kIdentity.entry),
            0);

  // For a normal along -Z the frame axes are -X, +Y and -Z, so local (4, 5, 6) lands at (1 - 4, 2
  // + 5, 3 - 6) = (-3, 7, -3). The normal's length of 2 must not stretch the z offset.
  const OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, -2));
  const OdGePoint3d local(4, 5, 6);
  const OdGePoint3d world = OdGeMatrix3d::planeToWorld(plane) * local;
  EXPECT_TRUE(world.isEqualTo(OdGePoint3d(1 - 4, 2 + 5, 3 - 6)));
  EXPECT_TRUE((OdGeMatrix3d::worldToPlane(plane) * world).isEqualTo(local));

  // A zero normal has no direction to build a frame from.
  expectGeFailure(
      eInvalidInput, [] { OdGeMatrix3d::planeToWorld(OdGeVector3d()); }, reported());
}

TEST_F(GeMatrixTest, SingularInverseReportsThrowsAndLeavesTheMatrix) {
  OdGeMatrix3d zero;
  zero.entry[0][0] = zero.entry[1][1] = zero.entry[2][2] = zero.entry[3][3] = 0.0;
  // The z factor 0 presses everything onto the plane z = 1, so the matrix is singular although its
  // other entries are not zero.
  OdGeMatrix3d flattened = OdGeMatrix3d::scaling(OdGeScale3d(2, 3, 0), OdGePoint3d(1, 1, 1));
  OdGeMatrix3d dependent = OdGeMatrix3d::rotation(0.3, OdGeVector3d(1, 2, 3));
  for (int c = 0; c < 4; ++c) {
    // Rounding in the sums can leave a computed determinant slightly off zero, so this case needs
    // a singularity limit rather than a comparison with exactly 0.
    dependent.entry[2][c] = dependent.entry[0][c] + dependent.entry[1][c];  // row 2 = row 0 + row 1
  }
  OdGeMatrix3d* singular[] = {&zero, &flattened, &dependent};
  for (OdGeMatrix3d* m : singular) {
    SCOPED_TRACE(m - singular[0]);
    const OdGeMatrix3d before = *m;
    expectGeFailure(
        eSingularMatrix, [m] { m->invert(); }, reported());
    // A bitwise comparison, so an inversion that had already overwritten some entries before
    // refusing would show up.
    EXPECT_EQ(std::memcmp(m->entry, before.entry, sizeof before.entry), 0);
    // The copying form must refuse in the same way as the one that works in place.
    expectGeFailure(
        eSingularMatrix, [m] { (void)m->inverse(); }, reported());
    EXPECT_TRUE(m->isSingular());
  }

  // Small is not singular: the limits are relative to the entries (the determinant here is 1e-18).
  const OdGeMatrix3d small = OdGeMatrix3d::scaling(1e-6) * OdGeMatrix3d::rotation(1.0, OdGeVector3d(0, 1, 1));
  EXPECT_FALSE(small.isSingular());
  EXPECT_TRUE((small.inverse() * small).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTol(1e-12)));
  // The same holds in 2D, where the determinant of the linear part is 1e-12.
  EXPECT_FALSE(OdGeMatrix2d::scaling(1e-6).isSingular());

  OdGeMatrix2d flat2d = OdGeMatrix2d::scaling(0.0);
  const OdGeMatrix2d before2d = flat2d;
  expectGeFailure(
      eSingularMatrix, [&] { flat2d.invert(); }, reported());
  EXPECT_EQ(std::memcmp(flat2d.entry, before2d.entry, sizeof before2d.entry), 0);
}

TEST_F(GeMatrixTest, InverseUndoesTheTransformations) {
  const OdGePoint3d centre(1, -2, 3);
  // The cases go beyond rigid motions: the negative scale factor and the plane mirror reverse
  // orientation, and the last frame has axes that are neither unit length nor perpendicular
  // (determinant 24). Transposing the linear part would not invert that one.
  const OdGeMatrix3d cases[] = {
      OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3), centre),
      OdGeMatrix3d::scaling(OdGeScale3d(2, -3, 0.5), centre) * OdGeMatrix3d::translation(OdGeVector3d(5, 6, 7)),
      OdGeMatrix3d::mirroring(OdGePlane(centre, OdGeVector3d(1, 1, 0))),
      OdGeMatrix3d::mirroring(OdGeLine3d(centre, OdGeVector3d(0, 1, 1))),
      OdGeMatrix3d().setCoordSystem(centre, OdGeVector3d(0, 2, 0), OdGeVector3d(-3, 0, 0), OdGeVector3d(1, 1, 4)),
  };
  for (const OdGeMatrix3d& m : cases) {
    SCOPED_TRACE(&m - cases);
    // Both orders are checked, so the result has to be a left and a right inverse.
    EXPECT_TRUE((m * m.inverse()).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTol(1e-12)));
    EXPECT_TRUE((m.inverse() * m).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTol(1e-12)));
  }
  // The scaling by -2.5 acts first, about the origin; the rotation then turns about (3, 4), so the
  // product also has a translation to undo.
  const OdGeMatrix2d m2 = OdGeMatrix2d::rotation(0.7, OdGePoint2d(3, 4)) * OdGeMatrix2d::scaling(-2.5);
  EXPECT_TRUE((m2 * m2.inverse()).isEqualTo(OdGeMatrix2d::kIdentity, OdGeTol(1e-12)));
}

TEST_F(GeMatrixTest, MirrorsFixTheirMirrorAndAgreeWithThe2dMirror) {
  const OdGePlane plane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 1, 1));
  const OdGeMatrix3d planeMirror = OdGeMatrix3d::mirroring(plane);
  const OdGePoint3d onPlane(5, 1, 1);  // (0,1,1)·((5,1,1) − (0,0,2)) = 0
  EXPECT_TRUE((planeMirror * onPlane).isEqualTo(onPlane));
  // A vector is moved by the linear part alone, so the plane's offset from the origin plays no
  // part and the normal simply flips.
  EXPECT_TRUE((planeMirror * plane.normal()).isEqualTo(-plane.normal()));

  // A half-turn about a line of the XY plane mirrors the plane's points like the 2D mirror does.
  const OdGePoint2d p(0.5, 1.5);
  const OdGeVector2d d(2, 1);
  // The half-turn keeps the component along the line and negates the two across it. One of those
  // is z, which is 0 for these samples, so only the mirroring within the plane remains.
  const OdGeMatrix3d halfTurn =
      OdGeMatrix3d::mirroring(OdGeLine3d(OdGePoint3d(p.x, p.y, 0), OdGeVector3d(d.x, d.y, 0)));
  const OdGeMatrix2d mirror2d = OdGeMatrix2d::mirroring(p, d);
  const OdGePoint2d samples[] = {{0, 0}, {3, -1}, {-2, 7}};
  for (const OdGePoint2d& s : samples) {
    const OdGePoint3d turned = halfTurn * OdGePoint3d(s.x, s.y, 0);
    EXPECT_TRUE(turned.convert2d().isEqualTo(mirror2d * s));
    EXPECT_NEAR(turned.z, 0.0, 1e-15);
  }
  EXPECT_TRUE((mirror2d * p).isEqualTo(p));
  // A zero direction defines no mirror line.
  expectGeFailure(
      eInvalidInput, [&] { OdGeMatrix2d::mirroring(p, OdGeVector2d()); }, reported());
}

TEST_F(GeMatrixTest, TwoDimensionalMatricesAgreeWithTheirThreeDimensionalCounterparts) {
  const OdGePoint2d centre(2, -1);
  const OdGeMatrix2d r2 = OdGeMatrix2d::rotation(0.9, centre);
  // The 2D rotation corresponds to a 3D one about +Z through the same centre, seen from above with
  // z dropped.
  const OdGeMatrix3d r3 = OdGeMatrix3d::rotation(0.9, OdGeVector3d(0, 0, 1), OdGePoint3d(centre.x, centre.y, 0));
  const OdGePoint2d samples[] = {{0, 0}, {3, -1}, {-2, 7}};
  for (const OdGePoint2d& s : samples) {
    EXPECT_TRUE((r2 * s).isEqualTo((r3 * OdGePoint3d(s.x, s.y, 0)).convert2d()));
    EXPECT_TRUE(
        (OdGeMatrix2d::scaling(3, centre) * s)
            .isEqualTo(
                (OdGeMatrix3d::scaling(3, OdGePoint3d(centre.x, centre.y, 0)) * OdGePoint3d(s.x, s.y, 0)).convert2d()));
  }

  // setTranslation writes the translation column only; setCoordSystem round-trips.
  OdGeMatrix2d m = OdGeMatrix2d::rotation(0.5);
  const OdGeMatrix2d rotationOnly = m;
  m.setTranslation(OdGeVector2d(4, 5));
  EXPECT_EQ(m.translation(), OdGeVector2d(4, 5));
  m.setTranslation(OdGeVector2d());
  // Zero tolerance: setting and clearing the translation must leave the rotation entries exactly
  // as they were.
  EXPECT_TRUE(m.isEqualTo(rotationOnly, OdGeTol(0)));
  OdGePoint2d origin;
  OdGeVector2d xAxis, yAxis;
  // The axes are neither unit length nor perpendicular, so the equalities below also show that
  // they are stored without being normalised.
  OdGeMatrix2d().setCoordSystem({1, 2}, {3, 4}, {5, 6}).getCoordSystem(origin, xAxis, yAxis);
  EXPECT_EQ(origin, OdGePoint2d(1, 2));
  EXPECT_EQ(xAxis, OdGeVector2d(3, 4));
  EXPECT_EQ(yAxis, OdGeVector2d(5, 6));

  // scale(): the largest column length of the linear part, translation ignored.
  EXPECT_NEAR((OdGeMatrix2d::rotation(1.1) * OdGeMatrix2d::scaling(2.0, {9, 9})).scale(), 2.0, 1e-15);
  // The column lengths are 2, 4 and 3, so the sign of -4 does not matter. Scaling about (7, 7, 7)
  // gives a y translation of 7 - (-4 · 7) = 35, which would win if it were counted.
  EXPECT_NEAR(OdGeMatrix3d::scaling(OdGeScale3d(2, -4, 3), OdGePoint3d(7, 7, 7)).scale(), 4.0, 1e-15);
}

}  // namespace
